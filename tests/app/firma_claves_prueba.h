#pragma once
// An Ed25519 key pair made fresh for a test, to sign test downloads.
#include <openssl/evp.h>

#include <string>

namespace prueba {

class ParClavesPrueba {
 public:
  ParClavesPrueba();
  ~ParClavesPrueba();
  ParClavesPrueba(const ParClavesPrueba&) = delete;
  ParClavesPrueba& operator=(const ParClavesPrueba&) = delete;

  std::string PublicaCruda() const;   // 32 bytes
  std::string PublicaHex() const;     // 64 hex digits
  std::string PublicaBase64() const;  // 44 characters
  std::string Firmar(const std::string& datos) const;  // 64 bytes

 private:
  EVP_PKEY* clave_ = nullptr;
};

}  // namespace prueba
