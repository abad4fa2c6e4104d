/*
 * Computes SHA-256 digests through OpenSSL's EVP interface and checks files against a known
 * digest. Bytes go in by successive calls to Anadir, and Terminar closes the sum;
 * ResumenDeDescriptor drives both over an open descriptor, and FicheroConResumen tests type and
 * size before paying for that read. When no context can be created, the digest comes out empty.
 */
#include "platform/resumen_sha256.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

struct ResumenSha256::Contexto {
  EVP_MD_CTX* ctx = nullptr;
};

ResumenSha256::ResumenSha256() : m_contexto(std::make_unique<Contexto>()) {
  m_contexto->ctx = EVP_MD_CTX_new();
  if (m_contexto->ctx) EVP_DigestInit_ex(m_contexto->ctx, EVP_sha256(), nullptr);
}

ResumenSha256::~ResumenSha256() { EVP_MD_CTX_free(m_contexto->ctx); }

void ResumenSha256::Anadir(const char* datos, size_t largo) {
  if (m_contexto->ctx) EVP_DigestUpdate(m_contexto->ctx, datos, largo);
  // Counted even without a context: Largo tells the bytes given, not that a digest exists.
  m_largo += static_cast<long long>(largo);
}

std::string ResumenSha256::Terminar() {
  unsigned char bruto[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  std::string hex;
  if (m_contexto->ctx && EVP_DigestFinal_ex(m_contexto->ctx, bruto, &n) == 1) {
    static const char digitos[] = "0123456789abcdef";
    for (unsigned int i = 0; i < n; ++i) {
      // High half first: the byte 0xA5 gives "a5".
      hex += digitos[bruto[i] >> 4];
      hex += digitos[bruto[i] & 0x0F];
    }
  }
  EVP_MD_CTX_free(m_contexto->ctx);
  // Cleared so that a second call returns an empty string and the destructor frees only null.
  m_contexto->ctx = nullptr;
  return hex;
}

bool ResumenDeDescriptor(int fd, std::string& resumen) {
  ResumenSha256 r;
  std::vector<char> bloque(256 * 1024);
  for (;;) {
    const ssize_t n = ::read(fd, bloque.data(), bloque.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    // A short read is fine, as only the n bytes received are added.
    r.Anadir(bloque.data(), static_cast<size_t>(n));
  }
  resumen = r.Terminar();
  return !resumen.empty();
}

bool EsResumenSha256(const std::string& resumen) {
  if (resumen.size() != 64) return false;
  for (char c : resumen)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool FicheroConResumen(const std::string& ruta, const std::string& resumen, long long largo) {
  if (ruta.empty() || !EsResumenSha256(resumen) || largo < 0) return false;
  // Without waiting: a FIFO would otherwise hold the open until a writer came.
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  std::string leido;
  // Type and size come from the open descriptor, not the path, so they describe the same file
  // whose bytes are then read.
  const bool igual = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == largo &&
                     ResumenDeDescriptor(fd, leido) && leido == resumen;
  ::close(fd);
  return igual;
}
