#include "bank/esquema_sepa.h"

#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

extern const unsigned char kEsquemaSepa[];
extern const std::size_t kEsquemaSepaTamano;

namespace {

struct LiberarEsquema {
  void operator()(xmlSchema* e) const { xmlSchemaFree(e); }
};
struct LiberarContextoAnalisis {
  void operator()(xmlSchemaParserCtxt* c) const { xmlSchemaFreeParserCtxt(c); }
};
struct LiberarContextoValidacion {
  void operator()(xmlSchemaValidCtxt* c) const { xmlSchemaFreeValidCtxt(c); }
};

using Esquema = std::unique_ptr<xmlSchema, LiberarEsquema>;
using ContextoValidacion = std::unique_ptr<xmlSchemaValidCtxt, LiberarContextoValidacion>;

// The first fault the parser or the validator reports.
struct PrimerError {
  bool hay = false;
  wxString texto;
};

// Keeps the first fault, and silences the rest (libxml2 would print them on
// the standard error). Called from inside libxml2: nothing may leave it.
void GuardarPrimerError(void* destino, const xmlError* error) {
  auto* primero = static_cast<PrimerError*>(destino);
  if (primero->hay || !error) return;
  primero->hay = true;
  try {
    wxString mensaje = wxString::FromUTF8(error->message ? error->message : "error");
    mensaje.Trim();
    primero->texto = error->line > 0
                         ? wxString::Format(wxString::FromUTF8("línea %d: %s"), error->line, mensaje)
                         : mensaje;
  } catch (...) {
    // The fault counts all the same; Terminar says so without its words.
  }
}

xmlStructuredErrorFunc Receptor() { return reinterpret_cast<xmlStructuredErrorFunc>(GuardarPrimerError); }

void IgnorarError(void*, const xmlError*) {}

Esquema CargarEsquema(xmlSchemaParserCtxt* contexto) {
  if (!contexto) return nullptr;
  std::unique_ptr<xmlSchemaParserCtxt, LiberarContextoAnalisis> guarda(contexto);
  xmlSchemaSetParserStructuredErrors(contexto, reinterpret_cast<xmlStructuredErrorFunc>(IgnorarError),
                                     nullptr);
  return Esquema(xmlSchemaParse(contexto));
}

wxString Validar(xmlSchema* esquema, const wxString& ruta) {
  if (!esquema) return "No se pudo leer el esquema de los ficheros SEPA.";
  ContextoValidacion contexto(xmlSchemaNewValidCtxt(esquema));
  if (!contexto) return "No hay memoria para comprobar el fichero.";
  PrimerError error;
  xmlSchemaSetValidStructuredErrors(contexto.get(), Receptor(), &error);
  const int r = xmlSchemaValidateFile(contexto.get(), ruta.utf8_str(), 0);
  if (r == 0) return wxString();
  if (error.texto.empty()) error.texto = wxString::Format("no se pudo leer el fichero (%d)", r);
  return error.texto;
}

Esquema& EsquemaCompilado() {
  // Parsed once and kept: the schema never changes while the program runs.
  static Esquema esquema = CargarEsquema(
      xmlSchemaNewMemParserCtxt(TextoEsquemaSepa(), static_cast<int>(TamanoEsquemaSepa())));
  return esquema;
}

// A document read with its elements handed over: the reader's bytes go to
// the parser, the parser's elements to the caller (only the texts wanted
// are kept). Called from inside libxml2: nothing may leave these functions.
struct LecturaConElementos {
  LecturaConElementos(const LeerDocumento& l, ElementosDocumento& e, const PrimerError& p)
      : leer(l), elementos(e), primero(p) {}

  const LeerDocumento& leer;
  ElementosDocumento& elementos;
  const PrimerError& primero;
  std::vector<bool> quiere;  // of each element open, whether its text is wanted
  std::string texto;
  bool conTipo = false;  // a document type declaration was met
  bool fallo = false;    // the caller's reader or elements threw

  static LecturaConElementos& De(void* contexto) { return *static_cast<LecturaConElementos*>(contexto); }

  static int Leer(void* contexto, char* destino, int largo) {
    LecturaConElementos& l = De(contexto);
    // Past the first fault nothing more is read: the parser may be slow
    // over what follows.
    if (l.conTipo || l.fallo || l.primero.hay) return -1;
    try {
      return l.leer(destino, largo);
    } catch (...) {
      l.fallo = true;
      return -1;
    }
  }
  static int Cerrar(void*) { return 0; }

  static void AbrirElemento(void* contexto, const xmlChar* nombre, const xmlChar*, const xmlChar*, int,
                            const xmlChar**, int, int, const xmlChar**) {
    LecturaConElementos& l = De(contexto);
    if (l.fallo) return;
    try {
      l.quiere.push_back(l.elementos.Abrir(reinterpret_cast<const char*>(nombre)));
      l.texto.clear();
    } catch (...) {
      l.fallo = true;
    }
  }
  static void CerrarElemento(void* contexto, const xmlChar*, const xmlChar*, const xmlChar*) {
    LecturaConElementos& l = De(contexto);
    if (l.fallo || l.quiere.empty()) return;
    const bool quiere = l.quiere.back();
    l.quiere.pop_back();
    try {
      l.elementos.Cerrar(quiere ? std::string_view(l.texto) : std::string_view());
    } catch (...) {
      l.fallo = true;
    }
    l.texto.clear();
  }
  static void Caracteres(void* contexto, const xmlChar* datos, int largo) {
    LecturaConElementos& l = De(contexto);
    if (l.fallo || l.quiere.empty() || !l.quiere.back()) return;
    try {
      l.texto.append(reinterpret_cast<const char*>(datos), static_cast<size_t>(largo));
    } catch (...) {
      l.fallo = true;
    }
  }
  static void TipoDocumento(void* contexto, const xmlChar*, const xmlChar*, const xmlChar*) {
    De(contexto).conTipo = true;
  }
};

// The writer's bytes are gathered in blocks of about this size; when this
// many wait for the check the writer waits, until half of them are read:
// on a busy machine each time a thread waits costs it its turn, so that
// neither side wakes the other for every block.
constexpr size_t kBloque = 256u << 10;
constexpr size_t kEnEspera = 32 * kBloque;

}  // namespace

// The writer's thread hands the document over through `cola`; the check's
// thread parses it as libxml2 asks for more (Leer), and validates as it
// parses.
struct ValidacionSepaEnCurso::Estado {
  std::mutex cerrojo;
  std::condition_variable hayBytes, hayHueco;
  std::deque<std::string> cola;
  size_t enCola = 0;                // bytes in `cola`
  std::vector<std::string> libres;  // blocks read, for the writer to fill again
  bool fin = false;                 // the writer has handed over the end
  bool abandonada = false;          // the writer gave up: the check stops
  bool terminada = false;           // the check's thread has ended
  // The check's thread's own: the block the parser is reading, and the
  // first fault found.
  std::string leyendo;
  size_t leido = 0;
  const PrimerError* primero = nullptr;
  wxString resultado;
  std::exception_ptr excepcion;
  std::thread hilo;

  void Comprobar() {
    try {
      resultado = Validar();
    } catch (...) {
      excepcion = std::current_exception();
    }
    {
      std::lock_guard<std::mutex> l(cerrojo);
      terminada = true;
    }
    hayHueco.notify_all();
  }

  wxString Validar() {
    xmlSchema* esquema = EsquemaCompilado().get();
    if (!esquema) return "No se pudo leer el esquema de los ficheros SEPA.";
    ContextoValidacion validacion(xmlSchemaNewValidCtxt(esquema));
    xmlParserInputBuffer* entrada =
        validacion ? xmlParserInputBufferCreateIO(Leer, nullptr, this, XML_CHAR_ENCODING_NONE) : nullptr;
    if (!entrada) return "No hay memoria para comprobar el fichero.";
    PrimerError error;
    primero = &error;
    xmlSchemaSetValidStructuredErrors(validacion.get(), Receptor(), &error);
    // The parser's own faults (a document not well formed) go to this
    // thread's handler, which is this thread's alone.
    xmlSetStructuredErrorFunc(&error, Receptor());
    const int r = xmlSchemaValidateStream(validacion.get(), entrada, XML_CHAR_ENCODING_NONE, nullptr, nullptr);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    primero = nullptr;
    if (r == 0 && !error.hay) return wxString();
    return error.texto.empty() ? wxString("no se pudo leer el fichero") : error.texto;
  }

  // What libxml2 reads next: up to `largo` bytes of the document, waiting
  // for the writer when it has handed nothing yet; 0 at its end, -1 when
  // the writer gave up or a fault has been found (only the first is told,
  // and the parser may be slow past some). Called from inside libxml2:
  // nothing may leave it.
  static int Leer(void* estado, char* destino, int largo) {
    auto* e = static_cast<Estado*>(estado);
    if (e->primero && e->primero->hay) return -1;
    try {
      while (e->leido == e->leyendo.size())
        if (const int r = e->Siguiente(); r <= 0) return r;
      const size_t n = std::min(static_cast<size_t>(largo), e->leyendo.size() - e->leido);
      std::memcpy(destino, e->leyendo.data() + e->leido, n);
      e->leido += n;
      return static_cast<int>(n);
    } catch (...) {
      return -1;
    }
  }

  // The next block into `leyendo`, the one read given back: 1, or 0 at the
  // end, -1 when the writer gave up.
  int Siguiente() {
    std::unique_lock<std::mutex> l(cerrojo);
    if (!leyendo.empty() && libres.size() < 2) libres.push_back(std::move(leyendo));
    leyendo.clear();
    leido = 0;
    hayBytes.wait(l, [this] { return !cola.empty() || fin || abandonada; });
    if (abandonada) return -1;
    if (cola.empty()) return 0;
    leyendo = std::move(cola.front());
    cola.pop_front();
    // The writer waiting for room is woken once half the queue is read.
    const bool despertar = enCola >= kEnEspera / 2 && enCola - leyendo.size() < kEnEspera / 2;
    enCola -= leyendo.size();
    l.unlock();
    if (despertar) hayHueco.notify_one();
    return 1;
  }

  // Hands the writer's bytes to the end of the queue, filling its last
  // block first.
  void Poner(const char* datos, size_t largo) {
    std::unique_lock<std::mutex> l(cerrojo);
    hayHueco.wait(l, [this] { return enCola < kEnEspera || terminada; });
    // A check that has ended (the document could not be parsed further)
    // needs nothing more.
    if (terminada || fin) return;
    const bool vacia = cola.empty();
    if (vacia || cola.back().size() >= kBloque) {
      cola.emplace_back();
      if (!libres.empty()) {
        cola.back().swap(libres.back());
        libres.pop_back();
      }
      cola.back().clear();
    }
    cola.back().append(datos, largo);
    enCola += largo;
    l.unlock();
    if (vacia) hayBytes.notify_one();
  }

  // Tells the check's thread that the writer is done (`abandonar`: gave
  // up) and waits for it.
  void Acabar(bool abandonar) {
    if (!hilo.joinable()) return;
    {
      std::lock_guard<std::mutex> l(cerrojo);
      (abandonar ? abandonada : fin) = true;
    }
    hayBytes.notify_one();
    hilo.join();
  }
};

ValidacionSepaEnCurso::ValidacionSepaEnCurso() : m_e(std::make_unique<Estado>()) {
  xmlInitParser();
  EsquemaCompilado();  // compiled here, before any thread reads it
  try {
    m_e->hilo = std::thread([e = m_e.get()] { e->Comprobar(); });
  } catch (const std::system_error&) {
    throw std::runtime_error("No se pudo empezar la comprobación del fichero.");
  }
}

ValidacionSepaEnCurso::~ValidacionSepaEnCurso() { m_e->Acabar(true); }

void ValidacionSepaEnCurso::Anadir(const char* datos, size_t largo) {
  if (largo > 0) m_e->Poner(datos, largo);
}

wxString ValidacionSepaEnCurso::Terminar() {
  m_e->Acabar(false);
  // Whatever the check threw goes to the writer, on the writer's thread.
  if (m_e->excepcion) std::rethrow_exception(m_e->excepcion);
  return m_e->resultado;
}

const char* TextoEsquemaSepa() { return reinterpret_cast<const char*>(kEsquemaSepa); }
std::size_t TamanoEsquemaSepa() { return kEsquemaSepaTamano; }

wxString ValidarFicheroSepa(const wxString& ruta) { return Validar(EsquemaCompilado().get(), ruta); }

wxString ValidarDocumentoSepa(const LeerDocumento& leer, ElementosDocumento& elementos) {
  xmlInitParser();
  xmlSchema* esquema = EsquemaCompilado().get();
  if (!esquema) return "No se pudo leer el esquema de los ficheros SEPA.";
  ContextoValidacion validacion(xmlSchemaNewValidCtxt(esquema));
  PrimerError error;
  LecturaConElementos lectura(leer, elementos, error);
  xmlParserInputBuffer* entrada =
      validacion ? xmlParserInputBufferCreateIO(LecturaConElementos::Leer, LecturaConElementos::Cerrar, &lectura,
                                                XML_CHAR_ENCODING_NONE)
                 : nullptr;
  if (!entrada) return "No hay memoria para comprobar el fichero.";
  xmlSchemaSetValidStructuredErrors(validacion.get(), Receptor(), &error);
  // Only elements and their texts: without handlers for entities or an
  // external subset, nothing is ever read but the document's own bytes.
  xmlSAXHandler sax;
  std::memset(&sax, 0, sizeof sax);
  sax.initialized = XML_SAX2_MAGIC;
  sax.startElementNs = LecturaConElementos::AbrirElemento;
  sax.endElementNs = LecturaConElementos::CerrarElemento;
  sax.characters = LecturaConElementos::Caracteres;
  sax.cdataBlock = LecturaConElementos::Caracteres;
  sax.internalSubset = LecturaConElementos::TipoDocumento;
  xmlSetStructuredErrorFunc(&error, Receptor());
  const int r = xmlSchemaValidateStream(validacion.get(), entrada, XML_CHAR_ENCODING_NONE, &sax, &lectura);
  xmlSetStructuredErrorFunc(nullptr, nullptr);
  if (lectura.conTipo) return wxString::FromUTF8("declara un tipo de documento, que un fichero SEPA no lleva");
  if (lectura.fallo) return "no se pudo leer el fichero";
  if (r == 0 && !error.hay) return wxString();
  return error.texto.empty() ? wxString("no se pudo leer el fichero") : error.texto;
}

wxString ValidarFicheroContraEsquema(const wxString& ruta, const wxString& rutaEsquema) {
  const Esquema esquema = CargarEsquema(xmlSchemaNewParserCtxt(rutaEsquema.utf8_str()));
  return Validar(esquema.get(), ruta);
}
