/*
 * Clears two bits of the calling thread's effective capabilities through the raw capget and capset
 * calls, and puts the saved effective set back on destruction. The permitted set is left alone,
 * which is what lets the thread raise the bits again.
 */
#include "sin_privilegios.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace prueba {
namespace {

bool Leer(__user_cap_data_struct datos[2]) {
  __user_cap_header_struct cabecera{_LINUX_CAPABILITY_VERSION_3, 0};
  return ::syscall(SYS_capget, &cabecera, datos) == 0;
}

bool Poner(__user_cap_data_struct datos[2]) {
  __user_cap_header_struct cabecera{_LINUX_CAPABILITY_VERSION_3, 0};
  return ::syscall(SYS_capset, &cabecera, datos) == 0;
}

// Both capabilities have numbers below 32 (1 and 2), so the mask is 6 and concerns only the first
// of the two words.
constexpr unsigned kDerechos = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

}  // namespace

SinPrivilegios::SinPrivilegios() {
  __user_cap_data_struct datos[2] = {};
  if (!Leer(datos)) return;
  m_efectivos[0] = datos[0].effective;
  m_efectivos[1] = datos[1].effective;
  if ((datos[0].effective & kDerechos) == 0) {
    // An ordinary user: permissions already hold.
    m_activo = true;
    return;
  }
  datos[0].effective &= ~kDerechos;
  m_cambiado = Poner(datos);
  m_activo = m_cambiado;
}

SinPrivilegios::~SinPrivilegios() {
  if (!m_cambiado) return;
  __user_cap_data_struct datos[2] = {};
  // Read again because capset writes all the sets at once: only the effective words are to change.
  if (!Leer(datos)) return;
  datos[0].effective = m_efectivos[0];
  datos[1].effective = m_efectivos[1];
  Poner(datos);
}

}  // namespace prueba
