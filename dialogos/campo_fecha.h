#pragma once
// A date the user types or picks, always day first (dd/mm/aaaa): a text
// field with a "Calendario" button beside it. A text that is no date is
// refused when the dialog reads it, never emptied, so the user can mend it.
#include <wx/calctrl.h>
#include <wx/panel.h>

#include "dialogos/simple_dlg.h"
#include "platform/ole_datetime.h"

class wxButton;
class wxTextCtrl;

// The calendar the "Calendario" button opens. Its own dialog, so that Esc
// closes the calendar alone and leaves the form under it as it was.
class CCalendarioDlg : public CDialogoSimple {
 public:
  CCalendarioDlg(wxWindow* padre, const COleDateTime& fecha);

  COleDateTime m_Fecha;  // the day shown first; the day chosen after wxID_OK

  wxCalendarCtrl* Calendario() const { return m_pCalendario; }

 private:
  void OnAceptar();
  wxCalendarCtrl* m_pCalendario = nullptr;
};

class CCampoFecha : public wxPanel {
 public:
  // `idTexto` is the id of the text field; `vaciaPermitida`: an empty field
  // is a date not given (null) instead of a refusal.
  CCampoFecha(wxWindow* padre, wxWindowID idTexto, bool vaciaPermitida);

  // Shows the date as dd/mm/aaaa; empty for a null or invalid date.
  void PonerFecha(const COleDateTime& fecha);
  // The date typed: the empty text when read (a null date for an empty
  // field that may be empty), otherwise the message to show.
  wxString LeerFecha(COleDateTime& fecha) const;

  wxTextCtrl* Texto() const { return m_pTexto; }
  wxButton* BotonCalendario() const { return m_pBoton; }

 private:
  void OnCalendario();

  wxTextCtrl* m_pTexto = nullptr;
  wxButton* m_pBoton = nullptr;
  bool m_bVaciaPermitida;
};
