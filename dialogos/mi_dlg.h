#pragma once
// Base of the larger forms (client form, document editor). Its own paint
// handler only validates the damaged area: the controls paint themselves,
// and a form that draws something binds its own handler instead.
#include "dialogos/simple_dlg.h"

class CMiDialog : public CDialogoSimple {
 public:
  CMiDialog(int nIDTemplate, wxWindow* pParent, const wxString& titulo = wxEmptyString,
            long estilo = wxDEFAULT_DIALOG_STYLE);

 protected:
  void OnPaint(wxPaintEvent& evento);
};
