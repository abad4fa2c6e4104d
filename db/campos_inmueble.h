#pragma once
// The 58 client columns that the client set and the client-report set both
// bind, as members named after their columns, with the exchange in binding
// order. The sets give these members their start values.
#include <wx/string.h>

#include "platform/dao/dao_recordset.h"
#include "platform/ole_currency.h"
#include "platform/ole_datetime.h"

struct CamposInmueble {
  long m_ref = 0;
  wxString m_codref;
  wxString m_via;
  wxString m_direccion;
  wxString m_piso;
  wxString m_cp;
  wxString m_localidad;
  wxString m_arrendador;
  long m_ref_arrendador = 0;
  wxString m_nom_arrendatario;
  wxString m_doc_arrendatario_tipo;
  wxString m_doc_arrendatario_num;
  wxString m_nacionalidad_arrendatario;
  COleDateTime m_fecha;
  COleCurrency m_renta;
  COleCurrency m_iva;
  COleCurrency m_irpf;
  COleCurrency m_otro_importe1;
  COleCurrency m_otro_importe2;
  COleCurrency m_otro_importe3;
  wxString m_otro_concepto1;
  wxString m_otro_concepto2;
  wxString m_otro_concepto3;
  bool m_is_recibo_banco = false;
  bool m_is_recibo_fisico = false;
  bool m_is_recibo_numerar = false;
  wxString m_banco;
  wxString m_sucursal;
  wxString m_dc;
  wxString m_ccc;
  wxString m_telefono_casa;
  wxString m_telefono_movil;
  wxString m_notas;
  long m_metros = 0;
  long m_habitaciones = 0;
  long m_cocina_ind = 0;
  wxString m_refcatastral;
  wxString m_direccioninquilino;
  wxString m_email;
  bool m_is_seleccionado = false;
  long m_tipo_inmueble = 0;
  wxString m_equipamiento;
  wxString m_nota_recibo;
  wxString m_concepto;
  wxString m_administrador;
  wxString m_telefono_fax;
  // Billed in January (1) to December (12).
  bool m_is_fac_1 = true;
  bool m_is_fac_2 = true;
  bool m_is_fac_3 = true;
  bool m_is_fac_4 = true;
  bool m_is_fac_5 = true;
  bool m_is_fac_6 = true;
  bool m_is_fac_7 = true;
  bool m_is_fac_8 = true;
  bool m_is_fac_9 = true;
  bool m_is_fac_10 = true;
  bool m_is_fac_11 = true;
  bool m_is_fac_12 = true;

  static constexpr int kNumeroCampos = 58;

  // The 58 DFX calls, `ref` to `is_fac_12` and then `ref_arrendador`.
  void IntercambiarCamposInmueble(CDaoFieldExchange* pFX);
};
