#pragma once
// The About box: the program's terms of use, its edition and the maker's
// support address and web page.
#include <wx/dialog.h>

class wxTextCtrl;
class wxButton;

class CAboutDlg : public wxDialog {
 public:
  // Control numbers.
  enum { IDC_CORREO_SOPORTE = 1117, IDC_PAGINA_PROGRAMA = 1216, IDC_TERMINOS = 1362,
         IDC_EDICION = 1062 };

  explicit CAboutDlg(wxWindow* parent = nullptr);

  wxString m_strTerminos;
  wxString m_strEdicion;

  // What the two link buttons open.
  static wxString EnlaceCorreo();
  static wxString EnlacePagina();

 private:
  void OnCorreoSoporte(wxCommandEvent&);
  void OnPaginaPrograma(wxCommandEvent&);
  wxTextCtrl* m_ctlTerminos = nullptr;
};

// Runs the About box modally (the menu's "Acerca del Programa").
void MostrarAcercaDe();
