/*
 * Opens the client table, or a query over it, and moves its rows between the database and the
 * members. A new client goes through NuevoRegistro, the caller's own values, then GuardarRegistro;
 * an existing one is reached with MoverARef or BuscarArrendatario, which move the set's current
 * row. When the issuer table has exactly one row, AsignarPropietarioUnico fills that issuer in,
 * both at construction and for a new client. Errors met while starting or saving a row are shown
 * here and not raised.
 */
#include "db/inmueble_set.h"

#include <memory>

#include "db/propietario_set.h"
#include "db/recordset_tipado.h"
#include "platform/mensajes.h"

CInmuebleSet::CInmuebleSet(CDaoDatabase* pDatabase, const wxString& sql)
    : CInmuebleSet(pDatabase, sql, std::vector<COleVariant>()) {}

CInmuebleSet::CInmuebleSet(CDaoDatabase* pDatabase, const wxString& sql,
                           const std::vector<COleVariant>& parametros)
    : CDaoRecordset(pDatabase) {
  m_fecha = COleDateTime::GetCurrentTime();
  m_fecha_FirmaSEPA = COleDateTime();  // 30 December 1899, valid
  m_nFields = kNumeroCampos;
  AsignarPropietarioUnico();
  m_strSQL = sql;
  // The text decides how the set opens: empty gives the client table, a bracketed name such as
  // [inmueble] opens that table, and anything else, such as a SELECT, opens a dynaset. Only the
  // dynaset takes `parametros`; the other two ignore them.
  if (sql.empty())
    AbrirRecordsetTipado(*this, dbOpenTable, L"inmueble", L"Error al abrir los clientes: " + sql);
  else if (sql[0] == '[')
    AbrirRecordsetTipado(*this, dbOpenTable, sql, L"Error al abrir los clientes: " + sql);
  else
    AbrirRecordsetTipado(*this, dbOpenDynaset, sql, parametros, L"Error al abrir los clientes: " + sql);
}

CInmuebleSet::~CInmuebleSet() {
  // Inside a destructor the virtual call resolves to this class's own Close.
  if (IsOpen()) Close();
}

void CInmuebleSet::Close() { CerrarRecordsetSinExcepcion(*this); }

wxString CInmuebleSet::GetDefaultDBName() { return wxString(); }

wxString CInmuebleSet::GetDefaultSQL() { return L"[inmueble]"; }

void CInmuebleSet::DoFieldExchange(CDaoFieldExchange* pFX) {
  pFX->SetFieldType(CDaoFieldExchange::outputColumn);
  // The shared client columns go first, then the nine that this set adds; kNumeroCampos has to
  // count both groups.
  IntercambiarCamposInmueble(pFX);
  DFX_Double(pFX, "[cuota]", m_cuota);
  DFX_Text(pFX, "[nom_cliente]", m_nom_cliente);
  DFX_Text(pFX, "[iban]", m_iban);
  DFX_Text(pFX, "[bic]", m_bic);
  DFX_DateTime(pFX, "[fecha_FirmaSEPA]", m_fecha_FirmaSEPA);
  DFX_Long(pFX, "[tipoPersona]", m_tipoPersona);
  DFX_Text(pFX, "[localidadinquilino]", m_localidadinquilino);
  DFX_Text(pFX, "[cpinquilino]", m_cpinquilino);
  DFX_Bool(pFX, "[iSPrimero]", m_iSPrimero);
}

void CInmuebleSet::NuevoRegistro() {
  try {
    AddNew();
  } catch (const CDaoException& e) {
    // Without a pending row the defaults below are not assigned; the error is shown and the caller
    // gets no other sign of it.
    MostrarErrorBase(e);
    return;
  }
  m_codref.clear();
  m_via = L"CALLE";
  m_direccion.clear();
  m_piso.clear();
  m_cp.clear();
  m_localidad.clear();
  m_arrendador.clear();
  m_ref_arrendador = 0;
  m_nom_arrendatario.clear();
  m_doc_arrendatario_tipo = L"NIF";
  m_doc_arrendatario_num.clear();
  m_nacionalidad_arrendatario.clear();
  m_fecha = COleDateTime::GetCurrentTime();
  m_renta = COleCurrency();
  m_iva = COleCurrency();
  m_irpf = COleCurrency();
  m_otro_importe1 = COleCurrency();
  m_otro_importe2 = COleCurrency();
  m_otro_importe3 = COleCurrency();
  m_otro_concepto1.clear();
  m_otro_concepto2.clear();
  m_otro_concepto3.clear();
  m_is_recibo_banco = false;
  m_is_recibo_fisico = true;
  m_is_recibo_numerar = true;
  m_banco.clear();
  m_sucursal.clear();
  m_dc.clear();
  m_ccc.clear();
  m_telefono_casa.clear();
  m_telefono_movil.clear();
  m_notas.clear();
  m_metros = 0;
  m_habitaciones = 0;
  m_cocina_ind = 0;
  m_refcatastral.clear();
  m_email.clear();
  m_direccioninquilino.clear();
  m_is_seleccionado = false;
  m_tipo_inmueble = 0;
  m_equipamiento.clear();
  m_nota_recibo.clear();
  m_concepto = L"Servicios";
  m_administrador.clear();
  m_telefono_fax.clear();
  m_is_fac_1 = m_is_fac_2 = m_is_fac_3 = m_is_fac_4 = true;
  m_is_fac_5 = m_is_fac_6 = m_is_fac_7 = m_is_fac_8 = true;
  m_is_fac_9 = m_is_fac_10 = m_is_fac_11 = m_is_fac_12 = true;
  m_cuota = 0.0;
  m_nom_cliente.clear();
  m_iban.clear();
  m_bic.clear();
  // fecha_FirmaSEPA stays as AddNew left it: written as NULL unless set.
  m_tipoPersona = 0;
  m_localidadinquilino.clear();
  m_cpinquilino.clear();
  m_iSPrimero = true;
  // Replaces the empty issuer set above when there is just one; with none or several it stays
  // empty, with number 0.
  AsignarPropietarioUnico();
  try {
    // Takes the number the pending row carries, by which GuardarRegistro finds the row again after
    // writing it.
    m_ref = static_cast<long>(GetFieldValue(L"ref").ComoEntero64());
  } catch (const CDaoException& e) {
    MostrarErrorBase(e);
  }
}

bool CInmuebleSet::GuardarRegistro() {
  // Kept in a local because the search after the write moves over rows, and each row read refills
  // m_ref.
  const long refGuardado = m_ref;
  try {
    m_ref = static_cast<long>(GetFieldValue(L"ref").ComoEntero64());
  } catch (const CDaoException& e) {
    MostrarErrorBase(e);
  }
  try {
    Update();
  } catch (const CDaoException& e) {
    if (e.GetErrorCode() == DAO_ERROR_DUPLICADO)
      AfxMessageBox(L"Valor duplicado no esperado.");
    else
      MostrarErrorBase(e);
    return false;
  }
  return VolverAFilaGuardada(*this, [&] { return m_ref == refGuardado; });
}

bool CInmuebleSet::MoverARef(long ref) {
  return IrAPrimeraFilaQueSinAviso(*this, [&] { return m_ref == ref; });
}

bool CInmuebleSet::BuscarArrendatario(const wxString& nombre) {
  // The comparison is exact, letter case included; of two clients with the same name the first one
  // met is taken.
  return IrAPrimeraFilaQueSinAviso(*this, [&] { return m_nom_arrendatario == nombre; });
}

// Counts the issuers by walking their table, and touches the members only after the try block, so
// an error halfway leaves them cleared and not half set. With one row its name and number are
// copied and the result is true; with two, `filas` ends at 2, the issuer is cleared and the result
// is false.
bool CInmuebleSet::AsignarPropietarioUnico() {
  bool unico = false;
  wxString nombre;
  long ref = 0;
  try {
    CPropietarioSet propietarios(m_pDatabase);
    if (propietarios.IsOpen()) {
      propietarios.MoveFirst();
      int filas = 0;
      while (!propietarios.IsEOF()) {
        ++filas;
        propietarios.MoveNext();
      }
      if (filas == 1) {
        // The count left the set past its last row, so it goes back to load the issuer's fields.
        propietarios.MoveFirst();
        nombre = propietarios.m_nombre;
        ref = propietarios.m_ref;
        unico = true;
      }
    }
  } catch (const CDaoException&) {
    // No issuer (MoveFirst on an empty table) or an unreadable table: the
    // client simply gets no issuer.
    unico = false;
  }
  if (unico) {
    m_arrendador = nombre;
    m_ref_arrendador = ref;
  } else {
    m_arrendador.clear();
    m_ref_arrendador = 0;
  }
  return unico;
}

int CInmuebleSet::DesmarcarPrimero(const wxString& nombre) {
  // Only the first client of that name loses the mark, and the search moves the set's current row.
  // The result is 0 whether the row was changed, not found or could not be written.
  if (BuscarArrendatario(nombre)) {
    try {
      Edit();
      m_iSPrimero = false;
      Update();
    } catch (const CDaoException&) {
      // Nothing is written; drop the pending edit so that the set is left
      // as it was.
      try {
        CancelUpdate();
      } catch (const CDaoException&) {
      }
    }
  }
  return 0;
}
