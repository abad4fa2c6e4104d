#pragma once
// Whole-file copies of a database: save as, backup and restore.
//
// The copy is made with the engine's online backup from an open connection
// into a new temporary file beside the target, flushed to disk and then
// renamed over the target, so that the target is either the old file or the
// complete copy, never half of one, and the source is never written.
#include <wx/string.h>

struct sqlite3;

// Copies the database open on `origen` to the file `destino`, replacing an
// existing file. False with a description in `error` when it could not;
// then `destino` is untouched.
bool CopiarBaseDatos(sqlite3* origen, const wxString& destino, wxString& error);

// True when both paths name the same existing file.
bool MismoFichero(const wxString& a, const wxString& b);
