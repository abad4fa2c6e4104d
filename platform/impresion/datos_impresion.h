#pragma once
// The print settings shared by every print job of the program and by the page
// setup command: printer, paper, orientation, colour. Changed by the print
// dialog when a job is printed and by ConfigurarPagina.
#include <wx/cmndata.h>
#include <wx/gdicmn.h>

class wxWindow;

// The one set of print settings of the program (A4 portrait until changed).
wxPrintData& DatosImpresionCompartidos();

// Runs the page setup dialog on the shared settings; true when the user
// confirmed it (the settings then hold the choice), false when cancelled.
bool ConfigurarPagina(wxWindow* padre = nullptr);

// Size of the sheet of the shared settings in 0.1 mm, orientation applied;
// A4 when no paper is chosen. The PDF target prints on this sheet.
wxSize TamanoPapelCompartido();

// Whether the shared settings ask for colour printing. While a job prints on
// the printer, the settings already hold what the user chose in the print
// dialog, so a job may read this when it starts drawing.
bool ImpresionEnColor();
