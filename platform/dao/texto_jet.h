#pragma once
// How texts compare inside the database.
//
// Equality, DISTINCT, UNIQUE and LIKE ignore case over the Western European
// letters (ñ = Ñ, á = Á) but not accents: "PENA" and "PEÑA" are two names.
// ORDER BY puts an accented letter right after its base letter and ñ after n
// (before o). LIKE takes * or % for any run of characters, ? or _ for one
// character, # for one digit and [abc], [a-z], [!abc] for a character class.
#include <cstdint>
#include <string_view>

struct sqlite3;

// Name of the collation every text column is declared with.
constexpr const char* COLACION_TEXTO = "TEXTO";

// <0, 0, >0 as a sorts before, equal to or after b (UTF-8 texts).
int CompararTexto(std::string_view a, std::string_view b);
// Whether the text matches the pattern (UTF-8); escape is 0 or a code point
// that makes the next pattern character literal.
bool CoincidePatron(std::string_view patron, std::string_view texto, std::uint32_t escape = 0);
// Registers the collation and the LIKE function on a connection.
int RegistrarFuncionesTexto(sqlite3* db);
