/*
 * Lays out the calculator window and turns each button press into one call on m_Estado, which does
 * the arithmetic and knows nothing of the window. The key handlers go through Pulsar, which copies
 * the display into the state, runs the key and copies the text back, so that field and state agree
 * after each press. A key that cannot read the display returns a message, which is then reported
 * against the field.
 */
#include "dialogos/calculadora.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

CCalculadoraDlg::CCalculadoraDlg(wxWindow* padre) : CDialogoSimple(padre, "Calculadora") {
  auto* raiz = new wxBoxSizer(wxVERTICAL);
  m_pPantalla = new wxTextCtrl(this, IDC_CALC_PANTALLA, m_Estado.m_strPantalla,
                               wxDefaultPosition, wxSize(220, -1), wxTE_RIGHT);
  raiz->Add(m_pPantalla, 0, wxEXPAND | wxALL, 8);

  // The grid fills left to right and top to bottom, so the order in which the buttons are created
  // below is their place on the keypad.
  auto* teclas = new wxGridSizer(4, 4, 4, 4);
  auto boton = [this, teclas](int id, const wxString& texto) {
    auto* b = new wxButton(this, id, texto, wxDefaultPosition, wxSize(48, -1));
    teclas->Add(b, 0, wxEXPAND);
    return b;
  };
  const int filas[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
  const int operadores[3] = {IDC_CALC_DIVIDIR, IDC_CALC_MULTIPLICAR, IDC_CALC_RESTAR};
  const char* textosOperador[3] = {"/", "*", "-"};
  for (int f = 0; f < 3; ++f) {
    for (int c = 0; c < 3; ++c) {
      int d = filas[f][c];
      // The ids of 1 to 9 must stay consecutive: digit 7 gets 1359 + 7 - 1 = 1365, and the binding
      // loop further down relies on the same sum.
      boton(IDC_CALC_1 + d - 1, wxString::Format("%d", d));
    }
    boton(operadores[f], textosOperador[f]);
  }
  boton(IDC_CALC_0, "0");
  boton(IDC_CALC_PUNTO, ".");
  wxButton* igual = boton(IDC_CALC_IGUAL, "=");
  boton(IDC_CALC_SUMAR, "+");
  raiz->Add(teclas, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);

  auto* pie = new wxBoxSizer(wxHORIZONTAL);
  pie->Add(new wxButton(this, IDC_CALC_BORRAR, "Borrar"), 1, wxRIGHT, 4);
  pie->Add(new wxButton(this, wxID_CANCEL, "Cancelar / Salir"), 1);
  raiz->Add(pie, 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(raiz);
  Centre();
  // Enter anywhere in the dialog presses "=".
  igual->SetDefault();
  SetDefaultItem(igual);

  // The digit is captured by value, so each handler keeps its own after the loop has ended.
  for (int d = 1; d <= 9; ++d)
    Bind(wxEVT_BUTTON, [this, d](wxCommandEvent&) { OnDigito(d); }, IDC_CALC_1 + d - 1);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDigito(0); }, IDC_CALC_0);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPunto(); }, IDC_CALC_PUNTO);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOperador('+'); }, IDC_CALC_SUMAR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOperador('-'); }, IDC_CALC_RESTAR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOperador('*'); }, IDC_CALC_MULTIPLICAR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOperador('/'); }, IDC_CALC_DIVIDIR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnIgual(); }, IDC_CALC_IGUAL);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBorrar(); }, IDC_CALC_BORRAR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Cerrar(wxID_CANCEL); }, wxID_CANCEL);
}

// The display can be edited by hand, so its text has to reach the state before the key runs.
// ChangeValue writes the result back without raising a text event.
template <class Accion>
void CCalculadoraDlg::Pulsar(Accion accion) {
  m_Estado.m_strPantalla = m_pPantalla->GetValue();
  wxString mensaje = accion();
  m_pPantalla->ChangeValue(m_Estado.m_strPantalla);
  if (!mensaje.empty()) Rechazar(m_pPantalla, mensaje);
}

void CCalculadoraDlg::OnDigito(int digito) {
  Pulsar([this, digito] { return m_Estado.PulsarDigito(digito); });
}
void CCalculadoraDlg::OnPunto() {
  Pulsar([this] { return m_Estado.PulsarPunto(); });
}
void CCalculadoraDlg::OnOperador(char operador) {
  Pulsar([this, operador] { return m_Estado.PulsarOperador(operador); });
}
void CCalculadoraDlg::OnIgual() {
  Pulsar([this] { return m_Estado.PulsarIgual(); });
}
void CCalculadoraDlg::OnBorrar() {
  // PulsarBorrar has no message to give, so an empty text is returned to suit Pulsar.
  Pulsar([this] {
    m_Estado.PulsarBorrar();
    return wxString();
  });
}
