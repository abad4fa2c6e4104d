/*
 * Opens the table as soon as the object is built and closes it on destruction, showing errors
 * instead of raising them; in between, an exchange carries the single column to or from
 * m_localidad.
 */
#include "db/localidad_set.h"

#include "db/recordset_tipado.h"

CLocalidadSet::CLocalidadSet(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase) {
  m_nFields = kNumeroCampos;
  AbrirRecordsetTipado(*this, dbOpenTable, L"localidad");
}

CLocalidadSet::~CLocalidadSet() { CerrarRecordsetSinExcepcion(*this); }

wxString CLocalidadSet::GetDefaultDBName() { return wxString(); }

wxString CLocalidadSet::GetDefaultSQL() { return L"[localidad]"; }

void CLocalidadSet::DoFieldExchange(CDaoFieldExchange* pFX) {
  pFX->SetFieldType(CDaoFieldExchange::outputColumn);
  DFX_Text(pFX, "[localidad]", m_localidad, 30);
}
