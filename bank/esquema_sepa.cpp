#include "bank/esquema_sepa.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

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

// Keeps the first fault the parser or the validator reports, and silences
// the rest (libxml2 would print them on the standard error).
void GuardarPrimerError(void* destino, const xmlError* error) {
  auto* texto = static_cast<wxString*>(destino);
  if (!texto->empty() || !error) return;
  wxString mensaje = wxString::FromUTF8(error->message ? error->message : "error");
  mensaje.Trim();
  *texto = error->line > 0 ? wxString::Format(wxString::FromUTF8("línea %d: %s"), error->line, mensaje)
                           : mensaje;
}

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
  std::unique_ptr<xmlSchemaValidCtxt, LiberarContextoValidacion> contexto(
      xmlSchemaNewValidCtxt(esquema));
  if (!contexto) return "No hay memoria para comprobar el fichero.";
  wxString error;
  xmlSchemaSetValidStructuredErrors(contexto.get(),
                                    reinterpret_cast<xmlStructuredErrorFunc>(GuardarPrimerError),
                                    &error);
  const int r = xmlSchemaValidateFile(contexto.get(), ruta.utf8_str(), 0);
  if (r == 0) return wxString();
  if (error.empty()) error = wxString::Format("no se pudo leer el fichero (%d)", r);
  return error;
}

Esquema& EsquemaCompilado() {
  // Parsed once and kept: the schema never changes while the program runs.
  static Esquema esquema = CargarEsquema(
      xmlSchemaNewMemParserCtxt(TextoEsquemaSepa(), static_cast<int>(TamanoEsquemaSepa())));
  return esquema;
}

// Bytes gathered before they are handed to the checking thread, and how many
// such blocks may wait for it.
constexpr size_t kBloque = 256 * 1024;
constexpr size_t kBloquesEnEspera = 16;

}  // namespace

struct ValidacionSepaEnCurso::Estado {
  std::mutex cerrojo;
  std::condition_variable cambio;
  std::deque<std::string> bloques;
  std::string actual;
  bool fin = false;
  bool abandonada = false;
  bool terminada = false;
  wxString resultado;
  std::thread hilo;

  void Trabajar() {
    wxString error;
    xmlSchema* esquema = EsquemaCompilado().get();
    if (!esquema) {
      Acabar("No se pudo leer el esquema de los ficheros SEPA.");
      return;
    }
    std::unique_ptr<xmlSchemaValidCtxt, LiberarContextoValidacion> validacion(xmlSchemaNewValidCtxt(esquema));
    if (!validacion) {
      Acabar("No hay memoria para comprobar el fichero.");
      return;
    }
    xmlSchemaSetValidStructuredErrors(validacion.get(),
                                      reinterpret_cast<xmlStructuredErrorFunc>(GuardarPrimerError), &error);
    // No handlers of its own: the validator's alone, so that no tree is built.
    xmlSAXHandler sax = {};
    sax.initialized = XML_SAX2_MAGIC;
    xmlSAXHandler* saxPtr = &sax;
    void* datos = nullptr;
    xmlSchemaSAXPlugStruct* enchufe = xmlSchemaSAXPlug(validacion.get(), &saxPtr, &datos);
    xmlParserCtxt* analisis =
        enchufe ? xmlCreatePushParserCtxt(saxPtr, datos, nullptr, 0, nullptr) : nullptr;
    if (!analisis) {
      if (enchufe) xmlSchemaSAXUnplug(enchufe);
      Acabar("No hay memoria para comprobar el fichero.");
      return;
    }
    // The parser's own faults (a document not well formed) go to this
    // thread's handler.
    xmlSetStructuredErrorFunc(&error, reinterpret_cast<xmlStructuredErrorFunc>(GuardarPrimerError));
    xmlCtxtUseOptions(analisis, XML_PARSE_NONET);
    bool abandonar = false;
    for (;;) {
      std::string bloque;
      bool ultimo = false;
      {
        std::unique_lock<std::mutex> l(cerrojo);
        cambio.wait(l, [&] { return !bloques.empty() || fin || abandonada; });
        if (abandonada) {
          abandonar = true;
          break;
        }
        if (!bloques.empty()) {
          bloque = std::move(bloques.front());
          bloques.pop_front();
        }
        ultimo = fin && bloques.empty();
      }
      cambio.notify_all();
      if (!bloque.empty()) xmlParseChunk(analisis, bloque.data(), static_cast<int>(bloque.size()), 0);
      if (ultimo) {
        xmlParseChunk(analisis, nullptr, 0, 1);
        break;
      }
    }
    const bool bienFormado = analisis->wellFormed != 0;
    xmlFreeParserCtxt(analisis);
    xmlSchemaSAXUnplug(enchufe);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (abandonar) {
      Acabar(wxString());
      return;
    }
    const bool valido = bienFormado && xmlSchemaIsValid(validacion.get()) == 1 && error.empty();
    if (valido) error.clear();
    else if (error.empty()) error = "no se pudo leer el fichero";
    Acabar(error);
  }

  void Acabar(const wxString& texto) {
    {
      std::lock_guard<std::mutex> l(cerrojo);
      resultado = texto;
      terminada = true;
      bloques.clear();
    }
    cambio.notify_all();
  }

  void Entregar(bool final) {
    std::unique_lock<std::mutex> l(cerrojo);
    cambio.wait(l, [&] { return bloques.size() < kBloquesEnEspera || terminada; });
    if (!terminada && !actual.empty()) bloques.push_back(std::move(actual));
    actual.clear();
    if (final) fin = true;
    l.unlock();
    cambio.notify_all();
  }
};

ValidacionSepaEnCurso::ValidacionSepaEnCurso() : m_e(std::make_unique<Estado>()) {
  xmlInitParser();
  EsquemaCompilado();  // compiled here, never on two threads at once
  m_e->actual.reserve(kBloque);
  m_e->hilo = std::thread([e = m_e.get()] { e->Trabajar(); });
}

ValidacionSepaEnCurso::~ValidacionSepaEnCurso() {
  if (m_e->hilo.joinable()) {
    {
      std::lock_guard<std::mutex> l(m_e->cerrojo);
      m_e->abandonada = true;
    }
    m_e->cambio.notify_all();
    m_e->hilo.join();
  }
}

void ValidacionSepaEnCurso::Anadir(const char* datos, size_t largo) {
  m_e->actual.append(datos, largo);
  if (m_e->actual.size() >= kBloque) {
    m_e->Entregar(false);
    m_e->actual.reserve(kBloque);
  }
}

wxString ValidacionSepaEnCurso::Terminar() {
  if (!m_e->hilo.joinable()) return m_e->resultado;
  m_e->Entregar(true);
  m_e->hilo.join();
  return m_e->resultado;
}

const char* TextoEsquemaSepa() { return reinterpret_cast<const char*>(kEsquemaSepa); }
std::size_t TamanoEsquemaSepa() { return kEsquemaSepaTamano; }

wxString ValidarFicheroSepa(const wxString& ruta) { return Validar(EsquemaCompilado().get(), ruta); }

wxString ValidarFicheroContraEsquema(const wxString& ruta, const wxString& rutaEsquema) {
  const Esquema esquema = CargarEsquema(xmlSchemaNewParserCtxt(rutaEsquema.utf8_str()));
  return Validar(esquema.get(), ruta);
}
