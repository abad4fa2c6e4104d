#pragma once
// The program's own settings: one per-user file of typed values grouped in
// sections, read afresh at every call (nothing is cached) and rewritten
// atomically at every write. A value of the other type, a missing value or
// an unreadable file reads as the caller's default; no function shows a
// message or throws (ComprobarAjustes tells the start-up what is wrong).
// Only a regular file is read: anything else in its place reads as
// unreadable, and is never waited on.
#include <wx/string.h>

#include <vector>

// Longest text kept; a longer one is stored cut to this many characters.
constexpr size_t kMaxTextoRegistro = 4999;

// Name under which a section is kept: "1_" + section.
wxString FormatearSeccionRegistro(const wxString& seccion);

// 1 when stored, 0 otherwise.
int EscribirRegistroEntero(const wxString& seccion, const wxString& valor, int dato);
int LeerRegistroEntero(const wxString& seccion, const wxString& valor, int defecto);
int EscribirRegistroCadena(const wxString& seccion, const wxString& valor, const wxString& texto);
wxString LeerRegistroCadena(const wxString& seccion, const wxString& valor, const wxString& defecto);

// One value for EscribirRegistroValores.
struct ValorRegistro {
  wxString seccion, valor;
  bool esEntero = false;
  int entero = 0;
  wxString texto;
  static ValorRegistro Entero(const wxString& seccion, const wxString& valor, int dato);
  static ValorRegistro Cadena(const wxString& seccion, const wxString& valor, const wxString& texto);
};
// Writes several values in one replacement of the file: after a crash the
// file holds all of them or none. 1 when stored, 0 otherwise.
int EscribirRegistroValores(const std::vector<ValorRegistro>& valores);

// Whether the settings can be read and written. When not, `causa` names the
// file or folder and says why in Spanish ("«/home/ana/.config/Lumbra»:
// permiso denegado"). A missing file is fine: it is made at the first write.
enum class EstadoAjustes { bien, sinLectura, sinEscritura };
EstadoAjustes ComprobarAjustes(wxString& causa);

// Removes the temporary files that writes cut short by a crash left in the
// settings folder (".ajustes-XXXXXX"); how many went.
int BorrarTemporalesAjustes();

// Folder of the per-user settings ($XDG_CONFIG_HOME/Lumbra, by default
// ~/.config/Lumbra); the framework's recent-file list keeps its file here too.
wxString CarpetaAjustes();
// Full path of the settings file inside CarpetaAjustes().
wxString FicheroAjustes();
