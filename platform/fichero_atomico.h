#pragma once
// Replacing a file in one step. The new content is written to a temporary
// file of its own beside the file, flushed to disk and only then given the
// file's name, and the folder is flushed too: a reader, or the next start
// after a crash, finds either the old file or the whole new one, never part
// of one. A symbolic link is followed to the file it finally names: that
// file is replaced and the link stays as it was.
//
// A temporary file with a name is held locked while it is written, so that
// BorrarTemporalesAbandonados (run at start) removes only what a crash left.
#include <sys/stat.h>
#include <sys/types.h>

#include <wx/string.h>

#include <functional>
#include <string>

struct OpcionesReemplazo {
  // The temporary file is "." + prefijo + "-XXXXXX" in the folder of the
  // file replaced; without a prefijo, the name of that file stands in it.
  std::string prefijo;
  // Permission bits of the new file; with conservarModo, those of the file
  // replaced when there is one.
  mode_t modo = 0600;
  bool conservarModo = false;
  // The bytes go to a file without any name where the file system can hold
  // one, so that a crash while they are written leaves nothing; the named
  // temporary is then needed only for the instant the new file takes the
  // old one's place. Without it, the temporary has its name throughout (a
  // writer may open it by that name, as the database engine does).
  bool sinNombre = false;
  // A new file only: a file or a link that has the name is never replaced
  // (putting the file in place fails with EEXIST), nor is a link followed.
  bool soloNuevo = false;
  // The exact path the named temporary takes, chosen beforehand with
  // ElegirRutaTemporal so that the caller can note it before the file
  // exists; it is made there only, never over anything. Empty: a name of
  // its own, chosen as it is made.
  std::string temporal;
};

// Why a replacement failed.
struct FalloReemplazo {
  enum Paso { ninguno, crear, escribir, sustituir } paso = ninguno;
  int numero = 0;        // errno of the failed step; 0 when the writer said why
  wxString causa;        // the writer's text, or the system error in Spanish
  std::string carpeta;   // folder of the temporary file
};

// The one writer of a file that takes the place of another: opened, written
// (in blocks, or by a writer of its own through Descriptor), closed, and
// put in place only once every write has succeeded. Every write is checked;
// after the first failure nothing more is written and the failure stays in
// DatosFallo(). Until it is put in place the temporary goes with the object.
class FicheroTemporal {
 public:
  FicheroTemporal(std::string destino, OpcionesReemplazo opciones);
  // A file of the user's: written without a name, given the permission bits
  // a new file of the user gets (unless PonerModo says others).
  explicit FicheroTemporal(const wxString& rutaFinal);
  virtual ~FicheroTemporal();  // removes the temporary file unless it was put in place
  FicheroTemporal(const FicheroTemporal&) = delete;
  FicheroTemporal& operator=(const FicheroTemporal&) = delete;

  // Creates the temporary file (private to the user until it is put in place).
  bool Abrir();
  // Writes the bytes (gathered into blocks on their way to the disk); false
  // once a write has failed.
  bool Escribir(const std::string& bytes) { return Escribir(bytes.data(), bytes.size()); }
  virtual bool Escribir(const char* datos, size_t largo);
  // Writes what is pending and forces it to disk. The file stays readable
  // at RutaTemporal until it is put in place or dropped.
  bool Cerrar();
  // Every block handed to the disk is also handed to `copia`, once written:
  // a check may read the document as it goes to the file instead of reading
  // the file again. Empty: none.
  void AlEscribir(std::function<void(const char* datos, size_t largo)> copia) { m_copia = std::move(copia); }
  // Gives the closed file its permission bits and the final path (replacing
  // what had it, unless soloNuevo).
  bool PonerEnSuSitio();
  // Removes the temporary file (nothing once it is in place).
  void Descartar();

  // Writes what is left to read of the open file `origen`, in blocks. Past
  // `maximo` bytes (when not negative) it stops and fails with EFBIG.
  bool CopiarDe(int origen, long long maximo = -1);
  // The exact path of the named temporary (OpcionesReemplazo::temporal),
  // before Abrir.
  void PonerRutaTemporal(const std::string& ruta) { m_opciones.temporal = ruta; }
  // The permission bits the file takes in place.
  void PonerModo(mode_t modo) {
    m_opciones.modo = modo;
    m_opciones.conservarModo = false;
  }

  // The open temporary, for a writer that writes it itself (not through
  // Escribir), and its path (for one that opens it by name); -1 and empty
  // when it is not open.
  int Descriptor() const { return m_fd; }
  const std::string& RutaTemporal() const { return m_rutaTemporal; }

  // Notes a failure of whoever writes the file (the first one is kept):
  // `texto` says why, or else the system's words for `numero`.
  void Fallo(const wxString& texto, int numero = 0);
  bool HayError() const { return m_fallo.paso != FalloReemplazo::ninguno; }
  const FalloReemplazo& DatosFallo() const { return m_fallo; }
  const wxString& UltimoError() const { return m_fallo.causa; }
  // The system's error number of that failure; 0 when it had none.
  int NumeroError() const { return m_fallo.numero; }

 protected:
  // The one place where blocks go to the disk; false (with errno set) when
  // they could not all be written.
  virtual bool EscribirEnDisco(int fd, const char* datos, size_t largo);

 private:
  void Fallar(FalloReemplazo::Paso paso, const wxString& texto, int numero);
  void FalloSistema(FalloReemplazo::Paso paso, int numero);
  bool Vaciar();
  bool DarNombreFinal();

  std::string m_ruta;       // as asked for
  OpcionesReemplazo m_opciones;
  std::string m_destino;    // the file it names, links followed
  std::string m_nombrada;   // the temporary name, when the file has one
  std::string m_rutaTemporal;
  int m_fd = -1;
  bool m_cerrado = false;
  std::string m_pendiente;
  size_t m_escritos = 0;  // bytes written through Escribir
  size_t m_enviados = 0;  // of those, handed to the disk before the end
  std::function<void(const char*, size_t)> m_copia;
  bool m_enSuSitio = false;
  FalloReemplazo m_fallo;
};

// Writes the new content into the temporary file: `fd` is open for writing,
// `ruta` is its path (for a writer that opens it by name, as the database
// engine does). False stops the replacement; the writer may say why in
// `error`, else errno tells.
using EscritorTemporal = std::function<bool(int fd, const std::string& ruta, wxString& error)>;

// Replaces the file `destino` (followed through symbolic links) with what
// `escribir` writes. True when done; otherwise `destino` is as it was, no
// temporary file is left, and `fallo` (when given) says why.
bool ReemplazarFichero(const std::string& destino, const OpcionesReemplazo& opciones,
                       const EscritorTemporal& escribir, FalloReemplazo* fallo = nullptr);

// The same with `datos` as the whole new content.
bool ReemplazarFicheroConDatos(const std::string& destino, const OpcionesReemplazo& opciones,
                               const std::string& datos, FalloReemplazo* fallo = nullptr);

// Writes `datos` as the new file `destino` (permission bits `modo`) whole or
// not at all, and never over a file or link that has the name: a
// FicheroTemporal with soloNuevo, without a name where the file system can
// hold one when `sinNombre`, else under "." + prefijo + "-XXXXXX". 0 when
// done, else the errno value (EEXIST: the name is taken).
int CrearFicheroNuevo(const std::string& destino, const std::string& prefijo, mode_t modo,
                      const std::string& datos, bool sinNombre = true);

// The permission bits a new file gets under the user's file-creation mask
// (0644 under the usual 022): for files the user asked to be written. The
// mask is read, never set (it is the whole process's); where the system does
// not show it, 0600.
mode_t ModoFicheroUsuario();

// The system's write(2), or a stand-in with its contract.
using LlamadaEscribir = ssize_t (*)(int fd, const void* datos, size_t largo);

// Writes all `largo` bytes to `fd`, again after an interrupted write and
// after a write that took only part; false on any failure (errno says why).
// A write that takes nothing is a failure too (EIO), not a reason to try
// forever. `escribir` stands in for write(2) when given.
bool EscribirTodo(int fd, const char* datos, size_t largo, LlamadaEscribir escribir = nullptr);

// The system's readlink(2), or a stand-in with its contract.
using LlamadaLeerEnlace = ssize_t (*)(const char* ruta, char* destino, size_t largo);

// The path a write to `ruta` reaches: symbolic links followed (a relative
// target taken from the link's folder) to a name that is not a link, which
// may not exist yet. A link whose text grows while it is read is read again
// whole. False, with errno, for a loop of links (ELOOP) and for a link that
// cannot be read once it was seen (removed or replaced meanwhile): the
// answer is never a link's own name. `leerEnlace` stands in for readlink(2)
// when given.
bool ResolverEnlaces(const std::string& ruta, std::string& resuelta, LlamadaLeerEnlace leerEnlace = nullptr);

// A path read back from a record as the program wrote it: absolute, with
// no empty, "." or ".." part and no "/" at its end.
bool RutaAbsolutaNormal(const std::string& ruta);

// A fresh, exact path for the named temporary of a replacement of
// `destino`: "." + prefijo (the final name, links followed, when empty) +
// "-" + six random letters or digits, in the folder of the file replaced,
// that folder written without links. The caller notes it before the
// temporary is made (OpcionesReemplazo::temporal), so that nothing but that
// file is ever removed for it. Empty when the folder cannot be found.
std::string ElegirRutaTemporal(const std::string& destino, const std::string& prefijo = std::string());

// What became of a noted temporary.
enum class BorradoTemporal {
  borrado,  // it was the program's and is gone
  noEsta,   // nothing has the name (or its folder is not there)
  enUso,    // a running writer holds it
  ajeno,    // something that is not, or may not be, the program's: left alone
};

// Removes the temporary `ruta` that the program noted before making it, and
// only while it still is what the program made: `ruta` is
// RutaAbsolutaNormal, its folder has no link on the way, its name is a
// temporary's ("." + name + "-" + six letters or digits), it is a regular
// file (a link is never followed, a FIFO never waited for), no running
// writer holds it, and `esSuyo`, handed the file open for reading at its
// start and its status, accepts what it holds.
BorradoTemporal BorrarTemporalAnotado(const std::string& ruta,
                                      const std::function<bool(int fd, const struct stat& st)>& esSuyo);

// Removes from the folder of `rutaFinal` (followed through links) what a
// FicheroTemporal for that path without a prefijo left behind when the
// program was stopped; how many files went.
int BorrarTemporalesDe(const wxString& rutaFinal);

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
