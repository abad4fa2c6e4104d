/*
 * Binds the street table to a single text member and keeps it open from construction to
 * destruction.
 */
#include "db/direccion_set.h"

#include "db/recordset_tipado.h"

CDireccionSet::CDireccionSet(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase) {
  m_nFields = kNumeroCampos;
  AbrirRecordsetTipado(*this, dbOpenTable, L"direccion");
}

CDireccionSet::~CDireccionSet() { CerrarRecordsetSinExcepcion(*this); }

wxString CDireccionSet::GetDefaultDBName() { return wxString(); }

wxString CDireccionSet::GetDefaultSQL() { return L"[direccion]"; }

void CDireccionSet::DoFieldExchange(CDaoFieldExchange* pFX) {
  pFX->SetFieldType(CDaoFieldExchange::outputColumn);
  // The same 50 as the column's width check in the schema; the two change together.
  DFX_Text(pFX, "[direccion]", m_direccion, 50);
}
