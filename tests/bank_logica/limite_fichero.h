#pragma once
// A write that fails half-way, as on a full disk: while an object of this
// class lives, no file of the process may grow beyond `bytes` (a write past
// it fails with EFBIG instead of killing the process).
#include <sys/resource.h>

#include <csignal>

namespace prueba {

class LimiteFichero {
 public:
  explicit LimiteFichero(rlim_t bytes) {
    m_senal = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_anterior);
    rlimit nuevo = m_anterior;
    nuevo.rlim_cur = bytes;
    m_activo = setrlimit(RLIMIT_FSIZE, &nuevo) == 0;
  }
  ~LimiteFichero() {
    setrlimit(RLIMIT_FSIZE, &m_anterior);
    std::signal(SIGXFSZ, m_senal);
  }
  LimiteFichero(const LimiteFichero&) = delete;
  LimiteFichero& operator=(const LimiteFichero&) = delete;
  bool Activo() const { return m_activo; }

 private:
  rlimit m_anterior{};
  void (*m_senal)(int) = nullptr;
  bool m_activo = false;
};

}  // namespace prueba
