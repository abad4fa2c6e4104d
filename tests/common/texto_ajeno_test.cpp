// A text from outside quoted in a message: whatever it holds, it stays one
// short line between quotes that it cannot close.
#include <gtest/gtest.h>

#include "common/texto_ajeno.h"
#include "valores_prueba.h"

namespace {

using prueba::A8;
using prueba::U;

TEST(TextoAjeno, QuedaEntreComillasEnUnaLineaCorta) {
  const struct {
    const char* caso;
    wxString texto;
    size_t maximo;
    const char* esperado;
  } casos[] = {
      {"una ruta corriente", U("/home/ana/Remesas/Dom_SEPA_año.xml"), kLargoTextoAjeno,
       "«/home/ana/Remesas/Dom_SEPA_año.xml»"},
      {"vacio", wxString(), kLargoTextoAjeno, "«»"},
      {"saltos de linea que fingen un aviso",
       U("/x.xml se generó.\r\n\r\nAVISO IMPORTANTE: Llame al 900 000 000\n"), kLargoTextoAjeno,
       "«/x.xml se generó. AVISO IMPORTANTE: Llame al 900 000 000 »"},
      {"tabuladores y controles", wxString::FromUTF8("a\tb\x01\x1b[2Jc\x7f"), kLargoTextoAjeno, "«a b [2Jc »"},
      {"controles C1 y separadores", U("a\xc2\x85" "b\xe2\x80\xa8" "c\xe2\x80\xa9" "d"), kLargoTextoAjeno,
       "«a b c d»"},
      {"marcas de direccion", U("fichero\xe2\x80\xae" "lmx.exe\xe2\x81\xa6" "x\xe2\x80\x8f"), kLargoTextoAjeno,
       "«fichero lmx.exe x »"},
      {"comillas que cerrarian la cita", U("a» Llame «b"), kLargoTextoAjeno, "«a\" Llame \"b»"},
      {"dobles blancos propios", U("Mis  Remesas"), kLargoTextoAjeno, "«Mis  Remesas»"},
      {"largo: principio y final", U("/carpeta/muy/larga/Dom_SEPA.xml"), 16, "«/carpet…SEPA.xml»"},
      {"justo en el limite", U("0123456789"), 10, "«0123456789»"},
  };
  for (const auto& c : casos) EXPECT_EQ(A8(CitarTextoAjeno(c.texto, c.maximo)), c.esperado) << c.caso;
}

// A stored text of two hundred thousand characters, in lines, gives one
// line of the length a message can show.
TEST(TextoAjeno, UnTextoEnormeSeCorta) {
  wxString enorme;
  for (int i = 0; i < 20013; ++i) enorme += U("AVISO ñ\n\n");
  const wxString citado = CitarTextoAjeno(enorme);
  EXPECT_EQ(citado.length(), kLargoTextoAjeno + 2);
  EXPECT_EQ(citado.Find('\n'), wxNOT_FOUND);
  EXPECT_TRUE(citado.StartsWith(U("«AVISO ñ AVISO"))) << A8(citado);
  EXPECT_TRUE(citado.EndsWith(U("AVISO ñ »"))) << A8(citado);
  EXPECT_NE(citado.Find(U("…")), wxNOT_FOUND);
}

}  // namespace
