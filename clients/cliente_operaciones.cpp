/*
 * Does the database work behind the client form: browsing with wrap-around, deleting, billing,
 * reading the lists and passing receipts through the work table. The functions keep no state
 * between calls and work on the database or set they are given. Deleting, billing, rebuilding the
 * towns and filling the work table each run inside a Transaccion, confirmed as the last step.
 * Billing and deleting turn a database exception into an error text, while the functions that fill
 * the work table let it reach the caller.
 */
#include "clients/cliente_operaciones.h"

#include "db/tabla_trabajo.h"
#include "db/administrador_set.h"
#include "db/esquema.h"
#include "db/localidad_set.h"
#include "db/propietario_set.h"
#include "db/recibo_set.h"
#include "db/sql.h"
#include "db/transaccion.h"
#include "platform/dao/texto_jet.h"

namespace {

// Starts with a space so that it can be appended directly to a column or a parameter in the SQL
// text.
wxString Colacion() { return wxString(" COLLATE ") + COLACION_TEXTO; }

}  // namespace

// A set with rows can be before the first or past the last, but only an empty one is both at once.
bool SinFilas(const CDaoRecordset& rs) { return rs.IsBOF() && rs.IsEOF(); }

namespace {

// Up to `pasos` moves in one direction; passing an end lands on the other
// end and stops there.
void MoverConVuelta(CDaoRecordset& rs, int pasos, bool adelante) {
  // With 12 rows and standing on row 5, ten steps forward reach row 12 after seven; the eighth
  // passes the end, lands on row 1 and the remaining two are dropped.
  for (int i = 0; i < pasos; ++i) {
    if (adelante) {
      rs.MoveNext();
      if (rs.IsEOF()) return rs.MoveFirst();
    } else {
      rs.MovePrev();
      if (rs.IsBOF()) return rs.MoveLast();
    }
  }
}

}  // namespace

void IrAnterior(CDaoRecordset& rs) { MoverConVuelta(rs, 1, false); }
void IrSiguiente(CDaoRecordset& rs) { MoverConVuelta(rs, 1, true); }
void RetrocederDiez(CDaoRecordset& rs) { MoverConVuelta(rs, 10, false); }
void AvanzarDiez(CDaoRecordset& rs) { MoverConVuelta(rs, 10, true); }

// A deleted row stays current until the set moves, so this has to follow the delete. After the
// last row it goes to the first; a set left empty is not moved, as there is no row to go to.
void IrSiguienteTrasBorrar(CDaoRecordset& rs) {
  if (!rs.IsEOF()) rs.MoveNext();
  if (rs.IsEOF() && !SinFilas(rs)) rs.MoveFirst();
}

// Deletes the row `fila` stands on, with its receipts. The receipts go first, while m_ref still
// identifies the client, and one transaction covers both deletes. On failure `error` holds the
// database's text.
bool BorrarClienteYRecibos(CDaoDatabase* pDB, CInmuebleSet& fila, wxString& error) {
  try {
    Transaccion transaccion(pDB);
    pDB->Execute("DELETE FROM recibo WHERE recibo.ref_inmueble=?;", {COleVariant(fila.m_ref)});
    fila.Delete();
    transaccion.Confirmar();
  } catch (const CDaoException& e) {
    error = e.GetDescription();
    return false;
  }
  return true;
}

// Nothing is caught here: a failure goes to the caller before the transaction is confirmed.
// Clients whose town is blank add no entry.
void ReconstruirLocalidades(CDaoDatabase* pDB) {
  Transaccion transaccion(pDB);
  pDB->Execute("DELETE FROM localidad;");
  pDB->Execute("DELETE FROM direccion;");
  // One spelling of each town, the first of its group in the bytes' order.
  // The spellings are told apart first by their bytes, which sorts a
  // million clients' towns in a fraction of the time the program's own
  // order takes; only the few spellings left are grouped the program's way.
  pDB->Execute("INSERT INTO localidad (localidad) SELECT min(l) FROM (SELECT localidad AS l FROM inmueble"
               " WHERE trim(localidad) <> '' GROUP BY localidad) GROUP BY l" + Colacion() + ";");
  transaccion.Confirmar();
}

// A read error ends the list early and the names read so far are returned; a set that did not open
// gives an empty list. The caller cannot tell either case from a short table.
std::vector<wxString> LeerLocalidades(CDaoDatabase* pDB) {
  std::vector<wxString> r;
  CLocalidadSet set(pDB);
  try {
    while (set.IsOpen() && !set.IsEOF()) {
      r.push_back(set.m_localidad);
      set.MoveNext();
    }
  } catch (const CDaoException&) {
  }
  return r;
}

std::vector<wxString> LeerAdministradores(CDaoDatabase* pDB) {
  std::vector<wxString> r;
  CAdministradorSet set(pDB);
  try {
    while (set.IsOpen() && !set.IsEOF()) {
      r.push_back(set.m_nombre);
      set.MoveNext();
    }
  } catch (const CDaoException&) {
  }
  return r;
}

// Unlike the other two lists, this one reports failure. Names are appended without clearing
// `nombres`, and those read before an error stay in it.
bool LeerEmisores(CDaoDatabase* pDB, std::vector<wxString>& nombres) {
  CPropietarioSet set(pDB);
  if (!set.IsOpen()) return false;
  try {
    set.MoveFirst();
    while (!set.IsEOF()) {
      nombres.push_back(set.m_nombre);
      set.MoveNext();
    }
  } catch (const CDaoException&) {
    return false;
  }
  return true;
}

// Copies the client's data into the receipt, so a later change to the client does not alter what
// was billed. It only fills fields: the caller starts the record, sets its date and number and
// stores it.
void RellenarReciboDeCliente(const CInmuebleSet& c, CamposRecibo& r) {
  r.m_ref_inmueble = c.m_ref;
  r.m_direccion = c.m_direccion;
  r.m_piso = c.m_piso;
  r.m_localidad = c.m_localidad;
  r.m_arrendador = c.m_arrendador;
  r.m_nom_arrendatario = c.m_nom_arrendatario;
  r.m_doc_arrendatario_num = c.m_doc_arrendatario_num;
  r.m_doc_arrendatario_tipo = c.m_doc_arrendatario_tipo;
  r.m_renta = c.m_renta;
  r.m_iva = c.m_iva;
  r.m_irpf = c.m_irpf;
  r.m_concepto = c.m_concepto;
  r.m_otro_importe1 = c.m_otro_importe1;
  r.m_otro_importe2 = c.m_otro_importe2;
  r.m_otro_importe3 = c.m_otro_importe3;
  r.m_otro_concepto1 = c.m_otro_concepto1;
  r.m_otro_concepto2 = c.m_otro_concepto2;
  r.m_otro_concepto3 = c.m_otro_concepto3;
  r.m_is_recibo_banco = c.m_is_recibo_banco;
  r.m_is_recibo_fisico = c.m_is_recibo_fisico;
  r.m_banco = c.m_banco;
  r.m_sucursal = c.m_sucursal;
  r.m_dc = c.m_dc;
  r.m_ccc = c.m_ccc;
  r.m_codref = c.m_codref;
  r.m_is_recibo_numerar = c.m_is_recibo_numerar;
  r.m_nota_recibo = c.m_nota_recibo;
  r.m_cp = c.m_cp;
  // The mandate as it stands now goes with the account: the bank file is
  // written from the receipt, and so is whether it is a first debit.
  r.m_iban = c.m_iban;
  r.m_bic = c.m_bic;
  r.m_fecha_FirmaSEPA = c.m_fecha_FirmaSEPA;
  r.m_tipoPersona = c.m_tipoPersona;
  r.m_iSPrimero = c.m_iSPrimero;
}

Facturacion FacturarCliente(CDaoDatabase* pDB, const CInmuebleSet& cliente,
                            const COleDateTime& fecha) {
  Facturacion f;
  try {
    CReciboSet recibos(pDB, wxString());
    CPropietarioSet emisor(pDB);
    if (!recibos.IsOpen() || !emisor.IsOpen()) return f;  // the sets told why
    // Looked up before the transaction starts, so an unknown issuer leaves no receipt and no
    // number used.
    if (!emisor.BuscarPorNombre(cliente.m_arrendador)) {
      f.resultado = ResultadoFacturar::EmisorNoEncontrado;
      return f;
    }
    Transaccion transaccion(pDB);
    recibos.NuevoRegistro();
    RellenarReciboDeCliente(cliente, recibos);
    recibos.m_fecha_facturacion = fecha;
    // A receipt that is not to be numbered keeps 0.
    recibos.m_numero_recibo = 0;
    // The issuer's counter holds the last number given: at 41 it is stored as 42 and the receipt
    // takes 42. Both writes share the transaction, so the counter and the receipt are confirmed
    // together.
    if (cliente.m_is_recibo_numerar) {
      emisor.Edit();
      emisor.m_numero_recibo += 1;
      emisor.Update();
      recibos.m_numero_recibo = emisor.m_numero_recibo;
    }
    // Read while the new record is still pending, because after Update the set need not be
    // standing on it.
    f.refRecibo = recibos.GetFieldValue("ref").ComoLong();
    f.numeroRecibo = recibos.m_numero_recibo;
    recibos.Update();
    transaccion.Confirmar();
    f.resultado = ResultadoFacturar::Facturado;
  } catch (const CDaoException& e) {
    // Drops any reference or number collected before the failure, so the caller gets only the
    // error.
    f = Facturacion();
    f.error = e.GetDescription();
  }
  return f;
}

void LlenarEmisionConRecibo(CDaoDatabase* pDB, long refRecibo) {
  Transaccion transaccion(pDB);
  VaciarTablaTrabajo(pDB);
  pDB->Execute(SqlLlenarTablaTrabajo(pDB, "recibo.ref=?"), {COleVariant(refRecibo)});
  transaccion.Confirmar();
}

void LlenarEmisionConCliente(CDaoDatabase* pDB, long refCliente) {
  Transaccion transaccion(pDB);
  VaciarTablaTrabajo(pDB);
  // The order is part of the condition text, which puts the newest receipts first in the work
  // table.
  pDB->Execute(SqlLlenarTablaTrabajo(pDB, "recibo.ref_inmueble=? ORDER BY fecha_facturacion DESC"),
               {COleVariant(refCliente)});
  MarcarTablaTrabajo(pDB);
  transaccion.Confirmar();
}

// The only columns that go back to the receipts. A change made in the work table to another one,
// such as the billing date, is not carried over by this path.
const std::vector<const char*>& ColumnasDevolucionCliente() {
  static const std::vector<const char*> columnas = {
      "renta", "nom_arrendatario", "doc_arrendatario_tipo", "doc_arrendatario_num", "iva", "irpf",
      "otro_importe1", "otro_importe2", "otro_importe3", "otro_concepto1", "otro_concepto2",
      "otro_concepto3", "is_recibo_banco", "is_recibo_fisico", "is_recibo_numerar", "banco",
      "sucursal", "dc", "ccc", "notas", "numero_recibo", "codref"};
  return columnas;
}

void DevolverEmisionARecibos(CDaoDatabase* pDB) {
  const auto& columnas = ColumnasDevolucionCliente();
  EscribirTablaTrabajo(pDB, std::vector<wxString>(columnas.begin(), columnas.end()));
}

// Without a document only the name is compared; with one, either match is enough, so payments
// under an older spelling of the name are still found. The parameters follow the order of the `?`
// marks.
CondicionSQL CondicionCobrosCliente(const wxString& nombre, const wxString& documento) {
  CondicionSQL c;
  if (documento.empty()) {
    c.texto = " nom_arrendatario=?" + Colacion() + " ";
    c.parametros = {COleVariant(nombre)};
  } else {
    c.texto = " (nom_arrendatario=?" + Colacion() + " OR doc_arrendatario_num=?" + Colacion() + ") ";
    c.parametros = {COleVariant(nombre), COleVariant(documento)};
  }
  return c;
}

// The table is dropped and built again on each call, so its layout follows that of inmueble and it
// receives just the client `ref`.
void CopiarClienteAInforme(CDaoDatabase* pDB, long ref) {
  EjecutarSQL(pDB, "DROP TABLE informe_inmueble;", false);
  try {
    EjecutarSQL(pDB, SqlCopiarEstructura(pDB, "inmueble", "informe_inmueble"), false);
    EjecutarSQL(pDB, SqlCopiarFilas(pDB, "informe_inmueble", "inmueble", "WHERE ref=?"),
                {COleVariant(ref)}, false);
  } catch (const CDaoException&) {
    // Reading the layout of a table failed: the copy stays as it is.
  }
}
