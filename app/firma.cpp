/*
 * Checks an Ed25519 signature over bytes held in memory, with a public key that arrives as text.
 * The file variant reads the whole file, adds the version and hands the result to VerificarFirma,
 * which decodes the key, checks the sizes and only then calls OpenSSL. Any failure along the way
 * ends in a result other than valida.
 */
#include "app/firma.h"

#include <openssl/evp.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace {

constexpr std::size_t kLargoClave = 32;
constexpr std::size_t kLargoFirma = 64;

int ValorHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Two digits make a byte, the high one first: "3f" gives 3 * 16 + 15 = 63. A bad digit stops the
// loop with the bytes before it already in the output, so use that only on true.
bool DesdeHex(const std::string& texto, std::string& bytes) {
  if (texto.size() != 2 * kLargoClave) return false;
  bytes.clear();
  for (std::size_t i = 0; i < texto.size(); i += 2) {
    int alto = ValorHex(texto[i]), bajo = ValorHex(texto[i + 1]);
    if (alto < 0 || bajo < 0) return false;
    bytes += static_cast<char>(alto * 16 + bajo);
  }
  return true;
}

// 32 bytes are ten groups of three and two bytes over, hence eleven groups of four characters with
// one "=" at the end. A second "=" would mean 31 bytes. The buffer has 33 places because the
// decoder writes the padding too; only the first 32 are kept.
bool DesdeBase64(const std::string& texto, std::string& bytes) {
  // 32 bytes are 44 base64 characters, the last one "=".
  if (texto.size() != 44 || texto[43] != '=' || texto[42] == '=') return false;
  unsigned char salida[33] = {};
  int n = EVP_DecodeBlock(salida, reinterpret_cast<const unsigned char*>(texto.data()),
                          static_cast<int>(texto.size()));
  if (n != 33) return false;  // EVP_DecodeBlock counts the padding as a zero byte
  bytes.assign(reinterpret_cast<const char*>(salida), kLargoClave);
  return true;
}

}  // namespace

bool DecodificarClavePublica(const wxString& texto, std::string& clave) {
  wxString limpio = texto;
  limpio.Trim(true).Trim(false);
  const std::string t = limpio.utf8_string();
  // The lengths, 64 against 44, keep the two forms apart, so no text can be read as both.
  return DesdeHex(t, clave) || DesdeBase64(t, clave);
}

ResultadoFirma VerificarFirma(const std::string& datos, const std::string& firma,
                              const wxString& clavePublica) {
  // Trim changes the string it is called on, so it works on a copy. A blank key is told apart from
  // a malformed one.
  wxString limpia = clavePublica;
  if (limpia.Trim(true).Trim(false).empty()) return ResultadoFirma::sinClave;
  std::string clave;
  if (!DecodificarClavePublica(clavePublica, clave)) return ResultadoFirma::claveInvalida;
  if (firma.size() != kLargoFirma) return ResultadoFirma::firmaInvalida;

  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> llave(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                  reinterpret_cast<const unsigned char*>(clave.data()),
                                  clave.size()),
      &EVP_PKEY_free);
  if (!llave) return ResultadoFirma::claveInvalida;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> contexto(EVP_MD_CTX_new(),
                                                                   &EVP_MD_CTX_free);
  // Ed25519 hashes internally, so no digest is named; OpenSSL then takes the message in a single
  // call, not in pieces.
  if (!contexto || EVP_DigestVerifyInit(contexto.get(), nullptr, nullptr, nullptr, llave.get()) != 1)
    return ResultadoFirma::firmaInvalida;
  int r = EVP_DigestVerify(contexto.get(), reinterpret_cast<const unsigned char*>(firma.data()),
                           firma.size(), reinterpret_cast<const unsigned char*>(datos.data()),
                           datos.size());
  // OpenSSL gives 0 for a mismatch and may give a negative number for an error, so only exactly 1
  // counts as valid.
  return r == 1 ? ResultadoFirma::valida : ResultadoFirma::firmaInvalida;
}

ResultadoFirma VerificarFirmaFichero(const wxString& ruta, const wxString& version,
                                     const std::string& firma, const wxString& clavePublica) {
  std::ifstream f(ruta.utf8_string(), std::ios::binary);
  if (!f) return ResultadoFirma::ficheroIlegible;
  std::string datos((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (f.bad()) return ResultadoFirma::ficheroIlegible;
  return VerificarFirma(datos + version.utf8_string(), firma, clavePublica);
}
