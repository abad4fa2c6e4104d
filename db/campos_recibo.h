#pragma once
// The 44 receipt columns that the receipt set and the work-table set both
// bind (the two tables carry the same columns), as members named after their
// columns, with the exchange in binding order. The start values are those
// both sets hold before their first row is read.
#include <wx/string.h>

#include "platform/dao/dao_recordset.h"
#include "platform/ole_currency.h"
#include "platform/ole_datetime.h"

struct CamposRecibo {
  long m_ref = 0;
  long m_ref_inmueble = 0;
  wxString m_codref;
  wxString m_direccion;
  wxString m_piso;
  wxString m_localidad;
  wxString m_arrendador;
  wxString m_nom_arrendatario;
  wxString m_doc_arrendatario_tipo;
  wxString m_doc_arrendatario_num;
  COleDateTime m_fecha_facturacion;
  COleDateTime m_fecha_cobro;
  COleCurrency m_renta;
  COleCurrency m_iva;
  COleCurrency m_irpf;
  COleCurrency m_otro_importe1;
  COleCurrency m_otro_importe2;
  COleCurrency m_otro_importe3;
  wxString m_concepto;
  wxString m_otro_concepto1;
  wxString m_otro_concepto2;
  wxString m_otro_concepto3;
  wxString m_impuesto1;
  wxString m_impuesto2;
  bool m_is_recibo_banco = false;
  bool m_is_recibo_fisico = false;
  bool m_is_recibo_numerar = false;
  bool m_is_recibo_seleccionado = false;
  wxString m_banco;
  wxString m_sucursal;
  wxString m_dc;
  wxString m_ccc;
  wxString m_notas;
  long m_numero_recibo = 0;
  long m_estado = 0;
  wxString m_nota_recibo;
  wxString m_iban;
  wxString m_cp;
  wxString m_bic;
  bool m_iSPrimero = true;
  long m_tipoPersona = 0;
  COleDateTime m_fecha_FirmaSEPA;
  wxString m_localidadinquilino;
  wxString m_cpinquilino;

  static constexpr int kNumeroCampos = 44;

  void IntercambiarCamposRecibo(CDaoFieldExchange* pFX);
};
