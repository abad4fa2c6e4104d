// The printer target against a real print server of the test's own: a
// receipt and an invoice are printed exactly as the user prints them (with
// the print dialog answered by the default printer), the server's PDF
// printer writes them, and the words of its files stand where the direct PDF
// target puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "carnet_prueba.h"
#include "cola_impresion_prueba.h"
#include "prueba_dlg.h"
#include "entorno_prueba.h"
#include "medidas_pdf.h"
#include "platform/impresion/impresion.h"
#include "printing/impresion_carnet.h"
#include "recibo_prueba.h"

namespace {

using prueba::PalabraPdf;

// Prints through the printer as a user does, with no dialog on screen.
class ImpresionSinDialogo {
 public:
  ImpresionSinDialogo() { FijarImpresionSinDialogo(true); }
  ~ImpresionSinDialogo() { FijarImpresionSinDialogo(false); }
};

// A word without the run of rule characters that a column's edge cuts
// ("CONCEPTO......", "_____"): where the cut falls may leave one more or one
// fewer character visible.
std::string SinRelleno(const std::string& texto) {
  const auto fin = texto.find_last_not_of("._-");
  return fin == std::string::npos ? std::string() : texto.substr(0, fin + 1);
}

// Every word of `esperado` stands in `obtenido` once both are moved by one
// offset (the corner of the printer's printable area); that offset, small,
// comes back in 0.1 mm.
wxPoint MismasPalabrasEnSuSitio(const std::vector<PalabraPdf>& esperado,
                                const std::vector<PalabraPdf>& obtenido) {
  EXPECT_FALSE(esperado.empty());
  EXPECT_EQ(obtenido.size(), esperado.size());
  if (esperado.empty() || obtenido.size() != esperado.size()) return wxPoint();
  std::vector<double> dx, dy;
  for (std::size_t i = 0; i < esperado.size(); ++i) {
    EXPECT_EQ(SinRelleno(obtenido[i].texto), SinRelleno(esperado[i].texto)) << "palabra " << i;
    dx.push_back(obtenido[i].x0 - esperado[i].x0);
    dy.push_back(obtenido[i].y0 - esperado[i].y0);
  }
  std::nth_element(dx.begin(), dx.begin() + dx.size() / 2, dx.end());
  std::nth_element(dy.begin(), dy.begin() + dy.size() / 2, dy.end());
  const double mx = dx[dx.size() / 2], my = dy[dy.size() / 2];
  EXPECT_LE(std::abs(mx), 100);  // at most 10 mm of printer margin
  EXPECT_LE(std::abs(my), 100);
  for (std::size_t i = 0; i < esperado.size(); ++i) {
    EXPECT_NEAR(obtenido[i].x0 - mx, esperado[i].x0, 5) << esperado[i].texto;
    EXPECT_NEAR(obtenido[i].y0 - my, esperado[i].y0, 5) << esperado[i].texto;
    if (obtenido[i].texto == esperado[i].texto) {
      EXPECT_NEAR(obtenido[i].x1 - mx, esperado[i].x1, 5) << esperado[i].texto;
    }
  }
  return wxPoint(static_cast<int>(std::lround(mx)), static_cast<int>(std::lround(my)));
}

// The printed page carries the ink of the direct PDF's page, moved by
// `desplazamiento`: nearly every dark pixel of the direct page, within each
// word and on the whole page, has a dark pixel beside it on the printed one.
void MismaTintaEnSuSitio(const prueba::ImagenGris& esperada, const prueba::ImagenGris& impresa,
                         const std::vector<PalabraPdf>& palabras, wxPoint desplazamiento) {
  auto oscuro = [&impresa](int x, int y) {
    return x >= 0 && y >= 0 && x < impresa.ancho && y < impresa.alto && impresa.Oscuro(x, y);
  };
  auto oscuroCerca = [&oscuro](int x, int y) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (oscuro(x + dx, y + dy)) return true;
    return false;
  };
  for (const PalabraPdf& p : palabras) {
    int antes = 0, despues = 0;
    for (int y = static_cast<int>(p.y0); y < static_cast<int>(p.y1); ++y)
      for (int x = static_cast<int>(p.x0); x < static_cast<int>(p.x1); ++x)
        if (x >= 0 && y >= 0 && x < esperada.ancho && y < esperada.alto && esperada.Oscuro(x, y)) {
          ++antes;
          despues += oscuroCerca(x + desplazamiento.x, y + desplazamiento.y);
        }
    EXPECT_GE(despues, antes * 0.9) << p.texto;
  }
  long total = 0, presentes = 0;
  for (int y = 0; y < esperada.alto; ++y)
    for (int x = 0; x < esperada.ancho; ++x)
      if (esperada.Oscuro(x, y)) {
        ++total;
        presentes += oscuroCerca(x + desplazamiento.x, y + desplazamiento.y);
      }
  ASSERT_GT(total, 0);
  EXPECT_GE(static_cast<double>(presentes) / total, 0.97);
}

TEST(ColaImpresion, ReciboYFacturaSalenDeLaImpresoraComoEnElPdf) {
  REQUIERE_PANTALLA();
  prueba::ColaImpresionPrivada cola;
  ASSERT_TRUE(cola.Error().empty()) << cola.Error();
  ImpresionSinDialogo sinDialogo;

  CRecibo recibo(nullptr);
  prueba::LlenarReciboCompleto(recibo);
  recibo.m_notas_recibo = "Pie de las facturas del emisor";
  const auto directo = prueba::CarpetaTemporal() / "directo.pdf";

  for (int tipo : {1, 2}) {
    SCOPED_TRACE(tipo == 1 ? "recibo" : "factura");
    recibo.m_tipo_documento = tipo;
    ASSERT_TRUE(recibo.Imprimir(DestinoImpresion::Pdf(directo.string())));
    ASSERT_TRUE(recibo.Imprimir(DestinoImpresion::Impresora())) << cola.Registro();
    const auto pdfs = cola.EsperarPdfs(static_cast<std::size_t>(tipo));
    ASSERT_EQ(pdfs.size(), static_cast<std::size_t>(tipo)) << cola.Registro();
    const auto palabras = prueba::PalabrasPdf(directo);
    // The document the program handed to the spooler holds the texts...
    const auto recibidos = cola.DocumentosRecibidos();
    ASSERT_EQ(recibidos.size(), static_cast<std::size_t>(tipo));
    const wxPoint margen = MismasPalabrasEnSuSitio(palabras, prueba::PalabrasPdf(recibidos.back()));
    // ...and the printer's page shows them where the direct PDF does.
    EXPECT_EQ(prueba::PaginasPdf(pdfs.back()), 1);
    MismaTintaEnSuSitio(prueba::RenderizarPaginaPdf(directo, 1),
                        prueba::RenderizarPaginaPdf(pdfs.back(), 1), palabras, margen);
  }
}

// The member card turned a quarter turn comes out of the printer as on the
// PDF target: the front on the printer chosen, then the back on that same
// printer without the print dialog again (one shown would fail the test).
TEST(ColaImpresion, CarnetGiradoSaleDeLaImpresoraComoEnElPdf) {
  REQUIERE_PANTALLA();
  prueba::ColaImpresionPrivada cola;
  ASSERT_TRUE(cola.Error().empty()) << cola.Error();
  DatosCarnet carnet = prueba::CarnetCompleto();
  carnet.rotar = 1;
  const int marcas = kCarnetBordePermitido | kCarnetGuiasPermitidas;
  const int caras[] = {kCarnetCara | marcas, kCarnetReverso | marcas};
  const auto directo = prueba::CarpetaTemporal() / "directo.pdf";
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "cara" : "reverso");
    const wxPoint origen(300, 150);
    ASSERT_EQ(ImprimirDocumentoCarnet(carnet, caras[i], origen, DestinoImpresion::Pdf(directo.string())),
              ResultadoImpresion::Impreso);
    if (i == 0) {
      ImpresionSinDialogo sinDialogo;
      ASSERT_EQ(ImprimirDocumentoCarnet(carnet, caras[i], origen, DestinoImpresion::Impresora()),
                ResultadoImpresion::Impreso)
          << cola.Registro();
    } else {
      ASSERT_EQ(ImprimirDocumentoCarnet(carnet, caras[i], origen, DestinoImpresion::ImpresoraElegida()),
                ResultadoImpresion::Impreso)
          << cola.Registro();
    }
    const auto pdfs = cola.EsperarPdfs(i + 1);
    ASSERT_EQ(pdfs.size(), i + 1) << cola.Registro();
    const auto palabras = prueba::PalabrasPdf(directo);
    const auto recibidos = cola.DocumentosRecibidos();
    ASSERT_EQ(recibidos.size(), i + 1);
    const wxPoint margen = MismasPalabrasEnSuSitio(palabras, prueba::PalabrasPdf(recibidos.back()));
    MismaTintaEnSuSitio(prueba::RenderizarPaginaPdf(directo, 1),
                        prueba::RenderizarPaginaPdf(pdfs.back(), 1), palabras, margen);
  }
}

// Answers every message box with OK and keeps its text; the print dialog,
// not shown, goes on to run the job.
class MensajesRecogidos : public wxModalDialogHook {
 public:
  MensajesRecogidos() { Register(); }
  ~MensajesRecogidos() override { Unregister(); }
  std::vector<wxString> textos;

 protected:
  int Enter(wxDialog* dlg) override {
    if (auto* msg = dynamic_cast<wxMessageDialog*>(dlg)) {
      textos.push_back(msg->GetMessage());
      return wxID_OK;
    }
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}
};

// A printer whose quota is used up refuses the next job: the user is told,
// and the receipt does not count as printed.
TEST(ColaImpresion, UnaImpresoraQueRechazaElTrabajoLoDice) {
  REQUIERE_PANTALLA();
  prueba::ColaImpresionPrivada cola;
  ASSERT_TRUE(cola.Error().empty()) << cola.Error();
  ASSERT_EQ(cola.Ejecutar("lpadmin", {"-p", cola.Cola(), "-o", "job-k-limit=1", "-o",
                                      "job-quota-period=3600"}),
            0);
  ASSERT_TRUE(cola.EsperarCola());
  ImpresionSinDialogo sinDialogo;
  CRecibo recibo(nullptr);
  prueba::LlenarReciboCompleto(recibo);
  ASSERT_TRUE(recibo.Imprimir(DestinoImpresion::Impresora())) << cola.Registro();
  ASSERT_EQ(cola.EsperarPdfs(1).size(), 1u);

  MensajesRecogidos mensajes;
  EXPECT_FALSE(recibo.Imprimir(DestinoImpresion::Impresora()));
  ASSERT_EQ(mensajes.textos.size(), 1u);
  EXPECT_TRUE(mensajes.textos[0].StartsWith(
      wxString::FromUTF8("La impresora no ha aceptado el trabajo de impresión.")))
      << mensajes.textos[0].utf8_string();
  EXPECT_EQ(cola.EsperarPdfs(2, std::chrono::seconds(5)).size(), 1u);
}

// A server without printers: the print dialog is still shown, offering to
// print to a file; cancelled, nothing is printed or said.
TEST(ColaImpresion, UnServidorSinImpresorasOfreceImprimirEnFichero) {
  REQUIERE_PANTALLA();
  prueba::ColaImpresionPrivada cola;
  ASSERT_TRUE(cola.Error().empty()) << cola.Error();
  ASSERT_EQ(cola.Ejecutar("lpadmin", {"-x", cola.Cola()}), 0);
  ASSERT_TRUE(cola.EsperarCola(false));
  CRecibo recibo(nullptr);
  bool impreso = true;
  wxTEST_DIALOG(impreso = recibo.Imprimir(DestinoImpresion::Impresora()), ExpectDialogoImpresion());
  EXPECT_FALSE(impreso);
  // A card on both sides: the first side cancelled, no sheet to turn over,
  // so no second side either.
  DatosCarnet carnet;
  ASSERT_TRUE(carnet.dobleCara);
  wxTEST_DIALOG(ImprimirCarnet(carnet, ImpresionCarnet::Carnet, DestinoImpresion::Impresora(),
                               DestinoImpresion::ImpresoraElegida()),
                ExpectDialogoImpresion());
}

}  // namespace
