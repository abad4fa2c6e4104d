#include "app/ayuda.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/image.h>
#include <wx/log.h>

#include <memory>

namespace {

std::unique_ptr<wxHtmlHelpController>& Controlador() {
  static std::unique_ptr<wxHtmlHelpController> controlador;
  return controlador;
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
  }
  controlador->DisplayContents();
  if (wxHtmlHelpFrame* marco = controlador->GetFrame()) marco->Raise();
  return true;
}

void CerrarAyuda() {
  auto& controlador = Controlador();
  if (!controlador) return;
  if (wxHtmlHelpFrame* marco = controlador->GetFrame()) marco->Destroy();
  controlador.reset();
}
