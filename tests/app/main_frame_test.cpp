// The main window under a display: menu, enable and check rules, title,
// the launcher's buttons and their dispatch.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <filesystem>
#include <memory>

#include "app/about_dlg.h"
#include "app/comandos.h"
#include "app/main_frame.h"
#include "app/merovan_form.h"
#include "merovan_base_prueba.h"
#include "entorno_prueba.h"
#include "merovan_doc_prueba.h"
#include "platform/registro.h"
#include "valores_prueba.h"

namespace fs = std::filesystem;
using base_prueba::Contenido;

namespace {

using prueba::W;

// Runs the events and the idle work, where destroyed windows are deleted.
void Vaciar() {
  prueba::ProcesarEventos();
  if (wxTheApp) wxTheApp->ProcessIdle();
}

// A frame on a test document; destroyed (and the document after it) at the end.
class MarcoPrueba : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!prueba::HayPantalla()) GTEST_SKIP() << "sin pantalla";
    doc = std::make_unique<DocPrueba>();
    marco = new CMainFrame(doc.get());
    marco->GetForm()->OnInitialUpdate();
  }
  void TearDown() override {
    if (marco) {
      marco->Destroy();
      Vaciar();
    }
    doc.reset();
  }

  fs::path Fichero(const char* nombre, const Contenido& c) {
    const fs::path f = prueba::CarpetaTemporal() / nombre;
    base_prueba::Crear(f, c);
    return f;
  }

  // What the update handler decides for a command: enabled, and checked.
  struct Estado {
    bool fijaHabilitado, habilitado, fijaMarca, marcado;
  };
  Estado Actualizar(int id) {
    wxUpdateUIEvent ev(id);
    ev.SetEventObject(marco);
    marco->ProcessWindowEvent(ev);
    return {ev.GetSetEnabled(), ev.GetEnabled(), ev.GetSetChecked(), ev.GetChecked()};
  }

  void Orden(int id) {
    wxCommandEvent ev(wxEVT_MENU, id);
    ev.SetEventObject(marco);
    marco->ProcessWindowEvent(ev);
  }

  std::vector<bool> Visibles() {
    std::vector<bool> v;
    for (int i = 0; i < CMerovanForm::kBotones; ++i) v.push_back(marco->GetForm()->GetBoton(i)->IsShown());
    return v;
  }

  std::unique_ptr<DocPrueba> doc;
  CMainFrame* marco = nullptr;
};

const std::vector<bool> kSoloSinBase = {false, false, false, false, false, false,
                                        false, false, false, true,  true};
const std::vector<bool> kTodos(11, true);

}  // namespace

TEST_F(MarcoPrueba, MenuConSusTitulosYOrden) {
  wxMenuBar* barra = marco->GetMenuBar();
  ASSERT_NE(barra, nullptr);
  const std::vector<wxString> titulos = {"&Archivo", "&Clientes", "&Datos", "&Listados",
                                         wxString::FromUTF8("&Facturación"), "&Opciones",
                                         "&Mailing", "Ay&uda"};
  ASSERT_EQ(barra->GetMenuCount(), titulos.size());
  for (size_t i = 0; i < titulos.size(); ++i) EXPECT_EQ(barra->GetMenuLabel(i), titulos[i]);

  // Each command of the bar stands alone in a menu of its caption.
  struct Solo {
    size_t menu;
    int id;
  };
  for (const Solo& s : {Solo{1, ID_CLIENTES}, Solo{2, ID_DATOS}, Solo{3, ID_LISTADOS},
                        Solo{6, ID_MAILING}}) {
    wxMenu* menu = barra->GetMenu(s.menu);
    ASSERT_EQ(menu->GetMenuItemCount(), 1u);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetId(), s.id);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabel(), barra->GetMenuLabel(s.menu));
  }

  // Billing's own command comes first in its menu, the spreadsheet export
  // of receipts under it.
  wxMenu* facturacion = barra->GetMenu(4);
  ASSERT_EQ(facturacion->GetMenuItemCount(), 2u);
  EXPECT_EQ(facturacion->FindItemByPosition(0)->GetId(), ID_FACTURACION);
  EXPECT_EQ(facturacion->FindItemByPosition(0)->GetItemLabel(), barra->GetMenuLabel(4));
  EXPECT_EQ(facturacion->FindItemByPosition(1)->GetId(), ID_EXPORTACION_FACTURACION);

  struct Entrada {
    int id;
    const char* texto;  // label with mnemonic and accelerator
    const char* ayuda;
  };
  const Entrada entradas[] = {
      {ID_ARCHIVO_NUEVO, "&Nuevo\tCtrl+N", "Crear un nuevo documento "},
      {ID_ARCHIVO_ABRIR, "&Abrir...\tCtrl+A", "Abrir un documento"},
      {ID_ARCHIVO_GUARDAR_COMO, "Guardar como", "Guardar archivo como"},
      {ID_FILE_PRINT_SETUP, "Con&figurar impresora...", "Cambia las opciones de impresora y de impresión"},
      {ID_CREAR_COPIA_SEGURIDAD, "Crear Copia de Seguridad", ""},
      {ID_RESTAURAR_COPIA_SEGURIDAD, "Restaurar Copia de Seguridad", ""},
      {ID_APP_EXIT, "&Salir", "Sale de la aplicación; le pide que guarde los documentos"},
      {ID_CLIENTES, "&Clientes", "Ficha Inmueble"},
      {ID_DATOS, "&Datos", "Ficha Propietario"},
      {ID_LISTADOS, "&Listados", "Listados"},
      {ID_FACTURACION, "&Facturación", "Facturaciones"},
      {ID_EXPORTACION_FACTURACION, "Exportación Facturación", "Exportar recibos a una hoja de cálculo"},
      {ID_LETRA_GRANDE, "Grande", ""},
      {ID_LETRA_NORMAL, "Normal", ""},
      {ID_LETRA_PEQUENA, "Pequeña", ""},
      {ID_DISENO_RECIBO, "Diseño Recibo", ""},
      {ID_TIPO_RECIBO_FACTURA, "Tipo: Recibo o Factura", ""},
      {ID_HERRAMIENTAS_NIF_CCC, "NIF/CCC", "Herramientas"},
      {ID_HERRAMIENTAS_RECIBO, "Recibo", ""},
      {ID_MONEDA, "Moneda", ""},
      {ID_IMPUESTOS, "Impuestos", ""},
      {ID_VENCIMIENTO_RECIBOS, "Vencimiento Recibos", ""},
      {ID_SUFIJO_RECIBO_BANCO, "Sufijo Recibo Banco", ""},
      {ID_ACTUALIZACIONES, "Actualizaciones", ""},
      {ID_MAILING, "&Mailing", ""},
      {ID_AYUDA_MANUAL, "Manual", ""},
      {ID_AYUDA_VIDEO_TUTORIAL, "Vídeo Tutorial", "Vídeo Tutorial"},
      {ID_SOPORTE_CORREO, "Soporte Técnico por Correo", "Soporte Técnico"},
      {ID_APP_ABOUT, "Acerca del Programa", "Ayuda"},
  };
  for (const Entrada& e : entradas) {
    SCOPED_TRACE(e.texto);
    wxMenuItem* item = barra->FindItem(e.id);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetItemLabel(), wxString::FromUTF8(e.texto));
    EXPECT_EQ(item->GetHelp(), wxString::FromUTF8(e.ayuda));
  }
  EXPECT_EQ(marco->GetStatusBar()->GetFieldsCount(), 4);
  EXPECT_EQ(marco->GetStatusBar()->GetStatusText(0), "Preparado");
}

TEST_F(MarcoPrueba, OrdenesDeBaseSoloConBaseAbierta) {
  const int deBase[] = {ID_CLIENTES,    ID_DATOS, ID_LISTADOS, ID_FACTURACION, ID_EXPORTACION_FACTURACION,
                        ID_ARCHIVO_GUARDAR_COMO};
  for (int id : deBase) {
    const Estado e = Actualizar(id);
    EXPECT_TRUE(e.fijaHabilitado) << id;
    EXPECT_FALSE(e.habilitado) << id;
  }
  // Without a database the four commands of the bar do nothing at all.
  for (int id : {ID_CLIENTES, ID_DATOS, ID_LISTADOS, ID_FACTURACION, ID_EXPORTACION_FACTURACION}) Orden(id);
  EXPECT_TRUE(doc->mensajes.empty());
  EXPECT_TRUE(doc->dialogos.empty());
  // "Mailing" has no such rule: its own check answers.
  EXPECT_FALSE(Actualizar(ID_MAILING).fijaHabilitado);
  Orden(ID_MAILING);
  EXPECT_EQ(doc->mensajes, std::vector<wxString>{"No hay base abierta: pulse Archivo / Nuevo o Abrir."});

  const fs::path f = Fichero("con_base.lmb", Contenido{1, 1, 0, 0});
  ASSERT_TRUE(doc->OnOpenDocument(W(f)));
  doc->Olvidar();
  marco->SetTitle("otro");
  for (int id : deBase) EXPECT_TRUE(Actualizar(id).habilitado) << id;
  // Asking refreshes the title with the status text.
  EXPECT_EQ(marco->GetTitle(), "Fichero: " + W(f));
  Orden(ID_CLIENTES);
  Orden(ID_DATOS);
  Orden(ID_LISTADOS);
  Orden(ID_FACTURACION);
  EXPECT_EQ(doc->dialogos, (std::vector<std::string>{"CClienteDlg", "CPropietarioDlg",
                                                      "CSelectTipoInformeDlg", "CFacturacionesDlg"}));
  EXPECT_TRUE(doc->mensajes.empty());
  // The export reaches the document, whose check asks for a receipt first.
  Orden(ID_EXPORTACION_FACTURACION);
  EXPECT_EQ(doc->mensajes, std::vector<wxString>{"Es necesario que introduzca primero un recibo"});
}

TEST_F(MarcoPrueba, MarcasDelTamanoDeLetra) {
  struct Caso {
    int valor;  // 0: never written
    bool grande, normal, pequena;
  };
  for (const Caso& c : {Caso{0, false, true, false}, Caso{12, true, false, false},
                        Caso{10, false, true, false}, Caso{7, false, false, true},
                        Caso{11, false, false, false}}) {
    SCOPED_TRACE(c.valor);
    if (c.valor) EscribirRegistroEntero("Contrato", "AltoLetra", c.valor);
    EXPECT_EQ(Actualizar(ID_LETRA_GRANDE).marcado, c.grande);
    EXPECT_EQ(Actualizar(ID_LETRA_NORMAL).marcado, c.normal);
    EXPECT_EQ(Actualizar(ID_LETRA_PEQUENA).marcado, c.pequena);
  }
  Orden(ID_LETRA_GRANDE);
  EXPECT_EQ(LeerRegistroEntero("Contrato", "AltoLetra", 0), 12);
  Orden(ID_LETRA_PEQUENA);
  EXPECT_EQ(LeerRegistroEntero("Contrato", "AltoLetra", 0), 7);
  EXPECT_FALSE(Actualizar(ID_LETRA_GRANDE).marcado);
  EXPECT_FALSE(Actualizar(ID_LETRA_NORMAL).marcado);
  EXPECT_TRUE(Actualizar(ID_LETRA_PEQUENA).marcado);
}

TEST_F(MarcoPrueba, BotonesSiguenElEstadoDeLaBase) {
  EXPECT_EQ(Visibles(), kSoloSinBase);
  const fs::path f = Fichero("botones.lmb", Contenido{1, 0, 0, 0});
  ASSERT_TRUE(doc->OnOpenDocument(W(f)));
  EXPECT_EQ(Visibles(), kTodos);
  const fs::path malo = prueba::CarpetaTemporal() / "malo.lmb";
  base_prueba::EscribirBytes(malo, "nada");
  EXPECT_FALSE(doc->OnOpenDocument(W(malo)));
  EXPECT_EQ(Visibles(), kSoloSinBase);

  // Positions and tooltips.
  const char* tooltips[] = {"Clientes", "Datos emisor Recibos y Facturas", "Recibos y Facturas",
                            "Informes", "Mailing", "Documentos y Documentos para Mailing",
                            "Buscar", "Cobros", "Imágenes", "Calculadora", "Web Programa"};
  for (int i = 0; i < CMerovanForm::kBotones; ++i) {
    CBoton* b = marco->GetForm()->GetBoton(i);
    EXPECT_EQ(b->GetPosition(), wxPoint(5 + 65 * i, 5));
    ASSERT_NE(b->GetToolTip(), nullptr);
    EXPECT_EQ(b->GetToolTip()->GetTip(), wxString::FromUTF8(tooltips[i]));
    EXPECT_GE(b->GetSize().x, 48);
  }
}

// Ctrl+N is the framework's new-document step: no file is made and the
// launcher keeps one set of buttons.
TEST_F(MarcoPrueba, CtrlNNoCreaNingunFichero) {
  const fs::path f = Fichero("ctrl_n.lmb", Contenido{1, 0, 0, 0});
  ASSERT_TRUE(doc->OnOpenDocument(W(f)));
  const auto antes = fs::directory_iterator(prueba::CarpetaTemporal());
  const size_t ficheros = std::distance(antes, fs::directory_iterator());
  Orden(ID_FILE_NEW);
  Orden(ID_FILE_SAVE);
  EXPECT_EQ(std::distance(fs::directory_iterator(prueba::CarpetaTemporal()), fs::directory_iterator()),
            static_cast<long>(ficheros));
  EXPECT_TRUE(doc->HayBaseAbierta());
  EXPECT_EQ(Visibles(), kTodos);
  int botones = 0;
  for (wxWindow* hijo : marco->GetForm()->GetChildren())
    if (dynamic_cast<CBoton*>(hijo)) ++botones;
  EXPECT_EQ(botones, CMerovanForm::kBotones);
  EXPECT_TRUE(doc->mensajes.empty());
  EXPECT_TRUE(doc->dialogos.empty());
}

TEST_F(MarcoPrueba, CadaBotonLlamaASuOrden) {
  const fs::path f = Fichero("pulsar.lmb", Contenido{1, 1, 1, 0});
  ASSERT_TRUE(doc->OnOpenDocument(W(f)));
  doc->Olvidar();
  const std::vector<std::string> esperados = {
      "CClienteDlg", "CPropietarioDlg", "CFacturacionesDlg", "CSelectTipoInformeDlg",
      "CMailingDlg", "CDialogEditarMailing", "CBuscarInmuebleDlg", "CCobrosDlg",
      "CDlgImagen", "CCalculadoraDlg"};
  for (int i = 0; i < CMerovanForm::kBotones; ++i) marco->GetForm()->GetBoton(i)->Pulsar();
  EXPECT_EQ(doc->dialogos, esperados);
  EXPECT_EQ(doc->avisos, (std::vector<int>{19, 20}));
  ASSERT_EQ(doc->shell.size(), 1u);
  EXPECT_TRUE(doc->shell[0].StartsWith("https://"));
  EXPECT_TRUE(doc->mensajes.empty());
}

TEST_F(MarcoPrueba, ElAvisoDeEmpezarSaleAlMostrarseSinFichero) {
  marco->Show();
  prueba::ProcesarEventos();
  EXPECT_EQ(doc->avisos, std::vector<int>{13});
  marco->Hide();
  const fs::path f = Fichero("aviso.lmb", Contenido{1, 0, 0, 0});
  ASSERT_TRUE(doc->OnOpenDocument(W(f)));
  marco->Show();
  prueba::ProcesarEventos();
  EXPECT_EQ(doc->avisos, std::vector<int>{13});
}

TEST_F(MarcoPrueba, AbrirAlInicioPoneElEstadoEnElTitulo) {
  const fs::path f = Fichero("inicio.lmb", Contenido{1, 0, 0, 0});
  EscribirRegistroCadena("Archivos recientes", "Ultimo", W(f));
  marco->AbrirAlInicio();
  EXPECT_EQ(marco->GetTitle(), "Fichero: " + W(f));
  EXPECT_TRUE(marco->HayBaseAbierta());
}

// Closing the window closes the document and stores the file used last.
TEST_F(MarcoPrueba, CerrarLaVentanaCierraElDocumento) {
  const fs::path f = Fichero("cerrar.lmb", Contenido{1, 0, 0, 0});
  ASSERT_TRUE(doc->OnOpenDocument(W(f)));
  marco->Close(true);
  Vaciar();
  marco = nullptr;  // destroyed by the close
  EXPECT_EQ(LeerRegistroCadena("Archivos recientes", "Ultimo", ""), W(f));
  EXPECT_TRUE(doc->m_strFichero.empty());
  EXPECT_EQ(doc->m_pBaseDatos, nullptr);  // the launcher's end of session ran
}

// Real keys: Ctrl+N reaches the framework's new step (no dialog, no file),
// Ctrl+A the open form.
TEST_F(MarcoPrueba, TeclasRapidas) {
  const fs::path f = Fichero("teclas.lmb", Contenido{1, 0, 0, 0});
  ASSERT_TRUE(doc->OnOpenDocument(W(f)));
  doc->Olvidar();
  marco->Show();
  marco->Raise();
  marco->GetForm()->SetFocus();
  for (int i = 0; i < 20; ++i) {
    prueba::ProcesarEventos();
    wxMilliSleep(10);
  }
  wxUIActionSimulator sim;
  // Without a window manager the keys go to the window under the pointer, and
  // other tests may have windows on the same display: the frame goes on top
  // and the pointer over it.
  auto alFrente = [&] {
    marco->Raise();
    sim.MouseMove(marco->GetForm()->GetScreenRect().GetPosition() + wxPoint(20, 20));
  };
  alFrente();
  auto esperar = [] {
    for (int i = 0; i < 30; ++i) {
      prueba::ProcesarEventos();
      wxMilliSleep(10);
    }
  };
  // Every key the frame receives, seen before the frame acts on it: a key
  // whose absence of effect is checked must first be shown to have arrived.
  std::vector<int> llegadas;
  marco->Bind(wxEVT_CHAR_HOOK, [&](wxKeyEvent& e) {
    if (e.ControlDown()) llegadas.push_back(e.GetKeyCode());
    e.Skip();
  });
  auto pulsarYEsperar = [&](int tecla) {
    const size_t antes = llegadas.size();
    for (int vez = 0; vez < 2 && llegadas.size() == antes; ++vez) {
      if (vez > 0) alFrente();
      sim.Char(tecla, wxMOD_CONTROL);
      for (int i = 0; i < 300 && llegadas.size() == antes; ++i) {
        prueba::ProcesarEventos();
        wxMilliSleep(10);
      }
    }
    esperar();
    return llegadas.size() > antes && llegadas.back() == wxToupper(tecla);
  };
  ASSERT_TRUE(pulsarYEsperar('n')) << "Ctrl+N did not reach the frame";
  EXPECT_TRUE(doc->formularios.empty());
  EXPECT_TRUE(doc->HayBaseAbierta());
  EXPECT_EQ(doc->m_strFichero, W(f));
  // A busy machine may take a while to deliver the key: wait for it, a few
  // seconds at most, putting the frame back on top once more if it is lost.
  ASSERT_TRUE(pulsarYEsperar('a')) << "Ctrl+A did not reach the frame";
  EXPECT_EQ(doc->formularios, std::vector<std::string>{"abrir"});
  ASSERT_TRUE(pulsarYEsperar('g')) << "Ctrl+G did not reach the frame";
  EXPECT_EQ(doc->formularios, std::vector<std::string>{"abrir"});
  EXPECT_TRUE(doc->mensajes.empty());
  EXPECT_TRUE(doc->dialogos.empty());
  EXPECT_EQ(base_prueba::Filas(f, "propietario"), 1);
}

namespace {

// Reads the open file the About box shows, then closes it.
class MiraFicheroAcercaDe : public wxExpectModalBase<CAboutDlg> {
 public:
  explicit MiraFicheroAcercaDe(wxString* fichero) : m_fichero(fichero) {}

 protected:
  int OnInvoked(CAboutDlg* dlg) const override {
    *m_fichero = wxStaticCast(dlg->FindWindow(CAboutDlg::IDC_FICHERO), wxTextCtrl)->GetValue();
    return wxID_OK;
  }

 private:
  wxString* m_fichero;
};

}  // namespace

// "Acerca del Programa" names the file open in the document, and no file
// when none is open.
TEST_F(MarcoPrueba, AcercaDeNombraElArchivoAbierto) {
  wxString mostrado;
  wxTEST_DIALOG(Orden(ID_APP_ABOUT), MiraFicheroAcercaDe(&mostrado));
  EXPECT_EQ(mostrado.utf8_string(), "Ningún archivo abierto");
  const fs::path f = Fichero("Peña.lmb", Contenido{1, 1, 0, 0});
  ASSERT_TRUE(doc->OnOpenDocument(W(f)));
  wxTEST_DIALOG(Orden(ID_APP_ABOUT), MiraFicheroAcercaDe(&mostrado));
  EXPECT_EQ(mostrado, W(f));
}
