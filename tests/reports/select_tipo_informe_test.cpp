// The report chooser, on its own and from the program's menu and launcher,
// on real files: the client report in the report window, the billing
// report dialog, and the spreadsheet of clients.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include "app/comandos.h"
#include "app/main_frame.h"
#include "app/merovan_doc.h"
#include "app/merovan_form.h"
#include "base_informes.h"
#include "db/informe_inmueble_set.h"
#include "prueba_dlg.h"
#include "escritorio_prueba.h"
#include "libro_leido.h"
#include "mensajes_prueba.h"
#include "reports/datos_informe.h"
#include "reports/informe_facturacion_dlg.h"
#include "reports/informes_dlg.h"
#include "reports/informe_clientes.h"
#include "reports/select_tipo_informe_dlg.h"

namespace {

using prueba::U;
using prueba::SinRetornos;

// What the client report window showed.
struct Visto {
  int filas = -1;
  wxString primera, texto;
};

ExpectGuion<CDlgInformes> MirarInforme(Visto& visto) {
  return ExpectGuion<CDlgInformes>([&visto](CDlgInformes* d) {
    visto.filas = d->Rejilla()->GetNumberRows();
    for (int c = 0; c < d->Rejilla()->GetNumberCols(); ++c)
      visto.primera << (c ? "|" : "") << d->Rejilla()->GetCellValue(0, c);
    visto.texto = d->Texto()->GetValue();
    PulsarBoton(d, wxID_OK);
  });
}

wxString TextoEsperado(prueba::NegocioPrueba& negocio) {
  std::vector<CamposInmueble> filas;
  CInformeInmuebleSet rs(negocio.Db());
  LeerFilasInforme<CamposInmueble>(rs, filas);
  return TextoInformeClientes(filas);
}

const char kFilaAna[] =
    "C-01|ANA PEÑA|NIF 12345678Z|100,00|10,00|21,00|-19,00|112,00|CALLE MAYOR 1 2º A|912345678|600111222|"
    "ana.pena@correo.es|2100 0418 45 0200051332";

// A document on a real file whose end of session updates nothing.
class DocInformes : public CMerovanDoc {
 public:
  DocInformes() { m_fnActualizarAlSalir = nullptr; }
  ~DocInformes() override { PonerObservador(nullptr); }
};

}  // namespace

// The captions; "Informe Clientes" copies every client into the work table
// and shows them, then the chooser closes.
TEST(SelectTipoInforme, InformeClientes) {
  REQUIERE_PANTALLA();
  prueba::NegocioPrueba negocio;
  CSelectTipoInformeDlg dlg(nullptr, negocio.Db());
  Visto visto;
  wxTEST_DIALOG(EXPECT_EQ(dlg.DoModal(), wxID_CANCEL),
                ExpectGuion<CSelectTipoInformeDlg>([&](CSelectTipoInformeDlg* d) {
                  EXPECT_EQ(d->GetTitle(), "Informes");
                  EXPECT_EQ(d->FindWindow(IDC_SELINF_CLIENTES_HOJA_CALCULO)->GetLabel(),
                            U("Mostrar Clientes en Hoja de Cálculo."));
                  EXPECT_EQ(d->FindWindow(IDC_SELINF_INFORME_CLIENTES)->GetLabel(), "Informe Clientes");
                  EXPECT_EQ(d->FindWindow(IDC_SELINF_INFORME_FACTURACION)->GetLabel(), U("Informe Facturación"));
                  PulsarBoton(d, IDC_SELINF_INFORME_CLIENTES);
                }),
                MirarInforme(visto));
  EXPECT_EQ(negocio.Contar("informe_inmueble"), 3);
  EXPECT_EQ(visto.filas, 4);
  EXPECT_EQ(visto.primera, U(kFilaAna));
  EXPECT_EQ(SinRetornos(visto.texto), SinRetornos(TextoEsperado(negocio)));
  EXPECT_TRUE(visto.texto.StartsWith(U("ANA PEÑA NIF 12345678Z")));
}

// When the clients cannot be copied into the work table the user reads
// why, no report window opens, the work table stays as it was, and the
// chooser closes as it does after a report.
TEST(SelectTipoInforme, InformeClientesSinCopia) {
  REQUIERE_PANTALLA();
  prueba::NegocioPrueba negocio;
  negocio.Ejecutar("CREATE TRIGGER no_copiar BEFORE INSERT ON informe_inmueble "
                   "BEGIN SELECT RAISE(ABORT, 'copia rechazada'); END");
  const long antes = negocio.Contar("informe_inmueble");
  CSelectTipoInformeDlg dlg(nullptr, negocio.Db());
  wxString error;
  wxTEST_DIALOG(EXPECT_EQ(dlg.DoModal(), wxID_CANCEL),
                ExpectGuion<CSelectTipoInformeDlg>([&](CSelectTipoInformeDlg* d) {
                  ESPERAR_MENSAJES(PulsarBoton(d, IDC_SELINF_INFORME_CLIENTES), prueba::MensajeDeError(&error));
                }));
  EXPECT_TRUE(error.Contains("copia rechazada")) << error;
  EXPECT_EQ(negocio.Contar("informe_inmueble"), antes);
  EXPECT_EQ(negocio.Db()->NivelTransaccion(), 0);
}

// "Informe Facturación" runs the billing report dialog; leaving it closes
// the chooser.
TEST(SelectTipoInforme, InformeFacturacion) {
  REQUIERE_PANTALLA();
  prueba::NegocioPrueba negocio;
  CSelectTipoInformeDlg dlg(nullptr, negocio.Db());
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CSelectTipoInformeDlg>([&](CSelectTipoInformeDlg* d) {
                  PulsarBoton(d, IDC_SELINF_INFORME_FACTURACION);
                }),
                ExpectGuion<CDlgInformeFacturacion>([&](CDlgInformeFacturacion* d) { PulsarBoton(d, wxID_CANCEL); }));
}

// The spreadsheet of clients in a file without clients says so and leaves
// the chooser open.
TEST(SelectTipoInforme, HojaSinClientes) {
  REQUIERE_PANTALLA();
  prueba::BaseInformes base;
  CSelectTipoInformeDlg dlg(nullptr, base.Db());
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CSelectTipoInformeDlg>([&](CSelectTipoInformeDlg* d) {
                  ESPERAR_MENSAJES(PulsarBoton(d, IDC_SELINF_CLIENTES_HOJA_CALCULO),
                                   prueba::MensajeExacto("No existen Clientes. Introduzca uno primero."));
                  EXPECT_TRUE(d->IsShown());
                  PulsarBoton(d, wxID_CANCEL);
                }));
}

// "Mostrar Clientes en Hoja de Cálculo." writes every client, in the
// table's order, to the data folder's workbook and hands it to the desktop;
// the chooser stays open, and the command can be used again from it.
TEST(SelectTipoInforme, ClientesEnHojaDeCalculo) {
  REQUIERE_PANTALLA();
  const prueba::EscritorioEspia escritorio;
  prueba::NegocioPrueba negocio;
  const std::filesystem::path hoja = escritorio.Hoja();
  CSelectTipoInformeDlg dlg(nullptr, negocio.Db());
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CSelectTipoInformeDlg>([&](CSelectTipoInformeDlg* d) {
                  for (int vez = 0; vez < 2; ++vez) {
                    escritorio.Olvidar();
                    PulsarBoton(d, IDC_SELINF_CLIENTES_HOJA_CALCULO);
                    const std::vector<std::string> abierto = escritorio.Abierto();
                    ASSERT_EQ(abierto.size(), 2u) << vez;
                    EXPECT_EQ(abierto[1], hoja.string());
                    EXPECT_TRUE(d->IsShown());
                  }
                  PulsarBoton(d, wxID_CANCEL);
                }));
  const prueba::LibroLeido libro = prueba::LeerXlsx(hoja);
  ASSERT_EQ(libro.UltimaFila("Clientes"), 4);
  EXPECT_EQ(libro.Textos("Clientes", 1, 2), (std::vector<std::string>{"Referencia", "Nombre"}));
  EXPECT_EQ(libro.Textos("Clientes", 2, 2), (std::vector<std::string>{"C-01", "ANA PEÑA"}));
  EXPECT_EQ(libro.Textos("Clientes", 3, 2), (std::vector<std::string>{"C-02", "BENITO O'NEIL GARCÍA DE LA FUENTE"}));
  EXPECT_EQ(libro.Textos("Clientes", 4, 2), (std::vector<std::string>{"C-03", "CARLOS"}));
}

// The menu's "Listados" and the launcher's "Informes" open the chooser on
// the open file, and the client report shows the file's clients.
TEST(SelectTipoInforme, DesdeElMenuYElLanzador) {
  REQUIERE_PANTALLA();
  std::filesystem::path ruta;
  {
    prueba::NegocioPrueba negocio;
    ruta = negocio.Ruta();
  }
  DocInformes doc;
  ASSERT_TRUE(doc.OnOpenDocument(wxString::FromUTF8(ruta.string())));
  auto* marco = new CMainFrame(&doc);
  marco->GetForm()->OnInitialUpdate();

  for (int vez = 0; vez < 2; ++vez) {
    Visto visto;
    wxTEST_DIALOG(
        {
          if (vez == 0) {
            wxCommandEvent orden(wxEVT_MENU, ID_LISTADOS);
            orden.SetEventObject(marco);
            marco->ProcessWindowEvent(orden);
          } else {
            marco->GetForm()->GetBoton(3)->Pulsar();
          }
        },
        ExpectGuion<CSelectTipoInformeDlg>([&](CSelectTipoInformeDlg* d) {
          PulsarBoton(d, IDC_SELINF_INFORME_CLIENTES);
        }),
        MirarInforme(visto));
    EXPECT_EQ(visto.filas, 4) << vez;
    EXPECT_EQ(visto.primera, U(kFilaAna)) << vez;
  }
  marco->Destroy();
  prueba::ProcesarEventos();
  if (wxTheApp) wxTheApp->ProcessIdle();
}
