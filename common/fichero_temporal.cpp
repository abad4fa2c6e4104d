#include "common/fichero_temporal.h"

#include <wx/filename.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/ficheros.h"

namespace {

// Writes are gathered up to this size before they go to the disk.
constexpr size_t kBloque = 256 * 1024;

wxString Causa(int numero) { return TextoCausaFichero(CausaErrorFichero(numero)); }

}  // namespace

FicheroTemporal::FicheroTemporal(const wxString& rutaFinal) : m_rutaFinal(rutaFinal) {}

FicheroTemporal::~FicheroTemporal() { Descartar(); }

void FicheroTemporal::Fallo(const wxString& texto) {
  if (m_error.empty()) m_error = texto;
}

bool FicheroTemporal::Abrir() {
  if (m_rutaFinal.empty()) {
    Fallo("El fichero debe tener un nombre");
    return false;
  }
  wxFileName final(m_rutaFinal);
  wxString carpeta = final.GetPath();
  if (carpeta.empty()) carpeta = ".";
  std::string plantilla = (carpeta + "/." + final.GetFullName() + ".XXXXXX").utf8_string();
  const int fd = ::mkstemp(plantilla.data());
  if (fd < 0) {
    Fallo(Causa(errno));
    return false;
  }
  m_fd = fd;
  m_rutaTemporal = wxString::FromUTF8(plantilla);
  m_pendiente.reserve(kBloque);
  return true;
}

bool FicheroTemporal::Escribir(const char* datos, size_t largo) {
  if (m_fd < 0) Fallo(wxString::FromUTF8("El fichero no está abierto"));
  if (HayError()) return false;
  m_pendiente.append(datos, largo);
  return m_pendiente.size() < kBloque || Vaciar();
}

bool FicheroTemporal::EscribirEnDisco(int fd, const char* datos, size_t largo) {
  while (largo > 0) {
    const ssize_t n = ::write(fd, datos, largo);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    datos += n;
    largo -= static_cast<size_t>(n);
  }
  return true;
}

bool FicheroTemporal::Vaciar() {
  if (m_pendiente.empty()) return true;
  const bool bien = EscribirEnDisco(m_fd, m_pendiente.data(), m_pendiente.size());
  if (bien && m_copia) m_copia(m_pendiente.data(), m_pendiente.size());
  m_pendiente.clear();
  if (!bien) Fallo(Causa(errno));
  return bien;
}

bool FicheroTemporal::Cerrar() {
  if (m_fd < 0) {
    Fallo(wxString::FromUTF8("El fichero no está abierto"));
    return false;
  }
  bool bien = !HayError() && Vaciar();
  if (bien && ::fsync(m_fd) != 0) {
    Fallo(Causa(errno));
    bien = false;
  }
  if (::close(m_fd) != 0 && bien) {
    Fallo(Causa(errno));
    bien = false;
  }
  m_fd = -1;
  return bien;
}

bool FicheroTemporal::PonerEnSuSitio() {
  if (HayError() || m_fd >= 0 || m_rutaTemporal.empty()) {
    Fallo("El fichero no se ha terminado de escribir.");
    return false;
  }
  const std::string temporal = m_rutaTemporal.utf8_string();
  const mode_t mascara = ::umask(0);
  ::umask(mascara);
  ::chmod(temporal.c_str(), 0666 & ~mascara);
  if (::rename(temporal.c_str(), m_rutaFinal.utf8_string().c_str()) != 0) {
    Fallo(Causa(errno));
    return false;
  }
  m_enSuSitio = true;
  // The folder's entry too must reach the disk before the file counts as there.
  const wxString carpeta = wxFileName(m_rutaFinal).GetPath();
  const int fd = ::open(carpeta.empty() ? "." : carpeta.utf8_string().c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  return true;
}

void FicheroTemporal::Descartar() {
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
  if (!m_enSuSitio && !m_rutaTemporal.empty()) ::unlink(m_rutaTemporal.utf8_string().c_str());
  m_rutaTemporal.clear();
}
