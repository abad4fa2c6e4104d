#pragma once
// The collections: receipts of `recibo` listed by state, 50 to a page with
// the newest billing dates first, searched by name, state and billing
// months, each receipt's state and collection date recorded through the
// collection card, and the receipts of the query printed as a text list.
// Every change is stored in `recibo` at once.
//
//   CCobrosDlg dlg(nullptr, pDB);                       // every client
//   CCobrosDlg dlg(nullptr, pDB, {" nom_arrendatario = ? ", {nombre}});
//   dlg.DoModal();
//
// The opener's condition limits the first list and "Todos"; "Buscar"
// replaces it by the search.
//
// A receipt with no collection date yet opens the card with today's date,
// so that recording its collection needs no typing; the user may change it
// before OK.
#include <memory>

#include "dialogos/simple_dlg.h"
#include "billing/cobros.h"

class wxButton;
class wxListView;
class CDaoDatabase;

constexpr int IDD_COBROS = 318;
constexpr int IDC_COBROS_LISTA = 1457;
constexpr int IDC_COBROS_ANTERIOR = 1463;
constexpr int IDC_COBROS_IMPRIMIR = 1166;
constexpr int IDC_COBROS_EDITAR = 1471;
constexpr int IDC_COBROS_BUSCAR = 1458;
constexpr int IDC_COBROS_TODOS = 1461;
constexpr int IDC_COBROS_SIGUIENTE = 1466;

class CCobrosDlg : public CDialogoSimple {
 public:
  CCobrosDlg(wxWindow* pParent, CDaoDatabase* pBaseDatos,
             const ConsultaCobros& condicion = ConsultaCobros());
  ~CCobrosDlg() override;

  // A new list on the query (empty sql: the receipts not collected yet).
  void ListarCobros(const ConsultaCobros& consulta = ConsultaCobros());
  // Shows the current page.
  void RellenarLista();
  // The collection card on the selected receipt.
  void EditarCobro();
  // Prints every receipt of the query.
  void ImprimirCobros();

  void OnBnClickedBuscar();
  void OnBnClickedTodos();
  void OnBnClickedEditar();
  void OnBnClickedAnterior();
  void OnBnClickedSiguiente();

  wxListView* Lista() const { return m_pLista; }
  Cobros& Modelo() { return *m_pCobros; }

 private:
  void OnInitDialog(wxInitDialogEvent& evento);
  void SeleccionarPrimera();

  CDaoDatabase* m_pBaseDatos;
  std::unique_ptr<Cobros> m_pCobros;
  wxListView* m_pLista = nullptr;
};
