#pragma once
// The receipt editor: changes one receipt of the work table in place (its
// number, bank and paper flags, notes, the client's account and identity
// document, the four concepts, the two tax names and the six amounts) and
// prints it on paper as a receipt or an A4 invoice with the values on
// screen.
//
// The caller passes a work-table set standing on the receipt:
//
//   CModificarReciboDlg dlg(nullptr, pRecibos, pDB);
//   if (dlg.DoModal() == wxID_OK) ...   // the row is saved
//
// "Aceptar" saves the row and ends with wxID_OK; cancelling saves nothing.
// A row that cannot be edited or saved is not saved: "Aceptar" then says so
// and ends with wxID_CANCEL.
// Printing saves nothing either. The set stays on the same row. Copying the
// work table back into `recibo` is the caller's business.
#include "dialogos/simple_dlg.h"
#include "billing/edicion_recibo.h"

class wxCheckBox;
class wxComboBox;
class wxStaticText;
class wxTextCtrl;
class CDaoDatabase;
class CEmisionReciboSet;

constexpr int IDD_MODIFICAR_RECIBO = 166;
constexpr int IDC_RECIBO_CLIENTE = 1040;
constexpr int IDC_RECIBO_DOCUMENTO_TIPO = 1353;
constexpr int IDC_RECIBO_DOCUMENTO_NUMERO = 1352;
constexpr int IDC_RECIBO_NUMERO = 1114;
constexpr int IDC_RECIBO_FECHA_COBRO = 1112;
constexpr int IDC_RECIBO_FECHA_FACTURACION = 1113;
constexpr int IDC_RECIBO_BANCO = 1086;   // check box "Recibo Banco"
constexpr int IDC_RECIBO_FISICO = 1085;  // check box "Recibo Físico"
constexpr int IDC_RECIBO_NOTAS = 1027;
constexpr int IDC_RECIBO_ENTIDAD = 1036;
constexpr int IDC_RECIBO_SUCURSAL = 1037;
constexpr int IDC_RECIBO_DC = 1038;
constexpr int IDC_RECIBO_CUENTA = 1039;
constexpr int IDC_RECIBO_CONCEPTO = 1057;
constexpr int IDC_RECIBO_RENTA = 1043;
constexpr int IDC_RECIBO_OTRO_CONCEPTO1 = 1042;
constexpr int IDC_RECIBO_OTRO_IMPORTE1 = 1044;
constexpr int IDC_RECIBO_OTRO_CONCEPTO2 = 1045;
constexpr int IDC_RECIBO_OTRO_IMPORTE2 = 1046;
constexpr int IDC_RECIBO_OTRO_CONCEPTO3 = 1047;
constexpr int IDC_RECIBO_OTRO_IMPORTE3 = 1048;
constexpr int IDC_RECIBO_IMPUESTO1 = 1052;
constexpr int IDC_RECIBO_IVA = 1049;
constexpr int IDC_RECIBO_IMPUESTO2 = 1053;
constexpr int IDC_RECIBO_IRPF = 1050;
constexpr int IDC_RECIBO_TOTAL = 1051;
constexpr int IDC_RECIBO_IMPRIMIR_RECIBO = 1088;
constexpr int IDC_RECIBO_IMPRIMIR_FACTURA = 1089;
constexpr int IDC_RECIBO_AVISO_CUENTA = 1090;  // the warning under the account

class CModificarReciboDlg : public CDialogoSimple {
 public:
  // Starts editing the set's current row; an error there is shown and the
  // editor still opens.
  CModificarReciboDlg(wxWindow* pParent, CEmisionReciboSet* pRecibos, CDaoDatabase* pBaseDatos);
  ~CModificarReciboDlg() override;

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

  // The handlers.
  void OnOK();
  void OnCancel();
  void OnBnClickedImprimirRecibo();
  void OnBnClickedImprimirFactura();
  void OnEnChangeImporte();
  void OnEnKillfocusImporte();
  // Reads the amounts on screen, rounds and shows them again with their
  // total, and puts them with the client's name and document into the
  // row's edit buffer.
  void CopiarAlRegistro();
  // Every amount field holds an amount; the first that does not is refused
  // and keeps the focus.
  bool ComprobarImportes();

  // What a refusal calls the amount field of ImporteEditor i.
  wxString NombreImporte(int i) const;

  // The amount field of ImporteEditor i, the concept field of concept i.
  wxTextCtrl* Importe(int i) const { return m_pImportes[i]; }
  wxTextCtrl* Concepto(int i) const { return m_pConceptos[i]; }
  wxTextCtrl* Campo(int id) const;

  CEmisionReciboSet* Recibos;
  CDaoDatabase* BaseDatos;

 private:
  void CrearControles();
  void ActualizarAvisoCuenta();
  // Drops the pending edit of the row, if any.
  void AbandonarEdicion();
  // The values on screen, into the row's edit buffer; the message when the
  // receipt number is refused, else empty.
  wxString TomarValores();
  // Finds the receipt's issuer for a print; false (with the message shown)
  // when it does not exist.
  bool PrepararImpresion(const wxString& mensajeNoEncontrado, class CPropietarioSet& emisor);

  ValoresEditorRecibo m_valores;
  bool m_bEditando = false;
  wxTextCtrl* m_pImportes[kNumImportesEditor] = {};
  wxTextCtrl* m_pConceptos[kNumConceptosEditor] = {};
  wxTextCtrl* m_pImpuesto1 = nullptr;
  wxTextCtrl* m_pImpuesto2 = nullptr;
  wxTextCtrl* m_pTotal = nullptr;
  wxTextCtrl* m_pCliente = nullptr;
  wxComboBox* m_pDocumentoTipo = nullptr;
  wxTextCtrl* m_pDocumentoNumero = nullptr;
  wxTextCtrl* m_pNumero = nullptr;
  wxTextCtrl* m_pFechaCobro = nullptr;
  wxTextCtrl* m_pFechaFacturacion = nullptr;
  wxTextCtrl* m_pNotas = nullptr;
  wxTextCtrl* m_pBanco = nullptr;
  wxTextCtrl* m_pSucursal = nullptr;
  wxTextCtrl* m_pDc = nullptr;
  wxTextCtrl* m_pCuenta = nullptr;
  wxCheckBox* m_pReciboBanco = nullptr;
  wxCheckBox* m_pReciboFisico = nullptr;
  wxStaticText* m_pAvisoCuenta = nullptr;
};
