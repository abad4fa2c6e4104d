#include "common/importes_recibo.h"

#include <cstdint>
#include <initializer_list>
#include <limits>

namespace {

// The exact sum of the amounts, empty ones as zero, added in a wider type so
// that the result does not depend on the order of the amounts: only a total
// that does not fit the money type is invalid.
COleCurrency Sumar(std::initializer_list<const COleCurrency*> importes) {
  __int128 suma = 0;
  for (const COleCurrency* importe : importes) {
    if (importe->GetStatus() == COleCurrency::null) continue;
    if (importe->GetStatus() != COleCurrency::valid) {
      COleCurrency invalido;
      invalido.SetStatus(COleCurrency::invalid);
      return invalido;
    }
    suma += importe->m_cur;
  }
  if (suma > std::numeric_limits<std::int64_t>::max() || suma < std::numeric_limits<std::int64_t>::min()) {
    COleCurrency invalido;
    invalido.SetStatus(COleCurrency::invalid);
    return invalido;
  }
  return COleCurrency::DesdeDiezmilesimas(static_cast<std::int64_t>(suma));
}

}  // namespace

COleCurrency ImporteOCero(const COleCurrency& importe) {
  return importe.GetStatus() == COleCurrency::null ? COleCurrency() : importe;
}

COleCurrency ImportesRecibo::Otros() const { return Sumar({&otro1, &otro2, &otro3}); }

COleCurrency ImportesRecibo::Base() const { return Sumar({&renta, &otro1, &otro2, &otro3}); }

COleCurrency ImportesRecibo::Total() const { return Sumar({&renta, &iva, &irpf, &otro1, &otro2, &otro3}); }

bool ImportesRecibo::AlgunoVacio() const {
  for (const COleCurrency* importe : {&renta, &iva, &irpf, &otro1, &otro2, &otro3})
    if (importe->GetStatus() == COleCurrency::null) return true;
  return false;
}

COleCurrency ImportesRecibo::TotalSinVacios() const {
  if (!AlgunoVacio()) return Total();
  COleCurrency vacio;
  vacio.SetStatus(COleCurrency::null);
  return vacio;
}
