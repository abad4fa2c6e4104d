// The Spanish locale the program sets up at start: the toolkit's own texts
// in Spanish, and numbers in files and SQL unchanged by it.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/stockitem.h>

#include <clocale>
#include <cstring>
#include <string>

#include "dialogos/ficha_cobro_dlg.h"
#include "app/merovan_app.h"
#include "bank/export_excel.h"
#include "bank/libro_excel.h"
#include "base_prueba.h"
#include "common/moneda.h"
#include "common/numeros.h"
#include "prueba_dlg.h"
#include "entorno_prueba.h"
#include "libro_leido.h"

namespace {

// The setup script installs the Spanish locale; without it the program
// cannot speak Spanish, which is what these tests are about.
void PrepararEspanol() {
  ASSERT_TRUE(PrepararIdioma()) << "falta el locale es_ES.UTF-8: ejecute scripts/setup";
}

TEST(Idioma, EspanolParaLasVentanasYPuntoDecimalParaLosFicheros) {
  PrepararEspanol();
  EXPECT_EQ(std::string(std::setlocale(LC_MESSAGES, nullptr)).substr(0, 5), "es_ES");
  EXPECT_EQ(std::string(std::setlocale(LC_TIME, nullptr)).substr(0, 5), "es_ES");
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  EXPECT_STREQ(std::localeconv()->decimal_point, ".");
  EXPECT_EQ(wxString::Format("%.2f", 1234.5), "1234.50");

  // Dates the user reads are day first.
  EXPECT_EQ(COleDateTime(2026, 11, 5, 0, 0, 0).Format(VAR_DATEVALUEONLY), "05/11/2026");
  // Amounts of the bank files keep their point; the program's own texts
  // keep their comma.
  EXPECT_EQ(FormatearImportePunto(COleCurrency::DesdeDiezmilesimas(12345600)), "1234.56");
  EXPECT_EQ(FormatearImporte(COleCurrency::DesdeDiezmilesimas(12345600)), "1.234,56");

  // A real database file: a number goes in and comes back as SQL wrote it.
  prueba::BasePrueba base("idioma.lmb");
  base.Ejecutar("CREATE TABLE numeros (x REAL)");
  base.Ejecutar("INSERT INTO numeros VALUES (?)", {COleVariant(12.5)});
  EXPECT_EQ(base.Valor("SELECT CAST(x AS TEXT) FROM numeros").ComoTexto(), "12.5");
  EXPECT_EQ(base.Valor("SELECT x * 2 FROM numeros").ComoDouble(), 25.0);
  EXPECT_EQ(base.Valor("SELECT count(*) FROM numeros WHERE x = 12.5").ComoLong(), 1);

  // A real workbook: a number cell read back by another reader.
  const auto ruta = prueba::CarpetaTemporal() / "numeros.xlsx";
  LibroExcel libro;
  ASSERT_TRUE(libro.Abrir(wxString::FromUTF8(ruta.string())));
  libro.CrearTabla("numeros", {{"importe", TipoColumnaLibro::Numero}});
  libro.Insertar("numeros", {CeldaLibro::Importe(COleCurrency::DesdeDiezmilesimas(-12345600))});
  libro.Cerrar();
  const prueba::CeldaLeida celda = prueba::LeerXlsx(ruta).Celda("numeros", 2, 1);
  EXPECT_EQ(celda.tipo, 'n');
  EXPECT_EQ(celda.valor, "-1234.56");
}

// The toolkit's stock buttons and its own dialogs read Spanish, and the
// collection card's buttons are Spanish.
TEST(Idioma, BotonesEnEspanol) {
  REQUIERE_PANTALLA();
  PrepararEspanol();
  ASSERT_TRUE(CargarTextosToolkit()) << "falta el catálogo del toolkit (wx3.2-i18n): ejecute scripts/setup";
  EXPECT_EQ(wxGetStockLabel(wxID_CANCEL, wxSTOCK_NOFLAGS), "Cancelar");
  EXPECT_EQ(wxGetStockLabel(wxID_OK, wxSTOCK_NOFLAGS), "Aceptar");
  EXPECT_EQ(wxGetStockLabel(wxID_YES, wxSTOCK_NOFLAGS), wxString::FromUTF8("Sí"));

  CFichaCobroDlg ficha(nullptr);
  EXPECT_EQ(ficha.FindWindow(wxID_OK)->GetLabel(), "Aceptar");
  EXPECT_EQ(ficha.FindWindow(wxID_CANCEL)->GetLabel(), "Cancelar");
  // A button the toolkit makes with its stock text, as in its own dialogs.
  auto* stock = new wxButton(&ficha, wxID_CANCEL);
  EXPECT_EQ(wxStripMenuCodes(stock->GetLabel()), "Cancelar");
  for (wxWindow* hijo : ficha.GetChildren()) {
    if (auto* boton = dynamic_cast<wxButton*>(hijo)) {
      const wxString texto = wxStripMenuCodes(boton->GetLabel());
      EXPECT_NE(texto, "OK");
      EXPECT_NE(texto, "Cancel");
    }
  }
}

}  // namespace
