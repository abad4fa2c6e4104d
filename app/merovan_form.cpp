/*
 * Draws the launcher: a row of picture buttons over a painted background, each starting one
 * command of the document. A CBoton turns a click or a key press into a wxEVT_BUTTON, which
 * travels up to the form; the form finds the sender's position in its array and calls the matching
 * document method. That position ties together the button table, the array and the switch in
 * OnBoton. The buttons exist only after OnInitialUpdate, and the document must outlive the form,
 * whose destructor still calls it.
 */
#include "app/merovan_form.h"

#include <wx/dcbuffer.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include "app/comandos.h"
#include "dialogos/imagenes_recursos.h"
#include "app/merovan_doc.h"

namespace {

struct DatosBoton {
  int comando;
  const char* bitmap;
  const char* tooltip;  // UTF-8
};

// The order is a contract: a row's index sets the button's place, its case in OnBoton and whether
// it can be hidden. Row 2, for example, is run by case 2, MostrarFacturaciones. The two buttons
// that stay visible must remain last, because MostrarBotones hides a leading run.
const DatosBoton kDatosBotones[CMerovanForm::kBotones] = {
    {ID_BOTON_CLIENTES, "boton_clientes", "Clientes"},
    {ID_BOTON_DATOS_EMISOR, "boton_datos_emisor", "Datos emisor " "Recibos y Facturas"},
    {ID_BOTON_FACTURACION, "boton_recibos", "Recibos y Facturas"},
    {ID_BOTON_INFORMES, "boton_informes", "Informes"},
    {ID_BOTON_MAILING, "boton_mailing", "Mailing"},
    {ID_BOTON_DOCUMENTOS, "boton_documentos", "Documentos y Documentos para Mailing"},
    {ID_BOTON_BUSCAR, "boton_buscar", "Buscar"},
    {ID_BOTON_COBROS, "boton_cobros", "Cobros"},
    {ID_BOTON_IMAGENES, "boton_imagenes", "Imágenes"},
    {ID_BOTON_CALCULADORA, "boton_calculadora", "Calculadora"},
    {ID_BOTON_WEB, "boton_web", "Web Programa"},
};

const wxColour kFondoBoton(245, 245, 245);

}  // namespace

// --- CBoton ----------------------------------------------------------------------

bool CBoton::Crear(const wxString& caption, wxWindow* parent, int idComando, const wxPoint& posicion,
                   const char* idBitmap, const char* idBitmapFoco, const wxString& tooltip) {
  // The picture is loaded before the window is created because its size becomes the button's size;
  // without a picture the button falls back to 60 by 60.
  m_bitmap = CargarBitmapRecurso(idBitmap);
  wxASSERT_MSG(m_bitmap.IsOk(), "launcher picture missing");
  if (idBitmapFoco) m_bitmapFoco = CargarBitmapRecurso(idBitmapFoco);
  const wxSize tamano = m_bitmap.IsOk() ? m_bitmap.GetSize() : wxSize(60, 60);
  // wxWANTS_CHARS lets keys such as Enter reach OnKeyDown instead of being taken for dialog
  // navigation.
  if (!wxControl::Create(parent, idComando, posicion, tamano, wxBORDER_NONE | wxWANTS_CHARS))
    return false;
  SetLabel(caption);
  // wxAutoBufferedPaintDC in OnPaint requires this style.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetInitialSize(tamano);
  m_strTooltip = tooltip;
  if (!m_strTooltip.empty()) SetToolTip(m_strTooltip);
  Bind(wxEVT_PAINT, &CBoton::OnPaint, this);
  Bind(wxEVT_MOTION, &CBoton::OnMouseMove, this);
  Bind(wxEVT_ENTER_WINDOW, &CBoton::OnMouseMove, this);
  Bind(wxEVT_LEAVE_WINDOW, &CBoton::OnMouseLeave, this);
  Bind(wxEVT_LEFT_DOWN, &CBoton::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CBoton::OnLeftUp, this);
  Bind(wxEVT_KEY_DOWN, &CBoton::OnKeyDown, this);
  Bind(wxEVT_SET_FOCUS, &CBoton::OnFoco, this);
  Bind(wxEVT_KILL_FOCUS, &CBoton::OnFoco, this);
  return true;
}

wxSize CBoton::DoGetBestSize() const {
  return m_bitmap.IsOk() ? m_bitmap.GetSize() : wxSize(60, 60);
}

void CBoton::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxRect rect(GetClientSize());
  dc.SetBrush(wxBrush(kFondoBoton));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(rect);
  const bool foco = HasFocus();
  const wxBitmap& bmp = (foco && m_bitmapFoco.IsOk()) ? m_bitmapFoco : m_bitmap;
  // A pressed button draws its picture one pixel right and down.
  if (bmp.IsOk()) dc.DrawBitmap(bmp, m_bPulsado ? 1 : 0, m_bPulsado ? 1 : 0, true);
  if (foco) {
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(wxColour(80, 80, 80), 1, wxPENSTYLE_DOT));
    dc.DrawRectangle(wxRect(rect).Deflate(1));
  }
}

// Resting the pointer on a button gives it the keyboard focus.
void CBoton::OnMouseMove(wxMouseEvent& event) {
  // Motion events keep arriving while the pointer moves, so focus is requested only when it is
  // missing.
  if (!HasFocus()) SetFocus();
  event.Skip();
}

void CBoton::OnMouseLeave(wxMouseEvent& event) {
  // Leaving cancels the press, so a later release does not count as a click.
  m_bPulsado = false;
  Refresh();
  event.Skip();
}

void CBoton::OnLeftDown(wxMouseEvent& event) {
  SetFocus();
  m_bPulsado = true;
  // The capture brings the release here even when it happens outside the button. It is tested
  // first because wxWidgets asserts when a window captures twice.
  if (!HasCapture()) CaptureMouse();
  Refresh();
  event.Skip();
}

void CBoton::OnLeftUp(wxMouseEvent& event) {
  // The press is remembered, then cleared, and the mouse is freed before Pulsar, whose command may
  // run a modal dialog. The release must also fall inside: on a 60 by 60 button, (59, 59) counts
  // and (60, 60) does not.
  const bool pulsado = m_bPulsado;
  m_bPulsado = false;
  if (HasCapture()) ReleaseMouse();
  Refresh();
  if (pulsado && wxRect(GetClientSize()).Contains(event.GetPosition())) Pulsar();
}

void CBoton::OnKeyDown(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case WXK_SPACE:
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      Pulsar();
      break;
    default:
      event.Skip();
  }
}

void CBoton::OnFoco(wxFocusEvent& event) {
  Refresh();
  event.Skip();
}

void CBoton::Pulsar() {
  wxCommandEvent evento(wxEVT_BUTTON, GetId());
  // OnBoton recognises the button by this pointer, not by its id; without it the command would be
  // ignored.
  evento.SetEventObject(this);
  ProcessWindowEvent(evento);
}

// --- CMerovanForm ------------------------------------------------------------------

CMerovanForm::CMerovanForm(wxWindow* parent, CMerovanDoc* doc)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE),
      m_pDoc(doc) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_titulo = CargarBitmapRecurso("titulo");
  Bind(wxEVT_PAINT, &CMerovanForm::OnDraw, this);
  Bind(wxEVT_BUTTON, &CMerovanForm::OnBoton, this);
}

CMerovanForm::~CMerovanForm() {
  if (m_pDoc) m_pDoc->FinalizarSesion();
}

void CMerovanForm::OnInitialUpdate() {
  // The flag keeps a repeated call from creating a second set of buttons; the visibility is still
  // refreshed.
  if (!m_bBotonesCreados) {
    m_bBotonesCreados = 1;
    for (int i = 0; i < kBotones; ++i) {
      auto* boton = new CBoton;
      // Buttons stand 65 pixels apart: the first at x = 5, the eleventh at 5 + 65 * 10 = 655.
      boton->Crear("Si", this, kDatosBotones[i].comando, wxPoint(5 + 65 * i, 5), kDatosBotones[i].bitmap,
                   nullptr, wxString::FromUTF8(kDatosBotones[i].tooltip));
      m_botones[i] = boton;
    }
  }
  MostrarBotones(SW_HIDE);
}

// SW_HIDE stands for "hide unless a database is open"; the calculator and
// the web button are never hidden.
void CMerovanForm::MostrarBotones(int nComando) {
  // With a database open, a request to hide becomes SW_SHOW, so callers can send SW_HIDE without
  // checking first.
  if (nComando == SW_HIDE && m_pDoc && m_pDoc->HayBaseAbierta()) nComando = SW_SHOW;
  for (int i = 0; i < kBotonesBase; ++i)
    if (m_botones[i]) m_botones[i]->Show(nComando != SW_HIDE);
}

void CMerovanForm::OnDraw(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.SetPen(*wxBLACK_PEN);
  dc.DrawRectangle(0, 0, 3000, 2000);
  if (m_titulo.IsOk()) dc.DrawBitmap(m_titulo, 20, 30, true);
}

// The pressed button is the one that sent the command.
void CMerovanForm::OnBoton(wxCommandEvent& event) {
  // The index stays at -1 for a button event from any other source, which is then dropped.
  int indice = -1;
  for (int i = 0; i < kBotones; ++i)
    if (m_botones[i] != nullptr && event.GetEventObject() == m_botones[i]) indice = i;
  if (indice < 0 || m_pDoc == nullptr) return;
  switch (indice) {
    case 0: m_pDoc->MostrarClientes(); break;
    case 1: m_pDoc->MostrarDatosEmisor(); break;
    case 2: m_pDoc->MostrarFacturaciones(); break;
    case 3: m_pDoc->MostrarListados(); break;
    case 4: m_pDoc->MostrarMailing(); break;
    case 5: m_pDoc->MostrarDocumentos(); break;
    case 6: m_pDoc->BuscarClientes(); break;
    case 7: m_pDoc->MostrarCobros(); break;
    case 8: m_pDoc->MostrarImagenes(); break;
    case 9: m_pDoc->MostrarCalculadora(); break;
    case 10: m_pDoc->AbrirPaginaPrograma(); break;
  }
}
