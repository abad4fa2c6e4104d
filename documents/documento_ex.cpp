/*
 * Fills document templates with the data of a property row: tokens such as _Nombre_Cliente_ give
 * way to values, for one row or for a whole recordset merged into a single text. Cargar copies the
 * current row and its landlord into members, ValorVariable turns those members into text by
 * variable number, and Combinar puts that text where the tokens stand. Data must therefore be
 * loaded before merging: the constructor does it when the set stands on a row, and CargarDatos
 * does it again once the set has moved. CombinarTodos ends the template with a page break, then
 * CombinarCopias walks the set from its first row, loading, merging and appending a copy for each.
 */
#include "documents/documento_ex.h"

#include <iterator>
#include <vector>

#include "common/fechas.h"
#include "common/importes_recibo.h"
#include "common/moneda.h"
#include "db/campos_inmueble.h"
#include "db/inmueble_set.h"
#include "db/propietario_set.h"
#include "documents/rtf_lector.h"
#include "platform/dao/dao.h"

const char* const kFragmentoSaltoPagina =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang3082{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
    "{\\*\\generator Msftedit 5.41.21.2508;}\\viewkind4\\uc1\\pard\\f0\\fs20 \\par\r\n"
    "\\page \\par\r\n"
    "}\r\n";

namespace {

// Token texts as they stand in templates; 8 and 42 repeat 1 and 27, so the
// earlier variable always takes their occurrences.
const char* const kTokens[kNumeroVariables] = {
    "_Via_Cliente_",          "_Direccion_Cliente_",      "_ViaDireccion_Cliente_",
    "_Piso_Cliente_",         "_Localidad_Cliente_",      "_CP_Cliente_",
    "_Referencia_Catastral_", "_Via_Cliente_",            "_Fecha_Hoy_",
    "_Nombre_Arrendador_",    "_Direccion_Arrendador_",   "_Localidad_Arrendador_",
    "_CP_Arrendador_",        "_Nacionalidad_Arrendador_", "_Documento_Arrendador_",
    "_Tlf_Arrendador_",       "_Cuenta_Arrendador_",      "_Nombre_Cliente_",
    "_Direccion_Servicios_",  "_Email_Cliente_",          "_Tlf_Casa_Cliente_",
    "_Tlf_Movil_Cliente_",    "_Cuenta_Cliente_",         "_Documento_Cliente_",
    "_Nacionalidad_Cliente_", "VAR_Servicios_",           "_Concepto_",
    "_Concepto_Letra_",       "_IVA_Letra_",              "_IRPF_Letra_",
    "_Importe2_Letra_",       "_Importe3_Letra_",         "_Importe4_Letra_",
    "_Total_Letra_",          "_Importe_Numero_",         "_IVA_Numero_",
    "_IRPF_Numero_",          "_Importe2_Numero_",        "_Importe3_Numero_",
    "_Importe4_Numero_",      "_Total_Numero_",           "_Concepto_",
    "_Concepto2_",            "_Concepto3_",              "_Concepto4_",
};

// A column the form left empty: no text, or a single blank.
bool EnBlanco(const wxString& s) { return s.empty() || s == " "; }
wxString SinBlanco(const wxString& s) { return EnBlanco(s) ? wxString() : s; }

// An account is written only when all four parts are there; one missing part gives an empty string
// rather than a partial number.
wxString Cuenta(const wxString& banco, const wxString& sucursal, const wxString& dc, const wxString& ccc) {
  if (banco.empty() || sucursal.empty() || dc.empty() || ccc.empty()) return wxString();
  return wxString::Format("%s %s %s %s", banco, sucursal, dc, ccc);
}

// Folds A to Z only. Accented letters are compared as they stand, so a token matches in either
// case just for its plain letters.
wxUniChar Minuscula(wxUniChar c) {
  const wxUint32 v = c.GetValue();
  return (v >= 'A' && v <= 'Z') ? wxUniChar(v + ('a' - 'A')) : c;
}

// Whether `texto` holds `token` at `pos`, letter case aside.
bool CoincideEn(const wxString& texto, std::size_t pos, const wxString& token) {
  // Must come before the loop, which indexes texto up to pos + token.length() - 1.
  if (pos + token.length() > texto.length()) return false;
  for (std::size_t i = 0; i < token.length(); ++i)
    if (Minuscula(texto[pos + i]) != Minuscula(token[i])) return false;
  return true;
}

std::size_t Buscar(const wxString& texto, std::size_t desde, const wxString& token) {
  // An empty token would match at every position, so it counts as not found.
  if (token.empty()) return wxString::npos;
  // The bound is written as a sum because the lengths are unsigned: texto.length() -
  // token.length() would wrap round when the text is shorter than the token.
  for (std::size_t pos = desde; pos + token.length() <= texto.length(); ++pos)
    if (CoincideEn(texto, pos, token)) return pos;
  return wxString::npos;
}

// Holds the table as wxString, built on the first call. Variable n sits at index n - 1, and that
// order must agree with the cases of ValorVariable.
const std::vector<wxString>& Tokens() {
  static const std::vector<wxString> tokens(std::begin(kTokens), std::end(kTokens));
  return tokens;
}

// The tokens of the table that begin with `token` and are longer.
std::vector<wxString> TokensMasLargos(const wxString& token) {
  // For "_Concepto_" this gives "_Concepto_Letra_". Asking for a greater length keeps out the
  // token itself and its repeated entry.
  std::vector<wxString> r;
  for (const wxString& largo : Tokens())
    if (largo.length() > token.length() && CoincideEn(largo, 0, token)) r.push_back(largo);
  return r;
}

// The same for each variable's own token, worked out once.
const std::vector<wxString>& TokensMasLargosDe(int numero) {
  static const std::vector<std::vector<wxString>> tabla = [] {
    std::vector<std::vector<wxString>> t;
    for (const wxString& token : Tokens()) t.push_back(TokensMasLargos(token));
    return t;
  }();
  // The number is not checked here: it has to lie between 1 and kNumeroVariables, as it does in
  // the loop of Combinar.
  return tabla[numero - 1];
}

// Puts the page-break fragment at the end of the text: the last paragraph
// ends, the break follows, and an empty paragraph in the last one's format
// closes the text.
void InsertarSaltoAlFinal(DocumentoTexto& texto) {
  // A text without paragraphs gets one first, since size() - 1 and back() below need an element.
  if (texto.parrafos.empty()) texto.parrafos.emplace_back();
  InsertarFragmento(texto, texto.parrafos.size() - 1, texto.parrafos.back().Largo(), FragmentoSaltoPagina());
}

// Appends a copy after the text merged so far: the copy takes the place of
// the text's closing empty paragraph, its first paragraph joined to the page
// break before it.
void Anexar(DocumentoTexto& resultado, DocumentoTexto&& copia) {
  if (resultado.parrafos.empty()) {
    resultado = std::move(copia);
    return;
  }
  if (copia.parrafos.empty()) return;
  // Relies on the text ending in a break paragraph followed by an empty one, the shape
  // InsertarSaltoAlFinal gives the template and so every copy made from it.
  resultado.parrafos.pop_back();
  Parrafo& salto = resultado.parrafos.back();
  Parrafo unido = std::move(copia.parrafos.front());
  // The runs of the break go first and those of the copy after them, while the rest of the
  // paragraph comes from the copy, so its first paragraph keeps its own settings.
  std::vector<Tramo> tramos = std::move(salto.tramos);
  for (Tramo& t : unido.tramos) tramos.push_back(std::move(t));
  unido.tramos = std::move(tramos);
  NormalizarParrafo(unido);
  salto = std::move(unido);
  // Starts at 1 because paragraph 0 is already joined. Appending a copy of 4 paragraphs to a text
  // of 4 leaves 6: one is dropped and one is shared.
  for (std::size_t i = 1; i < copia.parrafos.size(); ++i) resultado.parrafos.push_back(std::move(copia.parrafos[i]));
}

}  // namespace

// The RTF is parsed on the first call only; the reference stays valid afterwards because the
// object is static.
const DocumentoTexto& FragmentoSaltoPagina() {
  static const DocumentoTexto fragmento = [] {
    DocumentoTexto d;
    wxString error;
    LeerRtf(kFragmentoSaltoPagina, d, error);
    return d;
  }();
  return fragmento;
}

COleCurrency TotalImportesCliente(const CamposInmueble& c) { return ImportesDeCampos(c).Total(); }

// A null or closed set, one that is off its rows, or one that throws a CDaoException when asked
// leaves the object without data. The load runs outside the try, so its own exceptions reach the
// caller, and a landlord not found is not reported here.
CDocumentoEx::CDocumentoEx(CDaoDatabase* pDB, CInmuebleSet* pSet)
    : m_pDB(pDB), m_pSet(pSet) {
  bool enFila = false;
  try {
    enFila = m_pSet && m_pSet->IsOpen() && !m_pSet->IsEOF() && !m_pSet->IsBOF();
  } catch (const CDaoException&) {
  }
  if (enFila) Cargar(false);
}

void CDocumentoEx::CargarDatos() { Cargar(true); }

void CDocumentoEx::Cargar(bool avisarEmisor) {
  // Everything is emptied first because several fields below are set only under a condition;
  // without this, a row whose landlord is not found would show the landlord of the row before.
  for (wxString* s : {&m_strNombre, &m_strVia, &m_strDireccion, &m_strPiso, &m_strLocalidad, &m_strCP,
                      &m_strNacionalidad, &m_strDocumento, &m_strDireccionServicios, &m_strEmail,
                      &m_strTelefonoCasa, &m_strTelefonoMovil, &m_strRefCatastral, &m_strConcepto1,
                      &m_strConcepto2, &m_strConcepto3, &m_strConcepto4, &m_strServicios, &m_strCuenta,
                      &m_strNombreEmisor, &m_strDireccionEmisor, &m_strCPEmisor, &m_strLocalidadEmisor,
                      &m_strNacionalidadEmisor, &m_strDocumentoEmisor, &m_strTelefonoEmisor,
                      &m_strCuentaEmisor})
    s->clear();
  if (!m_pSet) return;
  const CInmuebleSet& c = *m_pSet;

  m_importes = ImportesDeCampos(c);
  m_total = m_importes.Total();

  m_strCuenta = Cuenta(c.m_banco, c.m_sucursal, c.m_dc, c.m_ccc);
  m_fecha = c.m_fecha;
  m_strNombre = SinBlanco(c.m_nom_arrendatario);
  m_strVia = c.m_via;
  m_strDireccion = c.m_direccion;
  m_strPiso = c.m_piso;
  m_strLocalidad = SinBlanco(c.m_localidad);
  m_strCP = SinBlanco(c.m_cp);
  m_strNacionalidad = SinBlanco(c.m_nacionalidad_arrendatario);
  // With both parts blank the member stays empty from the clearing above, instead of holding just
  // the separator.
  if (!(EnBlanco(c.m_doc_arrendatario_tipo) && EnBlanco(c.m_doc_arrendatario_num)))
    m_strDocumento = c.m_doc_arrendatario_tipo + " " + c.m_doc_arrendatario_num;
  m_strDireccionServicios = !c.m_direccioninquilino.empty()
                                ? c.m_direccioninquilino
                                : wxString::Format("%s %s %s", c.m_via, c.m_direccion, c.m_piso);
  m_strEmail = c.m_email;
  m_strTelefonoCasa = c.m_telefono_casa;
  m_strTelefonoMovil = c.m_telefono_movil;
  m_strRefCatastral = c.m_refcatastral;
  m_strConcepto1 = c.m_concepto;
  m_strConcepto2 = c.m_otro_concepto1;
  m_strConcepto3 = c.m_otro_concepto2;
  m_strConcepto4 = c.m_otro_concepto3;
  m_strServicios = c.m_equipamiento;

  // The row holds only the landlord's name, so the other details are looked up by it. A set that
  // does not open is treated like a name not found: the landlord fields stay empty, and the notice
  // goes out only if the caller wanted it and a callback is set.
  CPropietarioSet emisor(m_pDB);
  if (emisor.IsOpen() && emisor.BuscarPorNombre(c.m_arrendador)) {
    m_strNombreEmisor = emisor.m_nombre;
    m_strDireccionEmisor = (EnBlanco(emisor.m_direccion) && EnBlanco(emisor.m_piso))
                               ? wxString(" ")
                               : emisor.m_direccion + " " + emisor.m_piso;
    m_strCPEmisor = emisor.m_cp;
    m_strLocalidadEmisor = emisor.m_localidad;
    m_strDocumentoEmisor = (EnBlanco(emisor.m_documento_tipo) && EnBlanco(emisor.m_documento_numero))
                               ? wxString(" ")
                               : emisor.m_documento_tipo + " " + emisor.m_documento_numero;
    m_strTelefonoEmisor = SinBlanco(emisor.m_telefono_casa);
    m_strCuentaEmisor = Cuenta(emisor.m_banco, emisor.m_sucursal, emisor.m_dc, emisor.m_ccc);
  } else if (avisarEmisor && m_fnAviso) {
    m_fnAviso(L"propietario erróneo no encontrado = " + c.m_arrendador);
  }
}

wxString CDocumentoEx::ObtenerVariable(int numero) {
  // Numbers start at 1; anything outside the table gives this marker instead of an index out of
  // bounds.
  if (numero < 1 || numero > kNumeroVariables) return "_error_";
  return Tokens()[numero - 1];
}

// Reads only what Cargar left in the members, apart from today's date in case 9. Each case number
// is a position in kTokens counted from 1: 35 is "_Importe_Numero_" and gives the rent in figures.
// A token added or moved there needs the same change here.
wxString CDocumentoEx::ValorVariable(int numero) const {
  auto letras = [](const COleCurrency& c) { return ImporteALetras(c); };
  auto cifras = [](const COleCurrency& c) { return FormatearImporteConSimbolo(c); };
  switch (numero) {
    case 1: return m_strVia;
    case 2: return m_strVia + " " + m_strPiso;
    case 3: return m_strVia + " " + m_strDireccion;
    case 4: return m_strPiso;
    case 5: return m_strLocalidad;
    case 6: return m_strCP;
    case 7: return m_strRefCatastral;
    case 8: return FechaALetras(m_fecha);
    case 9: return FechaALetras(COleDateTime::GetCurrentTime());
    case 10: return m_strNombreEmisor;
    case 11: return m_strDireccionEmisor;
    case 12: return m_strLocalidadEmisor;
    case 13: return m_strCPEmisor;
    case 14: return m_strNacionalidadEmisor;
    case 15: return m_strDocumentoEmisor;
    case 16: return m_strTelefonoEmisor;
    case 17: return m_strCuentaEmisor;
    case 18: return m_strNombre;
    case 19: return m_strDireccionServicios;
    case 20: return m_strEmail;
    case 21: return m_strTelefonoCasa;
    case 22: return m_strTelefonoMovil;
    case 23: return m_strCuenta;
    case 24: return m_strDocumento;
    case 25: return m_strNacionalidad;
    case 26: return m_strServicios;
    case 27: return letras(m_importes.renta) + " [" + cifras(m_importes.renta) + "]";
    case 28: return letras(m_importes.renta);
    case 29: return letras(m_importes.iva);
    case 30: return letras(m_importes.irpf);
    case 31: return letras(m_importes.otro1);
    case 32: return letras(m_importes.otro2);
    case 33: return letras(m_importes.otro3);
    case 34: return letras(m_total);
    case 35: return cifras(m_importes.renta);
    case 36: return cifras(m_importes.iva);
    case 37: return cifras(m_importes.irpf);
    case 38: return cifras(m_importes.otro1);
    case 39: return cifras(m_importes.otro2);
    case 40: return cifras(m_importes.otro3);
    case 41: return cifras(m_total);
    case 42: return m_strConcepto1;
    case 43: return m_strConcepto2;
    case 44: return m_strConcepto3;
    case 45: return m_strConcepto4;
    default: return wxString();
  }
}

// Takes a token that need not be in the table, so the longer ones are worked out on each call.
void CDocumentoEx::ReemplazarTexto(DocumentoTexto& texto, const wxString& token, const wxString& valor) const {
  Reemplazar(texto, token, TokensMasLargos(token), [&] { return valor; });
}

// Searches the joined text of each paragraph, so a token is found even when its letters are spread
// over several runs, but not when it crosses into another paragraph.
void CDocumentoEx::Reemplazar(DocumentoTexto& texto, const wxString& token, const std::vector<wxString>& largos,
                              const std::function<wxString()>& obtenerValor) const {
  if (token.empty()) return;
  wxString valor;
  bool conValor = false;  // a value is worked out only where its token stands
  for (Parrafo& parrafo : texto.parrafos) {
    wxString plano = parrafo.Texto();
    std::size_t pos = 0;
    while ((pos = Buscar(plano, pos, token)) != wxString::npos) {
      bool esDeOtro = false;
      // A shorter token must not eat the start of a longer one. At "_Concepto_Letra_" the search
      // for "_Concepto_" skips its 10 characters and goes on, leaving the text whole for variable
      // 28.
      for (const wxString& largo : largos) esDeOtro = esDeOtro || CoincideEn(plano, pos, largo);
      if (esDeOtro) {
        pos += token.length();
        continue;
      }
      if (!conValor) {
        valor = obtenerValor();
        conValor = true;
      }
      // Read before the replacement, which removes the characters it is taken from. The whole
      // value gets the format found at the start of the token.
      const FormatoCaracter formato = FormatoEn(parrafo, pos);
      ReemplazarEnParrafo(parrafo, pos, token.length(), valor, formato);
      // The plain copy changes in step with the paragraph, so pos means the same place in both. An
      // 8-letter value put in at 5 moves the search on to 13.
      plano.replace(pos, token.length(), valor);
      pos += valor.length();  // the value itself is never searched
    }
  }
}

void CDocumentoEx::Combinar(DocumentoTexto& texto) const {
  bool vacio = true;
  for (const Parrafo& p : texto.parrafos) vacio = vacio && p.tramos.empty();
  if (vacio) return;
  // One pass over the text per variable, in number order; this is what gives a repeated token to
  // its lower number.
  for (int n = 1; n <= kNumeroVariables; ++n)
    Reemplazar(texto, Tokens()[n - 1], TokensMasLargosDe(n), [this, n] { return ValorVariable(n); });
}

// The break is added to the template before copying, so each copy brings its own, the last one
// included. The text is replaced by the result even after an interruption, and then holds the
// copies finished so far.
ResultadoCombinacion CDocumentoEx::CombinarTodos(DocumentoTexto& texto) {
  InsertarSaltoAlFinal(texto);
  DocumentoTexto resultado;
  const ResultadoCombinacion r = CombinarCopias(texto, resultado);
  texto = std::move(resultado);
  return r;
}

ResultadoCombinacion CDocumentoEx::CombinarCopias(const DocumentoTexto& plantilla, DocumentoTexto& resultado) {
  m_strErrorCombinacion.clear();
  resultado = DocumentoTexto();
  // No open set, or a set without rows, counts as complete with an empty result.
  if (!m_pSet || !m_pSet->IsOpen()) return ResultadoCombinacion::Completa;
  try {
    // Both flags together mean there are no rows; MoveFirst would throw on such a set.
    if (m_pSet->IsBOF() && m_pSet->IsEOF()) return ResultadoCombinacion::Completa;
    m_pSet->MoveFirst();
    while (!m_pSet->IsEOF()) {
      // A fresh copy for each row, since merging uses up the tokens.
      DocumentoTexto copia = plantilla;
      // Must precede Combinar, which reads the members and not the set. After the loop the members
      // still hold the last row, while the set stands past it.
      CargarDatos();
      Combinar(copia);
      Anexar(resultado, std::move(copia));
      m_pSet->MoveNext();
    }
  } catch (const CDaoException& e) {
    // Copies already appended stay in resultado; the message is kept for the caller until the next
    // merge clears it.
    m_strErrorCombinacion = e.GetDescription();
    return ResultadoCombinacion::Interrumpida;
  }
  return ResultadoCombinacion::Completa;
}
