#pragma once
// Picture files the user picks (a record's picture, the member card's
// background) are copied into the data folder. Only an ordinary file of a
// sane size is taken: a pipe would block the copy, a device or a huge file
// would fill the disk.
#include <wx/string.h>

// The largest picture file taken: far beyond any photo, small enough that a
// copy never fills the disk.
constexpr long long kTamanoMaximoImagen = 50LL * 1024 * 1024;

// Whether `origen` may be copied as a picture: after following symbolic
// links, a regular file (not a device, a pipe or a folder) of at most
// kTamanoMaximoImagen bytes. FALSE with the reason, in Spanish, in `error`.
bool ComprobarFicheroImagen(const wxString& origen, wxString& error);

// Copies the picture `origen` to `destino`, readable by the user alone. The
// copy is made whole before it takes the target's place, so that a copy cut
// short leaves the previous picture as it was. FALSE with the reason, in
// Spanish, in `error`.
bool CopiarFicheroImagen(const wxString& origen, const wxString& destino, wxString& error);
