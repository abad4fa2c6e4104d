#pragma once
// The save form of every file the program writes where the user chooses:
// the path typed, completed with the extension of the kind of file chosen,
// and the one question asked before an existing file is replaced. The
// toolkit's form asks nothing itself: its own question would take Return
// as "replace", where ours takes it as "no".
#include <wx/string.h>

#include <functional>
#include <vector>

class wxWindow;

// "El archivo <ruta> ya existe. ¿Desea reemplazarlo?", Yes or No, No by
// default; true when the user agrees to replace it.
bool ConfirmarReemplazo(const wxString& ruta);

// The path a save form returned, with `extension` added when the name was
// typed without one. A path that names an existing file is taken only when
// `confirmarReemplazo` agrees, else the result is empty.
wxString CompletarRutaGuardar(const wxString& ruta, const wxString& extension,
                              const std::function<bool(const wxString&)>& confirmarReemplazo);

// The save form over `filtro` (wx's "Name (*.ext)|*.ext|..." form): the path
// chosen, completed as CompletarRutaGuardar does with the extension of the
// filter the user left chosen (`extensiones`, one per filter; an empty one
// adds nothing), asking before an existing file is taken. Empty when the
// user cancels or declines. The form opens over `padre` in `carpeta` (the
// user's documents folder when none is given) proposing `nombre` when given.
wxString PedirRutaGuardar(const wxString& titulo, const wxString& filtro,
                          const std::vector<wxString>& extensiones,
                          const wxString& carpeta = wxString(), const wxString& nombre = wxString(),
                          wxWindow* padre = nullptr);
