// The SQL text of record sets: names as the engine takes them and the parts
// of a query that decide how its rows are taken.
#include "platform/dao/dao_interno.h"

#include <strings.h>

#include <cctype>
#include <cstring>

namespace dao_interno {

wxString SinCorchetes(wxString s) {
  s.Trim().Trim(false);
  if (s.StartsWith("[") && s.EndsWith("]")) s = s.Mid(1, s.length() - 2);
  return s;
}

std::string Entrecomillado(const wxString& nombre) {
  wxString n = nombre;
  n.Replace("\"", "\"\"");
  return ("\"" + n + "\"").utf8_string();
}

namespace {

bool Blanco(unsigned char c) { return std::isspace(c); }
bool FueraDeNombre(unsigned char c) { return !(std::isalnum(c) || c == '_' || c >= 0x80); }

// Where the word starts in the outer statement (outside quotes, names in
// brackets and parentheses), with a character that `limite` takes before
// it (or the start, when `alPrincipio`) and after it (or the end); npos
// when it is not there.
size_t BuscarFuera(const std::string& q, const char* palabra, bool (*limite)(unsigned char), bool alPrincipio) {
  const size_t largo = std::strlen(palabra);
  int nivel = 0;
  for (size_t i = 0; i < q.size(); ++i) {
    const char c = q[i];
    if (c == '\'' || c == '"' || c == '`' || c == '[') {
      const char cierre = c == '[' ? ']' : c;
      const size_t f = q.find(cierre, i + 1);
      if (f == std::string::npos) return std::string::npos;
      i = f;
    } else if (c == '(') {
      ++nivel;
    } else if (c == ')') {
      --nivel;
    } else if (nivel == 0 && (i > 0 || alPrincipio) && i + largo <= q.size() &&
               strncasecmp(q.c_str() + i, palabra, largo) == 0 &&
               (i == 0 || limite(static_cast<unsigned char>(q[i - 1]))) &&
               (i + largo == q.size() || limite(static_cast<unsigned char>(q[i + largo])))) {
      return i;
    }
  }
  return std::string::npos;
}

}  // namespace

size_t PosicionPalabra(const std::string& q, const char* palabra) { return BuscarFuera(q, palabra, Blanco, false); }

bool PalabraFuera(const std::string& q, const char* palabra) {
  return BuscarFuera(q, palabra, FueraDeNombre, true) != std::string::npos;
}

size_t PosicionFrom(const std::string& q) { return PosicionPalabra(q, "FROM"); }

bool TieneOrdenPropio(const std::string& q) {
  const size_t orden = PosicionPalabra(q, "ORDER");
  if (orden == std::string::npos) return false;
  size_t i = orden + 5;
  while (i < q.size() && std::isspace(static_cast<unsigned char>(q[i]))) ++i;
  return i + 2 <= q.size() && strncasecmp(q.c_str() + i, "BY", 2) == 0;
}

std::string ConsultaDeClaves(const std::string& consulta) {
  const size_t desde = PosicionFrom(consulta);
  if (desde == std::string::npos) return std::string();
  // The query's own columns stay, so that ORDER BY 1 or an alias means what
  // it says; the engine reads no more of them than the sort needs, since
  // the outer query takes only the row id. A query that asks for no order
  // gives its rows in the table's stored order.
  const std::string interior = consulta.substr(0, desde) + ", rowid AS \"_fila_\" " + consulta.substr(desde);
  return "SELECT \"_fila_\" FROM (" + interior + ")" + (TieneOrdenPropio(consulta) ? "" : " ORDER BY 1");
}

}  // namespace dao_interno
