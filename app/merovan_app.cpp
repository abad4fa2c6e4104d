#include "app/merovan_app.h"

#include <langinfo.h>
#include <sys/stat.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <new>
#include <vector>

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include "app/actualizacion.h"
#include "app/ayuda.h"
#include "app/carpetas_copias.h"
#include "app/copia_base_datos.h"
#include "app/main_frame.h"
#include "app/merovan_doc.h"
#include "app/merovan_form.h"
#include "app/otra_instancia.h"
#include "common/ficheros.h"
#include "common/texto_ajeno.h"
#include "db/recordset_tipado.h"
#include "platform/dao/dao.h"
#include "platform/fichero_atomico.h"
#include "platform/mensajes.h"
#include "platform/procesos.h"
#include "platform/registro.h"
#include "updater/copia_programa.h"
#include "platform/ventanas/cajas_mensaje.h"

bool PrepararIdioma() {
  // The program speaks Spanish: the toolkit's and the desktop's own texts
  // (stock buttons, file and print dialogs) follow the messages locale.
  bool espanol = false;
  for (const char* nombre : {"es_ES.UTF-8", "es_ES.utf8"})
    if (!espanol && std::setlocale(LC_ALL, nombre) != nullptr) espanol = true;
  if (!espanol) {
    // Without the Spanish locale on the machine, the user's own, with the
    // dates of the C locale, which are day first like the Spanish ones.
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_TIME, "C");
  }
  const char* juego = nl_langinfo(CODESET);
  if (juego == nullptr || std::strcmp(juego, "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
  // Numbers written to files, bank files and SQL keep the decimal point.
  std::setlocale(LC_NUMERIC, "C");
  // The desktop's message catalogs take LANGUAGE before the locale: Spanish
  // first, whatever the user's list says.
  setenv("LANGUAGE", "es_ES:es", 1);
  return espanol;
}

bool CargarTextosToolkit() {
  if (wxTranslations::Get() == nullptr) wxTranslations::Set(new wxTranslations);
  wxTranslations* traducciones = wxTranslations::Get();
  traducciones->SetLanguage(wxLANGUAGE_SPANISH);
  // Where the distribution installs the toolkit's catalogs, whatever the
  // folder the program runs from.
  wxFileTranslationsLoader::AddCatalogLookupPathPrefix("/usr/share/locale");
  // A missing catalog is no reason to stop: the toolkit's texts stay English.
  wxLogNull sinAvisos;
  return traducciones->AddStdCatalog();
}

bool EscribirAjustesPrimerUso() {
  if (!LeerRegistroCadena("Instalacion", "Primer Uso", wxString()).empty()) return false;
  std::vector<ValorRegistro> valores = {ValorRegistro::Cadena("Instalacion", "Primer Uso", "False"),
                                        ValorRegistro::Entero("Version", "Numeracion", 9000)};
  if (LeerRegistroCadena("Recibo", "Color", wxString()).empty())
    valores.push_back(ValorRegistro::Cadena("Recibo", "Color", "AZUL"));
  if (LeerRegistroCadena("Recibo", "Fondo", wxString()).empty())
    valores.push_back(ValorRegistro::Cadena("Recibo", "Fondo", "SOLIDO"));
  valores.push_back(ValorRegistro::Cadena("Recibo", "Nombre Moneda", "Euros"));
  valores.push_back(ValorRegistro::Cadena("Recibo", "Simbolo Moneda", wxString::FromUTF8("€")));
  // A crash in the middle leaves no marker without its values: the next
  // start is a first run again.
  EscribirRegistroValores(valores);
  return true;
}

wxString BorrarTemporalesAbandonadosAlInicio(const wxString& carpetaPrograma) {
  BorrarTemporalesAjustes();
  const std::string prefijo = PrefijoProgramaNuevo(kNombrePrograma);
  BorrarTemporalesAbandonados(carpetaPrograma.utf8_string(),
                              [&prefijo](const std::string& p) { return p == prefijo; });
  BorrarCopiasBaseDatosAbandonadas(ObtenerCarpetaDatos(wxString()));
  const wxString ultimo = LeerRegistroCadena("Archivos recientes", "Ultimo", wxString());
  if (!ultimo.empty()) BorrarCopiasBaseDatosAbandonadas(wxFileName(ultimo).GetPath());
  const std::vector<std::string> vacios = LimpiarTemporalesCopiaRecordados();
  if (vacios.empty()) return wxString();
  if (vacios.size() == 1)
    return wxString::Format(wxString::FromUTF8("Una copia de un archivo que no llegó a terminar dejó vacío el "
                                               "fichero %s. No contiene nada: el programa no lo borra porque no "
                                               "puede asegurar que sea suyo, pero puede borrarlo usted."),
                            CitarTextoAjeno(wxString::FromUTF8(vacios[0])));
  wxString texto = wxString::Format(wxString::FromUTF8("Copias de archivos que no llegaron a terminar dejaron "
                                                       "vacíos estos %zu ficheros. No contienen nada: el programa "
                                                       "no los borra porque no puede asegurar que sean suyos, pero "
                                                       "puede borrarlos usted:"),
                                    vacios.size());
  for (const std::string& v : vacios) texto += "\n  " + CitarTextoAjeno(wxString::FromUTF8(v));
  return texto;
}

wxString MensajeAjustesInservibles(EstadoAjustes estado, const wxString& causa, bool hayUltimo) {
  if (estado == EstadoAjustes::sinLectura)
    return wxString::FromUTF8("No se pueden leer los ajustes del programa (") + causa +
           wxString::FromUTF8(").\nEl programa sigue con los ajustes de fábrica, sin guardar "
                              "cambios, y no abre ni crea ningún archivo: abra el suyo con el "
                              "menú Archivo.");
  wxString texto = wxString::FromUTF8("No se pueden guardar los ajustes del programa (") + causa +
                   wxString::FromUTF8(").\nLos cambios de los ajustes no se guardarán.");
  if (!hayUltimo)
    texto += wxString::FromUTF8("\nNo se crea ningún archivo nuevo: abra o cree el suyo con el "
                                "menú Archivo.");
  return texto;
}

CMainFrame* ArrancarPrograma(CMerovanDoc& doc, const wxArrayString& argumentos,
                             const OpcionesArranque& opciones) {
  auto dormir = opciones.dormir ? opciones.dormir : [](int ms) { wxMilliSleep(ms); };
  CrearCarpetaDatos();  // a folder that cannot be made shows up where it is used
  {
    OtherInstance instancia(opciones.raizProcesos);
    if (OtraInstanciaSigue(instancia, dormir)) return nullptr;
  }
  const wxString temporalesVacios = BorrarTemporalesAbandonadosAlInicio(
      opciones.carpetaPrograma.empty() ? wxFileName(ObtenerRutaCarpetaPrograma(kNombrePrograma)).GetPath()
                                       : opciones.carpetaPrograma);
  wxString causa;
  const EstadoAjustes ajustes = ComprobarAjustes(causa);
  // The database engine is linked into the program: a first run has nothing
  // to install and nothing to wait for.
  if (ajustes == EstadoAjustes::bien) EscribirAjustesPrimerUso();

  auto* marco = new CMainFrame(&doc);
  if (!argumentos.empty()) {
    // The document works on full paths: the last file stored at the end
    // must open again whatever the folder of the next start.
    wxFileName ruta(argumentos[0]);
    ruta.MakeAbsolute();
    if (!doc.OnOpenDocument(ruta.GetFullPath())) {
      marco->CerrarVentanas();
      return nullptr;
    }
  } else {
    doc.OnNewDocument();
  }
  marco->GetForm()->OnInitialUpdate();

  marco->Show();
  marco->Update();
  const wxString ultimo = LeerRegistroCadena("Archivos recientes", "Ultimo", wxString());
  // The title names the file open now: the one of the command line, not the
  // one stored from an earlier run.
  marco->SetTitle(doc.HayBaseAbierta() ? doc.m_strEstado : wxString("Aviso: Abra o Cree un archivo"));
  // Without usable settings the last file may be unknown; a new file made
  // for that reason at every start would only bury the user's own.
  const bool hayUltimo = !ultimo.empty() && ExisteFichero(ultimo);
  if (ajustes != EstadoAjustes::bien) AfxMessageBox(MensajeAjustesInservibles(ajustes, causa, hayUltimo));
  if (!temporalesVacios.empty()) AfxMessageBox(temporalesVacios);
  if (!marco->HayBaseAbierta() && (ajustes == EstadoAjustes::bien || hayUltimo)) marco->AbrirAlInicio();
  return marco;
}

CMerovanApp::CMerovanApp() = default;
CMerovanApp::~CMerovanApp() = default;

bool CMerovanApp::InitInstance() {
  UsarCajasDeMensaje();
  PrepararIdioma();
  CargarTextosToolkit();
  SetAppName("Lumbra");
  wxInitAllImageHandlers();
  m_pDoc = std::make_unique<CMerovanDoc>();
  wxArrayString argumentos;
  for (int i = 1; i < argc; ++i) argumentos.push_back(argv[i]);
  CMainFrame* marco = ArrancarPrograma(*m_pDoc, argumentos);
  if (marco == nullptr) return false;
  SetTopWindow(marco);
  return true;
}

int CMerovanApp::ExitInstance() {
  CerrarAyuda();
  m_pDoc.reset();
  return wxApp::OnExit();
}

// The database engine is part of the program; there is nothing to install.
void CMerovanApp::InstalarMotorDao() {}

bool DescribirExcepcionActual(wxString& texto) {
  try {
    throw;
  } catch (const CDaoException& e) {
    texto = TextoErrorBase(e);
  } catch (const std::bad_alloc&) {
    texto = "No queda memoria.";
  } catch (const std::exception& e) {
    const char* causa = e.what();
    texto = wxString::FromUTF8(causa ? causa : "");
    // A text of the system or of a library need not be UTF-8.
    if (texto.empty() && causa && *causa) texto = wxString(causa, wxConvISO8859_1);
  } catch (...) {
    texto.clear();
    return false;
  }
  return true;
}

wxString MensajeErrorInesperado(const wxString& texto) {
  wxString mensaje = wxString::FromUTF8("Se ha producido un error inesperado y la orden no ha terminado");
  mensaje += texto.empty() ? wxString(".") : ":\n" + texto;
  return mensaje + wxString::FromUTF8(
                       "\n\nLos cambios que la orden no había terminado de guardar en el archivo se han "
                       "deshecho. El programa sigue abierto.");
}

wxString MensajeErrorFinal(const wxString& texto) {
  wxString mensaje = wxString::FromUTF8("Se ha producido un error inesperado");
  if (!texto.empty()) mensaje += ":\n" + texto + "\n\n";
  else mensaje += ". ";
  return mensaje + wxString::FromUTF8("El programa tiene que cerrarse.");
}

bool CMerovanApp::OnExceptionInMainLoop() {
  wxString texto;
  // Nothing can be told of what an exception of unknown kind left behind:
  // it goes on to end the program (OnUnhandledException).
  if (!DescribirExcepcionActual(texto)) throw;
  AfxMessageBox(MensajeErrorInesperado(texto), wxOK | wxICON_ERROR);
  return true;
}

void CMerovanApp::OnUnhandledException() {
  wxString texto;
  DescribirExcepcionActual(texto);
  // The box itself must not let a second error out while the program ends.
  try {
    AfxMessageBox(MensajeErrorFinal(texto), wxOK | wxICON_ERROR);
  } catch (...) {
  }
}

void CMerovanApp::ProcessPendingEvents() {
  try {
    wxApp::ProcessPendingEvents();
  } catch (...) {
    // The toolkit's own way for an exception caught at its boundary: to
    // OnExceptionInMainLoop, and when that lets it go on, stored and thrown
    // again once the event loop has stopped.
    wxEvtHandler::WXConsumeException();
  }
}
