// Signature check of downloaded program files.
#include <gtest/gtest.h>

#include <fstream>

#include "app/firma.h"
#include "entorno_prueba.h"
#include "firma_claves_prueba.h"

namespace {

// Starts from one valid combination of data, signature and key and spoils one part per case, so
// the expected result shows which part was refused.
TEST(Firma, SoloVerificaLaFirmaDeEsosDatosConEsaClave) {
  prueba::ParClavesPrueba claves, otras;
  // The length is given because the NUL inside would end a plain C string early; 1 + 12 + 1 + 5
  // bytes make 19. The literal is split after \x7f because the E that follows would be read as
  // another hex digit.
  const std::string datos = std::string("\x7f" "ELF programa\0nuevo", 19);
  const std::string firma = claves.Firmar(datos);
  std::string alterados = datos;
  // Flips one bit, turning the 'p' of "programa" into 'q'; the length stays the same.
  alterados[5] ^= 1;
  std::string firmaAlterada = firma;
  firmaAlterada[10] ^= 0x40;
  struct Caso {
    const char* nombre;
    std::string datos, firma;
    wxString clave;
    ResultadoFirma esperado;
  };
  // A key that is empty or only blanks counts as missing, not as invalid. Cutting two hex digits
  // leaves 62, one byte short, while "zz" keeps the 64 characters but is not hex.
  const Caso casos[] = {
      {"clave en hexadecimal", datos, firma, claves.PublicaHex(), ResultadoFirma::valida},
      {"clave en base64 con blancos", datos, firma, "  " + claves.PublicaBase64() + "\n",
       ResultadoFirma::valida},
      {"datos alterados", alterados, firma, claves.PublicaHex(), ResultadoFirma::firmaInvalida},
      {"firma alterada", datos, firmaAlterada, claves.PublicaHex(), ResultadoFirma::firmaInvalida},
      {"firma de otra clave", datos, otras.Firmar(datos), claves.PublicaHex(),
       ResultadoFirma::firmaInvalida},
      {"firma corta", datos, firma.substr(0, 63), claves.PublicaHex(),
       ResultadoFirma::firmaInvalida},
      {"firma vacia", datos, "", claves.PublicaHex(), ResultadoFirma::firmaInvalida},
      {"sin clave", datos, firma, "", ResultadoFirma::sinClave},
      {"clave de blancos", datos, firma, "   ", ResultadoFirma::sinClave},
      {"clave corta", datos, firma, claves.PublicaHex().substr(2), ResultadoFirma::claveInvalida},
      {"clave que no es hex", datos, firma, "zz" + claves.PublicaHex().substr(2),
       ResultadoFirma::claveInvalida},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    EXPECT_EQ(VerificarFirma(caso.datos, caso.firma, caso.clave), caso.esperado);
  }
}

TEST(Firma, ComprobarUnFicheroLeeTodoSuContenidoYSuVersion) {
  prueba::ParClavesPrueba claves;
  const std::string datos(300000, '\0');
  const auto ruta = prueba::CarpetaTemporal() / "new_brindel";
  // The temporary stream closes at the end of this statement, so the whole file is on disk before
  // it is checked.
  std::ofstream(ruta, std::ios::binary) << datos;
  const wxString fichero(ruta.string());
  // The signed message is the file's bytes followed directly by the version text.
  EXPECT_EQ(VerificarFirmaFichero(fichero, "9001", claves.Firmar(datos + "9001"), claves.PublicaHex()),
            ResultadoFirma::valida);
  // The accented letter shows that the version is signed as its UTF-8 bytes.
  EXPECT_EQ(VerificarFirmaFichero(fichero, wxString::FromUTF8("versión"), claves.Firmar(datos + "versión"),
                                  claves.PublicaHex()),
            ResultadoFirma::valida);
  // A genuine signature for one version must not pass for another.
  EXPECT_EQ(VerificarFirmaFichero(fichero, "9002", claves.Firmar(datos + "9001"), claves.PublicaHex()),
            ResultadoFirma::firmaInvalida);
  EXPECT_EQ(VerificarFirmaFichero(fichero, "9001", claves.Firmar(datos), claves.PublicaHex()),
            ResultadoFirma::firmaInvalida);
  EXPECT_EQ(VerificarFirmaFichero(fichero, "9001", claves.Firmar(datos + "x9001"), claves.PublicaHex()),
            ResultadoFirma::firmaInvalida);
  // With a good signature and key, a path that does not exist is reported as unreadable, not as a
  // bad signature.
  EXPECT_EQ(VerificarFirmaFichero(fichero + "-no", "9001", claves.Firmar(datos + "9001"), claves.PublicaHex()),
            ResultadoFirma::ficheroIlegible);
}

}  // namespace
