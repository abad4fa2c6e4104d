#pragma once
// A file written whole before it takes its final path, and put in place only
// once every write has succeeded: the final path then holds either the
// complete new file or whatever it held before, never a part.
//
// The bytes go to a file without a name in the folder of the final path
// (where the file system can hold one), so that a crash while they are
// written leaves nothing behind. Where it cannot, and for the instant in
// which a new file takes the place of an old one, the file has a temporary
// name "." + final name + "-XXXXXX" beside it, held locked;
// BorrarTemporalesDe removes what a crash left under such names. A final
// path that is a symbolic link is followed: the file it names is replaced
// and the link stays.
//
// Every write is checked; after the first failure nothing more is written
// and the failure's text stays in UltimoError().
#include <sys/types.h>

#include <wx/string.h>

#include <functional>
#include <string>

class FicheroTemporal {
 public:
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
  // Gives the closed file the final path (replacing what had it), with the
  // permissions a new file of the user gets.
  bool PonerEnSuSitio();
  // Removes the temporary file (nothing once it is in place).
  void Descartar();

  // Writes what is left to read of the open file `origen`, in blocks. Past
  // `maximo` bytes (when not negative) it stops and fails with EFBIG.
  bool CopiarDe(int origen, long long maximo = -1);
  // The permission bits the file takes in place; without a call, those a
  // new file of the user gets.
  void PonerModo(mode_t modo) { m_modo = modo; m_modoPuesto = true; }

  const wxString& RutaFinal() const { return m_rutaFinal; }
  // Where the written file can be read before it is put in place.
  const wxString& RutaTemporal() const { return m_rutaTemporal; }
  bool HayError() const { return !m_error.empty(); }
  const wxString& UltimoError() const { return m_error; }
  // The system's error number of that failure; 0 when it had none.
  int NumeroError() const { return m_numero; }

 protected:
  // The one place where bytes go to the disk; false (with errno set) when
  // they could not all be written.
  virtual bool EscribirEnDisco(int fd, const char* datos, size_t largo);
  // Notes a failure (the first one is kept).
  void Fallo(const wxString& texto, int numero = 0);
  // Notes a failure of the system, in its Spanish words.
  void FalloSistema(int numero);

 private:
  bool Vaciar();
  bool DarNombreFinal(const std::string& final);

  wxString m_rutaFinal;
  std::string m_carpeta;    // of the file the final path names
  std::string m_destino;    // that file
  std::string m_nombrada;   // the temporary name, when the file has one
  wxString m_rutaTemporal;
  int m_fd = -1;
  bool m_cerrado = false;
  std::string m_pendiente;
  std::function<void(const char*, size_t)> m_copia;
  bool m_enSuSitio = false;
  wxString m_error;
  int m_numero = 0;
  mode_t m_modo = 0;
  bool m_modoPuesto = false;
};

// Removes from the folder of `rutaFinal` (followed through links) what a
// FicheroTemporal for that path left behind when the program was stopped;
// how many files went.
int BorrarTemporalesDe(const wxString& rutaFinal);
