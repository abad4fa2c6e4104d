#pragma once
// A real window manager (openbox, from Debian's packages) on the test's own
// display, for the tests of what a desktop does with the program's windows:
// where it puts them, what it reports back. It runs while the object lives.
#include <sys/types.h>

#include <string>

namespace prueba {

class GestorVentanas {
 public:
  // Starts the manager and waits until it manages the display's windows.
  GestorVentanas();
  ~GestorVentanas();
  GestorVentanas(const GestorVentanas&) = delete;
  GestorVentanas& operator=(const GestorVentanas&) = delete;

  // Empty when the manager runs; else why it does not.
  const std::string& Error() const { return m_error; }

 private:
  pid_t m_pid = -1;
  std::string m_error;
};

}  // namespace prueba
