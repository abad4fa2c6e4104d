/*
 * Joins a typed date and a calendar that write to the same text field. The text is the only place
 * the date is kept: it is parsed when LeerFecha is called and when the calendar opens, and a day
 * chosen there is written back as text. The calendar dialog takes its starting day through the
 * constructor and hands the choice back in m_Fecha.
 */
#include "dialogos/campo_fecha.h"

#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "dialogos/fecha_control.h"
#include "common/validacion_campos.h"
#include "common/fechas.h"

CCalendarioDlg::CCalendarioDlg(wxWindow* padre, const COleDateTime& fecha)
    : CDialogoSimple(padre, "Calendario"), m_Fecha(fecha) {
  auto* raiz = new wxBoxSizer(wxVERTICAL);
  wxDateTime dia = AFechaControl(fecha);
  // A null or invalid date gives no day to show, so the calendar falls back to today.
  if (!dia.IsValid()) dia = wxDateTime::Today();
  m_pCalendario = new wxCalendarCtrl(this, wxID_ANY, dia, wxDefaultPosition, wxDefaultSize,
                                     wxCAL_MONDAY_FIRST | wxCAL_SHOW_HOLIDAYS);
  raiz->Add(m_pCalendario, 0, wxALL, 10);
  TerminarConBotones(raiz, "Aceptar", "Cancelar", [this] { OnAceptar(); });
  // A double click on a day chooses it, as "Aceptar" does.
  m_pCalendario->Bind(wxEVT_CALENDAR_DOUBLECLICKED, [this](wxCalendarEvent&) { OnAceptar(); });
  m_pCalendario->SetFocus();
}

// m_Fecha changes only here, so after a cancel it still holds the date the dialog was given.
void CCalendarioDlg::OnAceptar() {
  m_Fecha = DesdeFechaControl(m_pCalendario->GetDate());
  Cerrar(wxID_OK);
}

CCampoFecha::CCampoFecha(wxWindow* padre, wxWindowID idTexto, bool vaciaPermitida)
    : wxPanel(padre, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
      m_bVaciaPermitida(vaciaPermitida) {
  auto* fila = new wxBoxSizer(wxHORIZONTAL);
  // The width is measured on a sample one character longer than a full date, plus 24 pixels, so
  // that ten characters fit in the current font.
  m_pTexto = new wxTextCtrl(this, idTexto, wxEmptyString, wxDefaultPosition,
                            wxSize(GetTextExtent("00/00/00000").x + 24, -1));
  m_pTexto->SetMaxLength(10);
  m_pTexto->SetHint("dd/mm/aaaa");
  fila->Add(m_pTexto, 0, wxALIGN_CENTER_VERTICAL);
  m_pBoton = new wxButton(this, wxID_ANY, "Calendario");
  fila->Add(m_pBoton, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 4);
  SetSizerAndFit(fila);
  m_pBoton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCalendario(); });
}

void CCampoFecha::PonerFecha(const COleDateTime& fecha) { m_pTexto->ChangeValue(FechaATexto(fecha)); }

wxString CCampoFecha::LeerFecha(COleDateTime& fecha) const {
  const wxString texto = m_pTexto->GetValue().Strip(wxString::both);
  // Blanks alone count as empty, since the text is stripped first. When an empty field is not
  // allowed, it goes on to the parser like any other text.
  if (texto.empty() && m_bVaciaPermitida) {
    fecha = COleDateTime();
    fecha.SetStatus(COleDateTime::null);
    return wxString();
  }
  if (!LeerFechaCampo(texto, fecha)) return validacion::MensajeFecha();
  return wxString();
}

void CCampoFecha::OnCalendario() {
  // The calendar opens on the day typed, or on today when there is none.
  COleDateTime fecha;
  fecha.SetStatus(COleDateTime::null);
  LeerFechaCampo(m_pTexto->GetValue(), fecha);
  CCalendarioDlg dlg(wxGetTopLevelParent(this), fecha);
  // Closing the calendar without a choice leaves the typed text untouched, even when it is no
  // date.
  if (dlg.DoModal() == wxID_OK) PonerFecha(dlg.m_Fecha);
  m_pTexto->SetFocus();
}
