#include "app/merovan_app.h"

#include <langinfo.h>
#include <sys/stat.h>

#include <clocale>
#include <cstring>
#include <filesystem>

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/utils.h>

#include "app/main_frame.h"
#include "app/merovan_doc.h"
#include "app/merovan_form.h"
#include "app/otra_instancia.h"
#include "common/ficheros.h"
#include "platform/procesos.h"
#include "platform/registro.h"
#include "platform/ventanas/cajas_mensaje.h"

void PrepararIdioma() {
  std::setlocale(LC_ALL, "");
  const char* juego = nl_langinfo(CODESET);
  if (juego == nullptr || std::strcmp(juego, "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

bool EscribirAjustesPrimerUso() {
  if (!LeerRegistroCadena("Instalacion", "Primer Uso", wxString()).empty()) return false;
  EscribirRegistroCadena("Instalacion", "Primer Uso", "False");
  EscribirRegistroEntero("Version", "Numeracion", 9000);
  if (LeerRegistroCadena("Recibo", "Color", wxString()).empty())
    EscribirRegistroCadena("Recibo", "Color", "AZUL");
  if (LeerRegistroCadena("Recibo", "Fondo", wxString()).empty())
    EscribirRegistroCadena("Recibo", "Fondo", "SOLIDO");
  EscribirRegistroCadena("Recibo", "Nombre Moneda", "Euros");
  EscribirRegistroCadena("Recibo", "Simbolo Moneda", wxString::FromUTF8("€"));
  return true;
}

CMainFrame* ArrancarPrograma(CMerovanDoc& doc, const wxArrayString& argumentos,
                             const OpcionesArranque& opciones) {
  auto dormir = opciones.dormir ? opciones.dormir : [](int ms) { wxMilliSleep(ms); };
  CrearCarpetaDatos();  // a folder that cannot be made shows up where it is used
  {
    OtherInstance instancia(opciones.raizProcesos);
    if (OtraInstanciaSigue(instancia, dormir)) return nullptr;
  }
  if (EscribirAjustesPrimerUso()) {
    // The database engine is linked into the program: nothing to install.
    dormir(1000);
  }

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
  marco->SetTitle(ultimo.empty() ? wxString("Aviso: Abra o Cree un archivo") : ultimo);
  if (!marco->HayBaseAbierta()) marco->AbrirAlInicio();
  return marco;
}

CMerovanApp::CMerovanApp() = default;
CMerovanApp::~CMerovanApp() = default;

bool CMerovanApp::InitInstance() {
  UsarCajasDeMensaje();
  PrepararIdioma();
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
  m_pDoc.reset();
  return wxApp::OnExit();
}

// The database engine is part of the program; there is nothing to install.
void CMerovanApp::InstalarMotorDao() {}
