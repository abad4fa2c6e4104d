#include "platform/ventanas/cajas_mensaje.h"

#include <cstdio>
#include <future>
#include <memory>

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/thread.h>

#include "platform/mensajes.h"

namespace {

// The texts break their lines the Windows way, with "\r\n" and often "\n\r";
// GTK would show each carriage return as one more line break, so a box gets
// one break for each such pair.
wxString TextoParaCaja(wxString texto) {
  texto.Replace("\r\n", "\n");
  texto.Replace("\n\r", "\n");
  texto.Replace("\r", "\n");
  return texto;
}

// The program speaks Spanish whatever the desktop's language: the buttons of
// its boxes carry Spanish captions instead of the toolkit's translated ones.
int MostrarCaja(const wxString& texto, const wxString& titulo, long estilo) {
  wxMessageDialog caja(nullptr, TextoParaCaja(texto), titulo, estilo);
  caja.SetYesNoCancelLabels(wxString::FromUTF8("Sí"), "No", "Cancelar");
  caja.SetOKCancelLabels("Aceptar", "Cancelar");
  switch (caja.ShowModal()) {
    case wxID_OK: return wxOK;
    case wxID_YES: return wxYES;
    case wxID_NO: return wxNO;
    default: return wxCANCEL;
  }
}

}  // namespace

int MostrarCajaMensaje(const wxString& texto, const wxString& titulo, long estilo) {
  if (wxTheApp == nullptr || !wxTheApp->IsGUI()) {
    std::fprintf(stderr, "%s: %s\n", titulo.utf8_str().data(), texto.utf8_str().data());
    return wxCANCEL;
  }
  if (wxThread::IsMain()) return MostrarCaja(texto, titulo, estilo);
  auto promesa = std::make_shared<std::promise<int>>();
  std::future<int> respuesta = promesa->get_future();
  // What goes wrong with the box goes back to the thread that asked for it,
  // and so does a box that never came because the program was ending
  // (std::future_error).
  wxTheApp->CallAfter([promesa, texto, titulo, estilo] {
    try {
      promesa->set_value(MostrarCaja(texto, titulo, estilo));
    } catch (...) {
      promesa->set_exception(std::current_exception());
    }
  });
  return respuesta.get();
}

void UsarCajasDeMensaje() { PonerPresentadorMensajes(MostrarCajaMensaje); }
