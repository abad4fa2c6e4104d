#pragma once
// The picture records: browses, adds, deletes and edits the rows of table
// `imagen`, and chooses the picture of each. It always edits one row; "<",
// ">" and "Nuevo" store it first, and the row being edited is stored when
// the dialog is destroyed, however it ended ("Aceptar" and Enter take the
// controls first, "Cancelar" and Escape do not).
//
// Run it modally with no parent on the document's database:
//   CDlgImagen dlg(nullptr, pDatabase);
//   dlg.DoModal();
#include <memory>

#include "dialogos/simple_dlg.h"
#include "clients/imagen_logica.h"

class CBotonGrafico;
class CDaoDatabase;
class CCampoFecha;
class wxTextCtrl;

constexpr int IDD_DLG_IMAGEN = 553;
constexpr int IDC_IMAGEN_ROTULO_REFERENCIA = 1062;
constexpr int IDC_IMAGEN_REFERENCIA = 1063;
constexpr int IDC_IMAGEN_ROTULO_TITULO = 1064;
constexpr int IDC_IMAGEN_TITULO = 1065;
constexpr int IDC_IMAGEN_ROTULO_DESCRIPCION = 1066;
constexpr int IDC_IMAGEN_DESCRIPCION = 1067;
constexpr int IDC_IMAGEN_ROTULO_NOTAS = 1068;
constexpr int IDC_IMAGEN_NOTAS = 1069;
constexpr int IDC_IMAGEN_ANTERIOR = 1448;
constexpr int IDC_IMAGEN_SIGUIENTE = 1449;
constexpr int IDC_IMAGEN_NUEVO = 1450;
constexpr int IDC_IMAGEN_BORRAR = 1451;
constexpr int IDC_IMAGEN_SELECCIONAR = 1452;
constexpr int IDC_IMAGEN_CUADRO = 1568;
constexpr int IDC_IMAGEN_FECHA = 1599;
// "Aceptar" and "Cancelar" are wxID_OK and wxID_CANCEL.

class CDlgImagen : public CDialogoSimple {
 public:
  CDlgImagen(wxWindow* pParent, CDaoDatabase* pDatabase);
  // Stores the row being edited, as last taken, and closes the record set.
  ~CDlgImagen() override;

  // Shows the dialog modally: wxID_OK or wxID_CANCEL, or wxID_ABORT at
  // once, showing nothing, when its record set could not be opened.
  int DoModal() override;

  DatosImagen m_datos;  // the working copy of the controls

  bool TransferDataToWindow() override;    // shows the current row
  bool TransferDataFromWindow() override;  // takes the controls into the row

  CBotonGrafico* Cuadro() const { return m_pCuadro; }

 protected:
  void OnInitDialog(wxInitDialogEvent& evento);
  void OnOK();
  void OnCancel();
  void OnBnClickedAnterior();
  void OnBnClickedSiguiente();
  void OnBnClickedNuevo();
  void OnBnClickedBorrar();
  void OnBnClickedSeleccionarImagen();

  bool GuardarRegistro();
  void IniciarEdicion();

 private:
  void MostrarImagen();

  std::unique_ptr<ModeloImagen> m_pModelo;
  bool m_bCuadroCreado = false;

  wxTextCtrl* m_pReferencia = nullptr;
  wxTextCtrl* m_pTitulo = nullptr;
  wxTextCtrl* m_pDescripcion = nullptr;
  wxTextCtrl* m_pNotas = nullptr;
  CCampoFecha* m_pFecha = nullptr;
  CBotonGrafico* m_pCuadro = nullptr;
};
