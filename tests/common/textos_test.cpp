// Text helpers: padding, filters, case mapping, months and bank-text
// shortening. Texts with ñ, á and € catch any counting of bytes instead of
// characters.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/textos.h"
#include "valores_prueba.h"

namespace {

using prueba::A8;
using prueba::U;

// A row holds a call to make, not its result, so each helper runs inside the loop of Comprobar and
// a mismatch is reported under the name of its row.
struct CasoTexto {
  const char* nombre;
  std::function<wxString()> calcular;
  const char* esperado;
};

// Both sides are compared as UTF-8 text, which keeps ñ and € readable in a failure. EXPECT_EQ lets
// the remaining rows run after one fails.
void Comprobar(const std::vector<CasoTexto>& casos) {
  for (const CasoTexto& caso : casos)
    EXPECT_EQ(A8(caso.calcular()), caso.esperado) << caso.nombre;
}

}  // namespace

// Too long a text is cut on the side away from its alignment: to 3 characters, "abcdef" gives
// "abc" on the left and "def" on the right. Centring cuts like left alignment, and an odd blank
// goes to the right: "ab" in 7 leaves five blanks, two before and three after. Widths of zero or
// less give an empty text.
TEST(Textos, RellenoYCorte) {
  Comprobar({
      {"espacios 3", [] { return GenerarEspacios(3); }, "   "},
      {"espacios 0", [] { return GenerarEspacios(0); }, ""},
      {"espacios -2", [] { return GenerarEspacios(-2); }, ""},
      {"izq rellena", [] { return AlinearIzquierda("abc", 5); }, "abc  "},
      {"izq corta", [] { return AlinearIzquierda("abcdef", 3); }, "abc"},
      {"izq n 0", [] { return AlinearIzquierda("abc", 0); }, ""},
      {"der rellena", [] { return AlinearDerecha("abc", 5); }, "  abc"},
      {"der corta", [] { return AlinearDerecha("abcdef", 3); }, "def"},
      {"centrar impar", [] { return CentrarTexto("ab", 7); }, "  ab   "},
      {"centrar par", [] { return CentrarTexto("ab", 6); }, "  ab  "},
      {"centrar corta", [] { return CentrarTexto("abcdef", 4); }, "abcd"},
      // Characters, not bytes: ñ and € are one character each.
      {"izq utf8", [] { return AlinearIzquierda(U("peña"), 6); }, "peña  "},
      {"izq utf8 corta", [] { return AlinearIzquierda(U("ñáéí"), 2); }, "ñá"},
      {"der utf8", [] { return AlinearDerecha(U("5 €"), 5); }, "  5 €"},
      {"der utf8 corta", [] { return AlinearDerecha(U("€ñ€"), 2); }, "ñ€"},
      {"centrar utf8", [] { return CentrarTexto(U("ñ"), 3); }, " ñ "},
  });
}

// RellenarCeros and EnteroACeros keep the end when the text is wider than n, so the low digits
// survive: 123456 in 3 gives "456".
TEST(Textos, CerosALaIzquierda) {
  const wxString zeros46(wxUniChar('0'), 46);
  Comprobar({
      {"123 a 6", [] { return RellenarCeros("123", 6); }, "000123"},
      {"se queda con el final", [] { return RellenarCeros("1234567", 4); }, "4567"},
      {"n 0", [] { return RellenarCeros("12", 0); }, ""},
      {"n negativo", [] { return RellenarCeros("12", -3); }, ""},
      {"vacio", [] { return RellenarCeros("", 2); }, "00"},
      {"utf8", [] { return RellenarCeros(U("ñ"), 3); }, "00ñ"},
      {"2014 a 4", [] { return EnteroACeros(2014, 4); }, "2014"},
      {"7 a 2", [] { return EnteroACeros(7, 2); }, "07"},
      {"1234 a 6", [] { return EnteroACeros(1234, 6); }, "001234"},
      {"0 a 3", [] { return EnteroACeros(0, 3); }, "000"},
      {"mas cifras que n", [] { return EnteroACeros(123456, 3); }, "456"},
  });
  // Never more than 46 zeros: a very wide n gives a shorter text.
  EXPECT_EQ(RellenarCeros("7", 60), zeros46 + "7");
  // One digit in 47 needs exactly 46 zeros, the last width that is still filled; the width of 60
  // above gives this same text.
  EXPECT_EQ(RellenarCeros("7", 47), zeros46 + "7");
  // Below the limit the width is exact: 45 zeros and one digit make 46 characters.
  EXPECT_EQ(RellenarCeros("7", 46), wxString(wxUniChar('0'), 45) + "7");
}

// Each part of the account is padded or cut to its own width, so the columns stay in place even
// when all four are empty. UnirConEspacio is not symmetric: an empty first text leaves the second
// alone without a blank, while an empty second text empties the result.
TEST(Textos, CuentaUnionYConcatenacion) {
  Comprobar({
      {"cuenta", [] { return FormatearCuentaBancaria("12", "5678", "6", "012345678901"); },
       "12   5678 6  0123456789"},
      {"cuenta vacia", [] { return FormatearCuentaBancaria("", "", "", ""); },
       "                       "},
      {"unir sin segundo", [] { return UnirConEspacio("CALLE", ""); }, ""},
      {"unir sin primero", [] { return UnirConEspacio("", "MAYOR"); }, "MAYOR"},
      {"unir ambos", [] { return UnirConEspacio("CALLE", "MAYOR"); }, "CALLE MAYOR"},
      {"concatenar",
       [] { return ConcatenarTextos("a", "", U("ñ"), "b", "", "c", U("€")); }, "añbc€"},
  });
  // The widths 4, 4, 2 and 10 plus three separating blanks make 23. The twelve digits of the last
  // part lose their final two.
  EXPECT_EQ(FormatearCuentaBancaria("12", "5678", "6", "012345678901").length(), 23u);
}

// Only the first match is replaced or removed, and an empty search text changes nothing.
// ComprimirEspacios turns a run of blanks into one and drops those at the end, but keeps one at
// the start: "   a" gives " a". Tabs are not blanks for it.
TEST(Textos, ReemplazarYQuitar) {
  Comprobar({
      {"primero", [] { return ReemplazarPrimero("a-b-c", "-", "--"); }, "a--b-c"},
      {"primero no esta", [] { return ReemplazarPrimero("abc", "x", "y"); }, "abc"},
      {"primero buscado vacio", [] { return ReemplazarPrimero("abc", "", "y"); }, "abc"},
      {"primero utf8", [] { return ReemplazarPrimero(U("año y año"), U("ñ"), "nn"); },
       "anno y año"},
      {"caracter", [] { return ReemplazarCaracter("a-b-c", '-', '/'); }, "a/b-c"},
      {"caracter utf8", [] { return ReemplazarCaracter(U("5€ 6€"), wxUniChar(0x20AC), 'E'); },
       "5E 6€"},
      {"quitar primero", [] { return QuitarCaracter("1.234.567", '.'); }, "1234.567"},
      {"quitar ausente", [] { return QuitarCaracter("123", '.'); }, "123"},
      {"sin espacios", [] { return QuitarEspacios(U(" a b  ñ ")); }, "abñ"},
      {"comprimir", [] { return ComprimirEspacios("a   b  "); }, "a b"},
      {"comprimir inicio", [] { return ComprimirEspacios("   a"); }, " a"},
      {"comprimir solo blancos", [] { return ComprimirEspacios("    "); }, ""},
      {"comprimir un blanco", [] { return ComprimirEspacios(" "); }, ""},
      {"comprimir tabulador", [] { return ComprimirEspacios("a\t\tb "); }, "a\t\tb"},
      {"comprimir utf8", [] { return ComprimirEspacios(U("ñ  á ")); }, "ñ á"},
  });
}

// EliminarCaracteres takes the set to remove first and the text second; swapping them still
// compiles, since both are texts. The alphanumeric filter keeps only unaccented letters and
// digits, so "Ávila é9" loses Á, the blank and é. The digit filter keeps the blank after "Tel.",
// hence the leading blank in its result.
TEST(Textos, Filtros) {
  Comprobar({
      {"eliminar", [] { return EliminarCaracteres("-/_,. ", "B-12.345.678"); }, "B12345678"},
      {"eliminar todos", [] { return EliminarCaracteres("-/_,. ", "1/2_3,4 5-6"); }, "123456"},
      {"eliminar conjunto vacio", [] { return EliminarCaracteres("", "a-b"); }, "a-b"},
      {"eliminar utf8", [] { return EliminarCaracteres(U("ñ€"), U("año 5€")); }, "ao 5"},
      {"alfanumericos", [] { return DejarAlfanumericos(U("ES-12 ñ")); }, "ES12"},
      {"alfanumericos acentos", [] { return DejarAlfanumericos(U("Ávila é9")); }, "vila9"},
      {"digitos y espacios", [] { return DejarDigitosYEspacios("Tel. 91 555-12"); },
       " 91 55512"},
      {"digitos utf8", [] { return DejarDigitosYEspacios(U("ñ1 €2")); }, "1 2"},
  });
}

TEST(Textos, CaracteresDeCorreo) {
  // Everything outside the allowed set becomes a blank; the length stays.
  const wxString entrada = U("¡Hola! ¿Qué tal? 50% & a@b = #1 \"x\"\tfin\r\nl'été ñ€ç{}[]_");
  // Each refused character becomes one blank and runs are not joined: the "\r\n" before "l'été"
  // leaves two blanks.
  const wxString salida = FiltrarCaracteresCorreo(entrada);
  EXPECT_EQ(salida.length(), entrada.length());
  EXPECT_EQ(A8(salida), " Hola   Qué tal  50    a b    1  x  fin  l'été ñ€ç{}[]_");
  const wxString permitidos = U(
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/-:().,'+ "
      "áéíóúàèìòùäëïöüÁÉÍÓÚÀÈÌÒÙÄËÏÖÜÑñ€çÇ{}[]_");
  // The count checks the literal itself, 72 characters in its first line and 40 in the second, so
  // that one lost while editing the list does not go unnoticed.
  EXPECT_EQ(permitidos.length(), 112u);
  // A text made only of allowed characters must come back unchanged, which tests the whole set at
  // once.
  EXPECT_EQ(FiltrarCaracteresCorreo(permitidos), permitidos);
}

// ConvertirMayusculas changes a to z, ñ and the vowels with acute, grave or diaeresis, and leaves
// ç and â as they are. The variant without accents strips them only from lower-case vowels: in
// "Ávila y Málaga" the capital Á stays and the á becomes A. Its ñ becomes Ñ, not N.
TEST(Textos, Mayusculas) {
  Comprobar({
      {"con acentos", [] { return ConvertirMayusculas(U("calle peñón")); }, "CALLE PEÑÓN"},
      {"todas las vocales",
       [] { return ConvertirMayusculas(U("áéíóú àèìòù äëïöü ñ")); }, "ÁÉÍÓÚ ÀÈÌÒÙ ÄËÏÖÜ Ñ"},
      {"sin acentos", [] { return ConvertirMayusculasSinAcentos(U("Ávila y Málaga")); },
       "ÁVILA Y MALAGA"},
      {"sin acentos todas",
       [] { return ConvertirMayusculasSinAcentos(U("áéíóú àèìòù äëïöü ñ")); },
       "AEIOU AEIOU AEIOU Ñ"},
      {"otros sin cambio", [] { return ConvertirMayusculas(U("çâ€1-Ñ")); }, "çâ€1-Ñ"},
  });
  // Both ends of the range a to z are tried. This one-character helper covers less than
  // ConvertirMayusculas, which does change ñ.
  EXPECT_EQ(LetraMayuscula('a'), wxUniChar('A'));
  EXPECT_EQ(LetraMayuscula('z'), wxUniChar('Z'));
  EXPECT_EQ(LetraMayuscula(wxUniChar(0xF1)), wxUniChar(0xF1));  // ñ stays
  EXPECT_EQ(LetraMayuscula('7'), wxUniChar('7'));
}

TEST(Textos, Meses) {
  const char* nombres[] = {"ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO",
                           "JULIO", "AGOSTO", "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE",
                           "DICIEMBRE"};
  // Months count from 1 and the array from 0, hence the mes - 1. Each name must also lead back to
  // its number.
  for (int mes = 1; mes <= 12; ++mes) {
    EXPECT_EQ(NumeroAMes(mes), nombres[mes - 1]);
    EXPECT_EQ(MesANumero(nombres[mes - 1]), mes);
  }
  // 0 and 13 lie just outside the valid range on either side.
  for (int mes : {0, 13, -1}) EXPECT_EQ(NumeroAMes(mes), "ERROR") << mes;
  // The name must match exactly, in capitals and without a leading blank. The "ERROR" that
  // NumeroAMes gives for a bad month reads back as 0, which is no month.
  for (const char* texto : {"Enero", "enero", " ENERO", "", "ERROR"})
    EXPECT_EQ(MesANumero(texto), 0) << texto;
}

// The second argument is how many letters each word keeps, and the third how many the first word
// keeps: with 3 and 1, "ABCD EFGH" gives "A EFG". Digits and blanks are copied and start the count
// again, so "ABC1DEF" with 2 gives "AB1DE". With 0 only they remain; a negative limit leaves the
// text whole.
TEST(Textos, AbreviarPalabras) {
  Comprobar({
      {"digito reinicia", [] { return AbreviarPalabras("ABC1DEF GH", 2, 2); }, "AB1DE GH"},
      {"dos argumentos", [] { return AbreviarPalabras("ABC1DEF GH", 2); }, "AB1DE GH"},
      {"cuenta inicial distinta", [] { return AbreviarPalabras("ABCD EFGH", 3, 1); },
       "A EFG"},
      {"n 0", [] { return AbreviarPalabras("AB 12 CD", 0); }, " 12 "},
      {"n negativo", [] { return AbreviarPalabras("ABCDEF GH", -1); }, "ABCDEF GH"},
      {"utf8", [] { return AbreviarPalabras(U("ESPAÑA ÑANDÚ"), 5); }, "ESPAÑ ÑANDÚ"},
  });
}

TEST(Textos, AjustarTextoBanco) {
  struct Caso {
    const char* texto;
    int maximo;
    const char* esperado;
  };
  // In the first row the long words shrink to five letters while "DE", "LA" and "25" stay whole:
  // 5+1+2+1+2+1+5+1+2 is exactly 20. Blanks are compressed even when the text already fits, as "
  // CABE  " shows. The result may fall short of the limit: the last row gives 8 characters of 9.
  const Caso casos[] = {
      {"AVENIDA DE LA CONSTITUCION 25", 20, "AVENI DE LA CONST 25"},
      {"CALLE MAYOR 12B", 8, "C MA 12B"},
      {"ABCDEFGHIJ", 5, "ABCDE"},
      {"PLAZA  DE   ESPAÑA  ", 12, "PLAZ DE ESPA"},
      {"CORTO", 10, "CORTO"},
      {"  CABE  ", 10, " CABE"},
      {"1234567890", 4, "1890"},
      {"ABC", 1, "A"},
      {"ABC", 0, ""},
      {"", 5, ""},
      {"ÑAÑA ÑOÑO €€€€", 9, "ÑA ÑO €€"},
  };
  for (const Caso& caso : casos) {
    const wxString resultado = AjustarTextoBanco(U(caso.texto), caso.maximo);
    // For a limit of 0 the comparison below already demands an empty text.
    if (caso.maximo > 0) {
      EXPECT_LE(resultado.length(), static_cast<size_t>(caso.maximo)) << caso.texto;
    }
    // The limit is printed too because a text can repeat: "ABC" is tried with 1 and with 0.
    EXPECT_EQ(A8(resultado), caso.esperado) << caso.texto << " / " << caso.maximo;
  }
}
