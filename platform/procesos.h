#pragma once
// Single-instance check: is another copy of this program running for the
// same user? The process list is read from a /proc tree whose root can be
// given (tests build a fake one).
#include <wx/string.h>

class OtherInstance {
 public:
  // Result codes of BuscarOtroProceso.
  static constexpr int kNoHayOtro = 0;
  static constexpr int kHayOtro = 1;
  static constexpr int kSinListaProcesos = 605;
  static constexpr int kNombreNoValido = 632;

  explicit OtherInstance(const wxString& raizProc = "/proc");

  // True exactly when BuscarOtroProceso of our own name gives kHayOtro.
  bool HayOtraInstancia() const;

  // File name of the running program, lower-cased, without its folder.
  wxString ObtenerNombreEjecutable() const;

  // Counts the processes of the current user whose program file name equals
  // `nombre` (without regard to case); kHayOtro as soon as there are two
  // (this program and one more), kNoHayOtro when there are fewer,
  // kNombreNoValido for a name of 0 or more than 260 characters and
  // kSinListaProcesos when the list cannot be read.
  int BuscarOtroProceso(const wxString& nombre) const;

 private:
  wxString raiz_;
};
