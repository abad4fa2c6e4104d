#pragma once
// The issuer form: the one row of `propietario`, the person or business in
// whose name receipts and invoices are made. The user views it, changes it
// or, in a file without issuer, creates it; a confirmation stores the row
// and makes it the issuer of every client and every receipt of the file,
// all in one transaction.
//
// Run it modally with no parent on the document's database:
//   CPropietarioDlg dlg(nullptr, pDatabase);
//   dlg.DoModal();
// Everything it does is written before it ends; nothing is read back.
#include <memory>

#include "dialogos/simple_dlg.h"
#include "clients/campos_persona.h"
#include "clients/propietario_logica.h"

class CDaoDatabase;
class CPropietarioSet;
class wxButton;
class wxTextCtrl;

constexpr int IDD_PROPIETARIO = 130;
constexpr int IDC_PROP_NOMBRE = IDC_PERSONA_NOMBRE;                      // 1000
constexpr int IDC_PROP_DIRECCION = IDC_PERSONA_DIRECCION;                // 1002
constexpr int IDC_PROP_PISO = IDC_PERSONA_PISO;                          // 1003
constexpr int IDC_PROP_LOCALIDAD = IDC_PERSONA_LOCALIDAD;                // 1004
constexpr int IDC_PROP_CP = IDC_PERSONA_CP;                              // 1005
constexpr int IDC_PROP_DATOS_BANCO = 1006;
constexpr int IDC_PROP_DOCUMENTO_NUMERO = IDC_PERSONA_DOCUMENTO_NUMERO;  // 1007
constexpr int IDC_PROP_IBAN = 1008;
constexpr int IDC_PROP_TELEFONO_CASA = IDC_PERSONA_TELEFONO_CASA;        // 1009
constexpr int IDC_PROP_TELEFONO_MOVIL = IDC_PERSONA_TELEFONO_MOVIL;      // 1010
constexpr int IDC_PROP_NOTAS = IDC_PERSONA_NOTAS;                        // 1011
constexpr int IDC_PROP_BIC = 1013;
constexpr int IDC_PROP_ESTADO_CUENTA = 1014;
constexpr int IDC_PROP_DOCUMENTO_TIPO = IDC_PERSONA_DOCUMENTO_TIPO;      // 1017
constexpr int IDC_PROP_MODIFICAR = 1019;
constexpr int IDC_PROP_CONFIRMAR = 1020;
constexpr int IDC_PROP_NOTAS_RECIBO = 1022;
constexpr int IDC_PROP_NUMERO_RECIBO = 1062;
constexpr int IDC_PROP_VIA = IDC_PERSONA_VIA;                            // 1095
constexpr int IDC_PROP_MONEDA = 1448;
constexpr int IDC_PROP_IMPUESTOS = 1449;
// "Salir" is the form's cancel button (wxID_CANCEL); Escape and the close
// box press it, also while it is hidden.

class CPropietarioDlg : public CDialogoSimple {
 public:
  // Opens the form's own record set on the database; a database error is
  // shown here and the form then does nothing (DoModal gives wxID_ABORT).
  CPropietarioDlg(wxWindow* pParent, CDaoDatabase* pDatabase);
  ~CPropietarioDlg() override;

  // Shows the form modally. wxID_CANCEL however it ends, or wxID_ABORT at
  // once, showing nothing, when its record set could not be opened.
  int DoModal() override;
  // Whether the form's record set is open (it is until the form ends).
  bool RecordsetAbierto() const;

  DatosPropietario m_datos;  // the working copy of the controls

  bool TransferDataToWindow() override;    // shows the current row
  bool TransferDataFromWindow() override;  // takes the controls into the row

 protected:
  void OnInitDialog(wxInitDialogEvent& evento);
  void OnCancel();
  void OnBnClickedModificar();
  void OnBnClickedConfirmar();
  void OnBnClickedSalir();
  void OnBnClickedMoneda();
  void OnBnClickedImpuestos();
  void OnEnChangeIban(wxCommandEvent& evento);

  void ModoLectura(bool bSoloLectura);
  void ActivarBotones(bool bVisualizando);
  void IniciarRegistroNuevo();

 private:
  bool TablaVacia() const;
  void Terminar(int resultado);

  CDaoDatabase* m_pDatabase;
  std::unique_ptr<CPropietarioSet> m_pSet;
  bool m_bTerminado = false;

  CamposPersona m_campos;
  wxTextCtrl* m_pNumeroRecibo = nullptr;
  wxTextCtrl* m_pIban = nullptr;
  wxTextCtrl* m_pBic = nullptr;
  wxTextCtrl* m_pDatosBanco = nullptr;
  wxTextCtrl* m_pNotasRecibo = nullptr;
  wxTextCtrl* m_pEstadoCuenta = nullptr;
  wxButton* m_pModificar = nullptr;
  wxButton* m_pConfirmar = nullptr;
  wxButton* m_pSalir = nullptr;
};
