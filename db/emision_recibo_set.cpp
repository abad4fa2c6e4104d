/*
 * Opens the receipt work table as a dynaset, either whole in the configured order or through the
 * caller's query, with its columns exchanged by the code inherited from CamposRecibo.
 */
#include "db/emision_recibo_set.h"

#include "common/importes_recibo.h"
#include "db/recordset_tipado.h"
#include "db/sql.h"

CEmisionReciboSet::CEmisionReciboSet(CDaoDatabase* pDatabase, const wxString& sql)
    : CDaoRecordset(pDatabase) {
  m_nFields = kNumeroCampos;
  // The empty test comes first, so sql[0] is read only when a character exists; "[emision_recibo]"
  // takes the sorted select.
  if (sql.empty() || sql[0] == '[')
    AbrirRecordsetTipado(*this, dbOpenDynaset,
                         wxString::Format(L"select * from emision_recibo %s;",
                                          ObtenerOrdenRecibos()));
  else
    AbrirRecordsetTipado(*this, dbOpenDynaset, sql);
}

CEmisionReciboSet::~CEmisionReciboSet() { CerrarRecordsetSinExcepcion(*this); }

wxString CEmisionReciboSet::GetDefaultDBName() { return wxString(); }

wxString CEmisionReciboSet::GetDefaultSQL() { return L"[emision_recibo]"; }

void CEmisionReciboSet::DoFieldExchange(CDaoFieldExchange* pFX) {
  // The field type has to be set before any column is exchanged.
  pFX->SetFieldType(CDaoFieldExchange::outputColumn);
  IntercambiarCamposRecibo(pFX);
}

void CEmisionReciboSet::GuardarRegistro() { GuardarMostrandoError(*this); }

COleCurrency CEmisionReciboSet::CalcularTotal() const {
  return ImportesDeCampos(*this).TotalSinVacios();
}
