#pragma once
// "Diseño recibo": how printed receipts look (background style and colour,
// the box on their left, margins, receipts a page). OK stores the values;
// the logo file and the colour are stored as soon as they are chosen.
#include "dialogos/simple_dlg.h"
#include "billing/diseno_recibo.h"

class wxChoice;
class wxRadioButton;
class wxTextCtrl;

constexpr int IDC_DISENO_COLOR = 1304;
constexpr int IDC_DISENO_FONDO = 1270;
constexpr int IDC_DISENO_NADA = 1301;
constexpr int IDC_DISENO_TEXTO = 1302;
constexpr int IDC_DISENO_LOGOTIPO = 1303;
constexpr int IDC_DISENO_TEXTO1 = 1062;
constexpr int IDC_DISENO_TEXTO2 = 1063;
constexpr int IDC_DISENO_TEXTO3 = 1064;
constexpr int IDC_DISENO_SELECCIONAR_LOGO = 1296;
constexpr int IDC_DISENO_EDITAR_LOGO = 1299;
constexpr int IDC_DISENO_VER_LOGO = 1300;
constexpr int IDC_DISENO_MARGEN_SUPERIOR = 1570;
constexpr int IDC_DISENO_MARGEN_IZQUIERDO = 1571;
constexpr int IDC_DISENO_UN_RECIBO = 1601;
constexpr int IDC_DISENO_TRES_RECIBOS = 1602;

class CDisenoReciboDlg : public CDialogoSimple {
 public:
  explicit CDisenoReciboDlg(wxWindow* pParent = nullptr);

  DisenoRecibo m_diseno;

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

  wxChoice* Fondo() const { return m_pFondo; }
  wxTextCtrl* Texto(int i) const { return m_pTextos[i]; }
  wxRadioButton* Cuadro(int valor) const { return m_pCuadro[valor]; }
  wxRadioButton* Paginas(int valor) const { return m_pPaginas[valor]; }
  wxTextCtrl* MargenSuperior() const { return m_pMargenSuperior; }
  wxTextCtrl* MargenIzquierdo() const { return m_pMargenIzquierdo; }

 protected:
  virtual void OnOK();
  virtual void OnCancel();
  void OnSeleccionarLogotipo();
  void OnEditarLogotipo();
  void OnVerLogotipo();
  void OnRadioLogotipo();
  void OnSeleccionarColor();

 private:
  wxChoice* m_pFondo = nullptr;
  wxTextCtrl* m_pTextos[3] = {};
  wxRadioButton* m_pCuadro[3] = {};
  wxRadioButton* m_pPaginas[2] = {};
  wxTextCtrl* m_pMargenSuperior = nullptr;
  wxTextCtrl* m_pMargenIzquierdo = nullptr;
};
