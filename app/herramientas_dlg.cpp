/*
 * A dialog that works out check characters from the numbers typed. The constructor builds the
 * fields and ties the buttons to their handlers; the texts live in the public members, and the two
 * Transfer methods carry them between members and fields. OnCalcular runs the full circle: fields
 * to members, calculation, members back to fields.
 */
#include "app/herramientas_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "dialogos/solo_lectura.h"
#include "common/identificadores.h"

namespace {

// The read-only fields hold results, so they need no digit filter. The maximum length limits what
// the user types, not what the program puts in.
wxTextCtrl* Campo(wxWindow* padre, int id, int largo, int ancho, bool soloLectura) {
  long estilo = soloLectura ? wxTE_READONLY : 0;
  auto* campo = new wxTextCtrl(padre, id, wxEmptyString, wxDefaultPosition, wxSize(ancho, -1),
                               estilo,
                               soloLectura ? wxDefaultValidator : wxTextValidator(wxFILTER_DIGITS));
  campo->SetMaxLength(largo);
  return campo;
}

}  // namespace

CHerramientasDlg::CHerramientasDlg(wxWindow* pParent)
    : CDialogoSimple(pParent, L"Cálculo de NIF y CCC") {
  auto* raiz = new wxBoxSizer(wxVERTICAL);

  auto* ccc = new wxStaticBoxSizer(wxVERTICAL, this, "CCC");
  auto* filaCcc = new wxFlexGridSizer(4, 4, 6);
  // The grid has four columns and fills row by row: four labels make the first row and the four
  // fields added below make the second. Both lists must keep the same order, or a field stands
  // under the wrong label.
  for (const char* rotulo : {"Entidad", "Oficina", "DC", "Cuenta"})
    filaCcc->Add(new wxStaticText(ccc->GetStaticBox(), wxID_ANY, rotulo));
  m_pEntidad = Campo(ccc->GetStaticBox(), IDC_HERR_ENTIDAD, 4, 60, false);
  m_pOficina = Campo(ccc->GetStaticBox(), IDC_HERR_OFICINA, 4, 60, false);
  m_pDC = Campo(ccc->GetStaticBox(), IDC_HERR_DC, 2, 40, true);
  m_pCuenta = Campo(ccc->GetStaticBox(), IDC_HERR_CUENTA, 10, 120, false);
  for (wxTextCtrl* c : {m_pEntidad, m_pOficina, m_pDC, m_pCuenta}) filaCcc->Add(c);
  ccc->Add(filaCcc, 0, wxALL, 6);
  raiz->Add(ccc, 0, wxEXPAND | wxALL, 10);

  auto* nif = new wxStaticBoxSizer(wxVERTICAL, this, "NIF");
  auto* filaNif = new wxFlexGridSizer(2, 4, 6);
  filaNif->Add(new wxStaticText(nif->GetStaticBox(), wxID_ANY, wxString::FromUTF8("Número")));
  filaNif->Add(new wxStaticText(nif->GetStaticBox(), wxID_ANY, "Letra"));
  m_pNumeroNIF = Campo(nif->GetStaticBox(), IDC_HERR_NIF_NUMERO, 8, 100, false);
  m_pLetraNIF = Campo(nif->GetStaticBox(), IDC_HERR_NIF_LETRA, 1, 40, true);
  filaNif->Add(m_pNumeroNIF);
  filaNif->Add(m_pLetraNIF);
  nif->Add(filaNif, 0, wxALL, 6);
  raiz->Add(nif, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

  auto* botones = new wxBoxSizer(wxHORIZONTAL);
  auto* calcular = new wxButton(this, IDC_HERR_CALCULAR, "Calcular");
  // Enter calculates instead of leaving the dialog.
  calcular->SetDefault();
  botones->Add(calcular, 0, wxRIGHT, 6);
  botones->Add(new wxButton(this, wxID_OK, "Salir"));
  raiz->Add(botones, 0, wxALIGN_RIGHT | wxALL, 10);
  // Comes after all the fields have been created, since it is given only the dialog to work on.
  MarcarCamposSoloLectura(this);
  SetSizerAndFit(raiz);
  Centre();

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCalcular(); }, IDC_HERR_CALCULAR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // A refused field keeps the dialog open.
    if (TransferDataFromWindow()) Cerrar(wxID_OK);
  }, wxID_OK);
  // Leaves without reading the fields: the members keep what they held after the last successful
  // read or calculation.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Cerrar(wxID_CANCEL); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Cerrar(wxID_CANCEL); });
}

bool CHerramientasDlg::TransferDataToWindow() {
  m_pEntidad->ChangeValue(m_strEntidad);
  m_pCuenta->ChangeValue(m_strCuenta);
  m_pDC->ChangeValue(m_strDC);
  m_pLetraNIF->ChangeValue(m_strLetraNIF);
  m_pOficina->ChangeValue(m_strOficina);
  m_pNumeroNIF->ChangeValue(m_strNumeroNIF);
  return true;
}

// Everything is read into locals first, and the first refusal stops the reading, so the members
// change all together or not at all. The DC and the letter are read back as they stand; only
// OnCalcular works them out anew.
bool CHerramientasDlg::TransferDataFromWindow() {
  wxString entidad, cuenta, dc, letra, oficina, numero;
  if (!LeerTexto(m_pEntidad, 4, entidad) || !LeerTexto(m_pCuenta, 10, cuenta) ||
      !LeerTexto(m_pDC, 2, dc) || !LeerTexto(m_pLetraNIF, 1, letra) ||
      !LeerTexto(m_pOficina, 4, oficina) || !LeerTexto(m_pNumeroNIF, 8, numero))
    return false;
  m_strEntidad = entidad;
  m_strCuenta = cuenta;
  m_strDC = dc;
  m_strLetraNIF = letra;
  m_strOficina = oficina;
  m_strNumeroNIF = numero;
  return true;
}

void CHerramientasDlg::OnCalcular() {
  if (!TransferDataFromWindow()) return;
  // Needs the members just filled from the fields. Both results are calculated on each press,
  // whichever group the user filled in.
  m_strDC = CalcularDigitosControlCuenta(m_strEntidad, m_strOficina, m_strCuenta);
  // Cut to one character, the limit LeerTexto sets for this field; a longer text would be refused
  // at the next read.
  m_strLetraNIF = CalcularLetraNIFTexto(m_strNumeroNIF).Left(1);
  TransferDataToWindow();
}
