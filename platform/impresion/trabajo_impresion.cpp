#include "platform/impresion/trabajo_impresion.h"

#include <wx/bitmap.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/dcprint.h>
#include <wx/graphics.h>
#include <wx/log.h>
#include <wx/print.h>
#include <wx/utils.h>

#include <cairo-pdf.h>
#include <cairo.h>
#include <cups/cups.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/fichero_atomico.h"
#include "platform/impresion/datos_impresion.h"
#include "platform/impresion/lienzo.h"
#include "platform/mensajes.h"

namespace {

// A job that never stops adding pages is a fault of the job; stop it here
// rather than fill the disk or the printer queue.
constexpr int kMaxPaginas = 100000;

constexpr double kPuntosPorMm = 72.0 / 25.4;

bool g_sinDialogo = false;
wxString g_impresoraPdf;

// What the print server offers: how many printers, and the default one.
struct ImpresorasInstaladas {
  int cuantas = 0;
  wxString predeterminada;
};

// Asks the print server (the one CUPS_SERVER names, else the system's). A
// server that does not answer has no printer; asking it costs no waiting,
// whereas the toolkit's print dialog would wait for printers forever.
ImpresorasInstaladas ConsultarImpresoras() {
  ImpresorasInstaladas r;
  cups_dest_t* destinos = nullptr;
  r.cuantas = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos);
  for (int i = 0; i < r.cuantas; ++i)
    if (destinos[i].is_default) r.predeterminada = wxString::FromUTF8(destinos[i].name);
  cupsFreeDests(r.cuantas, destinos);
  return r;
}

// The highest number of the jobs of this user on the print server (0 when it
// has none). The toolkit does not tell when the server refuses a job it
// sends; a job that the server took shows up among the user's jobs.
int UltimoTrabajo() {
  cups_job_t* trabajos = nullptr;
  const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &trabajos, nullptr, 1, CUPS_WHICHJOBS_ALL);
  int ultimo = 0;
  for (int i = 0; i < n; ++i) ultimo = std::max(ultimo, trabajos[i].id);
  cupsFreeJobs(n, trabajos);
  return ultimo;
}

bool EsImpresoraDelServidor(const wxString& nombre) {
  if (nombre.empty()) return false;
  cups_dest_t* destinos = nullptr;
  const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos);
  const bool esta = cupsGetDest(nombre.utf8_str(), nullptr, n, destinos) != nullptr;
  cupsFreeDests(n, destinos);
  return esta;
}

// Keeps what the toolkit logs while a job is handed to the printer, so that
// its reason for a refusal reaches our own message instead of a log window.
class RegistroRetenido : public wxLog {
 public:
  RegistroRetenido() : m_anterior(wxLog::SetActiveTarget(this)) {}
  ~RegistroRetenido() override { wxLog::SetActiveTarget(m_anterior); }
  const wxString& Texto() const { return m_texto; }

 protected:
  void DoLogTextAtLevel(wxLogLevel nivel, const wxString& msg) override {
    if (nivel > wxLOG_Warning) return;
    if (!m_texto.empty()) m_texto += "\n";
    m_texto += msg;
  }

 private:
  wxLog* m_anterior;
  wxString m_texto;
};

// The printer's page seen through a graphics context over the printer's own,
// as the PDF target draws: the same text layout, pictures at their full
// resolution, and turned drawings (Lienzo::Transformar) on both targets.
class PaginaImpresora {
 public:
  explicit PaginaImpresora(wxDC& dc) : m_dc(dc) {
    if (auto* impresora = dynamic_cast<wxPrinterDC*>(&dc)) {
      m_contexto.reset(new wxGCDC(*impresora));
      if (!m_contexto->IsOk()) m_contexto.reset();
    }
  }
  wxDC& DC() { return m_contexto ? static_cast<wxDC&>(*m_contexto) : m_dc; }

 private:
  wxDC& m_dc;
  std::unique_ptr<wxGCDC> m_contexto;
};

// Bridge between the wx printing framework and a job.
class ImpresionWx : public wxPrintout {
 public:
  ImpresionWx(TrabajoImpresion& trabajo, wxPrinter& impresora)
      : wxPrintout(trabajo.Nombre()), m_trabajo(trabajo), m_impresora(impresora) {}

  void OnPreparePrinting() override {
    // The user has chosen in the print dialog: the job may read the choice
    // (colour, paper) through the shared settings while it draws.
    DatosImpresionCompartidos() = m_impresora.GetPrintDialogData().GetPrintData();
    if (wxDC* dc = GetDC()) {
      PaginaImpresora pagina(*dc);
      Lienzo lienzo = HacerLienzo(pagina.DC());
      m_paginas = m_trabajo.ContarPaginas(lienzo);
      return;
    }
    // No device yet: count on a screen device of the page's size.
    int mmAncho = 0, mmAlto = 0;
    GetPageSizeMM(&mmAncho, &mmAlto);
    wxBitmap bmp(1, 1);
    wxMemoryDC memoria(bmp);
    const wxSize ppp = memoria.GetPPI();
    const wxSize area(mmAncho * 10, mmAlto * 10);
    Lienzo lienzo(memoria, ppp.x / 25.4, ppp.y / 25.4, area, wxRect(wxPoint(0, 0), area));
    m_paginas = m_trabajo.ContarPaginas(lienzo);
  }

  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override {
    *minPage = m_paginas > 0 ? 1 : 0;
    *maxPage = m_paginas;
    *pageFrom = *minPage;
    *pageTo = m_paginas;
  }

  bool HasPage(int pagina) override { return pagina >= 1 && pagina <= m_paginas; }

  bool OnPrintPage(int pagina) override {
    wxDC* dc = GetDC();
    if (!dc) return false;
    PaginaImpresora hoja(*dc);
    Lienzo lienzo = HacerLienzo(hoja.DC());
    m_trabajo.ImprimirPagina(lienzo, pagina);
    return true;
  }

 private:
  // The printer's device units are 1/ppi inch with (0, 0) at the corner of the
  // printable area.
  Lienzo HacerLienzo(wxDC& dc) {
    int ppx = 0, ppy = 0, ancho = 0, alto = 0;
    GetPPIPrinter(&ppx, &ppy);
    if (ppx <= 0) ppx = 72;
    if (ppy <= 0) ppy = 72;
    GetPageSizePixels(&ancho, &alto);
    const double mmX = ppx / 25.4, mmY = ppy / 25.4;
    auto aX = [&](double px) { return static_cast<int>(std::lround(px / mmX * 10.0)); };
    auto aY = [&](double px) { return static_cast<int>(std::lround(px / mmY * 10.0)); };
    const wxRect papel = GetPaperRectPixels();
    return Lienzo(dc, mmX, mmY, wxSize(aX(ancho), aY(alto)),
                  wxRect(aX(papel.x), aY(papel.y), aX(papel.width), aY(papel.height)));
  }

  TrabajoImpresion& m_trabajo;
  wxPrinter& m_impresora;
  int m_paginas = 0;
};

}  // namespace

void FijarImpresionSinDialogo(bool sinDialogo) { g_sinDialogo = sinDialogo; }

void FijarImpresoraPdf(const wxString& ruta) { g_impresoraPdf = ruta; }

bool InformarResultadoImpresion(const TrabajoImpresion& trabajo, ResultadoImpresion resultado) {
  switch (resultado) {
    case ResultadoImpresion::Impreso:
      return true;
    case ResultadoImpresion::Cancelado:
      return false;
    case ResultadoImpresion::SinImpresora:
    case ResultadoImpresion::Fallo:
      break;
  }
  AfxMessageBox(trabajo.UltimoError());
  return false;
}

DestinoImpresion DestinoImpresion::Impresora(wxWindow* padre) {
  DestinoImpresion d;
  d.m_padre = padre;
  return d;
}

DestinoImpresion DestinoImpresion::ImpresoraElegida(wxWindow* padre) {
  DestinoImpresion d;
  d.m_padre = padre;
  d.m_preguntar = false;
  return d;
}

DestinoImpresion DestinoImpresion::Pdf(const wxString& ruta) {
  DestinoImpresion d;
  d.m_pdf = true;
  d.m_ruta = ruta;
  return d;
}

ResultadoImpresion TrabajoImpresion::Imprimir(const DestinoImpresion& destino) {
  m_error.clear();
  if (destino.EsPdf()) return ImprimirEnPdf(destino.Ruta());
  if (!g_impresoraPdf.empty()) return ImprimirEnPdf(g_impresoraPdf);
  return ImprimirEnImpresora(destino.Padre(), destino.Preguntar());
}

int TrabajoImpresion::ContarPaginas(Lienzo& lienzo) {
  lienzo.PonerSoloMide(true);
  lienzo.EstadoInicial();
  Comenzar(lienzo);
  int paginas = 0;
  while (QuedanPaginas() && paginas < kMaxPaginas) {
    lienzo.EstadoInicial();
    DibujarPagina(lienzo, ++paginas);
  }
  lienzo.PonerSoloMide(false);
  lienzo.EstadoInicial();
  Comenzar(lienzo);
  m_ultimaDibujada = 0;
  return paginas;
}

void TrabajoImpresion::ImprimirPagina(Lienzo& lienzo, int pagina) {
  if (pagina <= m_ultimaDibujada) {  // asked again for an earlier page: start over
    lienzo.PonerSoloMide(true);
    lienzo.EstadoInicial();
    Comenzar(lienzo);
    m_ultimaDibujada = 0;
  }
  lienzo.PonerSoloMide(true);
  while (m_ultimaDibujada + 1 < pagina && QuedanPaginas()) {
    lienzo.EstadoInicial();
    DibujarPagina(lienzo, ++m_ultimaDibujada);
  }
  lienzo.PonerSoloMide(false);
  lienzo.EstadoInicial();
  if (m_ultimaDibujada + 1 == pagina && QuedanPaginas()) {
    DibujarPagina(lienzo, pagina);
    m_ultimaDibujada = pagina;
  }
}

ResultadoImpresion TrabajoImpresion::ImprimirEnPdf(const wxString& ruta) {
  if (ruta.empty()) {
    m_error = "No se ha indicado el fichero PDF.";
    return ResultadoImpresion::Fallo;
  }
  // Written whole beside the target and put in its place only at the end,
  // so that a failed job leaves no half-written file and an older file
  // intact. The PDF gets the permissions of any new file of the user.
  OpcionesReemplazo opciones;
  opciones.prefijo = NombreDeRuta(ruta.utf8_string());
  opciones.modo = ModoFicheroUsuario();
  const auto escribir = [this](int fd, const std::string&, wxString&) {
    const wxSize papel = TamanoPapelCompartido();
    const auto aFichero = [](void* destino, const unsigned char* datos, unsigned int largo) {
      return EscribirTodo(*static_cast<int*>(destino), reinterpret_cast<const char*>(datos), largo)
                 ? CAIRO_STATUS_SUCCESS
                 : CAIRO_STATUS_WRITE_ERROR;
    };
    int salida = fd;
    cairo_surface_t* superficie = cairo_pdf_surface_create_for_stream(
        aFichero, &salida, papel.x / 10.0 * kPuntosPorMm, papel.y / 10.0 * kPuntosPorMm);
    bool bien = cairo_surface_status(superficie) == CAIRO_STATUS_SUCCESS;
    if (bien) {
      cairo_pdf_surface_set_metadata(superficie, CAIRO_PDF_METADATA_TITLE, Nombre().utf8_str());
      cairo_t* cr = cairo_create(superficie);
      {
        wxGraphicsContext* gc = wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr);
        wxGCDC dc(gc);
        Lienzo lienzo(dc, kPuntosPorMm, kPuntosPorMm, papel, wxRect(wxPoint(0, 0), papel));
        const int paginas = ContarPaginas(lienzo);
        if (paginas >= kMaxPaginas) bien = false;
        for (int p = 1; bien && p <= paginas; ++p) {
          ImprimirPagina(lienzo, p);
          lienzo.QuitarRecorte();
          cairo_show_page(cr);
        }
      }
      bien = bien && cairo_status(cr) == CAIRO_STATUS_SUCCESS;
      cairo_destroy(cr);
      cairo_surface_finish(superficie);
      bien = bien && cairo_surface_status(superficie) == CAIRO_STATUS_SUCCESS;
    }
    cairo_surface_destroy(superficie);
    return bien;
  };
  FalloReemplazo fallo;
  if (ReemplazarFichero(ruta.utf8_string(), opciones, escribir, &fallo)) return ResultadoImpresion::Impreso;
  if (fallo.paso == FalloReemplazo::crear)
    m_error = wxString::Format(L"No se puede escribir en la carpeta del fichero «%s».", ruta);
  else
    m_error = wxString::Format(L"No se pudo escribir el fichero PDF «%s».", ruta);
  return ResultadoImpresion::Fallo;
}

ResultadoImpresion TrabajoImpresion::ImprimirEnImpresora(wxWindow* padre, bool preguntar) {
  const ImpresorasInstaladas impresoras = ConsultarImpresoras();
  wxPrintData ajustes = DatosImpresionCompartidos();
  // The printer already chosen is used again only while the server still
  // offers it.
  const bool dialogo =
      !g_sinDialogo && (preguntar || !EsImpresoraDelServidor(ajustes.GetPrinterName()));
  // Without any printer the dialog is still shown: it offers printing to a
  // file (PDF). Only a job that must go straight to a printer has nowhere to
  // go (the toolkit would wait for a printer forever).
  if (impresoras.cuantas <= 0 && !dialogo) {
    m_error = "No hay ninguna impresora instalada.";
    return ResultadoImpresion::SinImpresora;
  }
  if (g_sinDialogo) {
    if (impresoras.predeterminada.empty()) {
      m_error = "No hay ninguna impresora predeterminada.";
      return ResultadoImpresion::SinImpresora;
    }
    ajustes.SetPrinterName(impresoras.predeterminada);
  }
  wxPrintDialogData datos(ajustes);
  datos.EnablePageNumbers(false);
  datos.EnableSelection(false);
  datos.EnablePrintToFile(true);
  wxPrinter impresora(&datos);
  ImpresionWx impresion(*this, impresora);
  bool impreso = false;
  wxString motivo;
  const int ultimoAntes = UltimoTrabajo();
  {
    RegistroRetenido registro;
    impreso = impresora.Print(padre, &impresion, dialogo);
    motivo = registro.Texto();
  }
  if (impreso) {
    DatosImpresionCompartidos() = impresora.GetPrintDialogData().GetPrintData();
    const wxString elegida = DatosImpresionCompartidos().GetPrinterName();
    if (EsImpresoraDelServidor(elegida) && UltimoTrabajo() <= ultimoAntes) {
      m_error = wxString::FromUTF8("La impresora no ha aceptado el trabajo de impresión.");
      return ResultadoImpresion::Fallo;
    }
    return ResultadoImpresion::Impreso;
  }
  if (wxPrinter::GetLastError() == wxPRINTER_CANCELLED) return ResultadoImpresion::Cancelado;
  // The printer was chosen even though it refused the job: a next document
  // of the same command goes to it.
  DatosImpresionCompartidos() = impresora.GetPrintDialogData().GetPrintData();
  m_error = wxString::FromUTF8("La impresora no ha aceptado el trabajo de impresión.");
  if (!motivo.empty()) m_error += "\n" + motivo;
  return ResultadoImpresion::Fallo;
}
