#pragma once
// Schema validation of SEPA direct-debit files (pain.008.001.02) with
// libxml2. The schema is compiled into the program from the repository's
// data folder.
#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

// The schema's text as compiled in.
const char* TextoEsquemaSepa();
std::size_t TamanoEsquemaSepa();

// Checks the file against the compiled-in schema, reading it as a stream
// (the file is never held whole in memory). The empty text when it is
// valid; otherwise the first fault the validator reports, with its line.
wxString ValidarFicheroSepa(const wxString& ruta);
// The same against a schema file.
wxString ValidarFicheroContraEsquema(const wxString& ruta, const wxString& rutaEsquema);

// The elements of a document as a check reads it.
class ElementosDocumento {
 public:
  virtual ~ElementosDocumento() = default;
  // An element opens (its local name); true when its text is wanted.
  virtual bool Abrir(std::string_view nombre) = 0;
  // The element opened last closes, with its text when Abrir wanted it
  // (empty otherwise).
  virtual void Cerrar(std::string_view texto) = 0;
};

// The bytes of a document in order: at most `largo` into `destino`; how
// many, 0 at its end, -1 when they cannot be read (the check stops there).
using LeerDocumento = std::function<int(char* destino, int largo)>;

// Checks against the compiled-in schema the document that `leer` gives, as
// ValidarFicheroSepa does a file, and hands its elements to `elementos` as
// it goes. A document with a document type declaration is refused: a file
// of the program has none, and its entities would be read from elsewhere.
wxString ValidarDocumentoSepa(const LeerDocumento& leer, ElementosDocumento& elementos);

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
