// Whether an address typed in a client's file can be handed to the mail
// program as one address.
#include <gtest/gtest.h>

#include "common/correo.h"
#include "valores_prueba.h"

namespace {

using prueba::U;

TEST(Correo, DireccionValida) {
  struct Caso {
    const char* texto;  // UTF-8
    bool valida;
  };
  const Caso casos[] = {
      {"", false},
      {"@", false},
      {"@ana.es", false},
      {"a@", false},
      {"ana@x.es", true},
      {"ana+recibos@x.es", true},
      {"peña@x.es", true},
      {"ana lopez@x.es", false},
      {"ana@x.es\t", false},
      {"ana@x.es\x7f", false},
      {"ana@x.es\xc2\x85", false},
      {"ana@x.es,luis@y.es", false},
      {"ana;luis@x.es", false},
      {"<ana@x.es>", false},
      {"\"ana\"@x.es", false},
      {"ana@x.es?cc=otro@y.es", false},
      {"@a@b", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(DireccionCorreoValida(U(c.texto)), c.valida) << c.texto;
}

}  // namespace
