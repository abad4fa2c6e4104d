/*
 * Lets the user pick one of four captions and stores its index as a setting. The constructor reads
 * the stored value, TransferDataToWindow marks its button, and OnBnClickedOk reads the buttons
 * back, writes the setting and closes.
 */
#include "printing/texto_cuadro_recibo_factura.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>

#include "platform/registro.h"

CTextoCuadroReciboFactura::CTextoCuadroReciboFactura(wxWindow* pParent)
    : CDialogoSimple(pParent, "Texto cuadro Recibo / Factura"),
      m_nTipo(LeerRegistroEntero("Recibo", "ReciboFactura", 0)) {
  auto* raiz = new wxBoxSizer(wxVERTICAL);
  auto* grupo = new wxBoxSizer(wxVERTICAL);
  // Each label says what its choice prints: 2 always prints both words,
  // 3 prints one of them by whether the receipt has a number.
  const struct {
    int id;
    const wchar_t* texto;
  } opciones[4] = {
      {IDC_RADIO_RECIBO, L"Recibo"},
      {IDC_RADIO_FACTURA, L"Factura"},
      {IDC_RADIO_RECIBO_FACTURA, L"Factura / Recibo número"},
      {IDC_RADIO_FACTURA_SI_NUMERADO, L"Factura si va numerado; si no, Recibo"},
  };
  for (int i = 0; i < 4; ++i) {
    // wxRB_GROUP on the first button opens the group; those created after it join, the hidden one
    // included, so their order matters.
    m_pOpciones[i] = new wxRadioButton(this, opciones[i].id, opciones[i].texto, wxDefaultPosition,
                                       wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    grupo->Add(m_pOpciones[i], 0, wxBOTTOM, 8);
  }
  m_pNinguna = new wxRadioButton(this, wxID_ANY, wxString());
  m_pNinguna->Hide();
  raiz->Add(grupo, 0, wxALL, 20);
  TerminarConBotones(raiz, "Aceptar", "Cancelar", [this] { OnBnClickedOk(); });
}

// A stored value outside 0 to 3 chooses the hidden button, which leaves the four visible ones
// unmarked.
bool CTextoCuadroReciboFactura::TransferDataToWindow() {
  if (m_nTipo >= 0 && m_nTipo < 4)
    m_pOpciones[m_nTipo]->SetValue(true);
  else
    m_pNinguna->SetValue(true);
  return true;
}

bool CTextoCuadroReciboFactura::TransferDataFromWindow() {
  // Stays -1 when the hidden button is the chosen one, and OnBnClickedOk then stores that -1.
  m_nTipo = -1;
  for (int i = 0; i < 4; ++i)
    if (m_pOpciones[i]->GetValue()) m_nTipo = i;
  return true;
}

void CTextoCuadroReciboFactura::OnBnClickedOk() {
  TransferDataFromWindow();
  EscribirRegistroEntero("Recibo", "ReciboFactura", m_nTipo);
  Cerrar(wxID_OK);
}
