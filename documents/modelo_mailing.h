#pragma once
// What the mailing list shows and does, apart from its window: one row per
// client with its mark, the selection commands, the copy of the marked
// clients into the work table `informe_inmueble` for the letters, and the
// e-mail links of the marked clients.
#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "db/campos_inmueble.h"
#include "db/paginas_registros.h"
#include "db/recordset_tipado.h"

class CDaoDatabase;
class CInmuebleSet;

struct FilaMailing {
  long ref = 0;
  wxString direccion;  // street and floor, "%s %s"
  wxString nombre;
  wxString importe;    // the sum of the client's six amounts, as the program writes amounts
  wxString email;      // as stored
  bool seleccionada = true;
};

// The rows are read from the client set a page at a time as the list shows
// them, so that a file of a million clients opens its mailing at once; the
// marks are kept as the mark most rows have and the refs of the rows that
// have the other one.
class ModeloMailing {
 public:
  // Takes the rows of `clientes`, every row marked. The set is borrowed: it
  // must stay open while the model reads it. False, with the description of
  // the database error in `error`, when its rows cannot be counted; the
  // model then has none.
  bool Cargar(CInmuebleSet& clientes, wxString& error);

  std::size_t Contar() const;
  // Row `fila`, read now, with its mark; false outside the list and when it
  // could not be read (the database error then goes into TomarErrores).
  bool Fila(std::size_t fila, FilaMailing& resultado);
  // Database errors met reading rows since the last call, handed over once.
  ErroresBase TomarErrores();

  void Todos();
  void Ninguno();
  // Marked exactly the rows whose client has an e-mail address, looked up
  // in one read of the e-mail column. A database error raises and leaves
  // the marks as they were.
  void ConEmail();
  void Invertir();
  // Flips the mark of row `fila`; nothing outside the list or when the row
  // cannot be read.
  void Alternar(std::size_t fila);

  // The refs of the marked rows, in row order. A database error raises.
  std::vector<long> RefsSeleccionadas();
  // The marked rows whose client has an e-mail address (ref, name and
  // address), in row order, for the e-mail links. A database error raises.
  std::vector<FilaMailing> MarcadasConCorreo();

 private:
  bool Marcada(long ref) const;
  // Walks `sql` (ref first), in row order.
  void Recorrer(const wxString& sql, const std::function<void(CDaoRecordset&)>& fila);

  CDaoDatabase* m_pDB = nullptr;
  std::unique_ptr<PaginasRegistros<CamposInmueble, FilaMailing>> m_paginas;
  bool m_marcaComun = true;       // the mark of every row not in m_otraMarca
  std::vector<long> m_otraMarca;  // refs whose mark is the other one, ascending
  ErroresBase m_errores;
};

// Whether an e-mail column holds an address at all: blanks alone are none.
bool TieneDireccionCorreo(const wxString& email);

// The address of an e-mail column fit for a link: the column without the
// blanks around it, when that is one address the client form accepts too
// (DireccionCorreoValida); empty otherwise.
wxString DireccionCorreoEnlace(const wxString& email);

// Empties the work table `informe_inmueble` (made again with the columns
// `inmueble` has now) and copies into it the clients of `refs`, in that
// order, all in one transaction: on a database error nothing is changed and
// the description is in `error`.
bool ReconstruirInformeInmueble(CDaoDatabase* pDB, const std::vector<long>& refs, wxString& error);

struct EnlacesMailing {
  std::vector<wxString> enlaces;     // one "mailto:" link per marked client with a valid address
  std::vector<wxString> rechazados;  // "name: address" of marked clients whose address is not valid
};

// The links of the marked rows with an e-mail address, subject and body
// percent-encoded into each.
EnlacesMailing CrearEnlacesMailing(const std::vector<FilaMailing>& filas, const wxString& asunto,
                                   const wxString& cuerpo);
