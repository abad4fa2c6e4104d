/*
 * Exercises a record set over the emision_recibo work table: the total it computes per row, the
 * table and order it picks when opened, and how an edited row is written back. Each test builds
 * its own BaseRegistros, inserts rows through SQL, opens CEmisionReciboSet on that database and
 * walks it with MoveNext, reading the current row from the public members. The sort order travels
 * outside the constructor, as a stored setting written before the set is opened.
 */
#include <cstdint>
#include <limits>

#include "db/emision_recibo_set.h"
#include "platform/registro.h"
#include "registros_prueba.h"

namespace {

using prueba::BaseRegistros;

constexpr std::int64_t kMaximo = std::numeric_limits<std::int64_t>::max();

TEST(EmisionReciboSet, CalcularTotalSobreFilasDelFichero) {
  // Null outranks invalid, and invalid outranks a number. Row A adds up to 1000000 + 210000 -
  // 190000 + 55000 = 1075000. Row D passes the 64-bit maximum by 1 and is invalid, while E
  // overflows in the same way but holds a NULL further on, so it is null. G stays valid because
  // adding from left to right goes to the maximum less 1 and back, never beyond it.
  BaseRegistros base;
  // Amounts in ten-thousandths; NULL where a value is missing.
  const struct {
    const char* nombre;
    // Pasted unquoted into the VALUES list, so NULL arrives as an SQL null and the six entries
    // must keep the column order of the INSERT.
    const char* importes;  // renta, iva, irpf, otro_importe1..3
    COleCurrency::CurrencyStatus estado;
    // Compared only when estado is valid; the 0 of the other rows is a filler.
    std::int64_t total;
  } casos[] = {
      {"A", "1000000, 210000, -190000, 0, 0, 55000", COleCurrency::valid, 1075000},
      {"B", "1000000, 210000, -190000, 0, NULL, 55000", COleCurrency::null, 0},
      {"C", "NULL, NULL, NULL, NULL, NULL, NULL", COleCurrency::null, 0},
      {"D", "9223372036854775807, 1, 0, 0, 0, 0", COleCurrency::invalid, 0},
      {"E", "9223372036854775807, 1, 0, 0, NULL, 0", COleCurrency::null, 0},
      {"F", "-9223372036854775807, -1, -1, 0, 0, 0", COleCurrency::invalid, 0},
      {"G", "9223372036854775807, -1, 1, 0, 0, 0", COleCurrency::valid, kMaximo},
  };
  int ref = 0;
  for (const auto& c : casos)
    base.Ejecutar(wxString::Format("INSERT INTO emision_recibo (ref, nom_arrendatario, renta, iva, irpf, "
                                   "otro_importe1, otro_importe2, otro_importe3) VALUES (%d, '%s', %s)",
                                   ++ref, c.nombre, c.importes));
  // Sorting by name returns the rows in the order of casos, which lets the loop below pair them
  // one to one.
  CEmisionReciboSet rs(base.Db(), "SELECT * FROM emision_recibo ORDER BY nom_arrendatario");
  ASSERT_TRUE(rs.IsOpen());
  for (const auto& c : casos) {
    ASSERT_FALSE(rs.IsEOF());
    ASSERT_EQ(rs.m_nom_arrendatario, c.nombre);
    const COleCurrency total = rs.CalcularTotal();
    EXPECT_EQ(total.GetStatus(), c.estado) << c.nombre;
    if (c.estado == COleCurrency::valid) {
      EXPECT_EQ(total.m_cur, c.total) << c.nombre;
    }
    rs.MoveNext();
  }
}

TEST(EmisionReciboSet, CalcularTotalConUnImporteNoValido) {
  BaseRegistros base;
  base.Ejecutar("INSERT INTO emision_recibo (ref, renta, iva, irpf, otro_importe1, otro_importe2, "
                "otro_importe3) VALUES (1, 10000, 20000, 0, 0, 0, 0)");
  CEmisionReciboSet rs(base.Db(), "");
  ASSERT_TRUE(rs.IsOpen());
  // The status is changed on the member in memory, with no Edit, so the total must come from the
  // members and not from a new read of the row.
  rs.m_iva.SetStatus(COleCurrency::invalid);
  EXPECT_EQ(rs.CalcularTotal().GetStatus(), COleCurrency::invalid);
  // A null after it still wins.
  rs.m_otro_importe3.SetStatus(COleCurrency::null);
  EXPECT_EQ(rs.CalcularTotal().GetStatus(), COleCurrency::null);
}

TEST(EmisionReciboSet, SinTextoOConCorcheteLeeLaTablaDeTrabajoEnElOrdenElegido) {
  BaseRegistros base;
  base.Ejecutar("INSERT INTO emision_recibo (ref, numero_recibo, nom_arrendatario, direccion, codref) VALUES "
                "(1, 2, 'CARLOS', 'B', 'X1'), (2, 3, 'ANA', 'C', 'X3'), (3, 1, 'BEA', 'A', 'X2')");
  // This row would turn up as number 99 if the text "[recibo]" were taken as the table to read.
  base.Ejecutar("INSERT INTO recibo (numero_recibo) VALUES (99)");
  const struct {
    // The cases without a stored value must stay first, since nothing removes a value once a later
    // case has written it. 7 is expected to sort as if nothing were stored.
    int orden;  // 0: no stored value
    const char* texto;
    const char* clausula;
    long numeros[3];
  } casos[] = {
      {0, "", " ORDER BY numero_recibo DESC ", {3, 2, 1}},
      {0, "[recibo]", " ORDER BY numero_recibo DESC ", {3, 2, 1}},
      {2, "", " ORDER BY nom_arrendatario COLLATE TEXTO ASC ", {3, 1, 2}},
      {3, "[loquesea]", " ORDER BY direccion COLLATE TEXTO ASC ", {1, 2, 3}},
      {4, "", " ORDER BY codref COLLATE TEXTO DESC ", {3, 1, 2}},
      {7, "", " ORDER BY numero_recibo DESC ", {3, 2, 1}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.orden);
    if (c.orden) EscribirRegistroEntero("Recibo", "OrdenarRecibos", c.orden);
    CEmisionReciboSet rs(base.Db(), c.texto);
    ASSERT_TRUE(rs.IsOpen());
    EXPECT_EQ(rs.GetType(), dbOpenDynaset);
    // The text is compared exactly: two spaces before ORDER BY and one before the semicolon. It
    // also tells orders 2 and 4 apart, as both give 3, 1, 2 with these rows.
    EXPECT_EQ(rs.GetSQL(), wxString("select * from emision_recibo ") + c.clausula + ";");
    for (long n : c.numeros) {
      ASSERT_FALSE(rs.IsEOF());
      EXPECT_EQ(rs.m_numero_recibo, n);
      rs.MoveNext();
    }
    EXPECT_TRUE(rs.IsEOF());
  }
}

TEST(EmisionReciboSet, ElOrdenPorNombreOPorDireccionEsElDelEspanol) {
  // Letter case does not count, an accented letter goes beside its base
  // letter and Ñ after N, whatever the file stores about its columns.
  BaseRegistros base;
  // A plain byte comparison would give Zoe, ana, beatriz, nora, Álvaro, Ñuño, so these names show
  // whether the Spanish collation is applied.
  const char* nombres[] = {"Zoe", "Ñuño", "ana", "nora", "Álvaro", "beatriz"};
  int ref = 0;
  for (const char* n : nombres) {
    ++ref;
    // The same name goes into all three sortable columns, so reading nom_arrendatario shows the
    // order whichever column was sorted.
    base.Ejecutar("INSERT INTO emision_recibo (ref, nom_arrendatario, direccion, codref) VALUES (?, ?, ?, ?)",
                  {ref, wxString::FromUTF8(n), wxString::FromUTF8(n), wxString::FromUTF8(n)});
  }
  const struct {
    int orden;
    const char* esperado;
  } casos[] = {
      {2, "Álvaro,ana,beatriz,nora,Ñuño,Zoe"},
      {3, "Álvaro,ana,beatriz,nora,Ñuño,Zoe"},
      {4, "Zoe,Ñuño,nora,beatriz,ana,Álvaro"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.orden);
    EscribirRegistroEntero("Recibo", "OrdenarRecibos", c.orden);
    CEmisionReciboSet rs(base.Db(), "");
    ASSERT_TRUE(rs.IsOpen());
    wxString orden;
    for (; !rs.IsEOF(); rs.MoveNext()) orden += (orden.empty() ? "" : ",") + rs.m_nom_arrendatario;
    EXPECT_EQ(orden, wxString::FromUTF8(c.esperado));
  }
}

TEST(EmisionReciboSet, UnaConsultaSeAbreTalCualYSusFilasSeGuardan) {
  BaseRegistros base;
  base.Ejecutar("INSERT INTO emision_recibo (ref, nom_arrendatario, iSPrimero) VALUES "
                "(10, 'ANA', 1), (11, 'BEA', 0), (12, 'CARLOS', 1)");
  CEmisionReciboSet rs(base.Db(), "select * from emision_recibo where iSPrimero = true;");
  ASSERT_TRUE(rs.IsOpen());
  int filas = 0;
  for (; !rs.IsEOF(); rs.MoveNext()) {
    EXPECT_TRUE(rs.m_iSPrimero);
    ++filas;
  }
  EXPECT_EQ(filas, 2);
  // The loop left the set past its last row; it has to return to a row, ANA's here, before Edit,
  // and the member is changed only after Edit.
  rs.MoveFirst();
  rs.Edit();
  rs.m_estado = 2;
  rs.GuardarRegistro();
  EXPECT_EQ(base.Valor("SELECT estado FROM emision_recibo WHERE nom_arrendatario = 'ANA'").ComoLong(), 2);
}

}  // namespace
