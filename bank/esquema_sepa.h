#pragma once
// Schema validation of SEPA direct-debit files (pain.008.001.02) with
// libxml2. The schema is compiled into the program from the repository's
// data folder.
#include <wx/string.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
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

// Checks a document against the compiled-in schema while it is being
// written: the writer hands over its bytes as they go to the file, and a
// thread of its own parses and validates them meanwhile, so that the check
// costs no second reading of the file. Memory stays bounded: a writer far
// ahead of the check waits for it.
class ValidacionSepaEnCurso {
 public:
  // `linea`, when given, tells the line of the file that a line of the
  // checked text stands on (for a text that is a part of a file).
  explicit ValidacionSepaEnCurso(std::function<int(int)> linea = {});
  ~ValidacionSepaEnCurso();  // abandons a check not ended
  ValidacionSepaEnCurso(const ValidacionSepaEnCurso&) = delete;
  ValidacionSepaEnCurso& operator=(const ValidacionSepaEnCurso&) = delete;

  // The next bytes of the document.
  void Anadir(const char* datos, size_t largo);
  // The end of the document, without waiting for the answer.
  void Cerrar();
  // The end of the document: waits for the check and gives its answer, as
  // ValidarFicheroSepa does (empty when valid).
  wxString Terminar();

 private:
  struct Estado;
  std::unique_ptr<Estado> m_e;
};

// Line ends in a piece of a document, which tell where a fault stands.
size_t LineasDe(std::string_view texto);
// Threads the making of a file may start beside the `ocupados` already at
// work: the cores left, at least one, at most `maximo`.
size_t HilosLibres(unsigned ocupados, size_t maximo);

// A direct-debit document checked while it is written, by parts on several
// threads: the group header, then per payment block its opening, its
// transactions and its closing, then the end of the document. Each part is
// a document of its own, checked whole: the header, one block's opening, a
// run of that block's transactions, the block's closing and the end. Every
// byte of the file is checked in a part, and the file is valid when every
// part is: the schema lets payment blocks and transactions repeat freely and
// ties no element to another. A fault is told with the line of the file.
// The writer waits when more parts are being checked than the computer has
// cores to spare.
class ValidacionSepaPorPartes {
 public:
  // With `compararConLoEscrito`, the bytes that go to the disk are handed
  // over too (Escrito, as each block is written) and the check also fails
  // when they are not the pieces checked, one after the other.
  ValidacionSepaPorPartes(std::string cabecera, std::string final, bool compararConLoEscrito = false);
  ~ValidacionSepaPorPartes();  // abandons the checks not ended
  ValidacionSepaPorPartes(const ValidacionSepaPorPartes&) = delete;
  ValidacionSepaPorPartes& operator=(const ValidacionSepaPorPartes&) = delete;

  // The next payment block: the text before its first transaction and the
  // one after its last.
  void AbrirBloque(std::string apertura, std::string cierre);
  // The next transaction of the block, whole; `lineas`, when known, the
  // line ends it holds.
  void AnadirTransaccion(std::string_view transaccion);
  void AnadirTransaccion(std::string_view transaccion, size_t lineas);
  // The bytes that went to the disk, when the check compares them with the
  // pieces handed over (see the constructor).
  void Escrito(const char* datos, size_t largo);
  // Waits for every part and gives the first fault in file order, as
  // ValidarFicheroSepa does (empty when valid).
  wxString Terminar();

 private:
  struct Parte;
  // Bytes waiting to be compared.
  struct Cola {
    std::string texto;
    size_t desde = 0;
    void Poner(std::string_view pieza);
    std::string_view Pendiente() const { return std::string_view(texto).substr(desde); }
    void Quitar(size_t n) { desde += n; }
  };
  void Esperar(std::string_view pieza);
  void Comparar();
  void NuevaParte();
  void CerrarParte();
  void CerrarBloque();
  void RecogerPrimera();

  std::string m_cabecera;
  std::string m_final;
  std::string m_apertura;
  std::string m_cierre;
  size_t m_lineasCabecera = 0;
  size_t m_lineasApertura = 0;
  size_t m_lineasAntesDelBloque = 0;
  size_t m_lineasFichero = 0;  // line ends handed over so far
  size_t m_aLaVez = 1;
  bool m_hayBloque = false;
  size_t m_transaccionesBloque = 0;
  std::unique_ptr<Parte> m_actual;
  std::deque<std::unique_ptr<Parte>> m_enCurso;
  wxString m_resultado;
  bool m_terminada = false;
  bool m_comparar = false;
  bool m_distinto = false;
  Cola m_esperado;
  Cola m_escrito;
};
