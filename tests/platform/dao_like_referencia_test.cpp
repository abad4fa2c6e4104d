// The program's LIKE against a plain matcher written from what LIKE
// promises (letter case ignored over the Western European letters, accents
// not; * % ? _ # and [classes]; a byte that starts no whole UTF-8 letter
// stands for itself), over every pair of a table of patterns and texts: by
// itself, and inside a statement over many rows, where the pattern is
// compiled once and matched row after row.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dao_prueba.h"
#include "platform/dao/texto_jet.h"

using namespace prueba_dao;

namespace {

// Decodes UTF-8 into code points. The lead byte gives n, the number of continuation bytes, and its
// low bits start the value: Ó, bytes C3 93, becomes (0x03 << 6) | 0x13 = 0xD3. When the bytes
// after it are too few or not continuations, the byte goes in alone with its own value and
// decoding resumes at the next one, so no input is rejected.
std::vector<std::uint32_t> Letras(std::string_view s) {
  std::vector<std::uint32_t> v;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const size_t n = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    bool entera = n > 0 && i + n < s.size();
    std::uint32_t c = b & (0x3Fu >> n);
    for (size_t k = 1; entera && k <= n; ++k) {
      const auto sigue = static_cast<unsigned char>(s[i + k]);
      entera = (sigue & 0xC0) == 0x80;
      c = (c << 6) | (sigue & 0x3F);
    }
    v.push_back(entera ? c : b);
    i += entera ? n + 1 : 1;
  }
  return v;
}

// Folds case without touching accents: ó (0xF3) becomes Ó (0xD3), never O. 0xF7 is left out
// because it is the division sign, and 32 below it lies the multiplication sign. The capitals of
// ÿ, œ, š and ž lie at other distances, hence their own lines.
std::uint32_t Mayus(std::uint32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c == 0xFF) return 0x178;
  if (c == 0x153 || c == 0x161 || c == 0x17E) return c - 1;
  return c;
}

// Straight from the rules, trying every split a star allows.
bool Referencia(const std::vector<std::uint32_t>& p, size_t i, const std::vector<std::uint32_t>& t, size_t j,
                std::uint32_t escape) {
  if (i == p.size()) return j == t.size();
  const std::uint32_t c = p[i];
  const bool hay = j < t.size();
  // Tested before the wildcards, so an escaped * or [ is compared as a plain letter. An escape
  // that ends the pattern falls through and stands for itself; 0 turns escaping off.
  if (escape && c == escape && i + 1 < p.size())
    return hay && Mayus(p[i + 1]) == Mayus(t[j]) && Referencia(p, i + 2, t, j + 1, escape);
  if (c == '*' || c == '%') {
    // k runs up to t.size() inclusive, since the star may take nothing or all the rest.
    for (size_t k = j; k <= t.size(); ++k)
      if (Referencia(p, i + 1, t, k, escape)) return true;
    return false;
  }
  if (c == '?' || c == '_') return hay && Referencia(p, i + 1, t, j + 1, escape);
  if (c == '#') return hay && t[j] >= '0' && t[j] <= '9' && Referencia(p, i + 1, t, j + 1, escape);
  if (c == '[') {
    size_t k = i + 1;
    const bool negada = k < p.size() && p[k] == '!';
    if (negada) ++k;
    size_t fin = k;
    // A ] right after the opening, or after its !, is a member and not the end. So [] and [!]
    // never close, and their [ is matched as a plain character at the bottom.
    if (fin < p.size() && p[fin] == ']') ++fin;
    while (fin < p.size() && p[fin] != ']') ++fin;
    if (fin < p.size()) {
      if (!hay) return false;
      bool dentro = false;
      while (k < fin) {
        std::uint32_t desde = p[k], hasta = p[k];
        if (k + 2 < fin && p[k + 1] == '-') {
          hasta = p[k + 2];
          k += 3;
        } else {
          ++k;
        }
        // Both comparisons are needed: [a-z] takes M only once folded, while [Z-a] folds to an
        // empty span, Z to A, and takes _ only by its raw value.
        dentro = dentro || (t[j] >= desde && t[j] <= hasta) ||
                 (Mayus(t[j]) >= Mayus(desde) && Mayus(t[j]) <= Mayus(hasta));
      }
      return dentro != negada && Referencia(p, fin + 1, t, j + 1, escape);
    }
  }
  return hay && Mayus(c) == Mayus(t[j]) && Referencia(p, i + 1, t, j + 1, escape);
}

bool Referencia(std::string_view patron, std::string_view texto, std::uint32_t escape = 0) {
  return Referencia(Letras(patron), 0, Letras(texto), 0, escape);
}

// A text's position here is the n it is stored under in the statement test.
const char* const kTextos[] = {
    "", "A", "a", "ORDÓÑEZ", "ordóñez", "José Ordóñez García", "JOSE ORDONEZ", "ORDOÑEZ ORDÓÑEZ", "PEÑA", "peña",
    "PENA", "la peña", "Ñandú", "ñandu", "año 2024", "C/ MAYOR, 12 - 3º", "50%", "50*", "50!*", "a*b?c", "[abc]",
    "x]y", "ÿ", "Ÿ", "œuvre", "ŒUVRE", "šž", "ŠŽ", "€ 100", "日本", "\xC3", "A\xC3", "\xC3(", "\x80O",
    "ORD\xC3\x93\xC3\x91", "\xE2\x82", "oooooordóñez", "MADRID MADRID", "abcabcabd", "ÁÉÍÓÚ", "áéíóú", "Ç", "ç",
    "  ", "o", "Zz9"};

// The pattern with a lone \xC3 must find that stray byte but not ORDÓÑEZ, where C3 is part of a
// whole letter.
const char* const kPatrones[] = {
    "", "*", "**", "?", "??", "#", "##*", "*#", "A", "a*", "*A", "*a*", "*ORDÓÑEZ*", "*ordóñez*", "ORD?Ñ*",
    "*Ó*Ñ*", "*ñ*", "*n*", "P?NA", "PEÑA", "pena", "[A-C]*", "[!A-C]*", "[a-z]*", "[á-ú]*", "*[ÑN]*", "[]]*",
    "*[!]]", "[abc", "*[", "*%*", "%ORD%", "_E_A", "*MADRID", "MADRID*", "*D M*", "*abd", "*b?c*", "[*]*",
    "*[#]*", "*œ*", "*Ÿ*", "*Š*", "*€*", "*日*", "* 1?", "*\xC3*", "*\x80*", "*o*o*z", "[0-9]#*", "*Z", "*z9",
    "*Ç*", "*É*", "*e*", "50!*", "*!**", "o*", "*o", "* *", "[!]", "[]", "*[]a]*"};

}  // namespace

TEST(DaoLikeReferencia, CadaPatronConCadaTexto) {
  int coinciden = 0;
  for (const char* patron : kPatrones)
    for (const char* texto : kTextos) {
      const bool esperado = Referencia(patron, texto);
      coinciden += esperado;
      EXPECT_EQ(CoincidePatron(patron, texto), esperado) << "'" << texto << "' LIKE '" << patron << "'";
    }
  // The table is no table of misses.
  EXPECT_GT(coinciden, 200);
  // With ! as the escape, 50!* matches only the text 50*; without it, the same pattern matches
  // 50!* instead. Inside [!a] the reference still reads ! as negation.
  for (const char* patron : {"50!*", "*!**", "!*", "*!?*", "!!*", "[!a]*", "*!"})
    for (const char* texto : kTextos)
      EXPECT_EQ(CoincidePatron(patron, texto, '!'), Referencia(patron, texto, '!'))
          << "'" << texto << "' LIKE '" << patron << "' ESCAPE '!'";
}

TEST(DaoLikeReferencia, EnUnaSentenciaSobreMuchasFilas) {
  CDaoDatabase db;
  CrearBase(db);
  sqlite3* con = db.Conexion();
  ASSERT_EQ(sqlite3_exec(con, "CREATE TABLE textos (n INTEGER, t TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(con, "INSERT INTO textos VALUES (?, ?)", -1, &st, nullptr), SQLITE_OK);
  int n = 0;
  for (const char* texto : kTextos) {
    sqlite3_bind_int(st, 1, n++);
    sqlite3_bind_text(st, 2, texto, -1, SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
    // SQLite refuses new bindings on a statement that was stepped and not reset.
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  for (const std::string consulta :
       {"SELECT n FROM textos WHERE t LIKE ? ORDER BY n", "SELECT n FROM textos WHERE t LIKE ? ESCAPE '!' ORDER BY n"})
    for (const char* patron : kPatrones) {
      std::vector<int> esperados, hallados;
      // Rows were numbered in table order and the query sorts by n, so both lists can be compared
      // as they stand.
      for (int i = 0; i < n; ++i)
        if (Referencia(patron, kTextos[i], consulta.find("ESCAPE") != std::string::npos ? '!' : 0))
          esperados.push_back(i);
      ASSERT_EQ(sqlite3_prepare_v2(con, consulta.c_str(), -1, &st, nullptr), SQLITE_OK);
      sqlite3_bind_text(st, 1, patron, -1, SQLITE_STATIC);
      while (sqlite3_step(st) == SQLITE_ROW) hallados.push_back(sqlite3_column_int(st, 0));
      sqlite3_finalize(st);
      EXPECT_EQ(hallados, esperados) << consulta << " '" << patron << "'";
    }
}
