#include "app/posicion_ventana.h"

#include <wx/display.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <memory>

#include "platform/registro.h"

namespace {

const char* const kSeccion = "Ventana";

// The work area of the display that holds the point, or of the first.
wxRect AreaDeTrabajo(const wxPoint& punto) {
  int pantalla = wxDisplay::GetFromPoint(punto);
  if (pantalla == wxNOT_FOUND) pantalla = 0;
  return wxDisplay(static_cast<unsigned>(pantalla)).GetClientArea();
}

// A window manager learns where a window goes when the window is mapped.
// The toolkit maps a top-level window only once it knows the size of the
// frame the manager draws around it, and the place it was given is lost on
// the way: a manager that honours a program's place (openbox, say) then
// puts it at the screen's corner. So the first move the manager reports once
// the window is on the screen is answered by moving it to its place again.
// A desktop that decides places itself ignores that move as well.
void MantenerLugarAlMostrar(wxTopLevelWindow* ventana, const wxPoint& lugar) {
  auto resuelto = std::make_shared<bool>(false);
  ventana->Bind(wxEVT_MOVE, [ventana, lugar, resuelto](wxMoveEvent& evento) {
    evento.Skip();
    if (*resuelto || !ventana->IsShown()) return;
    *resuelto = true;
    if (ventana->IsMaximized() || ventana->IsIconized() || ventana->GetPosition() == lugar) return;
    ventana->Move(lugar);
  });
}

}  // namespace

wxRect RectanguloDentroDe(const wxRect& recordado, const wxRect& area) {
  wxRect r = recordado;
  r.width = std::min(r.width, area.width);
  r.height = std::min(r.height, area.height);
  r.x = std::max(area.x, std::min(r.x, area.x + area.width - r.width));
  r.y = std::max(area.y, std::min(r.y, area.y + area.height - r.height));
  return r;
}

bool LeerPosicionVentana(wxRect& rectangulo, bool& maximizada) {
  const wxRect r(LeerRegistroEntero(kSeccion, "X", 0), LeerRegistroEntero(kSeccion, "Y", 0),
                 LeerRegistroEntero(kSeccion, "Ancho", 0), LeerRegistroEntero(kSeccion, "Alto", 0));
  if (r.width <= 0 || r.height <= 0) return false;
  rectangulo = r;
  maximizada = LeerRegistroEntero(kSeccion, "Maximizada", 0) != 0;
  return true;
}

void GuardarPosicionVentana(const wxRect& rectangulo, bool maximizada) {
  EscribirRegistroEntero(kSeccion, "X", rectangulo.x);
  EscribirRegistroEntero(kSeccion, "Y", rectangulo.y);
  EscribirRegistroEntero(kSeccion, "Ancho", rectangulo.width);
  EscribirRegistroEntero(kSeccion, "Alto", rectangulo.height);
  EscribirRegistroEntero(kSeccion, "Maximizada", maximizada ? 1 : 0);
}

void ColocarVentana(wxTopLevelWindow* ventana) {
  wxRect recordado;
  bool maximizada = false;
  if (LeerPosicionVentana(recordado, maximizada)) {
    const wxPoint centro(recordado.x + recordado.width / 2, recordado.y + recordado.height / 2);
    ventana->SetSize(RectanguloDentroDe(recordado, AreaDeTrabajo(centro)));
    MantenerLugarAlMostrar(ventana, ventana->GetPosition());
    if (maximizada) ventana->Maximize();
    return;
  }
  const wxRect area = wxDisplay(0u).GetClientArea();
  ventana->SetSize(RectanguloDentroDe(wxRect(area.GetPosition(), ventana->GetSize()), area).GetSize());
  ventana->CentreOnScreen();
  MantenerLugarAlMostrar(ventana, ventana->GetPosition());
}

void RecordarVentana(wxTopLevelWindow* ventana) {
  if (ventana->IsIconized()) return;
  wxRect rectangulo;
  bool antes = false;
  // A maximized window keeps the place it had before, for when it is no
  // longer maximized.
  if (ventana->IsMaximized()) {
    if (!LeerPosicionVentana(rectangulo, antes)) rectangulo = ventana->GetRect();
    GuardarPosicionVentana(rectangulo, true);
    return;
  }
  GuardarPosicionVentana(ventana->GetRect(), false);
}
