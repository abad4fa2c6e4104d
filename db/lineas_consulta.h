#pragma once
// The texts of a query's first column as lines of a list, read from the
// query's record set a page at a time as the list shows them: a list of
// every client of a large file holds the row ids of its set and the pages
// on screen, never every name. One text of the program's own (such as
// "TODOS") may stand among them, first or in its place in the order of the
// query's texts.
//
//   LineasConsulta nombres(pDB, "SELECT nom_arrendatario FROM inmueble", "TODOS",
//                          LineasConsulta::AlPrincipio);
//   nombres.Linea(0);   // "TODOS"
//   nombres.Linea(1);   // the first client's name, read now
#include <vector>

#include <wx/string.h>

#include "db/paginas_registros.h"
#include "db/recordset_tipado.h"
#include "platform/dao/dao.h"
#include "platform/lineas_texto.h"

class LineasConsulta : public FuenteLineas {
 public:
  enum Lugar {
    AlPrincipio,  // the text of its own is line 0
    EnOrden,      // where it falls among the query's texts, which the query
                  // gives in the program's order of names (COLLATE TEXTO)
  };
  // Opens `sql` (a query that selects plain columns of one table reads as
  // row ids and pages). A database error raises; nothing is kept then.
  LineasConsulta(CDaoDatabase* pDB, const wxString& sql, const wxString& propia, Lugar lugar);

  int NumeroLineas() override;
  // Line `i`: empty when it could not be read, the database error then in
  // TomarErrores.
  wxString Linea(int i) override;
  // Database errors met since the last call, handed over once.
  ErroresBase TomarErrores();

 private:
  CDaoRecordset m_set;
  PaginasRegistros<CDaoRecordset, wxString> m_paginas;
  wxString m_propia;
  long m_lugar = 0;  // the line of the text of its own
  ErroresBase m_errores;
};
