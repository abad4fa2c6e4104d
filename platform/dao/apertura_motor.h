#pragma once
// The engine's open of a database file that this process holds.
//
// The engine opens a file by its name, and the program takes its hold on
// the file the name leads to before that (bloqueo_archivo.h): between the
// two the name may have been given to another file (a copy put in its
// place). The engine's own open of the name is therefore checked against
// the file held: an open that reaches any other file fails, so that a
// connection never works on a file this process does not hold. Where the
// engine opens nothing of its own (it takes a descriptor it already had
// on the file the name leads to), the name is looked at again after the
// open instead.
#include <sys/stat.h>

#include <string>

struct sqlite3;

// Opens `*db` on `ruta` (the path the engine is given) with the flags of
// sqlite3_open_v2, for the file held `retenido`; `resuelta` is the path the
// engine opens (links followed). SQLITE_OK, or the engine's code with `*db`
// closed and null; `otro` tells whether the open was refused because the
// name led to another file than the one held.
int AbrirConexionRetenida(const std::string& ruta, const std::string& resuelta, int banderas,
                          const struct stat& retenido, sqlite3** db, bool& otro);
