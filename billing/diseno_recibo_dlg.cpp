/*
 * Shows the stored receipt design for editing and writes it back when accepted. The constructor
 * reads the design into m_diseno and builds the controls, TransferDataToWindow copies that member
 * into them, and OnOK copies them back before Guardar stores the result. The logo and colour
 * buttons take another path: they hand their choice straight to its own storage and do not touch
 * m_diseno, so leaving with Salir does not bring back an earlier logo or colour.
 */
#include "billing/diseno_recibo_dlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/filedlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogos/avisos.h"
#include "common/ficheros.h"
#include "common/numeros.h"
#include "platform/shell.h"

namespace {
// Notices: the logo's size, how to make one, and that one must be chosen.
constexpr int kAvisoLogoEditar = 10;
constexpr int kAvisoLogoSeleccionar = 11;
constexpr int kAvisoPonerLogo = 12;

void MostrarAviso(int numero) {
  CAvisos aviso(nullptr, numero);
  aviso.DoModal();
}
}  // namespace

// m_diseno is filled before the controls exist, and they get no values here: the fields stay empty
// until TransferDataToWindow runs.
CDisenoReciboDlg::CDisenoReciboDlg(wxWindow* pParent)
    : CDialogoSimple(pParent, wxString::FromUTF8("Diseño recibo")), m_diseno(DisenoRecibo::Leer()) {
  auto* raiz = new wxBoxSizer(wxVERTICAL);
  auto* columnas = new wxBoxSizer(wxHORIZONTAL);
  auto* izquierda = new wxBoxSizer(wxVERTICAL);
  auto* derecha = new wxBoxSizer(wxVERTICAL);

  // Background.
  auto* fondo = new wxBoxSizer(wxHORIZONTAL);
  fondo->Add(new wxStaticText(this, wxID_ANY, "Fondo"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_pFondo = new wxChoice(this, IDC_DISENO_FONDO);
  m_pFondo->Append("LINEAS");
  m_pFondo->Append("SOLIDO");
  fondo->Add(m_pFondo, 0, wxRIGHT, 10);
  fondo->Add(new wxButton(this, IDC_DISENO_COLOR, "Seleccionar Color"));
  izquierda->Add(fondo, 0, wxBOTTOM, 10);

  // What the left box holds.
  auto* contenido = new wxStaticBoxSizer(wxVERTICAL, this, "Contenido cuadro izquierdo");
  const char* cuadros[3] = {"Nada", "Texto", "Logotipo"};
  // The index is at once the stored tipoCuadroIzquierdo, the place in m_pCuadro and the offset
  // from IDC_DISENO_NADA. With 1301 as the base, i = 2 gives 1303, which is IDC_DISENO_LOGOTIPO,
  // the id bound further down; the three ids must stay consecutive and in this order.
  for (int i = 0; i < 3; ++i) {
    m_pCuadro[i] = new wxRadioButton(contenido->GetStaticBox(), IDC_DISENO_NADA + i, cuadros[i],
                                     wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    contenido->Add(m_pCuadro[i], 0, wxALL, 3);
  }
  izquierda->Add(contenido, 0, wxEXPAND | wxBOTTOM, 10);

  auto* textos = new wxStaticBoxSizer(wxVERTICAL, this, "Texto cuadro izquierdo");
  // These ids must be consecutive too: IDC_DISENO_TEXTO1 + i runs over 1062, 1063 and 1064.
  for (int i = 0; i < 3; ++i) {
    m_pTextos[i] = new wxTextCtrl(textos->GetStaticBox(), IDC_DISENO_TEXTO1 + i, wxEmptyString,
                                  wxDefaultPosition, wxSize(260, -1));
    m_pTextos[i]->SetMaxLength(DisenoRecibo::kLargoTexto);
    textos->Add(m_pTextos[i], 0, wxALL, 3);
  }
  izquierda->Add(textos, 0, wxEXPAND);

  auto* logo = new wxStaticBoxSizer(wxVERTICAL, this, "Logotipo");
  logo->Add(new wxButton(logo->GetStaticBox(), IDC_DISENO_SELECCIONAR_LOGO, "Seleccionar Logotipo"), 0,
            wxEXPAND | wxALL, 3);
  logo->Add(new wxButton(logo->GetStaticBox(), IDC_DISENO_EDITAR_LOGO, "Editar Logotipo"), 0,
            wxEXPAND | wxALL, 3);
  logo->Add(new wxButton(logo->GetStaticBox(), IDC_DISENO_VER_LOGO, "Ver Logotipo"), 0,
            wxEXPAND | wxALL, 3);
  derecha->Add(logo, 0, wxEXPAND | wxBOTTOM, 10);

  // The second margin is the left one, and says so.
  auto* margenes = new wxStaticBoxSizer(wxVERTICAL, this, L"Márgenes");
  auto* tabla = new wxFlexGridSizer(3, 6, 6);
  // Adds one row of three cells to match the table's three columns: label, field, unit. The field
  // pointer comes by reference so that the new control lands in the member named in the call.
  auto margen = [&](const char* etiqueta, int id, wxTextCtrl*& campo) {
    tabla->Add(new wxStaticText(margenes->GetStaticBox(), wxID_ANY, etiqueta), 0, wxALIGN_CENTER_VERTICAL);
    campo = new wxTextCtrl(margenes->GetStaticBox(), id, wxEmptyString, wxDefaultPosition,
                           wxSize(60, -1), wxTE_RIGHT);
    tabla->Add(campo);
    tabla->Add(new wxStaticText(margenes->GetStaticBox(), wxID_ANY, wxString::FromUTF8("milímetros")), 0,
               wxALIGN_CENTER_VERTICAL);
  };
  margen("Superior", IDC_DISENO_MARGEN_SUPERIOR, m_pMargenSuperior);
  margen("Izquierdo", IDC_DISENO_MARGEN_IZQUIERDO, m_pMargenIzquierdo);
  margenes->Add(tabla, 0, wxALL, 3);
  derecha->Add(margenes, 0, wxEXPAND | wxBOTTOM, 10);

  auto* paginas = new wxStaticBoxSizer(wxVERTICAL, this, wxString::FromUTF8("Recibos por Página"));
  m_pPaginas[0] = new wxRadioButton(paginas->GetStaticBox(), IDC_DISENO_UN_RECIBO,
                                    wxString::FromUTF8("1 Recibo por página"), wxDefaultPosition,
                                    wxDefaultSize, wxRB_GROUP);
  m_pPaginas[1] = new wxRadioButton(paginas->GetStaticBox(), IDC_DISENO_TRES_RECIBOS,
                                    wxString::FromUTF8("3 Recibos por página"));
  paginas->Add(m_pPaginas[0], 0, wxALL, 3);
  paginas->Add(m_pPaginas[1], 0, wxALL, 3);
  derecha->Add(paginas, 0, wxEXPAND);

  columnas->Add(izquierda, 0, wxALL, 10);
  columnas->Add(derecha, 0, wxALL, 10);
  raiz->Add(columnas);
  // OnOK and OnCancel are virtual and called at click time, so an override in a derived class is
  // the one that runs.
  TerminarConBotones(raiz, "Aceptar", "Salir", [this] { OnOK(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSeleccionarLogotipo(); }, IDC_DISENO_SELECCIONAR_LOGO);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEditarLogotipo(); }, IDC_DISENO_EDITAR_LOGO);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnVerLogotipo(); }, IDC_DISENO_VER_LOGO);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSeleccionarColor(); }, IDC_DISENO_COLOR);
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnRadioLogotipo(); }, IDC_DISENO_LOGOTIPO);
}

bool CDisenoReciboDlg::TransferDataToWindow() {
  int elegido = 0;  // the entry that begins with the stored style
  // The stored style may be just the start of an entry: "SOL" picks index 1, SOLIDO. An empty
  // style is a prefix of the first entry and so picks LINEAS, and one that matches nothing keeps
  // index 0 too.
  for (unsigned i = 0; i < m_pFondo->GetCount(); ++i)
    if (m_pFondo->GetString(i).StartsWith(m_diseno.fondo)) {
      elegido = static_cast<int>(i);
      break;
    }
  m_pFondo->SetSelection(elegido);
  m_pTextos[0]->ChangeValue(m_diseno.texto1);
  m_pTextos[1]->ChangeValue(m_diseno.texto2);
  m_pTextos[2]->ChangeValue(m_diseno.texto3);
  // A stored type outside 0 to 2 would index past m_pCuadro, so it sets no button.
  if (m_diseno.tipoCuadroIzquierdo >= 0 && m_diseno.tipoCuadroIzquierdo < 3)
    m_pCuadro[m_diseno.tipoCuadroIzquierdo]->SetValue(true);
  // A flag, not a number of receipts: 0 is one a page, anything else three. A stored 3 therefore
  // shows the second button and is saved back as 1.
  m_pPaginas[m_diseno.recibosPorPagina != 0 ? 1 : 0]->SetValue(true);
  m_pMargenSuperior->ChangeValue(FormatearEntero(m_diseno.margenSuperior));
  m_pMargenIzquierdo->ChangeValue(FormatearEntero(m_diseno.margenIzquierdo));
  return true;
}

bool CDisenoReciboDlg::TransferDataFromWindow() {
  // Takes the whole entry text, so a shortened style becomes the full word after OK.
  m_diseno.fondo = m_pFondo->GetStringSelection();
  m_diseno.texto1 = m_pTextos[0]->GetValue();
  m_diseno.texto2 = m_pTextos[1]->GetValue();
  m_diseno.texto3 = m_pTextos[2]->GetValue();
  // With no button set, the type read from storage stays as it was.
  for (int i = 0; i < 3; ++i)
    if (m_pCuadro[i]->GetValue()) m_diseno.tipoCuadroIzquierdo = i;
  m_diseno.recibosPorPagina = m_pPaginas[1]->GetValue() ? 1 : 0;
  // Text that is no number counts as 0.
  m_diseno.margenSuperior = TextoAEntero(m_pMargenSuperior->GetValue());
  m_diseno.margenIzquierdo = TextoAEntero(m_pMargenIzquierdo->GetValue());
  return true;
}

void CDisenoReciboDlg::OnOK() {
  TransferDataFromWindow();
  m_diseno.Guardar();
  Cerrar(wxID_OK);
}

void CDisenoReciboDlg::OnCancel() { Cerrar(wxID_CANCEL); }

void CDisenoReciboDlg::OnSeleccionarLogotipo() {
  MostrarAviso(kAvisoLogoSeleccionar);
  wxFileDialog dlg(this, wxFileSelectorPromptStr, ObtenerCarpetaDocumentos(), "*.bmp",
                   L"Imágenes BMP (*.bmp)|*.bmp", wxFD_OPEN);
  if (dlg.ShowModal() == wxID_OK) GuardarLogoRecibo(dlg.GetPath());
}

void CDisenoReciboDlg::OnEditarLogotipo() {
  MostrarAviso(kAvisoLogoEditar);
  // The desktop's program for the picture opens it for editing.
  const wxString logo = LeerLogoRecibo();
  // With no logo stored there is nothing to open, and the notice is all the user gets.
  if (!logo.empty()) AbrirConShell(logo);
}

void CDisenoReciboDlg::OnVerLogotipo() {
  MostrarAviso(kAvisoLogoEditar);
  const wxString logo = LeerLogoRecibo();
  if (!logo.empty()) AbrirConShell(logo);
}

// Only warns: the Logotipo choice stays set even while there is no logo. Setting the button from
// TransferDataToWindow raises no radio event, so loading the design does not bring up this notice.
void CDisenoReciboDlg::OnRadioLogotipo() {
  if (LeerLogoRecibo().empty()) MostrarAviso(kAvisoPonerLogo);
}

// The picker opens on black whatever colour is stored, and cancelling it leaves the stored one
// alone. Pure red is handed on as 255, 0, 0.
void CDisenoReciboDlg::OnSeleccionarColor() {
  wxColourData datos;
  datos.SetColour(*wxBLACK);
  wxColourDialog dlg(this, &datos);
  if (dlg.ShowModal() != wxID_OK) return;
  const wxColour c = dlg.GetColourData().GetColour();
  GuardarColorRecibo(c.Red(), c.Green(), c.Blue());
}
