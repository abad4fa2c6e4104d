#pragma once
// "Mailing": every client of the open file on a row with its mark ("Si" or
// "No"), address, name, total amount and e-mail address. The marked clients
// get one merged letter each, viewed or printed in the document editor, or
// one e-mail message each in the user's mail program.
#include <wx/listctrl.h>

#include <functional>
#include <memory>

#include "dialogos/simple_dlg.h"
#include "documents/modelo_mailing.h"

class CDaoDatabase;
class CInmuebleSet;
class wxTextCtrl;

constexpr int IDD_MAILING = 254;
constexpr int IDC_MAILING_IMPRIMIR = 1166;
constexpr int IDC_MAILING_VER = 1160;
constexpr int IDC_MAILING_TODOS = 1106;
constexpr int IDC_MAILING_NINGUNO = 1107;
constexpr int IDC_MAILING_CON_EMAIL = 1109;
constexpr int IDC_MAILING_INVERTIR = 1110;
constexpr int IDC_MAILING_ENVIAR_EMAIL = 1600;
constexpr int IDC_MAILING_DOCUMENTO = 1108;
constexpr int IDC_MAILING_PLANTILLA = 1062;
constexpr int IDC_MAILING_FILAS = 1104;
// "Cancelar" is the dialog's cancel command, wxID_CANCEL.

// The rows of the list, read from the model as they are drawn.
class CListaMailing : public wxListCtrl {
 public:
  // `alLeer` runs after rows were read, for the dialog to take up a read
  // error.
  CListaMailing(wxWindow* padre, wxWindowID id, ModeloMailing& modelo, std::function<void()> alLeer);
  // Redraws after the marks or the rows changed.
  void Actualizar();

 protected:
  wxString OnGetItemText(long fila, long columna) const override;
  int OnGetItemImage(long fila) const override;

 private:
  // Row `fila` as the model reads it; false when it cannot be read.
  bool Fila(long fila, FilaMailing& f) const;

  ModeloMailing& m_modelo;
  std::function<void()> m_alLeer;
  wxImageList m_iconos;
};

class CMailingDlg : public CDialogoSimple {
 public:
  CMailingDlg(wxWindow* pParent, CDaoDatabase* pDB);
  ~CMailingDlg() override;

  // Handlers.
  void CrearFilas();
  void OnBnClickedFila(long fila);
  void OnBnClickedTodos();
  void OnBnClickedNinguno();
  void OnBnClickedConEmail();
  void OnBnClickedInvertir();
  void OnBnClickedDocumento();
  void OnBnClickedVer();
  void OnBnClickedImprimir();
  void OnBnClickedEnviarEmail();
  void OnBnClickedSalir();

  ModeloMailing& Modelo() { return m_modelo; }
  CListaMailing* Lista() const { return m_pLista; }
  const wxString& Plantilla() const { return m_strPlantilla; }

 private:
  void AbrirCartas(bool imprimirYCerrar);
  // A row that could not be read is told, once, after the paint that met it.
  void AvisarErrorLectura();

  CDaoDatabase* m_pDB;
  std::unique_ptr<CInmuebleSet> m_pClientes;
  ModeloMailing m_modelo;
  wxString m_strPlantilla;
  CListaMailing* m_pLista = nullptr;
  wxTextCtrl* m_pPlantilla = nullptr;
  bool m_errorLecturaAvisado = false;
};
