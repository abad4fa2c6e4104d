#pragma once
// The SHA-256 digest of bytes, as 64 lower-case hexadecimal digits: what
// tells that a file is, byte for byte, the one the program wrote, without
// keeping a copy of it.
#include <cstddef>
#include <memory>
#include <string>

class ResumenSha256 {
 public:
  ResumenSha256();
  ~ResumenSha256();
  ResumenSha256(const ResumenSha256&) = delete;
  ResumenSha256& operator=(const ResumenSha256&) = delete;

  // Adds the bytes that follow those added before.
  void Anadir(const char* datos, size_t largo);
  // The digest of everything added (once: nothing is added afterwards).
  std::string Terminar();
  // How many bytes were added.
  long long Largo() const { return m_largo; }

 private:
  struct Contexto;
  std::unique_ptr<Contexto> m_contexto;
  long long m_largo = 0;
};

// The digest of the bytes of the open file `fd` from where it stands to its
// end; false when they cannot be read.
bool ResumenDeDescriptor(int fd, std::string& resumen);

// Whether `resumen` is a digest as written above (64 lower-case
// hexadecimal digits).
bool EsResumenSha256(const std::string& resumen);

// Whether `ruta` (followed through links) is a regular file of exactly
// `largo` bytes whose digest is `resumen`. A FIFO, a device or a folder is
// never opened for reading, nor waited for; a file of another length is not
// read at all.
bool FicheroConResumen(const std::string& ruta, const std::string& resumen, long long largo);
