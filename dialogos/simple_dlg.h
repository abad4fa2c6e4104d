#pragma once
// What the small dialogs of the program have in common: the caller builds
// one, sets its members, runs DoModal and reads the members back after
// wxID_OK. The dialog moves its members to and from the controls itself and
// refuses a value that fails its check with a message, leaving the dialog
// open and the focus on that field.
#include <wx/dialog.h>
#include <wx/string.h>

#include <functional>

class COleCurrency;
class wxSizer;
class wxTextCtrl;
class wxWindow;

class CDialogoSimple : public wxDialog {
 public:
  CDialogoSimple(wxWindow* padre, const wxString& titulo,
                 long estilo = wxDEFAULT_DIALOG_STYLE, wxWindowID id = wxID_ANY);

  // Runs the dialog modally; wxID_OK or wxID_CANCEL.
  virtual int DoModal() { return ShowModal(); }

  // Whether Cerrar has ended the dialog; a dialog that ends itself while it
  // gets ready is then not shown at all.
  bool Cerrado() const { return m_bCerrado; }

 protected:
  // Ends the dialog with a result, whether it runs modally, was only shown
  // or was not shown yet.
  void Cerrar(int resultado);

  // Readers of a field. On a refused value they show the message, give the
  // field the focus and return false.
  bool LeerEntero(wxTextCtrl* campo, int minimo, int maximo, int& valor);
  bool LeerDouble(wxTextCtrl* campo, double minimo, double maximo, double& valor);
  bool LeerTexto(wxTextCtrl* campo, size_t maximo, wxString& valor);
  // `nombre`: what the user knows the field by, which the refusal names.
  bool LeerImporte(wxTextCtrl* campo, COleCurrency& valor, const wxString& nombre = wxString());

  // Checks the amount of `campo` as soon as the focus leaves it for another
  // control of this dialog: a text that is no amount is refused there and
  // then, naming the field by what `nombre` gives at that moment, and the
  // focus goes back to the field, which keeps the text to be mended.
  // Leaving for the dialog's "Cancel" button (wxID_CANCEL), for another
  // window or program, or while the dialog closes checks nothing; so does
  // the move of the focus to the message itself and back.
  void ComprobarImporteAlSalir(wxTextCtrl* campo, std::function<wxString()> nombre);

  // Shows a refusal and puts the focus on the field that caused it.
  void Rechazar(wxWindow* campo, const wxString& mensaje);

  // Ends the layout: the row of the accept and cancel buttons under the
  // contents of raiz, accept as the default button running alAceptar and
  // cancel closing the dialog as cancelled.
  void TerminarConBotones(wxSizer* raiz, const wxString& textoAceptar,
                          const wxString& textoCancelar, std::function<void()> alAceptar);

  // The "-" and "+" buttons beside a year: a year out of range is reported as
  // on any read and stepping goes on from the number typed; a text that is
  // no number is refused and nothing steps.
  void CambiarAnioCampo(wxTextCtrl* campo, int minimo, int maximo, int anioActual, int paso);

 private:
  void ComprobarImporteAbandonado(wxTextCtrl* campo, const wxString& nombre);

  bool m_bCerrado = false;
};
