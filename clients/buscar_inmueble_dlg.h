#pragma once
// The client search: the clients whose searched columns hold a typed text,
// or all of them, one row each; opening a row opens the client form on that
// client, and the select button opens it over every client of the list.
#include <functional>

#include <wx/listctrl.h>

#include "dialogos/simple_dlg.h"
#include "clients/busqueda_clientes.h"

class CButtonSeleccionar;
class wxTextCtrl;

constexpr int IDC_BUSCADOR_TEXTO = 1062;
constexpr int IDC_BUSCADOR_AYUDA = 1360;
constexpr int IDC_BUSCADOR_TODOS = 3;
constexpr int IDC_BUSCADOR_SELECCIONAR = 1376;
constexpr int IDC_BUSCADOR_LISTA = 1377;

// The result rows, each read from the search as it is drawn, however many
// there are.
class CListaClientes : public wxListCtrl {
 public:
  // `alLeer` runs after rows were read, for the dialog to take up a read
  // error.
  CListaClientes(wxWindow* padre, wxWindowID id, ClientesEncontrados& clientes, std::function<void()> alLeer);
  // Shows the clients the search now holds.
  void Actualizar();

 protected:
  wxString OnGetItemText(long fila, long columna) const override;

 private:
  ClientesEncontrados& m_Clientes;
  std::function<void()> m_alLeer;
};

class CBuscarInmuebleDlg : public CDialogoSimple {
 public:
  CBuscarInmuebleDlg(CDaoDatabase* pDB, wxWindow* pParent);
  ~CBuscarInmuebleDlg() override;

  // Lists every client, then shows the search; wxID_CANCEL.
  int DoModal() override;

  CDaoDatabase* m_pBaseDatos;
  wxString m_strTexto;          // at most 100 characters
  ClientesEncontrados m_Filas;  // the result list
  CondicionSQL m_Consulta;      // what the list was made of (empty: all)

  static constexpr size_t kLargoTexto = 100;

  // Replaces the list with the clients the condition selects.
  void ListarClientes(const CondicionSQL& condicion);
  void BorrarFilas();

  CListaClientes* Lista() const { return m_pLista; }
  wxTextCtrl* Texto() const { return m_pTexto; }

 protected:
  void OnBnClickedBuscar();
  void OnBnClickedTodos();
  // Opens the client form on the client `ref`, or over the list for 0.
  void OnBnClickedSeleccionar(long ref);
  void OnBnClickedAyuda();

 private:
  // A row that could not be read: the error is told and the search ends,
  // once, after the paint that met it.
  void TerminarSiErrorLectura();

  wxTextCtrl* m_pTexto = nullptr;
  CListaClientes* m_pLista = nullptr;
  CButtonSeleccionar* m_pSeleccionar = nullptr;
  bool m_errorLectura = false;
};
