// The rows the spreadsheet exports are made of, and their typed cells.
#include <gtest/gtest.h>

#include "bank/export_excel.h"
#include "db/campos_inmueble.h"
#include "db/campos_recibo.h"
#include "platform/ole_currency.h"
#include "platform/ole_datetime.h"
#include "valores_prueba.h"

using prueba::Diezmilesimas;

TEST(SentenciasExcel, FilaDeReciboConComillasFechaEImportes) {
  CamposRecibo r;
  r.m_numero_recibo = 1234;
  r.m_fecha_facturacion = COleDateTime(2024, 3, 5, 0, 0, 0);
  r.m_nom_arrendatario = "O'Brien";
  r.m_doc_arrendatario_tipo = "NIF";
  r.m_doc_arrendatario_num = "12345678Z";
  r.m_direccion = wxString::FromUTF8("Calle Peñalver 3");
  r.m_localidad = wxString::FromUTF8("Ávila");
  r.m_concepto = "Cuota";
  // Amounts are given in ten-thousandths of a euro, finer than a cent, so that rounding can be
  // seen.
  r.m_renta = Diezmilesimas(1000049);       // 100.0049
  r.m_otro_importe1 = Diezmilesimas(49);    // 0.0049
  r.m_otro_importe2 = Diezmilesimas(99950);  // 9.995
  r.m_otro_importe3 = Diezmilesimas(0);
  r.m_iva = Diezmilesimas(210000);
  r.m_irpf = Diezmilesimas(-190000);
  r.m_notas = "nota";
  const FilaLibro v = FilaFacturacion(r);
  // The sizes must agree before the loop uses one index for both the values and the columns.
  ASSERT_EQ(v.size(), ColumnasFacturacion().size());
  for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(v[i].Tipo(), ColumnasFacturacion()[i].tipo) << i;
  EXPECT_EQ(v[0].TextoCelda(), "1234");
  EXPECT_TRUE(v[1].TieneFecha());
  EXPECT_EQ(v[1].Anio(), 2024);
  EXPECT_EQ(v[1].Mes(), 3);
  EXPECT_EQ(v[1].Dia(), 5);
  EXPECT_EQ(v[2].TextoCelda(), "O'Brien");
  EXPECT_EQ(v[3].TextoCelda(), "NIF 12345678Z");
  // An empty floor leaves the blank; an account with no part gives four blanks.
  EXPECT_EQ(v[4].TextoCelda(), wxString::FromUTF8("Calle Peñalver 3 "));
  EXPECT_EQ(v[17].TextoCelda(), "    ");
  // Cells hold whole cents: 100.0049 gives 10000, 0.0049 gives 0 and 9.995 gives 1000. The total
  // below is exactly 112.0048, which gives 11200.
  EXPECT_EQ(v[7].Centimos(), 10000);
  EXPECT_EQ(v[9].Centimos(), 0);
  EXPECT_EQ(v[11].Centimos(), 1000);
  EXPECT_EQ(v[15].Centimos(), -1900);
  // The total adds the unrounded amounts: 100.0049 + 0.0049 + 9.995 + 21 - 19.
  EXPECT_EQ(v[16].Centimos(), 11200);

  // Number 0 leaves the number empty; the IBAN prefix leads the account.
  r.m_numero_recibo = 0;
  r.m_iban = "ES91";
  r.m_banco = "2100";
  r.m_sucursal = "0418";
  r.m_dc = "45";
  r.m_ccc = "0200051332";
  // The row is built again from the changed record. With the prefix, the account has five parts
  // joined by four blanks, the same blanks that stood alone when the parts were empty.
  const FilaLibro w = FilaFacturacion(r);
  EXPECT_EQ(w[0].TextoCelda(), "");
  EXPECT_EQ(w[17].TextoCelda(), "ES91 2100 0418 45 0200051332");
  // A billing date that is null leaves its cell empty.
  r.m_fecha_facturacion.SetStatus(COleDateTime::null);
  EXPECT_FALSE(FilaFacturacion(r)[1].TieneFecha());
}

TEST(SentenciasExcel, FilaDeClienteSinPrefijoIban) {
  CamposInmueble c;
  c.m_codref = "REF-1";
  c.m_nom_arrendatario = "Ana";
  c.m_renta = Diezmilesimas(12345678);
  c.m_email = "ana@ejemplo.es";
  c.m_telefono_movil = "600000000";
  c.m_nom_arrendatario = "O'Brien";
  const FilaLibro v = FilaCliente(c);
  ASSERT_EQ(v.size(), ColumnasClientes().size());
  for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(v[i].Tipo(), ColumnasClientes()[i].tipo) << i;
  EXPECT_EQ(v[0].TextoCelda(), "REF-1");
  // The document type and number are joined by a blank even when both are empty.
  EXPECT_EQ(v[2].TextoCelda(), " ");
  // 1234.5678 rounds to 1234.57. The rent is the one amount set, so the total in column 15 is the
  // same.
  EXPECT_EQ(v[6].Centimos(), 123457);
  EXPECT_EQ(v[15].Centimos(), 123457);
  // Three blanks, against four in a receipt: a client's account is made of bank, branch, control
  // digits and number, without the IBAN prefix.
  EXPECT_EQ(v[16].TextoCelda(), "   ");
  EXPECT_EQ(v[18].TextoCelda(), "600000000");
  EXPECT_EQ(v[20].TextoCelda(), "ana@ejemplo.es");
}

TEST(SentenciasExcel, CeldaDeFechaMesDiaAnio) {
  const CeldaLibro marzo = CeldaLibro::Fecha(COleDateTime(2024, 3, 5, 0, 0, 0));
  EXPECT_TRUE(marzo.TieneFecha());
  // The month goes first and neither number is padded with zeros; in the next case the time of
  // day, 13:30, is dropped.
  EXPECT_EQ(marzo.ComoSentencia(), "#3/5/2024#");
  EXPECT_EQ(CeldaLibro::Fecha(COleDateTime(1999, 12, 31, 13, 30, 0)).ComoSentencia(), "#12/31/1999#");
  // Null and invalid dates behave alike: the cell has no date and its text carries -1 for day,
  // month and year.
  for (const auto estado : {COleDateTime::null, COleDateTime::invalid}) {
    COleDateTime sinFecha;
    sinFecha.SetStatus(estado);
    EXPECT_FALSE(CeldaLibro::Fecha(sinFecha).TieneFecha());
    EXPECT_EQ(CeldaLibro::Fecha(sinFecha).ComoSentencia(), "#-1/-1/-1#");
  }
}

TEST(SentenciasExcel, ImporteSqlRedondeaAlejandoseDeCero) {
  // Halves go away from zero on both sides: 50 gives 0.01, -50 gives -0.01 and -19950, which is
  // -1.995, gives -2.00, while 49 falls to 0.00. The longest value checks that no digits are lost
  // in a large amount.
  const struct {
    long long diezmilesimas;
    const char* texto;
  } casos[] = {
      {12345678, "1234.57"}, {0, "0.00"},         {50, "0.01"},         {99950, "10.00"},
      {-50000, "-5.00"},     {-50, "-0.01"},      {-19950, "-2.00"},    {-190000, "-19.00"},
      {1000049, "100.00"},   {49, "0.00"},        {123456789012345, "12345678901.23"},
  };
  // The amount cells round the same way, and read as the same text.
  for (const auto& c : casos) {
    EXPECT_EQ(ImporteSql(Diezmilesimas(c.diezmilesimas)), c.texto) << c.diezmilesimas;
    EXPECT_EQ(CeldaLibro::Importe(Diezmilesimas(c.diezmilesimas)).ComoSentencia(), c.texto) << c.diezmilesimas;
  }
  // A null amount is written as zero, not as an empty cell.
  COleCurrency nulo;
  nulo.SetStatus(COleCurrency::null);
  EXPECT_EQ(ImporteSql(nulo), "0.00");
  EXPECT_EQ(CeldaLibro::Importe(nulo).Centimos(), 0);
}

// A row must bring one value of its column's type per column; what a column
// cannot hold is refused with the value in the words of the message.
TEST(SentenciasExcel, FilasQueElLibroNoAdmite) {
  LibroExcel libro;
  EXPECT_FALSE(libro.Abrir(wxString()));
  EXPECT_THROW(libro.CrearTabla("t", {}), ErrorLibroExcel);
  // Opening succeeds although nothing is to be written at this path: the test inserts rows and
  // never calls Cerrar.
  ASSERT_TRUE(libro.Abrir("/nunca/se/escribe.xlsx"));
  libro.CrearTabla("t", {{"Fecha", TipoColumnaLibro::Fecha}, {"Importe", TipoColumnaLibro::Numero}});
  const COleCurrency uno = Diezmilesimas(10000);
  COleDateTime nula;
  nula.SetStatus(COleDateTime::null);
  // An empty date is admitted but one of 1850 is not, since spreadsheet dates start in 1900. The
  // last row also has an amount in the date column, yet the message speaks of the count, so the
  // count is checked before the types.
  const struct {
    const char* nombre;
    FilaLibro fila;
    const char* error;  // nullptr: admitted
  } casos[] = {
      {"bien", {CeldaLibro::Fecha(COleDateTime(2024, 3, 5, 0, 0, 0)), CeldaLibro::Importe(uno)}, nullptr},
      {"sin fecha", {CeldaLibro::Fecha(nula), CeldaLibro::Importe(uno)}, nullptr},
      {"antes de 1900",
       {CeldaLibro::Fecha(COleDateTime(1850, 1, 2, 0, 0, 0)), CeldaLibro::Importe(uno)},
       "La columna Fecha no admite el valor «#1/2/1850#»."},
      {"texto en un importe",
       {CeldaLibro::Fecha(COleDateTime(2024, 3, 5, 0, 0, 0)), CeldaLibro::Texto("uno")},
       "La columna Importe no admite el valor «uno»."},
      {"falta un valor", {CeldaLibro::Importe(uno)}, "La tabla t tiene 2 columnas y la fila trae 1 valores."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    if (!c.error) {
      EXPECT_NO_THROW(libro.Insertar("t", c.fila));
      continue;
    }
    // The text of the error is compared as well, because it has to name the column and the value;
    // reaching ADD_FAILURE means that the row was taken.
    try {
      libro.Insertar("t", c.fila);
      ADD_FAILURE() << "admitida";
    } catch (const ErrorLibroExcel& e) {
      EXPECT_EQ(e.m_strError, wxString::FromUTF8(c.error));
    }
  }
  // A row for a table that was never created is refused too.
  EXPECT_THROW(libro.Insertar("otra", {}), ErrorLibroExcel);
}
