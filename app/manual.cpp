#include "app/manual.h"

#include <wx/tokenzr.h>

#include <algorithm>

#include "platform/impresion/impresion.h"

namespace {

// The page, in 0.1 mm: margins, and the cell heights of the three sizes.
constexpr int kMargen = 200, kMargenPie = 150;
constexpr int kAltoTitulo = 80, kAltoSeccion = 55, kAltoCuerpo = 42;
constexpr int kSangria = 90;  // where the text of a list item starts
const wchar_t* const kCara = L"Liberation Serif";

bool EsPaso(const wxString& linea, wxString& marca, wxString& resto) {
  std::size_t i = 0;
  while (i < linea.length() && linea[i] >= '0' && linea[i] <= '9') ++i;
  if (i == 0 || i + 1 >= linea.length() || linea[i] != '.' || linea[i + 1] != ' ') return false;
  marca = linea.Left(i + 1);
  resto = linea.Mid(i + 2).Strip(wxString::both);
  return true;
}

class TrabajoManual : public TrabajoImpresion {
 public:
  explicit TrabajoManual(std::vector<BloqueManual> bloques) : m_bloques(std::move(bloques)) {}

  wxString Nombre() const override {
    for (const BloqueManual& b : m_bloques)
      if (b.tipo == BloqueManual::Titulo) return b.texto;
    return "Manual";
  }

  void Comenzar(Lienzo&) override {
    m_bloque = 0;
    m_desde = 0;
  }

  bool QuedanPaginas() const override { return m_bloque < m_bloques.size(); }

  void DibujarPagina(Lienzo& lienzo, int pagina) override {
    const wxSize area = lienzo.AreaImprimible();
    const int abajo = area.y - kMargen;
    const int ancho = area.x - 2 * kMargen;
    int y = kMargen;
    bool primero = true;
    while (m_bloque < m_bloques.size()) {
      const BloqueManual& b = m_bloques[m_bloque];
      const bool lista = b.tipo == BloqueManual::Punto || b.tipo == BloqueManual::Paso;
      int alto = kAltoCuerpo, antes = 0, despues = 25, peso = wxFONTWEIGHT_NORMAL;
      if (b.tipo == BloqueManual::Titulo) {
        alto = kAltoTitulo;
        despues = 60;
        peso = wxFONTWEIGHT_BOLD;
      } else if (b.tipo == BloqueManual::Seccion) {
        alto = kAltoSeccion;
        antes = 40;
        despues = 20;
        peso = wxFONTWEIGHT_BOLD;
      } else if (lista) {
        despues = 12;
      }
      if (primero || m_desde > 0) antes = 0;
      lienzo.PonerFuente(lienzo.CrearFuente(alto, kCara, peso));
      const int linea = std::max(1, lienzo.AltoLinea());
      const int x = kMargen + (lista ? kSangria : 0);
      const int anchoTexto = ancho - (lista ? kSangria : 0);
      // A heading goes with the first lines after it, never alone at the foot.
      const int necesita = antes + linea + (b.tipo == BloqueManual::Seccion ? 3 * kAltoCuerpo : 0);
      if (!primero && y + necesita > abajo) break;
      y += antes;
      const std::size_t caben = static_cast<std::size_t>(std::max(1, (abajo - y) / linea));
      const auto lineas = lienzo.PartirTexto(b.texto, m_desde, anchoTexto, caben);
      if (m_desde == 0 && lista) {
        const wxString marca = b.tipo == BloqueManual::Paso ? b.marca : wxString(wxUniChar(0x2022));
        lienzo.Texto(marca, kMargen + 20, y);
      }
      for (const LineaTexto& l : lineas) {
        lienzo.Texto(b.texto.Mid(l.inicio, l.largo), x, y);
        y += linea;
        m_desde += l.consumido;
      }
      primero = false;
      if (lineas.empty() || m_desde >= b.texto.length()) {
        ++m_bloque;
        m_desde = 0;
        y += despues;
      } else {
        break;  // the block goes on on the next page
      }
      if (y >= abajo) break;
    }
    lienzo.PonerFuente(lienzo.CrearFuente(34, kCara));
    lienzo.DibujarTexto(wxString::Format(wxString::FromUTF8("Página %d"), pagina),
                        wxRect(kMargen, area.y - kMargenPie, ancho, 60), kTextoCentro | kTextoUnaLinea);
  }

 private:
  std::vector<BloqueManual> m_bloques;
  std::size_t m_bloque = 0;
  std::size_t m_desde = 0;  // characters of the block already printed
};

}  // namespace

std::vector<BloqueManual> LeerTextoManual(const wxString& texto) {
  std::vector<BloqueManual> bloques;
  bool abierto = false;  // the last block takes the next line of text
  wxStringTokenizer lineas(texto, "\n", wxTOKEN_RET_EMPTY_ALL);
  while (lineas.HasMoreTokens()) {
    wxString linea = lineas.GetNextToken();
    linea.Replace("\r", "");
    linea.Trim(true);
    const wxString limpia = wxString(linea).Trim(false);
    if (limpia.empty()) {
      abierto = false;
      continue;
    }
    BloqueManual b;
    wxString marca, resto;
    if (limpia.StartsWith("## ", &resto)) {
      b.tipo = BloqueManual::Seccion;
    } else if (limpia.StartsWith("# ", &resto)) {
      b.tipo = BloqueManual::Titulo;
    } else if (limpia.StartsWith("- ", &resto)) {
      b.tipo = BloqueManual::Punto;
    } else if (EsPaso(limpia, marca, resto)) {
      b.tipo = BloqueManual::Paso;
      b.marca = marca;
    } else if (abierto) {
      bloques.back().texto += " " + limpia;
      continue;
    } else {
      resto = limpia;
    }
    b.texto = resto.Strip(wxString::both);
    bloques.push_back(b);
    abierto = b.tipo != BloqueManual::Titulo && b.tipo != BloqueManual::Seccion;
  }
  return bloques;
}

bool EscribirManualPdf(const wxString& texto, const wxString& pdf, wxString& error) {
  TrabajoManual trabajo(LeerTextoManual(texto));
  if (trabajo.Imprimir(DestinoImpresion::Pdf(pdf)) == ResultadoImpresion::Impreso) return true;
  error = trabajo.UltimoError();
  return false;
}
