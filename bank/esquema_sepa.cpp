#include "bank/esquema_sepa.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <climits>
#include <memory>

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

// While the parser reads, its own faults (a document not well formed) go to
// the check's first fault; the thread's handler is given back after.
class ErroresDelAnalisis {
 public:
  explicit ErroresDelAnalisis(PrimerError& error)
      : m_funcion(xmlStructuredError), m_contexto(xmlStructuredErrorContext) {
    xmlSetStructuredErrorFunc(&error, Receptor());
  }
  ~ErroresDelAnalisis() { xmlSetStructuredErrorFunc(m_contexto, m_funcion); }
  ErroresDelAnalisis(const ErroresDelAnalisis&) = delete;
  ErroresDelAnalisis& operator=(const ErroresDelAnalisis&) = delete;

 private:
  xmlStructuredErrorFunc m_funcion;
  void* m_contexto;
};

}  // namespace

struct ValidacionSepaEnCurso::Estado {
  PrimerError error;
  ContextoValidacion validacion;
  // No handlers of its own: the validator's alone, so that no tree is
  // built. The validator keeps it while plugged in.
  xmlSAXHandler sax = {};
  xmlSchemaSAXPlugStruct* enchufe = nullptr;
  xmlParserCtxt* analisis = nullptr;
  bool terminada = false;
  wxString resultado;

  ~Estado() {
    if (analisis) xmlFreeParserCtxt(analisis);
    if (enchufe) xmlSchemaSAXUnplug(enchufe);
  }

  // Where the parser stands, for the validator's faults: it has no tree
  // to take lines from.
  static int Linea(void* estado, const char** fichero, unsigned long* linea) {
    const xmlParserCtxt* analisis = static_cast<Estado*>(estado)->analisis;
    if (!analisis || !analisis->input) return -1;
    *fichero = nullptr;
    *linea = static_cast<unsigned long>(analisis->input->line);
    return 0;
  }

  void Trozo(const char* datos, size_t largo, bool final) {
    ErroresDelAnalisis errores(error);
    xmlParseChunk(analisis, datos, static_cast<int>(largo), final ? 1 : 0);
  }
};

ValidacionSepaEnCurso::ValidacionSepaEnCurso() : m_e(std::make_unique<Estado>()) {
  xmlInitParser();
  Estado& e = *m_e;
  xmlSchema* esquema = EsquemaCompilado().get();
  if (!esquema) {
    e.error = {true, "No se pudo leer el esquema de los ficheros SEPA."};
    return;
  }
  e.validacion.reset(xmlSchemaNewValidCtxt(esquema));
  if (e.validacion) {
    xmlSchemaSetValidStructuredErrors(e.validacion.get(), Receptor(), &e.error);
    e.sax.initialized = XML_SAX2_MAGIC;
    xmlSAXHandler* saxPtr = &e.sax;
    void* datos = nullptr;
    e.enchufe = xmlSchemaSAXPlug(e.validacion.get(), &saxPtr, &datos);
    if (e.enchufe) e.analisis = xmlCreatePushParserCtxt(saxPtr, datos, nullptr, 0, nullptr);
  }
  if (!e.analisis) {
    e.error = {true, "No hay memoria para comprobar el fichero."};
    return;
  }
  xmlCtxtUseOptions(e.analisis, XML_PARSE_NONET);
  xmlSchemaValidateSetLocator(e.validacion.get(), Estado::Linea, &e);
}

ValidacionSepaEnCurso::~ValidacionSepaEnCurso() = default;

void ValidacionSepaEnCurso::Anadir(const char* datos, size_t largo) {
  // Past the first fault the rest is not looked at: only that one is told.
  for (size_t hecho = 0; hecho < largo && !m_e->error.hay && !m_e->terminada;) {
    const size_t trozo = std::min<size_t>(largo - hecho, INT_MAX / 2);
    m_e->Trozo(datos + hecho, trozo, false);
    hecho += trozo;
  }
}

wxString ValidacionSepaEnCurso::Terminar() {
  Estado& e = *m_e;
  if (e.terminada) return e.resultado;
  e.terminada = true;
  if (!e.error.hay) e.Trozo(nullptr, 0, true);
  const bool valido = !e.error.hay && e.analisis->wellFormed && xmlSchemaIsValid(e.validacion.get()) == 1;
  if (!valido) e.resultado = e.error.texto.empty() ? wxString("no se pudo leer el fichero") : e.error.texto;
  return e.resultado;
}

const char* TextoEsquemaSepa() { return reinterpret_cast<const char*>(kEsquemaSepa); }
std::size_t TamanoEsquemaSepa() { return kEsquemaSepaTamano; }

wxString ValidarFicheroSepa(const wxString& ruta) { return Validar(EsquemaCompilado().get(), ruta); }

wxString ValidarFicheroContraEsquema(const wxString& ruta, const wxString& rutaEsquema) {
  const Esquema esquema = CargarEsquema(xmlSchemaNewParserCtxt(rutaEsquema.utf8_str()));
  return Validar(esquema.get(), ruta);
}
