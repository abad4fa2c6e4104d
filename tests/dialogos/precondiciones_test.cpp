// The precondition check by level on real files.
#include <gtest/gtest.h>

#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <filesystem>

#include "db/precondiciones.h"
#include "tests/app/merovan_base_prueba.h"
#include "entorno_prueba.h"
#include "precondiciones_prueba.h"

namespace fs = std::filesystem;
using base_prueba::Contenido;

using prueba::kSinBase;
using prueba::kSinCliente;
using prueba::kSinEmision;
using prueba::kSinEmisor;
using prueba::kSinRecibo;

// Levels are bits that can be combined, and the message is that of the first requirement not met.
// Level 2 asks for an issuer, 4 adds a client, and 8 and 16 add to both a receipt or an issue
// respectively. Level 1 asks only for an open database, and 0 for nothing.
TEST(Precondiciones, PorNivelElPrimerFallo) {
  struct Caso {
    const char* nombre;
    Contenido contenido;
    unsigned nivel;
    const char* mensaje;  // nullptr: passes
  };
  // With {1, 1, 0, 1} there is an issue but no receipt: level 16 passes, level 8 fails, and 24,
  // which is 8 + 16, reports the receipt.
  const Caso casos[] = {
      {"vacio nivel 0", {}, 0, nullptr},
      {"vacio nivel 1", {}, 1, nullptr},
      {"vacio nivel 2", {}, 2, kSinEmisor},
      {"sin emisor nivel 4", {0, 3, 0, 0}, 4, kSinEmisor},
      {"emisor nivel 2", {1, 0, 0, 0}, 2, nullptr},
      {"emisor nivel 4", {1, 0, 0, 0}, 4, kSinCliente},
      {"cliente nivel 4", {1, 1, 0, 0}, 4, nullptr},
      {"cliente nivel 8", {1, 1, 0, 0}, 8, kSinRecibo},
      {"recibo nivel 8", {1, 1, 1, 0}, 8, nullptr},
      {"recibo nivel 16", {1, 1, 1, 0}, 16, kSinEmision},
      {"emision sin recibos nivel 16", {1, 1, 0, 1}, 16, nullptr},
      {"emision sin recibos nivel 8", {1, 1, 0, 1}, 8, kSinRecibo},
      {"emision sin recibos nivel 24", {1, 1, 0, 1}, 24, kSinRecibo},
      {"todo nivel 24", {1, 1, 1, 1}, 24, nullptr},
      {"sin cliente nivel 16", {1, 0, 0, 1}, 16, kSinCliente},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // A numbered file for each case keeps the table dropped at the end of one case from affecting
    // the next.
    const fs::path f = prueba::CarpetaTemporal() / ("p" + std::to_string(n++) + ".lmb");
    base_prueba::Crear(f, c.contenido);
    CDaoDatabase db;
    db.Open(wxString::FromUTF8(f.string()));
    // A check that passes returns an empty string, which is what a null message stands for in the
    // table.
    EXPECT_EQ(MensajePrecondiciones(c.nivel, &db), c.mensaje ? wxString::FromUTF8(c.mensaje) : wxString());
    // No set stays open on the file after the check.
    EXPECT_NO_THROW(db.Execute("DROP TABLE emision_recibo"));
  }
}

// A table that is not there is told in the engine's words, whatever the
// level asks.
TEST(Precondiciones, UnaTablaQueFaltaSeDice) {
  const fs::path f = prueba::CarpetaTemporal() / "sin_emision.lmb";
  base_prueba::Crear(f, {1, 1, 1, 1});
  CDaoDatabase db;
  db.Open(wxString::FromUTF8(f.string()));
  db.Execute("DROP TABLE emision_recibo");
  // Level 8 does not read the issue table, so its absence goes unnoticed; level 16 needs it and
  // returns the engine's error as its message.
  EXPECT_EQ(MensajePrecondiciones(8, &db), wxString());
  EXPECT_EQ(MensajePrecondiciones(16, &db),
            wxString::FromUTF8("El motor de base de datos no encuentra la tabla o consulta de entrada "
                               "'emision_recibo'. Asegúrese de que existe y de que su nombre está escrito "
                               "correctamente."));
}

// A null pointer and a database that was never opened give the same answer. Level 0 requires
// nothing and passes even with null.
TEST(Precondiciones, SinBaseAbierta) {
  CDaoDatabase cerrada;
  for (unsigned nivel : {1u, 2u, 4u, 8u, 16u, 24u}) {
    EXPECT_EQ(MensajePrecondiciones(nivel, &cerrada), kSinBase) << nivel;
    EXPECT_EQ(MensajePrecondiciones(nivel, nullptr), kSinBase) << nivel;
  }
  EXPECT_EQ(MensajePrecondiciones(0, nullptr), wxString());
  EXPECT_TRUE(ComprobarPrecondiciones(0, nullptr));
}

TEST(Precondiciones, ElMensajeSaleEnUnaCaja) {
  REQUIERE_PANTALLA();
  CDaoDatabase cerrada;
  // Starting from true makes the final check meaningful: only the call can have turned it false.
  bool resultado = true;
  wxTEST_DIALOG(resultado = ComprobarPrecondiciones(2, &cerrada),
                wxExpectModal<wxMessageDialog>(wxOK).Describe(kSinBase));
  EXPECT_FALSE(resultado);
}
