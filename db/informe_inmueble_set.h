#pragma once
// The report copy of the client table, `informe_inmueble`, through its first
// 58 columns. Its users fill the table with their own statements and read it
// with the base's moves.
#include "db/campos_inmueble.h"
#include "platform/dao/dao.h"

class CInformeInmuebleSet : public CDaoRecordset, public CamposInmueble {
 public:
  explicit CInformeInmuebleSet(CDaoDatabase* pDatabase);
  ~CInformeInmuebleSet() override;

  wxString GetDefaultDBName() override;
  wxString GetDefaultSQL() override;  // "[informe_inmueble]"
  void DoFieldExchange(CDaoFieldExchange* pFX) override;

  static constexpr int kNumeroCampos = CamposInmueble::kNumeroCampos;
};
