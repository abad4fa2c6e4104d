// The printed receipt listings' lines, compared character by character with
// the lines the layouts give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "billing/listado_recibos.h"
#include "entorno_prueba.h"
#include "medidas_pdf.h"
#include "platform/impresion/impresion.h"
#include "reports/informe_imp.h"
#include "valores_prueba.h"

namespace {

using prueba::Euros;

FilaListado Recibo(const char* fecha, long numero, const char* nombre, long long renta,
                   long long otros, long long iva, long long irpf, bool listada = true) {
  FilaListado f;
  COleDateTime d;
  d.LeerIso(fecha);
  f.fechaFacturacion = d;
  f.numeroRecibo = numero;
  f.nombre = wxString::FromUTF8(nombre);
  f.renta = Euros(renta);
  // The further amounts are summed into one column.
  f.otroImporte1 = Euros(otros / 2);
  f.otroImporte2 = Euros(otros - otros / 2);
  f.otroImporte3 = Euros(0);
  f.iva = Euros(iva);
  f.irpf = Euros(irpf);
  f.listada = listada;
  return f;
}

FilaListado Domicilio(const char* direccion, const char* piso, const char* nombre,
                      const char* documento, const char* banco, const char* sucursal,
                      const char* dc, const char* ccc, long long total) {
  FilaListado f;
  f.direccion = wxString::FromUTF8(direccion);
  f.piso = wxString::FromUTF8(piso);
  f.nombre = wxString::FromUTF8(nombre);
  f.documento = wxString::FromUTF8(documento);
  f.banco = banco;
  f.sucursal = sucursal;
  f.dc = dc;
  f.ccc = ccc;
  // The total is the sum of the six amounts: put it in two of them.
  f.renta = Euros(total + 1000);
  f.irpf = Euros(-1000);
  return f;
}

void CompararLineas(const std::vector<wxString>& obtenidas, const std::vector<std::string>& esperadas) {
  ASSERT_EQ(obtenidas.size(), esperadas.size());
  for (size_t i = 0; i < esperadas.size(); ++i) {
    EXPECT_EQ(obtenidas[i].utf8_string(), esperadas[i]) << "línea " << i;
    EXPECT_EQ(obtenidas[i].length(), wxString::FromUTF8(esperadas[i]).length()) << "línea " << i;
  }
}

struct Caso {
  const char* nombre;
  int modo;
  std::vector<FilaListado> filas;
  std::vector<std::string> lineas;
};

std::vector<Caso> Casos() {
  return {
      {"tabla de recibos: un recibo sin listar no cuenta, IRPF negativo resta, sin número sale 0",
       1,
       {Recibo("2024-03-05", 1234, "GARCÍA PÉREZ, JOSÉ", 100000, 5000, 21000, -19000),
        Recibo("2024-02-01", 99, "NO LISTADO", 777700, 0, 0, 0, false),
        Recibo("2024-04-01", 0, "ÑANDÚ S.L.", 50000, 0, 10500, 0)},
       {"   MES       RECIBO            NOMBRE INQUILINO             RENTA       OTROS        IVA        IRPF        TOTAL   ",
        "05/03/2024      1.234 GARCÍA PÉREZ, JOSÉ                    1.000,00       50,00      210,00     -190,00    1.070,00",
        "01/04/2024          0 ÑANDÚ S.L.                              500,00        0,00      105,00        0,00      605,00",
        "TOTAL                                                       1.500,00       50,00      315,00     -190,00    1.675,00"}},
      {"tabla de recibos: un millón ensancha su columna y el nombre cede el sitio",
       1,
       {Recibo("2025-01-15", 7, "CONSTRUCCIONES DEL NORTE DE ESPAÑA SOCIEDAD ANONIMA", 100000000, 0,
               21000000, -19000000)},
       {"   MES       RECIBO           NOMBRE INQUILINO            RENTA        OTROS        IVA        IRPF        TOTAL    ",
        "15/01/2025          7 CONSTRUCCIONES DEL NORTE DE ESPA 1.000.000,00        0,00  210.000,00 -190.000,00 1.020.000,00",
        "TOTAL                                                  1.000.000,00        0,00  210.000,00 -190.000,00 1.020.000,00"}},
      {"tabla de recibos sin ningún recibo listado: cabecera y totales a cero",
       1,
       {Recibo("2024-03-05", 1, "X", 100, 0, 0, 0, false)},
       {"   MES       RECIBO            NOMBRE INQUILINO             RENTA       OTROS        IVA        IRPF        TOTAL   ",
        "TOTAL                                                           0,00        0,00        0,00        0,00        0,00"}},
      {"listado de banco: textos largos cortados, la cuenta en sus cuatro partes, ceros en los totales",
       2,
       {Domicilio("CALLE MAYOR 1", "2º B", "ÑANDÚ S.L.", "", "2100", "0418", "45", "0200051332", 60500),
        Domicilio("AVDA. DE LA CONSTITUCIÓN ESPAÑOLA 123", "ÁTICO", "O'BRIEN \"EL IRLANDÉS\" MCGREGOR", "",
                  "0049", "1500", "05", "1234567890", 107000)},
       {"CALLE                         PISO                           NOMBRE                    CCC                     TOTAL",
        "CALLE MAYOR 1                 2º B                           ÑANDÚ S.L.           2100 0418 45 0200051332     605,00",
        "AVDA. DE LA CONSTITUCIÓN ESPAÑÁTICO                          O'BRIEN \"EL IRLANDÉS 0049 1500 05 1234567890   1.070,00",
        "TOTAL                                                                             0000 0000 00 0000000000   1.675,00"}},
      {"listado de banco: -100.000,00 conserva el signo",
       2,
       {Domicilio("PLAZA", "1", "DEVOLUCION", "", "2100", "0418", "45", "0200051332", -10000000)},
       {"CALLE                         PISO                           NOMBRE                   CCC                      TOTAL",
        "PLAZA                         1                              DEVOLUCION          2100 0418 45 0200051332 -100.000,00",
        "TOTAL                                                                            0000 0000 00 0000000000 -100.000,00"}},
      {"listado de facturación: la línea de totales tiene 113 caracteres",
       3,
       {Domicilio("CALLE MAYOR 1", "2º B", "ÑANDÚ S.L.", "B12345678", "", "", "", "", 60500),
        Domicilio("CALLE DEL PEZ", "1", "MARTÍNEZ", "12345678Z", "", "", "", "", -19000)},
       {"CALLE                          PISO                 NOMBRE                                 DNI                 TOTAL",
        "CALLE MAYOR 1                  2º B                 ÑANDÚ S.L.                             B12345678          605,00",
        "CALLE DEL PEZ                  1                    MARTÍNEZ                               12345678Z         -190,00",
        "                                                                                          TOTAL            415,00"}},
      {"listado de facturación: importes de millones enteros",
       3,
       {Domicilio("A", "1", "UNO", "1", "", "", "", "", 500000000),
        Domicilio("B", "2", "DOS", "2", "", "", "", "", 500000000)},
       {"CALLE                          PISO                 NOMBRE                               DNI                   TOTAL",
        "A                              1                    UNO                                  1              5.000.000,00",
        "B                              2                    DOS                                  2              5.000.000,00",
        "                                                                                         TOTAL      10.000.000,00"}},
  };
}

TEST(ListadoRecibos, LineasDeLosTresListados) {
  for (const Caso& c : Casos()) {
    SCOPED_TRACE(c.nombre);
    CompararLineas(GenerarListadoRecibos(c.modo, c.filas), c.lineas);
  }
}

// Each listed receipt is one line, however many: 120 receipts give 122
// lines whose sums are those of every row.
TEST(ListadoRecibos, UnaLineaPorReciboYLasSumasDeTodos) {
  std::vector<FilaListado> filas;
  for (int i = 0; i < 120; ++i) filas.push_back(Recibo("2024-01-01", i + 1, "CLIENTE", 1234, 0, 0, -34));
  const auto lineas = GenerarListadoRecibos(1, filas);
  ASSERT_EQ(lineas.size(), 122u);
  EXPECT_EQ(lineas[120].utf8_string().substr(0, 21), "01/01/2024        120");
  EXPECT_EQ(lineas[121].utf8_string().substr(57),
            "   1.480,80        0,00        0,00      -40,80    1.440,00");
  EXPECT_EQ(CInformeImp::PaginasNecesarias(static_cast<int>(lineas.size())), 3);
  // 50 receipts and their totals line are 51 body lines: the totals go to a
  // second page.
  filas.resize(50);
  EXPECT_EQ(CInformeImp::PaginasNecesarias(static_cast<int>(GenerarListadoRecibos(1, filas).size())), 2);
}

// A sum beyond what an amount can hold is shown as such, never as a wrong
// number or an empty cell.
TEST(ListadoRecibos, UnaSumaDesbordadaSeMarca) {
  std::vector<FilaListado> filas(2, Recibo("2024-01-01", 1, "X", 0, 0, 0, 0));
  filas[0].renta = COleCurrency::DesdeDiezmilesimas(INT64_MAX - 5);
  filas[1].renta = COleCurrency::DesdeDiezmilesimas(INT64_MAX - 5);
  const auto lineas = GenerarListadoRecibos(3, filas);
  const std::string totales = lineas.back().utf8_string();
  EXPECT_NE(totales.find("TOTAL"), std::string::npos);
  EXPECT_EQ(totales.substr(totales.size() - 12), "############");
}

TEST(ListadoRecibos, TituloDeCadaListado) {
  EXPECT_EQ(TituloListadoRecibos().utf8_string(), "Informe Facturación");
}

// Printed, each line of a listing is one row of the page whose words stand
// in the columns of the line: the fixed-pitch face keeps the layout.
TEST(ListadoRecibos, ImpresoEnPdfCadaLineaEnSuFilaYSusColumnas) {
  REQUIERE_PANTALLA();
  for (const Caso& c : Casos()) {
    SCOPED_TRACE(c.nombre);
    const std::vector<wxString> lineas = GenerarListadoRecibos(c.modo, c.filas);
    const auto pdf = prueba::CarpetaTemporal() / "listado.pdf";
    CInformeImp informe(lineas.data(), static_cast<int>(lineas.size()), TituloListadoRecibos());
    ASSERT_TRUE(informe.Imprimir(1, DestinoImpresion::Pdf(pdf.string())));

    // The rows of the page by their bottom: the header band, then the body.
    std::map<int, std::vector<prueba::PalabraPdf>> filas;
    for (const auto& p : prueba::PalabrasPdf(pdf))
      if (p.y0 > 200 && p.y1 < 2800) filas[static_cast<int>(std::lround(p.y1 / 10.0))].push_back(p);
    ASSERT_EQ(filas.size(), lineas.size());
    for (auto& [y, palabras] : filas)
      std::sort(palabras.begin(), palabras.end(),
                [](const prueba::PalabraPdf& a, const prueba::PalabraPdf& b) { return a.x0 < b.x0; });

    // One character's width, from the header line's first and last words.
    const auto& cabecera = filas.begin()->second;
    const std::string primera = lineas[0].utf8_string();
    const double inicio = static_cast<double>(primera.find_first_not_of(' '));
    const double fin = static_cast<double>(lineas[0].find_last_not_of(' ') + 1);
    const double ancho = (cabecera.back().x1 - cabecera.front().x0) / (fin - inicio);
    EXPECT_NEAR(ancho, 15.4, 0.5);  // 2.9 mm high, fixed pitch

    size_t i = 0;
    for (const auto& [y, palabras] : filas) {
      const wxString& linea = lineas[i++];
      // The words of the line with the column each starts at.
      std::vector<std::pair<std::string, size_t>> esperadas;
      for (size_t col = 0; col < linea.length();) {
        if (linea[col] == ' ') {
          ++col;
          continue;
        }
        size_t finPalabra = linea.find(' ', col);
        if (finPalabra == wxString::npos) finPalabra = linea.length();
        esperadas.emplace_back(linea.substr(col, finPalabra - col).utf8_string(), col);
        col = finPalabra;
      }
      ASSERT_EQ(palabras.size(), esperadas.size()) << linea.utf8_string();
      for (size_t k = 0; k < esperadas.size(); ++k) {
        EXPECT_EQ(palabras[k].texto, esperadas[k].first);
        EXPECT_NEAR(palabras[k].x0, 60 + esperadas[k].second * ancho, 4) << esperadas[k].first;
      }
    }
  }
}

}  // namespace
