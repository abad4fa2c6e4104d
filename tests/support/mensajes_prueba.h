#pragma once
// The program's messages in tests that need no display. Every message goes
// through the presenter of platform/mensajes.h; here it is answered by the
// test: ESPERAR_MENSAJES runs some code and checks, in order, the messages
// it says, each against one expectation, which also gives the answer.
// Outside it, a message fails the test (see VigilarMensajes).
//
//   ESPERAR_MENSAJES(rs = std::make_unique<CReciboSet>(nullptr, ""),
//                    MensajeExacto("No hay Base"));
//   wxString texto;
//   ESPERAR_MENSAJES(guardado = rs.GuardarRegistro(), MensajeDeError(&texto));
#include <gtest/gtest.h>
#include <wx/defs.h>
#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

namespace prueba {

struct MensajeMostrado {
  wxString texto;
  wxString titulo;
  long estilo = 0;
};

// Checks one message and gives its answer (wxOK, wxYES, wxNO, wxCANCEL).
using MensajeEsperado = std::function<int(const MensajeMostrado&)>;

// A message of exactly this text.
MensajeEsperado MensajeExacto(const wxString& texto, int respuesta = wxOK);
// A message with some text (an engine's description), kept in *texto.
MensajeEsperado MensajeDeError(wxString* texto = nullptr);
// Any message; its text kept in *texto.
MensajeEsperado MensajeCualquiera(wxString* texto = nullptr, int respuesta = wxOK);

// While alive, answers the messages with the expectations in order; at its
// end (Terminar) the expectations left unused fail the test.
class GuionMensajes {
 public:
  explicit GuionMensajes(std::vector<MensajeEsperado> esperados);
  ~GuionMensajes();
  GuionMensajes(const GuionMensajes&) = delete;
  GuionMensajes& operator=(const GuionMensajes&) = delete;
  void Terminar(const char* fichero, int linea);

 private:
  struct Estado;
  Estado* m_estado;
};

// The texts of the messages work hands back (Avisos), as UTF-8: for
// comparing them with what a test expects, and printing them when they
// differ.
inline std::vector<std::string> Textos(const std::vector<wxString>& avisos) {
  std::vector<std::string> textos;
  for (const wxString& a : avisos) textos.push_back(a.utf8_string());
  return textos;
}
using ListaTextos = std::vector<std::string>;

// Puts in place a presenter that fails the running test on any message
// nobody expected and answers it with wxCANCEL (the mains without a display
// call it).
void VigilarMensajes();

}  // namespace prueba

#define ESPERAR_MENSAJES(codigo, ...)                            \
  do {                                                           \
    ::prueba::GuionMensajes guion_mensajes_({__VA_ARGS__});      \
    codigo;                                                      \
    guion_mensajes_.Terminar(__FILE__, __LINE__);                \
  } while (0)
