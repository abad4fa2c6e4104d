// Program update against an update server on 127.0.0.1.
#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <filesystem>
#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include "app/actualizacion.h"
#include "entorno_prueba.h"
#include "firma_claves_prueba.h"
#include "http_servidor_prueba.h"
#include "platform/registro.h"
#include "puerto_cerrado.h"

namespace {

namespace fs = std::filesystem;
using prueba::RespuestaHttp;
using prueba::RespuestaSimple;
using prueba::ServidorHttpPrueba;

// Runs the program update against a local HTTP server and compares result codes, requested paths,
// the downloaded file and the arguments given to the updater. Without a name, the update first
// asks for the version, then fetches the program and its .sig; with a name it goes straight to
// those two. A file whose signature holds is left as new_brindel and passed to the launcher; after
// a refused signature it is gone. Server, port, folder, key and launcher travel in the fixture's
// options, so a test adjusts them before the call. ActualizarPrograma works once per run, whereas
// EjecutarActualizacion can be repeated.
struct Lanzamiento {
  wxString utilidad, nuevo, programa;
};

// A program folder, a server and a key pair for one update.
class Actualizacion : public ::testing::Test {
 protected:
  // The server and key members are built before SetUp runs, so their port and public key can be
  // copied into the options here. Tests then change single fields of opciones_ and keep the rest.
  void SetUp() override {
    carpeta_ = prueba::CarpetaTemporal() / "programa";
    fs::create_directories(carpeta_);
    opciones_.servidor = "127.0.0.1";
    opciones_.puerto = servidor_.Puerto();
    opciones_.carpetaPrograma = wxString(carpeta_.string());
    opciones_.clavePublica = claves_.PublicaHex();
    opciones_.http.msConexion = 2000;
    opciones_.http.msRecepcion = 500;
    opciones_.periodoCaja = 10;
    // Stands in for starting a process: it notes the three paths in lanzado_ and answers with
    // lanzar_, read at call time, so a test can make the start fail by clearing that flag. An
    // empty lanzado_ means the update never got as far as the launch.
    opciones_.lanzarUtilidad = [this](const wxString& u, const wxString& n, const wxString& p) {
      lanzado_ = Lanzamiento{u, n, p};
      return lanzar_;
    };
  }

  // The file and its signature, made over the file's bytes followed by the
  // version text it is served under.
  void Publicar(const std::string& ruta, const std::string& programa, const std::string& version) {
    servidor_.Responder(ruta, RespuestaSimple(programa));
    // The version is signed as plain text, while the path is the encoded form the server sees. The
    // two differ for a name such as "mi version/../x", which is requested as
    // "mi%20version%2F..%2Fx".
    servidor_.Responder(ruta + ".sig", RespuestaSimple(claves_.Firmar(programa + version)));
  }

  // The place where the download is written and from which the updater takes it; tests look here
  // to see whether a file was kept or removed.
  fs::path Nuevo() const { return carpeta_ / "new_brindel"; }

  ServidorHttpPrueba servidor_;
  prueba::ParClavesPrueba claves_;
  fs::path carpeta_;
  OpcionesActualizacion opciones_;
  // Keeps its value between calls, so a loop that runs several updates has to reset it before each
  // one.
  std::optional<Lanzamiento> lanzado_;
  bool lanzar_ = true;
  // The literal is split after \x7f because the E of ELF is a hexadecimal digit and would be
  // absorbed into the escape. The explicit length of 8 keeps the zero byte at the end, which a
  // plain C string would drop, so the whole program is 20008 bytes.
  const std::string programa_ = std::string("\x7f" "ELF\2\1\1\0", 8) + std::string(20000, 'p');
};

// The program's own version is 9000 here: the same number is up to date, 8999 is older and 9001
// starts an update.
TEST_F(Actualizacion, ComparaLaVersionDelServidorConLaPropia) {
  struct Caso {
    const char* respuesta;
    int esperado;
    std::vector<std::string> rutas;
  };
  // The paths show where each case stops: only 9001 goes on to the program and its signature. The
  // last four replies have no digits, text after the digits, a path before them, or eleven digits;
  // each is refused before anything from it gets into a download path.
  const Caso casos[] = {
      {"VERSION:9000", kProgramaAlDia, {"/actualizacion/OLDARIS"}},
      {"VERSION:8999", kVersionServidorAntigua, {"/actualizacion/OLDARIS"}},
      {"VERSION:9001\r\n",
       kActualizacionIniciada,
       {"/actualizacion/OLDARIS", "/actualizacion/OLDARIS9001.exe",
        "/actualizacion/OLDARIS9001.exe.sig"}},
      {"VERSION:", kSinRespuestaVersion, {"/actualizacion/OLDARIS"}},
      {"VERSION:9001.exe%0d%0aX", kSinRespuestaVersion, {"/actualizacion/OLDARIS"}},
      {"VERSION:../9001", kSinRespuestaVersion, {"/actualizacion/OLDARIS"}},
      {"VERSION:12345678901", kSinRespuestaVersion, {"/actualizacion/OLDARIS"}},
  };
  Publicar("/actualizacion/OLDARIS9001.exe", programa_, "9001");
  std::size_t vistas = 0;
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.respuesta);
    lanzado_.reset();
    servidor_.Responder("/actualizacion/OLDARIS", RespuestaSimple(caso.respuesta));
    EXPECT_EQ(EjecutarActualizacion("", opciones_), caso.esperado);
    auto rutas = servidor_.RutasPedidas();
    // The server's list of paths grows over the whole loop, so only the part after the first
    // vistas entries belongs to this case. After the first two cases vistas is 2, and the third
    // adds three paths, making it 5.
    EXPECT_EQ(std::vector<std::string>(rutas.begin() + vistas, rutas.end()), caso.rutas);
    vistas = rutas.size();
    EXPECT_EQ(lanzado_.has_value(), caso.esperado == kActualizacionIniciada);
  }
}

TEST_F(Actualizacion, UnaVersionNuevaVerificadaSeEntregaAUtilidadConRutasAbsolutas) {
  servidor_.Responder("/actualizacion/OLDARIS", RespuestaSimple("VERSION:9001"));
  Publicar("/actualizacion/OLDARIS9001.exe", programa_, "9001");
  ASSERT_EQ(EjecutarActualizacion("", opciones_), kActualizacionIniciada);
  ASSERT_TRUE(lanzado_);
  // The launcher gets updater, new file and program in that order, each as a full path under the
  // program folder, so the result does not depend on the current directory.
  EXPECT_EQ(lanzado_->utilidad.utf8_string(), (carpeta_ / "utilidad").string());
  EXPECT_EQ(lanzado_->nuevo.utf8_string(), Nuevo().string());
  EXPECT_EQ(lanzado_->programa.utf8_string(), (carpeta_ / "brindel").string());
  EXPECT_EQ(prueba::LeerFicheroBinario(Nuevo()), programa_);
}

TEST_F(Actualizacion, UnaDescargaIncompletaOMalFirmadaNoSeEntregaYSeBorra) {
  servidor_.Responder("/actualizacion/OLDARIS", RespuestaSimple("VERSION:9002"));
  const std::string ruta = "/actualizacion/OLDARIS9002.exe";
  prueba::ParClavesPrueba otras;
  struct Caso {
    const char* nombre;
    RespuestaHttp programa, firma;
  };
  const Caso casos[] = {
      {"longitud distinta de la anunciada",
       RespuestaHttp{{"HTTP/1.1 200 OK\r\nContent-Length: 30000\r\n\r\n" + programa_}, 0, true},
       RespuestaSimple(claves_.Firmar(programa_))},
      {"firma de otra clave", RespuestaSimple(programa_), RespuestaSimple(otras.Firmar(programa_))},
      {"firma de otro fichero", RespuestaSimple(programa_),
       RespuestaSimple(claves_.Firmar(programa_ + "x"))},
      {"sin firma", RespuestaSimple(programa_),
       RespuestaHttp{{"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"}, 0, true}},
      {"programa no encontrado",
       RespuestaHttp{{"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"}, 0, true},
       RespuestaSimple(claves_.Firmar(programa_))},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    lanzado_.reset();
    // Registering a path again replaces its earlier answer, so one version and one path serve all
    // the cases.
    servidor_.Responder(ruta, caso.programa);
    servidor_.Responder(ruta + ".sig", caso.firma);
    EXPECT_EQ(EjecutarActualizacion("", opciones_), kDescargaFallida);
    EXPECT_FALSE(lanzado_);
    // Checked after each case, since a leftover file from one would otherwise be taken for the
    // result of the next.
    EXPECT_FALSE(fs::exists(Nuevo()));
  }
}

// The signature covers the version too: a signed build of one version served
// as another one is refused, and so is a signature over the file alone.
TEST_F(Actualizacion, LaFirmaCubreLaVersionAnunciada) {
  servidor_.Responder("/actualizacion/OLDARIS", RespuestaSimple("VERSION:9002"));
  const std::string ruta = "/actualizacion/OLDARIS9002.exe";
  servidor_.Responder(ruta, RespuestaSimple(programa_));
  // The order of the signed bytes counts: the program followed by 9002 passes, while 9002 followed
  // by the program is refused, although both hold the same pieces. The accepted case comes last,
  // so no earlier success can leave a file behind for the refused ones.
  const struct {
    const char* nombre;
    std::string firmado;
    int esperado;
  } casos[] = {
      {"una version anterior servida como nueva", programa_ + "9001", kDescargaFallida},
      {"firma del fichero solo", programa_, kDescargaFallida},
      {"firma con otra version delante", "9002" + programa_, kDescargaFallida},
      {"firma del fichero y su version", programa_ + "9002", kActualizacionIniciada},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    lanzado_.reset();
    servidor_.Responder(ruta + ".sig", RespuestaSimple(claves_.Firmar(caso.firmado)));
    EXPECT_EQ(EjecutarActualizacion("", opciones_), caso.esperado);
    EXPECT_EQ(lanzado_.has_value(), caso.esperado == kActualizacionIniciada);
    EXPECT_EQ(fs::exists(Nuevo()), caso.esperado == kActualizacionIniciada);
  }
  // A file asked for by name is signed over its bytes followed by the name.
  lanzado_.reset();
  servidor_.Responder("/actualizacion/especial.exe", RespuestaSimple(programa_));
  servidor_.Responder("/actualizacion/especial.exe.sig", RespuestaSimple(claves_.Firmar(programa_)));
  EXPECT_EQ(EjecutarActualizacion("especial", opciones_), kDescargaFallida);
  servidor_.Responder("/actualizacion/especial.exe.sig", RespuestaSimple(claves_.Firmar(programa_ + "especial")));
  EXPECT_EQ(EjecutarActualizacion("especial", opciones_), kActualizacionIniciada);
}

// A given name becomes one path segment: the space turns into %20 and each slash into %2F, so the
// dots in "mi version/../x" cannot climb out of the folder. The four expected paths also show that
// no version was asked for.
TEST_F(Actualizacion, UnNombreDadoSePideTalCualSinPreguntarLaVersion) {
  Publicar("/actualizacion/brindel_prueba.exe", programa_, "brindel_prueba");
  Publicar("/actualizacion/mi%20version%2F..%2Fx.exe", programa_, "mi version/../x");
  EXPECT_EQ(EjecutarActualizacion("brindel_prueba", opciones_), kActualizacionIniciada);
  EXPECT_EQ(EjecutarActualizacion("mi version/../x", opciones_), kActualizacionIniciada);
  EXPECT_EQ(servidor_.RutasPedidas(),
            (std::vector<std::string>{"/actualizacion/brindel_prueba.exe",
                                      "/actualizacion/brindel_prueba.exe.sig",
                                      "/actualizacion/mi%20version%2F..%2Fx.exe",
                                      "/actualizacion/mi%20version%2F..%2Fx.exe.sig"}));
}

TEST_F(Actualizacion, UnServidorCaidoOUnFicheroQueNoSePuedeEscribirDanMenosCuatro) {
  REQUIERE_PANTALLA();
  Publicar("/actualizacion/brindel_prueba.exe", programa_, "brindel_prueba");
  // Where the download should go stands a folder: the file cannot be written.
  fs::create_directories(Nuevo() / "ocupado");
  EXPECT_EQ(EjecutarActualizacion("brindel_prueba", opciones_), kDescargaFallida);
  EXPECT_FALSE(lanzado_);
  EXPECT_TRUE(fs::is_directory(Nuevo() / "ocupado"));
  fs::remove_all(Nuevo());

  // Nobody listens any more: the client says so in its box.
  opciones_.puerto = prueba::PuertoCerrado();
  int r = 0;
  wxTEST_DIALOG(r = EjecutarActualizacion("brindel_prueba", opciones_),
                wxExpectModal<wxMessageDialog>(wxOK).Describe("No se puede conectar con el servidor."));
  EXPECT_EQ(r, kDescargaFallida);
  EXPECT_FALSE(lanzado_);
  EXPECT_FALSE(fs::exists(Nuevo()));
}

TEST_F(Actualizacion, SinClavePublicaNoSeDescargaNadaYSeDicePorQue) {
  REQUIERE_PANTALLA();
  servidor_.Responder("/actualizacion/OLDARIS", RespuestaSimple("VERSION:9001"));
  Publicar("/actualizacion/OLDARIS9001.exe", programa_, "9001");
  // Neither value is a usable key, and both must end the same way: one message box, a failed
  // download and no file.
  for (const wxString& clave : {wxString(""), wxString("no es una clave")}) {
    SCOPED_TRACE(clave.utf8_string());
    opciones_.clavePublica = clave;
    int r = 0;
    wxTEST_DIALOG(r = EjecutarActualizacion("", opciones_), wxExpectModal<wxMessageDialog>(wxOK));
    EXPECT_EQ(r, kDescargaFallida);
    EXPECT_FALSE(lanzado_);
    EXPECT_FALSE(fs::exists(Nuevo()));
  }
  // The version request is allowed, but nothing beyond it: the key is judged before the program or
  // its signature is asked for.
  for (const auto& ruta : servidor_.RutasPedidas()) EXPECT_EQ(ruta, "/actualizacion/OLDARIS");
}

TEST_F(Actualizacion, SiUtilidadNoArrancaLaActualizacionFallaConAviso) {
  REQUIERE_PANTALLA();
  servidor_.Responder("/actualizacion/OLDARIS", RespuestaSimple("VERSION:9001"));
  Publicar("/actualizacion/OLDARIS9001.exe", programa_, "9001");
  // Everything up to the launch succeeds here, so the verified file exists when the launcher
  // refuses. The update must then remove it and report the failure in a box.
  lanzar_ = false;
  int r = 0;
  wxTEST_DIALOG(r = EjecutarActualizacion("", opciones_), wxExpectModal<wxMessageDialog>(wxOK));
  EXPECT_EQ(r, kDescargaFallida);
  EXPECT_FALSE(fs::exists(Nuevo()));
  // The real starter refuses a missing updater.
  EXPECT_FALSE(LanzarUtilidad(wxString((carpeta_ / "utilidad").string()),
                              wxString(Nuevo().string()), wxString((carpeta_ / "brindel").string())));
}

TEST_F(Actualizacion, SinCarpetaAbsolutaDelProgramaNoSeHaceNada) {
  servidor_.Responder("/actualizacion/OLDARIS", RespuestaSimple("VERSION:9001"));
  Publicar("/actualizacion/OLDARIS9001.exe", programa_, "9001");
  // None of these is an absolute path. The folder is checked before any network traffic, which is
  // why the server ends with no requests at all, not even for the version.
  for (const char* carpeta : {"", "programa", "./programa"}) {
    SCOPED_TRACE(carpeta);
    opciones_.carpetaPrograma = carpeta;
    EXPECT_EQ(EjecutarActualizacion("", opciones_), kDescargaFallida);
  }
  EXPECT_TRUE(servidor_.Peticiones().empty());
  EXPECT_FALSE(lanzado_);
}

// Needs a run in which no update has been tried yet, as the first check confirms.
TEST_F(Actualizacion, SoloLaPrimeraLlamadaDeUnaEjecucionActualiza) {
  servidor_.Responder("/actualizacion/OLDARIS", RespuestaSimple("VERSION:9000"));
  EXPECT_FALSE(ActualizacionYaIntentada());
  EXPECT_EQ(ActualizarPrograma("", opciones_), kProgramaAlDia);
  // The attempt is what counts, not its success: the program was already up to date, yet every
  // later call is turned away, whatever its name or options, and the server sees a single request.
  EXPECT_TRUE(ActualizacionYaIntentada());
  EXPECT_EQ(ActualizarPrograma("", opciones_), kActualizacionYaIntentada);
  EXPECT_EQ(ActualizarPrograma("otro", opciones_), kActualizacionYaIntentada);
  EXPECT_EQ(ActualizarPrograma(""), kActualizacionYaIntentada);
  EXPECT_EQ(servidor_.RutasPedidas().size(), 1u);
}

TEST_F(Actualizacion, AlFinalizarLaSesionSoloActualizaSiEstaActivadaYUnaVez) {
  servidor_.Responder("/actualizacion/OLDARIS", RespuestaSimple("VERSION:8000"));
  // Getting the default 7 back proves that the entry is absent, so the next call tests the
  // behaviour without any stored choice.
  EXPECT_EQ(LeerRegistroEntero("Actualizaciones", "Actualizacion_automatica", 7), 7);
  ActualizarAlFinalizarSesion(opciones_);
  // A session end with updating switched off must not use up the single attempt; otherwise the
  // calls after the setting is turned on would do nothing.
  EXPECT_FALSE(ActualizacionYaIntentada());
  EXPECT_TRUE(servidor_.RutasPedidas().empty());

  EscribirRegistroEntero("Actualizaciones", "Actualizacion_automatica", 1);
  ActualizarAlFinalizarSesion(opciones_);
  ActualizarAlFinalizarSesion(opciones_);  // the session ends twice
  ActualizarAlFinalizarSesion();
  EXPECT_TRUE(ActualizacionYaIntentada());
  // Version 8000 is older than the program's own, so the one attempt stops after the version
  // request and the count stays at 1 however often the session ends.
  EXPECT_EQ(servidor_.RutasPedidas().size(), 1u);
}

TEST(ActualizacionAjustes, ElServidorPorDefectoEsUnDominioDeEjemploYNoHayClave) {
  OpcionesActualizacion op = LeerOpcionesActualizacion();
  EXPECT_EQ(op.servidor, "actualizaciones.example.com");
  EXPECT_TRUE(op.clavePublica.empty());
  EXPECT_EQ(op.puerto, 80);
  EXPECT_FALSE(op.carpetaPrograma.empty());
  EscribirRegistroCadena("Actualizaciones", "Servidor", "descargas.example.org");
  EscribirRegistroCadena("Actualizaciones", "ClavePublica", "abc");
  // The options are read from the settings on each call, so values written after the first read
  // show up in the second. The key text comes back as stored, since reading does not check its
  // form: "abc" is accepted here.
  op = LeerOpcionesActualizacion();
  EXPECT_EQ(op.servidor, "descargas.example.org");
  EXPECT_EQ(op.clavePublica, "abc");
}

TEST(ActualizacionVersion, SoloDigitos) {
  struct Caso {
    const char* texto;
    bool valida;
    long numero;
  };
  // Blanks and line ends around the digits are dropped, but a blank between them, a letter or a
  // sign makes the text invalid. Nine digits pass, leading zeros included, so "000009000" gives
  // 9000; ten are refused, which keeps the number within a 32-bit long.
  const Caso casos[] = {{"9001", true, 9001},     {" 9001\r\n", true, 9001}, {"", false, 0},
                        {"90 01", false, 0},      {"9001a", false, 0},       {"-9001", false, 0},
                        {"1234567890", false, 0}, {"000009000", true, 9000}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.texto);
    wxString digitos;
    // A starting value that no case expects, so a valid text whose number was never written would
    // fail the comparison.
    long numero = -7;
    EXPECT_EQ(LeerVersionServidor(caso.texto, digitos, numero), caso.valida);
    if (caso.valida) {
      EXPECT_EQ(numero, caso.numero);
    }
  }
}

}  // namespace

namespace {

// The whole road: version, signed download, the real updater started by
// absolute path, and the program file replaced with its run bit kept.
TEST_F(Actualizacion, DeLaDescargaAlProgramaSustituidoPorUtilidad) {
  REQUIERE_PANTALLA();
  const fs::path utilidad = fs::path(BRINDEL_BIN_DIR) / "utilidad";
  if (!fs::exists(utilidad)) GTEST_SKIP() << "utilidad no está construido";
  fs::copy_file(utilidad, carpeta_ / "utilidad");
  // The stream is a temporary, so the file is flushed and closed at the end of the statement,
  // before its permissions are set and the updater touches it.
  std::ofstream(carpeta_ / "brindel", std::ios::binary) << "programa viejo";
  // Mode 0750, compared again at the end: the replacement must carry over these bits and not those
  // of the downloaded file.
  fs::permissions(carpeta_ / "brindel", fs::perms::owner_all | fs::perms::group_read |
                                            fs::perms::group_exec);
  servidor_.Responder("/actualizacion/OLDARIS", RespuestaSimple("VERSION:9001"));
  Publicar("/actualizacion/OLDARIS9001.exe", programa_, "9001");
  // The real starter takes the place of the recording lambda, so lanzado_ stays empty in this test
  // and the result is judged from the files alone.
  opciones_.lanzarUtilidad = LanzarUtilidad;

  ASSERT_EQ(EjecutarActualizacion("", opciones_), kActualizacionIniciada);
  auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // The updater runs as a process of its own, so the replacement comes some time after the call
  // returns. The loop compares the whole contents every 100 milliseconds and handles pending
  // events meanwhile; after 30 seconds it gives up, and the check below reports the failure.
  while (prueba::LeerFicheroBinario(carpeta_ / "brindel") != programa_ &&
         std::chrono::steady_clock::now() < limite) {
    prueba::ProcesarEventos();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(prueba::LeerFicheroBinario(carpeta_ / "brindel"), programa_);
  EXPECT_EQ(fs::status(carpeta_ / "brindel").permissions() & fs::perms::all,
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

}  // namespace
