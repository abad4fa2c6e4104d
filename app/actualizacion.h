#pragma once
// Program update: asks the update server for the current version, downloads
// a newer program file with its detached signature, checks the signature and
// starts the updater `utilidad`, which puts the file in place of the program.
#include "platform/http.h"

#include <wx/string.h>

#include <functional>

// This program's own version number.
constexpr int kVersionPrograma = 9000;

// Settings of the update, section "Actualizaciones".
extern const char* const kSeccionActualizaciones;         // "Actualizaciones"
extern const char* const kValorActualizacionAutomatica;   // "Actualizacion_automatica" (0/1)
extern const char* const kValorServidorActualizaciones;   // host name of the update server
extern const char* const kValorClavePublica;              // Ed25519 public key, hex or base64
extern const char* const kServidorActualizacionesPorDefecto;

// Where and how an update runs. LeerOpcionesActualizacion fills it from the
// settings and the program's own folder; tests give their own.
struct OpcionesActualizacion {
  wxString servidor;
  int puerto = 80;
  wxString carpetaPrograma;   // holds the program, the updater and the download
  wxString clavePublica;
  OpcionesHttp http;
  int periodoCaja = 500;      // tick of the busy box, milliseconds
  // Starts the updater with the absolute paths of the verified file and of
  // the program; false when it could not be started.
  std::function<bool(const wxString& utilidad, const wxString& nuevo, const wxString& programa)>
      lanzarUtilidad;
};

OpcionesActualizacion LeerOpcionesActualizacion();

// Results of ActualizarPrograma.
enum : int {
  kActualizacionYaIntentada = 2,
  kActualizacionIniciada = 1,
  kProgramaAlDia = 0,
  kVersionServidorAntigua = -1,
  kSinRespuestaVersion = -3,
  kDescargaFallida = -4,
};

// Runs the update at most once per run of the program (every later call
// returns 2). `nombre` empty: ask the server for the version first; else
// download the file the user named. The busy box shows meanwhile.
int ActualizarPrograma(const wxString& nombre);
int ActualizarPrograma(const wxString& nombre, const OpcionesActualizacion& opciones);

// True once an update was attempted in this run.
bool ActualizacionYaIntentada();

// The update without the once-per-run guard.
int EjecutarActualizacion(const wxString& nombre, const OpcionesActualizacion& opciones);

// What the end of a session runs: `actualizar` (the program update), when
// automatic updates are on ("Actualizaciones"/"Actualizacion_automatica" is
// 1). Safe to call more than once; only the first update of a run works.
void ActualizarAlFinalizarSesion(const std::function<void()>& actualizar);
void ActualizarAlFinalizarSesion();  // with ActualizarPrograma
void ActualizarAlFinalizarSesion(const OpcionesActualizacion& opciones);

// Reads the version text of the server: digits only (blanks and line ends
// around them are dropped), at most nine. False for anything else.
bool LeerVersionServidor(const wxString& texto, wxString& digitos, long& numero);

// Starts `utilidad` with the two absolute paths as its arguments, without a
// shell and without waiting for it.
bool LanzarUtilidad(const wxString& utilidad, const wxString& nuevo, const wxString& programa);

// File names in the program folder.
extern const char* const kNombreProgramaNuevo;   // "new_brindel"
extern const char* const kNombrePrograma;        // "brindel"
extern const char* const kNombreUtilidad;        // "utilidad"
