#pragma once
// The About box: the program's version and the file open in it, its terms
// of use, its edition and the maker's support address and web page.
#include <wx/dialog.h>

class wxTextCtrl;
class wxButton;

class CAboutDlg : public wxDialog {
 public:
  // Control numbers.
  enum { IDC_CORREO_SOPORTE = 1117, IDC_PAGINA_PROGRAMA = 1216, IDC_TERMINOS = 1362,
         IDC_EDICION = 1062, IDC_VERSION = 1063, IDC_FICHERO = 1064 };

  // `fichero`: the path of the open database file, empty when none is open.
  explicit CAboutDlg(wxWindow* parent = nullptr, const wxString& fichero = wxString());

  wxString m_strTerminos;
  wxString m_strEdicion;
  wxString m_strVersion;  // "Versión 9000"
  wxString m_strFichero;  // the open file, or that none is open

  // What the two link buttons open.
  static wxString EnlaceCorreo();
  static wxString EnlacePagina();

 private:
  void OnCorreoSoporte(wxCommandEvent&);
  void OnPaginaPrograma(wxCommandEvent&);
  wxTextCtrl* m_ctlTerminos = nullptr;
};

// Runs the About box modally (the menu's "Acerca del Programa") for the
// open file `fichero` (empty: none).
void MostrarAcercaDe(const wxString& fichero = wxString());
