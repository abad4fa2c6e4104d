#include "reports/nombres_combo.h"

#include <wx/utils.h>

#include "db/recordset_tipado.h"
#include "dialogos/combo_virtual.h"

NombresCombo::~NombresCombo() { m_combo->PonerLista(nullptr); }

void NombresCombo::Abrir(Abridor abrir) {
  m_combo->PonerLista(nullptr);
  m_abrir = std::move(abrir);
  m_preparado = false;
  m_nombres.reset();
  m_avisado = false;
  m_combo->PonerLista(this, [this] {
    if (!m_nombres) return;
    ErroresBase errores = m_nombres->TomarErrores();
    if (!errores.empty()) AvisarError(errores.front());
  });
}

bool NombresCombo::Preparar() {
  if (!m_preparado) {
    m_preparado = true;
    const wxBusyCursor ocupado;
    try {
      if (m_abrir) m_nombres = m_abrir();
    } catch (const CDaoException& e) {
      AvisarError(e);
    }
  }
  return m_nombres != nullptr;
}

int NombresCombo::NumeroLineas() { return Preparar() ? m_nombres->NumeroLineas() : m_soloTodos.NumeroLineas(); }

wxString NombresCombo::Linea(int i) { return Preparar() ? m_nombres->Linea(i) : m_soloTodos.Linea(i); }

void NombresCombo::AvisarError(const CDaoException& error) {
  if (m_avisado) return;
  // Once: the names that could not be read stay empty, and every repaint
  // would read them again. Told after what met it: a list being dropped
  // or painted shows no message of its own.
  m_avisado = true;
  m_combo->CallAfter([error] { MostrarErrorBase(error); });
}
