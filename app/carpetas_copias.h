#pragma once
// Where copies of a database file were being written. A copy is made in a
// temporary file beside its target, in whatever folder the user chose; a
// crash in the middle leaves that temporary there (a partial copy with all
// the clients). The exact path of every such temporary is noted in a small
// list in the data folder before the temporary is made, and which file it
// is (its device and inode) once it is made and before a byte of the copy
// goes into it, so that the next start removes what was left, wherever it
// is, and nothing else: never a file that only has a temporary's name.
#include <string>
#include <vector>

// Notes the exact path of a temporary about to be made, flushed to disk
// before it returns. False when it cannot be noted.
bool RecordarTemporalCopia(const std::string& temporal);

// Notes which file the temporary `temporal`, open on `fd`, is; flushed to
// disk before it returns. False when it cannot be noted.
bool RecordarIdentidadTemporalCopia(const std::string& temporal, int fd);

// Removes every temporary of the list that is still the one noted: the
// file noted (its device and inode), holding a copy's start or nothing yet;
// never one a running copy holds, never through a link, never anything
// else. Then keeps in the list only those whose folder could not be looked
// at now (a removable disk not plugged in, say) or that a running copy
// holds, so that a later start tries them again. Reads a bounded tail of
// the list. Gives the empty files left at a path the list holds without
// saying which file it is (a crash between the making of a temporary and
// the note of it leaves one, but nothing proves it the program's): they
// stay, for the user to be told where they are.
std::vector<std::string> LimpiarTemporalesCopiaRecordados();
