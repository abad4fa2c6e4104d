/*
 * Writes 1 under each notice's key in the "Avisos" settings, from 0 upwards.
 */
#include "avisos_prueba.h"

#include "dialogos/avisos.h"
#include "platform/registro.h"

namespace prueba {

void SilenciarAvisos() {
  for (int n = 0; n < CAvisos::kNumeroAvisos; ++n)
    EscribirRegistroEntero("Avisos", CAvisos::ObtenerClave(n), 1);
}

}  // namespace prueba
