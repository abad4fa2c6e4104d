// The receipt and invoice layouts as lists of drawing operations, without
// any device: which text stands in which box under which settings.
#include <gtest/gtest.h>

#include "common/impuestos.h"
#include "dibujo_prueba.h"
#include "entorno_prueba.h"
#include "platform/registro.h"
#include "printing/recibo.h"
#include "recibo_prueba.h"

namespace {

RectanguloDibujo Caja(int l, int t, int r, int b) { return ListaDibujo::Caja(l, t, r, b); }

// The box of the only text operation with that text.
RectanguloDibujo CajaDe(const ListaDibujo& d, const wxString& texto) {
  const auto ops = d.Textos(texto);
  EXPECT_EQ(ops.size(), 1u) << texto.utf8_string();
  return ops.empty() ? RectanguloDibujo() : ops[0].rect;
}

TEST(DisenoRecibo, TituloDelCuadroDelNumeroSegunElAjuste) {
  const struct {
    int ajuste;
    const char* numero;
    const char* titulo;
  } casos[] = {
      {0, "7", "RECIBO NÚMERO"},           {1, "7", "FACTURA NÚMERO"},
      {2, "", "RECIBO / FACTURA NÚMERO"},  {3, "", "RECIBO NÚMERO"},
      {3, "1.234", "FACTURA NÚMERO"},      {4, "7", "RECIBO NÚMERO"},
      {-1, "7", "RECIBO NÚMERO"},
  };
  for (const auto& c : casos) {
    CRecibo r(nullptr);
    r.m_numero_recibo = c.numero;
    AjustesRecibo a;
    a.reciboFactura = c.ajuste;
    const ListaDibujo d = r.DisenoRecibo(PuntoDibujo{0, 0}, a, {});
    EXPECT_EQ(CajaDe(d, wxString::FromUTF8(c.titulo)).Origen(), (PuntoDibujo{365, 35})) << c.ajuste << " " << c.numero;
  }
}

// Rows of the concept box by the number of amounts other than zero: the
// first row, the pitch and the line font follow the table of the design.
TEST(DisenoRecibo, FilasDelCuadroDeConceptosSegunLosImportes) {
  const struct {
    int importes;
    int arribaDireccion, arribaTotal;  // -1: no total
    int alto;
  } casos[] = {
      {0, 275, -1, 40}, {1, 235, -1, 40}, {2, 235, 355, 40}, {3, 235, 395, 40},
      {4, 196, 391, 40}, {5, 201, 405, 40}, {6, 206, 409, 35},
  };
  for (const auto& c : casos) {
    CRecibo r(nullptr);
    r.m_direccion_cliente = "CALLE SOL 1";
    COleCurrency* importes[] = {&r.m_renta, &r.m_otro_importe1, &r.m_otro_importe2,
                                &r.m_otro_importe3, &r.m_iva, &r.m_irpf};
    for (int i = 0; i < c.importes; ++i) *importes[i] = COleCurrency(10 + i, 0);
    const ListaDibujo d = r.DisenoRecibo(PuntoDibujo{0, 0}, AjustesRecibo(), {});
    const auto lineas = d.Textos("CALLE SOL 1");
    ASSERT_EQ(lineas.size(), 3u);  // the concept box, "DOMICILIO" and the client block
    EXPECT_EQ(lineas[0].rect.y, c.arribaDireccion) << c.importes;
    EXPECT_EQ(lineas[0].fuente.alto, c.alto) << c.importes;
    const auto total = d.Textos("TOTAL");
    if (c.arribaTotal < 0) {
      EXPECT_TRUE(total.empty()) << c.importes;
    } else {
      ASSERT_EQ(total.size(), 1u) << c.importes;
      EXPECT_EQ(total[0].rect.y, c.arribaTotal) << c.importes;
    }
  }
}

// Settings that change the drawing: background, due date, left box.
TEST(DisenoRecibo, AjustesDelFondoVencimientoYCuadroIzquierdo) {
  CRecibo r(nullptr);
  r.m_fecha = COleDateTime(2024, 2, 10, 0, 0, 0);
  r.m_color = 1;
  AjustesRecibo a;
  ListaDibujo d = r.DisenoRecibo(PuntoDibujo{0, 0}, a, {});
  const OperacionDibujo& fondo = d.Operaciones().front();
  EXPECT_EQ(fondo.rect, Caja(0, 0, 2030, 859));
  EXPECT_EQ(fondo.relleno.estilo, RellenoDibujo::TramaDiagonal);
  EXPECT_EQ(fondo.relleno.color, (ColorDibujo{190, 190, 250}));
  EXPECT_TRUE(fondo.trazo.visible);
  EXPECT_EQ(fondo.trazo.color, (ColorDibujo{200, 200, 200}));
  EXPECT_EQ(CajaDe(d, "A   LA   VISTA"), Caja(1050, 155, 2000, 205));
  EXPECT_EQ(CajaDe(d, "10 DE FEBRERO DEL 2024"), Caja(350, 150, 1165, 195));

  a.fondo = "SOLIDO";
  a.colorR = 10;
  r.m_color = 0;
  a.vencimientoTipo = 1;
  a.vencimientoDia = 31;  // not checked against the month
  a.tipoCuadroIzquierdo = 1;
  a.texto2 = "SOCIO";
  d = r.DisenoRecibo(PuntoDibujo{0, 0}, a, {});
  EXPECT_EQ(d.Operaciones().front().relleno.estilo, RellenoDibujo::Solido);
  EXPECT_EQ(d.Operaciones().front().relleno.color, (ColorDibujo{10, 190, 250}));
  EXPECT_FALSE(d.Operaciones().front().trazo.visible);
  EXPECT_EQ(CajaDe(d, "31 DE FEBRERO DEL 2024"), Caja(1050, 155, 2000, 205));
  EXPECT_EQ(CajaDe(d, "SOCIO"), Caja(25, 680, 315, 725));  // the second of three lines
  EXPECT_EQ(d.Textos("SOCIO")[0].formato, unsigned(kTextoCentro | kTextoAbajo | kTextoUnaLinea));

  a.color = "TRANSPARENTE";
  a.vencimientoTipo = 2;
  a.vencimientoOtro = "FIN DE MES";
  a.tipoCuadroIzquierdo = 2;
  a.fileLogo = "/logos/logo.bmp";
  d = r.DisenoRecibo(PuntoDibujo{0, 0}, a, {});
  EXPECT_NE(d.Operaciones().front().rect, Caja(0, 0, 2030, 859));  // no background
  EXPECT_EQ(CajaDe(d, "FIN DE MES"), Caja(1050, 155, 2000, 205));
  const auto& imagen = d.Operaciones().back();
  EXPECT_EQ(imagen.tipo, OperacionDibujo::Imagen);
  EXPECT_EQ(imagen.imagen, "/logos/logo.bmp");
  EXPECT_EQ(imagen.rect, (RectanguloDibujo{20, 30, 300, 750}));
}

// The client's and issuer's blocks from the look-ups; the address and
// postal lines; a cadastral reference splits the "DOMICILIO" box.
TEST(DisenoRecibo, BloquesDelClienteYDelEmisor) {
  CRecibo r(nullptr);
  r.m_nom_arrendatario = "ANA";
  r.m_arrendador = "EMISOR SL";
  r.m_refcatastral = "REF-CAT";
  ConsultaRecibo c;
  c.via = "CALLE";
  c.direccion = "LUNA 3";
  c.piso = "1A";
  c.cp = "46001";
  c.localidad = "VALENCIA";
  c.direccionEmisor = "PLAZA 1";
  c.localidadEmisor = "MADRID";
  ListaDibujo d = r.DisenoRecibo(PuntoDibujo{0, 0}, AjustesRecibo(), c);
  EXPECT_EQ(d.Textos("CALLE LUNA 3 1A").size(), 3u);
  EXPECT_EQ(d.Textos("CALLE LUNA 3 1A")[1].rect, Caja(370, 480, 1460, 520));
  EXPECT_EQ(CajaDe(d, "REF-CAT"), Caja(1460, 480, 2000, 520));
  EXPECT_EQ(CajaDe(d, "46001 VALENCIA"), Caja(370, 750, 1900, 800));
  EXPECT_EQ(CajaDe(d, "Cliente:"), Caja(370, 590, 1900, 640));
  EXPECT_EQ(CajaDe(d, "MADRID"), Caja(1190, 750, 2000, 800));
  EXPECT_EQ(CajaDe(d, "PLAZA 1"), Caja(1190, 710, 2000, 760));

  r.m_domiciliacion = wxString::FromUTF8(" Domiciliación");
  r.m_cp_cliente = "28080";
  c.cpEmisor = "28001";
  d = r.DisenoRecibo(PuntoDibujo{0, 0}, AjustesRecibo(), c);
  EXPECT_EQ(CajaDe(d, wxString::FromUTF8(" Domiciliación")).Origen(), (PuntoDibujo{370, 480}));
  EXPECT_EQ(CajaDe(d, "28080 VALENCIA"), Caja(370, 750, 1900, 800));
  EXPECT_EQ(CajaDe(d, "MADRID, (28001)"), Caja(1190, 750, 2000, 800));
}

// The slot origin moves everything, background and logo included.
TEST(DisenoRecibo, ElOrigenDelHuecoLoMueveTodo) {
  CRecibo r(nullptr);
  AjustesRecibo a;
  a.tipoCuadroIzquierdo = 2;
  a.fileLogo = "logo.bmp";
  const ListaDibujo d = r.DisenoRecibo(PuntoDibujo{30, 2030}, a, {});
  EXPECT_EQ(d.Operaciones().front().rect, Caja(30, 2030, 2060, 2889));
  EXPECT_EQ(d.Operaciones().back().rect.Origen(), (PuntoDibujo{50, 2060}));
}

TEST(DisenoFactura, TablaDeConceptosImpuestosYTotal) {
  CRecibo r(nullptr);
  prueba::LlenarReciboCompleto(r);
  r.m_impuesto1 = "IVA 10%";  // stored with the receipt: printed as it is
  r.m_impuesto2.clear();      // none stored: today's name
  AjustesRecibo a;
  ListaDibujo d = r.DisenoFactura(a, {});
  const int x0 = 100, y1 = 950;
  auto fila = [y1](int n) { return y1 + n * 50; };
  const wxString puntos(wxUniChar('.'), 149);
  EXPECT_EQ(CajaDe(d, "CONCEPTO"), Caja(x0, fila(2), x0 + 1550, fila(2) + 150));
  EXPECT_EQ(CajaDe(d, "ALQUILER MARZO" + puntos).y, fila(4));
  EXPECT_EQ(CajaDe(d, "COMUNIDAD" + puntos).y, fila(5));
  EXPECT_EQ(CajaDe(d, "BASE" + puntos).y, fila(7));
  EXPECT_EQ(CajaDe(d, wxString::FromUTF8("530,50 €")).y, fila(7));
  EXPECT_EQ(CajaDe(d, "IVA 10%" + puntos).y, fila(8));
  EXPECT_EQ(CajaDe(d, LeerNombreImpuesto2() + puntos).y, fila(9));
  EXPECT_EQ(CajaDe(d, "TOTAL" + puntos).y, fila(11));
  EXPECT_EQ(CajaDe(d, wxString::FromUTF8("541,81 €")), Caja(x0 + 1600, fila(11), x0 + 1800, fila(11) + 150));
  // No currency line: the note at row 20, the signature at row 22.
  EXPECT_EQ(CajaDe(d, "Nota del recibo").y, fila(20));
  EXPECT_EQ(CajaDe(d, "\n\n\t\tEmisor:\n\t\tALQUILERES PEREZ SL").y, fila(22));

  a.nombreMonedaFactura = "Euros";
  d = r.DisenoFactura(a, {});
  EXPECT_EQ(CajaDe(d, "Importes en Euros.").y, fila(19));
  EXPECT_EQ(CajaDe(d, "Nota del recibo").y, fila(21));
}

// Only the main amount: no base and no tax rows. The issuer block without a
// telephone, with the year written plainly; the footer lies on the sheet.
TEST(DisenoFactura, SoloRentaEmisorSinTelefonoYPieEnLaHoja) {
  CRecibo r(nullptr);
  r.m_arrendador = "EMISOR";
  r.m_via_emisor = "CALLE";
  r.m_direccion_emisor = "MAYOR 1";
  r.m_piso_emisor = "2";
  r.m_cp_emisor = "46001";
  r.m_localidad_emisor = "VALENCIA";
  r.m_documento_emisor = "NIF 1";
  r.m_fecha = COleDateTime(2024, 3, 5, 0, 0, 0);
  r.m_renta = COleCurrency(100, 0);
  r.m_concepto = "CUOTA";
  r.m_notas_recibo = "Pie";
  r.m_margen_superior = 50;
  r.m_margen_izquierdo = 20;
  const ListaDibujo d = r.DisenoFactura(AjustesRecibo(), {});
  EXPECT_TRUE(d.Textos("BASE" + wxString(wxUniChar('.'), 149)).empty());
  EXPECT_EQ(CajaDe(d, wxString::FromUTF8(
                          "EMISOR\nCALLE MAYOR 1 2\n46001 - VALENCIA\nNIF 1\n\nFactura Nº \n"
                          "Fecha de expedición: 05/03/2024\nVENCIMIENTO: 5 DE MARZO DEL 2024")),
            Caja(120, 150, 1620, 850));
  const RectanguloDibujo pie = CajaDe(d, "Pie");
  EXPECT_EQ(pie, Caja(220, 2650, 1920, 2950));
  EXPECT_LE(pie.Abajo(), 2970);
}

}  // namespace
