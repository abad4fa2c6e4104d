#include "dialogos/mi_dlg.h"

#include <wx/dcclient.h>

CMiDialog::CMiDialog(int nIDTemplate, wxWindow* pParent, const wxString& titulo, long estilo)
    : CDialogoSimple(pParent, titulo, estilo, nIDTemplate) {
  Bind(wxEVT_PAINT, &CMiDialog::OnPaint, this);
}

void CMiDialog::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);  // begins and ends the painting; nothing is drawn
}
