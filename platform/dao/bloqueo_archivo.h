#pragma once
// The program's hold on a database file. A file is worked on by one process
// at a time: while a process has it open, another one (another copy of the
// program, under any name, by any user, from any machine that shares the
// folder) is refused at its open, and no copy is put in its place.
//
// The hold is an advisory lock of the system on the file, which the system
// drops when the process ends, however it ends: a crash never leaves a file
// held. It is a lock of an open file description (F_OFD_SETLK) on one byte
// the database engine never locks itself (the engine's own locks start at
// 1 GiB and span 512 + 2 bytes), so that the two never meet; and since
// closing any descriptor of a file drops the engine's locks of the whole
// process on it, the descriptor of the hold stays open for as long as any
// connection of this process works on the file.
//
// Within one process a file has one hold, shared by every open of it (by
// any path that leads to it) and let go when the last of them ends.
#include <string>
#include <sys/types.h>

#include <wx/string.h>

// Why a file may be held.
enum class UsoArchivo {
  lectura,     // to read it: refused while another process writes it
  escritura,   // to work on it: refused while another process has it open
  sustitucion  // to put another file in its place: the same, and also
               // while another process only reads it
};

class BloqueoArchivo {
 public:
  BloqueoArchivo() = default;
  ~BloqueoArchivo();
  // Another share of the same hold.
  BloqueoArchivo(const BloqueoArchivo& otro);
  BloqueoArchivo& operator=(const BloqueoArchivo& otro);
  BloqueoArchivo(BloqueoArchivo&& otro) noexcept;
  BloqueoArchivo& operator=(BloqueoArchivo&& otro) noexcept;

  bool Tomado() const { return m_tomado; }
  // Lets this share go; the lock goes with the last share of the process.
  void Soltar();
  // A descriptor open on the held file, for positioned reads only; -1
  // when nothing is held. Never to be closed by the caller.
  int Descriptor() const;

 private:
  friend BloqueoArchivo BloquearArchivo(const wxString& ruta, UsoArchivo uso);
  // The file held: its device and node.
  dev_t m_dispositivo = 0;
  ino_t m_inodo = 0;
  bool m_tomado = false;
};

// Holds the file at `ruta` (links followed) for `uso`, or raises
// CDaoException: DAO_ERROR_ARCHIVO_EN_USO when another process has it, and
// for a path that is not a file that can be opened, the code and Spanish
// text of why (DescribirRutaNoAbrible). A file that cannot be written is
// held for reading whatever the use (its open is refused later, with its own
// message, where writing matters). Nothing of the file is changed.
BloqueoArchivo BloquearArchivo(const wxString& ruta, UsoArchivo uso);

// The refusal of a file whose name was given to another file while it was
// being opened (DAO_ERROR_ARCHIVO_EN_USO, the path named).
[[noreturn]] void LanzarArchivoSustituido(const wxString& ruta);

// Whether another process holds the file at `ruta` (for any use). False for
// a path that names no regular file. Opens no descriptor on a file this
// process holds.
bool ArchivoEnUsoPorOtro(const wxString& ruta);

// The refusal of a path that names no regular file, or none this user may
// open, as a CDaoException (the path is named in its text): a missing file,
// a folder, a named pipe, a device, a loop of symbolic links. Returns
// normally for a regular file; never opens the path.
void DescribirRutaNoAbrible(const wxString& ruta);
