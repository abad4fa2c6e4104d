// The manual as a PDF: the HTML the Markdown library writes, laid out by the
// toolkit's HTML renderer on the pages of the program's own print layer.
#include "app/manual.h"

#include <wx/filename.h>
#include <wx/html/htmprint.h>
#include <wx/image.h>
#include <wx/log.h>

#include <memory>
#include <vector>

#include "platform/impresion/impresion.h"

namespace {

// The page, in 0.1 mm: the margins and the page number's place.
constexpr int kMargen = 200, kMargenPie = 150, kAltoPie = 34;
// The renderer works in pixels of 1/96 inch, as on a screen: pictures of
// windows come out at the size they have on a screen. Units of 0.1 mm in one.
constexpr double kDecimasPorPixel = 254.0 / 96.0;
const wchar_t* const kCara = L"Liberation Serif";

// A picture wider than the text is shown at the text's width.
wxString AjustarImagenes(const wxString& html, const wxString& carpeta, int ancho) {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxString r;
  size_t desde = 0;
  const wxString abre = "<img src=\"";
  for (size_t i; (i = html.find(abre, desde)) != wxString::npos;) {
    const size_t fin = html.find('"', i + abre.length());
    if (fin == wxString::npos) break;
    r += html.substr(desde, fin + 1 - desde);
    desde = fin + 1;
    const wxString nombre = html.substr(i + abre.length(), fin - i - abre.length());
    wxImage imagen;
    wxLogNull sinAvisos;
    if (!imagen.LoadFile(wxFileName(carpeta, nombre).GetFullPath()) || imagen.GetWidth() <= ancho) continue;
    const int alto = static_cast<int>(static_cast<long long>(imagen.GetHeight()) * ancho / imagen.GetWidth());
    r += wxString::Format(" width=\"%d\" height=\"%d\"", ancho, alto);
  }
  return r + html.substr(desde);
}

// The toolkit breaks pages inside a table through the middle of a row: on
// paper each row of a table is a table of its own, of the page's width and
// with the same first column, so that a page breaks between rows.
wxString FilasSueltas(wxString html) {
  const wxString tabla = "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\" width=\"100%\">";
  for (const char* parte : {"<thead>\n", "</thead>\n", "<tbody>\n", "</tbody>\n"}) html.Replace(parte, "");
  html.Replace("<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">", tabla);
  html.Replace("</tr>\n<tr>", "</tr>\n</table>\n" + tabla + "\n<tr>");
  html.Replace("<tr>\n<th>", "<tr>\n<th width=\"30%\">");
  html.Replace("<tr>\n<td>", "<tr>\n<td width=\"30%\">");
  return html;
}

// The whole manual as one document: every chapter starts a page.
wxString DocumentoCompleto(const ManualHtml& manual) {
  wxString html = "<html><body><h1>" + manual.titulo + "</h1>\n" + manual.prologo;
  for (const CapituloManual& c : manual.capitulos)
    html += "<div style=\"page-break-before:always\"></div>\n" + c.html;
  return FilasSueltas(html + "</body></html>");
}

class TrabajoManual : public TrabajoImpresion {
 public:
  TrabajoManual(const wxString& titulo, const wxString& html, const wxString& carpeta)
      : m_titulo(titulo), m_html(html), m_carpeta(carpeta) {}

  wxString Nombre() const override { return m_titulo.empty() ? wxString("Manual") : m_titulo; }

  void Comenzar(Lienzo& lienzo) override {
    m_pagina = 0;
    const wxSize area = lienzo.AreaImprimible();
    const EscalaPixel escala(lienzo.DC());
    m_ancho = static_cast<int>((area.x - 2 * kMargen) / kDecimasPorPixel);
    m_alto = static_cast<int>((area.y - kMargen - kMargenPie - 2 * kAltoPie) / kDecimasPorPixel);
    m_renderizador = std::make_unique<wxHtmlDCRenderer>();
    m_renderizador->SetDC(&lienzo.DC());
    m_renderizador->SetStandardFonts(10, kCara, L"Liberation Mono");
    m_renderizador->SetSize(m_ancho, m_alto);
    m_renderizador->SetHtmlText(AjustarImagenes(m_html, m_carpeta, m_ancho), m_carpeta, true);
    m_cortes.assign(1, 0);
    const int total = m_renderizador->GetTotalHeight();
    while (m_cortes.back() < total) {
      const int siguiente = m_renderizador->FindNextPageBreak(m_cortes.back());
      if (siguiente == wxNOT_FOUND || siguiente <= m_cortes.back()) break;
      m_cortes.push_back(siguiente);
    }
    if (m_cortes.size() == 1) m_cortes.push_back(total);
  }

  bool QuedanPaginas() const override { return m_pagina + 1 < m_cortes.size(); }

  void DibujarPagina(Lienzo& lienzo, int pagina) override {
    const size_t i = m_pagina++;
    if (lienzo.SoloMide()) return;
    {
      const EscalaPixel escala(lienzo.DC());
      m_renderizador->SetDC(&lienzo.DC());
      const int x = static_cast<int>(kMargen / kDecimasPorPixel), y = static_cast<int>(kMargen / kDecimasPorPixel);
      m_renderizador->Render(x, y, m_cortes[i], m_cortes[i + 1]);
    }
    const wxSize area = lienzo.AreaImprimible();
    lienzo.PonerFuente(lienzo.CrearFuente(kAltoPie, kCara));
    lienzo.DibujarTexto(wxString::Format(wxString::FromUTF8("Página %d"), pagina),
                        wxRect(kMargen, area.y - kMargenPie, area.x - 2 * kMargen, 60),
                        kTextoCentro | kTextoUnaLinea);
  }

 private:
  // While alive, a unit of the page is a pixel of 1/96 inch.
  class EscalaPixel {
   public:
    explicit EscalaPixel(wxDC& dc) : m_dc(dc) {
      m_dc.GetUserScale(&m_x, &m_y);
      m_dc.SetUserScale(m_x * kDecimasPorPixel, m_y * kDecimasPorPixel);
    }
    ~EscalaPixel() { m_dc.SetUserScale(m_x, m_y); }

   private:
    wxDC& m_dc;
    double m_x = 1, m_y = 1;
  };

  wxString m_titulo, m_html, m_carpeta;
  std::unique_ptr<wxHtmlDCRenderer> m_renderizador;
  std::vector<int> m_cortes;  // where each page starts, then the end
  size_t m_pagina = 0;
  int m_ancho = 0, m_alto = 0;
};

}  // namespace

bool EscribirManualPdf(const wxString& markdown, const wxString& pdf, wxString& error,
                       const wxString& carpetaImagenes) {
  wxString html;
  if (!MarkdownAHtml(markdown, html)) {
    error = "No se pudo leer el texto del manual.";
    return false;
  }
  const ManualHtml manual = PartirManual(html);
  TrabajoManual trabajo(manual.titulo, DocumentoCompleto(manual), carpetaImagenes);
  if (trabajo.Imprimir(DestinoImpresion::Pdf(pdf)) == ResultadoImpresion::Impreso) return true;
  error = trabajo.UltimoError();
  return false;
}
