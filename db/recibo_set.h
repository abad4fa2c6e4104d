#pragma once
// The receipt table `recibo`, one row per receipt or invoice issued.
#include <vector>

#include <wx/string.h>

#include "db/campos_recibo.h"
#include "platform/dao/dao.h"

class CReciboSet : public CDaoRecordset, public CamposRecibo {
 public:
  // sql empty: the whole table; beginning with "[": the table it names;
  // anything else: a query on `recibo`, opened as a dynaset.
  CReciboSet(CDaoDatabase* pDatabase, const wxString& sql);
  // The same for a query whose `?` stand for `parametros`.
  CReciboSet(CDaoDatabase* pDatabase, const wxString& sql,
             const std::vector<COleVariant>& parametros);
  ~CReciboSet() override;

  wxString GetDefaultDBName() override;
  wxString GetDefaultSQL() override;  // "[recibo]"
  void DoFieldExchange(CDaoFieldExchange* pFX) override;

  // Starts a new receipt: texts empty, the current tax names, numbers 0,
  // flags off, `iSPrimero` on. Amounts and dates are left for the caller.
  // Database errors reach the caller.
  void NuevoRegistro();
  // Saves the pending row; a database error is shown and goes no further.
  void GuardarRegistro();

  static constexpr int kNumeroCampos = CamposRecibo::kNumeroCampos;
};
