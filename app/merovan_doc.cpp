#include "app/merovan_doc.h"

#include <sys/stat.h>

#include <wx/defs.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "app/actualizacion.h"
#include "app/copia_base_datos.h"
#include "db/precondiciones.h"
#include "billing/remesa_sepa.h"
#include "common/ficheros.h"
#include "db/comprobar_esquema.h"
#include "db/esquema.h"
#include "db/recordset_tipado.h"
#include "platform/dao/dao.h"
#include "platform/mensajes.h"
#include "platform/registro.h"

namespace {

const char* const kAvisoAbrir = "Aviso: Abra o Cree un archivo";
const char* const kNoHayArchivo = "No hay archivo abierto";
const char* const kSeccionRecientes = "Archivos recientes";
const char* const kUltimo = "Ultimo";
// The folder the last backup went to: where a restore looks first.
const char* const kCarpetaCopias = "Carpeta copias";

wxString Estado(const wxString& ruta) { return "Fichero: " + ruta; }

// Where the restore's form starts: the folder the last backup went to; when
// none did, or it is there no more (a removable disk taken away), the
// documents folder, where backups are proposed.
wxString CarpetaUltimaCopia() {
  const wxString carpeta = LeerRegistroCadena(kSeccionRecientes, kCarpetaCopias, wxString());
  if (carpeta.empty() || !wxDirExists(carpeta)) return ObtenerCarpetaDocumentos();
  return carpeta;
}

}  // namespace

wxString ObtenerNombrePorDefecto(const wxString& carpeta) {
  wxString ruta = wxString::Format("%s/%s%s", carpeta, "Norvessa", ".lmb");
  for (int n = 0; ExisteFichero(ruta); ++n)
    ruta = wxString::Format("%s/%s_%d%s", carpeta, "Norvessa", n, ".lmb");
  return ruta;
}

CMerovanDoc::CMerovanDoc()
    : m_pBaseDatos(new CDaoDatabase),
      m_fnActualizarAlSalir([] { ActualizarPrograma(wxString()); }) {}

CMerovanDoc::~CMerovanDoc() { FinalizarSesion(); }

void CMerovanDoc::SetTitle(const wxString& titulo) {
  m_strTitulo = titulo;
  if (m_pObservador) m_pObservador->TituloCambiado(titulo);
}

void CMerovanDoc::MostrarBotones(int nComando) {
  if (m_pObservador) m_pObservador->MostrarBotones(nComando);
}

// --- database steps ----------------------------------------------------------

bool CMerovanDoc::AbrirBase(const wxString& ruta, wxString& error) {
  if (m_pBaseDatos == nullptr) {
    error = "No hay Base";
    return false;
  }
  try {
    if (m_pBaseDatos->IsOpen()) m_pBaseDatos->Close();
    m_pBaseDatos->Open(ruta, false, false, wxString());
    return true;
  } catch (const CDaoException& e) {
    error = TextoErrorBase(e);
    return false;
  }
}

bool CMerovanDoc::CerrarBase(wxString& error) {
  if (m_pBaseDatos == nullptr) return true;
  try {
    if (m_pBaseDatos->IsOpen()) m_pBaseDatos->Close();
    return true;
  } catch (const CDaoException& e) {
    error = TextoErrorBase(e);
    return false;
  }
}

bool CMerovanDoc::ActualizarEsquema(wxString& error) {
  // What the upgrade met and went on after is shown before what stopped it.
  ErroresBase avisos;
  try {
    // A file someone else's tool changed, or one left half made, is refused
    // before the upgrade writes into it.
    ComprobarEsquemaPropio(m_pBaseDatos);
    ComprobarArchivoCompleto(m_pBaseDatos);
    ActualizarTablasAlAbrir(m_pBaseDatos, avisos);
  } catch (const CDaoException& e) {
    MostrarErroresBase(avisos);
    error = TextoErrorBase(e);
    return false;
  }
  MostrarErroresBase(avisos);
  return true;
}

bool CMerovanDoc::TablaVacia(const wxString& tabla, bool& vacia, wxString& error) {
  try {
    CDaoRecordset rs(m_pBaseDatos);
    rs.Open(dbOpenTable, tabla);
    vacia = rs.IsBOF();
    rs.Close();
    return true;
  } catch (const CDaoException& e) {
    error = TextoErrorBase(e);
    return false;
  }
}

bool CMerovanDoc::HayBaseAbierta() const {
  try {
    return m_pBaseDatos != nullptr && m_pBaseDatos->IsOpen();
  } catch (...) {
    return false;
  }
}

bool CMerovanDoc::HayBaseAbiertaMenu() const { return HayBaseAbierta(); }

// --- opening and closing -----------------------------------------------------

bool CMerovanDoc::OnNewDocument() { return true; }

bool CMerovanDoc::OnOpenDocument(const wxString& ruta) {
  m_strFichero = ruta;
  m_strEstado = Estado(ruta);
  wxString error;
  if (!AbrirBase(ruta, error)) {
    Mensaje(error);
    m_strEstado = kAvisoAbrir;
    wxString ignorado;
    CerrarBase(ignorado);
    MostrarBotones(SW_HIDE);
    return false;
  }
  if (!ActualizarEsquema(error)) {
    // A file that cannot take the current layout is not usable: it is
    // closed again rather than left half upgraded in front of the user.
    Mensaje(error);
    m_strEstado = kAvisoAbrir;
    wxString ignorado;
    CerrarBase(ignorado);
    MostrarBotones(SW_HIDE);
    return false;
  }
  m_strEstado = Estado(ruta);
  SetTitle(m_strEstado);
  MostrarBotones(SW_HIDE);
  m_strFicheroAbierto = ruta;
  if (HayBaseAbierta()) {
    // A bank file left half made by a stop is settled before anything else
    // reads the receipts.
    try {
      for (const wxString& texto : ResolverRemesasPendientes(m_pBaseDatos)) Mensaje(texto);
    } catch (const CDaoException& e) {
      Mensaje(TextoErrorBase(e));
    }
    ComprobarPrimerEmisor();
  }
  return true;
}

// A file without issuer data leads the user through the issuer form, again
// and again until the file has its issuer, then through the client form.
void CMerovanDoc::ComprobarPrimerEmisor() {
  bool vacia = false;
  wxString error;
  if (!TablaVacia("propietario", vacia, error)) {
    Mensaje("No es posible encontrar datos.");
    return;
  }
  if (!vacia) return;
  while (vacia) {
    Mensaje("Vamos a crear un archivo nuevo.\n\rPrimero debe introducir los datos de la "
            "persona o empresa emisora de los recibos o facturas.");
    // A form that could not read the issuer table cannot give the file its
    // issuer either: asking again would never end.
    if (EjecutarPropietarioDlg() == wxID_ABORT || !TablaVacia("propietario", vacia, error)) {
      Mensaje("No es posible encontrar datos.");
      return;
    }
  }
  if (EjecutarClienteDlg()) BuscarClientes();
}

bool CMerovanDoc::OnCloseDocument() {
  wxString error;
  if (!CerrarBase(error)) {
    Mensaje(error);
    m_strEstado = kAvisoAbrir;
    return false;
  }
  GuardarUltimo();
  m_strFichero.clear();
  m_strFicheroAbierto.clear();
  m_strEstado = kNoHayArchivo;
  if (m_pObservador) m_pObservador->CerrarVentanas();
  return true;
}

// The new file is made whole under its name or not at all (a crash while it
// is made leaves no file). A failure leaves the stored last file as it was:
// only a file that opened is ever stored.
bool CMerovanDoc::CrearBaseDatosNueva() {
  wxString error;
  if (!CerrarBase(error)) {
    Mensaje(error);
    m_strFichero.clear();
    return false;
  }
  if (m_pBaseDatos == nullptr) {
    m_strFichero.clear();
    return false;
  }
  bool creada = false;
  try {
    creada = m_pBaseDatos->CrearCompleta(m_strFichero, [this] {
      // What the tables met is told while the file is still being made,
      // before anything that follows the creation.
      ErroresBase errores;
      const bool hechas = CrearTablas(m_pBaseDatos, errores);
      MostrarErroresBase(errores);
      return hechas;
    });
  } catch (const CDaoException& e) {
    Mensaje(TextoErrorBase(e));
  }
  if (!creada) {
    m_strFichero.clear();
    wxString ignorado;
    CerrarBase(ignorado);
    return false;
  }
  m_strFicheroAbierto = m_strFichero;
  EscribirRegistroCadena(kSeccionRecientes, kUltimo, m_strFichero);
  return true;
}

void CMerovanDoc::AbrirAlInicio() {
  m_strFichero = LeerRegistroCadena(kSeccionRecientes, kUltimo, wxString());
  if (!m_strFichero.empty() && !ExisteFichero(m_strFichero)) m_strFichero.clear();
  if (!m_strFichero.empty()) {
    OnOpenDocument(m_strFichero);
    return;
  }
  const wxString carpeta = ObtenerCarpetaDatos(wxString());
  m_strFichero = ObtenerNombrePorDefecto(carpeta);
  CrearCarpetaDatos();
  const wxString intentada = m_strFichero;
  if (!CrearBaseDatosNueva()) Mensaje("Error al crear " + intentada);
  if (!OnOpenDocument(m_strFichero)) {
    m_strFichero = ObtenerNombrePorDefecto(carpeta);
    CrearBaseDatosNueva();
  }
}

void CMerovanDoc::AbrirArchivo() {
  const wxString ruta = PedirFichero(true, wxString());
  if (!ruta.empty()) AbrirArchivo(ruta);
}

void CMerovanDoc::AbrirArchivo(const wxString& ruta) { OnOpenDocument(ruta); }

void CMerovanDoc::NuevoArchivo() {
  const wxString ruta = PedirFichero(false, "lmb");
  if (!ruta.empty()) NuevoArchivo(ruta);
}

void CMerovanDoc::NuevoArchivo(const wxString& ruta) {
  // A file that another process works on is not deleted from under it; it
  // stays held here until it is gone. One that cannot be held for another
  // reason goes as before.
  BloqueoArchivo anterior;
  if (wxFileExists(ruta)) {
    try {
      anterior = BloquearArchivo(ruta, UsoArchivo::sustitucion);
    } catch (const CDaoException& e) {
      if (e.GetErrorCode() == DAO_ERROR_ARCHIVO_EN_USO) {
        Mensaje(TextoErrorBase(e));
        return;
      }
    }
  }
  wxString ignorado;
  CerrarBase(ignorado);
  m_strFichero = ruta;
  if (wxFileExists(ruta)) wxRemoveFile(ruta);
  // A journal left by the old file would otherwise be played into the new one.
  if (wxFileExists(ruta + "-journal")) wxRemoveFile(ruta + "-journal");
  if (CrearBaseDatosNueva()) m_strEstado = Estado(ruta);
  OnOpenDocument(m_strFichero);
}

// --- copies ------------------------------------------------------------------

void CMerovanDoc::ReabrirTrasFallo() {
  wxString error;
  if (!AbrirBase(m_strFichero, error)) {
    Mensaje(error);
    wxString ignorado;
    CerrarBase(ignorado);
    m_strFichero.clear();
    m_strEstado = kAvisoAbrir;
  }
}

// Copies the open file to `destino` through the engine's online backup; the
// open file itself is never written. Shows `textoError` when the copy fails.
bool CMerovanDoc::CopiarFicheroAbierto(const wxString& destino, const wxString& textoError,
                                       BloqueoArchivo* copia) {
  wxString error;
  bool copiado = false;
  if (HayBaseAbierta() && !MismoFichero(destino, m_strFichero))
    copiado = CopiarBaseDatos(m_pBaseDatos->Conexion(), destino, error, copia);
  wxString ignorado;
  CerrarBase(ignorado);
  if (!copiado) {
    Mensaje(error.empty() ? textoError : textoError + "\n" + error);
    return false;
  }
  return true;
}

void CMerovanDoc::GuardarComo() {
  if (!ComprobarNivel(NIVEL_BASE_ABIERTA)) return;
  const wxString ruta = PedirFichero(false, "lmb");
  if (!ruta.empty()) GuardarComo(ruta);
}

BloqueoArchivo CMerovanDoc::RetenerFichero() const {
  return HayBaseAbierta() ? m_pBaseDatos->Bloqueo() : BloqueoArchivo();
}

void CMerovanDoc::GuardarComo(const wxString& ruta) {
  if (!ComprobarNivel(NIVEL_BASE_ABIERTA)) return;
  // Both files stay held while the database moves from one to the other.
  const BloqueoArchivo propio = RetenerFichero();
  BloqueoArchivo copia;
  if (!CopiarFicheroAbierto(ruta, "Error al guardar", &copia)) {
    ReabrirTrasFallo();
    return;
  }
  m_strFichero = ruta;
  wxString error;
  if (!AbrirBase(m_strFichero, error)) {
    Mensaje(error);
    m_strFichero.clear();
    m_strEstado = kAvisoAbrir;
    return;
  }
  m_strFicheroAbierto = ruta;
  m_strEstado = Estado(ruta);
}

wxString NombreCopiaSeguridad(const wxString& fichero, const COleDateTime& dia) {
  wxString nombre = fichero.AfterLast('/');
  if (nombre.Lower().EndsWith(".lmb")) nombre.RemoveLast(4);
  if (nombre.empty()) nombre = "Copia";
  return nombre + wxString::Format("_%04d-%02d-%02d.lmb", dia.GetYear(), dia.GetMonth(), dia.GetDay());
}

void CMerovanDoc::CrearCopiaSeguridad() {
  if (!ComprobarNivel(NIVEL_BASE_ABIERTA)) return;
  // A backup is meant to be copied off the computer: it is proposed in the
  // documents folder, which the desktop's file manager shows, not in the
  // hidden data folder.
  const wxString nombre = NombreCopiaSeguridad(m_strFichero, COleDateTime::GetCurrentTime());
  const wxString ruta = PedirFichero(false, "lmb", nombre, ObtenerCarpetaDocumentos());
  if (!ruta.empty()) CrearCopiaSeguridad(ruta);
}

void CMerovanDoc::CrearCopiaSeguridad(const wxString& ruta) {
  if (!ComprobarNivel(NIVEL_BASE_ABIERTA)) return;
  const BloqueoArchivo propio = RetenerFichero();
  const bool copiado = CopiarFicheroAbierto(ruta, "Error al guardar");
  wxString error;
  if (!AbrirBase(m_strFichero, error)) {
    Mensaje(error);
    if (copiado) {
      m_strFichero.clear();
      m_strEstado = kAvisoAbrir;
    }
    return;
  }
  if (copiado) {
    m_strEstado = Estado(m_strFichero);
    EscribirRegistroCadena(kSeccionRecientes, kCarpetaCopias, wxFileName(ruta).GetPath());
    Mensaje(wxString::Format(wxString::FromUTF8("Copia de seguridad guardada en «%s»."), ruta),
            wxOK | wxICON_INFORMATION);
  }
}

void CMerovanDoc::RestaurarCopiaSeguridad() { ImportarCopiaSeguridad(); }

// A copy is restored in the place of the open file: with none open (or
// only the path a failed open left behind, which may name anything) there
// is nothing it could take the place of.
bool CMerovanDoc::HayArchivoQueSustituir() {
  if (!m_strFichero.empty() && HayBaseAbierta() && m_pBaseDatos->GetName() == m_strFichero) return true;
  Mensaje(wxString::FromUTF8("No hay ningún archivo abierto: una copia de seguridad se restaura en el lugar del "
                             "archivo abierto. Abra (o cree) primero el archivo que la copia debe sustituir y "
                             "vuelva a restaurarla. No se ha modificado nada."));
  return false;
}

void CMerovanDoc::ImportarCopiaSeguridad() {
  if (!HayArchivoQueSustituir()) return;
  const int respuesta = Mensaje(
      wxString::FromUTF8("Si importa o restaura una copia de seguridad, perderá sus datos "
                         "actuales.\r\n¿Desea continuar?\n\rSi no está seguro, pulse No."),
      EstiloRespuestaSegura(wxYES_NO));
  if (respuesta != wxYES) return;
  const wxString ruta = PedirFichero(true, "lmb", wxString(), CarpetaUltimaCopia());
  if (!ruta.empty()) ImportarCopiaSeguridad(ruta);
}

bool CMerovanDoc::EsElFicheroAbierto(const wxString& ruta) const {
  const BloqueoArchivo propio = RetenerFichero();
  struct stat abierto {}, elegido {};
  if (propio.Descriptor() < 0 || ::fstat(propio.Descriptor(), &abierto) != 0)
    return MismoFichero(ruta, m_strFichero);
  return ::stat(ruta.utf8_str(), &elegido) == 0 && elegido.st_dev == abierto.st_dev &&
         elegido.st_ino == abierto.st_ino;
}

// The chosen file must be a database of this program: it is opened on its
// own connection first (which refuses anything else), and only then copied
// over the document's file. A failed copy leaves the document's file as it
// was; a good one is opened the normal way (upgrade, issuer check, title).
void CMerovanDoc::ImportarCopiaSeguridad(const wxString& ruta) {
  if (!HayArchivoQueSustituir()) return;
  // Whatever path leads to it (a link, another spelling, a second name of
  // the same file), the file open now cannot be its own backup: copied onto
  // itself it would change nothing.
  if (EsElFicheroAbierto(ruta)) {
    Mensaje(wxString::Format(wxString::FromUTF8("«%s» es el archivo que tiene abierto ahora, no una copia de "
                                                "seguridad: no se ha restaurado nada.\nElija el archivo de "
                                                "una copia de seguridad."),
                             ruta));
    return;
  }
  CDaoDatabase copia;
  try {
    copia.Open(ruta, false, true, wxString());
    ComprobarEsquemaPropio(&copia);
    // A damaged file is refused before the one open now is closed.
    copia.ComprobarIntegridad();
    ComprobarArchivoCompleto(&copia);
  } catch (const CDaoException& e) {
    Mensaje(TextoErrorBase(e));
    return;
  }
  // The file stays held through the whole exchange: the old one until the
  // copy has taken its place, the copy from its first byte until it is open.
  const BloqueoArchivo propio = RetenerFichero();
  BloqueoArchivo restaurada;
  wxString ignorado;
  CerrarBase(ignorado);
  wxString error;
  const bool copiado = CopiarBaseDatos(copia.Conexion(), m_strFichero, error, &restaurada);
  try {
    copia.Close();
  } catch (const CDaoException&) {
  }
  if (!copiado) {
    Mensaje(error.empty() ? wxString("Error al guardar") : "Error al guardar\n" + error);
    ReabrirTrasFallo();
    return;
  }
  if (!OnOpenDocument(m_strFichero)) {
    m_strFichero.clear();
    m_strEstado = kAvisoAbrir;
    return;
  }
  Mensaje(wxString::Format(wxString::FromUTF8("Copia de seguridad «%s» restaurada."), ruta),
          wxOK | wxICON_INFORMATION);
}

// --- end of a run ------------------------------------------------------------

// Stores the file that opened last as the one to open at the next start.
void CMerovanDoc::GuardarUltimo() {
  if (!m_strFicheroAbierto.empty()) EscribirRegistroCadena(kSeccionRecientes, kUltimo, m_strFicheroAbierto);
}

void CMerovanDoc::FinalizarSesion() {
  if (m_pBaseDatos != nullptr) {
    try {
      if (m_pBaseDatos->IsOpen()) m_pBaseDatos->Close();
    } catch (const CDaoException&) {
    }
    delete m_pBaseDatos;
    m_pBaseDatos = nullptr;
  }
  GuardarUltimo();
  ActualizarAlFinalizarSesion(m_fnActualizarAlSalir);
}
