/*
 * Converts the content of a rich-text control to a DocumentoTexto and back. Reading walks the
 * buffer's paragraphs and their runs; writing builds the same objects anew from the document, with
 * a page break held as a field of a registered type. Atributos and Formato translate the character
 * formats for the two directions and have to stay each other's counterpart. Inserting a page break
 * uses both: it reads the document, changes it and puts it back whole.
 */
#include "documents/mi_rich_edit_ctrl.h"

#include <wx/richtext/richtextbuffer.h>

#include <algorithm>

#include "documents/documento_ex.h"

const char* const kCampoSaltoPagina = "saltopagina";

namespace {

// A page break shows as a small grey box with its name in it.
class TipoCampoSaltoPagina : public wxRichTextFieldTypeStandard {
 public:
  TipoCampoSaltoPagina()
      : wxRichTextFieldTypeStandard(kCampoSaltoPagina, wxString::FromUTF8("Salto de página"),
                                    wxRICHTEXT_FIELD_STYLE_RECTANGLE) {
    SetBackgroundColour(wxColour(110, 110, 110));
    SetBorderColour(wxColour(110, 110, 110));
    SetTextColour(*wxWHITE);
  }
};

// Field types belong to wxRichTextBuffer as a class and are shared by all controls, so the type is
// added once however many controls are made. The buffer class takes ownership of the object.
void RegistrarSaltoPagina() {
  if (!wxRichTextBuffer::FindFieldType(kCampoSaltoPagina)) wxRichTextBuffer::AddFieldType(new TipoCampoSaltoPagina);
}

}  // namespace

CMiRichEditCtrl::CMiRichEditCtrl(wxWindow* padre, wxWindowID id, const wxPoint& posicion,
                                 const wxSize& tamano, long estilo)
    : wxRichTextCtrl(padre, id, wxEmptyString, posicion, tamano, estilo) {
  RegistrarSaltoPagina();
}

wxRichTextAttr CMiRichEditCtrl::Atributos(const FormatoCaracter& f) {
  wxRichTextAttr a;
  a.SetFontFaceName(f.cara);
  // Half points are rounded up to whole points and never fall below 1: 21 gives 11, 20 gives 10
  // and 0 gives 1. An odd size therefore does not survive a round trip, as 21 comes back from
  // Formato as 22.
  a.SetFontPointSize(std::max(1, (f.medioPuntos + 1) / 2));
  a.SetFontWeight(f.negrita ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
  a.SetFontStyle(f.cursiva ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
  a.SetFontUnderlined(f.subrayado);
  // The flags say which effects are specified and the effects give their values. Setting the flag
  // even for text that is not struck through makes "off" explicit.
  a.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
  a.SetTextEffects(f.tachado ? wxTEXT_ATTR_EFFECT_STRIKETHROUGH : 0);
  // An automatic colour is left unset, so the control's own colour shows and FormatoEnParrafo can
  // tell it from a chosen one.
  if (!f.colorAutomatico) a.SetTextColour(wxColour(f.rojo, f.verde, f.azul));
  return a;
}

namespace {

// A run's format: its face and size fall back to the paragraph's and the
// control's, but a colour is the run's or its paragraph's own; the
// control's text colour is the automatic colour.
FormatoCaracter FormatoEnParrafo(const wxRichTextParagraph& para, const wxRichTextAttr& propio) {
  wxRichTextAttr combinado = para.GetCombinedAttributes(propio);
  // The combined attributes include the control's basic style. Clearing the flag makes
  // HasTextColour false, so Formato does not record the control's colour as a chosen one.
  if (!propio.HasTextColour() && !para.GetAttributes().HasTextColour())
    combinado.SetFlags(combinado.GetFlags() & ~wxTEXT_ATTR_TEXT_COLOUR);
  return CMiRichEditCtrl::Formato(combinado);
}

}  // namespace

// An attribute that is absent leaves the default of FormatoCaracter for face, size and colour, and
// false for the switches. Weights heavier than bold count as bold and slanted text as italic,
// since the document has a single switch for each.
FormatoCaracter CMiRichEditCtrl::Formato(const wxRichTextAttr& a) {
  FormatoCaracter f;
  if (a.HasFontFaceName() && !a.GetFontFaceName().empty()) f.cara = a.GetFontFaceName();
  if (a.HasFontPointSize() && a.GetFontSize() > 0) f.medioPuntos = a.GetFontSize() * 2;
  f.negrita = a.HasFontWeight() && a.GetFontWeight() >= wxFONTWEIGHT_BOLD;
  f.cursiva = a.HasFontItalic() &&
              (a.GetFontStyle() == wxFONTSTYLE_ITALIC || a.GetFontStyle() == wxFONTSTYLE_SLANT);
  f.subrayado = a.HasFontUnderlined() && a.GetFontUnderlined();
  f.tachado = a.HasTextEffects() && (a.GetTextEffectFlags() & wxTEXT_ATTR_EFFECT_STRIKETHROUGH) &&
              (a.GetTextEffects() & wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
  if (a.HasTextColour() && a.GetTextColour().IsOk()) {
    f.colorAutomatico = false;
    f.rojo = a.GetTextColour().Red();
    f.verde = a.GetTextColour().Green();
    f.azul = a.GetTextColour().Blue();
  }
  NormalizarFormato(f);
  return f;
}

DocumentoTexto CMiRichEditCtrl::LeerDocumento() const {
  DocumentoTexto doc;
  const wxRichTextBuffer& buffer = const_cast<CMiRichEditCtrl*>(this)->GetBuffer();
  for (wxRichTextObjectList::compatibility_iterator n = buffer.GetChildren().GetFirst(); n; n = n->GetNext()) {
    const auto* para = wxDynamicCast(n->GetData(), wxRichTextParagraph);
    if (!para) continue;
    Parrafo parrafo;
    const wxRichTextAttr propio = para->GetCombinedAttributes();
    switch (propio.HasAlignment() ? propio.GetAlignment() : wxTEXT_ALIGNMENT_LEFT) {
      case wxTEXT_ALIGNMENT_RIGHT: parrafo.alineacion = Alineacion::Derecha; break;
      case wxTEXT_ALIGNMENT_CENTRE: parrafo.alineacion = Alineacion::Centrado; break;
      case wxTEXT_ALIGNMENT_JUSTIFIED: parrafo.alineacion = Alineacion::Justificado; break;
      default: parrafo.alineacion = Alineacion::Izquierda; break;
    }
    // The mark starts as the format of the paragraph itself; an empty run found below can replace
    // it.
    parrafo.marca = FormatoEnParrafo(*para, wxRichTextAttr());
    for (wxRichTextObjectList::compatibility_iterator h = para->GetChildren().GetFirst(); h; h = h->GetNext()) {
      const wxRichTextObject* objeto = h->GetData();
      const FormatoCaracter formato = FormatoEnParrafo(*para, objeto->GetAttributes());
      if (const auto* texto = wxDynamicCast(objeto, wxRichTextPlainText)) {
        wxString t = texto->GetText();
        t.Replace(wxString(wxRichTextLineBreakChar), wxString(kSaltoLinea));
        // An empty run carries the format of a paragraph without text, which is how PonerDocumento
        // stores it. Taking it into the mark keeps that format when the document is read back.
        if (t.empty()) parrafo.marca = formato;
        AnadirTexto(parrafo, t, formato);
      } else if (const auto* campo = wxDynamicCast(objeto, wxRichTextField)) {
        // Fields of other types add nothing to the document.
        if (campo->GetFieldType() == kCampoSaltoPagina) AnadirTexto(parrafo, wxString(kSaltoPagina), formato);
      }
      // Pictures and other objects are no part of a letter.
    }
    NormalizarParrafo(parrafo);
    doc.parrafos.push_back(std::move(parrafo));
  }
  return doc;
}

void CMiRichEditCtrl::PonerDocumento(const DocumentoTexto& documento) {
  Freeze();
  Clear();
  wxRichTextBuffer& buffer = GetBuffer();
  // Clear leaves one empty paragraph in the buffer, which would otherwise stay ahead of the new
  // ones.
  buffer.DeleteChildren();
  std::vector<Parrafo> parrafos = documento.parrafos;
  // A document with no paragraphs becomes one empty paragraph in the control's basic style, so
  // that the caret has a place to stand.
  if (parrafos.empty()) {
    Parrafo vacio;
    vacio.marca = Formato(GetBasicStyle());
    parrafos.push_back(vacio);
  }
  for (const Parrafo& parrafo : parrafos) {
    wxRichTextAttr propio;
    switch (parrafo.alineacion) {
      case Alineacion::Izquierda: propio.SetAlignment(wxTEXT_ALIGNMENT_LEFT); break;
      case Alineacion::Derecha: propio.SetAlignment(wxTEXT_ALIGNMENT_RIGHT); break;
      case Alineacion::Centrado: propio.SetAlignment(wxTEXT_ALIGNMENT_CENTRE); break;
      case Alineacion::Justificado: propio.SetAlignment(wxTEXT_ALIGNMENT_JUSTIFIED); break;
    }
    auto* para = new wxRichTextParagraph(&buffer, &propio);
    if (parrafo.tramos.empty()) {
      wxRichTextAttr marca = Atributos(parrafo.marca);
      para->AppendChild(new wxRichTextPlainText(wxEmptyString, para, &marca));
    }
    for (const Tramo& tramo : parrafo.tramos) {
      wxRichTextAttr atributos = Atributos(tramo.formato);
      wxString pendiente;
      // Writes the characters gathered so far as one run. A field cannot sit inside a run, so
      // "uno", a page break and "dos" in one Tramo become a run, a field and a run. With nothing
      // pending it adds nothing, so a leading break makes no empty run.
      auto vaciar = [&] {
        if (pendiente.empty()) return;
        para->AppendChild(new wxRichTextPlainText(pendiente, para, &atributos));
        pendiente.clear();
      };
      for (wxUniChar c : tramo.texto) {
        if (c == kSaltoPagina) {
          vaciar();
          auto* campo = new wxRichTextField(kCampoSaltoPagina, para);
          campo->SetAttributes(atributos);
          para->AppendChild(campo);
        } else {
          pendiente += c == kSaltoLinea ? wxUniChar(wxRichTextLineBreakChar) : c;
        }
      }
      vaciar();
    }
    buffer.AppendChild(para);
  }
  // The objects were added directly to the buffer, so their positions have to be computed before
  // the caret is set and the text laid out.
  buffer.UpdateRanges();
  buffer.InvalidateHierarchy(wxRICHTEXT_ALL);
  Thaw();
  SetInsertionPoint(0);
  LayoutContent();
  Refresh();
}

void CMiRichEditCtrl::InsertarSaltoPagina() {
  // The selection goes first, so that the caret position and the document read below both describe
  // the text without it.
  if (HasSelection()) DeleteSelectedContent();
  const long posicion = GetInsertionPoint();
  DocumentoTexto doc = LeerDocumento();
  // The paragraph that holds the caret, and the caret's place in it.
  std::size_t parrafo = 0, desplazamiento = 0;
  long inicio = 0;
  // A paragraph takes its length plus one for its end. With lengths 5 and 3 the second starts at
  // 6: caret 5 is the end of the first paragraph, and caret 7 is offset 1 in the second. A
  // position past the end is clamped to the end of the last paragraph.
  for (std::size_t i = 0; i < doc.parrafos.size(); ++i) {
    const long largo = static_cast<long>(doc.parrafos[i].Largo());
    parrafo = i;
    desplazamiento = static_cast<std::size_t>(std::clamp(posicion - inicio, 0L, largo));
    if (posicion <= inicio + largo) break;
    inicio += largo + 1;
  }
  InsertarFragmento(doc, parrafo, desplazamiento, FragmentoSaltoPagina());
  PonerDocumento(doc);
  // PonerDocumento leaves the caret at 0, so it is set last. The fragment takes three positions,
  // two paragraph ends and the break, so a caret at 7 goes to 10.
  SetInsertionPoint(posicion + 3);
}
