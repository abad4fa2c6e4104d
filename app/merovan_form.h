#pragma once
// The launcher: the view that fills the main window, with the title picture
// and a row of eleven picture buttons that start the program's main work.
// The nine buttons that need a database show only while one is open.
#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/window.h>

#include <array>

#include "dialogos/imagenes_recursos.h"

class CMerovanDoc;

// A picture button: draws its picture on a light grey ground, takes the
// keyboard focus as soon as the pointer rests on it and carries a tooltip.
class CBoton : public wxControl {
 public:
  CBoton() = default;
  // Creates the button window sized to its picture. `idBitmap` names a
  // picture compiled into the program (see imagenes_recursos.h).
  bool Crear(const wxString& caption, wxWindow* parent, int idComando, const wxPoint& posicion,
             const char* idBitmap, const char* idBitmapFoco, const wxString& tooltip);

  const wxString& GetTextoAyuda() const { return m_strTooltip; }
  // Presses the button as a click does.
  void Pulsar();

 protected:
  wxSize DoGetBestSize() const override;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnMouseMove(wxMouseEvent& event);
  void OnMouseLeave(wxMouseEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnFoco(wxFocusEvent& event);

  wxBitmap m_bitmap;
  wxBitmap m_bitmapFoco;
  wxString m_strTooltip;
  bool m_bPulsado = false;
};

class CMerovanForm : public wxWindow {
 public:
  static constexpr int kBotones = 11;
  static constexpr int kBotonesBase = 9;  // the first nine need a database

  CMerovanForm(wxWindow* parent, CMerovanDoc* doc);
  ~CMerovanForm() override;

  CMerovanDoc* GetDocument() const { return m_pDoc; }
  void OnInitialUpdate();
  void MostrarBotones(int nComando);
  CBoton* GetBoton(int i) const { return m_botones[i]; }

  int m_bBotonesCreados = 0;

 private:
  void OnDraw(wxPaintEvent& event);
  void OnBoton(wxCommandEvent& event);

  CMerovanDoc* m_pDoc;
  std::array<CBoton*, kBotones> m_botones{};
  wxBitmap m_titulo;
};
