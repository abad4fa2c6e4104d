/*
 * Checks how administrators are added, renamed and looked up by name through CAdministradorSet on
 * a real database. Rows are first inserted with plain SQL, then the record set is opened and
 * driven, and the outcome is read both from its fields and from separate queries on the table. A
 * save with GuardarNombreUnico follows NuevoRegistro or Edit; when it is refused, the edit stays
 * open until the name is corrected and saved or CancelUpdate drops it. Names are compared without
 * regard to case, but accents, ñ and trailing blanks do count.
 */
#include <memory>

#include "db/administrador_set.h"
#include "registros_prueba.h"
#include "valores_prueba.h"

namespace {

using prueba::BaseRegistros;

const wxString kYaExiste = "Ya existe un administrador con ese nombre";

using prueba::U;

// Writes past the record set, so the starting rows do not depend on the code being tested. The key
// is left for the engine to assign.
void InsertarAdministrador(BaseRegistros& base, const wxString& nombre) {
  base.Ejecutar("INSERT INTO administrador (nombre) VALUES (?)", {COleVariant(nombre)});
}

// The tests expect 0 here after saves and refusals alike: no row may be left in the table under a
// provisional name.
long Temporales(BaseRegistros& base) {
  return base.Valor("SELECT count(*) FROM administrador WHERE nombre LIKE 'NOMBRE_TEMPORAL%'").ComoLong();
}

TEST(AdministradorSet, UnAdministradorNuevoSeGuardaSiNingunOtroTieneEseNombre) {
  const struct {
    const char* existente;
    const char* nuevo;
    bool repetido;
  } casos[] = {
      {"Gestoría Pérez", "GESTORÍA PÉREZ", true},
      {"Gestoría Pérez", "gestoría pérez", true},
      {"PEÑA", "peña", true},
      {"PEÑA", "PENA", false},
      {"Fincas Sol", "Fincas Sol ", false},
      {"Fincas Sol", "Fincas Luna", false},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nuevo);
    // Each case has its own file, admin1.lmb, admin2.lmb and so on, because the counts of 1 and 2
    // rows below allow for no rows but its own.
    BaseRegistros base(("admin" + std::to_string(++n) + ".lmb").c_str());
    InsertarAdministrador(base, U(c.existente));
    CAdministradorSet rs(base.Db());
    ASSERT_TRUE(rs.IsOpen());
    rs.NuevoRegistro();
    // The key can already be read while the row is pending; it is kept to prove that the saved row
    // has the same one, even after a refused attempt.
    const long clave = rs.GetFieldValue("ref").ComoLong();
    rs.m_nombre = U(c.nuevo);
    rs.m_localidad = "SORIA";
    bool guardado = false;
    if (c.repetido) {
      // The call sits inside the macro so that the message it raises is expected; outside it, the
      // harness would fail the test.
      ESPERAR_MENSAJES(guardado = rs.GuardarNombreUnico(), prueba::MensajeExacto(kYaExiste));
      EXPECT_FALSE(guardado);
      // Nothing reached the table; the row waits, as typed, to be corrected.
      EXPECT_EQ(base.Contar("administrador"), 1);
      EXPECT_EQ(rs.GetEditMode(), dbEditAdd);
      EXPECT_EQ(rs.m_nombre, U(c.nuevo));
      // The second attempt follows without another NuevoRegistro, which shows that the refused row
      // was still open for adding.
      rs.m_nombre = "Otro Nombre";
      EXPECT_TRUE(rs.GuardarNombreUnico());
      EXPECT_EQ(rs.m_nombre, "Otro Nombre");
    } else {
      guardado = rs.GuardarNombreUnico();
      EXPECT_TRUE(guardado);
      EXPECT_EQ(rs.m_nombre, U(c.nuevo));
    }
    // The saved row is current, under its own key.
    EXPECT_EQ(rs.m_ref, clave);
    // This was typed before the first attempt, so a refusal must not have cleared the other
    // fields.
    EXPECT_EQ(rs.m_localidad, "SORIA");
    EXPECT_EQ(base.Contar("administrador"), 2);
    EXPECT_EQ(Temporales(base), 0);
  }
}

TEST(AdministradorSet, EditarSinCambiarElNombreOCambiandoSoloMayusculasSeGuarda) {
  BaseRegistros base;
  InsertarAdministrador(base, "Ana");
  InsertarAdministrador(base, "Bea");
  CAdministradorSet rs(base.Db());
  ASSERT_TRUE(rs.BuscarPorNombre("BEA"));
  const long ref = rs.m_ref;
  rs.Edit();
  rs.m_telefono_casa = "975000000";
  // The name is already in the table, but in this very row, which must not count as its own
  // duplicate.
  EXPECT_TRUE(rs.GuardarNombreUnico());
  EXPECT_EQ(rs.m_ref, ref);
  rs.Edit();
  rs.m_nombre = "BEA";
  EXPECT_TRUE(rs.GuardarNombreUnico());
  EXPECT_EQ(rs.m_ref, ref);
  // The stored name is read with a query because a match that ignores case would not show whether
  // the new spelling was written.
  EXPECT_EQ(base.Valor("SELECT nombre FROM administrador WHERE ref = ?", {COleVariant(ref)}).ComoTexto(), "BEA");
  EXPECT_EQ(base.Valor("SELECT telefono_casa FROM administrador WHERE ref = ?", {COleVariant(ref)}).ComoTexto(),
            "975000000");
}

TEST(AdministradorSet, RenombrarAlNombreDeOtroNoTocaNingunaFila) {
  BaseRegistros base;
  InsertarAdministrador(base, "Ana");
  InsertarAdministrador(base, "Bea");
  CAdministradorSet rs(base.Db());
  ASSERT_TRUE(rs.BuscarPorNombre("Bea"));
  const long ref = rs.m_ref;
  rs.Edit();
  rs.m_nombre = "ANA";
  // It starts as true so that the false expected below can only come from the call.
  bool guardado = true;
  ESPERAR_MENSAJES(guardado = rs.GuardarNombreUnico(), prueba::MensajeExacto(kYaExiste));
  EXPECT_FALSE(guardado);
  EXPECT_EQ(rs.GetEditMode(), dbEditInProgress);
  EXPECT_EQ(base.Valor("SELECT nombre FROM administrador WHERE ref = ?", {COleVariant(ref)}).ComoTexto(), "Bea");
  EXPECT_EQ(Temporales(base), 0);
  // Cancelling must also bring the field back from the refused "ANA" to the stored name.
  rs.CancelUpdate();
  EXPECT_EQ(rs.m_nombre, "Bea");
}

TEST(AdministradorSet, UnErrorDelMotorSeMuestraYNoGuardaNada) {
  BaseRegistros base;
  InsertarAdministrador(base, "Ana");
  CAdministradorSet rs(base.Db());
  // An empty name is refused by the table (the name is required).
  rs.NuevoRegistro();
  bool guardado = true;
  ESPERAR_MENSAJES(guardado = rs.GuardarNombreUnico(), prueba::MensajeDeError());
  EXPECT_FALSE(guardado);
  EXPECT_EQ(rs.GetEditMode(), dbEditAdd);
  EXPECT_EQ(base.Contar("administrador"), 1);
  // A name too long for its column: nothing written, the old name kept.
  rs.CancelUpdate();
  // With the pending row cancelled, the set is placed on the stored one so that Edit has a row to
  // work on.
  rs.MoveFirst();
  rs.Edit();
  rs.m_nombre = wxString('N', 51);
  ESPERAR_MENSAJES(guardado = rs.GuardarNombreUnico(), prueba::MensajeDeError());
  EXPECT_FALSE(guardado);
  // No condition is needed, as "Ana" is the only row the failed attempts may leave.
  EXPECT_EQ(base.Valor("SELECT nombre FROM administrador").ComoTexto(), "Ana");
  EXPECT_EQ(Temporales(base), 0);
}

TEST(AdministradorSet, BuscarPorNombreIgnoraMayusculas) {
  // No message may come, not even on the empty table (the test harness fails any).
  BaseRegistros base;
  {
    CAdministradorSet vacio(base.Db());
    EXPECT_FALSE(vacio.BuscarPorNombre("Ana"));
  }
  InsertarAdministrador(base, U("Gestoría Peña"));
  InsertarAdministrador(base, "Fincas Sol");
  // Opened after the inserts so that both rows are within its reach; the set on the empty table
  // was closed with its block.
  CAdministradorSet rs(base.Db());
  EXPECT_TRUE(rs.BuscarPorNombre(U("GESTORÍA PEÑA")));
  EXPECT_EQ(rs.m_nombre, U("Gestoría Peña"));
  EXPECT_TRUE(rs.BuscarPorNombre("fincas sol"));
  EXPECT_EQ(rs.m_nombre, "Fincas Sol");
  EXPECT_FALSE(rs.BuscarPorNombre(U("GESTORIA PEÑA")));
  // A failed search leaves no current row, so the fields must not be taken for a found
  // administrator.
  EXPECT_TRUE(rs.IsEOF());
}

TEST(AdministradorSet, NuevoRegistroDejaLosTextosVaciosYLaClaveDelMotor) {
  BaseRegistros base;
  InsertarAdministrador(base, "Ana");
  CAdministradorSet rs(base.Db());
  // The set opens on the stored row, so the empty fields checked next are the work of
  // NuevoRegistro and not just their initial state.
  ASSERT_EQ(rs.m_nombre, "Ana");
  rs.NuevoRegistro();
  EXPECT_TRUE(rs.m_nombre.empty());
  EXPECT_TRUE(rs.m_via.empty());
  EXPECT_TRUE(rs.m_telefono_fax.empty());
  // The pending row is not in the table yet, so the highest key there is that of "Ana" and the new
  // one must exceed it.
  EXPECT_GT(rs.GetFieldValue("ref").ComoLong(), base.Valor("SELECT max(ref) FROM administrador").ComoLong());
}

}  // namespace
