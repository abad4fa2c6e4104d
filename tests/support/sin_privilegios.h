#pragma once
// Tests of permission errors run as root here: while an object of this class
// lives, the calling thread gives up the administrator's right to read and
// write files whatever their permission bits (CAP_DAC_OVERRIDE and
// CAP_DAC_READ_SEARCH), so that a file of mode 000 or a read-only folder
// refuses it as it would refuse a user. It takes them back at the end.
namespace prueba {

class SinPrivilegios {
 public:
  SinPrivilegios();
  ~SinPrivilegios();
  SinPrivilegios(const SinPrivilegios&) = delete;
  SinPrivilegios& operator=(const SinPrivilegios&) = delete;
  // False when the thread could not give them up (then permissions are not
  // checked for it, and the test should be skipped).
  bool Activo() const { return m_activo; }

 private:
  bool m_activo = false;
  bool m_cambiado = false;
  unsigned m_efectivos[2] = {0, 0};
};

}  // namespace prueba

// Skips the rest of a test when permissions cannot hold for this process.
#define REQUIERE_PERMISOS(sin_privilegios) \
  do { if (!(sin_privilegios).Activo()) GTEST_SKIP() << "los permisos no cuentan para este proceso"; } while (0)
