#pragma once
// The administrators a client row can name, table `administrador`. Names are
// kept unique without regard to letter case.
#include <wx/string.h>

#include "platform/dao/dao.h"

class CAdministradorSet : public CDaoRecordset {
 public:
  explicit CAdministradorSet(CDaoDatabase* pDatabase);
  ~CAdministradorSet() override;

  wxString GetDefaultDBName() override;
  wxString GetDefaultSQL() override;  // "[administrador]"
  void DoFieldExchange(CDaoFieldExchange* pFX) override;

  // Starts a new row with every text empty; `ref` keeps the engine's number.
  // Database errors reach the caller.
  void NuevoRegistro();
  // Saves the pending new or edited row under the name in `nombre` and
  // stands on it. When another row already has that name, ignoring letter
  // case, shows "Ya existe un administrador con ese nombre" and saves
  // nothing: the row stays pending with the members as they are, for the
  // user to correct. A database error is shown; the row stays pending and
  // the stored rows are unchanged. FALSE in both cases.
  bool GuardarNombreUnico();
  // Stands on the first row whose name equals the text ignoring letter case.
  // FALSE past the last row, on an empty table (no message) or on a database
  // error (shown).
  bool BuscarPorNombre(const wxString& nombre);

  long m_ref = 0;
  wxString m_via;
  wxString m_direccion;
  wxString m_piso;
  wxString m_cp;
  wxString m_localidad;
  wxString m_nombre;
  wxString m_documento_tipo;
  wxString m_documento_numero;
  wxString m_telefono_casa;
  wxString m_telefono_movil;
  wxString m_notas;
  wxString m_telefono_fax;

  static constexpr int kNumeroCampos = 13;
};
