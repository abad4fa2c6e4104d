/*
 * Tests the client set from opening to saving: which rows it opens, the values a new client gets,
 * how refused saves are reported and how rows are found. Most tests change rows through the set
 * and read them back with SQL on the same database, so an error in the members cannot hide one in
 * the file. The set keeps a current row that searches, moves and saves change, so the order of
 * calls inside a test matters.
 */
#include <cmath>

#include "db/inmueble_set.h"
#include "registros_prueba.h"

namespace {

using prueba::BaseRegistros;

TEST(InmuebleSet, ElEmisorUnicoPasaAlClienteNuevo) {
  const struct {
    int emisores;
    bool unico;
  } casos[] = {{0, false}, {1, true}, {2, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.emisores);
    // Each case gets a database file of its own, so issuers do not add up from one case to the
    // next.
    BaseRegistros base(("emisores" + std::to_string(c.emisores) + ".lmb").c_str());
    long refPrimero = 0;
    for (int i = 0; i < c.emisores; ++i) {
      const long ref = base.InsertarPropietario(wxString::Format("Emisor %d", i + 1));
      if (i == 0) refPrimero = ref;
    }
    CInmuebleSet rs(base.Db(), "");
    ASSERT_TRUE(rs.IsOpen());
    // Called before NuevoRegistro, because the new row takes the issuer that the set remembers
    // from this call.
    EXPECT_EQ(rs.AsignarPropietarioUnico(), c.unico);
    rs.NuevoRegistro();
    rs.m_nom_arrendatario = "ANA GARCIA";
    ASSERT_TRUE(rs.GuardarRegistro());
    EXPECT_EQ(rs.m_arrendador, c.unico ? wxString("Emisor 1") : wxString());
    EXPECT_EQ(rs.m_ref_arrendador, c.unico ? refPrimero : 0);
    // The key must reach the table as well, with 0 when no single issuer exists.
    EXPECT_EQ(base.Valor("SELECT ref_arrendador FROM inmueble").ComoLong(), c.unico ? refPrimero : 0);
  }
}

TEST(InmuebleSet, UnClienteNuevoLlevaLosValoresDeUnClienteNuevoYQuedaActual) {
  BaseRegistros base;
  // With another row already there, the checks after saving show that the set has moved to the new
  // client and not stayed on the first.
  base.InsertarInmueble("PRIMERO");
  CInmuebleSet rs(base.Db(), "");
  ASSERT_TRUE(rs.IsOpen());
  const COleDateTime antes = COleDateTime::GetCurrentTime();
  rs.NuevoRegistro();
  // The key is already known while the row is pending, so it can be used later to find the saved
  // one.
  const long clave = rs.m_ref;
  EXPECT_GT(clave, 0);
  rs.m_nom_arrendatario = wxString::FromUTF8("LUIS PEÑA");
  ASSERT_TRUE(rs.GuardarRegistro());
  EXPECT_EQ(rs.m_ref, clave);
  EXPECT_EQ(rs.m_nom_arrendatario, wxString::FromUTF8("LUIS PEÑA"));

  // What the file holds for the new row.
  const std::vector<COleVariant> p{COleVariant(clave)};
  auto valor = [&](const char* col) {
    return base.Valor(wxString("SELECT ") + col + " FROM inmueble WHERE ref = ?", p);
  };
  EXPECT_EQ(valor("via").ComoTexto(), "CALLE");
  EXPECT_EQ(valor("doc_arrendatario_tipo").ComoTexto(), "NIF");
  EXPECT_EQ(valor("concepto").ComoTexto(), "Servicios");
  EXPECT_EQ(valor("is_recibo_banco").ComoLong(), 0);
  // A new client starts with this flag on, unlike the bare members of a set that never opened,
  // where it is false.
  EXPECT_EQ(valor("is_recibo_fisico").ComoLong(), 1);
  EXPECT_EQ(valor("is_recibo_numerar").ComoLong(), 1);
  EXPECT_EQ(valor("iSPrimero").ComoLong(), 1);
  EXPECT_EQ(valor("tipoPersona").ComoLong(), 0);
  EXPECT_EQ(valor("tipo_inmueble").ComoLong(), 0);
  EXPECT_DOUBLE_EQ(valor("cuota").ComoDouble(), 0.0);
  EXPECT_EQ(valor("renta").ComoMoneda().m_cur, 0);
  EXPECT_EQ(valor("renta").ComoMoneda().GetStatus(), COleCurrency::valid);
  // An unsigned mandate is stored as NULL, while the member of a closed set holds a valid date of
  // 0.0.
  EXPECT_TRUE(valor("fecha_FirmaSEPA").EsNulo());
  for (int mes = 1; mes <= 12; ++mes)
    EXPECT_EQ(valor(wxString::Format("is_fac_%d", mes).utf8_str()).ComoLong(), 1) << mes;
  const COleDateTime fecha = valor("fecha").ComoFecha();
  ASSERT_EQ(fecha.GetStatus(), COleDateTime::valid);
  // The difference is in days, so 86400 gives seconds; the creation time may be up to five away.
  EXPECT_LE(std::fabs((fecha - antes) * 86400.0), 5.0);
}

TEST(InmuebleSet, ValoresDeArranqueCuandoNoAbre) {
  const COleDateTime antes = COleDateTime::GetCurrentTime();
  std::unique_ptr<CInmuebleSet> rs;
  // Two boxes are expected here, one more than the other sets show for a missing database.
  ESPERAR_MENSAJES(rs = std::make_unique<CInmuebleSet>(nullptr, ""),
                prueba::MensajeExacto("No hay Base"), prueba::MensajeExacto("No hay Base"));
  EXPECT_FALSE(rs->IsOpen());
  EXPECT_TRUE(rs->m_arrendador.empty());
  EXPECT_EQ(rs->m_ref_arrendador, 0);
  EXPECT_TRUE(rs->m_is_fac_1 && rs->m_is_fac_6 && rs->m_is_fac_12);
  EXPECT_FALSE(rs->m_is_recibo_fisico);
  EXPECT_EQ(rs->m_fecha_FirmaSEPA.m_dt, 0.0);
  EXPECT_EQ(rs->m_fecha_FirmaSEPA.GetStatus(), COleDateTime::valid);
  // Unlike the signature date, fecha starts at the current time even when nothing opens.
  EXPECT_LE(std::fabs((rs->m_fecha - antes) * 86400.0), 5.0);
  EXPECT_EQ(rs->m_renta.GetStatus(), COleCurrency::valid);
  EXPECT_EQ(rs->m_nFields, 67);
}

TEST(InmuebleSet, UnaConsultaSobreUnaTablaQueFaltaAvisaConElTextoDado) {
  BaseRegistros base;
  const wxString sql = "SELECT * FROM noexiste WHERE ref = 1";
  std::unique_ptr<CInmuebleSet> rs;
  // Two boxes in this order: the set's own, which ends with the SQL it was given, and then the
  // engine's description.
  ESPERAR_MENSAJES(rs = std::make_unique<CInmuebleSet>(base.Db(), sql),
                prueba::MensajeExacto("Error al abrir los clientes: " + sql), prueba::MensajeDeError());
  EXPECT_FALSE(rs->IsOpen());
}

TEST(InmuebleSet, ElTextoDecideTablaOConsulta) {
  BaseRegistros base;
  base.InsertarInmueble("ANA");
  base.InsertarInmueble("BEA");
  // Only BEA gets a town, so the query further down must leave ANA out.
  base.Ejecutar("UPDATE inmueble SET localidad = 'SORIA' WHERE nom_arrendatario = 'BEA'");
  {
    CInmuebleSet rs(base.Db(), "");
    ASSERT_TRUE(rs.IsOpen());
    // An empty text opens the whole client table directly, which also makes the record count exact
    // from the start.
    EXPECT_EQ(rs.GetType(), dbOpenTable);
    EXPECT_EQ(rs.GetRecordCount(), 2);
  }
  {
    CInmuebleSet rs(base.Db(), "SELECT * FROM inmueble WHERE localidad = 'SORIA'");
    ASSERT_TRUE(rs.IsOpen());
    // A SELECT opens as a dynaset and loads its first row into the members, just as a table does.
    EXPECT_EQ(rs.GetType(), dbOpenDynaset);
    EXPECT_EQ(rs.m_nom_arrendatario, "BEA");
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
  }
}

TEST(InmuebleSet, LaCopiaDeInformeSeLeeYEscribeConLos67Campos) {
  BaseRegistros base;
  const long ref = base.InsertarInmueble("ANA");
  base.Ejecutar("UPDATE inmueble SET cuota = 2.5, bic = 'CAIXESBBXXX', tipoPersona = 1 WHERE ref = ?",
                {COleVariant(ref)});
  base.Ejecutar("INSERT INTO informe_inmueble SELECT * FROM inmueble");
  // A table name in brackets opens as a table too, so the same class can work on the report's
  // copy.
  CInmuebleSet rs(base.Db(), "[informe_inmueble]");
  ASSERT_TRUE(rs.IsOpen());
  EXPECT_EQ(rs.GetType(), dbOpenTable);
  EXPECT_EQ(rs.m_ref, ref);
  // These three columns lie among those that a set of 67 fields reads.
  EXPECT_DOUBLE_EQ(rs.m_cuota, 2.5);
  EXPECT_EQ(rs.m_bic, "CAIXESBBXXX");
  EXPECT_EQ(rs.m_tipoPersona, 1);
  rs.Edit();
  rs.m_localidad = "TERUEL";
  ASSERT_TRUE(rs.GuardarRegistro());
  EXPECT_EQ(base.Valor("SELECT localidad FROM informe_inmueble").ComoTexto(), "TERUEL");
  // The edit touches the copy alone; the client it was made from keeps its NULL.
  EXPECT_TRUE(base.Valor("SELECT localidad FROM inmueble").EsNulo());
}

TEST(InmuebleSet, GuardarRegistroQueFallaAvisaYDejaLaFilaPendiente) {
  BaseRegistros base;
  // A unique code, so that a duplicate key can be met in this table.
  base.Ejecutar("CREATE UNIQUE INDEX codigo_unico ON inmueble (codref)");
  base.Ejecutar("INSERT INTO inmueble (nom_arrendatario, codref) VALUES ('ANA', 'C-1')");
  CInmuebleSet rs(base.Db(), "");
  ASSERT_TRUE(rs.IsOpen());

  rs.NuevoRegistro();
  rs.m_nom_arrendatario = "BEA";
  rs.m_codref = "C-1";
  bool guardado = true;
  // A duplicate key has a fixed text of its own instead of the engine's description.
  ESPERAR_MENSAJES(guardado = rs.GuardarRegistro(), prueba::MensajeExacto("Valor duplicado no esperado."));
  EXPECT_FALSE(guardado);
  // Still adding: the caller can correct the members and save again without losing what was typed.
  EXPECT_EQ(rs.GetEditMode(), dbEditAdd);
  rs.m_codref = "C-2";
  EXPECT_TRUE(rs.GuardarRegistro());
  EXPECT_EQ(rs.m_codref, "C-2");

  // A missing name is refused by the table: the engine's own description.
  rs.NuevoRegistro();
  ESPERAR_MENSAJES(guardado = rs.GuardarRegistro(), prueba::MensajeDeError());
  EXPECT_FALSE(guardado);
  // ANA and BEA only; the nameless row never reached the table.
  EXPECT_EQ(base.Contar("inmueble"), 2);
}

TEST(InmuebleSet, MoverARefYBuscarArrendatario) {
  BaseRegistros base;
  {
    CInmuebleSet vacio(base.Db(), "");
    // On an empty table both searches just return false, with no box to answer.
    EXPECT_FALSE(vacio.MoverARef(1));
    EXPECT_FALSE(vacio.BuscarArrendatario("ANA"));
  }
  base.InsertarInmueble("ANA");
  const long bea = base.InsertarInmueble("BEA");
  CInmuebleSet rs(base.Db(), "");
  EXPECT_TRUE(rs.MoverARef(bea));
  EXPECT_EQ(rs.m_nom_arrendatario, "BEA");
  // No row has this key, and the failed move leaves the set at the end instead of on BEA.
  EXPECT_FALSE(rs.MoverARef(bea + 100));
  EXPECT_TRUE(rs.IsEOF());
  // The search works from the end position left by the failed move, so it does not depend on the
  // current row.
  EXPECT_TRUE(rs.BuscarArrendatario("BEA"));
  EXPECT_EQ(rs.m_ref, bea);
  // Names match exactly: neither another letter case nor a trailing blank is forgiven.
  EXPECT_FALSE(rs.BuscarArrendatario("bea"));
  EXPECT_FALSE(rs.BuscarArrendatario("BEA "));
}

TEST(InmuebleSet, DesmarcarPrimeroSoloTocaAlPrimeroDeEseNombreExacto) {
  BaseRegistros base;
  const long ana1 = base.InsertarInmueble("ANA");
  const long ana2 = base.InsertarInmueble("ANA");
  const long bea = base.InsertarInmueble("BEA");
  CInmuebleSet rs(base.Db(), "");
  auto primero = [&](long ref) {
    return base.Valor("SELECT iSPrimero FROM inmueble WHERE ref = ?", {COleVariant(ref)}).ComoLong();
  };
  // A result of 0 does not mean that a row changed: it comes back for unknown names and also for
  // ANA below, where one does.
  EXPECT_EQ(rs.DesmarcarPrimero("ana"), 0);
  EXPECT_EQ(rs.DesmarcarPrimero("NADIE"), 0);
  EXPECT_EQ(primero(ana1), 1);
  EXPECT_EQ(rs.DesmarcarPrimero("ANA"), 0);
  // Of the two rows named ANA only the one with the lower key loses its mark; the second keeps it
  // until it is first itself.
  EXPECT_EQ(primero(ana1), 0);
  EXPECT_EQ(primero(ana2), 1);
  EXPECT_EQ(primero(bea), 1);
}

}  // namespace
