// The client card printed to PDF and read back: every text on its row and at
// its place, the optional rows moving what follows them.
#include <gtest/gtest.h>

#include <cmath>

#include "clients/ficha_cliente.h"
#include "clientes_prueba.h"
#include "common/banco.h"
#include "common/impuestos.h"
#include "db/inmueble_set.h"
#include "entorno_prueba.h"
#include "medidas_pdf.h"

namespace {

using prueba::Euros;
using prueba::PalabraPdf;

int Arriba(int fila) { return 150 + 50 * fila; }

// The words equal to `texto`, in reading order.
std::vector<PalabraPdf> Buscar(const std::vector<PalabraPdf>& palabras, const char* texto) {
  std::vector<PalabraPdf> r;
  for (const auto& p : palabras)
    if (p.texto == texto) r.push_back(p);
  return r;
}

constexpr double kSinX = -1;

// The word `texto` (its `vez`-th occurrence) stands on row `fila`, its left
// edge at x (within the slack of a glyph's side bearing) unless x is kSinX.
void EnFila(const std::vector<PalabraPdf>& palabras, const char* texto, int fila,
            double x = kSinX, int vez = 0) {
  SCOPED_TRACE(texto);
  const auto encontradas = Buscar(palabras, texto);
  ASSERT_GT(encontradas.size(), static_cast<size_t>(vez));
  const PalabraPdf& p = encontradas[vez];
  EXPECT_GE(p.y0, Arriba(fila) - 3);
  EXPECT_LE(p.y1, Arriba(fila) + 56);
  if (x != kSinX) {
    EXPECT_NEAR(p.x0, x, 6);
  }
}

// The right edge of a right-aligned word.
void AlineadoDerecha(const std::vector<PalabraPdf>& palabras, const char* texto, int fila, double x) {
  SCOPED_TRACE(texto);
  const auto encontradas = Buscar(palabras, texto);
  ASSERT_FALSE(encontradas.empty());
  EXPECT_NEAR(encontradas[0].y0, Arriba(fila) + 5, 9);
  EXPECT_NEAR(encontradas[0].x1, x, 6);
}

DatosFicha Completa() {
  DatosFicha d;
  d.numeroCliente = "C-42";
  d.nombre = wxString::FromUTF8("ANA PEÑA");
  d.tipoDocumento = "NIF";
  d.numeroDocumento = "12345678Z";
  d.via = "CALLE";
  d.direccion = "MAYOR 5";
  d.piso = "3 IZQ";
  d.cp = "28001";
  d.localidad = "Madrid";
  d.administrador = "FINCAS SOL";
  d.conceptos[0] = "Cuota";
  d.conceptos[1] = "Extra";
  d.conceptos[2] = "Limpieza";
  d.conceptos[3] = "Luz";
  d.importes[0] = Euros(100000);
  d.importes[1] = Euros(2550);
  d.importes[2] = Euros(0);
  d.importes[3] = Euros(-500);
  d.iva = Euros(21000);
  d.irpf = Euros(-19000);
  d.total = Euros(104050);
  d.iban = "ES76 0019 0020 9646 1000 0001";
  d.telefono = "911222333";
  d.fax = "911222334";
  d.movil = "600111222";
  d.email = "ana@correo.es";
  d.direccionServicios = "NAVE 7";
  d.servicios = "Limpieza semanal";
  d.notas = "Primera\r\nSegunda";
  return d;
}

std::vector<PalabraPdf> Imprimir(const DatosFicha& d, const char* nombre) {
  const auto pdf = prueba::CarpetaTemporal() / nombre;
  EXPECT_EQ(ImprimirFichaCliente(d, DestinoImpresion::Pdf(wxString::FromUTF8(pdf.string()))),
            ResultadoImpresion::Impreso);
  EXPECT_EQ(prueba::PaginasPdf(pdf), 1);
  EXPECT_EQ(prueba::TituloPdf(pdf), "Trz: Imprimiendo Recibo");
  return prueba::PalabrasPdf(pdf);
}

// Rows with all three optional rows present: h = 8, t = 15, i = 17.
TEST(Ficha, CadaTextoEnSuSitio) {
  REQUIERE_PANTALLA();
  const auto p = Imprimir(Completa(), "ficha.pdf");
  // Left edges (kSinX: the row alone); the tax rows carry today's names of
  // the settings.
  const struct {
    const char* texto;
    int fila;
    double x;
  } izquierda[] = {
      {"FICHA", 0, kSinX},
      {"C-42", 1, kSinX},
      {"Nombre", 2, 420},
      {"PEÑA", 2, kSinX},
      {"NIF:", 2, 1420},
      {"12345678Z", 2, kSinX},
      {"CALLE", 3, 420},
      {"3", 4, 620},
      {"(28001)", 5, 620},
      {"Madrid", 5, kSinX},
      {"Administrador", 6, 220},
      {"FINCAS", 6, 620},
      {"Concepto", 8, kSinX},
      {"Cuota", 9, 420},
      {"Extra", 10, 420},
      {"Limpieza", 11, 420},
      {"Luz", 12, 420},
      {"IVA", 13, 420},
      {"IRPF", 14, kSinX},
      {"Total", 15, 420},
      {"IBAN", 17, 220},
      {"ES76", 17, kSinX},
      {"Teléfono:", 17, 1020},
      {"911222333", 17, 1220},
      {"FAX", 18, 1020},
      {"Móvil:", 19, 1020},
      {"Email:", 20, 1020},
      {"ana@correo.es", 20, 1220},
      {"Notas", 20, 220},
      {"Dirección", 21, 220},
      {"NAVE", 21, kSinX},
      {"Servicios:", 22, 220},
      {"Notas:", 23, 220},
      {"Primera", 23, kSinX},
      {"Segunda", 24, 220},
  };
  for (const auto& c : izquierda) EnFila(p, c.texto, c.fila, c.x);
  // Amounts end at the right edge of their box.
  const struct {
    const char* texto;
    int fila;
  } derecha[] = {
      {"1.000,00", 9},
      {"25,50", 10},
      {"0,00", 11},
      {"-5,00", 12},
      {"210,00", 13},
      {"-190,00", 14},
      {"1.040,50", 15},
  };
  for (const auto& c : derecha) AlineadoDerecha(p, c.texto, c.fila, 1800);
  // Centred.
  const auto ficha = Buscar(p, "FICHA")[0];
  EXPECT_NEAR((ficha.x0 + ficha.x1) / 2, 1110, 6);
  const auto numero = Buscar(p, "C-42")[0];
  EXPECT_NEAR((numero.x0 + numero.x1) / 2, 220, 6);
}

// Each optional row that is absent moves everything after it up one row;
// the notes box ends at 2750 with all three and at 2600 with none.
TEST(Ficha, FilasOpcionales) {
  REQUIERE_PANTALLA();
  struct Caso {
    bool administrador, iva, irpf;
    int finNotas;  // the bottom of the notes box, in 0.1 mm from the top
  };
  const Caso casos[] = {{true, true, true, 2750},  {false, true, true, 2700}, {true, false, true, 2700},
                        {true, true, false, 2700}, {false, false, false, 2600}};
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.administrador << c.iva << c.irpf);
    DatosFicha d = Completa();
    if (!c.administrador) d.administrador.clear();
    if (!c.iva) d.iva = COleCurrency();
    if (!c.irpf) d.irpf = COleCurrency();
    const std::string nombre = "opcional" + std::to_string(n++) + ".pdf";
    const auto p = Imprimir(d, nombre.c_str());
    const int a = c.administrador, t1 = c.iva, t2 = c.irpf;
    const int h = 7 + a, t = h + 5 + t1 + t2, i = t + 2;
    EXPECT_EQ(Buscar(p, "Administrador").size(), static_cast<size_t>(a));
    EXPECT_EQ(Buscar(p, "210,00").size(), static_cast<size_t>(t1));
    EXPECT_EQ(Buscar(p, "-190,00").size(), static_cast<size_t>(t2));
    EnFila(p, "Concepto", h);
    EnFila(p, "Total", t, 420);
    EnFila(p, "IBAN", i, 220);
    EnFila(p, "Notas", i + 3, 220);

    // The lowest ink down the middle of the page is the bottom line of the
    // notes box, where the card ends.
    const auto imagen = prueba::RenderizarPaginaPdf(prueba::CarpetaTemporal() / nombre, 1);
    // A line of the thinnest pen may come out grey rather than black.
    auto tinta = [&](int y) { return imagen.En(1500, y) < 200; };
    int ultima = -1;
    for (int y = 0; y < imagen.alto; ++y)
      if (tinta(y)) ultima = y;
    EXPECT_NEAR(ultima, c.finNotas, 3) << "the bottom of the notes box";
  }
}

TEST(Ficha, CamposVaciosYUnaCuentaSinDatos) {
  REQUIERE_PANTALLA();
  DatosFicha d;
  d.localidad = "Soria";
  const auto p = Imprimir(d, "vacia.pdf");
  EnFila(p, "Nombre", 2, 420);
  EnFila(p, ":", 2, 1420);
  EnFila(p, "Soria", 5, 620);  // no postcode, no parentheses
  EnFila(p, "IBAN", 12 + 2, 220);
  EXPECT_EQ(Buscar(p, "0,00").size(), 5u) << "four concepts and the total";
}

// The card's values come from the stored row, its account and the total.
TEST(Ficha, DatosDeLaFila) {
  prueba::BaseClientes base;
  std::vector<prueba::Columna> columnas = prueba::ColumnasCuentaValida();
  columnas.insert(columnas.end(), {{"codref", COleVariant("7")},
                                   {"renta", COleVariant(Euros(1000))},
                                   {"iva", COleVariant(Euros(210))},
                                   {"administrador", COleVariant("FINCAS")},
                                   {"direccioninquilino", COleVariant("NAVE")},
                                   {"equipamiento", COleVariant("Servicios")},
                                   {"telefono_fax", COleVariant("9")}});
  const long ref = base.InsertarCliente("ANA", columnas);
  CInmuebleSet fila(base.Db(), "");
  ASSERT_TRUE(fila.MoverARef(ref));
  CBanco banco;
  banco.CargarDeInmueble(fila);
  const DatosFicha d = DatosFichaDeCliente(fila, banco, Euros(1210));
  EXPECT_EQ(d.numeroCliente, "7");
  EXPECT_EQ(d.importes[0], Euros(1000));
  EXPECT_EQ(d.iva, Euros(210));
  EXPECT_EQ(d.total, Euros(1210));
  EXPECT_EQ(d.administrador, "FINCAS");
  EXPECT_EQ(d.fax, "9");
  EXPECT_EQ(d.direccionServicios, "NAVE");
  EXPECT_EQ(d.servicios, "Servicios");
  EXPECT_EQ(d.iban.length(), 29u) << "six groups of four: " << d.iban;
  EXPECT_EQ(d.iban.Mid(4, 1), " ");
}

}  // namespace
