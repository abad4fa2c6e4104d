#pragma once
// Schema validation of SEPA direct-debit files (pain.008.001.02) with
// libxml2. The schema is compiled into the program from the repository's
// data folder.
#include <wx/string.h>

#include <cstddef>
#include <memory>

// The schema's text as compiled in.
const char* TextoEsquemaSepa();
std::size_t TamanoEsquemaSepa();

// Checks the file against the compiled-in schema, reading it as a stream
// (the file is never held whole in memory). The empty text when it is
// valid; otherwise the first fault the validator reports, with its line.
wxString ValidarFicheroSepa(const wxString& ruta);
// The same against a schema file.
wxString ValidarFicheroContraEsquema(const wxString& ruta, const wxString& rutaEsquema);

// Checks a document against the compiled-in schema while it is written: the
// writer hands over its bytes as they go to the file, and they are parsed
// and validated there and then, on the writer's thread, so that the check
// costs no second reading of the file and holds no more than the parser's
// state. Dropped without Terminar, the check is abandoned.
class ValidacionSepaEnCurso {
 public:
  ValidacionSepaEnCurso();
  ~ValidacionSepaEnCurso();
  ValidacionSepaEnCurso(const ValidacionSepaEnCurso&) = delete;
  ValidacionSepaEnCurso& operator=(const ValidacionSepaEnCurso&) = delete;

  // The next bytes of the document.
  void Anadir(const char* datos, size_t largo);
  // The end of the document: the answer, as ValidarFicheroSepa gives it
  // (empty when valid); asked again, the same answer.
  wxString Terminar();

 private:
  struct Estado;
  std::unique_ptr<Estado> m_e;
};
