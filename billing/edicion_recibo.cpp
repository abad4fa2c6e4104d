/*
 * Turns a receipt row into the texts an editor shows, and those texts back into the row.
 * CargarValoresEditor goes one way and AplicarValoresEditor the other, while the helpers between
 * them read, tidy and total amounts given as text. Amounts travel as arrays indexed by
 * ImporteEditor, and the two Importes overloads are where that order meets the row's members, so a
 * change to the enum's order must be made in both.
 */
#include "billing/edicion_recibo.h"

#include <array>

#include "common/validacion_campos.h"
#include "common/identificadores.h"
#include "common/importes_recibo.h"
#include "common/moneda.h"
#include "db/campos_recibo.h"

const wxString kAvisoCuentaNoVerifica = wxString::FromUTF8(
    "Los dígitos de control no corresponden a la cuenta: revise la cuenta bancaria.");
const wxString kMensajeEspecifiqueEntero = "Especifique un entero.";
const wxString kMensajeReciboNoGuardado =
    wxString::FromUTF8("No se ha guardado ningún cambio de este recibo.");

namespace {

// The six amount members in the order of ImporteEditor.
std::array<COleCurrency*, kNumImportesEditor> Importes(CamposRecibo& r) {
  // These point into r, so writing through them changes the row; they last no longer than r does.
  return {&r.m_renta, &r.m_otro_importe1, &r.m_otro_importe2, &r.m_otro_importe3, &r.m_iva, &r.m_irpf};
}

std::array<COleCurrency, kNumImportesEditor> Importes(const CamposRecibo& r) {
  return {r.m_renta, r.m_otro_importe1, r.m_otro_importe2, r.m_otro_importe3, r.m_iva, r.m_irpf};
}

// The total the editor shows: empty while an amount of the receipt is empty,
// as the amount itself is shown.
COleCurrency SumaRedondeada(const std::array<COleCurrency, kNumImportesEditor>& i) {
  // ImportesRecibo takes its amounts in another order, with IVA and IRPF ahead of the other three.
  // All six have one type, so a swap here would compile unnoticed.
  const ImportesRecibo importes{i[ImpRenta], i[ImpIva], i[ImpIrpf], i[ImpOtro1], i[ImpOtro2], i[ImpOtro3]};
  return RedondearCentimos(importes.TotalSinVacios());
}

}  // namespace

ValoresEditorRecibo CargarValoresEditor(const CamposRecibo& r) {
  ValoresEditorRecibo v;
  v.cliente = r.m_nom_arrendatario;
  v.documentoTipo = r.m_doc_arrendatario_tipo;
  v.documentoNumero = r.m_doc_arrendatario_num;
  v.numero = wxString::Format("%ld", r.m_numero_recibo);
  v.fechaCobro = r.m_fecha_cobro.Format(VAR_DATEVALUEONLY);
  v.fechaFacturacion = r.m_fecha_facturacion.Format(VAR_DATEVALUEONLY);
  v.notas = r.m_notas;
  v.banco = r.m_banco;
  v.sucursal = r.m_sucursal;
  v.dc = r.m_dc;
  v.cuenta = r.m_ccc;
  v.conceptos[0] = r.m_concepto;
  v.conceptos[1] = r.m_otro_concepto1;
  v.conceptos[2] = r.m_otro_concepto2;
  v.conceptos[3] = r.m_otro_concepto3;
  v.impuesto1 = r.m_impuesto1;
  v.impuesto2 = r.m_impuesto2;
  std::array<COleCurrency, kNumImportesEditor> redondeados = Importes(r);
  // Each amount is rounded before the sum, so the total agrees with the figures shown: 10.004 and
  // 10.004 show as 10.00 each and add up to 20.00, where the raw sum 20.008 would round to 20.01.
  for (int i = 0; i < kNumImportesEditor; ++i) {
    redondeados[i] = RedondearCentimos(redondeados[i]);
    v.importes[i] = FormatearImporte(redondeados[i]);
  }
  v.total = FormatearImporte(SumaRedondeada(redondeados));
  v.reciboBanco = r.m_is_recibo_banco;
  v.reciboFisico = r.m_is_recibo_fisico;
  return v;
}

COleCurrency LeerImporteEditor(const wxString& texto) {
  COleCurrency importe;
  if (!LeerImporteCampo(texto, importe)) return COleCurrency();
  return importe;
}

wxString NormalizarImporteEditor(const wxString& texto) {
  COleCurrency importe;
  // Text that cannot be read comes back as typed, whereas LeerImporteEditor turns it into a
  // default COleCurrency.
  if (!LeerImporteCampo(texto, importe)) return texto;
  return FormatearImporte(importe);
}

wxString TotalImportesEditor(const wxString (&importes)[kNumImportesEditor]) {
  std::array<COleCurrency, kNumImportesEditor> valores;
  for (int i = 0; i < kNumImportesEditor; ++i) valores[i] = LeerImporteEditor(importes[i]);
  return FormatearImporte(SumaRedondeada(valores));
}

bool CuentaEditorVerifica(const wxString& banco, const wxString& sucursal, const wxString& dc,
                          const wxString& cuenta) {
  return cuenta.empty() || ValidarCCC(banco, sucursal, dc, cuenta);
}

wxString AplicarValoresEditor(const ValoresEditorRecibo& v, CamposRecibo& r) {
  int numero = 0;
  // Stands before the first assignment, so a refused number leaves r whole; a new check belongs
  // above the assignments as well. 0 is accepted, -1 is not.
  if (!validacion::TextoAEnteroEstricto(v.numero, numero) || numero < 0) return kMensajeEspecifiqueEntero;
  r.m_numero_recibo = numero;
  r.m_is_recibo_banco = v.reciboBanco;
  r.m_is_recibo_fisico = v.reciboFisico;
  r.m_notas = v.notas;
  r.m_banco = v.banco;
  r.m_sucursal = v.sucursal;
  r.m_dc = v.dc;
  r.m_ccc = v.cuenta;
  r.m_nom_arrendatario = v.cliente;
  r.m_doc_arrendatario_tipo = v.documentoTipo;
  r.m_doc_arrendatario_num = v.documentoNumero;
  r.m_concepto = v.conceptos[0];
  r.m_otro_concepto1 = v.conceptos[1];
  r.m_otro_concepto2 = v.conceptos[2];
  r.m_otro_concepto3 = v.conceptos[3];
  r.m_impuesto1 = v.impuesto1;
  r.m_impuesto2 = v.impuesto2;
  // r is not const here, so this is the overload giving pointers, and the loop writes into the
  // row. v.total is not written back, as it follows from the six amounts.
  const auto importes = Importes(r);
  for (int i = 0; i < kNumImportesEditor; ++i) *importes[i] = LeerImporteEditor(v.importes[i]);
  return wxString();
}
