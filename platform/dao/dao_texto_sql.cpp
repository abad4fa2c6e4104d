// The SQL text of record sets: names as the engine takes them and the parts
// of a query that decide how its rows are taken.
#include "platform/dao/dao_interno.h"

#include <strings.h>

#include <cctype>

#include <wx/wxcrt.h>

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

bool ContienePalabra(const wxString& mayus, const char* palabra) {
  const wxString p(palabra);
  size_t desde = 0;
  while (true) {
    const size_t i = mayus.find(p, desde);
    if (i == wxString::npos) return false;
    const bool antes = i == 0 || !(wxIsalnum(mayus[i - 1]) || mayus[i - 1] == '_');
    const size_t f = i + p.length();
    const bool despues = f >= mayus.length() || !(wxIsalnum(mayus[f]) || mayus[f] == '_');
    if (antes && despues) return true;
    desde = i + 1;
  }
}

// Where the FROM of the outer SELECT starts, or npos.
size_t PosicionFrom(const std::string& q) {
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
    } else if (nivel == 0 && i > 0 && (c == 'F' || c == 'f') && i + 4 <= q.size() &&
               strncasecmp(q.c_str() + i, "FROM", 4) == 0 && std::isspace(static_cast<unsigned char>(q[i - 1])) &&
               (i + 4 == q.size() || std::isspace(static_cast<unsigned char>(q[i + 4])))) {
      return i;
    }
  }
  return std::string::npos;
}

}  // namespace dao_interno
