#pragma once
// Reading typed values out of dialog fields: the strict number forms a field
// accepts, its limits, and the Spanish message shown when a value is refused.
// No window is needed here, so the rules are tested on their own.
#include <wx/string.h>

class COleCurrency;

namespace validacion {

// Whole text (blanks around it allowed) as a signed integer that fits an int.
bool TextoAEnteroEstricto(const wxString& texto, int& valor);

// Whole text (blanks around it allowed) as a number with "." as decimal point.
bool TextoADoubleEstricto(const wxString& texto, double& valor);

// Each check returns the empty text when the value is accepted, otherwise the
// message to show. A number that parses but lies out of range still sets the
// value (the caller may step from it); one that does not parse leaves it.
wxString ComprobarEntero(const wxString& texto, int minimo, int maximo, int& valor);
wxString ComprobarDouble(const wxString& texto, double minimo, double maximo, double& valor);
wxString ComprobarLongitud(const wxString& texto, size_t maximo);
// An amount as LeerImporteCampo reads it; a refused one leaves the value.
// `campo` is the name the user knows the field by ("IVA 21%", "Importe 2"),
// which the message then gives.
wxString ComprobarImporte(const wxString& texto, COleCurrency& valor, const wxString& campo = wxString());

// A double as the fields show it: up to 15 significant digits, "." as
// decimal point, whatever the user's locale ("123", "3.5", "inf").
wxString FormatearDouble(double valor);

// Messages, shared by the dialogs so that they read the same everywhere.
wxString MensajeEntero();
wxString MensajeEnteroRango(int minimo, int maximo);
wxString MensajeNumero();
wxString MensajeNumeroRango(double minimo, double maximo);
wxString MensajeLongitud(size_t maximo);
wxString MensajeFecha();
// The refusal of an amount: the field's name, when given, and the form the
// field expects, so that "12.50" typed the English way can be mended.
wxString MensajeImporte(const wxString& campo = wxString());

}  // namespace validacion
