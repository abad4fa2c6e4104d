#pragma once
// A print server of the test's own: the Debian print spooler started in the
// foreground with its configuration, port, spool and log folders in a
// temporary folder, with one PDF printer (the cups-pdf backend) as its
// default queue, whose files land in a folder of the test. The process
// environment points the print clients at it (CUPS_SERVER) for the test's
// life. The destructor stops the server and removes everything it made.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace prueba {

class ColaImpresionPrivada {
 public:
  ColaImpresionPrivada();
  ~ColaImpresionPrivada();
  ColaImpresionPrivada(const ColaImpresionPrivada&) = delete;
  ColaImpresionPrivada& operator=(const ColaImpresionPrivada&) = delete;

  // Empty when the server and its queue stand; otherwise why not.
  const std::string& Error() const { return m_error; }
  const std::string& Cola() const { return m_cola; }

  // Runs a print client with the server's address; its exit status.
  int Ejecutar(const std::string& programa, std::initializer_list<std::string> argumentos);

  // Waits until the server answers for its queue again after a change (or,
  // with `existe` false, answers without it); false when it does not in time.
  bool EsperarCola(bool existe = true);

  // Waits until every job has left the queue and the PDF files of `cuantos`
  // jobs stand in the output folder; the files by age, oldest first.
  std::vector<std::filesystem::path> EsperarPdfs(std::size_t cuantos,
                                                 std::chrono::seconds limite = std::chrono::seconds(90));

  // The documents the spooler was handed (kept after printing), oldest first.
  std::vector<std::filesystem::path> DocumentosRecibidos() const;

  // The spooler's error log, for a failure's explanation.
  std::string Registro() const;

 private:
  std::filesystem::path m_carpeta;
  std::filesystem::path m_confPdf;  // the backend's own file for our queue
  std::string m_cola = "pdf";
  std::string m_servidor;           // 127.0.0.1:port
  pid_t m_pid = -1;
  std::string m_error;
};

}  // namespace prueba
