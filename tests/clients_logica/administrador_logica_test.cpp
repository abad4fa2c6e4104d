// The administrator form's model on a real file, without its window:
// positioning by name, storing under a unique name, moves, new rows,
// deletion.
#include <gtest/gtest.h>

#include "base_clientes_prueba.h"
#include "clients/administrador_logica.h"
#include "mensajes_prueba.h"
#include "valores_prueba.h"

namespace {

// Removes the current row where the database refuses nothing.
void Borrar(ModeloAdministrador& modelo) {
  ErroresBase errores;
  modelo.Borrar(errores);
  EXPECT_TRUE(errores.empty());
}

using prueba::U;

void Insertar(BaseClientes& base, const wxString& nombre, const wxString& localidad = "SORIA") {
  base.Sql("INSERT INTO administrador (nombre, localidad) VALUES (?, ?)",
           {COleVariant(nombre), COleVariant(localidad)});
}

DatosAdministrador Con(const wxString& nombre) {
  DatosAdministrador d;
  d.nombre = nombre;
  d.localidad = "TERUEL";
  d.documento_numero = "b-12.345 678";
  return d;
}

TEST(AdministradorLogica, SeSituaEnElNombreDadoSinMirarMayusculas) {
  BaseClientes base;
  for (const char* n : {"Ana", "Gestoría Peña", "Zoe"}) Insertar(base, U(n));
  struct Caso {
    const char* dado;
    const char* actual;
  };
  for (const Caso& c : {Caso{"GESTORÍA PEÑA", "Gestoría Peña"}, Caso{"zoe", "Zoe"},
                        Caso{"Nadie", "Ana"}, Caso{"", "Ana"}}) {
    ModeloAdministrador modelo(base.Db());
    modelo.Situar(U(c.dado));
    EXPECT_EQ(LeerDatosAdministrador(modelo.Registros()).nombre, U(c.actual)) << c.dado;
  }
}

// Storing: an empty name stores nothing; a name another administrator has,
// letter case ignored, is refused and the row waits as typed; the document
// number loses its separators.
TEST(AdministradorLogica, GuardarConNombreUnico) {
  BaseClientes base;
  Insertar(base, U("Gestoría Peña"));
  ModeloAdministrador modelo(base.Db());
  modelo.Situar("");
  ASSERT_TRUE(modelo.IniciarEdicion());
  EXPECT_FALSE(modelo.EsNuevo());
  modelo.Nuevo();
  EXPECT_TRUE(modelo.EsNuevo());
  EXPECT_EQ(modelo.Guardar(Con("")), ModeloAdministrador::Guardado::SinNombre);
  ModeloAdministrador::Guardado g{};
  ESPERAR_MENSAJES(g = modelo.Guardar(Con(U("GESTORÍA PEÑA"))),
                   prueba::MensajeExacto("Ya existe un administrador con ese nombre"));
  EXPECT_EQ(g, ModeloAdministrador::Guardado::Rechazado);
  EXPECT_TRUE(modelo.EsNuevo());
  EXPECT_EQ(modelo.Registros().GetEditMode(), dbEditAdd);
  EXPECT_EQ(base.Contar("administrador"), 1);

  EXPECT_EQ(modelo.Guardar(Con("Fincas Sol")), ModeloAdministrador::Guardado::Si);
  EXPECT_FALSE(modelo.EsNuevo());
  EXPECT_EQ(base.NombresAdministradores(), U("Gestoría Peña,Fincas Sol"));
  EXPECT_EQ(base.Texto("SELECT documento_numero FROM administrador WHERE nombre = 'Fincas Sol'"),
            "b12345678");
  // The stored row is current, and the other one is as it was.
  EXPECT_EQ(modelo.Registros().m_nombre, "Fincas Sol");
  EXPECT_EQ(base.Texto("SELECT localidad FROM administrador WHERE ref = 1"), "SORIA");
}

// "<" on the first row and ">" on the last stay there.
TEST(AdministradorLogica, LosExtremosNoSeSalen) {
  BaseClientes base;
  for (const char* n : {"Ana", "Bea", "Carla"}) Insertar(base, n);
  ModeloAdministrador modelo(base.Db());
  modelo.Situar("Ana");
  const auto actual = [&] { return modelo.Registros().m_nombre; };
  modelo.Anterior();
  EXPECT_EQ(actual(), "Ana");
  modelo.Siguiente();
  modelo.Siguiente();
  EXPECT_EQ(actual(), "Carla");
  modelo.Siguiente();
  EXPECT_EQ(actual(), "Carla");
  modelo.Anterior();
  EXPECT_EQ(actual(), "Bea");
}

// A new row removed before it is stored takes no administrator with it;
// deleting the last one leaves an empty table and a new row at once.
TEST(AdministradorLogica, Borrar) {
  BaseClientes base;
  Insertar(base, "Ana");
  base.Sql("INSERT INTO inmueble (nom_arrendatario, administrador) VALUES ('Cliente', 'Ana')");
  ModeloAdministrador modelo(base.Db());
  modelo.Situar("");
  ASSERT_TRUE(modelo.IniciarEdicion());
  modelo.Nuevo();
  Borrar(modelo);
  EXPECT_FALSE(modelo.EsNuevo());
  EXPECT_EQ(base.Contar("administrador"), 1);
  EXPECT_EQ(modelo.Registros().m_nombre, "Ana");

  ASSERT_TRUE(modelo.IniciarEdicion());
  Borrar(modelo);
  EXPECT_EQ(base.Contar("administrador"), 0);
  EXPECT_TRUE(modelo.TablaVacia());
  ASSERT_TRUE(modelo.IniciarEdicion());
  EXPECT_TRUE(modelo.EsNuevo());
  // The client keeps the name it had.
  EXPECT_EQ(base.Texto("SELECT administrador FROM inmueble"), "Ana");
}

// A deletion the database refuses is handed back, not shown: the row
// stays, and the model stands on the first row all the same.
TEST(AdministradorLogica, UnBorradoRechazadoSeDevuelve) {
  BaseClientes base;
  for (const char* n : {"Ana", "Bea"}) Insertar(base, n);
  base.Sql("CREATE TRIGGER no_borrar BEFORE DELETE ON administrador BEGIN "
           "SELECT RAISE(ABORT, 'borrado rechazado'); END");
  ModeloAdministrador modelo(base.Db());
  modelo.Situar("Bea");
  ASSERT_TRUE(modelo.IniciarEdicion());
  ErroresBase errores;
  modelo.Borrar(errores);
  ASSERT_EQ(errores.size(), 1u);
  EXPECT_TRUE(TextoErrorBase(errores[0]).Contains("borrado rechazado"));
  EXPECT_EQ(base.NombresAdministradores(), "Ana,Bea");
  EXPECT_EQ(modelo.Registros().m_nombre, "Ana");
  EXPECT_FALSE(modelo.EsNuevo());
}

}  // namespace
