#pragma once
// The client search without its window: the condition that finds a typed
// text in the client columns a user searches by, and the list of clients a
// condition selects.
#include <vector>

#include <wx/string.h>

#include "clients/cliente_operaciones.h"
#include "platform/dao/dao.h"

// The columns searched, in order.
extern const char* const kColumnasBusqueda[14];

// A client of a result list.
struct ClienteEncontrado {
  long ref = 0;
  wxString nombre;  // nom_arrendatario
};

// Clients with the text anywhere in one of the searched columns, letter case
// ignored over the Spanish letters. The text's own wildcards keep their
// meaning (* any run, ? one character, # one digit, [..] a class); it reaches
// the query only as a parameter.
CondicionSQL CondicionBusqueda(const wxString& texto);

// The query the client form opens over the clients of a list: every client
// for an empty condition, else those the condition selects.
wxString ConsultaListaClientes(const CondicionSQL& condicion);

// The text a result row shows.
wxString TextoFilaCliente(const ClienteEncontrado& cliente);

enum class ResultadoListado {
  Encontrados,        // at least one client
  NingunoEncontrado,  // no row, or the query could not run
  ErrorLectura,       // reading the rows failed; `error` says why
};
// `ref` and `nom_arrendatario` of every client the condition selects (all of
// them for an empty condition), in the order the database gives them.
ResultadoListado ListarClientes(CDaoDatabase* pDB, const CondicionSQL& condicion,
                                std::vector<ClienteEncontrado>& clientes, wxString& error);
