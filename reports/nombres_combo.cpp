#include "reports/nombres_combo.h"

#include "db/recordset_tipado.h"
#include "dialogos/combo_virtual.h"

NombresCombo::~NombresCombo() { m_combo->PonerLista(nullptr); }

void NombresCombo::Abrir(const std::function<std::unique_ptr<LineasConsulta>()>& abrir) {
  m_combo->PonerLista(&m_soloTodos);
  m_nombres.reset();
  m_avisado = false;
  EjecutarMostrandoError([&] { m_nombres = abrir(); });
  if (m_nombres) m_combo->PonerLista(m_nombres.get(), [this] { AvisarError(); });
}

void NombresCombo::AvisarError() {
  ErroresBase errores = m_nombres->TomarErrores();
  if (errores.empty() || m_avisado) return;
  // Once: the names that could not be read stay empty, and every repaint
  // would read them again.
  m_avisado = true;
  m_combo->CallAfter([error = errores.front()] { MostrarErrorBase(error); });
}
