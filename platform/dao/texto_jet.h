#pragma once
// How texts compare inside the database.
//
// Equality, DISTINCT, GROUP BY, UNIQUE and LIKE ignore case over the Western
// European letters (ñ = Ñ, á = Á) but not accents: "PENA" and "PEÑA" are two
// names. ORDER BY puts an accented letter right after its base letter and ñ
// after n (before o). LIKE takes * or % for any run of characters, ? or _ for
// one character, # for one digit and [abc], [a-z], [!abc] for a character
// class.
//
// The file itself stores none of this, so that any tool reads and checks it:
// its text columns carry no collation. LIKE is the program's own on every
// connection; every other comparison or sort of texts names the collation
// TEXTO in the statement, where it compares or sorts:
//
//   SELECT ref FROM administrador WHERE nombre = ? COLLATE TEXTO
//   SELECT * FROM recibo ORDER BY nom_arrendatario COLLATE TEXTO
//   INSERT INTO localidad SELECT DISTINCT localidad COLLATE TEXTO FROM inmueble
//
// Keys that must hold a name once whatever its letter case are unique
// indexes over the name in upper case, computed by the plain engine (see
// ExpresionMayusculas), so that they hold for any tool that writes.
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;

// Name of the collation the statements name (registered on every connection).
constexpr const char* COLACION_TEXTO = "TEXTO";

// Upper case of the letters above outside ASCII, as an expression of the
// plain engine over `expresion` (nested replace() calls only, so that every
// build of the engine computes it alike). The engine parses only so deep,
// so those letters come in two halves (`mitad` 1 and 2): the value
//   ExpresionMayusculas(ExpresionMayusculas(x, 1), 2) COLLATE NOCASE
// (the built-in collation takes care of ASCII) is the same for two texts
// exactly when TEXTO takes them as equal.
std::string ExpresionMayusculas(const std::string& expresion, int mitad);

// <0, 0, >0 as a sorts before, equal to or after b (UTF-8 texts).
int CompararTexto(std::string_view a, std::string_view b);
// Whether the text matches the pattern (UTF-8); escape is 0 or a code point
// that makes the next pattern character literal.
bool CoincidePatron(std::string_view patron, std::string_view texto, std::uint32_t escape = 0);
// Registers the collation and the LIKE function on a connection.
int RegistrarFuncionesTexto(sqlite3* db);
