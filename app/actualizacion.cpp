/*
 * Fetches a newer program file, verifies its signature and hands it to a separate updater process.
 * ActualizarPrograma claims the single attempt of the run in an atomic flag and goes on to
 * EjecutarActualizacion, which runs Descargar under a busy box and then shows messages or starts
 * the updater. Descargar reports through result codes, and kActualizacionIniciada is the one that
 * means a verified file is waiting on disk. The end-of-session functions check the user's setting
 * before they start anything.
 */
#include "app/actualizacion.h"

#include "app/firma.h"
#include "app/trabajando.h"
#include "common/ficheros.h"
#include "platform/mensajes.h"
#include "platform/registro.h"

#include <wx/filename.h>

#include <atomic>
#include <spawn.h>
#include <string>
#include <unistd.h>

const char* const kSeccionActualizaciones = "Actualizaciones";
const char* const kValorActualizacionAutomatica = "Actualizacion_automatica";
const char* const kValorServidorActualizaciones = "Servidor";
const char* const kValorClavePublica = "ClavePublica";
const char* const kServidorActualizacionesPorDefecto = "actualizaciones.example.com";
const char* const kNombreProgramaNuevo = "new_brindel";
const char* const kNombrePrograma = "brindel";
const char* const kNombreUtilidad = "utilidad";

namespace {

// The server's paths: the version under /actualizacion/OLDARIS, the program
// file of a version under /actualizacion/OLDARIS<version>.exe, a file the
// user names under /actualizacion/<name>.exe; each signature beside its file
// with ".sig" added.
const char* const kRaizServidor = "/actualizacion";
const char* const kProducto = "OLDARIS";
const char* const kExtensionServidor = ".exe";
const char* const kExtensionFirma = ".sig";
constexpr std::int64_t kLargoFirma = 64;

// Set by the first ActualizarPrograma call and not cleared again, whatever the result of that
// attempt.
std::atomic<bool> g_intentada{false};

wxString Unir(const wxString& carpeta, const wxString& nombre) {
  return wxFileName(carpeta, nombre).GetFullPath();
}

// Carries a key problem out of Descargar, so that the message box comes up after the busy box call
// has returned and not during it.
enum class AvisoClave { ninguno, falta, invalida };

// Leaves a file at `nuevo` only when it returns kActualizacionIniciada; a failed download or
// signature check deletes what was written.
int Descargar(const wxString& nombre, const OpcionesActualizacion& op, const wxString& nuevo,
              AvisoClave& aviso) {
  wxString ruta;
  wxString version;  // what the signature covers after the file's bytes
  if (nombre.empty()) {
    OpcionesHttp http = op.http;
    http.puerto = op.puerto;
    wxString texto = ObtenerTextoHttp(op.servidor, wxString(kRaizServidor) + "/" + kProducto, http);
    long numero = 0;
    if (texto.empty() || !LeerVersionServidor(texto, version, numero)) return kSinRespuestaVersion;
    if (numero == kVersionPrograma) return kProgramaAlDia;
    if (numero < kVersionPrograma) return kVersionServidorAntigua;
    // The path takes the digits as the server wrote them, while the comparison uses the number.
    // With version 9000 here, "9000" is up to date, "8999" is older, and "9001" leads to
    // /actualizacion/OLDARIS9001.exe.
    ruta = wxString(kRaizServidor) + "/" + kProducto + version + kExtensionServidor;
  } else {
    ruta = wxString(kRaizServidor) + "/" + CodificarSegmentoRuta(nombre) + kExtensionServidor;
    // The name takes the version's place in the signed data, unencoded, so a signature made for
    // one name does not fit a file served under another.
    version = nombre;
  }

  // Without a usable key nothing downloaded could be trusted.
  std::string clave;
  // Trim changes the string in place, hence the copy. The key is looked at after the version, so a
  // program that is up to date brings up no message about keys.
  wxString claveLimpia = op.clavePublica;
  if (claveLimpia.Trim(true).Trim(false).empty()) {
    aviso = AvisoClave::falta;
    return kDescargaFallida;
  }
  // The decoded key serves only as a test of its form; the verification below receives the text
  // again.
  if (!DecodificarClavePublica(op.clavePublica, clave)) {
    aviso = AvisoClave::invalida;
    return kDescargaFallida;
  }

  if (DescargarFicheroHttp(op.servidor, ruta, nuevo, op.puerto, op.http) <= 0) {
    ::unlink(nuevo.utf8_string().c_str());
    return kDescargaFallida;
  }
  std::string firma;
  // The signature is fetched only once the file is there, and the check runs only if the signature
  // arrived.
  if (!DescargarBytesHttp(op.servidor, ruta + kExtensionFirma, op.puerto, kLargoFirma, firma,
                          op.http) ||
      VerificarFirmaFichero(nuevo, version, firma, op.clavePublica) != ResultadoFirma::valida) {
    ::unlink(nuevo.utf8_string().c_str());
    return kDescargaFallida;
  }
  return kActualizacionIniciada;
}

}  // namespace

// The outputs are written only on success. Nine digits at most means 999999999, which fits even a
// 32-bit long, so the sum cannot overflow. " 9001\n" gives the digits "9001" and the number 9001;
// "-1" and "9.1" are refused.
bool LeerVersionServidor(const wxString& texto, wxString& digitos, long& numero) {
  wxString t = texto;
  t.Trim(true).Trim(false);
  if (t.empty() || t.length() > 9) return false;
  long valor = 0;
  for (wxUniChar c : t) {
    if (c < '0' || c > '9') return false;
    valor = valor * 10 + (c.GetValue() - '0');
  }
  digitos = t;
  numero = valor;
  return true;
}

bool LanzarUtilidad(const wxString& utilidad, const wxString& nuevo, const wxString& programa) {
  // These strings own the buffers that argv points into, so they must live until posix_spawn has
  // returned.
  std::string argumentos[] = {utilidad.utf8_string(), nuevo.utf8_string(), programa.utf8_string()};
  // Checked beforehand because posix_spawn may report a failed exec only through the child's exit
  // status, which is not read here.
  if (::access(argumentos[0].c_str(), X_OK) != 0) return false;
  char* argv[] = {argumentos[0].data(), argumentos[1].data(), argumentos[2].data(), nullptr};
  // A session of its own, so that the updater outlives this program and its
  // terminal; started directly, never through a shell, and not waited for.
  posix_spawnattr_t atributos;
  if (::posix_spawnattr_init(&atributos) != 0) return false;
  ::posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  int r = ::posix_spawn(&pid, argv[0], nullptr, &atributos, argv, environ);
  ::posix_spawnattr_destroy(&atributos);
  // True means that the process was created, not that the updater has finished or succeeded.
  return r == 0;
}

// The port, the HTTP options and the busy box period keep the defaults of the structure.
OpcionesActualizacion LeerOpcionesActualizacion() {
  OpcionesActualizacion op;
  op.servidor = LeerRegistroCadena(kSeccionActualizaciones, kValorServidorActualizaciones,
                                   kServidorActualizacionesPorDefecto);
  op.clavePublica = LeerRegistroCadena(kSeccionActualizaciones, kValorClavePublica, "");
  op.carpetaPrograma = wxFileName(ObtenerRutaCarpetaPrograma(kNombrePrograma)).GetPath();
  op.lanzarUtilidad = LanzarUtilidad;
  return op;
}

int EjecutarActualizacion(const wxString& nombre, const OpcionesActualizacion& op) {
  // The updater gets absolute paths only; without the program's own folder
  // there is nothing safe to replace.
  if (!wxFileName::DirName(op.carpetaPrograma).IsAbsolute() || op.carpetaPrograma.empty())
    return kDescargaFallida;
  const wxString nuevo = Unir(op.carpetaPrograma, kNombreProgramaNuevo);
  // Stands as the result unless Descargar runs to its end and assigns another.
  int resultado = kDescargaFallida;
  AvisoClave aviso = AvisoClave::ninguno;
  try {
    EjecutarConCajaOcupado(
        "Actualizando el programa", [&] { resultado = Descargar(nombre, op, nuevo, aviso); },
        op.periodoCaja);
  } catch (...) {
    ::unlink(nuevo.utf8_string().c_str());
    return kDescargaFallida;
  }
  if (aviso == AvisoClave::falta) {
    AfxMessageBox(wxString::FromUTF8(
        "No se puede actualizar el programa: no hay clave pública con la que comprobar la firma "
        "de la nueva versión."));
  } else if (aviso == AvisoClave::invalida) {
    AfxMessageBox(wxString::FromUTF8(
        "No se puede actualizar el programa: la clave pública con la que se comprueba la firma "
        "de la nueva versión no es válida."));
  }
  if (resultado != kActualizacionIniciada) return resultado;

  const wxString utilidad = Unir(op.carpetaPrograma, kNombreUtilidad);
  const wxString programa = Unir(op.carpetaPrograma, kNombrePrograma);
  // Options filled by hand may leave the function empty; calling an empty std::function would
  // throw.
  auto lanzar = op.lanzarUtilidad ? op.lanzarUtilidad : LanzarUtilidad;
  // From here a verified file lies at `nuevo`, so a launch that fails has to delete it.
  if (!lanzar(utilidad, nuevo, programa)) {
    ::unlink(nuevo.utf8_string().c_str());
    AfxMessageBox(wxString::FromUTF8("No se pudo iniciar el programa de actualización \"") +
                  utilidad + "\".");
    return kDescargaFallida;
  }
  return kActualizacionIniciada;
}

bool ActualizacionYaIntentada() { return g_intentada.load(); }

int ActualizarPrograma(const wxString& nombre, const OpcionesActualizacion& opciones) {
  // exchange sets the flag and reads its old value in one step, so two threads cannot both get
  // through. A failed attempt uses up the run's chance too.
  if (g_intentada.exchange(true)) return kActualizacionYaIntentada;
  return EjecutarActualizacion(nombre, opciones);
}

int ActualizarPrograma(const wxString& nombre) {
  if (g_intentada.exchange(true)) return kActualizacionYaIntentada;
  // The settings are read only after the guard has let the call through.
  return EjecutarActualizacion(nombre, LeerOpcionesActualizacion());
}

void ActualizarAlFinalizarSesion(const std::function<void()>& actualizar) {
  // A setting that was never written reads as 0, and values other than 1 also leave the update
  // off.
  if (LeerRegistroEntero(kSeccionActualizaciones, kValorActualizacionAutomatica, 0) == 1 && actualizar)
    actualizar();
}

void ActualizarAlFinalizarSesion() {
  ActualizarAlFinalizarSesion([] { ActualizarPrograma(wxString()); });
}

void ActualizarAlFinalizarSesion(const OpcionesActualizacion& opciones) {
  // Capturing by reference is sound because the function is called, if at all, before this one
  // returns.
  ActualizarAlFinalizarSesion([&opciones] { ActualizarPrograma(wxString(), opciones); });
}
