#pragma once
// The command line of utilidad, checked before anything is touched:
//
//   utilidad NEW_FILE PROGRAM
//
// Both paths come from the program that starts it after a download. Any
// other number of arguments, an empty path, or a new file that is missing,
// not a regular file or empty, is refused: nothing is replaced then.
#include <wx/string.h>

#include <filesystem>
#include <vector>

// The two paths (made absolute), or false with the reason in Spanish.
bool LeerArgumentosUtilidad(const std::vector<wxString>& argumentos, std::filesystem::path& nuevo,
                            std::filesystem::path& programa, wxString& error);
