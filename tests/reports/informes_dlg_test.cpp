// The report window on real files, driven as a user does: what its grid
// and its text view show in each way it is opened, switching, printing
// each view to PDF, closing, and the sets it reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "base_informes.h"
#include "billing/facturaciones_dlg.h"
#include "db/emision_recibo_set.h"
#include "db/informe_inmueble_set.h"
#include "prueba_dlg.h"
#include "lectura_fallida.h"
#include "medidas_pdf.h"
#include "mensajes_prueba.h"
#include "platform/impresion/impresion.h"
#include "reports/informes_dlg.h"
#include "reports/informe_clientes.h"

namespace {

using prueba::U;
using prueba::SinRetornos;
using prueba::Dia;


// One shown grid row (-1: the caption row), its cells joined by "|".
wxString FilaRejilla(wxGrid* rejilla, int fila) {
  wxString r;
  for (int c = 0; c < rejilla->GetNumberCols(); ++c)
    r << (c ? "|" : "") << (fila < 0 ? rejilla->GetColLabelValue(c) : rejilla->GetCellValue(fila, c));
  return r;
}


// Words of a PDF file, in reading order, joined by blanks.
std::string TextoPdf(const std::filesystem::path& pdf) {
  std::string r;
  for (const auto& p : prueba::PalabrasPdf(pdf)) r += p.texto + " ";
  return r;
}

// Jobs for the printer go to this file while the object lives.
class ImpresoraPdf {
 public:
  explicit ImpresoraPdf(const char* nombre) : m_ruta(prueba::CarpetaTemporal() / nombre) {
    FijarImpresoraPdf(wxString::FromUTF8(m_ruta.string()));
  }
  ~ImpresoraPdf() { FijarImpresoraPdf(wxString()); }
  const std::filesystem::path& Ruta() const { return m_ruta; }

 private:
  std::filesystem::path m_ruta;
};

}  // namespace

// The month billing: the grid of the run's receipts under its caption row,
// the text view with the listing's lines, "Imprimir" printing the view
// shown, OK closing.
TEST(DlgInformes, FacturacionDelMes) {
  REQUIERE_PANTALLA();
  prueba::NegocioPrueba negocio;
  negocio.CopiarAEmision("fecha_facturacion < '2013-04-01'");
  CDlgInformes dlg(nullptr, negocio.Db(), Dia(2013, 3, 1), kInformeFacturacionMes);

  const ImpresoraPdf rejillaPdf("rejilla.pdf");
  wxTEST_DIALOG(EXPECT_EQ(dlg.DoModal(), wxID_CANCEL), ExpectGuion<CDlgInformes>([&](CDlgInformes* d) {
                  wxGrid* rejilla = d->Rejilla();
                  ASSERT_TRUE(rejilla);
                  EXPECT_EQ(rejilla->GetId(), IDC_INFORMES_REJILLA);
                  EXPECT_TRUE(rejilla->IsShown());
                  EXPECT_FALSE(d->Texto()->IsShown());
                  EXPECT_FALSE(rejilla->IsEditable());
                  ASSERT_EQ(rejilla->GetNumberRows(), 4);
                  ASSERT_EQ(rejilla->GetNumberCols(), 8);
                  EXPECT_EQ(FilaRejilla(rejilla, -1), U("Número|Mes|Nombre|Documento|Importe|IVA 21%|- IRPF|Total"));
                  EXPECT_EQ(FilaRejilla(rejilla, 1), U("7|01/03/2013|ANA PEÑA|NIF 12345678Z|110,00|21,00|-19,00|112,00"));
                  EXPECT_EQ(FilaRejilla(rejilla, 3), "Total||||1.234.727,90|31,50|-19,00|1.234.740,40");
                  int horizontal = 0, vertical = 0;
                  rejilla->GetCellAlignment(1, 4, &horizontal, &vertical);
                  EXPECT_EQ(horizontal, wxALIGN_RIGHT);
                  rejilla->GetCellAlignment(1, 2, &horizontal, &vertical);
                  EXPECT_EQ(horizontal, wxALIGN_LEFT);
                  // Every column as wide as its widest text.
                  EXPECT_GE(rejilla->GetColSize(2), rejilla->GetTextExtent(U("BENITO O'NEIL GARCÍA DE LA FUENTE")).x);

                  PulsarBoton(d, IDC_INFORMES_IMPRIMIR);  // the grid
                  EXPECT_NE(TextoPdf(rejillaPdf.Ruta()).find("Documento"), std::string::npos);

                  PulsarBoton(d, IDC_INFORMES_CAMBIAR_FORMATO);
                  EXPECT_FALSE(d->VerRejilla());
                  EXPECT_TRUE(d->Texto()->IsShown());
                  EXPECT_FALSE(rejilla->IsShown());
                  EXPECT_EQ(SinRetornos(d->Texto()->GetValue()), SinRetornos(UnirLineas(d->Datos())));
                  EXPECT_EQ(d->Texto()->GetNumberOfLines(), 6);  // five lines and the end

                  const ImpresoraPdf textoPdf("texto.pdf");
                  PulsarBoton(d, IDC_INFORMES_IMPRIMIR);  // the lines under the month's title
                  const std::string impreso = TextoPdf(textoPdf.Ruta());
                  EXPECT_NE(impreso.find("Facturación MARZO del 2013."), std::string::npos) << impreso;
                  EXPECT_NE(impreso.find("1.234.740,40"), std::string::npos) << impreso;
                  EXPECT_EQ(impreso.find("Documento"), std::string::npos) << impreso;
                  // On the report printer's page: the date above, the header
                  // line in its band, each listing line on its ruled row.
                  EXPECT_NE(impreso.find("Fecha informe:"), std::string::npos) << impreso;
                  EXPECT_EQ(prueba::PaginasPdf(textoPdf.Ruta()), 1);
                  const auto palabras = prueba::PalabrasPdf(textoPdf.Ruta());
                  auto y = [&](const std::string& texto) {
                    for (const auto& p : palabras)
                      if (p.texto == texto) return (p.y0 + p.y1) / 2;
                    ADD_FAILURE() << "falta " << texto;
                    return -1.0;
                  };
                  EXPECT_NEAR(y("NIF"), 250, 10);           // header band 200..300
                  EXPECT_NEAR(y("12345678Z"), 385, 15);     // body row 2 (ANA after 12): 360..400
                  EXPECT_NEAR(y("X1234567L"), 435, 15);     // row 3
                  EXPECT_NEAR(y("1.234.740,40"), 485, 15);  // the totals, row 4

                  // What is typed in the text stays there across switches.
                  d->Texto()->AppendText("escrito");
                  PulsarBoton(d, IDC_INFORMES_CAMBIAR_FORMATO);
                  EXPECT_TRUE(rejilla->IsShown());
                  PulsarBoton(d, IDC_INFORMES_CAMBIAR_FORMATO);
                  EXPECT_TRUE(d->Texto()->GetValue().EndsWith("escrito"));
                  PulsarBoton(d, wxID_OK);
                }));
}

// The receipts of the billing report: the caller's text in the text view,
// and that text, not the grid, printed from it.
TEST(DlgInformes, RecibosConTextoDelLlamador) {
  REQUIERE_PANTALLA();
  prueba::NegocioPrueba negocio;
  negocio.CopiarAEmision();
  CEmisionReciboSet recibos(negocio.Db(), wxString());
  const wxString texto = "INFORME PRUEBA\r\nlinea uno\r\nlinea dos\r\n";
  CDlgInformes dlg(nullptr, &recibos, texto);
  EXPECT_TRUE(recibos.IsOpen());  // the caller's, left open
  const ImpresoraPdf pdf("texto.pdf");
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CDlgInformes>([&](CDlgInformes* d) {
                  EXPECT_EQ(d->Rejilla()->GetNumberRows(), 5);
                  EXPECT_EQ(d->Rejilla()->GetNumberCols(), 11);
                  EXPECT_EQ(FilaRejilla(d->Rejilla(), 0).BeforeFirst('|'), "13");
                  PulsarBoton(d, IDC_INFORMES_CAMBIAR_FORMATO);
                  EXPECT_EQ(SinRetornos(d->Texto()->GetValue()), SinRetornos(texto));
                  PulsarBoton(d, IDC_INFORMES_IMPRIMIR);
                  const std::string impreso = TextoPdf(pdf.Ruta());
                  EXPECT_NE(impreso.find("linea uno"), std::string::npos) << impreso;
                  EXPECT_EQ(impreso.find("Cliente"), std::string::npos) << impreso;
                  // Escape closes as OK does.
                  wxKeyEvent escape(wxEVT_CHAR_HOOK);
                  escape.m_keyCode = WXK_ESCAPE;
                  escape.SetEventObject(d);
                  d->HandleWindowEvent(escape);
                  prueba::ProcesarEventos();
                }));
  EXPECT_FALSE(dlg.IsShown());
}

// A read that fails while the window is built shows the engine's words,
// and the window shows no report cut short by it.
TEST(DlgInformes, UnaLecturaFallidaNoMuestraUnInformeIncompleto) {
  REQUIERE_PANTALLA();
  prueba::NegocioPrueba negocio;
  negocio.CopiarAEmision();
  prueba::LecturaFallida<CEmisionReciboSet> recibos(2, negocio.Db(), wxString());
  std::unique_ptr<CDlgInformes> dlg;
  ESPERAR_MENSAJES(dlg = std::make_unique<CDlgInformes>(nullptr, &recibos, "INFORME PRUEBA\r\n"),
                   prueba::MensajeExacto(prueba::kTextoLecturaFallida));
  wxTEST_DIALOG(dlg->DoModal(), ExpectGuion<CDlgInformes>([&](CDlgInformes* d) {
                  EXPECT_EQ(d->Rejilla()->GetNumberRows(), 0);
                  PulsarBoton(d, wxID_OK);
                }));
}

// Where each of `palabras` first stands in a PDF: its page and its top.
std::vector<std::pair<int, double>> Posiciones(const std::filesystem::path& pdf,
                                               const std::vector<std::string>& palabras) {
  const auto leidas = prueba::PalabrasPdf(pdf);
  std::vector<std::pair<int, double>> r;
  for (const std::string& buscada : palabras) {
    auto it = std::find_if(leidas.begin(), leidas.end(), [&](const auto& p) { return p.texto == buscada; });
    EXPECT_NE(it, leidas.end()) << buscada;
    r.emplace_back(it == leidas.end() ? 0 : it->pagina, it == leidas.end() ? 0.0 : it->y0);
  }
  return r;
}

// The client report printed from both views of its window: the grid puts
// each client on its row and the sums under them; the text view prints the
// client report's seven lines per client, in the work table's order.
TEST(DlgInformes, ClientesImpresosEnAmbasVistas) {
  REQUIERE_PANTALLA();
  prueba::NegocioPrueba negocio;
  ASSERT_TRUE(RellenarInformeInmueble(negocio.Db()));
  CInformeInmuebleSet clientes(negocio.Db());
  std::vector<CamposInmueble> filas;
  LeerFilasInforme<CamposInmueble>(clientes, filas);
  CDlgInformes dlg(nullptr, &clientes, TextoInformeClientes(filas));
  const ImpresoraPdf rejillaPdf("clientes_rejilla.pdf");
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CDlgInformes>([&](CDlgInformes* d) {
                  PulsarBoton(d, IDC_INFORMES_IMPRIMIR);
                  const ImpresoraPdf textoPdf("clientes_texto.pdf");
                  PulsarBoton(d, IDC_INFORMES_CAMBIAR_FORMATO);
                  PulsarBoton(d, IDC_INFORMES_IMPRIMIR);
                  // Three clients of seven lines fit one page of text.
                  EXPECT_EQ(prueba::PaginasPdf(textoPdf.Ruta()), 1);
                  const auto texto = Posiciones(textoPdf.Ruta(), {"12345678Z", "Facturar", "0200051332",
                                                                  "BENITO", "Enero", "X1234567L", "PLAZA"});
                  for (size_t i = 1; i < texto.size(); ++i) EXPECT_GT(texto[i].second, texto[i - 1].second) << i;
                  PulsarBoton(d, wxID_OK);
                }));
  // The grid: the codes down the rows of its first page, the sums on the
  // row under the last client (on the page of their column).
  const auto rejilla = Posiciones(rejillaPdf.Ruta(), {"C-01", "C-02", "C-03", "1.234.740,40"});
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(rejilla[i].first, 1) << i;
  for (size_t i = 1; i < rejilla.size(); ++i) EXPECT_GT(rejilla[i].second, rejilla[i - 1].second) << i;
}

// An open set without rows: the message, and the window never shows.
TEST(DlgInformes, SinFilasNoSeMuestra) {
  REQUIERE_PANTALLA();
  prueba::NegocioPrueba negocio;
  std::unique_ptr<CDlgInformes> dlg;
  ESPERAR_MENSAJES(
      dlg = std::make_unique<CDlgInformes>(nullptr, negocio.Db(), Dia(2013, 3, 1), kInformeFacturacionMes),
      prueba::MensajeExacto(U("No existen recibos para esta selección.")));
  EXPECT_FALSE(dlg->SeMuestra());
  EXPECT_EQ(dlg->DoModal(), wxID_CANCEL);  // no modal run: the guard would fail it

  CInformeInmuebleSet clientes(negocio.Db());
  ESPERAR_MENSAJES(dlg = std::make_unique<CDlgInformes>(nullptr, &clientes, "texto"),
                   prueba::MensajeExacto(U("No existen inmuebles para esta selección.")));
  EXPECT_EQ(dlg->DoModal(), wxID_CANCEL);
}

// A set that did not open: the message, then an empty report, with the
// caller's text in the text view.
TEST(DlgInformes, SinBaseAbierta) {
  REQUIERE_PANTALLA();
  prueba::NegocioPrueba negocio;
  std::unique_ptr<CEmisionReciboSet> recibos;
  ESPERAR_MENSAJES(recibos = std::make_unique<CEmisionReciboSet>(negocio.Db(), "SELECT * FROM no_existe"),
                   prueba::MensajeDeError());
  std::unique_ptr<CDlgInformes> dlg;
  ESPERAR_MENSAJES(dlg = std::make_unique<CDlgInformes>(nullptr, recibos.get(), "solo texto"),
                   prueba::MensajeExacto("No hay base abierta"));
  const ImpresoraPdf pdf("vacio.pdf");
  wxTEST_DIALOG(dlg->DoModal(), ExpectGuion<CDlgInformes>([&](CDlgInformes* d) {
                  EXPECT_EQ(d->Rejilla()->GetNumberRows(), 0);
                  EXPECT_EQ(d->Rejilla()->GetNumberCols(), 0);
                  EXPECT_EQ(d->Rejilla()->GetColLabelSize(), 0);
                  EXPECT_EQ(d->Texto()->GetValue(), "solo texto");
                  PulsarBoton(d, IDC_INFORMES_IMPRIMIR);  // an empty grid: a blank page
                  EXPECT_EQ(prueba::PaginasPdf(pdf.Ruta()), 1);
                  d->Close();
                  prueba::ProcesarEventos();
                }));
}

// "Ver" of the billing-run list opens the month billing of the run chosen:
// its receipts, from the run's month only.
TEST(DlgInformes, VerDesdeLaListaDeFacturaciones) {
  REQUIERE_PANTALLA();
  prueba::NegocioPrueba negocio;
  negocio.Insertar("facturacion", {{"fecha", Dia(2013, 3, 1)}});
  negocio.Insertar("facturacion", {{"fecha", Dia(2013, 4, 1)}});
  CFacturacionesDlg lista(nullptr, negocio.Db());
  std::vector<wxString> vistos;
  wxString titulo;
  wxTEST_DIALOG(lista.DoModal(),
                ExpectGuion<CFacturacionesDlg>([&](CFacturacionesDlg* d) {
                  // Newest first: March is the second line.
                  d->Lista()->SetSelection(1);
                  PulsarBoton(d, IDC_FACTURACIONES_VER);
                  PulsarBoton(d, wxID_CANCEL);
                }),
                ExpectGuion<CDlgInformes>([&](CDlgInformes* d) {
                  for (int f = 0; f < d->Rejilla()->GetNumberRows(); ++f) vistos.push_back(FilaRejilla(d->Rejilla(), f));
                  titulo = d->Datos().Titulo();
                  PulsarBoton(d, wxID_OK);
                }));
  ASSERT_EQ(vistos.size(), 4u);
  EXPECT_EQ(vistos[0].BeforeFirst('|'), "12");
  EXPECT_EQ(vistos[3], "Total||||1.234.727,90|31,50|-19,00|1.234.740,40");
  EXPECT_EQ(titulo, U("Facturación MARZO del 2013."));
}
