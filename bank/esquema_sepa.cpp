#include "bank/esquema_sepa.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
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

// The first fault the parser or the validator reports; `linea`, when set,
// tells the line of the file a line of the checked text stands on.
struct PrimerError {
  wxString texto;
  std::function<int(int)> linea;
};

// Keeps the first fault, and silences the rest (libxml2 would print them on
// the standard error).
void GuardarPrimerError(void* destino, const xmlError* error) {
  auto* primero = static_cast<PrimerError*>(destino);
  if (!primero->texto.empty() || !error) return;
  wxString mensaje = wxString::FromUTF8(error->message ? error->message : "error");
  mensaje.Trim();
  const int linea = error->line > 0 && primero->linea ? primero->linea(error->line) : error->line;
  primero->texto =
      linea > 0 ? wxString::Format(wxString::FromUTF8("línea %d: %s"), linea, mensaje) : mensaje;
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
  PrimerError error;
  xmlSchemaSetValidStructuredErrors(contexto.get(),
                                    reinterpret_cast<xmlStructuredErrorFunc>(GuardarPrimerError),
                                    &error);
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

// Bytes gathered before they are handed to the checking thread, and how many
// such blocks may wait for it.
constexpr size_t kBloque = 256 * 1024;
constexpr size_t kBloquesEnEspera = 16;

}  // namespace

struct ValidacionSepaEnCurso::Estado {
  std::mutex cerrojo;
  std::condition_variable cambio;
  std::deque<std::string> bloques;
  std::vector<std::string> libres;  // read, for the writer to fill again
  std::string actual;
  bool fin = false;
  bool cerrada = false;  // the end handed over
  bool abandonada = false;
  bool terminada = false;
  wxString resultado;
  std::function<int(int)> linea;
  std::thread hilo;

  void Trabajar() {
    PrimerError error;
    error.linea = linea;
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
      Devolver(std::move(bloque));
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
    const bool valido = bienFormado && xmlSchemaIsValid(validacion.get()) == 1 && error.texto.empty();
    if (valido) error.texto.clear();
    else if (error.texto.empty()) error.texto = "no se pudo leer el fichero";
    Acabar(error.texto);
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

  // A block read goes back to the writer to be filled again: blocks this
  // size would otherwise be asked of the system and given back each time.
  void Devolver(std::string bloque) {
    bloque.clear();
    std::lock_guard<std::mutex> l(cerrojo);
    if (libres.size() < kBloquesEnEspera) libres.push_back(std::move(bloque));
  }

  void Entregar(bool final) {
    std::unique_lock<std::mutex> l(cerrojo);
    cambio.wait(l, [&] { return bloques.size() < kBloquesEnEspera || terminada; });
    if (!terminada && !actual.empty()) bloques.push_back(std::move(actual));
    actual.clear();
    if (!libres.empty()) {
      actual = std::move(libres.back());
      libres.pop_back();
    }
    if (final) fin = true;
    l.unlock();
    cambio.notify_all();
  }
};

ValidacionSepaEnCurso::ValidacionSepaEnCurso(std::function<int(int)> linea) : m_e(std::make_unique<Estado>()) {
  m_e->linea = std::move(linea);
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
  // A block goes before the piece that would overflow it: a block that grew
  // past its room would be copied whole into a larger one.
  if (!m_e->actual.empty() && m_e->actual.size() + largo > kBloque) {
    m_e->Entregar(false);
    m_e->actual.reserve(kBloque);
  }
  m_e->actual.append(datos, largo);
}

void ValidacionSepaEnCurso::Cerrar() {
  if (m_e->hilo.joinable() && !m_e->cerrada) m_e->Entregar(true);
  m_e->cerrada = true;
}

wxString ValidacionSepaEnCurso::Terminar() {
  if (!m_e->hilo.joinable()) return m_e->resultado;
  Cerrar();
  m_e->hilo.join();
  return m_e->resultado;
}

size_t LineasDe(std::string_view texto) {
  return static_cast<size_t>(std::count(texto.begin(), texto.end(), '\n'));
}

size_t HilosLibres(unsigned ocupados, size_t maximo) {
  const unsigned nucleos = std::thread::hardware_concurrency();
  return std::clamp<size_t>(nucleos > ocupados ? nucleos - ocupados : 1, 1, maximo);
}

// --- by parts -----------------------------------------------------------------

namespace {


// Bytes of transactions in one part, and how many parts may be checked at
// once (one thread each) before the writer waits for the oldest: the cores
// but the two that make and write the transactions, at most six.
constexpr size_t kParte = 3u << 20;

size_t PartesALaVez() { return HilosLibres(2, 6); }

}  // namespace

struct ValidacionSepaPorPartes::Parte {
  std::unique_ptr<ValidacionSepaEnCurso> validacion;
  size_t bytes = 0;
};

ValidacionSepaPorPartes::ValidacionSepaPorPartes(std::string cabecera, std::string final,
                                                 bool compararConLoEscrito)
    : m_cabecera(std::move(cabecera)),
      m_final(std::move(final)),
      m_lineasCabecera(LineasDe(m_cabecera)),
      m_lineasFichero(m_lineasCabecera),
      m_aLaVez(PartesALaVez()),
      m_comparar(compararConLoEscrito) {
  Esperar(m_cabecera);
}

void ValidacionSepaPorPartes::Esperar(std::string_view pieza) {
  if (!m_comparar) return;
  m_esperado.Poner(pieza);
  Comparar();
}

void ValidacionSepaPorPartes::Escrito(const char* datos, size_t largo) {
  if (!m_comparar) return;
  m_escrito.Poner(std::string_view(datos, largo));
  Comparar();
}

void ValidacionSepaPorPartes::Comparar() {
  const std::string_view esperado = m_esperado.Pendiente(), escrito = m_escrito.Pendiente();
  const size_t n = std::min(esperado.size(), escrito.size());
  if (n == 0) return;
  if (esperado.compare(0, n, escrito.substr(0, n)) != 0) m_distinto = true;
  m_esperado.Quitar(n);
  m_escrito.Quitar(n);
}

void ValidacionSepaPorPartes::Cola::Poner(std::string_view pieza) {
  // What was compared goes once it is a good part of what is kept.
  if (desde > (1u << 20) && desde * 2 > texto.size()) {
    texto.erase(0, desde);
    desde = 0;
  }
  texto.append(pieza.data(), pieza.size());
}

ValidacionSepaPorPartes::~ValidacionSepaPorPartes() = default;

void ValidacionSepaPorPartes::AbrirBloque(std::string apertura, std::string cierre) {
  CerrarBloque();
  Esperar(apertura);
  m_apertura = std::move(apertura);
  m_cierre = std::move(cierre);
  m_lineasAntesDelBloque = m_lineasFichero;
  m_lineasApertura = LineasDe(m_apertura);
  m_lineasFichero += m_lineasApertura;
  m_hayBloque = true;
  m_transaccionesBloque = 0;
}

void ValidacionSepaPorPartes::CerrarBloque() {
  // A block without transactions is checked alone, so that its bytes too
  // are checked (the schema refuses it).
  if (m_hayBloque && m_transaccionesBloque == 0) NuevaParte();
  CerrarParte();
  if (m_hayBloque) {
    Esperar(m_cierre);
    m_lineasFichero += LineasDe(m_cierre);
  }
}

void ValidacionSepaPorPartes::NuevaParte() {
  // A part's lines stand in the file where its first transaction does,
  // those of the header and the block's opening where theirs do.
  const size_t cabecera = m_lineasCabecera, apertura = m_lineasApertura;
  const size_t bloque = m_lineasAntesDelBloque, parte = m_lineasFichero;
  m_actual = std::make_unique<Parte>();
  m_actual->validacion = std::make_unique<ValidacionSepaEnCurso>([=](int linea) {
    const size_t n = static_cast<size_t>(linea);
    if (n <= cabecera) return linea;
    if (n <= cabecera + apertura) return static_cast<int>(n - cabecera + bloque);
    return static_cast<int>(n - cabecera - apertura + parte);
  });
  m_actual->validacion->Anadir(m_cabecera.data(), m_cabecera.size());
  m_actual->validacion->Anadir(m_apertura.data(), m_apertura.size());
}

void ValidacionSepaPorPartes::AnadirTransaccion(std::string_view transaccion) {
  AnadirTransaccion(transaccion, LineasDe(transaccion));
}

void ValidacionSepaPorPartes::AnadirTransaccion(std::string_view transaccion, size_t lineas) {
  if (!m_actual) NuevaParte();
  ++m_transaccionesBloque;
  Esperar(transaccion);
  m_actual->validacion->Anadir(transaccion.data(), transaccion.size());
  m_actual->bytes += transaccion.size();
  m_lineasFichero += lineas;
  if (m_actual->bytes >= kParte) CerrarParte();
}

void ValidacionSepaPorPartes::CerrarParte() {
  if (!m_actual) return;
  m_actual->validacion->Anadir(m_cierre.data(), m_cierre.size());
  m_actual->validacion->Anadir(m_final.data(), m_final.size());
  m_actual->validacion->Cerrar();
  m_enCurso.push_back(std::move(m_actual));
  while (m_enCurso.size() > m_aLaVez) RecogerPrimera();
}

void ValidacionSepaPorPartes::RecogerPrimera() {
  const wxString r = m_enCurso.front()->validacion->Terminar();
  if (m_resultado.empty()) m_resultado = r;
  m_enCurso.pop_front();
}

wxString ValidacionSepaPorPartes::Terminar() {
  if (!m_terminada) {
    CerrarBloque();
    Esperar(m_final);
    // A document without any block is checked whole, and refused.
    if (!m_hayBloque) {
      ValidacionSepaEnCurso todo;
      todo.Anadir(m_cabecera.data(), m_cabecera.size());
      todo.Anadir(m_final.data(), m_final.size());
      m_resultado = todo.Terminar();
    }
    while (!m_enCurso.empty()) RecogerPrimera();
    // What went to the disk must be the document that was checked.
    if (m_comparar && m_resultado.empty() &&
        (m_distinto || !m_esperado.Pendiente().empty() || !m_escrito.Pendiente().empty()))
      m_resultado = wxString::FromUTF8("lo escrito en el disco no es el documento comprobado");
    m_terminada = true;
  }
  return m_resultado;
}

const char* TextoEsquemaSepa() { return reinterpret_cast<const char*>(kEsquemaSepa); }
std::size_t TamanoEsquemaSepa() { return kEsquemaSepaTamano; }

wxString ValidarFicheroSepa(const wxString& ruta) { return Validar(EsquemaCompilado().get(), ruta); }

wxString ValidarFicheroContraEsquema(const wxString& ruta, const wxString& rutaEsquema) {
  const Esquema esquema = CargarEsquema(xmlSchemaNewParserCtxt(rutaEsquema.utf8_str()));
  return Validar(esquema.get(), ruta);
}
