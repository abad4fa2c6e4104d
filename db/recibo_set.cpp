/*
 * Opens receipts as a table or as a query, and gives new ones their starting values. The exchange
 * of columns is handed to IntercambiarCamposRecibo. A new receipt takes NuevoRegistro, then the
 * caller's amounts and dates, then GuardarRegistro.
 */
#include "db/recibo_set.h"

#include "common/impuestos.h"
#include "db/recordset_tipado.h"

CReciboSet::CReciboSet(CDaoDatabase* pDatabase, const wxString& sql)
    : CReciboSet(pDatabase, sql, std::vector<COleVariant>()) {}

CReciboSet::CReciboSet(CDaoDatabase* pDatabase, const wxString& sql,
                       const std::vector<COleVariant>& parametros)
    : CDaoRecordset(pDatabase) {
  m_nFields = kNumeroCampos;
  // Emptiness is tested first because sql[0] needs a character. "[copia]" opens that table, while
  // "SELECT ..." opens a dynaset, the one case in which parametros are used.
  if (sql.empty())
    AbrirRecordsetTipado(*this, dbOpenTable, L"[recibo]");
  else if (sql[0] == '[')
    AbrirRecordsetTipado(*this, dbOpenTable, sql);
  else
    AbrirRecordsetTipado(*this, dbOpenDynaset, sql, parametros);
}

CReciboSet::~CReciboSet() { CerrarRecordsetSinExcepcion(*this); }

wxString CReciboSet::GetDefaultDBName() { return wxString(); }

wxString CReciboSet::GetDefaultSQL() { return L"[recibo]"; }

void CReciboSet::DoFieldExchange(CDaoFieldExchange* pFX) {
  pFX->SetFieldType(CDaoFieldExchange::outputColumn);
  IntercambiarCamposRecibo(pFX);
}

void CReciboSet::NuevoRegistro() {
  // When this raises, the members keep their values, as nothing below runs.
  AddNew();
  m_ref_inmueble = 0;
  m_codref.clear();
  m_direccion.clear();
  m_piso.clear();
  m_localidad.clear();
  m_arrendador.clear();
  m_nom_arrendatario.clear();
  m_doc_arrendatario_tipo.clear();
  m_doc_arrendatario_num.clear();
  m_concepto.clear();
  m_otro_concepto1.clear();
  m_otro_concepto2.clear();
  m_otro_concepto3.clear();
  m_impuesto1 = LeerNombreImpuesto1();
  m_impuesto2 = LeerNombreImpuesto2();
  m_is_recibo_banco = false;
  m_is_recibo_fisico = false;
  m_is_recibo_numerar = false;
  m_is_recibo_seleccionado = false;
  m_banco.clear();
  m_sucursal.clear();
  m_dc.clear();
  m_ccc.clear();
  m_notas.clear();
  m_numero_recibo = 0;
  m_estado = 0;
  m_nota_recibo.clear();
  m_iban.clear();
  m_cp.clear();
  m_bic.clear();
  m_iSPrimero = true;
  m_tipoPersona = 0;
  m_localidadinquilino.clear();
  m_cpinquilino.clear();
}

// The result is dropped: after a failed save the user has seen the error and the row is still
// pending, but the caller gets no sign of it from this call.
void CReciboSet::GuardarRegistro() { GuardarMostrandoError(*this); }
