#pragma once
// The client search: the clients whose searched columns hold a typed text,
// or all of them, one row each; opening a row opens the client form on that
// client, and the select button opens it over every client of the list.
#include <vector>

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

// The result rows, drawn on demand however many there are.
class CListaClientes : public wxListCtrl {
 public:
  CListaClientes(wxWindow* padre, wxWindowID id, const std::vector<ClienteEncontrado>& clientes);
  // Shows the clients the list now holds.
  void Actualizar();

 protected:
  wxString OnGetItemText(long fila, long columna) const override;

 private:
  const std::vector<ClienteEncontrado>& m_Clientes;
};

class CBuscarInmuebleDlg : public CDialogoSimple {
 public:
  CBuscarInmuebleDlg(CDaoDatabase* pDB, wxWindow* pParent);
  ~CBuscarInmuebleDlg() override;

  // Lists every client, then shows the search; wxID_CANCEL.
  int DoModal() override;

  CDaoDatabase* m_pBaseDatos;
  wxString m_strTexto;                      // at most 100 characters
  std::vector<ClienteEncontrado> m_Filas;   // the result list
  CondicionSQL m_Consulta;                  // what the list was made of (empty: all)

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
  wxTextCtrl* m_pTexto = nullptr;
  CListaClientes* m_pLista = nullptr;
  CButtonSeleccionar* m_pSeleccionar = nullptr;
};
