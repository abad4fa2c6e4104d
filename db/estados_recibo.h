#pragma once
// Names of the collection states a receipt keeps as a number in `estado`.
#include <wx/string.h>

// The codes, in the order of their names.
enum EstadoRecibo : long {
  kEstadoSinEspecificar = 0,
  kEstadoCobrado = 1,
  kEstadoEnviadoAlCobro = 2,
  kEstadoDevuelto = 3,
  kEstadoPendienteCobro = 4,
  kEstadoDudosoCobro = 5,
};

extern const wxString NombresEstadoRecibo[6];
// Highest valid state code; never changes.
extern const int UltimoEstadoRecibo;

// How the user changes the state of a receipt, for the texts that refuse
// one in its state: "cambie antes su estado en «Cobros», con «Editar»".
extern const wchar_t* const kComoCambiarEstado;

// Name of a state; any code outside 0 to 5 gives "SIN ESPECIFICAR".
wxString ObtenerNombreEstadoRecibo(int estado);

// Whether a receipt in that state has already gone to the bank (sent,
// collected or returned): a bank file takes it again only when the user
// asks for it.
bool EstadoYaRemesado(long estado);
// The same states as an SQL list: "(1,2,3)".
wxString SqlEstadosYaRemesados();

// Whether a bank file may mark a receipt in that state as sent: not one
// collected or returned (nor one of a code the program does not know),
// whose state only a collection or a return of the user's changes.
bool EstadoMarcableComoEnviado(long estado);
// The condition of the same for the column `columna` (NULL counts as no
// state): "coalesce(recibo.estado,0) IN (0,2,4,5)".
wxString SqlEstadoMarcableComoEnviado(const wxString& columna);
