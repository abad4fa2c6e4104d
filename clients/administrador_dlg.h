#pragma once
// The administrator form "Datos Administrador": browses, changes, adds and
// deletes the rows of table `administrador`, the named contacts a client can
// have. It always edits one row; "<", ">", "Nuevo" and "Aceptar" store it
// first, "Salir" and Escape leave without storing, and Enter in a one-line
// field does what "Aceptar" does.
//
// Run it modally with no parent, the database and the administrator the
// caller has chosen (an empty text for none); nothing is read back:
//   CAdministradorDlg dlg(nullptr, pDatabase, strAdministrador);
//   dlg.DoModal();
#include <memory>

#include "dialogos/simple_dlg.h"
#include "clients/administrador_logica.h"
#include "clients/campos_persona.h"

class CDaoDatabase;
class wxButton;

constexpr int IDD_ADMINISTRADOR = 337;
constexpr int IDC_ADMIN_NOMBRE = IDC_PERSONA_NOMBRE;                      // 1000
constexpr int IDC_ADMIN_DIRECCION = IDC_PERSONA_DIRECCION;                // 1002
constexpr int IDC_ADMIN_PISO = IDC_PERSONA_PISO;                          // 1003
constexpr int IDC_ADMIN_LOCALIDAD = IDC_PERSONA_LOCALIDAD;                // 1004
constexpr int IDC_ADMIN_CP = IDC_PERSONA_CP;                              // 1005
constexpr int IDC_ADMIN_DOCUMENTO_NUMERO = IDC_PERSONA_DOCUMENTO_NUMERO;  // 1007
constexpr int IDC_ADMIN_TELEFONO_CASA = IDC_PERSONA_TELEFONO_CASA;        // 1009
constexpr int IDC_ADMIN_TELEFONO_MOVIL = IDC_PERSONA_TELEFONO_MOVIL;      // 1010
constexpr int IDC_ADMIN_NOTAS = IDC_PERSONA_NOTAS;                        // 1011
constexpr int IDC_ADMIN_SIGUIENTE = 1012;
constexpr int IDC_ADMIN_BORRAR = 1016;
constexpr int IDC_ADMIN_DOCUMENTO_TIPO = IDC_PERSONA_DOCUMENTO_TIPO;      // 1017
constexpr int IDC_ADMIN_ANTERIOR = 1018;
constexpr int IDC_ADMIN_ACEPTAR = 1020;
constexpr int IDC_ADMIN_NUEVO = 1021;
constexpr int IDC_ADMIN_VIA = IDC_PERSONA_VIA;                            // 1095
// "Salir" is the form's cancel button (wxID_CANCEL).

class CAdministradorDlg : public CDialogoSimple {
 public:
  CAdministradorDlg(wxWindow* pParent, CDaoDatabase* pDatabase, const wxString& strAdministrador);
  ~CAdministradorDlg() override;

  // Shows the form modally; wxID_CANCEL however it ends, or wxID_ABORT at
  // once, showing nothing, when its record set could not be opened.
  int DoModal() override;

  DatosAdministrador m_datos;  // the working copy of the controls
  wxString m_strAdministrador;  // the name the caller passed

  bool TransferDataToWindow() override;    // shows the current row
  bool TransferDataFromWindow() override;  // takes the controls into the row

 protected:
  void OnInitDialog(wxInitDialogEvent& evento);
  void OnCancel();
  void OnBnClickedAnterior();
  void OnBnClickedSiguiente();
  void OnBnClickedNuevo();
  void OnBnClickedAceptar();
  void OnBnClickedBorrar();
  void OnBnClickedSalir();

  bool GuardarRegistro();
  void IniciarEdicion();
  void ModoLectura(bool bSoloLectura);
  void ActivarBotones();

 private:
  void Terminar();

  std::unique_ptr<ModeloAdministrador> m_pModelo;
  bool m_bTerminado = false;

  CamposPersona m_campos;
  wxButton* m_pAnterior = nullptr;
  wxButton* m_pSiguiente = nullptr;
  wxButton* m_pNuevo = nullptr;
  wxButton* m_pBorrar = nullptr;
};
