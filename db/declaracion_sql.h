#pragma once
// The statements a file's schema is stored as, read the way the engine reads
// them, so that two spellings of one declaration compare equal: blanks and
// comments do not count, keywords and names are in lower case, a name reads
// the same bare or in any of the engine's quotes ("x", [x], `x`), and a
// quoted word is a name, never a keyword ("NOT" is not NOT). Texts between
// single quotes are kept as written.
#include <cstddef>
#include <string>
#include <vector>

// One word, name, number, text or sign of a statement, as it compares, and
// where it stands in the statement (bytes).
struct PiezaSql {
  std::string texto;
  size_t inicio = 0, fin = 0;
  bool nombre = false;  // a name (bare or quoted), texto then in double quotes
};

std::vector<PiezaSql> PiezasSql(const std::string& sql);
// The pieces joined by single blanks.
std::string NormalizarSql(const std::string& sql);

// A column or a constraint of a CREATE TABLE statement.
struct ElementoTabla {
  std::string columna;      // the column's name in lower case; empty for a table constraint
  std::string normalizado;  // the element's pieces joined by single blanks
  std::vector<PiezaSql> piezas;
  size_t inicio = 0, fin = 0;  // where it stands in the statement
};

struct DeclaracionTabla {
  bool leida = false;  // a CREATE TABLE with a list of columns between brackets
  std::vector<ElementoTabla> columnas;
  std::vector<ElementoTabla> restricciones;
  std::string tras;  // what follows the closing bracket (WITHOUT ROWID, STRICT), normalised
};

DeclaracionTabla LeerDeclaracionTabla(const std::string& sql);
