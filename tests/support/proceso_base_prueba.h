#pragma once
// Another process with a database file open: the program's own open of the
// file (prueba_base_abierta, built beside the tests), which then waits for
// orders. For the tests of two processes on one file.
#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace prueba {

class ProcesoBase {
 public:
  // Starts the process on `ruta` and waits until it has opened the file or
  // said why not. `modo`: empty to work on the file, "lectura" only to read
  // it, "motor" to ask only the database engine whether a write could start
  // now ("escribe" or "bloqueado", then it ends).
  explicit ProcesoBase(const std::filesystem::path& ruta, const std::string& modo = "");
  // Closes its input (it closes the file and ends) and waits for its end.
  ~ProcesoBase();
  ProcesoBase(const ProcesoBase&) = delete;
  ProcesoBase& operator=(const ProcesoBase&) = delete;

  // "abierto", or "error CODE TEXT" when the open was refused.
  const std::string& Apertura() const { return m_apertura; }
  bool Abierto() const { return m_apertura == "abierto"; }
  // "ok VALUE" of the first column of a query, or "error CODE TEXT".
  std::string Valor(const std::string& sql) { return Pedir("valor " + sql); }
  // "ok ROWS" of a statement, or "error CODE TEXT".
  std::string Ejecutar(const std::string& sql) { return Pedir("ejecutar " + sql); }
  // Kills it as a crash would (SIGKILL) and waits until it is gone.
  void Matar();

 private:
  std::string Pedir(const std::string& orden);
  std::string LeerLinea();
  void Esperar();

  pid_t m_pid = -1;
  int m_entrada = -1;
  FILE* m_salida = nullptr;
  std::string m_apertura;
};

}  // namespace prueba
