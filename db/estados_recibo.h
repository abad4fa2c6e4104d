#pragma once
// Names of the collection states a receipt keeps as a number in `estado`.
#include <wx/string.h>

extern const wxString NombresEstadoRecibo[6];
// Highest valid state code; never changes.
extern const int UltimoEstadoRecibo;

// Name of a state; any code outside 0 to 5 gives "SIN ESPECIFICAR".
wxString ObtenerNombreEstadoRecibo(int estado);

// Whether a receipt in that state has already gone to the bank (sent,
// collected or returned): a bank file takes it again only when the user
// asks for it.
bool EstadoYaRemesado(long estado);
// The same states as an SQL list: "(1,2,3)".
wxString SqlEstadosYaRemesados();
