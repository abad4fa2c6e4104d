/*
 * Turns SQL text into comparable pieces and reads a CREATE TABLE statement back as its columns and
 * constraints. PiezasSql drops blanks and comments, puts keywords, names and numbers in lower case
 * and keeps where each piece stood in the source. NormalizarSql joins the pieces with single
 * spaces, so statements that differ only in layout or in the case of their words compare equal.
 * LeerDeclaracionTabla walks the same pieces, cuts them at the commas of the outer brackets and
 * has Elemento tell columns from constraints.
 */
#include "db/declaracion_sql.h"

#include <sqlite3.h>

#include <cctype>

namespace {

bool Blanco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Bytes from 0x80 up count as letters, so a UTF-8 name stays in one piece; the unsigned cast keeps
// them in the range isalpha accepts.
bool InicioPalabra(char c) {
  const auto u = static_cast<unsigned char>(c);
  return std::isalpha(u) || c == '_' || u >= 0x80;
}

bool SiguePalabra(char c) {
  const auto u = static_cast<unsigned char>(c);
  return std::isalnum(u) || c == '_' || c == '$' || u >= 0x80;
}

std::string Minusculas(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Words the engine takes as keywords, and the type words the program
// declares its columns with: a quoted one of them is a name instead.
bool EsPalabraClave(const std::string& minus) {
  // Type words such as text are no keywords to sqlite3_keyword_check; without this list a bare
  // TEXT would come out as the name "text".
  static const char* tipos[] = {"integer", "int", "long", "text", "longtext", "bit", "currency",
                                "datetime", "double", "real", "blob", "numeric", "varchar"};
  for (const char* t : tipos)
    if (minus == t) return true;
  return sqlite3_keyword_check(minus.data(), static_cast<int>(minus.size())) != 0;
}

// A name between quotes: its letters in lower case, double quotes doubled.
std::string NombreEntreComillas(const std::string& nombre) {
  // Inner quotes are doubled so that the name a"b gives "a""b", with its end still clear.
  std::string s = "\"";
  for (char c : Minusculas(nombre)) {
    if (c == '"') s += '"';
    s += c;
  }
  return s + "\"";
}

// The end of a quoted piece starting at `i` with `abre`, closed by
// `cierra`, where a doubled closing quote stands for itself (not within
// square brackets). Its content goes to `contenido`.
size_t FinEntreComillas(const std::string& sql, size_t i, char cierra, bool doblada, std::string& contenido) {
  size_t j = i + 1;
  while (j < sql.size()) {
    if (sql[j] == cierra) {
      if (doblada && j + 1 < sql.size() && sql[j + 1] == cierra) {
        contenido += cierra;
        j += 2;
        continue;
      }
      return j + 1;
    }
    contenido += sql[j++];
  }
  // With no closing quote the piece runs to the end of the text, which also ends the caller's
  // loop.
  return j;
}

}  // namespace

std::vector<PiezaSql> PiezasSql(const std::string& sql) {
  std::vector<PiezaSql> piezas;
  size_t i = 0;
  const size_t n = sql.size();
  while (i < n) {
    const char c = sql[i];
    if (Blanco(c)) {
      ++i;
      continue;
    }
    if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      while (i < n && sql[i] != '\n') ++i;
      continue;
    }
    if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      const size_t fin = sql.find("*/", i + 2);
      i = fin == std::string::npos ? n : fin + 2;
      continue;
    }
    PiezaSql p;
    p.inicio = i;
    std::string contenido;
    if (c == '\'') {
      i = FinEntreComillas(sql, i, '\'', true, contenido);
      // A text literal keeps its source spelling, case and doubled quotes included, since 'A' and
      // 'a' are different values.
      p.texto = sql.substr(p.inicio, i - p.inicio);
    } else if ((c == 'x' || c == 'X') && i + 1 < n && sql[i + 1] == '\'') {
      i = FinEntreComillas(sql, i + 1, '\'', true, contenido);
      p.texto = "x'" + Minusculas(contenido) + "'";
    } else if (c == '"' || c == '`' || c == '[') {
      const char cierra = c == '[' ? ']' : c;
      i = FinEntreComillas(sql, i, cierra, c != '[', contenido);
      // [CP], "cp" and a bare cp all come out as "cp", while a quoted keyword stays a name and so
      // differs from the bare word.
      p.texto = NombreEntreComillas(contenido);
      p.nombre = true;
    } else if (InicioPalabra(c)) {
      while (i < n && SiguePalabra(sql[i])) ++i;
      const std::string palabra = Minusculas(sql.substr(p.inicio, i - p.inicio));
      if (EsPalabraClave(palabra)) {
        p.texto = palabra;
      } else {
        p.texto = NombreEntreComillas(palabra);
        p.nombre = true;
      }
    } else if (std::isdigit(static_cast<unsigned char>(c)) ||
               (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(sql[i + 1])))) {
      while (i < n) {
        const char d = sql[i];
        if (std::isalnum(static_cast<unsigned char>(d)) || d == '.' || d == '_') {
          ++i;
        } else if ((d == '+' || d == '-') && (sql[i - 1] == 'e' || sql[i - 1] == 'E')) {
          // A sign belongs to the number only right after an e: 1e-5 is one piece, 1-5 is three.
          ++i;
        } else {
          break;
        }
      }
      p.texto = Minusculas(sql.substr(p.inicio, i - p.inicio));
    } else {
      // The first match wins, so ->> has to stand before ->, or it would split into -> and >.
      static const char* dobles[] = {"->>", "<=", ">=", "<>", "!=", "==", "||", "<<", ">>", "->"};
      p.texto = std::string(1, c);
      for (const char* d : dobles)
        if (sql.compare(i, std::char_traits<char>::length(d), d) == 0) {
          p.texto = d;
          break;
        }
      i += p.texto.size();
      // The engine reads these two pairs alike.
      if (p.texto == "==") p.texto = "=";
      if (p.texto == "!=") p.texto = "<>";
    }
    p.fin = i;
    piezas.push_back(std::move(p));
  }
  return piezas;
}

namespace {

std::string Unir(const std::vector<PiezaSql>& piezas, size_t desde, size_t hasta) {
  std::string s;
  for (size_t i = desde; i < hasta; ++i) s += (s.empty() ? "" : " ") + piezas[i].texto;
  return s;
}

// A column gets its name, without the outer quotes, in columna; a constraint leaves it empty,
// which is how the reader sorts the two. For cp TEXT(5), columna is cp and normalizado is "cp"
// text ( 5 ). An empty stretch, as after a trailing comma, has no columna either and lands among
// the constraints.
ElementoTabla Elemento(const std::vector<PiezaSql>& piezas, size_t desde, size_t hasta) {
  ElementoTabla e;
  e.piezas.assign(piezas.begin() + static_cast<std::ptrdiff_t>(desde),
                  piezas.begin() + static_cast<std::ptrdiff_t>(hasta));
  e.normalizado = Unir(piezas, desde, hasta);
  if (desde < hasta) {
    e.inicio = piezas[desde].inicio;
    e.fin = piezas[hasta - 1].fin;
    const PiezaSql& primera = piezas[desde];
    static const char* restricciones[] = {"constraint", "primary", "unique", "check", "foreign"};
    bool esRestriccion = false;
    // Only a bare word can open a constraint: a column quoted as "check" is a name and stays a
    // column.
    if (!primera.nombre)
      for (const char* r : restricciones) esRestriccion = esRestriccion || primera.texto == r;
    if (!esRestriccion)
      e.columna = primera.nombre ? primera.texto.substr(1, primera.texto.size() - 2) : primera.texto;
  }
  return e;
}

}  // namespace

std::string NormalizarSql(const std::string& sql) {
  const std::vector<PiezaSql> piezas = PiezasSql(sql);
  return Unir(piezas, 0, piezas.size());
}

// leida is set only at the end, once the outer bracket has closed. A missing bracket can leave the
// lists partly filled, so leida has to be checked before they are used.
DeclaracionTabla LeerDeclaracionTabla(const std::string& sql) {
  DeclaracionTabla d;
  const std::vector<PiezaSql> p = PiezasSql(sql);
  size_t i = 0;
  if (p.size() < 4 || p[0].texto != "create") return d;
  i = 1;
  if (p[i].texto == "temp" || p[i].texto == "temporary") return d;
  if (p[i++].texto != "table") return d;
  if (i + 2 < p.size() && p[i].texto == "if" && p[i + 1].texto == "not" && p[i + 2].texto == "exists") i += 3;
  // The table's name, perhaps after its schema's.
  if (i >= p.size()) return d;
  ++i;
  // A name such as main.recibo is three pieces: this steps over the dot and the second name.
  if (i + 1 < p.size() && p[i].texto == ".") i += 2;
  if (i >= p.size() || p[i].texto != "(") return d;
  int nivel = 0;
  size_t desde = i + 1;
  for (; i < p.size(); ++i) {
    const std::string& t = p[i].texto;
    if (p[i].nombre) continue;
    if (t == "(") {
      ++nivel;
    } else if (t == ")") {
      if (--nivel == 0) break;
    } else if (t == "," && nivel == 1) {
      // Only commas at level 1 part elements: in (a NUMERIC(10,2), b TEXT) the comma after 10 is
      // at level 2 and stays inside column a.
      ElementoTabla e = Elemento(p, desde, i);
      (e.columna.empty() ? d.restricciones : d.columnas).push_back(std::move(e));
      desde = i + 1;
    }
  }
  if (i >= p.size()) return d;  // no closing bracket
  ElementoTabla e = Elemento(p, desde, i);
  (e.columna.empty() ? d.restricciones : d.columnas).push_back(std::move(e));
  // Whatever follows the closing bracket, such as table options or a final semicolon, is kept for
  // the caller to judge.
  d.tras = Unir(p, i + 1, p.size());
  d.leida = true;
  return d;
}
