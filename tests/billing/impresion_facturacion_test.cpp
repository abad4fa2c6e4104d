// Printing the receipts of the work table, as the print command of a billing
// run and the invoice button of its review do, into PDF files read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "billing/impresion_facturacion.h"
#include "consulta_prueba.h"
#include "db/esquema.h"
#include "prueba_dlg.h"
#include "entorno_prueba.h"
#include "medidas_pdf.h"
#include "platform/dao/dao.h"
#include "platform/impresion/impresion.h"
#include "platform/registro.h"
#include "tablas_prueba.h"

namespace {

using prueba::PalabraPdf;

class ImpresionFacturacion : public ::testing::Test {
 protected:
  void SetUp() override {
    m_db.Create(wxString::FromUTF8((prueba::CarpetaTemporal() / "facturacion.lmb").string()));
    ASSERT_TRUE(prueba::CrearTablasSinErrores(&m_db));
    m_db.Execute("INSERT INTO propietario (nombre, documento_tipo, documento_numero, telefono_casa) "
                 "VALUES ('EMISOR SL', 'CIF', 'B1', '960')");
    m_pdf = prueba::CarpetaTemporal() / "impresora.pdf";
    FijarImpresoraPdf(wxString::FromUTF8(m_pdf.string()));
  }
  void TearDown() override { FijarImpresoraPdf(wxString()); }

  // A work-table row; numbers go down so that the receipt order (by number,
  // highest first) is the order of insertion.
  void Fila(const wxString& cliente, long numero, const wxString& emisor = "EMISOR SL",
            const wxString& impuesto1 = wxString(), long ref = 0) {
    m_db.Execute(
        "INSERT INTO emision_recibo (ref, ref_inmueble, arrendador, nom_arrendatario, numero_recibo, "
        "renta, iva, impuesto1, fecha_facturacion, is_recibo_fisico, ccc, banco, sucursal, dc) "
        "VALUES (?, 0, ?, ?, ?, ?, ?, ?, ?, 1, '0123456789', '2100', '0001', '12')",
        {COleVariant(ref ? ref : numero), COleVariant(emisor), COleVariant(cliente), COleVariant(numero),
         COleVariant(COleCurrency(100, 0)), COleVariant(COleCurrency(21, 0)), COleVariant(impuesto1),
         COleVariant(COleDateTime(2024, 4, 15, 0, 0, 0))});
  }

  std::vector<PalabraPdf> Palabras() { return prueba::PalabrasPdf(m_pdf); }

  CDaoDatabase m_db;
  std::filesystem::path m_pdf;
};

// The first word that is `texto`, or that begins with it when it ends in "*".
PalabraPdf Palabra(const std::vector<PalabraPdf>& palabras, const std::string& texto) {
  const bool prefijo = !texto.empty() && texto.back() == '*';
  const std::string buscado = prefijo ? texto.substr(0, texto.size() - 1) : texto;
  for (const PalabraPdf& p : palabras)
    if (prefijo ? p.texto.rfind(buscado, 0) == 0 : p.texto == buscado) return p;
  ADD_FAILURE() << "no está: " << texto;
  return {};
}

// Seven receipts three to a page: pages of 3, 3 and 1, every receipt of a
// page in its slot, all three shifted by both margins.
TEST_F(ImpresionFacturacion, SieteRecibosTresPorPaginaConSusMargenes) {
  REQUIERE_PANTALLA();
  EscribirRegistroEntero("Recibo", "RecibosPorPagina", 1);
  EscribirRegistroEntero("Recibo", "MargenSuperior", 50);
  EscribirRegistroEntero("Recibo", "MargenIzquierdo", 30);
  for (int i = 1; i <= 7; ++i) Fila(wxString::Format("CLIENTE%d", i), 1000 + 8 - i);
  ASSERT_TRUE(ImprimirRecibosEmision(&m_db, COleDateTime(2024, 4, 1, 0, 0, 0)));
  EXPECT_EQ(prueba::PaginasPdf(m_pdf), 3);
  const auto w = Palabras();
  for (int i = 1; i <= 7; ++i) {
    const PalabraPdf p = Palabra(w, wxString::Format("CLIENTE%d", i).ToStdString());
    const int hueco = (i - 1) % 3;
    EXPECT_EQ(p.pagina, (i - 1) / 3 + 1) << i;
    EXPECT_NEAR(p.x0, 30 + 370, 6) << i;
    EXPECT_NEAR(p.y0, 50 + 990 * hueco + 630, 6) << i;
  }
  // The run's date, the number with its point, the direct-debit line and
  // the tax line labelled with today's name (the rows store none).
  EXPECT_NEAR(Palabra(w, "ABRIL").y0, 50 + 150, 6);
  EXPECT_NEAR(Palabra(w, "1.007").x1, 30 + 680, 6);
  EXPECT_NEAR(Palabra(w, "bancaria:").y0, 50 + 480, 6);
  EXPECT_NEAR(Palabra(w, "21%").y0, Palabra(w, "21,00").y0, 2);
}

// The words of the line of a page whose top is near `y`, left to right,
// joined by blanks.
std::string Linea(const std::vector<PalabraPdf>& palabras, int pagina, double y) {
  std::vector<PalabraPdf> linea;
  for (const PalabraPdf& p : palabras)
    if (p.pagina == pagina && std::abs(p.y0 - y) < 6) linea.push_back(p);
  std::sort(linea.begin(), linea.end(), [](const PalabraPdf& a, const PalabraPdf& b) { return a.x0 < b.x0; });
  std::string texto;
  for (const PalabraPdf& p : linea) texto += (texto.empty() ? "" : " ") + p.texto;
  return texto;
}

// Every receipt of a run names its flat: the client's address line under
// the name is the street and the floor, whether the receipt stands alone on
// its page or in any slot of three; a receipt without floor shows the
// street alone.
TEST_F(ImpresionFacturacion, ElDomicilioDelClienteLlevaElPiso) {
  REQUIERE_PANTALLA();
  struct Cliente {
    const char* nombre;
    const char* piso;
    const char* linea;
  };
  const Cliente clientes[] = {{"CLIENTEA", "2ºB", "MAYOR 5 2ºB"},
                              {"CLIENTEB", "3º IZQ", "MAYOR 5 3º IZQ"},
                              {"CLIENTEC", "", "MAYOR 5"},
                              {"CLIENTED", "BAJO", "MAYOR 5 BAJO"}};
  long numero = 10;
  for (const Cliente& c : clientes) {
    Fila(c.nombre, numero--);
    m_db.Execute("UPDATE emision_recibo SET direccion='MAYOR 5', piso=? WHERE nom_arrendatario=?",
                 {COleVariant(wxString::FromUTF8(c.piso)), COleVariant(c.nombre)});
  }
  for (int tres : {0, 1}) {
    SCOPED_TRACE(tres ? "tres por página" : "uno por página");
    EscribirRegistroEntero("Recibo", "RecibosPorPagina", tres);
    ASSERT_TRUE(ImprimirRecibosEmision(&m_db, COleDateTime(2024, 4, 1, 0, 0, 0)));
    const auto w = Palabras();
    for (const Cliente& c : clientes) {
      SCOPED_TRACE(c.nombre);
      const PalabraPdf nombre = Palabra(w, c.nombre);
      EXPECT_EQ(Linea(w, nombre.pagina, nombre.y0 + 80), c.linea);
    }
  }
}

// One to a page: each receipt at the page's corner, no margin.
TEST_F(ImpresionFacturacion, UnReciboPorPaginaEnLaEsquina) {
  REQUIERE_PANTALLA();
  EscribirRegistroEntero("Recibo", "MargenSuperior", 50);
  Fila("PRIMERO", 2, "EMISOR SL", "IVA 10%");
  Fila("SEGUNDO", 1);
  ASSERT_TRUE(ImprimirRecibosEmision(&m_db, COleDateTime(2024, 4, 1, 0, 0, 0)));
  EXPECT_EQ(prueba::PaginasPdf(m_pdf), 2);
  const auto w = Palabras();
  EXPECT_EQ(Palabra(w, "SEGUNDO").pagina, 2);
  EXPECT_NEAR(Palabra(w, "SEGUNDO").y0, 630, 6);
  EXPECT_NEAR(Palabra(w, "10%").y0, Palabra(w, "21,00").y0, 2);  // the name stored with the receipt
}

// A receipt whose issuer is gone stops the run there: the receipts before it
// print, then the user is told which issuer is missing.
TEST_F(ImpresionFacturacion, UnEmisorQueFaltaParaLaImpresionAhi) {
  REQUIERE_PANTALLA();
  Fila("UNO", 3);
  Fila("DOS", 2, "OTRO EMISOR");
  Fila("TRES", 1);
  bool impreso = false;
  wxTEST_DIALOG(impreso = ImprimirRecibosEmision(&m_db, COleDateTime(2024, 4, 1, 0, 0, 0)),
                ExpectMensaje("No encontrado = OTRO EMISOR"));
  EXPECT_TRUE(impreso);
  EXPECT_EQ(prueba::PaginasPdf(m_pdf), 1);
  const auto w = Palabras();
  EXPECT_EQ(std::count_if(w.begin(), w.end(), [](const PalabraPdf& p) { return p.texto == "TRES"; }), 0);
}

TEST_F(ImpresionFacturacion, SinRecibosLoDiceYNoImprime) {
  REQUIERE_PANTALLA();
  bool impreso = true;
  wxTEST_DIALOG(impreso = ImprimirRecibosEmision(&m_db, COleDateTime(2024, 4, 1, 0, 0, 0)),
                ExpectMensaje(L"No hay domiciliaciones válidas en esta facturación."));
  EXPECT_FALSE(impreso);
  EXPECT_FALSE(std::filesystem::exists(m_pdf));
}

// The review's A4 invoices: one page for each chosen receipt, dated with its
// billing date, with the tax name the receipt was made with.
TEST_F(ImpresionFacturacion, FacturasDeLosRecibosElegidos) {
  REQUIERE_PANTALLA();
  Fila("ELEGIDO", 3, "EMISOR SL", "IVA 10%", 31);
  Fila("DESCARTADO", 2, "EMISOR SL", "", 32);
  Fila("OTRO", 1, "EMISOR SL", "", 33);
  ASSERT_TRUE(ImprimirFacturasEmision(&m_db, [](long ref) { return ref != 32; }));
  EXPECT_EQ(prueba::PaginasPdf(m_pdf), 2);
  const auto w = Palabras();
  EXPECT_EQ(Palabra(w, "ELEGIDO").pagina, 1);
  EXPECT_EQ(Palabra(w, "OTRO").pagina, 2);
  EXPECT_TRUE(std::none_of(w.begin(), w.end(), [](const PalabraPdf& p) { return p.texto == "DESCARTADO"; }));
  EXPECT_EQ(Palabra(w, "15").pagina, 1);  // "15 DE ABRIL DEL 2024"
  EXPECT_NEAR(Palabra(w, "10%*").y0, Palabra(w, "21,00").y0, 3);
}

// A receipt whose stored withholding and further amounts are empty (NULL),
// as the rows here leave them, prints the total every list gives it: the
// empty amounts count as zero. The receipt shows it in its amount box and
// under its lines, the invoice under its base.
TEST_F(ImpresionFacturacion, UnImporteVacioSeImprimeComoCero) {
  REQUIERE_PANTALLA();
  Fila("SIN RETENCION", 1);
  ASSERT_EQ(prueba::Valor(m_db, "SELECT count(*) FROM emision_recibo WHERE irpf IS NULL AND "
                                "otro_importe1 IS NULL AND renta IS NOT NULL")
                .ComoLong(),
            1);
  const struct {
    const char* documento;
    std::function<bool()> imprimir;
    std::vector<std::pair<std::string, std::string>> lineas;  // the line's label, its amount
  } casos[] = {
      {"recibo", [&] { return ImprimirRecibosEmision(&m_db, COleDateTime(2024, 4, 1, 0, 0, 0)); },
       {{"TOTAL", "121,00"}}},
      // The invoice's labels run into the dots that lead to their amounts.
      {"factura", [&] { return ImprimirFacturasEmision(&m_db, [](long) { return true; }); },
       {{"BASE*", "100,00"}, {"TOTAL*", "121,00"}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.documento);
    std::filesystem::remove(m_pdf);
    ASSERT_TRUE(c.imprimir());
    const auto w = Palabras();
    for (const auto& [etiqueta, importe] : c.lineas) {
      const std::string linea = Linea(w, 1, Palabra(w, etiqueta).y0);
      EXPECT_NE(linea.find(importe), std::string::npos) << linea;
    }
  }
  // The receipt's box of the amount, at its top right.
  ASSERT_TRUE(ImprimirRecibosEmision(&m_db, COleDateTime(2024, 4, 1, 0, 0, 0)));
  const PalabraPdf caja = Palabra(Palabras(), "121,00*");
  EXPECT_LT(caja.y0, 150);
  EXPECT_GT(caja.x0, 1400);
}

// An invoice whose issuer is missing stops the job with the review's message.
TEST_F(ImpresionFacturacion, FacturaSinEmisorParaConElMensaje) {
  REQUIERE_PANTALLA();
  Fila("UNO", 2);
  Fila("DOS", 1, "NADIE");
  bool impreso = false;
  wxTEST_DIALOG(impreso = ImprimirFacturasEmision(&m_db, [](long) { return true; }),
                ExpectMensaje(L"propietario erróneo no encontrado"));
  EXPECT_TRUE(impreso);
  EXPECT_EQ(prueba::PaginasPdf(m_pdf), 1);
}

}  // namespace
