// Start-up: the wait for another copy, the first-run settings, and the whole
// start on a fake process list under a display.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include "dialogos/avisos.h"
#include "app/carpetas_copias.h"
#include "app/main_frame.h"
#include "app/merovan_app.h"
#include "app/merovan_form.h"
#include "app/otra_instancia.h"
#include "clients/propietario_dlg.h"
#include "common/identificadores.h"
#include "consulta_prueba.h"
#include "prueba_dlg.h"
#include "merovan_base_prueba.h"
#include "common/ficheros.h"
#include "entorno_prueba.h"
#include "mensajes_prueba.h"
#include "merovan_doc_prueba.h"
#include "sin_privilegios.h"
#include "platform/procesos.h"
#include "platform/registro.h"
#include "valores_prueba.h"

namespace fs = std::filesystem;

namespace {

using prueba::W;

void Vaciar() {
  prueba::ProcesarEventos();
  if (wxTheApp) wxTheApp->ProcessIdle();
}

// A process list holding this program (pid 100) and, optionally, a second
// copy of it (pid 200) of the same user.
fs::path ProcFalso(bool otraCopia) {
  const fs::path raiz = prueba::CarpetaTemporal() / "proc";
  fs::remove_all(raiz);
  std::vector<int> pids = {100};
  if (otraCopia) pids.push_back(200);
  const long uid = static_cast<long>(getuid());
  for (int pid : pids) {
    const fs::path carpeta = raiz / std::to_string(pid);
    fs::create_directories(carpeta);
    fs::create_symlink("/opt/Lumbra/brindel", carpeta / "exe");
    std::ofstream(carpeta / "comm") << "brindel\n";
    std::ofstream(carpeta / "status") << "Name:\tbrindel\nState:\tS (sleeping)\nTgid:\t" << pid
                                      << "\nUid:\t" << uid << "\t" << uid << "\t" << uid << "\t" << uid
                                      << "\n";
  }
  fs::create_directory_symlink("100", raiz / "self");
  return raiz;
}

}  // namespace

// The other copy ends after n waits (never: -1); the program goes on unless
// it still runs at the fourth question.
TEST(OtraInstancia, CuatroPreguntasConTresEsperas) {
  struct Caso {
    int terminaTras;  // waits after which the other copy is gone; -1 never
    bool sigue;
    int esperas;
  };
  for (const Caso& c : {Caso{0, false, 0}, Caso{1, false, 1}, Caso{3, false, 3}, Caso{-1, true, 3}}) {
    SCOPED_TRACE(c.terminaTras);
    const fs::path raiz = ProcFalso(c.terminaTras != 0);
    std::vector<int> esperas;
    auto dormir = [&](int ms) {
      esperas.push_back(ms);
      if (static_cast<int>(esperas.size()) == c.terminaTras) fs::remove_all(raiz / "200");
    };
    OtherInstance instancia(W(raiz));
    EXPECT_EQ(OtraInstanciaSigue(instancia, dormir), c.sigue);
    EXPECT_EQ(esperas, std::vector<int>(c.esperas, 1000));
  }
}

TEST(PrimerUso, AjustesIniciales) {
  EscribirRegistroCadena("Recibo", "Color", "VERDE");
  EscribirRegistroCadena("Recibo", "Nombre Moneda", "Pesetas");
  EXPECT_TRUE(EscribirAjustesPrimerUso());
  EXPECT_EQ(LeerRegistroCadena("Instalacion", "Primer Uso", ""), "False");
  EXPECT_EQ(LeerRegistroEntero("Version", "Numeracion", 0), 9000);
  EXPECT_EQ(LeerRegistroCadena("Recibo", "Color", ""), "VERDE");  // kept
  EXPECT_EQ(LeerRegistroCadena("Recibo", "Fondo", ""), "SOLIDO");
  EXPECT_EQ(LeerRegistroCadena("Recibo", "Nombre Moneda", ""), "Euros");  // overwritten
  EXPECT_EQ(LeerRegistroCadena("Recibo", "Simbolo Moneda", ""), wxString::FromUTF8("€"));

  // A later run leaves everything alone.
  EscribirRegistroCadena("Recibo", "Fondo", "");
  EXPECT_FALSE(EscribirAjustesPrimerUso());
  EXPECT_EQ(LeerRegistroCadena("Recibo", "Fondo", "x"), "");
}

TEST(PrimerUso, SinNadaEscrito) {
  EXPECT_TRUE(EscribirAjustesPrimerUso());
  EXPECT_EQ(LeerRegistroCadena("Recibo", "Color", ""), "AZUL");
  EXPECT_EQ(LeerRegistroCadena("Recibo", "Fondo", ""), "SOLIDO");
}

// kill -9 at many points of the first-run write: either no marker and none
// of the values (the next start is a first run again) or all of them; the
// clean-up at start leaves no temporary file.
TEST(PrimerUso, MatadoAMitadQuedaTodoONada) {
  const fs::path base = prueba::CarpetaTemporal() / "config_muertes";
  const auto t0 = std::chrono::steady_clock::now();
  setenv("XDG_CONFIG_HOME", (base / "medida").c_str(), 1);
  EscribirAjustesPrimerUso();
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
  int completos = 0, vacios = 0;
  for (int i = 0; i < 50; ++i) {
    SCOPED_TRACE(i);
    setenv("XDG_CONFIG_HOME", (base / std::to_string(i)).c_str(), 1);
    prueba::EjecutarYMatar([] { EscribirAjustesPrimerUso(); }, us * i / 20);
    const bool marcado = LeerRegistroCadena("Instalacion", "Primer Uso", "") == "False";
    const bool valores = LeerRegistroEntero("Version", "Numeracion", 0) == 9000 &&
                         LeerRegistroCadena("Recibo", "Color", "") == "AZUL" &&
                         LeerRegistroCadena("Recibo", "Fondo", "") == "SOLIDO" &&
                         LeerRegistroCadena("Recibo", "Nombre Moneda", "") == "Euros" &&
                         LeerRegistroCadena("Recibo", "Simbolo Moneda", "") == wxString::FromUTF8("€");
    const bool nada = !marcado && LeerRegistroEntero("Version", "Numeracion", 0) == 0 &&
                      LeerRegistroCadena("Recibo", "Color", "") == "";
    EXPECT_TRUE((marcado && valores) || nada);
    completos += marcado && valores;
    vacios += nada;
    BorrarTemporalesAbandonadosAlInicio(W(base / "programa"));
    const fs::path carpeta(CarpetaAjustes().utf8_string());
    if (fs::exists(carpeta)) {
      for (const auto& e : fs::directory_iterator(carpeta)) EXPECT_EQ(e.path().filename(), "ajustes.ini");
    }
  }
  std::printf("50 primeros usos matados: %d completos, %d sin nada\n", completos, vacios);
}

class ArranquePrueba : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!prueba::HayPantalla()) GTEST_SKIP() << "sin pantalla";
    doc = std::make_unique<DocPrueba>();
    opciones.raizProcesos = W(ProcFalso(false));
    opciones.dormir = [this](int ms) { esperas.push_back(ms); };
    opciones.carpetaPrograma = W(prueba::CarpetaTemporal() / "programa");
    fs::create_directories(prueba::CarpetaTemporal() / "programa");
  }
  void TearDown() override {
    if (marco) {
      marco->Destroy();
      Vaciar();
    }
    doc.reset();
  }
  std::vector<bool> Visibles() {
    std::vector<bool> v;
    for (int i = 0; i < CMerovanForm::kBotones; ++i) v.push_back(marco->GetForm()->GetBoton(i)->IsShown());
    return v;
  }

  std::unique_ptr<DocPrueba> doc;
  OpcionesArranque opciones;
  std::vector<int> esperas;
  CMainFrame* marco = nullptr;
};

// First start: the data folders, the first-run settings, the default file,
// the issuer message and the issuer form's place in the flow.
TEST_F(ArranquePrueba, PrimerArranqueCreaNorvessaEnLaCarpetaDeDatos) {
  marco = ArrancarPrograma(*doc, wxArrayString(), opciones);
  ASSERT_NE(marco, nullptr);
  const fs::path datos(ObtenerCarpetaDatos(wxString()).utf8_string());
  EXPECT_TRUE(fs::is_directory(datos / "imagenes"));
  EXPECT_TRUE(fs::is_directory(datos / "logos"));
  EXPECT_TRUE(fs::exists(datos / "Norvessa.lmb"));
  EXPECT_TRUE(esperas.empty());  // nothing to install, nothing to wait for
  EXPECT_EQ(LeerRegistroCadena("Instalacion", "Primer Uso", ""), "False");
  EXPECT_EQ(doc->avisos, std::vector<int>{13});
  EXPECT_EQ(doc->dialogos, (std::vector<std::string>{"CPropietarioDlg", "CClienteDlg"}));
  ASSERT_EQ(doc->mensajes.size(), 1u);
  EXPECT_TRUE(doc->mensajes[0].StartsWith("Vamos a crear un archivo nuevo."));
  EXPECT_TRUE(marco->IsShown());
  EXPECT_NE(marco->GetMenuBar(), nullptr);
  // The issuer was given: the new file stays open with every button.
  EXPECT_TRUE(doc->HayBaseAbierta());
  EXPECT_EQ(marco->GetTitle(), "Fichero: " + W(datos / "Norvessa.lmb"));
  EXPECT_EQ(Visibles(), std::vector<bool>(11, true));
  EXPECT_EQ(base_prueba::Filas(datos / "Norvessa.lmb", "propietario"), 1);
  EXPECT_EQ(LeerRegistroCadena("Archivos recientes", "Ultimo", ""), W(datos / "Norvessa.lmb"));
}

TEST_F(ArranquePrueba, ConEmisorQuedaAbiertoYSinPausa) {
  EscribirRegistroCadena("Instalacion", "Primer Uso", "False");
  const fs::path f = prueba::CarpetaTemporal() / "negocio.lmb";
  base_prueba::Crear(f, {1, 1, 0, 0});
  EscribirRegistroCadena("Archivos recientes", "Ultimo", W(f));
  marco = ArrancarPrograma(*doc, wxArrayString(), opciones);
  ASSERT_NE(marco, nullptr);
  EXPECT_TRUE(esperas.empty());
  EXPECT_TRUE(doc->HayBaseAbierta());
  EXPECT_EQ(marco->GetTitle(), "Fichero: " + W(f));
  EXPECT_EQ(Visibles(), std::vector<bool>(11, true));
  EXPECT_TRUE(doc->mensajes.empty());
}

// A file named on the command line is opened before the window shows; the
// start-up open does not run and the title names the file open, not the
// one stored from an earlier run.
TEST_F(ArranquePrueba, FicheroEnLaLineaDeOrdenes) {
  EscribirRegistroCadena("Archivos recientes", "Ultimo", "/otro/ultimo.lmb");
  const fs::path f = prueba::CarpetaTemporal() / "argumento.lmb";
  base_prueba::Crear(f, {1, 0, 0, 0});
  wxArrayString argumentos;
  argumentos.push_back(W(f));
  marco = ArrancarPrograma(*doc, argumentos, opciones);
  ASSERT_NE(marco, nullptr);
  EXPECT_TRUE(doc->HayBaseAbierta());
  EXPECT_EQ(doc->m_strFichero, W(f));
  EXPECT_EQ(marco->GetTitle(), "Fichero: " + W(f));
  EXPECT_TRUE(doc->avisos.empty());
  EXPECT_EQ(Visibles(), std::vector<bool>(11, true));
  EXPECT_FALSE(fs::exists(fs::path(ObtenerCarpetaDatos(wxString()).utf8_string()) / "Norvessa.lmb"));
}

// A file named on the command line by a relative path is worked on by its
// full path, so that the last file stored at the end opens from any folder.
TEST_F(ArranquePrueba, FicheroRelativoEnLaLineaDeOrdenesSeGuardaConSuRutaCompleta) {
  const fs::path carpeta = prueba::CarpetaTemporal() / "trabajo";
  fs::create_directories(carpeta);
  base_prueba::Crear(carpeta / "relativo.lmb", {1, 0, 0, 0});
  const wxString antes = wxGetCwd();
  ASSERT_TRUE(wxSetWorkingDirectory(W(carpeta)));
  wxArrayString argumentos;
  argumentos.push_back("relativo.lmb");
  marco = ArrancarPrograma(*doc, argumentos, opciones);
  wxSetWorkingDirectory(antes);
  ASSERT_NE(marco, nullptr);
  EXPECT_TRUE(doc->HayBaseAbierta());
  EXPECT_EQ(doc->m_strFichero, W(carpeta / "relativo.lmb"));
  EXPECT_EQ(doc->m_strEstado, "Fichero: " + W(carpeta / "relativo.lmb"));
  EXPECT_TRUE(doc->OnCloseDocument());
  marco = nullptr;  // closed with the document
  Vaciar();
  EXPECT_EQ(LeerRegistroCadena("Archivos recientes", "Ultimo", ""), W(carpeta / "relativo.lmb"));
}

// The stored last file stays what it was: the next plain start opens it.
TEST_F(ArranquePrueba, FicheroMaloEnLaLineaDeOrdenesTerminaElPrograma) {
  const fs::path bueno = prueba::CarpetaTemporal() / "bueno.lmb";
  base_prueba::Crear(bueno, {1, 0, 0, 0});
  EscribirRegistroCadena("Archivos recientes", "Ultimo", W(bueno));
  const fs::path f = prueba::CarpetaTemporal() / "malo.lmb";
  base_prueba::EscribirBytes(f, "no");
  wxArrayString argumentos;
  argumentos.push_back(W(f));
  EXPECT_EQ(ArrancarPrograma(*doc, argumentos, opciones), nullptr);
  Vaciar();
  EXPECT_EQ(doc->mensajes.size(), 1u);
  doc.reset();  // the end of the run
  EXPECT_EQ(LeerRegistroCadena("Archivos recientes", "Ultimo", ""), W(bueno));
}

// A copy of the program under another name passes the check by name, but
// not the hold on the file: while that copy has the file open, a start on
// the same file says why it does not open it, and ends. Once the copy is
// killed, as a crash would end it, the file opens, and the title names it.
TEST_F(ArranquePrueba, OtraCopiaConOtroNombreTieneElArchivoYUnArranqueNoLoAbre) {
  const fs::path f = prueba::CarpetaTemporal() / "negocio.lmb";
  base_prueba::Crear(f, {1, 2, 0, 0});
  const fs::path copia = prueba::CarpetaTemporal() / "programa" / "facturas_copia";
  fs::copy_file(fs::path(BRINDEL_BIN_DIR) / "brindel", copia);
  fs::permissions(copia, fs::perms::owner_all);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execl(copia.c_str(), copia.c_str(), f.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ASSERT_GT(pid, 0);
  // The copy starts in its own time: what is waited for is its hold on the
  // file (or its end, which fails the test).
  bool tomado = false, terminado = false;
  int estado = 0;
  for (int i = 0; i < 3000 && !tomado && !terminado; ++i) {
    terminado = ::waitpid(pid, &estado, WNOHANG) == pid;
    tomado = !terminado && ArchivoEnUsoPorOtro(W(f));
    if (!tomado && !terminado) ::usleep(50000);
  }
  wxArrayString argumentos;
  argumentos.push_back(W(f));
  if (tomado) {
    EXPECT_EQ(ArrancarPrograma(*doc, argumentos, opciones), nullptr);
    Vaciar();
    ASSERT_EQ(doc->mensajes.size(), 1u);
    EXPECT_TRUE(doc->mensajes[0].Contains(wxString::FromUTF8("está en uso"))) << doc->mensajes[0];
    EXPECT_FALSE(doc->HayBaseAbierta());
  }
  if (!terminado) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &estado, 0);
  }
  ASSERT_TRUE(tomado) << "la copia del programa no llegó a abrir el archivo";

  doc = std::make_unique<DocPrueba>();
  marco = ArrancarPrograma(*doc, argumentos, opciones);
  ASSERT_NE(marco, nullptr);
  EXPECT_TRUE(doc->HayBaseAbierta());
  EXPECT_TRUE(doc->mensajes.empty());
  EXPECT_EQ(marco->GetTitle(), "Fichero: " + W(f));
}

TEST_F(ArranquePrueba, OtraCopiaEnMarchaTerminaEnSilencio) {
  opciones.raizProcesos = W(ProcFalso(true));
  EXPECT_EQ(ArrancarPrograma(*doc, wxArrayString(), opciones), nullptr);
  EXPECT_EQ(esperas, std::vector<int>(3, 1000));
  EXPECT_TRUE(doc->mensajes.empty());
  EXPECT_TRUE(doc->avisos.empty());
  EXPECT_TRUE(wxTopLevelWindows.empty());
  EXPECT_EQ(LeerRegistroCadena("Instalacion", "Primer Uso", ""), "");
}

// A first run as a user lives it, with the program's own windows: the
// getting-started notice, the issuer message, and the issuer form, which the
// user fills and confirms; the new file then stays open with its issuer.
// Only the client form that follows is left out here.
class DocSinFichaCliente : public CMerovanDoc {
 public:
  ~DocSinFichaCliente() override { m_fnActualizarAlSalir = nullptr; }
  int fichasCliente = 0;

 protected:
  bool EjecutarClienteDlg() override {
    ++fichasCliente;
    return false;
  }
};

TEST_F(ArranquePrueba, ConLosDialogosReales) {
  const wxString dc = CalcularDigitosControlCuenta("0049", "1500", "0512345678");
  const wxString iban = CalcularPrefijoIBAN("0049", "1500", dc, "0512345678") + "0049" + "1500" +
                        dc + "0512345678";
  DocSinFichaCliente real;
  wxTEST_DIALOG(marco = ArrancarPrograma(real, wxArrayString(), opciones),
                wxExpectDismissableModal<CAvisos>(wxID_OK).Describe("aviso 13"),
                // The box shows the message's Windows line break as one break.
                ExpectMensaje(wxString::FromUTF8(
                    "Vamos a crear un archivo nuevo.\nPrimero debe introducir los datos de "
                    "la persona o empresa emisora de los recibos o facturas.")),
                ExpectGuion<CPropietarioDlg>([&](CPropietarioDlg* d) {
                  // A file without issuer: no way out but giving one.
                  EXPECT_FALSE(d->FindWindow(wxID_CANCEL)->IsShown());
                  Teclear(static_cast<wxTextCtrl*>(d->FindWindow(IDC_PROP_NOMBRE)),
                          wxString::FromUTF8("Fincas Ñandú"));
                  Teclear(static_cast<wxTextCtrl*>(d->FindWindow(IDC_PROP_IBAN)), iban);
                  PulsarBoton(d, IDC_PROP_CONFIRMAR);
                }));
  ASSERT_NE(marco, nullptr);
  const fs::path f = fs::path(ObtenerCarpetaDatos(wxString()).utf8_string()) / "Norvessa.lmb";
  EXPECT_TRUE(fs::exists(f));
  EXPECT_TRUE(real.HayBaseAbierta());
  EXPECT_EQ(real.m_strFichero, W(f));
  EXPECT_EQ(marco->GetTitle(), "Fichero: " + W(f));
  EXPECT_EQ(real.fichasCliente, 1);
  EXPECT_EQ(base_prueba::Filas(f, "propietario"), 1);
  {
    CDaoDatabase db;
    db.Open(W(f));
    EXPECT_EQ(prueba::Valor(db, "SELECT nombre FROM propietario").ComoTexto(),
              wxString::FromUTF8("Fincas Ñandú"));
    EXPECT_EQ(prueba::Valor(db, "SELECT banco FROM propietario").ComoTexto(), "0049");
    db.Close();
  }

  // Opened again it asks for nothing; "Guardar como" onto itself is refused
  // in a message box and the file stays open and whole.
  EXPECT_TRUE(real.OnOpenDocument(W(f)));
  wxTEST_DIALOG(real.GuardarComo(W(f)),
                wxExpectModal<wxMessageDialog>(wxOK).Describe("Error al guardar"));
  EXPECT_TRUE(real.HayBaseAbierta());
  EXPECT_EQ(base_prueba::Filas(f, "propietario"), 1);
  marco->Destroy();
  Vaciar();
  marco = nullptr;
}

// Settings that cannot be read or written are said once in a message, and
// the start makes no new file for want of a last file it cannot know: the
// user's own file is never buried under a new Norvessa_N.lmb at each start.
TEST_F(ArranquePrueba, AjustesInserviblesSeDicenUnaVezYNoCreanArchivos) {
  const fs::path ajustes(FicheroAjustes().utf8_string());
  const fs::path carpeta = ajustes.parent_path();
  const fs::path datos(ObtenerCarpetaDatos(wxString()).utf8_string());
  const fs::path negocio = prueba::CarpetaTemporal() / "negocio.lmb";
  base_prueba::Crear(negocio, {1, 1, 0, 0});
  const wxString enAjustes = wxString::FromUTF8("«") + FicheroAjustes() + wxString::FromUTF8("»: ");
  const wxString enCarpeta = wxString::FromUTF8("«") + CarpetaAjustes() + wxString::FromUTF8("»: ");
  const wxString sinLeer = wxString::FromUTF8(
      ").\nEl programa sigue con los ajustes de fábrica, sin guardar cambios, y no abre ni crea "
      "ningún archivo: abra el suyo con el menú Archivo.");
  const wxString sinGuardar = wxString::FromUTF8(").\nLos cambios de los ajustes no se guardarán.");
  const wxString sinCrear =
      wxString::FromUTF8("\nNo se crea ningún archivo nuevo: abra o cree el suyo con el menú Archivo.");
  struct Caso {
    const char* nombre;
    bool privilegios;  // the case needs permissions to hold
    std::function<void()> estropear;
    wxString mensaje;
    bool abreUltimo;
  };
  const Caso casos[] = {
      {"una carpeta en su lugar", false, [&] { fs::create_directories(ajustes / "dentro"); },
       wxString::FromUTF8("No se pueden leer los ajustes del programa (") + enAjustes + "es una carpeta" + sinLeer,
       false},
      {"una tuberia en su lugar", false, [&] { ::mkfifo(ajustes.c_str(), 0600); },
       wxString::FromUTF8("No se pueden leer los ajustes del programa (") + enAjustes +
           "no es un fichero corriente" + sinLeer,
       false},
      {"sin permiso de lectura", true,
       [&] {
         EscribirRegistroCadena("Archivos recientes", "Ultimo", W(negocio));
         fs::permissions(ajustes, fs::perms::none);
       },
       wxString::FromUTF8("No se pueden leer los ajustes del programa (") + enAjustes + "permiso denegado" + sinLeer,
       false},
      {"carpeta de solo lectura sin ultimo", true,
       [&] { fs::permissions(carpeta, fs::perms::owner_read | fs::perms::owner_exec); },
       wxString::FromUTF8("No se pueden guardar los ajustes del programa (") + enCarpeta + "permiso denegado" +
           sinGuardar + sinCrear,
       false},
      {"carpeta de solo lectura con ultimo", true,
       [&] {
         EscribirRegistroCadena("Instalacion", "Primer Uso", "False");
         EscribirRegistroCadena("Archivos recientes", "Ultimo", W(negocio));
         fs::permissions(carpeta, fs::perms::owner_read | fs::perms::owner_exec);
       },
       wxString::FromUTF8("No se pueden guardar los ajustes del programa (") + enCarpeta + "permiso denegado" +
           sinGuardar,
       true},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    prueba::SinPrivilegios sinPrivilegios;
    if (caso.privilegios && !sinPrivilegios.Activo()) continue;
    fs::remove_all(carpeta);
    fs::remove_all(datos);
    fs::create_directories(carpeta);
    caso.estropear();
    // Two starts in a row: each says it once, neither makes a file.
    for (int arranque = 0; arranque < 2; ++arranque) {
      SCOPED_TRACE(arranque);
      DocPrueba documento;
      ::alarm(60);  // a start that waits on the settings must not wait for ever
      ESPERAR_MENSAJES(marco = ArrancarPrograma(documento, wxArrayString(), opciones),
                       prueba::MensajeExacto(caso.mensaje));
      ::alarm(0);
      ASSERT_NE(marco, nullptr);
      EXPECT_EQ(documento.HayBaseAbierta(), caso.abreUltimo);
      EXPECT_EQ(documento.m_strFichero, caso.abreUltimo ? W(negocio) : wxString());
      EXPECT_FALSE(fs::exists(datos / "Norvessa.lmb"));
      EXPECT_FALSE(fs::exists(datos / "Norvessa_0.lmb"));
      EXPECT_TRUE(documento.dialogos.empty());
      documento.PonerObservador(nullptr);
      marco->Destroy();
      Vaciar();
      marco = nullptr;
    }
    fs::permissions(carpeta, fs::perms::owner_all);
    if (fs::exists(ajustes) && !fs::is_directory(ajustes))
      fs::permissions(ajustes, fs::perms::owner_read | fs::perms::owner_write);
  }
}

// What crashes in the middle of a write left behind goes at the next start:
// the settings' temporary files, the updater's beside the program, and
// those of database copies in the data folder and beside the last file.
// Anything else of those folders stays.
TEST_F(ArranquePrueba, BorraLosTemporalesQueDejoUnaCaida) {
  EscribirRegistroCadena("Instalacion", "Primer Uso", "False");
  const fs::path trabajo = prueba::CarpetaTemporal() / "trabajo";
  fs::create_directories(trabajo);
  base_prueba::Crear(trabajo / "negocio.lmb", {1, 1, 0, 0});
  EscribirRegistroCadena("Archivos recientes", "Ultimo", W(trabajo / "negocio.lmb"));
  const fs::path config(CarpetaAjustes().utf8_string());
  const fs::path programa(opciones.carpetaPrograma.utf8_string());
  const fs::path datos(ObtenerCarpetaDatos(wxString()).utf8_string());
  fs::create_directories(datos);
  const std::vector<fs::path> abandonados = {
      config / ".ajustes-a1B2c3",       programa / ".brindel.nuevo-Zz9Yy8",
      datos / ".Norvessa.lmb.tmp-000aaa", datos / ".Norvessa.lmb.tmp-000aaa-journal",
      trabajo / ".copia.LMB.tmp-q1w2e3", trabajo / ".negocio.lmb.tmp-abcdef-journal"};
  const std::vector<fs::path> ajenos = {config / ".ajustes.bak",         programa / ".utilidad.nuevo-Zz9Yy8",
                                        programa / "new_brindel",        datos / ".informe.txt.tmp-000aaa",
                                        trabajo / "copia.lmb.tmp-q1w2e3", trabajo / ".negocio.lmb.tmp-corto"};
  for (const auto& f : abandonados) base_prueba::EscribirBytes(f, "resto");
  for (const auto& f : ajenos) base_prueba::EscribirBytes(f, "ajeno");
  marco = ArrancarPrograma(*doc, wxArrayString(), opciones);
  ASSERT_NE(marco, nullptr);
  EXPECT_TRUE(doc->HayBaseAbierta());
  for (const auto& f : abandonados) EXPECT_FALSE(fs::exists(f)) << f;
  for (const auto& f : ajenos) EXPECT_TRUE(fs::exists(f)) << f;
}

// An empty file at a path the list of the copies' temporaries gives, with
// nothing to say which file it is (a crash between its making and that
// note, or a line nobody can vouch for), harms nothing and proves nothing:
// it stays, and the start says where it is, once.
TEST_F(ArranquePrueba, UnTemporalVacioSinIdentidadSeQuedaYSeDice) {
  EscribirRegistroCadena("Instalacion", "Primer Uso", "False");
  const fs::path f = prueba::CarpetaTemporal() / "negocio.lmb";
  base_prueba::Crear(f, {1, 1, 0, 0});
  EscribirRegistroCadena("Archivos recientes", "Ultimo", W(f));
  const fs::path memoria = fs::canonical(prueba::CarpetaTemporal()) / "memoria";
  fs::create_directories(memoria);
  const fs::path vacio = memoria / ".copia.lmb.tmp-Ab12Cd";
  ASSERT_TRUE(RecordarTemporalCopia(vacio.string()));
  base_prueba::EscribirBytes(vacio, "");
  for (int arranque = 0; arranque < 2; ++arranque) {
    SCOPED_TRACE(arranque);
    DocPrueba documento;
    if (arranque == 0)
      ESPERAR_MENSAJES(marco = ArrancarPrograma(documento, wxArrayString(), opciones),
                       prueba::MensajeExacto(wxString::FromUTF8("Una copia de un archivo que no llegó a terminar dejó "
                                                                "vacío el fichero «") +
                                             W(vacio) +
                                             wxString::FromUTF8("». No contiene nada: el programa no lo borra porque "
                                                                "no puede asegurar que sea suyo, pero puede borrarlo "
                                                                "usted.")));
    else
      marco = ArrancarPrograma(documento, wxArrayString(), opciones);
    ASSERT_NE(marco, nullptr);
    EXPECT_TRUE(documento.HayBaseAbierta());
    EXPECT_TRUE(fs::exists(vacio));
    documento.PonerObservador(nullptr);
    marco->Destroy();
    Vaciar();
    marco = nullptr;
  }
}
