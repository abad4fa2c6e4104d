/*
 * Replaces the program's message presenter with ones that answer from the test. GuionMensajes
 * installs a presenter that takes one expectation off a queue for each message, and its destructor
 * puts the previous presenter back. Terminar must run before that for unused expectations to be
 * reported.
 */
#include "mensajes_prueba.h"

#include <deque>
#include <mutex>

#include "platform/mensajes.h"

namespace prueba {

MensajeEsperado MensajeExacto(const wxString& texto, int respuesta) {
  // The answer is returned even when the text differs, so the code under test runs on after the
  // failure.
  return [texto, respuesta](const MensajeMostrado& m) {
    EXPECT_EQ(m.texto.utf8_string(), texto.utf8_string());
    return respuesta;
  };
}

MensajeEsperado MensajeDeError(wxString* texto) {
  return [texto](const MensajeMostrado& m) {
    EXPECT_FALSE(m.texto.empty());
    if (texto) *texto = m.texto;
    return static_cast<int>(wxOK);
  };
}

MensajeEsperado MensajeCualquiera(wxString* texto, int respuesta) {
  return [texto, respuesta](const MensajeMostrado& m) {
    if (texto) *texto = m.texto;
    return respuesta;
  };
}

struct GuionMensajes::Estado {
  std::mutex cerrojo;
  std::deque<MensajeEsperado> esperados;
  PresentadorMensajes anterior;
};

GuionMensajes::GuionMensajes(std::vector<MensajeEsperado> esperados) : m_estado(new Estado) {
  m_estado->esperados.assign(esperados.begin(), esperados.end());
  Estado* estado = m_estado;
  m_estado->anterior = PonerPresentadorMensajes(
      [estado](const wxString& texto, const wxString& titulo, long estilo) {
        MensajeEsperado esperado;
        {
          // The lock covers only the queue: the expectation runs after its release, so one that
          // itself causes a message does not deadlock.
          std::lock_guard<std::mutex> cerrojo(estado->cerrojo);
          if (!estado->esperados.empty()) {
            esperado = std::move(estado->esperados.front());
            estado->esperados.pop_front();
          }
        }
        if (!esperado) {
          ADD_FAILURE() << "Mensaje de más: " << texto.utf8_string();
          return static_cast<int>(wxCANCEL);
        }
        return esperado(MensajeMostrado{texto, titulo, estilo});
      });
}

void GuionMensajes::Terminar(const char* fichero, int linea) {
  std::lock_guard<std::mutex> cerrojo(m_estado->cerrojo);
  if (!m_estado->esperados.empty())
    ADD_FAILURE_AT(fichero, linea) << "Faltan " << m_estado->esperados.size() << " mensajes esperados";
  // Emptied so that a message arriving after this point counts as one too many.
  m_estado->esperados.clear();
}

GuionMensajes::~GuionMensajes() {
  // The presenter in place points to the state, so it is replaced before the state is deleted.
  // Nested scripts must therefore end innermost first.
  PonerPresentadorMensajes(std::move(m_estado->anterior));
  delete m_estado;
}

void VigilarMensajes() {
  // The previous presenter is not kept; a GuionMensajes created later covers this one and restores
  // it at its end.
  PonerPresentadorMensajes([](const wxString& texto, const wxString& titulo, long) {
    ADD_FAILURE() << "Mensaje inesperado: " << titulo.utf8_string() << " / " << texto.utf8_string();
    return static_cast<int>(wxCANCEL);
  });
}

}  // namespace prueba
