// The texts the spreadsheet exports are made of: the connection text, the
// table statements, the row statements and the two value formats.
#include <gtest/gtest.h>

#include "bank/export_excel.h"
#include "db/campos_inmueble.h"
#include "db/campos_recibo.h"
#include "platform/ole_currency.h"
#include "platform/ole_datetime.h"
#include "valores_prueba.h"

using prueba::Diezmilesimas;

// Compares the SQL and connection texts character by character, so doubled blanks, tabs and
// closing semicolons count. A row goes through two steps: FilaFacturacion or FilaCliente turns a
// record into an array of texts in column order, then SqlInsertarFacturacion or SqlInsertarCliente
// adds the quotes and builds the statement. FechaSql and ImporteSql, which give the date and
// amount formats, are tested on their own at the end.
TEST(SentenciasExcel, CadenaDeConexionConLaRutaDosVeces) {
  EXPECT_EQ(CadenaConexionExcel("/home/ana/Mis datos/temp.xlsx"),
            "DRIVER={MICROSOFT EXCEL DRIVER (*.XLS)};READONLY=FALSE;"
            "CREATE_DB=\"/home/ana/Mis datos/temp.xlsx\";DBQ=/home/ana/Mis datos/temp.xlsx;  ");
}

TEST(SentenciasExcel, TablasDeRecibosYClientes) {
  EXPECT_EQ(SqlBorrarTablaFacturacion(), "DROP TABLE facturacion;");
  EXPECT_EQ(SqlCrearTablaFacturacion(),
            "CREATE TABLE facturacion( Numero TEXT, Fecha DATE, Nombre TEXT, NIF TEXT, Direccion TEXT,"
            " Localidad TEXT, Concepto_1 TEXT, Importe_1 NUMBER, Concepto_2 TEXT, Importe_2 NUMBER,"
            " Concepto_3 TEXT, Importe_3 NUMBER, Concepto_4 TEXT, Importe_4 NUMBER, IVA NUMBER,"
            " IRPF NUMBER, TOTAL NUMBER, Banco  TEXT, Notas  TEXT);");
  EXPECT_EQ(SqlBorrarTablaClientes(), "DROP TABLE Clientes;");
  // Unlike the receipts table, this one has a tab before each column and no closing semicolon.
  EXPECT_EQ(SqlCrearTablaClientes(),
            "CREATE TABLE Clientes(\tReferencia TEXT,\tNombre TEXT,\tNIF TEXT,\tDireccion TEXT,"
            "\tLocalidad TEXT,\tConcepto_1 TEXT,\tImporte_1 NUMBER,\tConcepto_2 TEXT,\tImporte_2 NUMBER,"
            "\tConcepto_3 TEXT,\tImporte_3 NUMBER,\tConcepto_4 TEXT,\tImporte_4 NUMBER,\tIVA NUMBER,"
            "\tIRPF NUMBER,\tTOTAL NUMBER,\tBanco  TEXT,\ttelefono_casa TEXT,\ttelefono_movil  TEXT,"
            "\ttelefono_fax  TEXT,\temail TEXT)");
}

// Follows one receipt from its record to the finished INSERT. The indexes of the array are the
// column positions of the CREATE TABLE text: 0 is Numero, 16 is TOTAL, 17 is Banco. A column added
// or moved there shifts the indexes here.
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
  r.m_renta = Diezmilesimas(1000049);       // 100.0049
  r.m_otro_importe1 = Diezmilesimas(49);    // 0.0049
  // A tie at the third decimal: 9.995 has to come out as 10.00, which binary floating point could
  // miss because it cannot hold 9.995 exactly.
  r.m_otro_importe2 = Diezmilesimas(99950);  // 9.995
  r.m_otro_importe3 = Diezmilesimas(0);
  r.m_iva = Diezmilesimas(210000);
  r.m_irpf = Diezmilesimas(-190000);
  r.m_notas = "nota";
  // In ten-thousandths the total is 1000049 + 49 + 99950 + 0 + 210000 - 190000 = 1120048, that is
  // 112.0048, written as 112.00.
  const ValoresFacturacion v = FilaFacturacion(r);
  EXPECT_EQ(v[0], "1234");
  EXPECT_EQ(v[1], "#3/5/2024#");
  EXPECT_EQ(v[3], "NIF 12345678Z");
  // An empty floor leaves the blank; an account with no part gives four blanks.
  EXPECT_EQ(v[4], wxString::FromUTF8("Calle Peñalver 3 "));
  EXPECT_EQ(v[17], "    ");
  EXPECT_EQ(v[7], "100.00");
  EXPECT_EQ(v[9], "0.00");
  EXPECT_EQ(v[11], "10.00");
  EXPECT_EQ(v[15], "-19.00");
  // The total adds the unrounded amounts: 100.0049 + 0.0049 + 9.995 + 21 - 19.
  EXPECT_EQ(v[16], "112.00");
  // Quotes are added only at this step: text columns get single quotes, with the one in O'Brien
  // doubled so that it does not end the literal, while the date keeps its # marks and the amounts
  // stay bare. Numero is a TEXT column, so 1234 is quoted too.
  EXPECT_EQ(SqlInsertarFacturacion(v),
            wxString::FromUTF8(
                "INSERT INTO facturacion (\tNumero,\tFecha,\tNombre,\tNIF,\tDireccion,\tLocalidad,\tConcepto_1,"
                "\tImporte_1,\tConcepto_2,\tImporte_2,\tConcepto_3,\tImporte_3,\tConcepto_4,\tImporte_4,\tIVA,"
                "\tIRPF,\tTOTAL,\tBanco,\tNotas) VALUES ('1234',#3/5/2024#,'O''Brien','NIF 12345678Z',"
                "'Calle Peñalver 3 ','Ávila','Cuota',100.00,'',0.00,'',10.00,'',0.00,21.00,-19.00,112.00,"
                "'    ','nota')"));

  // Number 0 leaves the number empty; the IBAN prefix leads the account.
  r.m_numero_recibo = 0;
  r.m_iban = "ES91";
  r.m_banco = "2100";
  r.m_sucursal = "0418";
  r.m_dc = "45";
  r.m_ccc = "0200051332";
  // The same record is used again, so only the number and the five account parts differ from the
  // first row.
  const ValoresFacturacion w = FilaFacturacion(r);
  EXPECT_EQ(w[0], "");
  EXPECT_EQ(w[17], "ES91 2100 0418 45 0200051332");
}

// A client's account has four parts and no IBAN prefix, so an empty one gives three blanks where a
// receipt gives four. The document type and number, both empty, still leave the blank between
// them. With the rent as the only amount set, 1234.5678 becomes 1234.57 both as first amount and
// as total.
TEST(SentenciasExcel, FilaDeClienteSinPrefijoIban) {
  CamposInmueble c;
  c.m_codref = "REF-1";
  c.m_nom_arrendatario = "Ana";
  c.m_renta = Diezmilesimas(12345678);
  c.m_email = "ana@ejemplo.es";
  c.m_telefono_movil = "600000000";
  const ValoresCliente v = FilaCliente(c);
  EXPECT_EQ(v[0], "REF-1");
  EXPECT_EQ(v[2], " ");
  EXPECT_EQ(v[6], "1234.57");
  EXPECT_EQ(v[15], "1234.57");
  EXPECT_EQ(v[16], "   ");
  EXPECT_EQ(v[18], "600000000");
  EXPECT_EQ(v[20], "ana@ejemplo.es");
  EXPECT_TRUE(SqlInsertarCliente(v).StartsWith("INSERT INTO Clientes (\tReferencia,\tNombre,"));
  // The tail shows the order of the last columns: account, home phone, mobile, fax and email, with
  // the unset phones written as empty literals.
  EXPECT_TRUE(SqlInsertarCliente(v).EndsWith(",'   ','','600000000','','ana@ejemplo.es')"));
}

// Month and day carry no leading zero and the time of day is dropped. A null or invalid date
// raises no error: each of its parts becomes -1, and the result still has the form of a date
// literal.
TEST(SentenciasExcel, FechaSqlMesDiaAnio) {
  EXPECT_EQ(FechaSql(COleDateTime(2024, 3, 5, 0, 0, 0)), "#3/5/2024#");
  EXPECT_EQ(FechaSql(COleDateTime(1999, 12, 31, 13, 30, 0)), "#12/31/1999#");
  COleDateTime nula;
  nula.SetStatus(COleDateTime::null);
  EXPECT_EQ(FechaSql(nula), "#-1/-1/-1#");
  COleDateTime invalida;
  invalida.SetStatus(COleDateTime::invalid);
  EXPECT_EQ(FechaSql(invalida), "#-1/-1/-1#");
}

// Ties go away from zero on both sides: 50 ten-thousandths (0.005) gives 0.01 and -50 gives -0.01,
// while 49 stays at 0.00. The largest case, 12345678901.2345, checks that no digits are lost
// before the point.
TEST(SentenciasExcel, ImporteSqlRedondeaAlejandoseDeCero) {
  const struct {
    long long diezmilesimas;
    const char* texto;
  } casos[] = {
      {12345678, "1234.57"}, {0, "0.00"},         {50, "0.01"},         {99950, "10.00"},
      {-50000, "-5.00"},     {-50, "-0.01"},      {-19950, "-2.00"},    {-190000, "-19.00"},
      {1000049, "100.00"},   {49, "0.00"},        {123456789012345, "12345678901.23"},
  };
  for (const auto& c : casos) EXPECT_EQ(ImporteSql(Diezmilesimas(c.diezmilesimas)), c.texto) << c.diezmilesimas;
  COleCurrency nulo;
  // A null amount is written as zero, so the statement still has a number in that place.
  nulo.SetStatus(COleCurrency::null);
  EXPECT_EQ(ImporteSql(nulo), "0.00");
}
