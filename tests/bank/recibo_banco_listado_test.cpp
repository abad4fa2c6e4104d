// The printed listing of the fixed-width direct-debit file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bank/recibo_banco.h"
#include "prueba_dlg.h"
#include "entorno_prueba.h"
#include "medidas_pdf.h"
#include "platform/impresion/trabajo_impresion.h"
#include "platform/registro.h"
#include "remesa_prueba.h"
#include "valores_prueba.h"

namespace fs = std::filesystem;

namespace {

using namespace remesa_prueba;
using prueba::W;

fs::path Ruta(const char* nombre) { return prueba::CarpetaTemporal() / nombre; }

}  // namespace

// The listing of the three-debit file: its header, one row per debit with
// the whole amount, and the totals.
TEST(ReciboBanco, Listado) {
  REQUIERE_PANTALLA();
  // Stored before the remittance is built, and printed with three digits as 007.
  EscribirRegistroEntero("Recibo", "iSufijo", 7);
  CReciboBanco remesa = Remesa(-1);
  // Stops at the first debit refused, because the number of lines, the rows and the totals below
  // all depend on the three being in.
  for (const DatosReciboBanco& d : Tres()) ASSERT_TRUE(remesa.IncluirRecibo(d));
  ASSERT_EQ(remesa.LineasListado().size(), 3u);
  // Columns are filled with spaces and set two apart: code to 12, name to 40, account of 23, and
  // the amount moved right to 10 ("677,91" and four spaces before it). The name is filled by
  // characters, not bytes: "Ana Pérez" counts 9, so 31 spaces follow.
  EXPECT_EQ(remesa.LineasListado()[0].utf8_string(), "A1" + std::string(10 + 2, ' ') + "Ana Pérez" +
                                                         std::string(31 + 2, ' ') + "0049 1500 05 1234567892" +
                                                         std::string(2 + 4, ' ') + "677,91\r\n");
  const fs::path pdf = Ruta("listado.pdf");
  wxString error;
  // Nothing below makes sense without the PDF, so a failed print ends the test and shows its error
  // text.
  ASSERT_EQ(remesa.ImprimirListado(1, DestinoImpresion::Pdf(W(pdf)), &error), ResultadoImpresion::Impreso)
      << error.utf8_string();
  EXPECT_EQ(prueba::PaginasPdf(pdf), 1);
  const std::string texto = prueba::PdfATexto(pdf);
  // The total is 677,91 + 1.250.000,00 + 0,01 = 1.250.677,92.
  for (const char* esperado :
       {"LUMBRA DE RECIBOS FOLLETO 19", "Presentador: Comunidad Peña Álvarez S.L.",
        "NIF/Sufijo= B-12.345.678 / 007", "NIF/Sufijo= B-12.345.678/ 007", "Fecha Presentación 5/3/2024",
        "Datos Bancarios 2100 418 45 200051332", "Fecha Facturación 8/3/2024", "Lukasz Wisniewski",
        "REFERENCIA-M", "1.250.000,00", "0182 0001 00 0000000001", "0,01", "Total Importe del Soporte:",
        "1.250.677,92", "Total Número de Recibos:", "Página 1"})
    EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
  // The SEPA listing has the same title with "SEPA" at the end, so finding the title above does
  // not tell the two apart.
  EXPECT_EQ(texto.find("SEPA"), std::string::npos);
}
