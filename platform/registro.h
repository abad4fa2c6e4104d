#pragma once
// The program's own settings: one per-user file of typed values grouped in
// sections, read afresh at every call (nothing is cached) and rewritten
// atomically at every write. A value of the other type, a missing value or
// an unreadable file reads as the caller's default; no function shows a
// message or throws.
#include <wx/string.h>

// Longest text kept; a longer one is stored cut to this many characters.
constexpr size_t kMaxTextoRegistro = 4999;

// Name under which a section is kept: "1_" + section.
wxString FormatearSeccionRegistro(const wxString& seccion);

// 1 when stored, 0 otherwise.
int EscribirRegistroEntero(const wxString& seccion, const wxString& valor, int dato);
int LeerRegistroEntero(const wxString& seccion, const wxString& valor, int defecto);
int EscribirRegistroCadena(const wxString& seccion, const wxString& valor, const wxString& texto);
wxString LeerRegistroCadena(const wxString& seccion, const wxString& valor, const wxString& defecto);

// Folder of the per-user settings ($XDG_CONFIG_HOME/Lumbra, by default
// ~/.config/Lumbra); the framework's recent-file list keeps its file here too.
wxString CarpetaAjustes();
// Full path of the settings file inside CarpetaAjustes().
wxString FicheroAjustes();
