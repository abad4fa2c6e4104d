// Builds the help book and the PDF of the manual from its text at build time:
//   generar_manual docs/manual.md build/bin/manual.htb build/bin/manual.pdf [pictures]
// The pictures are read from the folder given, which the build fills with
// the windows drawn by the program itself (captura_ventanas), or else from
// the folder of the text. The print layer draws text through the toolkit,
// which starts only on a display: the build runs this on a virtual one when
// it has none.
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>

#include "app/manual.h"

namespace {

int Generar(const char* md, const char* htb, const char* pdf, const char* imagenes) {
  wxString texto;
  wxFFile origen(wxString::FromUTF8(md), "rb");
  if (!origen.IsOpened() || !origen.ReadAll(&texto, wxConvUTF8)) {
    std::fprintf(stderr, "no se puede leer %s\n", md);
    return 1;
  }
  const wxString carpeta =
      imagenes ? wxString::FromUTF8(imagenes) : wxFileName(wxString::FromUTF8(md)).GetPath();
  wxString error;
  if (!EscribirLibroAyuda(texto, carpeta, wxString::FromUTF8(htb), error) ||
      !EscribirManualPdf(texto, wxString::FromUTF8(pdf), error, carpeta)) {
    std::fprintf(stderr, "%s\n", error.utf8_str().data());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "uso: %s manual.md manual.htb manual.pdf [carpeta de las imágenes]\n", argv[0]);
    return 2;
  }
  wxApp::SetInstance(new wxApp);
  int wargc = 1;
  char* wargv[] = {argv[0], nullptr};
  if (!wxEntryStart(wargc, wargv) || !wxTheApp->CallOnInit()) {
    std::fprintf(stderr, "no se pudo iniciar wxWidgets (hace falta una pantalla)\n");
    return 1;
  }
  delete wxLog::SetActiveTarget(new wxLogStderr);
  const int resultado = Generar(argv[1], argv[2], argv[3], argc == 5 ? argv[4] : nullptr);
  wxTheApp->OnExit();
  wxEntryCleanup();
  return resultado;
}
