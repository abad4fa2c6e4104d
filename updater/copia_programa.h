#pragma once
// Puts a downloaded program file in place of the program.
#include <wx/string.h>

#include <filesystem>

// Copies `origen` to a new temporary file beside `destino`, gives it the
// permission bits of `destino` (0755 when there is no `destino` yet), writes
// it to disk and renames it over `destino`, so that the program is always
// either the old file or the whole new one. On failure `destino` is left as
// it was, no temporary file stays behind, and `error` says why in Spanish.
bool InstalarProgramaNuevo(const std::filesystem::path& origen,
                           const std::filesystem::path& destino, wxString& error);
