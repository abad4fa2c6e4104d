/*
 * Puts the same question in a loop, leaving at the first no; the last yes returns without another
 * wait.
 */
#include "app/otra_instancia.h"

#include "platform/procesos.h"

bool OtraInstanciaSigue(const OtherInstance& instancia, const std::function<void(int)>& dormir,
                        int esperaMs) {
  constexpr int kPreguntas = 4;
  for (int pregunta = 1;; ++pregunta) {
    if (!instancia.HayOtraInstancia()) return false;
    if (pregunta == kPreguntas) return true;
    dormir(esperaMs);
  }
}
