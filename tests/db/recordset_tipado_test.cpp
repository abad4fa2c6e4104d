// What every typed set does when it is built: the checks of the database,
// the messages, and a set that stays closed instead of failing.
#include <functional>
#include <memory>

#include "db/administrador_set.h"
#include "db/direccion_set.h"
#include "db/emision_recibo_set.h"
#include "db/facturacion_set.h"
#include "db/imagen_set.h"
#include "db/informe_inmueble_set.h"
#include "db/inmueble_set.h"
#include "db/localidad_set.h"
#include "db/propietario_set.h"
#include "db/recibo_set.h"
#include "db/recordset_tipado.h"
#include "registros_prueba.h"

namespace {

// One row per typed set, so that the same checks run over all of them and a new class needs only a
// new entry.
struct Clase {
  const char* nombre;
  // Returns an object made with new; whoever calls it must take ownership.
  std::function<CDaoRecordset*(CDaoDatabase*)> crear;
  // Fields the set exchanges, which can be fewer than the table's columns: CInformeInmuebleSet
  // reads 58 of a table that CInmuebleSet reads with 67.
  int campos;
  const char* tabla;    // the table the set opens
  // Used for a closed database as well as for a missing one.
  int avisosAlCrear;    // boxes shown for a missing database
};

// Sets that take a text get an empty one, which makes them open their own table. CInmuebleSet is
// the only one that shows two boxes.
const Clase kClases[] = {
    {"CInmuebleSet", [](CDaoDatabase* db) { return new CInmuebleSet(db, ""); }, 67, "inmueble", 2},
    {"CInformeInmuebleSet", [](CDaoDatabase* db) { return new CInformeInmuebleSet(db); }, 58,
     "informe_inmueble", 1},
    {"CReciboSet", [](CDaoDatabase* db) { return new CReciboSet(db, ""); }, 44, "recibo", 1},
    {"CEmisionReciboSet", [](CDaoDatabase* db) { return new CEmisionReciboSet(db, ""); }, 44,
     "emision_recibo", 1},
    {"CPropietarioSet", [](CDaoDatabase* db) { return new CPropietarioSet(db); }, 26, "propietario", 1},
    {"CFacturacionSet", [](CDaoDatabase* db) { return new CFacturacionSet(db); }, 3, "facturacion", 1},
    {"CImagenSet", [](CDaoDatabase* db) { return new CImagenSet(db); }, 7, "imagen", 1},
    {"CAdministradorSet", [](CDaoDatabase* db) { return new CAdministradorSet(db); }, 13,
     "administrador", 1},
    {"CLocalidadSet", [](CDaoDatabase* db) { return new CLocalidadSet(db); }, 1, "localidad", 1},
    {"CDireccionSet", [](CDaoDatabase* db) { return new CDireccionSet(db); }, 1, "direccion", 1},
};

// Builds the set while answering `avisos` boxes that must read `texto`.
std::unique_ptr<CDaoRecordset> CrearConAvisos(const Clase& c, CDaoDatabase* db, int avisos,
                                              const wxString& texto) {
  // Assigned inside the macro's statement, so it has to be declared outside.
  CDaoRecordset* rs = nullptr;
  // The macro takes one expected message per box, so the number cannot be passed on as a value: 2
  // has a branch of its own and anything else counts as 1.
  if (avisos == 2) {
    ESPERAR_MENSAJES(rs = c.crear(db), prueba::MensajeExacto(texto), prueba::MensajeExacto(texto));
  } else {
    ESPERAR_MENSAJES(rs = c.crear(db), prueba::MensajeExacto(texto));
  }
  // From here the caller owns the set and its destructor runs when the pointer goes.
  return std::unique_ptr<CDaoRecordset>(rs);
}

TEST(RecordsetTipado, SinBaseAvisaYQuedaCerrado) {
  for (const auto& c : kClases) {
    SCOPED_TRACE(c.nombre);
    auto rs = CrearConAvisos(c, nullptr, c.avisosAlCrear, "No hay Base");
    EXPECT_FALSE(rs->IsOpen());
    // The field count is set by the constructor even when it opens nothing.
    EXPECT_EQ(rs->m_nFields, c.campos);
    rs.reset();  // the destructor shows nothing more
  }
}

TEST(RecordsetTipado, BaseCerradaAvisaYQuedaCerrado) {
  // Never opened: the pointer is good but there is no connection behind it, which has a message
  // different from that of a null pointer.
  CDaoDatabase cerrada;
  for (const auto& c : kClases) {
    SCOPED_TRACE(c.nombre);
    auto rs = CrearConAvisos(c, &cerrada, c.avisosAlCrear, "No hay Base abierta");
    EXPECT_FALSE(rs->IsOpen());
  }
}

TEST(RecordsetTipado, SobreUnaBaseNuevaCadaConjuntoAbreSuTablaVacia) {
  prueba::BaseRegistros base;
  for (const auto& c : kClases) {
    SCOPED_TRACE(c.nombre);
    std::unique_ptr<CDaoRecordset> rs(c.crear(base.Db()));
    ASSERT_TRUE(rs->IsOpen());
    // Being at the beginning and at the end at once is how a set without rows shows itself.
    EXPECT_TRUE(rs->IsBOF());
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_EQ(rs->m_nFields, c.campos);
  }
}

TEST(RecordsetTipado, UnaTablaQueFaltaMuestraElErrorDelMotorYQuedaCerrado) {
  for (const auto& c : kClases) {
    SCOPED_TRACE(c.nombre);
    // A database for each class, named after it, so that a table dropped for one is still there
    // for the next.
    prueba::BaseRegistros base(c.nombre);
    base.Ejecutar(wxString("DROP TABLE ") + c.tabla);
    std::unique_ptr<CDaoRecordset> rs;
    wxString descripcion;
    // This class puts a box of its own before the engine's. Its text ends after the colon because
    // the set was built with an empty query.
    if (std::string(c.nombre) == "CInmuebleSet") {
      ESPERAR_MENSAJES(rs.reset(c.crear(base.Db())), prueba::MensajeExacto("Error al abrir los clientes: "),
                    prueba::MensajeDeError(&descripcion));
    } else {
      ESPERAR_MENSAJES(rs.reset(c.crear(base.Db())), prueba::MensajeDeError(&descripcion));
    }
    EXPECT_FALSE(rs->IsOpen());
    // The description has to name what could not be opened. Contains minds the letter case, so
    // "Imagen" would not match the table name imagen and is looked for separately.
    EXPECT_TRUE(descripcion.Contains(c.tabla) || descripcion.Contains("Imagen") ||
                descripcion.Contains("[recibo]"))
        << descripcion;
  }
}

// Windows show a database error through one helper: the engine's text,
// or a general one when the engine gave none, and a step that raises is
// reported as not done.
TEST(RecordsetTipado, ErrorDeLaBaseMostradoPorUnaSolaVia) {
  const struct {
    const char* descripcion;
    const char* mostrado;
  } casos[] = {
      {"disco lleno", "disco lleno"},
      {"", "Error en la base de datos"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mostrado);
    const CDaoException e(DAO_ERROR_GENERAL, c.descripcion);
    EXPECT_EQ(TextoErrorBase(e), c.mostrado);
    bool hecho = true;
    // The exception must stop at the helper, which shows its text and returns false; the true set
    // before makes that result visible.
    ESPERAR_MENSAJES(hecho = EjecutarMostrandoError([&] { throw e; }), prueba::MensajeExacto(c.mostrado));
    EXPECT_FALSE(hecho);
  }
  bool paso = false;
  // A step that ends normally gives true and shows nothing.
  EXPECT_TRUE(EjecutarMostrandoError([&] { paso = true; }));
  EXPECT_TRUE(paso);
}

}  // namespace
