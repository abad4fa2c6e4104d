#pragma once
// The list of a client box (CComboVirtual) read from a query: the names are
// opened only when the list is first wanted (dropped down, stepped through,
// asked for), since a list of every client of a large file is sorted or
// counted when opened and most searches are typed; then they stay open
// while the window lives, read as the list shows them. The box holds
// "TODOS" alone when they cannot be read; the first error, in opening or in
// reading, is told once, after what met it.
//
//   auto nombres = std::make_unique<NombresCombo>(m_pCliente);   // a member
//   nombres->Abrir([this] { return NombresClientesInforme(m_pDB); });
#include <functional>
#include <memory>

#include "db/lineas_consulta.h"
#include "platform/lineas_texto.h"

class CComboVirtual;

class NombresCombo : public FuenteLineas {
 public:
  using Abridor = std::function<std::unique_ptr<LineasConsulta>()>;

  explicit NombresCombo(CComboVirtual* combo) : m_combo(combo) {}
  // The box reads nothing more from the names once they go.
  ~NombresCombo() override;
  NombresCombo(const NombresCombo&) = delete;
  NombresCombo& operator=(const NombresCombo&) = delete;

  // Gives the box these names, opened with `abrir` when first wanted.
  void Abrir(Abridor abrir);

  int NumeroLineas() override;
  wxString Linea(int i) override;

 private:
  // The names opened, once; false when they could not be.
  bool Preparar();
  void AvisarError(const CDaoException& error);

  CComboVirtual* m_combo;
  Abridor m_abrir;
  bool m_preparado = false;
  std::unique_ptr<LineasConsulta> m_nombres;
  LineasDeTexto m_soloTodos{"TODOS"};
  bool m_avisado = false;
};
