// The billing report dialog on real files, driven as a user does: what it
// proposes, the report in the report window and on paper, the year
// buttons, and a command stopped by a year out of range.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "common/validacion_campos.h"
#include "dialogos/combo_virtual.h"
#include "base_informes.h"
#include "prueba_dlg.h"
#include "escritorio_prueba.h"
#include "libro_leido.h"
#include "medidas_pdf.h"
#include "mensajes_prueba.h"
#include "platform/impresion/impresion.h"
#include "reports/informe_facturacion_dlg.h"
#include "reports/informes_dlg.h"
#include "reports/informe_facturacion.h"

namespace {

using prueba::U;
using prueba::SinRetornos;

template <class T>
T* Control(wxWindow* dlg, int id) {
  auto* c = dynamic_cast<T*>(dlg->FindWindow(id));
  EXPECT_TRUE(c) << id;
  return c;
}

// March and April 2013, with the options given.
void PonerMarzoAbril(wxWindow* d, std::initializer_list<int> opciones) {
  Control<wxChoice>(d, IDC_INFFAC_MES_DESDE)->SetStringSelection("MARZO");
  Control<wxTextCtrl>(d, IDC_INFFAC_ANIO_DESDE)->ChangeValue("2013");
  Control<wxChoice>(d, IDC_INFFAC_MES_HASTA)->SetStringSelection("ABRIL");
  Control<wxTextCtrl>(d, IDC_INFFAC_ANIO_HASTA)->ChangeValue("2013");
  for (int id : opciones) Control<wxCheckBox>(d, id)->SetValue(true);
}

}  // namespace

// On opening: the three months around today, "TODOS" first in a client
// list of every client in the table's order, no option ticked.
TEST(DlgInformeFacturacion, ValoresAlAbrir) {
  REQUIERE_PANTALLA();
  prueba::NegocioPrueba negocio;
  const OpcionesInformeFacturacion hoy = OpcionesInicialesInformeFacturacion(COleDateTime::GetCurrentTime());
  CDlgInformeFacturacion dlg(nullptr, negocio.Db());
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CDlgInformeFacturacion>([&](CDlgInformeFacturacion* d) {
                  EXPECT_EQ(d->GetTitle(), "Informe");
                  ComprobarBotonesConTexto(d);  // the year steppers among them
                  EXPECT_EQ(Control<wxChoice>(d, IDC_INFFAC_MES_DESDE)->GetStringSelection(), hoy.mesDesde);
                  EXPECT_EQ(Control<wxChoice>(d, IDC_INFFAC_MES_HASTA)->GetStringSelection(), hoy.mesHasta);
                  EXPECT_EQ(Control<wxTextCtrl>(d, IDC_INFFAC_ANIO_DESDE)->GetValue(),
                            wxString::Format("%d", hoy.anioDesde));
                  EXPECT_EQ(Control<wxTextCtrl>(d, IDC_INFFAC_ANIO_HASTA)->GetValue(),
                            wxString::Format("%d", hoy.anioHasta));
                  auto* cliente = Control<CComboVirtual>(d, IDC_INFFAC_CLIENTE);
                  ASSERT_EQ(cliente->NumeroEntradas(), 4);
                  EXPECT_EQ(cliente->GetValue(), "TODOS");
                  EXPECT_EQ(cliente->Entrada(1), U("ANA PEÑA"));
                  EXPECT_EQ(cliente->Entrada(3), "CARLOS");
                  for (int id : {IDC_INFFAC_SUMA_CONCEPTOS, IDC_INFFAC_DETALLE_RECIBOS, IDC_INFFAC_SUMA_CLIENTE,
                                 IDC_INFFAC_DETALLE_IMPUESTOS})
                    EXPECT_FALSE(Control<wxCheckBox>(d, id)->GetValue());
                  PulsarBoton(d, wxID_CANCEL);
                }));
}

// "Ver Informe": the selected receipts in the window's grid, the report's
// text in its text view.
TEST(DlgInformeFacturacion, VerInforme) {
  REQUIERE_PANTALLA();
  prueba::NegocioPrueba negocio;
  CDlgInformeFacturacion dlg(nullptr, negocio.Db());
  wxString textoVisto;
  int filas = 0, columnas = 0;
  wxTEST_DIALOG(dlg.DoModal(),
                ExpectGuion<CDlgInformeFacturacion>([&](CDlgInformeFacturacion* d) {
                  PonerMarzoAbril(d, {IDC_INFFAC_DETALLE_RECIBOS, IDC_INFFAC_SUMA_CLIENTE});
                  // The client typed by hand, in small letters: the box keeps capitals.
                  Control<CComboVirtual>(d, IDC_INFFAC_CLIENTE)->SetValue(U("ana peña"));
                  PulsarBoton(d, IDC_INFFAC_VER);
                  PulsarBoton(d, wxID_CANCEL);
                }),
                ExpectGuion<CDlgInformes>([&](CDlgInformes* informe) {
                  filas = informe->Rejilla()->GetNumberRows();
                  columnas = informe->Rejilla()->GetNumberCols();
                  PulsarBoton(informe, IDC_INFORMES_CAMBIAR_FORMATO);
                  textoVisto = informe->Texto()->GetValue();
                  PulsarBoton(informe, wxID_OK);
                }));
  EXPECT_EQ(filas, 3);  // ANA's two receipts and the sums
  EXPECT_EQ(columnas, 11);
  const wxString esperado = U("INFORME FACTURACIÓN\n1 de MARZO del 2013 al 30 de ABRIL del 2013 .\n\n");
  EXPECT_TRUE(SinRetornos(textoVisto).StartsWith(esperado)) << textoVisto;
  EXPECT_TRUE(textoVisto.Contains("Suma Cliente"));
  EXPECT_FALSE(textoVisto.Contains("CARLOS"));
  EXPECT_EQ(dlg.m_opciones.cliente, U("ANA PEÑA"));
  EXPECT_EQ(negocio.Contar("emision_recibo"), 2);
}

// Thousands of clients: the box holds every one after "TODOS", read as its
// list shows them; the keys page through it, and the client chosen is the
// one the report is made of.
TEST(DlgInformeFacturacion, ElClienteElegidoEnUnaListaLargaEsElDelInforme) {
  REQUIERE_PANTALLA();
  prueba::NegocioPrueba negocio;
  negocio.Ejecutar("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                   "INSERT INTO inmueble (nom_arrendatario) SELECT printf('CLIENTE %04d', i) FROM n");
  CDlgInformeFacturacion dlg(nullptr, negocio.Db());
  wxString textoVisto;
  wxTEST_DIALOG(dlg.DoModal(),
                ExpectGuion<CDlgInformeFacturacion>([&](CDlgInformeFacturacion* d) {
                  CComboVirtual* cliente = d->Cliente();
                  ASSERT_EQ(cliente->NumeroEntradas(), 5004);
                  EXPECT_EQ(cliente->Entrada(5003), "CLIENTE 5000");
                  cliente->Popup();
                  prueba::ProcesarEventos();
                  ASSERT_TRUE(cliente->IsPopupShown());
                  EXPECT_EQ(cliente->Lista()->GetItemCount(), 5004);
                  // The keys go to the open list, which has the focus.
                  wxWindow* filas = FilasDeLista(cliente->Lista());
                  PulsarTecla(filas, WXK_END);
                  PulsarTecla(filas, WXK_HOME);
                  for (int i = 0; i < 3; ++i) PulsarTecla(filas, WXK_DOWN);
                  PulsarTecla(filas, WXK_RETURN);
                  EXPECT_FALSE(cliente->IsPopupShown());
                  EXPECT_EQ(cliente->GetValue(), "CARLOS");
                  PonerMarzoAbril(d, {IDC_INFFAC_DETALLE_RECIBOS});
                  PulsarBoton(d, IDC_INFFAC_VER);
                  PulsarBoton(d, wxID_CANCEL);
                }),
                ExpectGuion<CDlgInformes>([&](CDlgInformes* informe) {
                  PulsarBoton(informe, IDC_INFORMES_CAMBIAR_FORMATO);
                  textoVisto = informe->Texto()->GetValue();
                  PulsarBoton(informe, wxID_OK);
                }));
  EXPECT_EQ(dlg.m_opciones.cliente, "CARLOS");
  EXPECT_TRUE(textoVisto.Contains("CARLOS")) << textoVisto;
  EXPECT_FALSE(textoVisto.Contains(U("ANA PEÑA"))) << textoVisto;
  EXPECT_EQ(negocio.Contar("emision_recibo"), 1);
}

// The names are read only when the list is wanted: a client table that
// cannot be read lets the dialog open without a word; dropping the list
// tells the engine's words once, and the box holds "TODOS" alone.
TEST(DlgInformeFacturacion, LosNombresSeLeenCuandoSePideLaLista) {
  REQUIERE_PANTALLA();
  prueba::NegocioPrueba negocio;
  CDlgInformeFacturacion dlg(nullptr, negocio.Db());
  wxString error;
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CDlgInformeFacturacion>([&](CDlgInformeFacturacion* d) {
                  ASSERT_EQ(sqlite3_exec(negocio.Db()->Conexion(), "ALTER TABLE inmueble RENAME TO otra", nullptr,
                                         nullptr, nullptr),
                            SQLITE_OK);
                  CComboVirtual* cliente = d->Cliente();
                  EXPECT_EQ(cliente->GetValue(), "TODOS");
                  ESPERAR_MENSAJES(
                      {
                        cliente->Popup();
                        prueba::ProcesarEventos();
                        cliente->Dismiss();
                        cliente->Popup();
                        prueba::ProcesarEventos();
                      },
                      prueba::MensajeDeError(&error));
                  EXPECT_EQ(cliente->Lista()->GetItemCount(), 1);
                  EXPECT_EQ(cliente->Entrada(0), "TODOS");
                  cliente->Dismiss();
                  ASSERT_EQ(sqlite3_exec(negocio.Db()->Conexion(), "ALTER TABLE otra RENAME TO inmueble", nullptr,
                                         nullptr, nullptr),
                            SQLITE_OK);
                  PulsarBoton(d, wxID_CANCEL);
                }));
  EXPECT_TRUE(error.Contains("inmueble")) << error;
}

// When the receipts cannot be copied into the work table, each of the
// three commands shows the engine's words, opens no report, writes no
// workbook, and leaves the work table as it was; the dialog stays open.
TEST(DlgInformeFacturacion, CopiaRechazada) {
  REQUIERE_PANTALLA();
  prueba::NegocioPrueba negocio;
  negocio.CopiarAEmision();
  negocio.Ejecutar("CREATE TRIGGER no_copiar BEFORE INSERT ON emision_recibo "
                   "BEGIN SELECT RAISE(ABORT, 'copia rechazada'); END");
  const prueba::EscritorioEspia escritorio;
  std::filesystem::remove(escritorio.Hoja());
  CDlgInformeFacturacion dlg(nullptr, negocio.Db());
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CDlgInformeFacturacion>([&](CDlgInformeFacturacion* d) {
                  PonerMarzoAbril(d, {IDC_INFFAC_DETALLE_RECIBOS});
                  for (int boton : {IDC_INFFAC_VER, IDC_INFFAC_IMPRIMIR, IDC_INFFAC_HOJA_CALCULO}) {
                    wxString error;
                    ESPERAR_MENSAJES(PulsarBoton(d, boton), prueba::MensajeDeError(&error));
                    EXPECT_TRUE(error.Contains("copia rechazada")) << boton << ": " << error;
                    EXPECT_EQ(negocio.Contar("emision_recibo"), 4) << boton;
                    EXPECT_EQ(negocio.Db()->NivelTransaccion(), 0) << boton;
                    EXPECT_TRUE(d->IsShown()) << boton;
                  }
                  PulsarBoton(d, wxID_CANCEL);
                }));
  EXPECT_FALSE(std::filesystem::exists(escritorio.Hoja()));
}

// "Imprimir Informe": the report's pages on the printer (here a PDF file).
TEST(DlgInformeFacturacion, ImprimirInforme) {
  REQUIERE_PANTALLA();
  prueba::NegocioPrueba negocio;
  const auto pdf = prueba::CarpetaTemporal() / "informe.pdf";
  FijarImpresoraPdf(wxString::FromUTF8(pdf.string()));
  CDlgInformeFacturacion dlg(nullptr, negocio.Db());
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CDlgInformeFacturacion>([&](CDlgInformeFacturacion* d) {
                  PonerMarzoAbril(d, {IDC_INFFAC_DETALLE_RECIBOS, IDC_INFFAC_SUMA_CONCEPTOS});
                  PulsarBoton(d, IDC_INFFAC_IMPRIMIR);
                  PulsarBoton(d, wxID_CANCEL);
                }));
  FijarImpresoraPdf(wxString());
  ASSERT_EQ(prueba::PaginasPdf(pdf), 1);
  std::string texto;
  for (const auto& p : prueba::PalabrasPdf(pdf)) texto += p.texto + " ";
  for (const char* buscado : {"INFORME FACTURACIÓN", "MARZO del 2013 al", "ABRIL del 2013", "Suma Conceptos",
                              "Limpieza", "Página 1", "1.234.852,40"})
    EXPECT_NE(texto.find(buscado), std::string::npos) << buscado << " en " << texto;
  EXPECT_EQ(texto.find("2.013"), std::string::npos) << "a year printed with a thousands point: " << texto;

  // Every line of the report in its own band, in order: the k-th from
  // y = 5.3 mm x (k + 4); the sums last.
  OpcionesInformeFacturacion opciones = OpcionesInicialesInformeFacturacion(COleDateTime::GetCurrentTime());
  opciones.mesDesde = "MARZO";
  opciones.mesHasta = "ABRIL";
  opciones.anioDesde = opciones.anioHasta = 2013;
  opciones.detalleRecibos = opciones.sumaConceptos = true;
  wxString titulo, subtitulo, cabecera;
  ErroresBase errores;
  Avisos avisos;
  const auto lineas = GenerarInforme(negocio.Db(), opciones, titulo, subtitulo, cabecera, avisos, errores);
  ASSERT_TRUE(lineas);
  EXPECT_TRUE(errores.empty());
  EXPECT_TRUE(avisos.empty());
  ASSERT_EQ(lineas->NumeroLineas(), 9);  // 4 receipts, blank, section and 2 rows, total
  const auto palabras = prueba::PalabrasPdf(pdf);
  for (int k = 1; k <= lineas->NumeroLineas(); ++k) {
    const wxString primera = lineas->ObtenerTexto(k - 1).Strip(wxString::both).BeforeFirst(' ');
    if (primera.empty()) continue;
    const bool enSuBanda = std::any_of(palabras.begin(), palabras.end(), [&](const prueba::PalabraPdf& p) {
      return p.texto == primera.utf8_string() && p.y0 >= 53 * (k + 4) - 2 && p.y1 <= 53 * (k + 5) + 2;
    });
    EXPECT_TRUE(enSuBanda) << k << ": " << lineas->ObtenerTexto(k - 1);
  }
}

// "Hoja de Cálculo": the report's selection, in the receipt order of the
// settings (highest number first), opened as a workbook.
TEST(DlgInformeFacturacion, HojaDeCalculo) {
  REQUIERE_PANTALLA();
  const prueba::EscritorioEspia escritorio;
  prueba::NegocioPrueba negocio;
  CDlgInformeFacturacion dlg(nullptr, negocio.Db());
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CDlgInformeFacturacion>([&](CDlgInformeFacturacion* d) {
                  PonerMarzoAbril(d, {});
                  Control<CComboVirtual>(d, IDC_INFFAC_CLIENTE)->SetValue(U("ANA PEÑA"));
                  PulsarBoton(d, IDC_INFFAC_HOJA_CALCULO);
                  PulsarBoton(d, wxID_CANCEL);
                }));
  const std::filesystem::path hoja = escritorio.Hoja();
  const std::vector<std::string> abierto = escritorio.Abierto();
  ASSERT_EQ(abierto.size(), 2u);
  EXPECT_EQ(abierto[1], hoja.string());
  const prueba::LibroLeido libro = prueba::LeerXlsx(hoja);
  ASSERT_EQ(libro.UltimaFila("facturacion"), 3);
  EXPECT_EQ(libro.Textos("facturacion", 2, 3), (std::vector<std::string>{"13", "2013-04-01", "ANA PEÑA"}));
  EXPECT_EQ(libro.Textos("facturacion", 3, 3), (std::vector<std::string>{"7", "2013-03-01", "ANA PEÑA"}));
}

// A year out of range stops the command at once with its message: the
// work table keeps what the last command left, nothing is shown.
TEST(DlgInformeFacturacion, AnioFueraDeRangoDetieneLaOrden) {
  REQUIERE_PANTALLA();
  prueba::NegocioPrueba negocio;
  negocio.CopiarAEmision("numero_recibo = 13");
  CDlgInformeFacturacion dlg(nullptr, negocio.Db());
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CDlgInformeFacturacion>([&](CDlgInformeFacturacion* d) {
                  PonerMarzoAbril(d, {IDC_INFFAC_DETALLE_RECIBOS});
                  Control<wxTextCtrl>(d, IDC_INFFAC_ANIO_DESDE)->ChangeValue("1970");
                  for (int id : {IDC_INFFAC_VER, IDC_INFFAC_IMPRIMIR, IDC_INFFAC_HOJA_CALCULO})
                    ESPERAR_MENSAJES(PulsarBoton(d, id),
                                     prueba::MensajeExacto(validacion::MensajeEnteroRango(1975, 2100)));
                  PulsarBoton(d, wxID_CANCEL);
                }));
  EXPECT_EQ(negocio.Contar("emision_recibo"), 1);
}

// The year buttons step from the year in the box, also out of range, which
// they tell.
TEST(DlgInformeFacturacion, BotonesDelAnio) {
  REQUIERE_PANTALLA();
  prueba::NegocioPrueba negocio;
  CDlgInformeFacturacion dlg(nullptr, negocio.Db());
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CDlgInformeFacturacion>([&](CDlgInformeFacturacion* d) {
                  auto* desde = Control<wxTextCtrl>(d, IDC_INFFAC_ANIO_DESDE);
                  auto* hasta = Control<wxTextCtrl>(d, IDC_INFFAC_ANIO_HASTA);
                  desde->ChangeValue("1975");
                  PulsarBoton(d, IDC_INFFAC_MENOS_DESDE);
                  EXPECT_EQ(desde->GetValue(), "1974");
                  ESPERAR_MENSAJES(PulsarBoton(d, IDC_INFFAC_MENOS_DESDE),
                                   prueba::MensajeExacto(validacion::MensajeEnteroRango(1975, 2100)));
                  EXPECT_EQ(desde->GetValue(), "1973");
                  hasta->ChangeValue("2013");
                  PulsarBoton(d, IDC_INFFAC_MAS_HASTA);
                  PulsarBoton(d, IDC_INFFAC_MAS_HASTA);
                  PulsarBoton(d, IDC_INFFAC_MENOS_HASTA);
                  EXPECT_EQ(hasta->GetValue(), "2014");
                  PulsarBoton(d, wxID_CANCEL);
                }));
}

// A range without receipts: the shared check says so and nothing is made.
TEST(DlgInformeFacturacion, SinRecibosEnElRango) {
  REQUIERE_PANTALLA();
  prueba::NegocioPrueba negocio;
  CDlgInformeFacturacion dlg(nullptr, negocio.Db());
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CDlgInformeFacturacion>([&](CDlgInformeFacturacion* d) {
                  PonerMarzoAbril(d, {});
                  Control<wxTextCtrl>(d, IDC_INFFAC_ANIO_DESDE)->ChangeValue("2020");
                  Control<wxTextCtrl>(d, IDC_INFFAC_ANIO_HASTA)->ChangeValue("2020");
                  for (int id : {IDC_INFFAC_VER, IDC_INFFAC_IMPRIMIR, IDC_INFFAC_HOJA_CALCULO})
                    ESPERAR_MENSAJES(PulsarBoton(d, id),
                                     prueba::MensajeExacto(U("No hay recibos y/o facturas en la sección actual.")));
                  PulsarBoton(d, wxID_CANCEL);
                }));
}

// Before each command reads the receipts the file's tables are brought up
// to date; what the upgrade meets (here the report table held open, so
// that it can be neither dropped nor made anew) is told first, in order,
// and then whatever the command itself says.
TEST(DlgInformeFacturacion, LoQueEncuentraLaActualizacionSeDiceAntes) {
  REQUIERE_PANTALLA();
  prueba::NegocioPrueba negocio;
  negocio.Ejecutar("INSERT INTO informe_inmueble (ref, nom_arrendatario) VALUES (1, 'ANA')");
  CDaoRecordset abierto(negocio.Db());
  abierto.Open(dbOpenTable, "[informe_inmueble]");
  CDlgInformeFacturacion dlg(nullptr, negocio.Db());
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CDlgInformeFacturacion>([&](CDlgInformeFacturacion* d) {
                  PonerMarzoAbril(d, {});
                  Control<wxTextCtrl>(d, IDC_INFFAC_ANIO_DESDE)->ChangeValue("2020");
                  Control<wxTextCtrl>(d, IDC_INFFAC_ANIO_HASTA)->ChangeValue("2020");
                  for (int id : {IDC_INFFAC_VER, IDC_INFFAC_IMPRIMIR, IDC_INFFAC_HOJA_CALCULO}) {
                    wxString segundo;
                    ESPERAR_MENSAJES(
                        PulsarBoton(d, id),
                        prueba::MensajeExacto(U("Error Sql: DROP TABLE informe_inmueble;\nLa tabla "
                                                "'informe_inmueble' está en uso: un conjunto de registros "
                                                "la tiene abierta.")),
                        prueba::MensajeCualquiera(&segundo),
                        prueba::MensajeExacto(U("No hay recibos y/o facturas en la sección actual.")));
                    EXPECT_TRUE(segundo.StartsWith("Error Sql: CREATE TABLE \"informe_inmueble\" (")) << segundo;
                    EXPECT_TRUE(segundo.EndsWith("\nLa tabla 'informe_inmueble' ya existe.")) << segundo;
                    // The report table keeps its row: nothing of the upgrade stayed.
                    EXPECT_EQ(negocio.Contar("informe_inmueble"), 1) << id;
                    EXPECT_EQ(negocio.Db()->NivelTransaccion(), 0) << id;
                  }
                  PulsarBoton(d, wxID_CANCEL);
                }));
  abierto.Close();
}
