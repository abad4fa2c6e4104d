// The document's menu and launcher commands: each checks what it needs,
// shows its notice where it has one and runs one dialog on the database.
#include <wx/defs.h>

#include "app/ayuda.h"
#include "app/datos_fabricante.h"
#include "app/merovan_doc.h"
#include "db/precondiciones.h"
#include "common/ficheros.h"
#include "platform/dao/dao.h"
#include "platform/mensajes.h"
#include "platform/registro.h"
#include "platform/shell.h"

int CMerovanDoc::Mensaje(const wxString& texto, long estilo) { return AfxMessageBox(texto, estilo); }

// An empty text from MensajePrecondiciones is the pass. Any other text is shown here, so callers
// only have to return on false and never add a message of their own.
bool CMerovanDoc::ComprobarNivel(unsigned nivel) {
  const wxString mensaje = MensajePrecondiciones(nivel, m_pBaseDatos);
  if (mensaje.empty()) return true;
  Mensaje(mensaje);
  return false;
}

// The callback holds its own copy of the text, so it does not depend on the caller's string if it
// runs after this method has returned. It calls AfxMessageBox rather than Mensaje and so keeps no
// pointer to the document.
void CMerovanDoc::AbrirEnShell(const wxString& destino, const wxString& siNoSeAbre) {
  if (siNoSeAbre.empty()) {
    AbrirConShell(destino);
    return;
  }
  // The desktop says nothing when it finds no program: the user learns
  // where the file or the page is, to open it elsewhere.
  AbrirConShell(destino, wxString(), [siNoSeAbre] { AfxMessageBox(siNoSeAbre, wxOK | wxICON_INFORMATION); });
}

bool CMerovanDoc::MostrarManualEnVentana(const wxString& libro) { return MostrarLibroAyuda(libro); }

// The accented literals go through FromUTF8 because a plain narrow literal would be converted with
// the current locale. The path is already a wxString and is joined on as it is.
wxString MensajeManualSinPrograma(const wxString& ruta) {
  return wxString::FromUTF8("El manual en PDF está en:\n") + ruta +
         wxString::FromUTF8("\n\nNo se ha encontrado ningún programa que lo abra. Puede copiarlo a "
                            "otro equipo para leerlo o imprimirlo.");
}

wxString MensajePaginaSinPrograma(const wxString& direccion) {
  return wxString::FromUTF8("No se ha encontrado ningún programa que abra la página del programa. "
                            "Puede abrirla en un navegador, en este equipo o en otro, con esta "
                            "dirección:\n") +
         direccion;
}

wxString MensajeCorreoSinPrograma(const wxString& direccion) {
  return wxString::FromUTF8("No se ha encontrado ningún programa de correo que abra un mensaje nuevo. "
                            "Puede escribir al soporte técnico, desde este equipo o desde otro, a "
                            "esta dirección:\n") +
         direccion;
}

wxString MensajeSinVideoTutorial() {
  return wxString::FromUTF8("El programa no tiene vídeo tutorial.\n\nEl manual (menú Ayuda / Manual) "
                            "explica paso a paso el trabajo de cada mes y cada ventana del programa.");
}

void CMerovanDoc::MostrarClientes() {
  if (!ComprobarNivel(NIVEL_EMISOR)) return;
  bool vacia = false;
  wxString error;
  if (!TablaVacia("propietario", vacia, error)) {
    Mensaje("No es posible encontrar propietarios.");
    return;
  }
  // The search starts once the client form has returned and been destroyed, so the two dialogs
  // never overlap. BuscarClientes checks NIVEL_CLIENTE itself, a different level from the one
  // tested above, so asking for a search can still end in a notice.
  if (EjecutarClienteDlg()) BuscarClientes();
}

void CMerovanDoc::MostrarDatosEmisor() {
  // An open database is enough here; no level is asked for, unlike in MostrarClientes, which needs
  // NIVEL_EMISOR.
  if (!HayBaseAbierta()) {
    Mensaje("No hay base abierta");
    return;
  }
  EjecutarPropietarioDlg();
}

void CMerovanDoc::MostrarListados() {
  if (!ComprobarNivel(NIVEL_CLIENTE)) return;
  EjecutarSelectTipoInformeDlg();
}

void CMerovanDoc::MostrarFacturaciones() {
  if (!ComprobarNivel(NIVEL_CLIENTE)) return;
  EjecutarFacturacionesDlg();
}

void CMerovanDoc::MostrarExportacionFacturacion() {
  if (!ComprobarNivel(NIVEL_RECIBO)) return;
  if (HayBaseAbierta()) EjecutarExportacionFacturacionDlg();
}

void CMerovanDoc::MostrarMailing() {
  if (!ComprobarNivel(NIVEL_CLIENTE)) return;
  // The notice follows the level check, so a user who is turned away sees only the reason for
  // that.
  MostrarAviso(19);
  EjecutarMailingDlg();
}

void CMerovanDoc::MostrarDocumentos() {
  // Here the notice comes before the check and appears even with no database open, the reverse of
  // MostrarMailing.
  MostrarAviso(20);
  if (!HayBaseAbierta()) {
    Mensaje(L"No hay una base abierta.\n\rPrimero pulse en el menú Archivo / Nuevo o Abrir.");
    return;
  }
  EjecutarEditarMailingDlg();
}

void CMerovanDoc::BuscarClientes() {
  if (!ComprobarNivel(NIVEL_CLIENTE)) return;
  EjecutarBuscarInmuebleDlg();
}

void CMerovanDoc::MostrarCobros() {
  if (!ComprobarNivel(NIVEL_RECIBO)) return;
  if (HayBaseAbierta()) EjecutarCobrosDlg();
}

void CMerovanDoc::MostrarImagenes() {
  if (HayBaseAbierta()) EjecutarImagenDlg();
}

// No check is made: this dialog, like those for the tools, the manual receipt, the currency and
// the taxes, is built without the database and works with none open.
void CMerovanDoc::MostrarDisenoRecibo() { EjecutarDisenoReciboDlg(); }

void CMerovanDoc::MostrarTextoCuadroRecibo() {
  if (HayBaseAbierta()) EjecutarTextoCuadroReciboFacturaDlg();
}

void CMerovanDoc::MostrarHerramientasNifCcc() { EjecutarHerramientasDlg(); }

void CMerovanDoc::MostrarReciboManual() { EjecutarReciboManualDlg(); }

void CMerovanDoc::MostrarMoneda() { EjecutarConfigMonedaDlg(); }

void CMerovanDoc::MostrarImpuestos() { EjecutarImpuestosDlg(); }

void CMerovanDoc::MostrarVencimientoRecibos() {
  if (!ComprobarNivel(NIVEL_RECIBO)) return;
  EjecutarVencimientoRecibosDlg();
}

void CMerovanDoc::MostrarSufijoRecibo() {
  int sufijo = 1;
  // The dialog only hands back the choice, and storing it is done here. On cancel nothing is
  // written, so the initial 1 never replaces a stored suffix.
  if (EjecutarSufijoDlg(sufijo)) EscribirRegistroEntero("Recibo", "iSufijo", sufijo);
}

// The three size commands write the same registry value, so the last one wins: large and then
// normal leaves 10.
void CMerovanDoc::PonerLetraGrande() { EscribirRegistroEntero("Contrato", "AltoLetra", 12); }
void CMerovanDoc::PonerLetraNormal() { EscribirRegistroEntero("Contrato", "AltoLetra", 10); }
void CMerovanDoc::PonerLetraPequena() { EscribirRegistroEntero("Contrato", "AltoLetra", 7); }

void CMerovanDoc::MostrarActualizaciones() {
  if (!HayBaseAbierta()) return;
  // Both conditions are needed: closing the dialog with OK does not end the run unless the update
  // has also run. If the database cannot be closed, OnCloseDocument does nothing more and the
  // session goes on.
  if (EjecutarActualizacionesDlg() && ActualizacionIniciada()) OnCloseDocument();
}

// The manual and the tutorial lie in the program's own folder; they are
// opened by their full path so that the current folder does not matter. The
// manual shows in the program's help viewer; its PDF is handed to the
// desktop only when the viewer cannot read the book.
void CMerovanDoc::AbrirManual() {
  const wxString libro = ObtenerRutaCarpetaPrograma("manual.htb");
  if (ExisteFichero(libro) && MostrarManualEnVentana(libro)) return;
  const wxString pdf = ObtenerRutaCarpetaPrograma("manual.pdf");
  // This point is reached when the book is missing and also when the viewer could not read it. The
  // message names the book's path, not that of the PDF.
  if (!ExisteFichero(pdf)) {
    Mensaje("No se encuentra el manual del programa:\n" + libro);
    return;
  }
  AbrirEnShell(pdf, MensajeManualSinPrograma(pdf));
}

void CMerovanDoc::AbrirVideoTutorial() {
  const wxString ruta = ObtenerRutaCarpetaPrograma("tutorial.wmv");
  if (!ExisteFichero(ruta)) {
    Mensaje(MensajeSinVideoTutorial(), wxOK | wxICON_INFORMATION);
    return;
  }
  AbrirEnShell(ruta);
}

void CMerovanDoc::AbrirPaginaPrograma() {
  const wxString pagina = ObtenerPaginaPrograma();
  AbrirEnShell(pagina, MensajePaginaSinPrograma(pagina));
}

void CMerovanDoc::EnviarCorreoSoporte() {
  // The desktop is given the link, while the message carries the plain address, which the user can
  // type into another program.
  AbrirEnShell(EnlaceCorreoSoporte(), MensajeCorreoSinPrograma(ObtenerCorreoSoporte()));
}
