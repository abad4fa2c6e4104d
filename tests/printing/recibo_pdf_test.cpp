// Receipts and invoices printed to real PDF files and read back: every text
// at its place, in 0.1 mm from the sheet's corner.
#include <gtest/gtest.h>

#include <map>

#include "db/esquema.h"
#include "db/propietario_set.h"
#include "prueba_dlg.h"
#include "entorno_prueba.h"
#include "medidas_pdf.h"
#include "platform/dao/dao.h"
#include "platform/impresion/impresion.h"
#include "platform/registro.h"
#include "recibo_prueba.h"
#include "tablas_prueba.h"

namespace {

using prueba::PalabraPdf;

std::filesystem::path Pdf(const char* nombre) { return prueba::CarpetaTemporal() / nombre; }

// The first word with that text; fails when there is none.
PalabraPdf Palabra(const std::vector<PalabraPdf>& palabras, const std::string& texto, int vez = 1) {
  for (const PalabraPdf& p : palabras)
    if (p.texto == texto && --vez == 0) return p;
  ADD_FAILURE() << "no está: " << texto;
  return {};
}

// A word's box starts at the top-left of its text box: the cell's top is the
// line's top, and the letters begin at the left edge (give or take a bearing).
void EnSuSitio(const std::vector<PalabraPdf>& palabras, const std::string& texto, double x, double y,
               int vez = 1) {
  const PalabraPdf p = Palabra(palabras, texto, vez);
  EXPECT_NEAR(p.x0, x, 6) << texto;
  EXPECT_NEAR(p.y0, y, 6) << texto;
}

TEST(ReciboPdf, UnReciboConTodosSusTextosEnSuSitio) {
  REQUIERE_PANTALLA();
  EscribirRegistroEntero("Recibo", "TipoCuadroIzquierdo", 1);
  EscribirRegistroCadena("Recibo", "Texto1", "UNO");
  CRecibo r(nullptr);
  prueba::LlenarReciboCompleto(r);
  r.m_direccion_cliente = "CALLE MAYOR 5";
  const auto pdf = Pdf("recibo.pdf");
  ASSERT_TRUE(r.Imprimir(DestinoImpresion::Pdf(pdf.string())));
  EXPECT_EQ(prueba::PaginasPdf(pdf), 1);
  EXPECT_EQ(prueba::TituloPdf(pdf), "Trz: Imprimiendo Recibo");
  const auto w = prueba::PalabrasPdf(pdf);
  EnSuSitio(w, "RECIBO", 365, 35);
  EnSuSitio(w, "LOCALIDAD", 775, 35);
  EnSuSitio(w, "IMPORTE", 1645, 35);
  EnSuSitio(w, "FECHA", 395, 120);
  EnSuSitio(w, "VENCIMIENTO", 1210, 120);
  EnSuSitio(w, "DOMICILIO", 395, 455);
  EXPECT_NEAR(Palabra(w, "1.234").x1, 680, 6);  // right-aligned in its box
  EXPECT_NEAR(Palabra(w, "2024").y0, 150, 6);    // the year, plainly
  EXPECT_NEAR(Palabra(w, "541,81€").x1, 1980, 6);
  const PalabraPdf valencia = Palabra(w, "VALENCIA");
  EXPECT_NEAR((valencia.x0 + valencia.x1) / 2, 1150, 6);  // centred in 700..1600
  // Four amounts: pitch 39 from row 0 at 196; the total on row 5.
  EnSuSitio(w, "CALLE", 370, 196);
  EnSuSitio(w, "ALQUILER", 370, 235);
  EnSuSitio(w, "TOTAL", 370, 391);
  EXPECT_NEAR(Palabra(w, "-100,00").y0, 352, 6);
  EnSuSitio(w, "CALLE", 370, 480, 2);  // the "DOMICILIO" box
  EnSuSitio(w, "Nota", 370, 540);
  EnSuSitio(w, "Cliente:", 370, 590);
  EnSuSitio(w, "JUAN", 370, 630);
  EnSuSitio(w, "NIF", 370, 670);
  EnSuSitio(w, "Emisor", 1190, 590);
  EnSuSitio(w, "ALQUILERES", 1190, 630);
  EnSuSitio(w, "CIF", 1190, 670);
  const PalabraPdf uno = Palabra(w, "UNO");  // left box: centred, on the first of its three lines
  EXPECT_NEAR((uno.x0 + uno.x1) / 2, 170, 6);
  EXPECT_NEAR(uno.y0, 635, 6);
}

// The left box's three texts stand one under the other, each centred across
// the box, inside its frame and just above its bottom edge; none covers another.
TEST(ReciboPdf, LasTresLineasDelCuadroIzquierdoNoSeMontan) {
  REQUIERE_PANTALLA();
  EscribirRegistroEntero("Recibo", "TipoCuadroIzquierdo", 1);
  EscribirRegistroCadena("Recibo", "Texto1", "PRIMERA");
  EscribirRegistroCadena("Recibo", "Texto2", "SEGUNDA");
  EscribirRegistroCadena("Recibo", "Texto3", "TERCERA");
  CRecibo r(nullptr);
  prueba::LlenarReciboCompleto(r);
  const auto pdf = Pdf("cuadro_izquierdo.pdf");
  ASSERT_TRUE(r.Imprimir(DestinoImpresion::Pdf(pdf.string())));
  const auto w = prueba::PalabrasPdf(pdf);
  const PalabraPdf lineas[] = {Palabra(w, "PRIMERA"), Palabra(w, "SEGUNDA"), Palabra(w, "TERCERA")};
  for (int i = 0; i < 3; ++i) {
    const PalabraPdf& p = lineas[i];
    EXPECT_NEAR((p.x0 + p.x1) / 2, 170, 6) << p.texto;
    EXPECT_GT(p.x0, 20) << p.texto;  // inside the frame (20, 30)-(320, 780)
    EXPECT_LT(p.x1, 320) << p.texto;
    EXPECT_GT(p.y0, 30) << p.texto;
    EXPECT_LT(p.y1, 780) << p.texto;
    if (i > 0) {
      EXPECT_LE(lineas[i - 1].y1, p.y0) << lineas[i - 1].texto << " / " << p.texto;
    }
  }
  EXPECT_GT(lineas[2].y1, 740);  // the last line ends just above the bottom edge
}

// The invoice: the issuer's block, the client's block, the table, the note,
// the signature and the footer, which lies on the sheet.
TEST(ReciboPdf, UnaFacturaConTodosSusTextosEnSuSitio) {
  REQUIERE_PANTALLA();
  EscribirRegistroCadena("Recibo", "Nombre Moneda", "Euros");
  CRecibo r(nullptr);
  prueba::LlenarReciboCompleto(r);
  r.m_tipo_documento = 2;
  r.m_telefono_emisor = "960000000";
  r.m_notas_recibo = "Texto del pie de factura";
  r.m_cp_cliente = "46002";
  r.m_localidad_cliente = "VALENCIA";
  const auto pdf = Pdf("factura.pdf");
  ASSERT_TRUE(r.Imprimir(DestinoImpresion::Pdf(pdf.string())));
  EXPECT_EQ(prueba::PaginasPdf(pdf), 1);
  const auto w = prueba::PalabrasPdf(pdf);
  const int x0 = 100, y1 = 950;
  auto fila = [y1](int n) { return y1 + n * 50; };
  EnSuSitio(w, "ALQUILERES", x0, 100);
  EnSuSitio(w, "Tel\xC3\xA9" "fono", x0, 145);
  EnSuSitio(w, "CIF", x0, 280);  // after the street and an empty line
  EnSuSitio(w, "Factura", x0, 415);
  EnSuSitio(w, "VENCIMIENTO:", x0, 505);
  EnSuSitio(w, "Cliente:", x0 + 1000, 600);
  EnSuSitio(w, "46002", x0 + 1000, 600 + 3 * 45);
  EnSuSitio(w, "El", x0, fila(0));
  EXPECT_NEAR(Palabra(w, "CONCEPTO").y0, fila(2), 6);
  EXPECT_NEAR(Palabra(w, "IMPORTE").y0, fila(2), 6);
  EXPECT_NEAR(Palabra(w, "ALQUILER").x0, x0 + 100, 6);
  EXPECT_NEAR(Palabra(w, "ALQUILER").y0, fila(4), 6);
  EXPECT_NEAR(Palabra(w, "500,00").y0, fila(4), 6);
  EXPECT_NEAR(Palabra(w, "\xE2\x82\xAC", 1).x1, x0 + 1800, 6);  // amounts end at the column's edge
  EXPECT_NEAR(Palabra(w, "Importes").y0, fila(19), 6);
  EXPECT_NEAR(Palabra(w, "Nota").y0, fila(21), 6);
  EXPECT_NEAR(Palabra(w, "Emisor:").y0, fila(23) + 2 * 45, 6);
  EXPECT_NEAR(Palabra(w, "Texto").y0, 2600, 6);
  EXPECT_LT(Palabra(w, "Texto").y1, 2970);
}

// An invoice shows the date it was issued (the run's date) beside its number,
// prints the client's block as large as its body, inside its frame, and the
// footer a new issuer gets cites the data-protection law in force.
TEST(ReciboPdf, UnaFacturaConFechaDeExpedicionClienteLegibleYPieVigente) {
  REQUIERE_PANTALLA();
  CRecibo r(nullptr);
  prueba::LlenarReciboCompleto(r);
  r.m_tipo_documento = 2;
  r.m_nom_arrendatario = "MARIA FERNANDEZ";
  r.m_cp_cliente = "46002";
  r.m_localidad_cliente = "VALENCIA";
  r.m_notas_recibo = kAvisoProteccionDatos;
  const auto pdf = Pdf("factura_fecha.pdf");
  ASSERT_TRUE(r.Imprimir(DestinoImpresion::Pdf(pdf.string())));
  const auto w = prueba::PalabrasPdf(pdf);

  const PalabraPdf rotulo = Palabra(w, "expedici\xC3\xB3n:");
  const PalabraPdf fecha = Palabra(w, "05/03/2024");
  EXPECT_NEAR(fecha.y0, rotulo.y0, 3);
  EXPECT_GT(fecha.y0, Palabra(w, "Factura").y1 - 3);  // under the number, over the due date
  EXPECT_LT(fecha.y1, Palabra(w, "VENCIMIENTO:").y0 + 3);

  const double cuerpo = Palabra(w, "Factura").y1 - Palabra(w, "Factura").y0;
  const int x0 = 100;
  for (const char* texto : {"Cliente:", "MARIA", "FERNANDEZ", "46002", "VALENCIA", "NIF", "12345678Z"}) {
    const PalabraPdf p = Palabra(w, texto);
    EXPECT_NEAR(p.y1 - p.y0, cuerpo, cuerpo * 0.05) << texto;
    EXPECT_GT(p.x0, x0 + 990) << texto;  // inside the frame
    EXPECT_LT(p.x1, x0 + 1810) << texto;
    EXPECT_GT(p.y0, 590) << texto;
    EXPECT_LT(p.y1, 910) << texto;
  }

  std::string pie;
  for (const PalabraPdf& p : w)
    if (p.y0 >= 2590) pie += p.texto + " ";
  for (const char* cita : {"(UE) 2016/679", "Org\xC3\xA1nica 3/2018", "oposici\xC3\xB3n,"})
    EXPECT_NE(pie.find(cita), std::string::npos) << cita << " en: " << pie;
  EXPECT_EQ(pie.find("15/1999"), std::string::npos);
}

// A database that does not hold the invoice's issuer: told once, and no
// page is printed at all.
TEST(ReciboPdf, UnaFacturaSinEmisorLoDiceYNoImprimeNada) {
  REQUIERE_PANTALLA();
  CDaoDatabase db;
  db.Create(wxString::FromUTF8((prueba::CarpetaTemporal() / "f.lmb").string()));
  ASSERT_TRUE(prueba::CrearTablasSinErrores(&db));
  CRecibo r(&db);
  prueba::LlenarReciboCompleto(r);
  r.m_tipo_documento = 2;
  const auto pdf = Pdf("sin_emisor.pdf");
  bool impreso = true;
  wxTEST_DIALOG(impreso = r.Imprimir(DestinoImpresion::Pdf(pdf.string())),
                ExpectMensaje("No encontrado = ALQUILERES PEREZ SL"));
  EXPECT_FALSE(impreso);
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST(ReciboPdf, NombresDeLosMeses) {
  EXPECT_EQ(CRecibo::ObtenerNombreMes(1), "ENERO");
  EXPECT_EQ(CRecibo::ObtenerNombreMes(12), "DICIEMBRE");
  EXPECT_EQ(CRecibo::ObtenerNombreMes(0), "ERROR");
  EXPECT_EQ(CRecibo::ObtenerNombreMes(13), "ERROR");
}

// Every member starts known: empty texts, zero amounts, a receipt in slot 0,
// the margins of the settings.
TEST(ReciboPdf, ElReciboNaceConTodoIniciado) {
  EscribirRegistroEntero("Recibo", "MargenSuperior", 25);
  EscribirRegistroEntero("Recibo", "MargenIzquierdo", -40);
  CRecibo r(nullptr);
  EXPECT_EQ(r.m_color, 0);
  EXPECT_EQ(r.m_tipo_documento, 1);
  EXPECT_EQ(r.m_hueco, 0);
  EXPECT_EQ(r.m_ref_inmueble, 0);
  EXPECT_EQ(r.m_margen_superior, 25);
  EXPECT_EQ(r.m_margen_izquierdo, -40);
  EXPECT_EQ(r.m_renta, COleCurrency());
  EXPECT_TRUE(r.m_arrendador.empty());
}

}  // namespace
