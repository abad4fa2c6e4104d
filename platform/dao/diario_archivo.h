#pragma once
// What lies beside a database file and the engine would read at its open:
// its journal ("<file>-journal", which the engine plays back into the file
// when a write was cut short) and another program's write-ahead log
// ("<file>-wal", which it would merge into the file). Both are looked at
// before the engine touches the file, so that nothing beside a file can
// hang the open, be merged into the file, or undo what it keeps; and
// whatever is refused is left as it was, the file with it.
//
// The journal's layout (the engine's public file format): a header of 28
// bytes (a fixed magic number of 8 bytes, the count of pages kept, a random
// number, the file's length in pages when the write began, the sector size
// and the page size, each a 32-bit big-endian number) in a first sector of
// its own, then each page kept as its number (32 bits), the page as it was
// and a checksum (32 bits). The header's first 12 bytes stay zero until the
// journal has reached the disk, and the engine plays back only a journal
// whose first byte is not zero. Only that header and the page numbers of
// the first sector's pages are read, never more than a fixed number of
// them: what a journal says beyond its size fields is never followed.
#include <sys/stat.h>

#include <string>

#include <wx/string.h>

// Refuses, with a CDaoException that names what it found and what to do,
// a write-ahead log beside `ruta` (under its name or under `resuelta`, the
// file its links lead to) and a journal there that is not a regular file
// (a named pipe, a folder, a link): the engine would wait forever on a
// pipe. Opens nothing.
void RechazarVecinosAjenos(const wxString& ruta, const std::string& resuelta);

// What the journal beside a file is to the engine.
enum class DiarioJunto {
  ninguno,    // none, or an empty one
  sinEfecto,  // one the engine passes over: it never reached the disk whole
  aplicable   // one the engine plays back into the file at its first read
};

// Judges the journal beside the file (at `resuelta` + "-journal") against
// the file's header `cabecera` (its first 100 bytes), and says what it is
// when it belongs to this file. A journal that is not this file's (of another copy of it or of
// another file: its page size, or the change counter of the first page it
// keeps, or the length it began with, is not this file's) is refused with
// a CDaoException saying what was found and what to do, and is neither
// played back nor removed.
DiarioJunto ComprobarDiario(const wxString& ruta, const std::string& resuelta, const unsigned char* cabecera);

// The same file has another name (a hard link) in its folder with a
// journal beside it: a write under that name was cut short, and only an
// open under that name plays its journal back. Refused with a
// CDaoException that names it. `info` is the file's own status.
void RechazarDiarioDeOtroNombre(const wxString& ruta, const std::string& resuelta, const struct stat& info);

// Removes the journal at `diario` when the engine passes it over (its
// first byte is zero: it never reached the disk, and the file was not
// touched); the caller holds the engine's write lock, so that no writer
// uses it. A journal that is anything else stays.
void QuitarDiarioSinEfecto(const std::string& diario);
