#pragma once
// The printing of the member card (printing/carnet.h): its layout drawn on
// the page of a print job, and the card's print commands.
#include <wx/gdicmn.h>

#include "printing/carnet.h"

class DestinoImpresion;
enum class ResultadoImpresion;

// Prints one document of one page holding `caras` at `origen` (0.1 mm), as
// printed (never the preview). When the device could not turn the card, the
// user is told and the card comes out unturned.
ResultadoImpresion ImprimirDocumentoCarnet(const DatosCarnet& carnet, int caras,
                                           const wxPoint& origen, const DestinoImpresion& destino);

// The three print commands of the card.
enum class ImpresionCarnet { SoloCara, SoloReverso, Carnet };

// Runs a print command: the front, the back, or the card, which printed on
// both sides is the front, a box asking to turn the sheet over, and the back
// as a second document; otherwise both faces side by side. The first
// document goes to `primero` (the printer chosen in the print dialog); a
// second one to `siguiente` (that printer, without asking again). A cancelled
// print dialog prints nothing; a failure is told, and so is a picture that
// cannot be read.
void ImprimirCarnet(const DatosCarnet& carnet, ImpresionCarnet cual,
                    const DestinoImpresion& primero, const DestinoImpresion& siguiente);
