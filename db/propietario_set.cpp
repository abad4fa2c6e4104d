/*
 * Opens the issuer table on construction, exchanges its columns with the members, and adds, saves
 * and finds rows by name. A new row takes NuevoRegistro, then the caller's values, then
 * GuardarRegistro, which writes them and walks the set back to that name. The value of bempresa is
 * derived, not entered: DoFieldExchange works it out from the document number, so one assigned by
 * a caller is overwritten.
 */
#include "db/propietario_set.h"

#include "common/textos.h"
#include "db/recordset_tipado.h"

const wxString kAvisoProteccionDatos = wxString::FromUTF8(
    "De acuerdo con el Reglamento (UE) 2016/679, General de Protección de Datos, y la Ley "
    "Orgánica 3/2018, de Protección de Datos Personales y garantía de los derechos digitales, "
    "le informamos de que sus datos se tratan para la relación comercial y administrativa que "
    "nos une. Puede ejercer sus derechos de acceso, rectificación, supresión, oposición, "
    "limitación del tratamiento y portabilidad poniéndose en contacto con nosotros.");

long CalcularBempresa(const wxString& documentoNumero) {
  const wxString limpio = ConvertirMayusculas(QuitarEspacios(documentoNumero));
  // Guards the [0] below, as a number of blanks alone is empty by now. Otherwise " x123" becomes
  // "X123" and gives 1, while "B123" gives 0.
  if (limpio.empty()) return 0;
  const wxUniChar primero = limpio[0];
  return (primero == 'X' || (primero >= '0' && primero <= '9')) ? 1 : 0;
}

CPropietarioSet::CPropietarioSet(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase) {
  // Equals the number of DFX calls in DoFieldExchange; a column added there must raise it too.
  m_nFields = kNumeroCampos;
  AbrirRecordsetTipado(*this, dbOpenTable, L"propietario");
}

CPropietarioSet::~CPropietarioSet() { CerrarRecordsetSinExcepcion(*this); }

wxString CPropietarioSet::GetDefaultDBName() { return wxString(); }

wxString CPropietarioSet::GetDefaultSQL() { return L"[propietario]"; }

void CPropietarioSet::DoFieldExchange(CDaoFieldExchange* pFX) {
  // When an edit starts, the layer notes the members' values to see later
  // which ones changed. bempresa is noted as unknown there, so that a save
  // always writes the derived value, even over a file that held another.
  const bool notandoInicioEdicion =
      pFX->m_nOperacion == CDaoFieldExchange::Leer && GetEditMode() == dbEditNone;
  // CalcularBempresa gives only 0 or 1, so -1 differs from whatever a save computes and the column
  // counts as changed.
  m_bempresa = notandoInicioEdicion ? -1 : CalcularBempresa(m_documento_numero);
  pFX->SetFieldType(CDaoFieldExchange::outputColumn);
  DFX_Long(pFX, "[ref]", m_ref);
  DFX_Text(pFX, "[via]", m_via);
  DFX_Text(pFX, "[direccion]", m_direccion);
  DFX_Text(pFX, "[piso]", m_piso);
  DFX_Text(pFX, "[cp]", m_cp);
  DFX_Text(pFX, "[localidad]", m_localidad);
  DFX_Text(pFX, "[nombre]", m_nombre);
  DFX_Text(pFX, "[documento_tipo]", m_documento_tipo);
  DFX_Text(pFX, "[documento_numero]", m_documento_numero);
  DFX_Text(pFX, "[banco]", m_banco);
  DFX_Text(pFX, "[sucursal]", m_sucursal);
  DFX_Text(pFX, "[dc]", m_dc);
  DFX_Text(pFX, "[ccc]", m_ccc);
  DFX_Text(pFX, "[telefono_casa]", m_telefono_casa);
  DFX_Text(pFX, "[telefono_movil]", m_telefono_movil);
  DFX_Text(pFX, "[notas]", m_notas);
  DFX_Long(pFX, "[numero_recibo]", m_numero_recibo);
  DFX_Long(pFX, "[sufijo]", m_sufijo);
  DFX_Text(pFX, "[datos_banco]", m_datos_banco);
  DFX_Text(pFX, "[telefono_fax]", m_telefono_fax);
  DFX_Text(pFX, "[serie]", m_serie);
  DFX_Text(pFX, "[notas_recibo]", m_notas_recibo);
  DFX_Text(pFX, "[iban]", m_iban);
  DFX_Long(pFX, "[tipo_formato_sepa]", m_tipo_formato_sepa);
  DFX_Text(pFX, "[bic]", m_bic);
  DFX_Long(pFX, "[bempresa]", m_bempresa);
  // After a read, m_bempresa holds the stored value, and the one computed above came from the
  // number held before it. Computing again matches it to the number just read, and also removes
  // the -1.
  m_bempresa = CalcularBempresa(m_documento_numero);
}

void CPropietarioSet::NuevoRegistro() {
  // Comes first, so that when it raises, the members below are left uncleared. m_ref is not set
  // here.
  AddNew();
  m_via.clear();
  m_direccion.clear();
  m_piso.clear();
  m_cp.clear();
  m_localidad.clear();
  m_nombre.clear();
  m_documento_tipo.clear();
  m_documento_numero.clear();
  m_banco.clear();
  m_sucursal.clear();
  m_dc.clear();
  m_ccc.clear();
  m_telefono_casa.clear();
  m_telefono_movil.clear();
  m_notas.clear();
  m_numero_recibo = 0;
  m_sufijo = 0;
  m_datos_banco.clear();
  m_telefono_fax.clear();
  m_serie.clear();
  m_notas_recibo = kAvisoProteccionDatos;
  m_iban.clear();
  m_tipo_formato_sepa = 0;
  m_bic.clear();
  // What CalcularBempresa gives for the empty document number set above.
  m_bempresa = 0;
}

bool CPropietarioSet::GuardarRegistro() {
  // A copy is needed because the walk back reloads m_nombre at each row; compared with itself, it
  // would match the first one.
  const wxString nombre = m_nombre;
  if (!GuardarMostrandoError(*this)) return false;
  // Gives true even when no row matches, with the set then past the last row; only a database
  // error gives false.
  return VolverAFilaGuardada(*this, [&] { return m_nombre == nombre; });
}

// The name is held by reference during the walk, so it must not be this set's own m_nombre, which
// changes with each move.
bool CPropietarioSet::BuscarPorNombre(const wxString& nombre) {
  // The exact text: letter case counts here.
  return IrAPrimeraFilaQue(*this, [&] { return m_nombre == nombre; });
}
