#pragma once
// Whole-file copies of a database: save as, backup and restore.
//
// The copy is made with the engine's online backup from an open connection
// into a new temporary file beside the target, flushed to disk and then
// renamed over the target (platform/fichero_atomico.h), so that the target is
// either the old file or the complete copy, never half of one, and the source
// is never written. The copy is looked at in full (every page) before it is
// renamed: a damaged source gives an error and leaves the target as it was.
// A target that is a symbolic link is followed: the file it names gets the
// copy. A target that another process has open is never replaced (the
// program's hold on a file, platform/dao/bloqueo_archivo.h); the one this
// process holds is its own business.
#include <wx/string.h>

#include <string>

#include "platform/dao/dao_database.h"

struct sqlite3;

// Copies the database open on `origen` to the file `destino`, replacing an
// existing file. False with a description in `error` when it could not;
// then `destino` is untouched. The copy is held by this process from before
// its first byte; with `copia`, the hold goes on there, so that the file
// can be opened here before any other process can take it.
bool CopiarBaseDatos(sqlite3* origen, const wxString& destino, wxString& error,
                     BloqueoArchivo* copia = nullptr);

// The temporary file of a copy to `destino` is "." + its name + ".tmp-XXXXXX"
// beside the file replaced, as for a new file (PrefijoTemporalBaseDatos):
// PrefijoCopiaBaseDatos gives the part before "-". A copy or a new file cut
// short by a crash leaves it (and maybe its "-journal") behind.
constexpr const char* kSufijoCopiaBaseDatos = kSufijoTemporalBaseDatos;
std::string PrefijoCopiaBaseDatos(const wxString& destino);

// Removes from `carpeta` what copies of ".lmb" files cut short by a crash
// left behind; how many files went.
int BorrarCopiasBaseDatosAbandonadas(const wxString& carpeta);

// True when both paths name the same existing file.
bool MismoFichero(const wxString& a, const wxString& b);
