/*
 * Reads the report copy of the client table through the field list it shares with the client set,
 * so both bind those columns in the same way.
 */
#include "db/informe_inmueble_set.h"

#include "db/recordset_tipado.h"

CInformeInmuebleSet::CInformeInmuebleSet(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase) {
  m_nFields = kNumeroCampos;
  AbrirRecordsetTipado(*this, dbOpenTable, L"informe_inmueble");
}

CInformeInmuebleSet::~CInformeInmuebleSet() { CerrarRecordsetSinExcepcion(*this); }

wxString CInformeInmuebleSet::GetDefaultDBName() { return wxString(); }

wxString CInformeInmuebleSet::GetDefaultSQL() { return L"[informe_inmueble]"; }

void CInformeInmuebleSet::DoFieldExchange(CDaoFieldExchange* pFX) {
  pFX->SetFieldType(CDaoFieldExchange::outputColumn);
  // The field count is the shared list's own, so a column exchanged here besides these would need
  // a larger count.
  IntercambiarCamposInmueble(pFX);
}
