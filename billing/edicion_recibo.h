#pragma once
// What the receipt editor does with one receipt row, without windows: the
// texts it shows, how typed amounts are read, rounded and totalled, and
// what it writes back into the row's members.
#include <wx/string.h>

#include "platform/ole_currency.h"

struct CamposRecibo;

// Amounts of the editor, in the order of the receipt's columns.
enum ImporteEditor { ImpRenta, ImpOtro1, ImpOtro2, ImpOtro3, ImpIva, ImpIrpf, kNumImportesEditor };
// Concept texts: concepto and otro_concepto1 to 3.
constexpr int kNumConceptosEditor = 4;

// The editor's values, as the controls hold them.
struct ValoresEditorRecibo {
  wxString cliente;           // nom_arrendatario (shown only)
  wxString documentoTipo;     // doc_arrendatario_tipo
  wxString documentoNumero;   // doc_arrendatario_num
  wxString numero;            // numero_recibo
  wxString fechaCobro;        // shown only, the user's date form
  wxString fechaFacturacion;  // shown only
  wxString notas;
  wxString banco, sucursal, dc, cuenta;
  wxString conceptos[kNumConceptosEditor];
  wxString impuesto1, impuesto2;
  wxString importes[kNumImportesEditor];  // Spanish amount texts
  wxString total;
  bool reciboBanco = false;
  bool reciboFisico = false;
};

// Shown when the account's control digits do not verify.
extern const wxString kAvisoCuentaNoVerifica;
// Receipt number empty or not a number.
extern const wxString kMensajeEspecifiqueEntero;
// "Aceptar" when the receipt could not be edited or saved.
extern const wxString kMensajeReciboNoGuardado;

// The values of a receipt row; amounts rounded to cents and written the
// Spanish way, the total of the six, the dates as dates only. The stored
// control digits are kept as they are, whether they verify or not.
ValoresEditorRecibo CargarValoresEditor(const CamposRecibo& recibo);

// A typed amount, read and rounded half away from zero to cents ("12,345"
// gives 12.35, "(3,00)" gives -3.00; characters that are not part of an
// amount are skipped).
COleCurrency LeerImporteEditor(const wxString& texto);
// The same amount written back the Spanish way.
wxString NormalizarImporteEditor(const wxString& texto);
// The rounded sum of six typed amounts, written the Spanish way.
wxString TotalImportesEditor(const wxString (&importes)[kNumImportesEditor]);

// True when the control digits verify the account, or when there is no
// account number to check.
bool CuentaEditorVerifica(const wxString& banco, const wxString& sucursal, const wxString& dc,
                          const wxString& cuenta);

// Puts the values into the row's members (its edit buffer): number, flags,
// notes, account, identity document, concepts, tax names and the six
// amounts rounded to cents; the client's name as shown. The dates are never
// written. An empty or non-numeric receipt number gives
// kMensajeEspecifiqueEntero and changes nothing; otherwise the empty text.
wxString AplicarValoresEditor(const ValoresEditorRecibo& valores, CamposRecibo& recibo);
