#pragma once
// The editor's text control: a rich-text control that shows a page break as
// a marked box in the text and can hand its whole text out as a document and
// take one in.
//
// Positions are those of the control: every character, tab, line break and
// page break counts one, and so does the end of every paragraph.
#include <wx/richtext/richtextctrl.h>

#include "documents/documento_texto.h"

// Name of the field that stands for a page break in the control's text.
extern const char* const kCampoSaltoPagina;

class CMiRichEditCtrl : public wxRichTextCtrl {
 public:
  CMiRichEditCtrl() = default;
  CMiRichEditCtrl(wxWindow* padre, wxWindowID id, const wxPoint& posicion = wxDefaultPosition,
                  const wxSize& tamano = wxDefaultSize,
                  long estilo = wxRE_MULTILINE | wxVSCROLL | wxBORDER_SUNKEN);

  // Inserts the page-break fragment (a paragraph end, a page break and a
  // paragraph end, in Arial at 10 points) at the selection, which it
  // replaces; the caret goes after it.
  void InsertarSaltoPagina();

  // The whole text as a document.
  DocumentoTexto LeerDocumento() const;
  // Replaces the whole text by the document, caret at the start, with
  // nothing to undo.
  void PonerDocumento(const DocumentoTexto& documento);

  // A format as the control's attributes, and the other way round.
  static wxRichTextAttr Atributos(const FormatoCaracter& formato);
  static FormatoCaracter Formato(const wxRichTextAttr& atributos);
};
