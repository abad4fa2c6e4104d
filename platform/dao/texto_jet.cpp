#include "platform/dao/texto_jet.h"

#include <sqlite3.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

// Next code point of a UTF-8 text; a malformed byte stands for itself.
std::uint32_t Siguiente(std::string_view s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) { ++i; return b0; }
  const size_t n = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : 0;
  if (n == 0 || i + n >= s.size()) { ++i; return b0; }
  std::uint32_t c = b0 & (0x3F >> n);
  for (size_t k = 1; k <= n; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) { ++i; return b0; }
    c = (c << 6) | (b & 0x3F);
  }
  i += n + 1;
  return c;
}

// Upper case over the letters of the Western European code page.
std::uint32_t Mayuscula(std::uint32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c < 0xE0) return c;
  if (c <= 0xFE && c != 0xF7) return c - 32;
  switch (c) {
    case 0xFF: return 0x178;   // ÿ
    case 0x161: return 0x160;  // š
    case 0x153: return 0x152;  // œ
    case 0x17E: return 0x17D;  // ž
    default: return c;
  }
}

// The base letter of an upper-case accented letter (Ñ keeps its own place).
std::uint32_t Base(std::uint32_t u) {
  if (u < 0xC0) return u;
  if (u <= 0xC5) return 'A';
  if (u == 0xC7) return 'C';
  if (u >= 0xC8 && u <= 0xCB) return 'E';
  if (u >= 0xCC && u <= 0xCF) return 'I';
  if ((u >= 0xD2 && u <= 0xD6) || u == 0xD8) return 'O';
  if (u >= 0xD9 && u <= 0xDC) return 'U';
  if (u == 0xDD || u == 0x178) return 'Y';
  if (u == 0x160) return 'S';
  if (u == 0x17D) return 'Z';
  return u;
}

// Primary weight: the base letter, case ignored; Ñ right after N.
std::uint64_t Primario(std::uint32_t c) {
  const std::uint32_t u = Mayuscula(c);
  if (u == 0xD1) return 2ull * 'N' + 1;
  return 2ull * Base(u);
}

// Secondary weight: which accent the letter carries (0 for none).
std::uint32_t Secundario(std::uint32_t c) {
  const std::uint32_t u = Mayuscula(c);
  return Base(u) == u ? 0 : u;
}

int Colacion(void*, int na, const void* a, int nb, const void* b) {
  return CompararTexto(std::string_view(static_cast<const char*>(a), na),
                       std::string_view(static_cast<const char*>(b), nb));
}

void DecodificarEn(std::string_view s, std::vector<std::uint32_t>& v) {
  v.clear();
  v.reserve(s.size());
  for (size_t i = 0; i < s.size();) v.push_back(Siguiente(s, i));
}

std::vector<std::uint32_t> Decodificar(std::string_view s) {
  std::vector<std::uint32_t> v;
  DecodificarEn(s, v);
  return v;
}

// One element of a pattern; every element but Estrella matches one character.
struct Elemento {
  enum Tipo { Estrella, Uno, Digito, Letra, Clase } tipo;
  std::uint32_t letra = 0;  // for Letra, in upper case
  bool negada = false;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> rangos;  // for Clase
  explicit Elemento(Tipo t, std::uint32_t c = 0) : tipo(t), letra(t == Letra ? Mayuscula(c) : c) {}
};

std::vector<Elemento> Compilar(const std::vector<std::uint32_t>& pat, std::uint32_t escape) {
  std::vector<Elemento> r;
  for (size_t p = 0; p < pat.size();) {
    const std::uint32_t c = pat[p];
    if (escape && c == escape && p + 1 < pat.size()) {
      r.emplace_back(Elemento::Letra, pat[p + 1]);
      p += 2;
    } else if (c == '*' || c == '%') {
      if (r.empty() || r.back().tipo != Elemento::Estrella) r.emplace_back(Elemento::Estrella);
      ++p;
    } else if (c == '?' || c == '_') {
      r.emplace_back(Elemento::Uno);
      ++p;
    } else if (c == '#') {
      r.emplace_back(Elemento::Digito);
      ++p;
    } else if (c == '[') {
      size_t k = p + 1;
      Elemento e(Elemento::Clase);
      if (k < pat.size() && pat[k] == '!') { e.negada = true; ++k; }
      size_t fin = k;
      if (fin < pat.size() && pat[fin] == ']') ++fin;  // "]" first stands for itself
      while (fin < pat.size() && pat[fin] != ']') ++fin;
      if (fin >= pat.size()) {  // no closing bracket: a plain "["
        r.emplace_back(Elemento::Letra, c);
        ++p;
        continue;
      }
      while (k < fin) {
        if (k + 2 < fin && pat[k + 1] == '-') {
          e.rangos.emplace_back(pat[k], pat[k + 2]);
          k += 3;
        } else {
          e.rangos.emplace_back(pat[k], pat[k]);
          ++k;
        }
      }
      r.push_back(std::move(e));
      p = fin + 1;
    } else {
      r.emplace_back(Elemento::Letra, c);
      ++p;
    }
  }
  return r;
}

bool CoincideUno(const Elemento& e, std::uint32_t c) {
  switch (e.tipo) {
    case Elemento::Uno: return true;
    case Elemento::Digito: return c >= '0' && c <= '9';
    case Elemento::Letra: return Mayuscula(c) == e.letra;
    case Elemento::Clase: {
      const std::uint32_t u = Mayuscula(c);
      bool dentro = false;
      for (const auto& [desde, hasta] : e.rangos)
        if ((c >= desde && c <= hasta) || (u >= Mayuscula(desde) && u <= Mayuscula(hasta))) {
          dentro = true;
          break;
        }
      return dentro != e.negada;
    }
    default: return false;
  }
}

// The code point at byte `i` of a UTF-8 text, `i` moved past it.
inline std::uint32_t Leer(std::string_view s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) {
    ++i;
    return b;
  }
  return Siguiente(s, i);
}

// The first byte from `desde` on that the pattern letter `letra`, plain
// ASCII, matches; the text's size when none does. No other letter takes an
// ASCII letter's upper case, and every byte of a letter written in more
// than one byte is 0x80 or above, so the bytes alone tell.
size_t BuscarAscii(std::string_view txt, size_t desde, std::uint32_t letra) {
  const char mayuscula = static_cast<char>(letra);
  if (letra >= 'A' && letra <= 'Z') {
    const char minuscula = static_cast<char>(letra + 32);
    for (size_t k = desde; k < txt.size(); ++k)
      if (txt[k] == mayuscula || txt[k] == minuscula) return k;
    return txt.size();
  }
  const size_t k = txt.find(mayuscula, desde);
  return k == std::string_view::npos ? txt.size() : k;
}

// Classic matcher with one backtrack point: every element other than a star
// takes exactly one character, so the last star is the only choice to
// revisit. It walks the UTF-8 text itself, a character at a time (t and
// marca are byte offsets of character starts), so that a row costs no
// decoding into a buffer; after a star followed by a plain ASCII letter, it
// goes straight to the next place that letter stands, the places between
// being ones where the attempt would fail at once.
bool Coincide(const std::vector<Elemento>& pat, std::string_view txt) {
  const size_t n = pat.size();
  size_t p = 0, t = 0, estrella = SIZE_MAX, marca = 0;
  // Moves marca to where the element after the star can match first; false
  // when it matches nowhere further on.
  auto saltar = [&]() {
    if (estrella + 1 >= n) return true;
    const Elemento& e = pat[estrella + 1];
    if (e.tipo != Elemento::Letra || e.letra >= 0x80) return true;
    marca = BuscarAscii(txt, marca, e.letra);
    return marca < txt.size();
  };
  while (t < txt.size()) {
    if (p < n && pat[p].tipo == Elemento::Estrella) {
      estrella = p++;
      marca = t;
      if (!saltar()) return false;
      t = marca;
      continue;
    }
    size_t despues = t;
    const std::uint32_t c = Leer(txt, despues);
    if (p < n && CoincideUno(pat[p], c)) {
      ++p;
      t = despues;
    } else if (estrella != SIZE_MAX) {
      p = estrella + 1;
      Leer(txt, marca);
      if (!saltar()) return false;
      t = marca;
    } else {
      return false;
    }
  }
  while (p < n && pat[p].tipo == Elemento::Estrella) ++p;
  return p == n;
}

void FuncionLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  const unsigned char* patron = sqlite3_value_text(argv[0]);
  const int np = sqlite3_value_bytes(argv[0]);
  const unsigned char* texto = sqlite3_value_text(argv[1]);
  const int nt = sqlite3_value_bytes(argv[1]);
  if (!patron || !texto) return;  // NULL LIKE x is NULL
  std::uint32_t escape = 0;
  if (argc == 3) {
    const unsigned char* e = sqlite3_value_text(argv[2]);
    if (!e) return;
    std::string_view ve(reinterpret_cast<const char*>(e), sqlite3_value_bytes(argv[2]));
    size_t i = 0;
    if (!ve.empty()) escape = Siguiente(ve, i);
    if (ve.empty() || i != ve.size()) {
      sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
      return;
    }
  }
  const std::string_view vp(reinterpret_cast<const char*>(patron), np);
  const std::string_view vt(reinterpret_cast<const char*>(texto), nt);
  // A search runs one pattern over every row: the pattern is compiled once
  // per statement (SQLite keeps it while the argument stays the same) and the
  // text is matched where it lies, so a row costs no allocation.
  using Patron = std::vector<Elemento>;
  auto* compilado = static_cast<Patron*>(sqlite3_get_auxdata(ctx, 0));
  if (!compilado && argc == 2) {
    sqlite3_set_auxdata(ctx, 0, new Patron(Compilar(Decodificar(vp), escape)),
                        [](void* p) { delete static_cast<Patron*>(p); });
    compilado = static_cast<Patron*>(sqlite3_get_auxdata(ctx, 0));
  }
  if (!compilado) {
    sqlite3_result_int(ctx, CoincidePatron(vp, vt, escape));
    return;
  }
  sqlite3_result_int(ctx, Coincide(*compilado, vt));
}

}  // namespace

int CompararTexto(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[j]);
    if (ca < 0x80 && cb < 0x80) {  // quick path for plain ASCII
      const std::uint32_t ua = Mayuscula(ca), ub = Mayuscula(cb);
      if (ua != ub) return ua < ub ? -1 : 1;
      ++i; ++j;
      continue;
    }
    const std::uint64_t pa = Primario(Siguiente(a, i));
    const std::uint64_t pb = Primario(Siguiente(b, j));
    if (pa != pb) return pa < pb ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  // Same letters: the accents decide, so "JOSE" and "JOSÉ" stay apart but side by side.
  i = j = 0;
  while (i < a.size() && j < b.size()) {
    const std::uint32_t sa = Secundario(Siguiente(a, i));
    const std::uint32_t sb = Secundario(Siguiente(b, j));
    if (sa != sb) return sa < sb ? -1 : 1;
  }
  return 0;
}

bool CoincidePatron(std::string_view patron, std::string_view texto, std::uint32_t escape) {
  return Coincide(Compilar(Decodificar(patron), escape), texto);
}

namespace {

std::string Utf8(std::uint32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

}  // namespace

std::string ExpresionMayusculas(const std::string& expresion, int mitad) {
  std::vector<std::uint32_t> letras;
  for (std::uint32_t c = 0xE0; c <= 0xFF; ++c)
    if (Mayuscula(c) != c) letras.push_back(c);
  for (std::uint32_t c : {0x153u, 0x161u, 0x17Eu}) letras.push_back(c);
  const size_t corte = letras.size() / 2;
  const size_t desde = mitad == 1 ? 0 : corte, hasta = mitad == 1 ? corte : letras.size();
  std::string e = expresion;
  for (size_t i = desde; i < hasta; ++i)
    e = "replace(" + e + ",'" + Utf8(letras[i]) + "','" + Utf8(Mayuscula(letras[i])) + "')";
  return e;
}

int RegistrarFuncionesTexto(sqlite3* db) {
  int rc = sqlite3_create_collation_v2(db, COLACION_TEXTO, SQLITE_UTF8, nullptr, Colacion, nullptr);
  if (rc != SQLITE_OK) return rc;
  const int banderas = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
  rc = sqlite3_create_function_v2(db, "like", 2, banderas, nullptr, FuncionLike, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return rc;
  return sqlite3_create_function_v2(db, "like", 3, banderas, nullptr, FuncionLike, nullptr, nullptr,
                                    nullptr);
}
