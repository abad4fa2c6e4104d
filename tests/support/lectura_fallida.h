#pragma once
// A typed record set whose reading fails after a number of rows, as it does
// when the disk fails under a walk: the engine's error reaches whoever
// walks the set, with the rows before it already read.
//
//   prueba::LecturaFallida<CEmisionReciboSet> recibos(2, base.Db(), wxString());
//   // the first two rows load; the third raises "lectura fallida"
#include <utility>

#include "platform/dao/dao.h"

namespace prueba {

inline constexpr const char* kTextoLecturaFallida = "lectura fallida";

template <class Set>
class LecturaFallida : public Set {
 public:
  // `filasLeidas` rows load (counted from the first move after the set is
  // built) before the next one raises.
  template <class... Argumentos>
  explicit LecturaFallida(int filasLeidas, Argumentos&&... argumentos)
      : Set(std::forward<Argumentos>(argumentos)...), m_restantes(filasLeidas) {}

  void DoFieldExchange(CDaoFieldExchange* pFX) override {
    if (pFX->m_nOperacion == CDaoFieldExchange::Cargar && m_restantes-- <= 0)
      throw CDaoException(DAO_ERROR_DISCO, kTextoLecturaFallida);
    Set::DoFieldExchange(pFX);
  }

 private:
  int m_restantes;
};

}  // namespace prueba
