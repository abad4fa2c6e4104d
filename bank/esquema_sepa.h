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
// writer hands over its bytes as they go to the file, and one thread of the
// check's own parses and validates them meanwhile, as ValidarFicheroSepa
// reads a file, so that the check costs no second reading of the file.
// Memory stays bounded: a writer far ahead of the check waits for it.
// Dropped without Terminar, the check is abandoned.
class ValidacionSepaEnCurso {
 public:
  // Raises std::runtime_error when the check's thread cannot start.
  ValidacionSepaEnCurso();
  ~ValidacionSepaEnCurso();
  ValidacionSepaEnCurso(const ValidacionSepaEnCurso&) = delete;
  ValidacionSepaEnCurso& operator=(const ValidacionSepaEnCurso&) = delete;

  // The next bytes of the document.
  void Anadir(const char* datos, size_t largo);
  // The end of the document: waits for the check and gives its answer, as
  // ValidarFicheroSepa does (empty when valid); asked again, the same
  // answer. What the check's thread threw is thrown here.
  wxString Terminar();

 private:
  struct Estado;
  std::unique_ptr<Estado> m_e;
};
