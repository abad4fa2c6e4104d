/*
 * Makes an Ed25519 key pair with OpenSSL and signs test data with it. The constructor generates
 * the pair into clave_, which the signing and public-key methods read and the destructor frees.
 * The hex and Base64 forms both start from the raw public key.
 */
#include "firma_claves_prueba.h"

#include <stdexcept>

namespace prueba {

ParClavesPrueba::ParClavesPrueba() {
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
  if (!ctx || EVP_PKEY_keygen_init(ctx) != 1 || EVP_PKEY_keygen(ctx, &clave_) != 1)
    throw std::runtime_error("keygen");
  EVP_PKEY_CTX_free(ctx);
}

ParClavesPrueba::~ParClavesPrueba() { EVP_PKEY_free(clave_); }

std::string ParClavesPrueba::PublicaCruda() const {
  unsigned char buf[32];
  size_t largo = sizeof buf;
  EVP_PKEY_get_raw_public_key(clave_, buf, &largo);
  return std::string(reinterpret_cast<char*>(buf), largo);
}

std::string ParClavesPrueba::PublicaHex() const {
  static const char kHex[] = "0123456789abcdef";
  std::string s;
  for (unsigned char c : PublicaCruda()) {
    // High half first, so the byte 0x3f becomes "3f".
    s += kHex[c >> 4];
    s += kHex[c & 15];
  }
  return s;
}

std::string ParClavesPrueba::PublicaBase64() const {
  std::string cruda = PublicaCruda();
  unsigned char salida[64] = {};
  // 32 bytes become 44 characters plus a closing NUL, which n leaves out.
  int n = EVP_EncodeBlock(salida, reinterpret_cast<const unsigned char*>(cruda.data()),
                          static_cast<int>(cruda.size()));
  return std::string(reinterpret_cast<char*>(salida), n);
}

std::string ParClavesPrueba::Firmar(const std::string& datos) const {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  unsigned char firma[64];
  size_t largo = sizeof firma;
  // Ed25519 does its own hashing, so no digest is named and the whole data is signed in one call.
  if (EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, clave_) != 1 ||
      EVP_DigestSign(ctx, firma, &largo, reinterpret_cast<const unsigned char*>(datos.data()),
                     datos.size()) != 1)
    throw std::runtime_error("sign");
  EVP_MD_CTX_free(ctx);
  return std::string(reinterpret_cast<char*>(firma), largo);
}

}  // namespace prueba
