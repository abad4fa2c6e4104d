#pragma once
// Detached Ed25519 signatures of downloaded program files. The public key is
// a setting: the 32 raw key bytes written as 64 hexadecimal digits or in
// base64. What is signed is the program file's bytes followed by its version
// text (the digits the server announces, such as "9001", or the name asked
// for in a named update), so that a signed build cannot be served as another
// version. The signature is the 64 raw bytes that, for example,
//   (cat brindel; printf %s 9001) > firmado
//   openssl pkeyutl -sign -rawin -inkey privada.pem -in firmado -out brindel.sig
// writes; the server keeps it beside the program file, its path + ".sig".
// The key text for the setting:
//   openssl pkey -in privada.pem -pubout -outform DER | tail -c 32 | xxd -p -c 64
#include <wx/string.h>

#include <string>

enum class ResultadoFirma {
  valida,
  sinClave,        // no key set
  claveInvalida,   // the key text is not 32 bytes in hex or base64
  firmaInvalida,   // not a 64-byte signature, or it does not verify
  ficheroIlegible  // the signed file cannot be read
};

// Decodes a key text (hex or base64, blanks around it ignored) into the 32
// raw key bytes; false when it is neither.
bool DecodificarClavePublica(const wxString& texto, std::string& clave);

// Checks `firma` (64 raw bytes) over `datos` with the key given as text.
ResultadoFirma VerificarFirma(const std::string& datos, const std::string& firma,
                              const wxString& clavePublica);

// Same over the whole content of the file at `ruta` followed by `version`
// (its UTF-8 bytes).
ResultadoFirma VerificarFirmaFichero(const wxString& ruta, const wxString& version,
                                     const std::string& firma, const wxString& clavePublica);
