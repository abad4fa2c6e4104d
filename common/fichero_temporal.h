#pragma once
// A file written whole under a temporary name in the folder of its final
// path, and put in place by a rename only once every write has succeeded:
// the final path then holds either the complete new file or whatever it
// held before, never a part. What is not put in place is removed.
//
// Every write is checked; after the first failure nothing more is written
// and the failure's text stays in UltimoError().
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
  // Writes what is pending, forces it to disk and closes the file.
  bool Cerrar();
  // Every block handed to the disk is also handed to `copia`, once written:
  // a check may read the document as it goes to the file instead of reading
  // the file again. Empty: none.
  void AlEscribir(std::function<void(const char* datos, size_t largo)> copia) { m_copia = std::move(copia); }
  // Renames the closed file over the final path, with the permissions a new
  // file of the user gets.
  bool PonerEnSuSitio();
  // Removes the temporary file (nothing once it is in place).
  void Descartar();

  const wxString& RutaFinal() const { return m_rutaFinal; }
  const wxString& RutaTemporal() const { return m_rutaTemporal; }
  bool HayError() const { return !m_error.empty(); }
  const wxString& UltimoError() const { return m_error; }

 protected:
  // The one place where bytes go to the disk; false (with errno set) when
  // they could not all be written.
  virtual bool EscribirEnDisco(int fd, const char* datos, size_t largo);
  // Notes a failure (the first one is kept).
  void Fallo(const wxString& texto);

 private:
  bool Vaciar();

  wxString m_rutaFinal;
  wxString m_rutaTemporal;
  int m_fd = -1;
  std::string m_pendiente;
  std::function<void(const char*, size_t)> m_copia;
  bool m_enSuSitio = false;
  wxString m_error;
};
