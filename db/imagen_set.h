#pragma once
// The pictures attached to clients, table `imagen`. The image files
// themselves are kept by the picture dialog.
#include <wx/string.h>

#include "platform/dao/dao.h"

class CImagenSet : public CDaoRecordset {
 public:
  explicit CImagenSet(CDaoDatabase* pDatabase);
  ~CImagenSet() override;

  wxString GetDefaultDBName() override;
  wxString GetDefaultSQL() override;  // "[imagen]"
  void DoFieldExchange(CDaoFieldExchange* pFX) override;

  // Starts a new row: texts empty, `fecha` now, `is_modificado` 0; `ref`
  // keeps the engine's number. Database errors reach the caller.
  void NuevoRegistro();
  // Saves the pending row: TRUE, or FALSE with the error shown.
  bool GuardarRegistro();

  long m_ref = 0;
  wxString m_codref;
  COleDateTime m_fecha;
  wxString m_titulo;
  wxString m_descripcion;
  wxString m_notas;
  long m_is_modificado = 0;

  static constexpr int kNumeroCampos = 7;
};
