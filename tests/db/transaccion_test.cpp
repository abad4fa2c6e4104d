#include "db/transaccion.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "base_prueba.h"

namespace {

using prueba::BasePrueba;

class BaseNotas : public BasePrueba {
 public:
  explicit BaseNotas(const std::string& nombre = "transaccion.lmb") : BasePrueba(nombre.c_str()) { Ejecutar("CREATE TABLE nota (texto TEXT, relleno TEXT);"); }
  void Anotar(const wxString& texto) { Ejecutar("INSERT INTO nota (texto) VALUES (?);", {texto}); }
  // The notes kept, in the order written, joined by commas.
  wxString Notas() { return Valor("SELECT coalesce(group_concat(texto, ','), '') FROM nota").ComoTexto(); }
};

// How a piece of work leaves its transaction.
enum class Salida { Confirma, VuelveAntes, Lanza };

// Writes `texto` inside a transaction and leaves it the given way.
void Trabajo(BaseNotas& b, const wxString& texto, Salida salida) {
  Transaccion transaccion(b.Db());
  b.Anotar(texto);
  if (salida == Salida::VuelveAntes) return;
  if (salida == Salida::Lanza) throw std::runtime_error("fallo");
  transaccion.Confirmar();
}

void TrabajoSinExcepcion(BaseNotas& b, const wxString& texto, Salida salida) {
  try {
    Trabajo(b, texto, salida);
  } catch (const std::runtime_error&) {
  }
}

long CodigoError(const std::function<void()>& f) {
  try {
    f();
  } catch (const CDaoException& e) {
    return e.GetErrorCode();
  }
  return 0;
}

TEST(Transaccion, SoloLoConfirmadoSeQueda) {
  const struct {
    const char* caso;
    Salida salida;
    const char* notas;
  } casos[] = {
      {"confirma", Salida::Confirma, "A"},
      {"vuelve antes de confirmar", Salida::VuelveAntes, ""},
      {"una excepcion", Salida::Lanza, ""},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    BaseNotas b("sola" + std::to_string(++n) + ".lmb");
    if (c.salida == Salida::Lanza)
      EXPECT_THROW(Trabajo(b, "A", c.salida), std::runtime_error);  // the error goes on to the caller
    else
      Trabajo(b, "A", c.salida);
    EXPECT_EQ(b.Notas(), c.notas);
    EXPECT_EQ(b.Db()->NivelTransaccion(), 0);
    // The file takes new work as before.
    Trabajo(b, "B", Salida::Confirma);
    EXPECT_EQ(b.Notas(), wxString(c.notas) + (*c.notas ? ",B" : "B"));
  }
}

TEST(Transaccion, DentroDeOtraSoloDeshaceLoSuyoYLaDeFueraDecide) {
  const struct {
    const char* caso;
    Salida interior;
    Salida exterior;
    const char* notas;
  } casos[] = {
      {"las dos confirman", Salida::Confirma, Salida::Confirma, "FUERA,DENTRO,DESPUES"},
      {"la interior vuelve antes", Salida::VuelveAntes, Salida::Confirma, "FUERA,DESPUES"},
      {"la interior lanza", Salida::Lanza, Salida::Confirma, "FUERA,DESPUES"},
      {"la exterior vuelve antes", Salida::Confirma, Salida::VuelveAntes, ""},
      {"la exterior lanza", Salida::Confirma, Salida::Lanza, ""},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    BaseNotas b("anidada" + std::to_string(++n) + ".lmb");
    int nivelDentro = -1;
    try {
      Transaccion fuera(b.Db());
      b.Anotar("FUERA");
      TrabajoSinExcepcion(b, "DENTRO", c.interior);
      nivelDentro = b.Db()->NivelTransaccion();
      b.Anotar("DESPUES");
      if (c.exterior == Salida::Lanza) throw std::runtime_error("fallo");
      if (c.exterior == Salida::Confirma) fuera.Confirmar();
    } catch (const std::runtime_error&) {
    }
    // The inner one ended at its own level, whichever way it left.
    EXPECT_EQ(nivelDentro, 1);
    EXPECT_EQ(b.Db()->NivelTransaccion(), 0);
    EXPECT_EQ(b.Notas(), c.notas);
  }
}

TEST(Transaccion, DeshacerAntesDeSalirYSinBase) {
  BaseNotas b;
  {
    Transaccion transaccion(b.Db());
    b.Anotar("A");
    transaccion.Deshacer();
    EXPECT_EQ(b.Db()->NivelTransaccion(), 0);
    // Work done after undoing is no longer part of it and stays.
    b.Anotar("B");
    transaccion.Confirmar();
  }
  EXPECT_EQ(b.Notas(), "B");

  EXPECT_EQ(CodigoError([] { Transaccion t(nullptr); }), DAO_ERROR_OBJETO_CERRADO);

  // A file closed in the middle has ended the transaction: leaving raises nothing.
  {
    Transaccion transaccion(b.Db());
    b.Anotar("C");
    b.Db()->Close();
  }
  EXPECT_FALSE(b.Db()->IsOpen());
}

TEST(Transaccion, LoQueElMotorYaDeshizoNoSeDaPorGuardado) {
  // A full disk makes the engine undo the whole transaction, inner levels
  // included; confirming then says nothing was kept, and each guard still
  // leaves the level count as it found it.
  BaseNotas b;
  b.Anotar("A");
  b.Ejecutar("PRAGMA max_page_count=12;");
  long codigoInterior = 0;
  long codigoConfirmar = 0;
  {
    Transaccion fuera(b.Db());
    codigoInterior = CodigoError([&] {
      Transaccion dentro(b.Db());
      for (int i = 0; i < 200; ++i)
        b.Ejecutar("INSERT INTO nota (texto, relleno) VALUES (?, ?);",
                   {wxString::Format("N%d", i), wxString('x', 4000)});
      dentro.Confirmar();
    });
    EXPECT_EQ(b.Db()->NivelTransaccion(), 1);
    codigoConfirmar = CodigoError([&] { fuera.Confirmar(); });
  }
  EXPECT_EQ(codigoInterior, DAO_ERROR_DISCO);
  EXPECT_EQ(codigoConfirmar, DAO_ERROR_GENERAL);
  EXPECT_EQ(b.Db()->NivelTransaccion(), 0);
  EXPECT_EQ(b.Notas(), "A");
}

}  // namespace
