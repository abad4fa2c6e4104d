// The main of the test programs whose code needs no display: wxBase only,
// and any message nobody expected fails the test.
#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/log.h>

#include "entorno_prueba.h"
#include "mensajes_prueba.h"

int main(int argc, char** argv) {
  if (!prueba::PrepararPruebas(&argc, argv)) return RUN_ALL_TESTS();
  wxInitializer base;
  wxLog::SetActiveTarget(new wxLogStderr);
  prueba::VigilarMensajes();
  return RUN_ALL_TESTS();
}
