/*
 * Opens the picture table and carries its rows to and from members; a new row is started with
 * NuevoRegistro, given its values by the caller, then written with GuardarRegistro.
 */
#include "db/imagen_set.h"

#include "db/recordset_tipado.h"

CImagenSet::CImagenSet(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase) {
  m_fecha = COleDateTime::GetCurrentTime();
  // One for each DFX call below; a column added there needs this count raised too.
  m_nFields = kNumeroCampos;
  AbrirRecordsetTipado(*this, dbOpenTable, L"Imagen");
}

CImagenSet::~CImagenSet() { CerrarRecordsetSinExcepcion(*this); }

wxString CImagenSet::GetDefaultDBName() { return wxString(); }

wxString CImagenSet::GetDefaultSQL() { return L"[imagen]"; }

void CImagenSet::DoFieldExchange(CDaoFieldExchange* pFX) {
  pFX->SetFieldType(CDaoFieldExchange::outputColumn);
  DFX_Long(pFX, "[ref]", m_ref);
  DFX_Text(pFX, "[codref]", m_codref);
  DFX_DateTime(pFX, "[fecha]", m_fecha);
  DFX_Text(pFX, "[titulo]", m_titulo);
  DFX_Text(pFX, "[descripcion]", m_descripcion);
  DFX_Text(pFX, "[notas]", m_notas);
  DFX_Long(pFX, "[is_modificado]", m_is_modificado);
}

void CImagenSet::NuevoRegistro() {
  // AddNew goes first so that the values below belong to the pending row; if it raises, none of
  // them is assigned.
  AddNew();
  m_codref.clear();
  m_fecha = COleDateTime::GetCurrentTime();
  m_titulo.clear();
  m_descripcion.clear();
  m_notas.clear();
  m_is_modificado = 0;
}

bool CImagenSet::GuardarRegistro() { return GuardarMostrandoError(*this); }
