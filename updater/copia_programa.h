#pragma once
// Puts a downloaded program file in place of the program.
#include <wx/string.h>

#include <filesystem>
#include <string>

// Copies `origen` to a new temporary file beside `destino`, gives it the
// permission bits of `destino` (0755 when there is no `destino` yet), writes
// it to disk and renames it over `destino` (platform/fichero_atomico.h), so
// that the program is always either the old file or the whole new one. A
// `destino` that is a symbolic link is followed: the file it names is
// replaced. An empty `origen` is refused. On failure `destino` is left as it
// was, no temporary file stays behind, and `error` says why in Spanish.
bool InstalarProgramaNuevo(const std::filesystem::path& origen,
                           const std::filesystem::path& destino, wxString& error);

// The temporary file of the copy is "." + this + "-XXXXXX" beside the
// program (".brindel.nuevo-XXXXXX"); a copy cut short leaves it behind.
// Inline, so that the program that starts the updater can clean up after it
// without linking it.
inline std::string PrefijoProgramaNuevo(const std::filesystem::path& destino) {
  return destino.filename().string() + ".nuevo";
}
