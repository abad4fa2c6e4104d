/*
 * Shows and edits the state and collection date of a receipt. The caller fills the public members,
 * OnInitDialog copies them to the controls and sizes the card, and accepting copies them back if
 * the date can be read. One table, kEstados, gives each radio button its identifier and words, and
 * a button's position in it is the state number. The date can be typed or picked in a nested
 * CFechaView, which writes into the text box and not into the member.
 */
#include "dialogos/ficha_cobro_dlg.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogos/fecha_view.h"
#include "common/validacion_campos.h"
#include "common/fechas.h"

namespace {

// Position matters more than content here: the index of an entry is the value kept in m_nEstado,
// so reordering the table would change the meaning of stored states.
struct BotonEstado {
  int id;
  const char* texto;
};

// In the order of the receipt states.
const BotonEstado kEstados[CFichaCobroDlg::kNumeroEstados] = {
    {IDC_COBRO_SIN_ESPECIFICAR, "Sin Especificar"}, {IDC_COBRO_COBRADO, "Cobrado"},
    {IDC_COBRO_ENVIADO, "Enviado al Cobro"},        {IDC_COBRO_DEVUELTO, "Devuelto"},
    {IDC_COBRO_PENDIENTE, "Pendiente Cobro"},       {IDC_COBRO_DUDOSO, "Dudoso Cobro"},
};

}  // namespace

CFichaCobroDlg::CFichaCobroDlg(wxWindow* pParent)
    : CDialogoSimple(pParent, "Ficha Cobros"),
      m_nEstado(0),
      m_FechaCobro(COleDateTime::GetCurrentTime()) {
  auto* raiz = new wxBoxSizer(wxVERTICAL);
  m_pRecibo = new wxStaticText(this, IDC_COBRO_RECIBO, wxEmptyString);
  m_pRecibo->SetFont(m_pRecibo->GetFont().Bold());
  raiz->Add(m_pRecibo, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  auto* grupo = new wxStaticBoxSizer(wxVERTICAL, this, "Estado Recibo");
  for (int i = 0; i < kNumeroEstados; ++i) {
    // Only the first button starts a group, which makes the six exclude one another. They are
    // children of the static box, as wxStaticBoxSizer recommends for its contents.
    m_pEstados[i] = new wxRadioButton(grupo->GetStaticBox(), kEstados[i].id, kEstados[i].texto,
                                      wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    grupo->Add(m_pEstados[i], 0, wxALL, 3);
  }
  raiz->Add(grupo, 0, wxEXPAND | wxALL, 10);

  auto* fecha = new wxBoxSizer(wxHORIZONTAL);
  fecha->Add(new wxButton(this, IDC_COBRO_BOTON_FECHA, "Fecha Cobro"), 0, wxRIGHT, 6);
  m_pFecha = new wxTextCtrl(this, IDC_COBRO_FECHA, wxEmptyString, wxDefaultPosition,
                            wxSize(160, -1));
  fecha->Add(m_pFecha, 1, wxALIGN_CENTER_VERTICAL);
  raiz->Add(fecha, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

  // A date that can't be read keeps the card open, with the focus back on it.
  TerminarConBotones(raiz, "Aceptar", "Cancelar", [this] {
    if (TransferDataFromWindow()) Cerrar(wxID_OK);
  });

  Bind(wxEVT_INIT_DIALOG, &CFichaCobroDlg::OnInitDialog, this);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFechaCobro(); }, IDC_COBRO_BOTON_FECHA);
}

void CFichaCobroDlg::OnInitDialog(wxInitDialogEvent&) {
  TransferDataToWindow();
  // The card is as wide as the words of its receipt need.
  m_pRecibo->Show(!m_strRecibo.empty());
  // Runs after the label has its text and visibility, since both count towards the minimum size;
  // done earlier, a long receipt text would not be allowed for.
  GetSizer()->SetSizeHints(this);
  Layout();
}

bool CFichaCobroDlg::TransferDataToWindow() {
  m_pRecibo->SetLabel(m_strRecibo);
  // A state outside the six leaves every button clear.
  for (int i = 0; i < kNumeroEstados; ++i) m_pEstados[i]->SetValue(i == m_nEstado);
  m_pFecha->ChangeValue(FechaATexto(m_FechaCobro));
  return true;
}

bool CFichaCobroDlg::TransferDataFromWindow() {
  // The date is checked before either member is touched, so a failure leaves the state as it was
  // too.
  COleDateTime fecha;
  if (!LeerFechaCampo(m_pFecha->GetValue(), fecha)) {
    Rechazar(m_pFecha, validacion::MensajeFecha());
    return false;
  }
  // Stays at -1 when no button is set, which is how a card opened with an unknown state comes back
  // if the user picks none. With "Devuelto" set, the loop leaves 3.
  int estado = -1;
  for (int i = 0; i < kNumeroEstados; ++i)
    if (m_pEstados[i]->GetValue()) estado = i;
  m_nEstado = estado;
  m_FechaCobro = fecha;
  return true;
}

void CFichaCobroDlg::OnFechaCobro() {
  // The prompt opens with its own defaults, not with the date on the card. Cancelling it leaves
  // the text alone, and m_FechaCobro changes only when the card is accepted.
  CFechaView dlg(this);
  if (dlg.DoModal() == wxID_OK) m_pFecha->ChangeValue(FechaATexto(dlg.m_Fecha));
}
