#pragma once
// The list of a client box (CComboVirtual) read from a query as it shows:
// the names stay open while the window lives, the box holds "TODOS" alone
// when they cannot be read, and the first name that cannot be read is told
// once, after the paint that met it.
//
//   NombresCombo m_nombres{m_pCliente};      // a member of the dialog
//   m_nombres.Abrir([&] { return NombresClientesInforme(pDB); });
#include <functional>
#include <memory>

#include "db/lineas_consulta.h"
#include "platform/lineas_texto.h"

class CComboVirtual;

class NombresCombo {
 public:
  explicit NombresCombo(CComboVirtual* combo) : m_combo(combo) {}
  // The box reads nothing more from the names once they go.
  ~NombresCombo();
  NombresCombo(const NombresCombo&) = delete;
  NombresCombo& operator=(const NombresCombo&) = delete;

  // Opens the names with `abrir` and hands them to the box; a database
  // error is shown, and the box then holds "TODOS" alone.
  void Abrir(const std::function<std::unique_ptr<LineasConsulta>()>& abrir);

 private:
  void AvisarError();

  CComboVirtual* m_combo;
  std::unique_ptr<LineasConsulta> m_nombres;
  LineasDeTexto m_soloTodos{"TODOS"};
  bool m_avisado = false;
};
