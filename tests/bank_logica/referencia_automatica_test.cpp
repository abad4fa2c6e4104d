// The mandate reference built from a client's name, sign-up date and number.
#include <gtest/gtest.h>

#include "bank/referencia_automatica.h"
#include "entorno_prueba.h"

namespace {

// The reference is the cleaned name, the date as ddmmyy and the number in six digits, 35
// characters at most.
TEST(ReferenciaAutomatica, CasosDeLaTabla) {
  struct Caso {
    const char* texto;
    int dia, mes, anio;
    int numero;
    // A name cut to 24 characters leaves 11: the date and five digits. So 154, padded to 000154,
    // ends as 00015, and 7 ends as 00000. A number over six digits keeps its last six: 1234567
    // gives 234567.
    const char* referencia;
  };
  // Abbreviations match capitals only, even inside a word: CALLEJON gives JON, while Calle stays
  // whole. Blanks, commas, points and hyphens drop out, & and # become a question mark, and
  // accented letters lose their marks.
  const Caso casos[] = {
      {"", 5, 3, 2024, 12, "050324000012"},
      {"Calle Mayor 5", 5, 3, 2024, 7, "CalleMayor5050324000007"},
      {"M&M # CASA", 5, 3, 2024, 7, "M?M?CASA050324000007"},
      {"CALLE MAYOR, 12 - 3 IZQ", 5, 3, 2024, 27, "MAYOR123IZQ050324000027"},
      {"CALLEJON DEL GATO", 5, 3, 2024, 7, "JONDELGATO050324000007"},
      {"PLAZA SANTA ANA 3", 9, 12, 2025, 300, "PLZSTAANA3091225000300"},
      {"FINCA EL PINAR", 5, 3, 2024, 7, "FNCELPINAR050324000007"},
      {"CASA.DE-CULTURA", 9, 12, 2025, 300, "CASACULTURA091225000300"},
      {"ASOCIACION DEPORTIVA RIBERA DEL NORTE", 1, 10, 2023, 154,
       "ASOCIACIONDEPORTIVARIBER01102300015"},
      {"TALLERES NORTE-SUR, SOCIEDAD COOPERATIVA", 15, 1, 2024, 89,
       "TALLERESNSURSOCIEDADC150124000089"},
      {"COMUNIDAD PROPIETARIOS 12345678901234567890123", 5, 3, 2024, 7,
       "C1234567890123456789012305032400000"},
      {"Muñoz Ibáñez", 5, 3, 2024, 1234, "MunozIbanez050324001234"},
      {"12", 5, 3, 2024, 1234567, "12050324234567"},
  };
  for (const Caso& c : casos) {
    ReferenciaAutomatica r(wxString::FromUTF8(c.texto), COleDateTime(c.anio, c.mes, c.dia, 0, 0, 0),
                           c.numero);
    EXPECT_EQ(r.ObtenerReferencia().utf8_string(), c.referencia) << c.texto;
    // The static shortcut must give the same text as the object.
    EXPECT_EQ(ReferenciaAutomatica::Construir(wxString::FromUTF8(c.texto),
                                              COleDateTime(c.anio, c.mes, c.dia, 0, 0, 0), c.numero),
              r.ObtenerReferencia());
  }
}

// A name of more than 24 digits and blanks no longer loses letters to fit:
// it is cut, and the building ends.
TEST(ReferenciaAutomatica, MasDeVeinticuatroCifrasTermina) {
  const COleDateTime fecha(2024, 3, 5, 0, 0, 0);
  EXPECT_EQ(ReferenciaAutomatica::Construir("1234567890 1234567890 1234567890", fecha, 7),
            "12345678901234567890123405032400000");
  // The cut takes the first 24 nines, so AB is lost, and so is the final 1 of 000001.
  const wxString r = ReferenciaAutomatica::Construir(wxString(200, '9') + " AB", fecha, 1);
  EXPECT_EQ(r.length(), 35u);
  EXPECT_EQ(r, wxString(24, '9') + "05032400000");
}

TEST(ReferenciaAutomatica, FechaNoValidaEsHoy) {
  const COleDateTime hoy = COleDateTime::GetCurrentTime();
  // Same ddmmyy layout as the reference, so a null and an invalid date can both be compared with
  // today.
  const wxString dia = wxString::Format("%02d%02d%02d", hoy.GetDay(), hoy.GetMonth(), hoy.GetYear() % 100);
  COleDateTime nula;
  nula.SetStatus(COleDateTime::null);
  COleDateTime invalida;
  invalida.SetStatus(COleDateTime::invalid);
  EXPECT_EQ(ReferenciaAutomatica::Construir("AB", nula, 3), "AB" + dia + "000003");
  EXPECT_EQ(ReferenciaAutomatica::Construir("AB", invalida, 3), "AB" + dia + "000003");
}

TEST(ReferenciaAutomatica, Abreviaturas) {
  // Only the first two PLAZA shrink here; the third stays whole.
  EXPECT_EQ(ReferenciaAutomatica::AbreviarDireccion("PLAZAPLAZAPLAZA"), "PLZPLZPLAZA");
  // C/ goes, the comma turns into a blank and the point stays, since this step does not yet strip
  // separators.
  EXPECT_EQ(ReferenciaAutomatica::AbreviarDireccion("C/SEMISOTANO,1.2"), "SEMSTN 1.2");
  EXPECT_EQ(ReferenciaAutomatica::AbreviarDireccion("calle"), "calle");
}

}  // namespace
