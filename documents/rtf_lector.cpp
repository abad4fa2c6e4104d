/*
 * Turns the bytes of an RTF file into a DocumentoTexto in one forward pass. Lector::Leer hands
 * each byte to a group, control word or character handler, and the handlers share one read
 * position and a stack of group states. Control words change the top state; characters go through
 * Caracter, which sends them to the font table, the colour table or the text according to that
 * state's destination. Text gathers in a pending string until its format changes or the paragraph
 * ends. The document reaches the caller only once the outermost group has closed without a
 * failure.
 */
#include "documents/rtf_lector.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/ficheros.h"

namespace {

enum class Destino { Texto, TablaFuentes, TablaColores, Omitir };

// What a group level carries: the RTF properties are saved at "{" and
// restored at "}".
struct Estado {
  // Nested groups inherit this, so everything inside a skipped group is skipped too, until the "}"
  // of the level that set it.
  Destino destino = Destino::Texto;
  int fuente = -1;  // number in the font table; -1 the default font
  int medioPuntos = kMedioPuntosPredeterminado;
  bool negrita = false;
  bool cursiva = false;
  bool subrayado = false;
  bool tachado = false;
  int color = 0;  // entry of the colour table; 0 the automatic colour
  Alineacion alineacion = Alineacion::Izquierda;
  int uc = 1;  // characters of the fallback that follows a "\u"

  // Resets character properties only: destination, alignment and fallback length stay. The caller
  // must set m_formatoCambiado, or the next character keeps the old format.
  void Plano() {
    fuente = -1;
    medioPuntos = kMedioPuntosPredeterminado;
    negrita = cursiva = subrayado = tachado = false;
    color = 0;
  }
};

// An entry counts as automatic when it closes without any red, green or blue word, so an explicit
// black (0, 0, 0) remains a colour of its own.
struct Color {
  bool automatico = true;
  unsigned char r = 0, g = 0, b = 0;
};

enum class Palabra {
  Otra,
  Par, Page, Line, Tab, Cell, Pard, Plain,
  B, I, Ul, UlNone, Strike, F, Fs, Cf, Ql, Qr, Qc, Qj,
  U, Uc, Bin, Deff, FontTbl, ColorTbl, Red, Green, Blue,
  Omitir, Caracter,
};

struct Definicion {
  Palabra palabra;
  wchar_t caracter = 0;  // for Palabra::Caracter
};

// Built once, at the first call. The keys are views of string literals, which live as long as the
// program; a key made from a temporary string would dangle. The lookup is case-sensitive.
const std::unordered_map<std::string_view, Definicion>& Palabras() {
  static const std::unordered_map<std::string_view, Definicion> tabla = [] {
    std::unordered_map<std::string_view, Definicion> t = {
        {"par", {Palabra::Par}},       {"sect", {Palabra::Par}},      {"row", {Palabra::Par}},
        {"page", {Palabra::Page}},     {"line", {Palabra::Line}},     {"tab", {Palabra::Tab}},
        {"cell", {Palabra::Cell}},     {"pard", {Palabra::Pard}},     {"plain", {Palabra::Plain}},
        {"b", {Palabra::B}},           {"i", {Palabra::I}},           {"ulnone", {Palabra::UlNone}},
        {"strike", {Palabra::Strike}}, {"striked", {Palabra::Strike}}, {"f", {Palabra::F}},
        {"fs", {Palabra::Fs}},         {"cf", {Palabra::Cf}},         {"ql", {Palabra::Ql}},
        {"qr", {Palabra::Qr}},         {"qc", {Palabra::Qc}},         {"qj", {Palabra::Qj}},
        {"qd", {Palabra::Qj}},         {"u", {Palabra::U}},           {"uc", {Palabra::Uc}},
        {"bin", {Palabra::Bin}},       {"deff", {Palabra::Deff}},     {"fonttbl", {Palabra::FontTbl}},
        {"colortbl", {Palabra::ColorTbl}}, {"red", {Palabra::Red}},  {"green", {Palabra::Green}},
        {"blue", {Palabra::Blue}},
        {"emdash", {Palabra::Caracter, 0x2014}},   {"endash", {Palabra::Caracter, 0x2013}},
        {"lquote", {Palabra::Caracter, 0x2018}},   {"rquote", {Palabra::Caracter, 0x2019}},
        {"ldblquote", {Palabra::Caracter, 0x201C}}, {"rdblquote", {Palabra::Caracter, 0x201D}},
        {"bullet", {Palabra::Caracter, 0x2022}},   {"emspace", {Palabra::Caracter, 0x2003}},
        {"enspace", {Palabra::Caracter, 0x2002}},  {"qmspace", {Palabra::Caracter, 0x2005}},
    };
    // Every kind of underline reads as underline.
    for (std::string_view ul : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave",
                                "ulldash", "ulth", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd",
                                "ulthldash", "ululdbwave", "ulw", "ulwave"})
      t.emplace(ul, Definicion{Palabra::Ul});
    // Groups whose contents are not part of the text.
    for (std::string_view d : {"stylesheet", "info", "pict", "object", "header", "headerl", "headerr",
                               "headerf", "footer", "footerl", "footerr", "footerf", "footnote",
                               "annotation", "atnid", "atnauthor", "filetbl", "revtbl", "listtable",
                               "listoverridetable", "rsidtbl", "generator", "xmlnstbl", "nonshppict",
                               "shp", "shpinst", "sp", "fldinst", "themedata", "colorschememapping",
                               "latentstyles", "datastore", "pnseclvl", "template", "txe", "xe", "tc",
                               "bkmkstart", "bkmkend", "mmathPr", "userprops", "docvar"})
      t.emplace(d, Definicion{Palabra::Omitir});
    return t;
  }();
  return tabla;
}

bool EsLetra(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool EsDigito(unsigned char c) { return c >= '0' && c <= '9'; }

int ValorHex(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Serves for one read: Leer moves the result out and does not reset the other members. It keeps
// references to the bytes and the limits, so both must outlive it.
class Lector {
 public:
  Lector(const std::string& bytes, const LimitesRtf& limites) : m_b(bytes), m_lim(limites) {}

  bool Leer(DocumentoTexto& documento, wxString& error);

 private:
  enum class Fallo { Ninguno, NoRtf, Incompleto, Profundo, Grande };

  bool Fin() const { return m_i >= m_b.size(); }
  void AbrirGrupo();
  void CerrarGrupo();
  void PalabraControl();
  void Simbolo(unsigned char c);
  void Aplicar(std::string_view palabra, bool hayParametro, int parametro);
  void Caracter(wxUniChar c);
  void CaracterDeByte(unsigned char byte);
  void Unicode(int valor);
  void SaltoParrafo();
  void VaciarPendiente();
  FormatoCaracter FormatoActual() const;
  void CerrarFuente();
  void CerrarColor();
  // Needs at least one open group. The reference ends with the next push or pop on m_pila.
  Estado& E() { return m_pila.back(); }

  const std::string& m_b;
  const LimitesRtf& m_lim;
  std::size_t m_i = 0;
  Fallo m_fallo = Fallo::Ninguno;
  bool m_terminado = false;

  std::vector<Estado> m_pila;
  int m_saltar = 0;            // fallback characters of a "\u" still to skip
  wxUint32 m_altoPendiente = 0;  // first half of a surrogate pair

  // A map because the numbers come from the file and may be sparse or out of order.
  std::map<int, wxString> m_fuentes;
  int m_deff = 0;
  int m_fuenteEnTabla = 0;
  wxString m_nombreFuente;
  std::vector<Color> m_colores;
  Color m_colorEnTabla;
  bool m_colorConValores = false;

  DocumentoTexto m_doc;
  Parrafo m_parrafo;
  wxString m_pendiente;          // text read in one format, not yet in a run
  FormatoCaracter m_formatoPendiente;
  // Set by whatever may alter the character format, so that Caracter recomputes it at the next
  // character of text and not for each one.
  bool m_formatoCambiado = true;
};

bool Lector::Leer(DocumentoTexto& documento, wxString& error) {
  documento = DocumentoTexto();
  if (m_b.size() > m_lim.maxBytes) {
    error = "el documento es demasiado grande";
    return false;
  }
  // A file may start with blanks or line ends before its first group.
  while (!Fin() && (m_b[m_i] == ' ' || m_b[m_i] == '\r' || m_b[m_i] == '\n' || m_b[m_i] == '\t')) ++m_i;
  // Only compares, without advancing: the loop below reads this "{" again and opens the first
  // level with it. A file shorter than five bytes just fails to match.
  if (m_b.compare(m_i, 5, "{\\rtf") != 0) {
    error = "no es un documento de texto enriquecido (RTF)";
    return false;
  }
  // Each turn takes at least one byte, which guarantees the end of the loop.
  while (!Fin() && !m_terminado && m_fallo == Fallo::Ninguno) {
    const unsigned char c = static_cast<unsigned char>(m_b[m_i++]);
    switch (c) {
      case '{': AbrirGrupo(); break;
      case '}': CerrarGrupo(); break;
      case '\\': PalabraControl(); break;
      case '\r':
      case '\n':
        break;  // line ends of the file are not text
      case '\t': Caracter(kTabulador); break;
      default: CaracterDeByte(c); break;
    }
    // Checked after each step, so the paragraph that CerrarGrupo adds at the final "}" is counted
    // as well.
    if (m_doc.parrafos.size() > m_lim.maxParrafos) m_fallo = Fallo::Grande;
  }
  // The bytes ran out with a group still open.
  if (m_fallo == Fallo::Ninguno && !m_terminado) m_fallo = Fallo::Incompleto;
  switch (m_fallo) {
    case Fallo::Ninguno: break;
    case Fallo::NoRtf: error = "no es un documento de texto enriquecido (RTF)"; return false;
    case Fallo::Incompleto: error = L"el documento está incompleto"; return false;
    case Fallo::Profundo:
      error = wxString::Format(L"el documento tiene más de %d niveles de grupos", m_lim.maxProfundidad);
      return false;
    case Fallo::Grande: error = "el documento es demasiado grande"; return false;
  }
  Normalizar(m_doc);
  documento = std::move(m_doc);
  return true;
}

void Lector::AbrirGrupo() {
  if (static_cast<int>(m_pila.size()) >= m_lim.maxProfundidad) {
    m_fallo = Fallo::Profundo;
    return;
  }
  m_saltar = 0;
  // The new level starts as a copy of its parent: in "{\b a{b}}" the "b" is bold too.
  m_pila.push_back(m_pila.empty() ? Estado() : m_pila.back());
}

void Lector::CerrarGrupo() {
  m_saltar = 0;
  if (m_pila.empty()) {
    m_fallo = Fallo::NoRtf;
    return;
  }
  // Kept before the pop, since afterwards E() is the parent level.
  const Destino antes = E().destino;
  if (antes == Destino::TablaFuentes) CerrarFuente();
  if (m_pila.size() == 1) {
    // Text after the last paragraph end is a paragraph of its own.
    VaciarPendiente();
    // Must run before the pop, because SaltoParrafo takes alignment and format from the open
    // level. "{\rtf1 Hola}" gives one paragraph, and so does "{\rtf1 Hola\par}", as nothing is
    // left after its "\par".
    if (!m_parrafo.tramos.empty()) SaltoParrafo();
  }
  m_pila.pop_back();
  m_formatoCambiado = true;
  if (m_pila.empty()) {
    m_terminado = true;  // what follows the document's own group is not read
    return;
  }
  // A last entry written without its ";".
  if (antes == Destino::TablaColores && E().destino != Destino::TablaColores && m_colorConValores)
    CerrarColor();
}

// Runs with m_i just past the backslash. Letters form a word with an optional number; any other
// byte is a one-character symbol for Simbolo.
void Lector::PalabraControl() {
  if (Fin()) {
    m_fallo = Fallo::Incompleto;
    return;
  }
  const unsigned char c = static_cast<unsigned char>(m_b[m_i]);
  if (!EsLetra(c)) {
    ++m_i;
    Simbolo(c);
    return;
  }
  const std::size_t inicio = m_i;
  while (!Fin() && EsLetra(static_cast<unsigned char>(m_b[m_i]))) ++m_i;
  // Words are at most 32 letters; a longer one is no word the reader knows.
  std::string_view palabra(m_b.data() + inicio, std::min<std::size_t>(m_i - inicio, 33));
  bool hayParametro = false;
  bool negativo = false;
  std::int64_t valor = 0;
  // The sign belongs to the word only when a digit follows: "\b-1" has the parameter -1, while
  // "\b-x" leaves "-x" as text.
  if (!Fin() && m_b[m_i] == '-' && m_i + 1 < m_b.size() && EsDigito(static_cast<unsigned char>(m_b[m_i + 1]))) {
    negativo = true;
    ++m_i;
  }
  while (!Fin() && EsDigito(static_cast<unsigned char>(m_b[m_i]))) {
    hayParametro = true;
    // Stops growing at INT_MAX or above, so the 64-bit value cannot overflow, while the remaining
    // digits are still consumed. For 99999999999 it stops at 9999999999, and the clamp below gives
    // INT_MAX.
    if (valor < INT_MAX) valor = valor * 10 + (m_b[m_i] - '0');
    ++m_i;
  }
  if (!Fin() && m_b[m_i] == ' ') ++m_i;  // the blank that ends a word belongs to it
  if (negativo) valor = -valor;
  const int parametro = static_cast<int>(std::clamp<std::int64_t>(valor, INT_MIN + 1, INT_MAX));
  // "bin" goes through even inside a fallback, because its raw bytes must be jumped over or they
  // would be read as braces and words. Aplicar then counts it as skipped.
  if (m_saltar > 0 && palabra != "bin") {
    --m_saltar;  // a word of the fallback of a "\u"
    return;
  }
  Aplicar(palabra, hayParametro, parametro);
}

void Lector::Simbolo(unsigned char c) {
  if (c == '\'') {
    int byte = -1;
    if (!Fin()) {
      const int alto = ValorHex(static_cast<unsigned char>(m_b[m_i]));
      const int bajo = m_i + 1 < m_b.size() ? ValorHex(static_cast<unsigned char>(m_b[m_i + 1])) : -1;
      // "\'e9" gives 14 * 16 + 9 = 233. With a single digit, as in "\'4g", the byte is 4 and the
      // "g" is left as text.
      if (alto >= 0 && bajo >= 0) {
        byte = alto * 16 + bajo;
        m_i += 2;
      } else if (alto >= 0) {
        byte = alto;
        ++m_i;
      }
    }
    if (byte < 0) {
      if (Fin()) m_fallo = Fallo::Incompleto;
      return;
    }
    // A whole "\'xx" counts as one fallback character, whatever its four bytes.
    if (m_saltar > 0) {
      --m_saltar;
      return;
    }
    CaracterDeByte(static_cast<unsigned char>(byte));
    return;
  }
  if (m_saltar > 0 && c != '{' && c != '}') {
    --m_saltar;
    return;
  }
  switch (c) {
    case '\\':
    case '{':
    case '}':
      Caracter(wxUniChar(static_cast<wxUint32>(c)));
      break;
    case '~': Caracter(wxUniChar(0xA0)); break;
    case '_': Caracter(wxUniChar(0x2011)); break;
    case '-': break;  // an optional hyphen shows only where a line breaks
    case '*':
      // A group the reader does not know, marked as one it may skip.
      if (!m_pila.empty()) E().destino = Destino::Omitir;
      break;
    case '\r':
    case '\n':
      // A backslash before a line end means "\par". With "\r\n" the "\r" makes the paragraph and
      // Leer drops the "\n", so only one results.
      Aplicar("par", false, 0);
      break;
    case '\t': Caracter(kTabulador); break;
    default: break;
  }
}

// The order of the tests matters: "bin" comes first because its bytes must be jumped over even in
// skipped groups, then skipped groups ignore the rest, then the two tables take their own words,
// and only what remains acts on the text.
void Lector::Aplicar(std::string_view palabra, bool hayParametro, int parametro) {
  if (m_pila.empty()) return;
  const auto& tabla = Palabras();
  const auto it = tabla.find(palabra);
  const Palabra p = it == tabla.end() ? Palabra::Otra : it->second.palabra;
  // "\b" and "\b1" switch on, "\b0" switches off.
  const bool activar = !hayParametro || parametro != 0;
  Estado& e = E();

  if (p == Palabra::Bin) {
    // Raw bytes follow; they are never text.
    if (parametro < 0 || static_cast<std::size_t>(parametro) > m_b.size() - m_i) {
      m_fallo = Fallo::Incompleto;
      return;
    }
    // The check above keeps m_i within the bytes, which the subtraction there relies on.
    m_i += static_cast<std::size_t>(parametro);
    if (m_saltar > 0) --m_saltar;
    return;
  }
  if (e.destino == Destino::Omitir) return;
  if (p == Palabra::Omitir) {
    e.destino = Destino::Omitir;
    return;
  }
  if (e.destino == Destino::TablaFuentes) {
    if (p == Palabra::F) {
      // Stores the previous entry, in case it had no ";", before its number is replaced.
      CerrarFuente();
      m_fuenteEnTabla = parametro;
    } else if (p == Palabra::U) {
      Unicode(parametro);
    }
    return;  // the family, character set and pitch of a font are not used
  }
  if (e.destino == Destino::TablaColores) {
    const int v = std::clamp(parametro, 0, 255);
    if (p == Palabra::Red) m_colorEnTabla.r = static_cast<unsigned char>(v);
    if (p == Palabra::Green) m_colorEnTabla.g = static_cast<unsigned char>(v);
    if (p == Palabra::Blue) m_colorEnTabla.b = static_cast<unsigned char>(v);
    if (p == Palabra::Red || p == Palabra::Green || p == Palabra::Blue) m_colorConValores = true;
    return;
  }

  switch (p) {
    case Palabra::FontTbl:
      e.destino = Destino::TablaFuentes;
      m_nombreFuente.clear();
      break;
    case Palabra::ColorTbl:
      e.destino = Destino::TablaColores;
      // A later colour table replaces the earlier one, whereas font entries are kept and
      // overwritten number by number.
      m_colores.clear();
      m_colorEnTabla = Color();
      m_colorConValores = false;
      break;
    // Only the number is kept, as the font table usually comes later; FormatoActual looks up the
    // name.
    case Palabra::Deff: m_deff = parametro; break;
    case Palabra::Par: SaltoParrafo(); break;
    case Palabra::Page: Caracter(kSaltoPagina); break;
    case Palabra::Line: Caracter(kSaltoLinea); break;
    case Palabra::Tab:
    case Palabra::Cell:
      Caracter(kTabulador);
      break;
    case Palabra::Caracter: Caracter(wxUniChar(static_cast<wxUint32>(it->second.caracter))); break;
    // Alignment does not set m_formatoCambiado: SaltoParrafo reads it when the paragraph ends, so
    // the last value in force there holds for the whole paragraph.
    case Palabra::Pard: e.alineacion = Alineacion::Izquierda; break;
    case Palabra::Ql: e.alineacion = Alineacion::Izquierda; break;
    case Palabra::Qr: e.alineacion = Alineacion::Derecha; break;
    case Palabra::Qc: e.alineacion = Alineacion::Centrado; break;
    case Palabra::Qj: e.alineacion = Alineacion::Justificado; break;
    case Palabra::Plain: e.Plano(); m_formatoCambiado = true; break;
    case Palabra::B: e.negrita = activar; m_formatoCambiado = true; break;
    case Palabra::I: e.cursiva = activar; m_formatoCambiado = true; break;
    case Palabra::Ul: e.subrayado = activar; m_formatoCambiado = true; break;
    case Palabra::UlNone: e.subrayado = false; m_formatoCambiado = true; break;
    case Palabra::Strike: e.tachado = activar; m_formatoCambiado = true; break;
    case Palabra::F: e.fuente = parametro; m_formatoCambiado = true; break;
    case Palabra::Fs:
      // The parameter is in half points: "\fs24" is 12 points. A missing, zero or negative size
      // gives the default.
      e.medioPuntos = parametro > 0 ? std::clamp(parametro, kMedioPuntosMinimo, kMedioPuntosMaximo)
                                    : kMedioPuntosPredeterminado;
      m_formatoCambiado = true;
      break;
    case Palabra::Cf: e.color = parametro; m_formatoCambiado = true; break;
    case Palabra::U: Unicode(parametro); break;
    case Palabra::Uc: e.uc = std::clamp(parametro, 0, 10); break;
    default: break;
  }
}

void Lector::Unicode(int valor) {
  // Values above 32767 are written as negative 16-bit numbers.
  wxUint32 v = static_cast<wxUint32>(valor < 0 ? valor + 65536 : valor) & 0xFFFF;
  // Set before the early returns because each half of a pair has its own fallback. Skipped
  // characters never reach Caracter, so the waiting first half survives them.
  m_saltar = m_pila.empty() ? 1 : E().uc;
  if (v >= 0xD800 && v <= 0xDBFF) {
    m_altoPendiente = v;
    return;
  }
  if (v >= 0xDC00 && v <= 0xDFFF) {
    // A second half without a first is dropped, along with its fallback.
    if (m_altoPendiente == 0) return;
    v = 0x10000 + ((m_altoPendiente - 0xD800) << 10) + (v - 0xDC00);
  }
  m_altoPendiente = 0;
  Caracter(wxUniChar(v));
  m_saltar = m_pila.empty() ? 1 : E().uc;
}

void Lector::CaracterDeByte(unsigned char byte) {
  if (m_saltar > 0) {
    --m_saltar;
    return;
  }
  const wxUniChar c = CaracterWindows1252(byte);
  // A byte for which the conversion gives 0 adds nothing.
  if (c.GetValue() != 0) Caracter(c);
}

void Lector::Caracter(wxUniChar c) {
  if (m_pila.empty()) return;
  // Any real character cancels a waiting first half, so it cannot pair with a later, unrelated
  // one.
  m_altoPendiente = 0;
  switch (E().destino) {
    case Destino::Omitir: return;
    case Destino::TablaFuentes:
      if (c == ';') {
        CerrarFuente();
      } else if (m_nombreFuente.length() < kLargoMaximoCara) {
        m_nombreFuente += c;
      }
      return;
    case Destino::TablaColores:
      if (c == ';') CerrarColor();
      return;
    case Destino::Texto: break;
  }
  if (m_formatoCambiado) {
    const FormatoCaracter f = FormatoActual();
    if (!(f == m_formatoPendiente)) {
      // Must come before the new format is stored, since the pending text is written with
      // m_formatoPendiente. When changes cancel out, as in "\b\b0", the formats are equal and the
      // run is not split.
      VaciarPendiente();
      m_formatoPendiente = f;
    }
    m_formatoCambiado = false;
  }
  m_pendiente += c;
}

void Lector::VaciarPendiente() {
  AnadirTexto(m_parrafo, m_pendiente, m_formatoPendiente);
  m_pendiente.clear();
}

FormatoCaracter Lector::FormatoActual() const {
  const Estado& e = m_pila.back();
  FormatoCaracter f;
  auto cara = m_fuentes.find(e.fuente < 0 ? m_deff : e.fuente);
  // An unknown font number falls back to the default font; if that is not in the table either, the
  // face stays as FormatoCaracter sets it.
  if (cara == m_fuentes.end()) cara = m_fuentes.find(m_deff);
  if (cara != m_fuentes.end()) f.cara = cara->second;
  f.medioPuntos = e.medioPuntos;
  f.negrita = e.negrita;
  f.cursiva = e.cursiva;
  f.subrayado = e.subrayado;
  f.tachado = e.tachado;
  // With the table ";\red255;" entry 0 is automatic and entry 1 is (255, 0, 0), so "\cf1" gives
  // red. Zero, negative or too large numbers leave the colour automatic.
  if (e.color > 0 && static_cast<std::size_t>(e.color) < m_colores.size() && !m_colores[e.color].automatico) {
    f.colorAutomatico = false;
    f.rojo = m_colores[e.color].r;
    f.verde = m_colores[e.color].g;
    f.azul = m_colores[e.color].b;
  }
  NormalizarFormato(f);
  return f;
}

void Lector::SaltoParrafo() {
  if (m_pila.empty() || E().destino != Destino::Texto) return;
  VaciarPendiente();
  m_parrafo.alineacion = E().alineacion;
  // Recorded even for an empty paragraph, which has no text to carry a format.
  m_parrafo.marca = FormatoActual();
  m_doc.parrafos.push_back(std::move(m_parrafo));
  m_parrafo = Parrafo();
}

void Lector::CerrarFuente() {
  wxString nombre = m_nombreFuente;
  // Cleared at once, so closing again at the "}" after a ";" finds no name and stores nothing.
  m_nombreFuente.clear();
  nombre.Trim(true).Trim(false);
  if (nombre.empty()) return;
  // A full table takes no new numbers, but one already present can still be renamed.
  if (m_fuentes.size() >= m_lim.maxFuentes && m_fuentes.find(m_fuenteEnTabla) == m_fuentes.end()) return;
  m_fuentes[m_fuenteEnTabla] = nombre;
}

void Lector::CerrarColor() {
  // Entries past the limit are dropped at the end, so the positions that "\cf" refers to do not
  // shift.
  if (m_colores.size() < m_lim.maxColores) {
    Color c = m_colorEnTabla;
    c.automatico = !m_colorConValores;
    m_colores.push_back(c);
  }
  m_colorEnTabla = Color();
  m_colorConValores = false;
}

}  // namespace

bool LeerRtf(const std::string& bytes, DocumentoTexto& documento, wxString& error,
             const LimitesRtf& limites) {
  error.clear();
  // A new reader for each call, so nothing carries over from one document to the next.
  Lector lector(bytes, limites);
  return lector.Leer(documento, error);
}
