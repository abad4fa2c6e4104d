#include "bank/esquema_sepa.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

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

}  // namespace

const char* TextoEsquemaSepa() { return reinterpret_cast<const char*>(kEsquemaSepa); }
std::size_t TamanoEsquemaSepa() { return kEsquemaSepaTamano; }

wxString ValidarFicheroSepa(const wxString& ruta) {
  // Parsed once and kept: the schema never changes while the program runs.
  static const Esquema esquema = CargarEsquema(
      xmlSchemaNewMemParserCtxt(TextoEsquemaSepa(), static_cast<int>(TamanoEsquemaSepa())));
  return Validar(esquema.get(), ruta);
}

wxString ValidarFicheroContraEsquema(const wxString& ruta, const wxString& rutaEsquema) {
  const Esquema esquema = CargarEsquema(xmlSchemaNewParserCtxt(rutaEsquema.utf8_str()));
  return Validar(esquema.get(), ruta);
}
