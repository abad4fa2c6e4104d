/*
 * Binds the three columns of the billing run table to members, with the table opened in the
 * constructor and closed in the destructor.
 */
#include "db/facturacion_set.h"

#include "db/recordset_tipado.h"

CFacturacionSet::CFacturacionSet(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase) {
  // Has to match the number of DFX calls in DoFieldExchange, and be set before the open.
  m_nFields = kNumeroCampos;
  AbrirRecordsetTipado(*this, dbOpenTable, L"facturacion");
}

CFacturacionSet::~CFacturacionSet() { CerrarRecordsetSinExcepcion(*this); }

wxString CFacturacionSet::GetDefaultDBName() { return wxString(); }

wxString CFacturacionSet::GetDefaultSQL() { return L"[facturacion]"; }

void CFacturacionSet::DoFieldExchange(CDaoFieldExchange* pFX) {
  pFX->SetFieldType(CDaoFieldExchange::outputColumn);
  DFX_Long(pFX, "[ref]", m_ref);
  DFX_DateTime(pFX, "[fecha]", m_fecha);
  DFX_Text(pFX, "[notas]", m_notas);
}
