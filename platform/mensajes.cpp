/*
 * Passes messages to a replaceable presenter. The public functions settle title and style, then
 * Presentar calls the presenter in place or, when that is empty, writes to standard error. The
 * presenter is shared by all threads, so it is read and swapped under one mutex.
 */
#include "platform/mensajes.h"

#include <cstdio>
#include <mutex>
#include <utility>

const char* const kTituloMensajes = "Lumbra";

namespace {

constexpr long kIconos = wxICON_MASK;

std::mutex g_cerrojo;
PresentadorMensajes g_presentador;

// Without a display the text still reaches someone, and nothing is agreed to.
int EnSalidaDeErrores(const wxString& texto, const wxString& titulo, long) {
  std::fprintf(stderr, "%s: %s\n", titulo.utf8_str().data(), texto.utf8_str().data());
  return wxCANCEL;
}

int Presentar(const wxString& texto, const wxString& titulo, long estilo) {
  PresentadorMensajes presentador;
  {
    // The lock covers the copy and not the call: a modal box would hold it while open, and a
    // presenter that shows another message would block on this non-recursive mutex.
    std::lock_guard<std::mutex> cerrojo(g_cerrojo);
    presentador = g_presentador;
  }
  return presentador ? presentador(texto, titulo, estilo) : EnSalidaDeErrores(texto, titulo, estilo);
}

}  // namespace

long EstiloMensaje(long estilo) {
  if (estilo & kIconos) return estilo;
  return estilo | ((estilo & wxYES_NO) ? wxICON_QUESTION : wxICON_EXCLAMATION);
}

long EstiloRespuestaSegura(long botones) {
  // Both default flags are cleared first so that just one remains: wxYES_NO ends with
  // wxNO_DEFAULT, wxOK | wxCANCEL with wxCANCEL_DEFAULT.
  const long sinDefecto = botones & ~(wxNO_DEFAULT | wxCANCEL_DEFAULT);
  return sinDefecto | ((sinDefecto & wxCANCEL) ? wxCANCEL_DEFAULT : wxNO_DEFAULT);
}

bool ConfirmarPerdida(const wxString& texto, long botones) {
  const int respuesta = AfxMessageBox(texto, EstiloRespuestaSegura(botones));
  return respuesta == wxYES || respuesta == wxOK;
}

int AfxMessageBox(const wxString& texto, long estilo) {
  return Presentar(texto, kTituloMensajes, EstiloMensaje(estilo));
}

int AfxMessageBox(const wxString& texto, long estilo, const wxString& titulo) {
  return Presentar(texto, titulo, EstiloMensaje(estilo));
}

bool MostrarAvisos(const Avisos& avisos) {
  for (const wxString& aviso : avisos) AfxMessageBox(aviso);
  return avisos.empty();
}

void AvisarConCaja(const wxString& texto) { AfxMessageBox(texto); }

void MostrarErrorSockets(const wxString& texto) { Presentar(texto, L"Error de conexión", wxOK | wxICON_ERROR); }

PresentadorMensajes PonerPresentadorMensajes(PresentadorMensajes presentador) {
  std::lock_guard<std::mutex> cerrojo(g_cerrojo);
  return std::exchange(g_presentador, std::move(presentador));
}
