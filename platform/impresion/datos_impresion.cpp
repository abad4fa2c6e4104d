/*
 * Keeps one set of print settings, built on first use, which page setup replaces and the sheet
 * size and colour queries read afresh.
 */
#include "platform/impresion/datos_impresion.h"

#include <wx/paper.h>
#include <wx/printdlg.h>

#include <utility>

wxPrintData& DatosImpresionCompartidos() {
  static wxPrintData datos = [] {
    wxPrintData d;
    d.SetPaperId(wxPAPER_A4);
    d.SetOrientation(wxPORTRAIT);
    return d;
  }();
  return datos;
}

bool ConfigurarPagina(wxWindow* padre) {
  // The dialog edits a copy, so cancelling leaves the shared settings untouched.
  wxPageSetupDialogData datos(DatosImpresionCompartidos());
  wxPageSetupDialog dialogo(padre, &datos);
  if (dialogo.ShowModal() != wxID_OK) return false;
  DatosImpresionCompartidos() = dialogo.GetPageSetupDialogData().GetPrintData();
  return true;
}

wxSize TamanoPapelCompartido() {
  const wxPrintData& datos = DatosImpresionCompartidos();
  wxSize tam(2100, 2970);  // A4
  if (datos.GetPaperId() != wxPAPER_NONE && wxThePrintPaperDatabase) {
    // An id that the database does not know keeps the A4 default.
    if (const wxPrintPaperType* tipo = wxThePrintPaperDatabase->FindPaperType(datos.GetPaperId()))
      tam = tipo->GetSize();  // already in 0.1 mm
  } else if (datos.GetPaperSize().x > 0 && datos.GetPaperSize().y > 0) {
    tam = datos.GetPaperSize() * 10;  // given in mm
  }
  const bool apaisado = datos.GetOrientation() == wxLANDSCAPE;
  // Sides are swapped only when they disagree with the orientation: landscape A4 turns 2100 x 2970
  // into 2970 x 2100.
  if (apaisado != (tam.x > tam.y)) std::swap(tam.x, tam.y);
  return tam;
}

bool ImpresionEnColor() { return DatosImpresionCompartidos().GetColour(); }
