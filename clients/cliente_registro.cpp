/*
 * Carries a client row into the form's working copy and back, and computes the amounts, person
 * type and client number that go with it. Two tables of member-pointer pairs drive the plain
 * copying in both directions, while columns that need conversion are handled one by one in
 * FilaACopia and CopiaAFila. Neither function leaves its source untouched: the first may fill the
 * row's person type, the second rounds the copy's amounts and fills its names.
 * ExaminarNumerosCliente scans the client table and its result feeds SiguienteNumeroCliente.
 */
#include "clients/cliente_registro.h"

#include <algorithm>

#include "bank/referencia_automatica.h"
#include "common/bic.h"
#include "common/fechas.h"
#include "common/moneda.h"
#include "common/numeros.h"
#include "common/textos.h"
#include "db/tipos_inmueble.h"

// With "Ana" in one name and nothing in the other, both end as "Ana"; two empty names stay empty,
// and two different names are left alone.
void IgualarNombres(CopiaCliente& copia) {
  if (copia.nom_cliente.empty()) copia.nom_cliente = copia.nom_arrendatario;
  if (copia.nom_arrendatario.empty()) copia.nom_arrendatario = copia.nom_cliente;
}

// The kind of document decides first, and the number counts only when the kind settles nothing.
// "cif" gives 0 at once, while "NIF" matches no kind test, so a number starting with "B" gives 0
// and one starting with a digit gives 1.
long CalcularTipoPersona(const wxString& tipoDocumento, const wxString& numeroDocumento) {
  const wxString k = QuitarEspacios(ConvertirMayusculas(tipoDocumento));
  const wxString n = QuitarEspacios(ConvertirMayusculas(numeroDocumento));
  if (k.StartsWith("D") || k.StartsWith("P")) return 1;
  if (k == "NIE" || k == "N.I.E.") return 1;
  if (k.StartsWith("C")) return 0;
  // The letters a Spanish tax number of a legal entity begins with; K, L,
  // M, X, Y and Z begin those of persons without a DNI, and a DNI begins
  // with a digit.
  static const wxString kLetrasEntidad = "ABCDEFGHJNPQRSUVW";
  if (!n.empty() && kLetrasEntidad.find(n[0]) != wxString::npos) return 0;
  return 1;
}

namespace {

// A text column of the row and the member of the working copy that holds it.
struct ColumnaTexto {
  // Pointers to members, not to data: they name a column and are applied to a concrete copy or row
  // with `.*`, so a new text column needs one more table entry and no new code in either
  // direction.
  wxString CopiaCliente::*copia;
  wxString CInmuebleSet::*fila;
};

// The text columns the exchange writes back into the row.
const ColumnaTexto kTextos[] = {
    {&CopiaCliente::direccioninquilino, &CInmuebleSet::m_direccioninquilino},
    {&CopiaCliente::nom_arrendatario, &CInmuebleSet::m_nom_arrendatario},
    {&CopiaCliente::via, &CInmuebleSet::m_via},
    {&CopiaCliente::direccion, &CInmuebleSet::m_direccion},
    {&CopiaCliente::piso, &CInmuebleSet::m_piso},
    {&CopiaCliente::localidad, &CInmuebleSet::m_localidad},
    {&CopiaCliente::cp, &CInmuebleSet::m_cp},
    {&CopiaCliente::administrador, &CInmuebleSet::m_administrador},
    {&CopiaCliente::doc_arrendatario_num, &CInmuebleSet::m_doc_arrendatario_num},
    {&CopiaCliente::email, &CInmuebleSet::m_email},
    {&CopiaCliente::telefono_casa, &CInmuebleSet::m_telefono_casa},
    {&CopiaCliente::telefono_fax, &CInmuebleSet::m_telefono_fax},
    {&CopiaCliente::telefono_movil, &CInmuebleSet::m_telefono_movil},
    {&CopiaCliente::nota_recibo, &CInmuebleSet::m_nota_recibo},
    {&CopiaCliente::equipamiento, &CInmuebleSet::m_equipamiento},
    {&CopiaCliente::notas, &CInmuebleSet::m_notas},
    {&CopiaCliente::concepto, &CInmuebleSet::m_concepto},
    {&CopiaCliente::otro_concepto1, &CInmuebleSet::m_otro_concepto1},
    {&CopiaCliente::otro_concepto2, &CInmuebleSet::m_otro_concepto2},
    {&CopiaCliente::otro_concepto3, &CInmuebleSet::m_otro_concepto3},
    {&CopiaCliente::nom_cliente, &CInmuebleSet::m_nom_cliente},
    {&CopiaCliente::refcatastral, &CInmuebleSet::m_refcatastral},
    {&CopiaCliente::nacionalidad_arrendatario, &CInmuebleSet::m_nacionalidad_arrendatario},
    {&CopiaCliente::arrendador, &CInmuebleSet::m_arrendador},
};

struct ColumnaImporte {
  COleCurrency CopiaCliente::*copia;
  COleCurrency CInmuebleSet::*fila;
};

// These amounts are rounded on the way in and on the way out, which is why they have a table apart
// from the texts.
const ColumnaImporte kImportes[] = {
    {&CopiaCliente::renta, &CInmuebleSet::m_renta},
    {&CopiaCliente::iva, &CInmuebleSet::m_iva},
    {&CopiaCliente::irpf, &CInmuebleSet::m_irpf},
    {&CopiaCliente::otro_importe1, &CInmuebleSet::m_otro_importe1},
    {&CopiaCliente::otro_importe2, &CInmuebleSet::m_otro_importe2},
    {&CopiaCliente::otro_importe3, &CInmuebleSet::m_otro_importe3},
};

}  // namespace

void FilaACopia(CInmuebleSet& fila, CopiaCliente& c, CBanco& banco) {
  for (const ColumnaTexto& t : kTextos) c.*t.copia = fila.*t.fila;
  c.doc_arrendatario_tipo = fila.m_doc_arrendatario_tipo;
  c.numeroCliente = fila.m_codref;
  // A null amount becomes zero here, so the sums made from the copy never meet a null.
  for (const ColumnaImporte& i : kImportes) c.*i.copia = ImporteDeFila(fila.*i.fila);
  c.tipoInmueble = ObtenerNombreTipoInmueble(static_cast<int>(fila.m_tipo_inmueble));
  c.cuota = DoubleATexto(fila.m_cuota);

  IgualarNombres(c);

  // An existing BIC is kept. One found by the lookup is handed to `banco`; no column of the row is
  // assigned here.
  banco.CargarDeInmueble(fila);
  if (!banco.ObtenerIBANFormateado(wxString()).empty() && banco.EsValida() &&
      banco.ObtenerBIC().empty())
    banco.AsignarBIC(BuscarBIC(banco.ObtenerEntidad()));

  c.fecha = FechaATexto(fila.m_fecha);

  // Needs the document texts copied above. Once 0 or 1 is stored, later loads keep it, even if the
  // document has changed.
  if (fila.m_tipoPersona == -1)
    fila.m_tipoPersona = CalcularTipoPersona(c.doc_arrendatario_tipo, c.doc_arrendatario_num);
}

COleCurrency CopiaAFila(CopiaCliente& c, CInmuebleSet& fila) {
  // Rounding must precede the total, so that it matches the amounts stored: two amounts of 10.004
  // count as 10.00 each and give 20.00, where rounding the sum alone would give 20.01.
  for (const ColumnaImporte& i : kImportes) c.*i.copia = RedondearCentimos(c.*i.copia);
  const COleCurrency total = TotalCopia(c);

  COleDateTime fecha;
  if (LeerFechaCampo(c.fecha, fecha))
    fila.m_fecha = fecha;
  else
    fila.m_fecha.SetStatus(COleDateTime::null);

  // The date has to be in the row by now, because the automatic reference is built from it. The
  // reference goes to the row alone; the copy's number stays blank until FilaACopia runs again.
  if (c.numeroCliente.empty() || c.numeroCliente == " ")
    fila.m_codref = ConstruirReferenciaAutomatica(c.nom_arrendatario, fila.m_fecha, fila.m_ref);
  else
    fila.m_codref = c.numeroCliente;

  // Must run before the text table is copied, or a name filled in here would not reach the row.
  IgualarNombres(c);
  fila.m_tipo_inmueble = ObtenerIndiceTipoInmueble(c.tipoInmueble);
  for (const ColumnaTexto& t : kTextos) fila.*t.fila = c.*t.copia;
  for (const ColumnaImporte& i : kImportes) fila.*i.fila = c.*i.copia;
  fila.m_cuota = TextoADouble(c.cuota);
  return total;
}

COleCurrency ImporteDeFila(const COleCurrency& importe) {
  if (importe.GetStatus() == COleCurrency::null) return COleCurrency();
  return RedondearCentimos(importe);
}

COleCurrency SumarImportes(const COleCurrency& renta, const COleCurrency& iva,
                           const COleCurrency& irpf, const COleCurrency& otro1,
                           const COleCurrency& otro2, const COleCurrency& otro3) {
  return RedondearCentimos(ImportesRecibo{renta, iva, irpf, otro1, otro2, otro3}.Total());
}

// Rounds the sum but not its parts, so on a copy with unrounded amounts it can differ from
// TotalFila, which rounds each amount first.
COleCurrency TotalCopia(const CopiaCliente& c) { return RedondearCentimos(c.Importes().Total()); }

COleCurrency TotalFila(const CInmuebleSet& f) {
  return SumarImportes(ImporteDeFila(f.m_renta), ImporteDeFila(f.m_iva), ImporteDeFila(f.m_irpf),
                       ImporteDeFila(f.m_otro_importe1), ImporteDeFila(f.m_otro_importe2),
                       ImporteDeFila(f.m_otro_importe3));
}

COleCurrency BaseImpuestos(const CopiaCliente& c) {
  return RedondearCentimos(c.Importes().Base());
}

// For example, 21 % of 333.33 is 69.9993 and gives 70.00; -19 % of 100.50 is -19.095 and gives
// -19.10.
COleCurrency CalcularLineaImpuesto(const COleCurrency& base, int porcentaje) {
  // A base in whole cents times a whole percentage over 100 is exact in
  // ten-thousandths; only the rounding to cents remains.
  return RedondearCentimos(base * porcentaje / 100);
}

// Searching from index 1 rejects "@b" and accepts "a@b"; an empty text gives false.
bool PuedeEnviarEmail(const wxString& email) {
  return email.find('@', 1) != wxString::npos;
}

NumerosCliente ExaminarNumerosCliente(CDaoDatabase* pDB, long refActual, const wxString& numero) {
  NumerosCliente r;
  try {
    // Read a page at a time: a copy of every client's two values would take
    // two hundred megabytes on a file of a million clients.
    CDaoRecordset rs(pDB);
    // The order of the columns matters: the loop reads them by position, 0 for `ref` and 1 for
    // `codref`.
    rs.Open(dbOpenDynaset, "SELECT ref, codref FROM inmueble");
    // Finding a duplicate doesn't end the loop, since the largest number needs the remaining rows
    // too.
    while (!rs.IsEOF()) {
      const long ref = rs.GetFieldValue(0).ComoLong();
      const wxString codref = rs.GetFieldValue(1).ComoTexto();
      r.mayor = std::max(r.mayor, TextoAEntero(codref));
      // Compared exactly, letter case included: "a1" and "A1" are two numbers.
      if (ref != refActual && codref == numero && !numero.empty()) r.duplicado = true;
      rs.MoveNext();
    }
  } catch (const CDaoException&) {
    // What was read counts.
  }
  return r;
}

// With 7 and 12 as the numbers found, the result is "13"; with no rows it is "1".
wxString SiguienteNumeroCliente(const NumerosCliente& numeros) {
  return wxString::Format("%d", numeros.mayor + 1);
}

wxString ConstruirReferenciaAutomatica(const wxString& nombre, const COleDateTime& fecha, long ref) {
  return ReferenciaAutomatica(nombre, fecha, static_cast<int>(ref)).ObtenerReferencia();
}
