/*
 * Builds a modal information box and opens two external links from it. The constructor fills the
 * text members, creates the controls from them, fits the dialog to its sizers and binds the two
 * link buttons. A click asks the matching static function for its link and passes it to
 * AbrirConShell. MostrarAcercaDe is the entry point that creates the box, runs it and destroys it.
 */
#include "app/about_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/actualizacion.h"
#include "app/datos_fabricante.h"
#include "app/merovan_form.h"
#include "platform/shell.h"

namespace {

// The terms of use, in the fragments the box joins; each carries its own line
// breaks.
const char* const kTerminos[] = {
    "CONDICIONES DE USO\r\n",
    "\r\n",
    "Este programa se entrega tal como está, para llevar los recibos y facturas ",
    "periódicos de una empresa, comunidad o asociación.\r\n",
    "\r\n",
    "El usuario es el único responsable de los datos que introduce y de los ",
    "recibos, facturas y ficheros bancarios que el programa genera a partir de ellos.\r\n",
    "\r\n",
    "Haga copias de seguridad de sus archivos con frecuencia (menú Archivo, ",
    "Crear Copia de Seguridad) y guárdelas fuera del ordenador.\r\n",
    "\r\n",
    "El fabricante no responde de pérdidas de datos ni de los daños que ",
    "pudieran derivarse del uso del programa.\r\n",
    "\r\n",
    "Para cualquier duda, utilice la dirección de soporte técnico que figura ",
    "en esta ventana.\r\n",
};

}  // namespace

// Static, like EnlacePagina, so the links can be had without building a dialog.
wxString CAboutDlg::EnlaceCorreo() { return EnlaceCorreoSoporte(); }
wxString CAboutDlg::EnlacePagina() { return ObtenerPaginaPrograma(); }

// The text members must be filled before the controls are created, since each control takes its
// text at creation and nothing copies a later change to the screen.
CAboutDlg::CAboutDlg(wxWindow* parent, const wxString& fichero)
    : wxDialog(parent, wxID_ANY, "Acerca de Pelvanto", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
  // The pieces are decoded as UTF-8 explicitly, because the plain conversion from char* follows
  // the current locale and could lose the accents.
  for (const char* trozo : kTerminos) m_strTerminos += wxString::FromUTF8(trozo);
  m_strEdicion = "Norvessa";
  m_strVersion = wxString::Format(wxString::FromUTF8("Versión %d"), kVersionPrograma);
  m_strFichero = fichero.empty() ? wxString::FromUTF8("Ningún archivo abierto") : fichero;
  // Set before any child exists: a wx window hands its font to its children as they are created,
  // so a later call would not reach them.
  SetFont(wxFontInfo(8).Family(wxFONTFAMILY_TELETYPE).FaceName("Courier New"));

  auto* raiz = new wxBoxSizer(wxVERTICAL);
  auto* cabecera = new wxBoxSizer(wxHORIZONTAL);
  cabecera->Add(new wxStaticBitmap(this, wxID_ANY, CargarBitmapRecurso("boton_web")), 0,
                wxALL, 8);
  auto* fabricante = new wxBoxSizer(wxVERTICAL);
  fabricante->Add(new wxStaticText(this, wxID_ANY, "brindel"), 0, wxBOTTOM, 2);
  fabricante->Add(new wxStaticText(this, wxID_ANY,
                                   wxString::FromUTF8("Recibos y facturas periódicos")),
                  0, wxBOTTOM, 2);
  fabricante->Add(new wxStaticText(this, wxID_ANY, "Lumbra"), 0, wxBOTTOM, 2);
  fabricante->Add(new wxStaticText(this, IDC_VERSION, m_strVersion), 0);
  cabecera->Add(fabricante, 1, wxALIGN_CENTER_VERTICAL | wxALL, 8);
  raiz->Add(cabecera, 0, wxEXPAND);

  // The open file's path can be selected and copied: it says where the data
  // are, to copy them elsewhere.
  auto* archivo = new wxBoxSizer(wxHORIZONTAL);
  archivo->Add(new wxStaticText(this, wxID_ANY, "Archivo abierto:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  archivo->Add(new wxTextCtrl(this, IDC_FICHERO, m_strFichero, wxDefaultPosition, wxDefaultSize, wxTE_READONLY),
               1);
  raiz->Add(archivo, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);

  // Two columns, with gaps of 6 between rows and 8 between columns. Cells fill from left to right,
  // so each label must be added just before its button.
  auto* rejilla = new wxFlexGridSizer(2, 6, 8);
  rejilla->AddGrowableCol(1);
  rejilla->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Soporte Técnico:")), 0,
               wxALIGN_CENTER_VERTICAL);
  rejilla->Add(new wxButton(this, IDC_CORREO_SOPORTE, ObtenerCorreoSoporte()), 0, wxEXPAND);
  rejilla->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Distribución:")), 0,
               wxALIGN_CENTER_VERTICAL);
  auto* pagina = new wxButton(this, IDC_PAGINA_PROGRAMA, wxString::FromUTF8("Página programa"));
  rejilla->Add(pagina, 0, wxEXPAND);
  raiz->Add(rejilla, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

  // The explicit size keeps the long text from deciding the height of the dialog; what does not
  // fit is reached by scrolling.
  m_ctlTerminos = new wxTextCtrl(this, IDC_TERMINOS, m_strTerminos, wxDefaultPosition,
                                 wxSize(460, 220), wxTE_MULTILINE | wxTE_READONLY | wxVSCROLL);
  raiz->Add(m_ctlTerminos, 1, wxEXPAND | wxALL, 8);
  raiz->Add(new wxTextCtrl(this, IDC_EDICION, m_strEdicion, wxDefaultPosition, wxDefaultSize,
                           wxTE_READONLY),
            0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  // No handler is bound for this button: wxDialog itself ends the modal loop on wxID_OK.
  auto* aceptar = new wxButton(this, wxID_OK, "Aceptar");
  aceptar->SetDefault();
  raiz->Add(aceptar, 0, wxALIGN_RIGHT | wxALL, 8);
  SetSizerAndFit(raiz);

  // The second link button shows the maker's web domain.
  pagina->SetLabel(ObtenerDominioFabricante());
  // Places the controls again after the label change, within the size that SetSizerAndFit already
  // gave the dialog.
  Layout();
  CentreOnScreen();

  // Button events travel up to the parent, so the dialog can catch them here by control number.
  Bind(wxEVT_BUTTON, &CAboutDlg::OnCorreoSoporte, this, IDC_CORREO_SOPORTE);
  Bind(wxEVT_BUTTON, &CAboutDlg::OnPaginaPrograma, this, IDC_PAGINA_PROGRAMA);
}

void CAboutDlg::OnCorreoSoporte(wxCommandEvent&) { AbrirConShell(EnlaceCorreo()); }
void CAboutDlg::OnPaginaPrograma(wxCommandEvent&) { AbrirConShell(EnlacePagina()); }

void MostrarAcercaDe(const wxString& fichero) {
  // The dialog can live on the stack because ShowModal returns only once it is closed.
  CAboutDlg dlg(nullptr, fichero);
  dlg.ShowModal();
}
