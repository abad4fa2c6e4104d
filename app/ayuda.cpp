#include "app/ayuda.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/splitter.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<wxHtmlHelpController>& Controlador() {
  static std::unique_ptr<wxHtmlHelpController> controlador;
  return controlador;
}

// The room the page keeps beside the contents, at least.
constexpr int kAnchoPagina = 560;

// The items of the tree from `nodo` down, depth first.
void Recorrer(wxTreeCtrl& arbol, const wxTreeItemId& nodo, std::vector<wxTreeItemId>& items) {
  items.push_back(nodo);
  wxTreeItemIdValue cookie;
  for (wxTreeItemId hijo = arbol.GetFirstChild(nodo, cookie); hijo.IsOk(); hijo = arbol.GetNextChild(nodo, cookie))
    Recorrer(arbol, hijo, items);
}

// The contents show every title whole: their pane takes the width the
// widest needs, those of the sections inside closed chapters too (and the
// window grows so that the page keeps its room).
void AjustarContenidos(wxHtmlHelpFrame* marco) {
  wxHtmlHelpWindow* ventana = marco ? marco->GetHelpWindow() : nullptr;
  wxTreeCtrl* arbol = ventana ? ventana->GetTreeCtrl() : nullptr;
  wxSplitterWindow* division = ventana ? ventana->GetSplitterWindow() : nullptr;
  if (!arbol || !division || !division->IsSplit() || !arbol->GetRootItem().IsOk()) return;
  std::vector<wxTreeItemId> items;
  Recorrer(*arbol, arbol->GetRootItem(), items);
  // Every title is measured where it stands with its chapter open; the
  // chapters are closed again as they were.
  std::vector<wxTreeItemId> cerrados;
  for (const wxTreeItemId& item : items)
    if (arbol->ItemHasChildren(item) && item != arbol->GetRootItem() && !arbol->IsExpanded(item))
      cerrados.push_back(item);
  // A hidden root (the book's own title stands under it) is never opened.
  const bool raizOculta = arbol->HasFlag(wxTR_HIDE_ROOT);
  for (const wxTreeItemId& item : items)
    if (arbol->ItemHasChildren(item) && !(raizOculta && item == arbol->GetRootItem())) arbol->Expand(item);
  int borde = 0;
  for (const wxTreeItemId& item : items) {
    wxRect r;
    if (arbol->GetBoundingRect(item, r, true)) borde = std::max(borde, r.GetRight() + 1);
  }
  for (auto item = cerrados.rbegin(); item != cerrados.rend(); ++item) arbol->Collapse(*item);
  // A margin, and the room of a scroll bar when the chapters are opened.
  const int necesario = borde + arbol->FromDIP(12) + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, arbol);
  const int falta = necesario - arbol->GetClientSize().GetWidth();
  if (falta <= 0) return;
  const int sash = division->GetSashPosition() + falta;
  const wxSize cliente = marco->GetClientSize();
  if (cliente.GetWidth() < sash + kAnchoPagina) marco->SetClientSize(sash + kAnchoPagina, cliente.GetHeight());
  division->SetSashPosition(sash);
}

}  // namespace

bool MostrarLibroAyuda(const wxString& libro) {
  auto& controlador = Controlador();
  if (!controlador) {
    // The book is a zip archive holding PNG pictures.
    static bool manejadores = false;
    if (!manejadores) {
      wxFileSystem::AddHandler(new wxArchiveFSHandler);
      if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
      manejadores = true;
    }
    auto nuevo = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE & ~wxHF_BOOKMARKS);
    nuevo->SetTitleFormat("%s");
    wxLogNull sinAvisos;  // a book that cannot be read is said by the caller
    if (!nuevo->AddBook(wxFileName(libro))) return false;
    controlador = std::move(nuevo);
    controlador->DisplayContents();
    AjustarContenidos(controlador->GetFrame());
  } else {
    controlador->DisplayContents();
  }
  if (wxHtmlHelpFrame* marco = controlador->GetFrame()) marco->Raise();
  return true;
}

void CerrarAyuda() {
  auto& controlador = Controlador();
  if (!controlador) return;
  if (wxHtmlHelpFrame* marco = controlador->GetFrame()) marco->Destroy();
  controlador.reset();
}
