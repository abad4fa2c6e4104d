#pragma once
// What both bank files take from a receipt: the fields of a receipt or
// client row that the fixed-width file and the SEPA file read alike. Each
// writer's own record (DatosReciboBanco, DatosReciboSepa) adds what only it
// needs; both are filled from their row through CopiarDatosReciboComun.
#include <wx/string.h>

#include "common/importes_recibo.h"
#include "platform/ole_currency.h"
#include "platform/ole_datetime.h"

struct DatosReciboComun {
  long ref = 0;                    // the receipt's or the client's number
  wxString codref;                 // the client's reference code (the SEPA mandate)
  wxString direccion;
  wxString piso;
  wxString localidad;
  wxString arrendador;             // the issuer's name
  wxString nom_arrendatario;       // the account holder
  wxString doc_arrendatario_tipo;
  wxString doc_arrendatario_num;
  COleDateTime fecha_cobro;
  COleCurrency renta;              // the six amounts, each with its sign
  COleCurrency iva;
  COleCurrency irpf;               // negative for a withholding
  COleCurrency otro_importe1;
  COleCurrency otro_importe2;
  COleCurrency otro_importe3;
  wxString concepto;
  wxString otro_concepto1;         // the labels of the three further amounts
  wxString otro_concepto2;
  wxString otro_concepto3;
  int is_recibo_banco = 0;
  int is_recibo_fisico = 0;
  int is_recibo_numerar = 0;
  wxString banco;                  // the holder's account: bank, branch,
  wxString sucursal;               // control digits and number
  wxString dc;
  wxString ccc;
  wxString notas;
  long numero_recibo = 0;          // 0 for a receipt without number

  ImportesRecibo Importes() const { return {renta, iva, irpf, otro_importe1, otro_importe2, otro_importe3}; }
};

// The fields of a row that names them as the receipt and the client columns
// both do (m_ref, m_codref, ... m_notas), copied as they stand. The number,
// the dates and what else only one kind of row has are the caller's.
template <class Fila>
void CopiarDatosReciboComun(const Fila& f, DatosReciboComun& d) {
  d.ref = f.m_ref;
  d.codref = f.m_codref;
  d.direccion = f.m_direccion;
  d.piso = f.m_piso;
  d.localidad = f.m_localidad;
  d.arrendador = f.m_arrendador;
  d.nom_arrendatario = f.m_nom_arrendatario;
  d.doc_arrendatario_tipo = f.m_doc_arrendatario_tipo;
  d.doc_arrendatario_num = f.m_doc_arrendatario_num;
  d.renta = f.m_renta;
  d.iva = f.m_iva;
  d.irpf = f.m_irpf;
  d.otro_importe1 = f.m_otro_importe1;
  d.otro_importe2 = f.m_otro_importe2;
  d.otro_importe3 = f.m_otro_importe3;
  d.concepto = f.m_concepto;
  d.otro_concepto1 = f.m_otro_concepto1;
  d.otro_concepto2 = f.m_otro_concepto2;
  d.otro_concepto3 = f.m_otro_concepto3;
  d.is_recibo_banco = f.m_is_recibo_banco ? 1 : 0;
  d.is_recibo_fisico = f.m_is_recibo_fisico ? 1 : 0;
  d.is_recibo_numerar = f.m_is_recibo_numerar ? 1 : 0;
  d.banco = f.m_banco;
  d.sucursal = f.m_sucursal;
  d.dc = f.m_dc;
  d.ccc = f.m_ccc;
  d.notas = f.m_notas;
}
