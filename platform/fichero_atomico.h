#pragma once
// Replacing a file in one step. The new content is written to a temporary
// file of its own beside the file, flushed to disk and renamed over it, and
// the folder is flushed too: a reader, or the next start after a crash,
// finds either the old file or the whole new one, never part of one. A
// symbolic link is followed to the file it finally names: that file is
// replaced and the link stays as it was.
//
// The temporary file is held locked while it is written, so that
// BorrarTemporalesAbandonados (run at start) removes only what a crash left.
#include <sys/types.h>

#include <wx/string.h>

#include <functional>
#include <string>

struct OpcionesReemplazo {
  // The temporary file is "." + prefijo + "-XXXXXX" in the folder of the
  // file replaced.
  std::string prefijo;
  // Permission bits of the new file; with conservarModo, those of the file
  // replaced when there is one.
  mode_t modo = 0600;
  bool conservarModo = false;
};

// Writes the new content into the temporary file: `fd` is open for writing,
// `ruta` is its path (for a writer that opens it by name, as the database
// engine does). False stops the replacement; the writer may say why in
// `error`, else errno tells.
using EscritorTemporal = std::function<bool(int fd, const std::string& ruta, wxString& error)>;

// Why a replacement failed.
struct FalloReemplazo {
  enum Paso { ninguno, crear, escribir, sustituir } paso = ninguno;
  int numero = 0;        // errno of the failed step; 0 when the writer said why
  wxString causa;        // the writer's text, or the system error in Spanish
  std::string carpeta;   // folder of the temporary file
};

// Replaces the file `destino` (followed through symbolic links) with what
// `escribir` writes. True when done; otherwise `destino` is as it was, no
// temporary file is left, and `fallo` (when given) says why.
bool ReemplazarFichero(const std::string& destino, const OpcionesReemplazo& opciones,
                       const EscritorTemporal& escribir, FalloReemplazo* fallo = nullptr);

// The same with `datos` as the whole new content.
bool ReemplazarFicheroConDatos(const std::string& destino, const OpcionesReemplazo& opciones,
                               const std::string& datos, FalloReemplazo* fallo = nullptr);

// Writes `datos` as the new file `destino` (permission bits `modo`) whole or
// not at all, and never over a file that has the name: the bytes go to a
// file without a name in that folder (with `sinNombre`, where the file
// system can hold one; else to a temporary "." + prefijo + "-XXXXXX" beside
// it, locked while it is written, which BorrarTemporalesAbandonados takes
// when a crash leaves it), are flushed, and only then the file takes its
// name. 0 when done, else the errno value (EEXIST: the name is taken).
int CrearFicheroNuevo(const std::string& destino, const std::string& prefijo, mode_t modo,
                      const std::string& datos, bool sinNombre = true);

// A new empty file "." + prefijo + "-XXXXXX" in `carpeta`, open for
// reading and writing with mode 0600 and held locked (see
// BorrarTemporalesAbandonados); its descriptor, and its path in `ruta`, or -1
// with errno.
int CrearTemporal(const std::string& carpeta, const std::string& prefijo, std::string& ruta);

// Forces the folder's entries to disk: a file that was just given a name
// keeps it after a crash.
void SincronizarCarpeta(const std::string& carpeta);

// The permission bits a new file gets under the user's file-creation mask
// (0644 under the usual 022): for files the user asked to be written.
mode_t ModoFicheroUsuario();

// The system's write(2), or a stand-in with its contract.
using LlamadaEscribir = ssize_t (*)(int fd, const void* datos, size_t largo);

// Writes all `largo` bytes to `fd`, again after an interrupted write and
// after a write that took only part; false on any failure (errno says why).
// A write that takes nothing is a failure too (EIO), not a reason to try
// forever. `escribir` stands in for write(2) when given.
bool EscribirTodo(int fd, const char* datos, size_t largo, LlamadaEscribir escribir = nullptr);

// The path a write to `ruta` reaches: symbolic links followed (a relative
// target taken from the link's folder) to a name that is not a link, which
// may not exist yet. False for a loop of links.
bool ResolverEnlaces(const std::string& ruta, std::string& resuelta);

// Removes from `carpeta` the temporary files that replacements cut short
// left behind: names "." + prefijo + "-XXXXXX" (and the same + "-journal",
// the database engine's journal of such a file) whose prefijo `esNuestro`
// accepts, unless a running replacement holds them. Returns how many went.
int BorrarTemporalesAbandonados(const std::string& carpeta,
                                const std::function<bool(const std::string& prefijo)>& esNuestro);

// The folder of a path ("." when it names none, "/" for a file of the root)
// and its last name.
std::string CarpetaDeRuta(const std::string& ruta);
std::string NombreDeRuta(const std::string& ruta);
