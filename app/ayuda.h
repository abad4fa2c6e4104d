#pragma once
// The manual shown in the program: the toolkit's help viewer (contents,
// index, search, pictures) on the help book the build puts beside the
// program, so that the manual opens on a desktop that has no PDF viewer.
#include <wx/string.h>

// Opens the help viewer on the book at `libro` (a zip archive with its
// project, see app/manual.h), or brings it to the front when it is open.
// False when the book cannot be read.
bool MostrarLibroAyuda(const wxString& libro);

// Closes the viewer (at the end of the run, or in a test).
void CerrarAyuda();
