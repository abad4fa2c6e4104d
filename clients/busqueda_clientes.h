#pragma once
// The client search without its window: the condition that finds a typed
// text in the client columns a user searches by, and the list of clients a
// condition selects.
#include <vector>

#include <wx/string.h>

#include "clients/cliente_operaciones.h"
#include "db/paginas_registros.h"
#include "db/recordset_tipado.h"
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

// The clients a condition selects (`ref` and `nom_arrendatario`, in the
// order the database gives them), read a page at a time as the result list
// shows them: the search holds the row ids of the clients it found and the
// pages on screen, so that one that finds every client of a large file
// answers as soon as one that finds a few.
//
//   ClientesEncontrados encontrados(pDB);
//   if (encontrados.Listar(CondicionBusqueda(L"peña"), error) == ResultadoListado::Encontrados)
//     TextoFilaCliente(*encontrados.Cliente(0));
class ClientesEncontrados {
 public:
  explicit ClientesEncontrados(CDaoDatabase* pDB);

  // Replaces the list with the clients `condicion` selects (every client for
  // an empty one).
  ResultadoListado Listar(const CondicionSQL& condicion, wxString& error);
  // Empties the list.
  void Vaciar();

  long Cuenta() const { return m_paginas.Registros(); }
  // Client `i` (from 0), read now; null outside the list and when it could
  // not be read, the database error then in TomarErrores.
  const ClienteEncontrado* Cliente(long i);
  // Database errors met since the last call, handed over once.
  ErroresBase TomarErrores();

 private:
  CDaoRecordset m_set;
  PaginasRegistros<CDaoRecordset, ClienteEncontrado> m_paginas;
  ErroresBase m_errores;
};
