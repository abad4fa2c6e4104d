#pragma once
// The single-instance check: is another copy of this program (same program
// file name, same user) already running?
#include <wx/string.h>

#include <functional>

class OtherInstance {
 public:
  // `raizProcesos` is the process list's folder ("/proc"); tests give a
  // folder of their own.
  explicit OtherInstance(const wxString& raizProcesos = "/proc");

  // TRUE when another running process carries this program's file name.
  bool HayOtraInstancia();
  // The running program's file name, lower-cased, without its folder.
  wxString ObtenerNombreEjecutable();
  // 1 when a second process of that name runs, 0 when none does, 632 for a
  // name that is empty or longer than 260 characters, 605 when the process
  // list cannot be read.
  int BuscarOtroProceso(const wxString& nombre);

 private:
  wxString m_raiz;
};

// Start-up's wait for another copy to end: asks up to four times, one wait
// of `esperaMs` between questions. TRUE when the other copy still runs after
// the fourth question (the program then ends silently).
bool OtraInstanciaSigue(OtherInstance& instancia, const std::function<void(int)>& dormir,
                        int esperaMs = 1000);
