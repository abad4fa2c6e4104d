#pragma once
// The work table `emision_recibo`: copies of the receipts a review, print
// run, bank file, export or report works on. Always a dynaset.
#include <wx/string.h>

#include "db/campos_recibo.h"
#include "platform/dao/dao.h"

class CEmisionReciboSet : public CDaoRecordset, public CamposRecibo {
 public:
  // sql empty or beginning with "[": every row of the work table in the
  // receipt order of the settings (read anew each time); anything else: the
  // query as given.
  CEmisionReciboSet(CDaoDatabase* pDatabase, const wxString& sql);
  ~CEmisionReciboSet() override;

  wxString GetDefaultDBName() override;
  wxString GetDefaultSQL() override;  // "[emision_recibo]"
  void DoFieldExchange(CDaoFieldExchange* pFX) override;

  // Saves the pending row; a database error is shown and goes no further.
  void GuardarRegistro();
  // Sum of the six amounts of the current row with the currency rules: a
  // null amount makes it null, else an invalid one or an overflow invalid.
  COleCurrency CalcularTotal() const;

  static constexpr int kNumeroCampos = CamposRecibo::kNumeroCampos;
};
