#pragma once
// What the mailing list shows and does, apart from its window: one row per
// client with its mark, the selection commands, the copy of the marked
// clients into the work table `informe_inmueble` for the letters, and the
// e-mail links of the marked clients.
#include <wx/string.h>

#include <cstddef>
#include <vector>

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

class ModeloMailing {
 public:
  // Reads every client of the set, from its first row, each row marked.
  // False, with the description of the database error in `error`, when
  // reading stops early; the rows read until then stay.
  bool Cargar(CInmuebleSet& clientes, wxString& error);

  const std::vector<FilaMailing>& Filas() const { return m_filas; }
  std::size_t Contar() const { return m_filas.size(); }

  void Todos();
  void Ninguno();
  // Marked exactly the rows whose client has an e-mail address.
  void ConEmail();
  void Invertir();
  void Alternar(std::size_t fila);

  // The refs of the marked rows, in row order.
  std::vector<long> RefsSeleccionadas() const;

 private:
  std::vector<FilaMailing> m_filas;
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
