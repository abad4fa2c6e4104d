/*
 * Builds sample receipt rows and the exact text each listing layout must print for them. One
 * builder fills the rows of the receipt table (mode 1), the other those of the bank and billing
 * listings (modes 2 and 3). The case table pairs such rows with a mode and the expected lines,
 * header first and totals last, and the comparison checks generated lines against them. Amounts go
 * in as whole cents, so 100000 prints as 1.000,00.
 */
#include "listado_recibos_prueba.h"

#include <gtest/gtest.h>

#include "valores_prueba.h"

namespace prueba {

// Fills only what the receipt table prints; address, document and account keep their defaults. A
// row with listada false stays in the vector but must appear neither as a line nor in the totals.
FilaListado ReciboListado(const char* fecha, long numero, const char* nombre, long long renta,
                          long long otros, long long iva, long long irpf, bool listada) {
  FilaListado f;
  COleDateTime d;
  d.LeerIso(fecha);
  f.fechaFacturacion = d;
  f.numeroRecibo = numero;
  f.nombre = wxString::FromUTF8(nombre);
  f.renta = Euros(renta);
  // The further amounts are summed into one column.
  f.otroImporte1 = Euros(otros / 2);
  // The second half takes the remainder, so an odd amount loses no cent: 5 splits into 2 and 3,
  // and 5000 into 2500 and 2500, printed together as 50,00.
  f.otroImporte2 = Euros(otros - otros / 2);
  f.otroImporte3 = Euros(0);
  f.iva = Euros(iva);
  f.irpf = Euros(irpf);
  f.listada = listada;
  return f;
}

// Date, number and listada keep the defaults of FilaListado, and the cases still expect these rows
// to be printed and summed.
FilaListado DomicilioListado(const char* direccion, const char* piso, const char* nombre,
                             const char* documento, const char* banco, const char* sucursal,
                             const char* dc, const char* ccc, long long total) {
  FilaListado f;
  f.direccion = wxString::FromUTF8(direccion);
  f.piso = wxString::FromUTF8(piso);
  f.nombre = wxString::FromUTF8(nombre);
  f.documento = wxString::FromUTF8(documento);
  // The account parts are plain digits, so they need no UTF-8 conversion, unlike the texts above,
  // which carry accents and Ñ.
  f.banco = banco;
  f.sucursal = sucursal;
  f.dc = dc;
  f.ccc = ccc;
  // The total is the sum of the six amounts: put it in two of them.
  f.renta = Euros(total + 1000);
  // The negative amount takes back the 1000 cents added to renta: for 60500, 61500 - 1000 prints
  // as 605,00. The amounts not set here must count as zero for this to hold.
  f.irpf = Euros(-1000);
  return f;
}

// A fatal assertion here returns from this function only, so the calling test goes on with its
// next case.
void CompararLineas(const std::vector<wxString>& obtenidas, const std::vector<std::string>& esperadas) {
  // The sizes must match before the loop, which indexes both vectors by the expected count and
  // would otherwise read past the end of a shorter result.
  ASSERT_EQ(obtenidas.size(), esperadas.size());
  for (size_t i = 0; i < esperadas.size(); ++i) {
    EXPECT_EQ(obtenidas[i].utf8_string(), esperadas[i]) << "línea " << i;
    // Lengths are counted in characters, not bytes, because the columns are aligned by character:
    // ÑANDÚ S.L. is 10 characters but 12 bytes in UTF-8. A failure here points to wrong padding or
    // cutting rather than a wrong letter.
    EXPECT_EQ(obtenidas[i].length(), wxString::FromUTF8(esperadas[i]).length()) << "línea " << i;
  }
}

// Every space in the expected strings counts, including those that end the mode 1 headers. A
// change to a column's width therefore has to be carried into the header, rows and totals of each
// case it touches.
std::vector<CasoListado> CasosListado() {
  // In the first case 1.000,00 + 50,00 + 210,00 - 190,00 gives 1.070,00, and with 605,00 the total
  // is 1.675,00; the unlisted 7.777,00 is absent. A million widens the amount columns and cuts the
  // long name to 32 characters. In the first bank case the address is cut at 30 characters and
  // runs straight into ÁTICO, while the name stops at 20. In the billing listing 605,00 - 190,00
  // leaves 415,00.
  return {
      {"tabla de recibos: un recibo sin listar no cuenta, IRPF negativo resta, sin número sale 0",
       1,
       {ReciboListado("2024-03-05", 1234, "GARCÍA PÉREZ, JOSÉ", 100000, 5000, 21000, -19000),
        ReciboListado("2024-02-01", 99, "NO LISTADO", 777700, 0, 0, 0, false),
        ReciboListado("2024-04-01", 0, "ÑANDÚ S.L.", 50000, 0, 10500, 0)},
       {"   MES       RECIBO            NOMBRE INQUILINO             RENTA       OTROS        IVA        IRPF        TOTAL   ",
        "05/03/2024      1.234 GARCÍA PÉREZ, JOSÉ                    1.000,00       50,00      210,00     -190,00    1.070,00",
        "01/04/2024          0 ÑANDÚ S.L.                              500,00        0,00      105,00        0,00      605,00",
        "TOTAL                                                       1.500,00       50,00      315,00     -190,00    1.675,00"}},
      {"tabla de recibos: un millón ensancha su columna y el nombre cede el sitio",
       1,
       {ReciboListado("2025-01-15", 7, "CONSTRUCCIONES DEL NORTE DE ESPAÑA SOCIEDAD ANONIMA", 100000000, 0,
               21000000, -19000000)},
       {"   MES       RECIBO           NOMBRE INQUILINO            RENTA        OTROS        IVA        IRPF        TOTAL    ",
        "15/01/2025          7 CONSTRUCCIONES DEL NORTE DE ESPA 1.000.000,00        0,00  210.000,00 -190.000,00 1.020.000,00",
        "TOTAL                                                  1.000.000,00        0,00  210.000,00 -190.000,00 1.020.000,00"}},
      {"tabla de recibos sin ningún recibo listado: cabecera y totales a cero",
       1,
       {ReciboListado("2024-03-05", 1, "X", 100, 0, 0, 0, false)},
       {"   MES       RECIBO            NOMBRE INQUILINO             RENTA       OTROS        IVA        IRPF        TOTAL   ",
        "TOTAL                                                           0,00        0,00        0,00        0,00        0,00"}},
      {"listado de banco: textos largos cortados, la cuenta en sus cuatro partes, ceros en los totales",
       2,
       {DomicilioListado("CALLE MAYOR 1", "2º B", "ÑANDÚ S.L.", "", "2100", "0418", "45", "0200051332", 60500),
        DomicilioListado("AVDA. DE LA CONSTITUCIÓN ESPAÑOLA 123", "ÁTICO", "O'BRIEN \"EL IRLANDÉS\" MCGREGOR", "",
                  "0049", "1500", "05", "1234567890", 107000)},
       {"CALLE                         PISO                           NOMBRE                    CCC                     TOTAL",
        "CALLE MAYOR 1                 2º B                           ÑANDÚ S.L.           2100 0418 45 0200051332     605,00",
        "AVDA. DE LA CONSTITUCIÓN ESPAÑÁTICO                          O'BRIEN \"EL IRLANDÉS 0049 1500 05 1234567890   1.070,00",
        "TOTAL                                                                             0000 0000 00 0000000000   1.675,00"}},
      {"listado de banco: -100.000,00 conserva el signo",
       2,
       {DomicilioListado("PLAZA", "1", "DEVOLUCION", "", "2100", "0418", "45", "0200051332", -10000000)},
       {"CALLE                         PISO                           NOMBRE                   CCC                      TOTAL",
        "PLAZA                         1                              DEVOLUCION          2100 0418 45 0200051332 -100.000,00",
        "TOTAL                                                                            0000 0000 00 0000000000 -100.000,00"}},
      {"listado de facturación: la línea de totales tiene 113 caracteres",
       3,
       {DomicilioListado("CALLE MAYOR 1", "2º B", "ÑANDÚ S.L.", "B12345678", "", "", "", "", 60500),
        DomicilioListado("CALLE DEL PEZ", "1", "MARTÍNEZ", "12345678Z", "", "", "", "", -19000)},
       {"CALLE                          PISO                 NOMBRE                                 DNI                 TOTAL",
        "CALLE MAYOR 1                  2º B                 ÑANDÚ S.L.                             B12345678          605,00",
        "CALLE DEL PEZ                  1                    MARTÍNEZ                               12345678Z         -190,00",
        "                                                                                          TOTAL            415,00"}},
      {"listado de facturación: importes de millones enteros",
       3,
       {DomicilioListado("A", "1", "UNO", "1", "", "", "", "", 500000000),
        DomicilioListado("B", "2", "DOS", "2", "", "", "", "", 500000000)},
       {"CALLE                          PISO                 NOMBRE                               DNI                   TOTAL",
        "A                              1                    UNO                                  1              5.000.000,00",
        "B                              2                    DOS                                  2              5.000.000,00",
        "                                                                                         TOTAL      10.000.000,00"}},
  };
}

}  // namespace prueba
