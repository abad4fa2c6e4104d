// The statements the rest of the program runs on a database file, in the
// form this layer takes them (values bound, dates as ISO text, yes/no as
// TRUE/FALSE, copies between tables by column name, two-table updates as
// UPDATE ... FROM, texts compared and sorted with COLLATE TEXTO), each run
// on a real file and checked by reading it back.
#include <gtest/gtest.h>

#include "db/emision_recibo_set.h"
#include "db/inmueble_set.h"
#include "db/recibo_set.h"
#include "db/sql.h"
#include "registros_prueba.h"
#include "valores_prueba.h"

using prueba::BaseRegistros;

namespace {

using prueba::Dia;

// Clients 1 to 4 and, for each of the first three, a receipt in March and
// one in April 2024 (refs 1..6: client 1 March, client 1 April, client 2 ...).
void Llenar(BaseRegistros& b) {
  const struct {
    const char* nombre;
    const char* localidad;
    const char* direccion;
  } clientes[] = {
      {"ANA", "Madrid", "Calle Mayor 1"},
      {"LUIS", "MADRID", "CALLE MAYOR 1"},
      {"EVA", "Ávila", nullptr},
      {"PEÑA", nullptr, "Plaza 2"},
  };
  for (const auto& c : clientes)
    b.Ejecutar("INSERT INTO inmueble (nom_arrendatario, localidad, direccion, iSPrimero) VALUES (?, ?, ?, 1)",
               {c.nombre, c.localidad ? COleVariant(c.localidad) : COleVariant(),
                c.direccion ? COleVariant(c.direccion) : COleVariant()});
  for (int cliente = 1; cliente <= 3; ++cliente)
    for (int mes = 3; mes <= 4; ++mes)
      b.Ejecutar("INSERT INTO recibo (ref_inmueble, nom_arrendatario, fecha_facturacion, renta, "
                 "is_recibo_fisico, estado) SELECT ref, nom_arrendatario, ?, ?, ?, 0 FROM inmueble WHERE ref=?",
                 {Dia(2024, mes, 1), COleCurrency(100 * cliente, 0), cliente != 2, cliente});
  b.Ejecutar("INSERT INTO facturacion (fecha) VALUES (?), (?)", {Dia(2024, 3, 1), Dia(2024, 4, 1)});
}

// The values of `expresion` over the rows of `desde`, joined by commas; a
// count as it stands.
wxString Lista(BaseRegistros& b, const wxString& expresion, const wxString& desde) {
  const wxString valor = expresion == "count(*)" ? expresion : "group_concat(" + expresion + ", ',')";
  return b.Valor("SELECT " + valor + " FROM (SELECT * FROM " + desde + ")").ComoTexto();
}

}  // namespace

TEST(SqlSentencias, CadaFormaHaceSuEfectoSobreElFichero) {
  BaseRegistros b;
  Llenar(b);
  CDaoDatabase* db = b.Db();
  const struct {
    const char* que;
    wxString sentencia;
    std::vector<COleVariant> parametros;
    const char* expresion;  // what is read back
    const char* desde;
    const char* esperado;
  } pasos[] = {
      // Towns and streets of the client form: one row per name whatever its
      // letter case, no NULL town.
      {"vaciar localidades", "DELETE FROM localidad;", {}, "count(*)", "localidad", "0"},
      {"localidades distintas",
       "INSERT INTO localidad SELECT DISTINCT localidad COLLATE TEXTO FROM inmueble WHERE localidad IS NOT NULL;",
       {}, "localidad", "localidad ORDER BY localidad COLLATE TEXTO", "Ávila,Madrid"},
      {"vaciar direcciones", "DELETE FROM direccion;", {}, "count(*)", "direccion", "0"},
      {"direcciones distintas", "INSERT INTO direccion SELECT DISTINCT direccion COLLATE TEXTO FROM inmueble;", {},
       "ifnull(direccion, '-')", "direccion ORDER BY direccion COLLATE TEXTO", "-,Calle Mayor 1,Plaza 2"},
      // The receipt work table: emptied, filled by key, by client, by date
      // and by a range of dates.
      {"vaciar trabajo", "DELETE FROM emision_recibo;", {}, "count(*)", "emision_recibo", "0"},
      {"copia de un recibo", SqlCopiarFilas(db, "emision_recibo", "recibo", "WHERE recibo.ref=?"), {3},
       "ref", "emision_recibo", "3"},
      {"borrar uno del trabajo", "DELETE FROM emision_recibo WHERE ref=?;", {3}, "count(*)",
       "emision_recibo", "0"},
      {"recibos de un cliente",
       SqlCopiarFilas(db, "emision_recibo", "recibo", "WHERE ref_inmueble=? ORDER BY fecha_facturacion DESC"),
       {1}, "ref", "emision_recibo ORDER BY rowid", "2,1"},
      {"recibos de un día",
       SqlCopiarFilas(db, "emision_recibo", "recibo", "WHERE recibo.fecha_facturacion=?"),
       {Dia(2024, 3, 1)}, "ref", "emision_recibo ORDER BY rowid", "2,1,1,3,5"},
      {"vaciar otra vez", "DELETE FROM emision_recibo;", {}, "count(*)", "emision_recibo", "0"},
      {"recibos de un intervalo",
       SqlCopiarFilas(db, "emision_recibo", "recibo", "WHERE recibo.fecha_facturacion BETWEEN ? AND ?"),
       {Dia(2024, 3, 2), Dia(2024, 4, 30)}, "ref", "emision_recibo ORDER BY ref", "2,4,6"},
      // Marks of the review list.
      {"marcar todos", "UPDATE emision_recibo SET is_recibo_seleccionado=TRUE;", {},
       "is_recibo_seleccionado", "emision_recibo ORDER BY ref", "1,1,1"},
      {"desmarcar los que no van en papel",
       "UPDATE emision_recibo SET is_recibo_seleccionado=FALSE WHERE emision_recibo.is_recibo_fisico=FALSE;",
       {}, "is_recibo_seleccionado", "emision_recibo ORDER BY ref", "1,0,1"},
      {"quitar los no marcados", "DELETE FROM emision_recibo WHERE is_recibo_seleccionado=FALSE;", {}, "ref",
       "emision_recibo ORDER BY ref", "2,6"},
      // Writing a bank run back: two-table updates joined on the keys.
      {"primer adeudo hecho",
       "UPDATE inmueble SET iSPrimero=FALSE FROM emision_recibo WHERE "
       "emision_recibo.is_recibo_seleccionado=TRUE AND emision_recibo.ref_inmueble=inmueble.ref;",
       {}, "iSPrimero", "inmueble ORDER BY ref", "0,1,0,1"},
      {"enviados al cobro",
       "UPDATE recibo SET estado=2, fecha_cobro=? FROM emision_recibo WHERE recibo.ref=emision_recibo.ref;",
       {Dia(2024, 4, 5)}, "ref || ':' || estado || ':' || ifnull(fecha_cobro, '-')",
       "recibo WHERE estado<>0 ORDER BY ref", "2:2:2024-04-05 00:00:00,6:2:2024-04-05 00:00:00"},
      {"cambios del trabajo al recibo",
       "UPDATE recibo SET renta=emision_recibo.renta*2 FROM emision_recibo WHERE recibo.ref=emision_recibo.ref;",
       {}, "renta", "recibo WHERE ref IN (1, 2) ORDER BY ref", "1000000,2000000"},
      // Deleting a billing run and a client's receipts.
      {"borrar los recibos de un día", "DELETE FROM recibo WHERE fecha_facturacion = ?;", {Dia(2024, 3, 1)},
       "ref", "recibo ORDER BY ref", "2,4,6"},
      {"borrar la facturación de ese día", "DELETE FROM facturacion WHERE fecha = ?;", {Dia(2024, 3, 1)},
       "fecha", "facturacion", "2024-04-01 00:00:00"},
      {"borrar los recibos de un cliente", "DELETE FROM recibo WHERE recibo.ref_inmueble=?;", {2}, "ref",
       "recibo ORDER BY ref", "2,6"},
      {"borrar un recibo", "DELETE FROM recibo WHERE ref=?;", {6}, "ref", "recibo", "2"},
      // The report copy of the clients.
      {"vaciar informe", "DELETE FROM informe_inmueble;", {}, "count(*)", "informe_inmueble", "0"},
      {"copia de un cliente", SqlCopiarFilas(db, "informe_inmueble", "inmueble", "WHERE ref=?"), {4},
       "ref || nom_arrendatario", "informe_inmueble", "4PEÑA"},
      {"copia de todos", SqlCopiarFilas(db, "informe_inmueble", "inmueble"), {}, "count(*)",
       "informe_inmueble", "5"},
  };
  for (const auto& p : pasos) {
    SCOPED_TRACE(p.que);
    db->Execute(p.sentencia, p.parametros);
    EXPECT_EQ(Lista(b, p.expresion, p.desde), wxString::FromUTF8(p.esperado));
  }
}

TEST(SqlSentencias, ConsultasDeLosConjuntos) {
  BaseRegistros b;
  Llenar(b);
  b.Ejecutar("UPDATE recibo SET iSPrimero=(ref_inmueble<>2), arrendador=nom_arrendatario");
  b.Ejecutar("INSERT INTO emision_recibo SELECT * FROM recibo");

  // Plain sets read column by column.
  {
    CDaoRecordset rs(b.Db());
    rs.Open(AFX_DAO_USE_DEFAULT_TYPE,
            "SELECT DISTINCT nom_arrendatario COLLATE TEXTO AS nom_arrendatario FROM inmueble;");
    wxString nombres;
    for (; !rs.IsEOF(); rs.MoveNext()) nombres += rs.GetFieldValue(0).ComoTexto() + ",";
    EXPECT_EQ(nombres, wxString::FromUTF8("ANA,LUIS,EVA,PEÑA,"));
  }
  {
    CDaoRecordset rs(b.Db());
    rs.Open(AFX_DAO_USE_DEFAULT_TYPE, "SELECT via,direccion,piso,localidad,cp FROM inmueble WHERE ref=?;",
            std::vector<COleVariant>{1});
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetFieldValue("direccion").ComoTexto(), "Calle Mayor 1");
    EXPECT_TRUE(rs.GetFieldValue("via").EsNulo());
    EXPECT_EQ(rs.GetFieldValue(3).ComoTexto(), "Madrid");
  }
  // Typed sets on queries.
  const struct {
    const char* sql;
    const char* refs;
  } recibos[] = {
      {"SELECT * FROM recibo ORDER BY fecha_facturacion,arrendador COLLATE TEXTO,localidad COLLATE TEXTO,"
       "direccion COLLATE TEXTO,piso COLLATE TEXTO;",
       "1,5,3,2,6,4"},
      {"SELECT * FROM recibo WHERE ref_inmueble = 3 ORDER BY fecha_facturacion DESC;", "6,5"},
  };
  for (const auto& c : recibos) {
    SCOPED_TRACE(c.sql);
    CReciboSet rs(b.Db(), c.sql);
    ASSERT_TRUE(rs.IsOpen());
    wxString refs;
    for (; !rs.IsEOF(); rs.MoveNext()) refs += wxString::Format("%s%ld", refs.empty() ? "" : ",", rs.m_ref);
    EXPECT_EQ(refs, c.refs);
  }
  const struct {
    const char* sql;
    long filas;
  } trabajo[] = {
      {"select * from emision_recibo where iSPrimero = true;", 4},
      {"select * from emision_recibo where iSPrimero = false;", 2},
      {"select * from emision_recibo where iSPrimero <> 0 AND fecha_facturacion BETWEEN "
       "'2024-04-01 00:00:00' AND '2024-04-30 00:00:00';",
       2},
  };
  for (const auto& c : trabajo) {
    SCOPED_TRACE(c.sql);
    CEmisionReciboSet rs(b.Db(), c.sql);
    ASSERT_TRUE(rs.IsOpen());
    EXPECT_EQ(ContarRegistros(&rs), c.filas);
  }
  CInmuebleSet clientes(b.Db(),
                        wxString::FromUTF8("SELECT * FROM inmueble WHERE nom_arrendatario LIKE '*eñ*' ORDER BY ref;"));
  ASSERT_TRUE(clientes.IsOpen());
  EXPECT_EQ(clientes.m_nom_arrendatario, wxString::FromUTF8("PEÑA"));
  EXPECT_EQ(ContarRegistros(&clientes), 1);
}
