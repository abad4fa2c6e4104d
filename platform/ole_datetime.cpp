/*
 * Converts between calendar dates, text and a double whose whole part counts days from 30 December
 * 1899 and whose fraction is the time of day. Reading the fields or writing text goes through
 * Descomponer, which rounds to the second, and then CivilDesdeDias; setting a date goes through
 * FechaExiste, DiasDesdeCivil and Componer. Before day 0 the fraction still counts forward in the
 * day although the number is negative, so arithmetic and ordering first pass to a linear count of
 * days. Locale patterns decide the layout of text and the order in which dates are read, while the
 * ISO form is fixed.
 */
#include "platform/ole_datetime.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <wx/intl.h>

namespace {

constexpr std::int64_t kSegundosDia = 86400;
// Day numbers of 1 January 100 and 31 December 9999.
constexpr std::int64_t kPrimerDia = -657434;
constexpr std::int64_t kUltimoDia = 2958465;
// Days from 1970-01-01 back to 1899-12-30.
constexpr std::int64_t kDesplazamiento = 25569;

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DiasDesdeCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and the leap
  // day falls at the end of the year, where it shifts no other month.
  y -= m <= 2;
  // The number of the 400-year cycle, rounded down for negative years too, so that yoe stays
  // within 0 to 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day within the year that starts in March: 1 March gives 0 and 1 January gives 306.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A 400-year cycle has 146097 days, and 719468 is the count from 1 March of year 0 to
  // 1970-01-01. For that last date: 4 * 146097 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of DiasDesdeCivil, with the same years from March and the same 400-year cycles.
void CivilDesdeDias(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out of the day count before dividing by 365; without this the last days of
  // a cycle would fall in the wrong year.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February go back to the calendar year that follows the March-based one.
  y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

bool Bisiesto(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DiasDelMes(int y, int m) {
  static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month indexes the table, so it must be 1 to 12; FechaExiste tests it before calling.
  return m == 2 && Bisiesto(y) ? 29 : dias[m - 1];
}

bool FechaExiste(int y, int m, int d, int h, int mi, int s) {
  return y >= 100 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DiasDelMes(y, m) && h >= 0 &&
         h <= 23 && mi >= 0 && mi <= 59 && s >= 0 && s <= 59;
}

// A value broken into its calendar day number and second of the day,
// rounded to the nearest second.
struct Partes {
  std::int64_t dia = 0;
  std::int64_t segundo = 0;
};

// False for a value that is not valid, not finite or outside the years 100 to 9999. The fraction
// is taken by magnitude: -1.25 gives day -1 and second 21600, which is 06:00 on 29 December 1899.
bool Descomponer(const COleDateTime& f, Partes& p) {
  if (f.m_status != COleDateTime::valid || !std::isfinite(f.m_dt)) return false;
  const double entero = std::trunc(f.m_dt);
  // Bounds the value before it is converted to an integer. The day of margin is for rounding: the
  // last half second before the first day still rounds into range, and the final test decides.
  if (entero < kPrimerDia - 1 || entero > kUltimoDia + 1) return false;
  const double fraccion = std::fabs(f.m_dt - entero);
  p.dia = static_cast<std::int64_t>(entero);
  // Rounding, not truncating, recovers the exact second: many times, such as 10:00 (36000 /
  // 86400), have no exact binary fraction and could come out a second short.
  p.segundo = std::llround(fraccion * kSegundosDia);
  // Rounding can reach 24:00:00: a fraction of 0.999999 gives 86399.91, hence 86400, which becomes
  // second 0 of the next day.
  if (p.segundo >= kSegundosDia) {
    p.segundo -= kSegundosDia;
    p.dia += 1;
  }
  return p.dia >= kPrimerDia && p.dia <= kUltimoDia;
}

// The inverse of Descomponer. Before day 0 the time is subtracted so that its magnitude is kept:
// day -1 at 06:00 is -1 - 0.25 = -1.25.
double Componer(std::int64_t dia, std::int64_t segundo) {
  const double fraccion = static_cast<double>(segundo) / kSegundosDia;
  return dia >= 0 ? static_cast<double>(dia) + fraccion : static_cast<double>(dia) - fraccion;
}

// An integer as printf writes it with "%0<ancho>d" (zeros after the sign),
// or with "%<ancho>d" when `relleno` is a blank; without the formatting
// machinery, since dates are written for every row the database takes.
void Cifras(std::string& r, int v, int ancho, char relleno = '0') {
  char buf[16];
  const bool negativo = v < 0;
  // Negating as unsigned also gives the lowest int a magnitude.
  unsigned u = negativo ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
  int n = 0;
  // Digits come out lowest first and are copied backwards at the end; the loop runs at least once
  // so that 0 gives "0".
  do {
    buf[n++] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u != 0);
  const int largo = n + (negativo ? 1 : 0);
  // Blanks go before the sign and zeros after it: -5 in width 4 is "  -5" or "-005".
  if (relleno == ' ') r.append(static_cast<size_t>(std::max(0, ancho - largo)), ' ');
  if (negativo) r += '-';
  if (relleno == '0') r.append(static_cast<size_t>(std::max(0, ancho - largo)), '0');
  while (n > 0) r += buf[--n];
}

wxString DosDigitos(int v) {
  std::string r;
  Cifras(r, v, 2);
  return wxString::FromAscii(r.c_str());
}

std::string TextoCifras(int v, int ancho, char relleno) {
  std::string r;
  Cifras(r, v, ancho, relleno);
  return r;
}

// A strftime-like writer for the handful of fields a date or time pattern
// of a locale uses; independent of the C library's idea of the locale.
wxString AplicarPatron(const wxString& patron, int y, int m, int d, int h, int mi, int s) {
  wxString r;
  for (size_t i = 0; i < patron.length(); ++i) {
    const wxUniChar c = patron[i];
    // A "%" that ends the pattern has no field letter and is copied as it stands.
    if (c != '%' || i + 1 == patron.length()) {
      r << c;
      continue;
    }
    wxUniChar e = patron[++i];
    // Skip the glibc flag and modifier characters ("%-d", "%Ey", "%Od").
    while ((e == '-' || e == '_' || e == '0' || e == 'E' || e == 'O') && i + 1 < patron.length()) e = patron[++i];
    switch (static_cast<char>(e.GetValue())) {
      case 'd': r << DosDigitos(d); break;
      case 'e': r << TextoCifras(d, 2, ' '); break;
      case 'm': r << DosDigitos(m); break;
      case 'Y': r << TextoCifras(y, 4, '0'); break;
      case 'y': r << DosDigitos(y % 100); break;
      case 'H': r << DosDigitos(h); break;
      // On the 12-hour clock both 0 and 12 are written 12, and 13 is written 01.
      case 'I': r << DosDigitos(h % 12 == 0 ? 12 : h % 12); break;
      case 'M': r << DosDigitos(mi); break;
      case 'S': r << DosDigitos(s); break;
      case 'p': r << (h < 12 ? "AM" : "PM"); break;
      case 'T': r << DosDigitos(h) << ':' << DosDigitos(mi) << ':' << DosDigitos(s); break;
      case 'R': r << DosDigitos(h) << ':' << DosDigitos(mi); break;
      case '%': r << '%'; break;
      // An unknown field is copied with its "%", so it shows in the result instead of vanishing.
      default: r << '%' << e; break;
    }
  }
  return r;
}

// The composite fields of a locale's pattern written out in simple ones.
wxString ExpandirPatron(wxString patron) {
  patron.Replace("%T", "%H:%M:%S");
  patron.Replace("%r", "%I:%M:%S %p");
  patron.Replace("%R", "%H:%M");
  patron.Replace("%D", "%m/%d/%y");
  patron.Replace("%F", "%Y-%m-%d");
  return patron;
}

bool LocaleC() {
  // With a null second argument setlocale just reports the locale in force and changes nothing.
  const char* nombre = std::setlocale(LC_TIME, nullptr);
  return nombre == nullptr || std::strcmp(nombre, "C") == 0 || std::strcmp(nombre, "POSIX") == 0 ||
         std::strncmp(nombre, "C.", 2) == 0;
}

// Reads a run of digits as a number; false when there is none or too many.
bool LeerNumero(const wxString& t, size_t& i, int maxDigitos, int& valor, int& digitos) {
  // Reads from position i and leaves it after the last digit taken, so that the caller goes on
  // from there. The digit limit also keeps the value within an int.
  valor = 0;
  digitos = 0;
  while (i < t.length() && t[i] >= '0' && t[i] <= '9') {
    if (++digitos > maxDigitos) return false;
    valor = valor * 10 + static_cast<int>(t[i].GetValue() - '0');
    ++i;
  }
  return digitos > 0;
}

// Takes H:M or H:M:S with one or two digits each, so "9:5" is 09:05. Minutes are required, seconds
// are 0 when absent, and anything left over makes it fail.
bool LeerHora(const wxString& t, int& h, int& mi, int& s) {
  size_t i = 0;
  int digitos = 0;
  h = mi = s = 0;
  if (!LeerNumero(t, i, 2, h, digitos)) return false;
  if (i >= t.length() || t[i] != ':') return false;
  ++i;
  if (!LeerNumero(t, i, 2, mi, digitos)) return false;
  if (i < t.length()) {
    if (t[i] != ':') return false;
    ++i;
    if (!LeerNumero(t, i, 2, s, digitos)) return false;
  }
  return i == t.length() && h <= 23 && mi <= 59 && s <= 59;
}

// Order of day, month and year in a date pattern: indices 0, 1, 2 stand for
// day, month and year.
std::vector<int> OrdenDelPatron(const wxString& patron) {
  std::vector<int> orden;
  for (size_t i = 0; i + 1 < patron.length(); ++i) {
    if (patron[i] != '%') continue;
    wxUniChar e = patron[++i];
    while ((e == '-' || e == '_' || e == '0' || e == 'E' || e == 'O') && i + 1 < patron.length()) e = patron[++i];
    int campo = -1;
    if (e == 'd' || e == 'e') campo = 0;
    if (e == 'm') campo = 1;
    if (e == 'Y' || e == 'y') campo = 2;
    // The first appearance of a field fixes its place; a repeated one is ignored.
    if (campo >= 0 && std::find(orden.begin(), orden.end(), campo) == orden.end()) orden.push_back(campo);
  }
  // A pattern that lacks one of the three fields falls back to day, month, year, so LeerFecha can
  // count on three distinct indices.
  if (orden.size() != 3) orden = {0, 1, 2};
  return orden;
}

// Reads three numbers with the same separator twice: "5/3/2015" passes and "5/3-2015" fails. It
// does not check that the date exists; SetDateTime does that at the end of Leer.
bool LeerFecha(const wxString& t, const wxString& patron, int& y, int& m, int& d) {
  int numeros[3] = {0, 0, 0};
  int digitos[3] = {0, 0, 0};
  size_t i = 0;
  wxUniChar separador = 0;
  for (int k = 0; k < 3; ++k) {
    if (k > 0) {
      if (i >= t.length()) return false;
      const wxUniChar c = t[i];
      if (c != '/' && c != '-' && c != '.') return false;
      if (k == 1) separador = c;
      else if (c != separador) return false;
      ++i;
    }
    if (!LeerNumero(t, i, 4, numeros[k], digitos[k])) return false;
  }
  if (i != t.length()) return false;
  std::vector<int> orden;
  // Four digits in first place mean the year, whatever the pattern says.
  if (digitos[0] == 4) orden = {2, 1, 0};  // year first, as in 2015-03-05
  else orden = OrdenDelPatron(patron);
  int valores[3] = {0, 0, 0};
  int digitosAnio = 0;
  for (int k = 0; k < 3; ++k) {
    // With "%m/%d/%Y" the order is {1, 0, 2}, so "3/5/2015" puts 3 in the month and 5 in the day.
    valores[orden[k]] = numeros[k];
    // The century rule goes by the digits written, not by the value: "30" becomes 1930, while
    // "0030" stays year 30, which SetDateTime then refuses.
    if (orden[k] == 2) digitosAnio = digitos[k];
  }
  d = valores[0];
  m = valores[1];
  y = valores[2];
  // A two-digit year falls in 1930..2029.
  if (digitosAnio <= 2) y += y < 30 ? 2000 : 1900;
  return true;
}

}  // namespace

// The number is taken as it comes with a valid status; one out of range shows later, when
// Descomponer refuses it.
COleDateTime::COleDateTime(double dt) : m_dt(dt) {}

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
  SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

COleDateTime COleDateTime::GetCurrentTime() {
  const std::time_t ahora = std::time(nullptr);
  std::tm local{};
  localtime_r(&ahora, &local);
  // A leap second may be reported as 60, which FechaExiste would refuse, so it is taken as 59.
  return COleDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                      local.tm_sec == 60 ? 59 : local.tm_sec);
}

int COleDateTime::SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }

// Returns 0 on success and 1 when the date or time does not exist; on failure the value is left at
// 0 and invalid.
int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
  if (!FechaExiste(nYear, nMonth, nDay, nHour, nMin, nSec)) {
    m_dt = 0;
    m_status = invalid;
    return 1;
  }
  const std::int64_t dia = DiasDesdeCivil(nYear, static_cast<unsigned>(nMonth), static_cast<unsigned>(nDay)) +
                           kDesplazamiento;
  m_dt = Componer(dia, nHour * 3600 + nMin * 60 + nSec);
  m_status = valid;
  return 0;
}

// This and the other field getters return -1 when there is no usable date. They share the rounding
// of Descomponer, so a value just short of midnight gives the new day and hour 0 in all of them.
int COleDateTime::GetYear() const {
  Partes p;
  if (!Descomponer(*this, p)) return -1;
  int y, m, d;
  CivilDesdeDias(p.dia - kDesplazamiento, y, m, d);
  return y;
}

int COleDateTime::GetMonth() const {
  Partes p;
  if (!Descomponer(*this, p)) return -1;
  int y, m, d;
  CivilDesdeDias(p.dia - kDesplazamiento, y, m, d);
  return m;
}

int COleDateTime::GetDay() const {
  Partes p;
  if (!Descomponer(*this, p)) return -1;
  int y, m, d;
  CivilDesdeDias(p.dia - kDesplazamiento, y, m, d);
  return d;
}

int COleDateTime::GetHour() const {
  Partes p;
  return Descomponer(*this, p) ? static_cast<int>(p.segundo / 3600) : -1;
}

int COleDateTime::GetMinute() const {
  Partes p;
  return Descomponer(*this, p) ? static_cast<int>(p.segundo / 60 % 60) : -1;
}

int COleDateTime::GetSecond() const {
  Partes p;
  return Descomponer(*this, p) ? static_cast<int>(p.segundo % 60) : -1;
}

// From 1 for Sunday to 7 for Saturday. The double remainder keeps days before day 0 positive: day
// -1 gives 6, then (6 + 6) % 7 + 1 = 6, a Friday.
int COleDateTime::GetDayOfWeek() const {
  Partes p;
  if (!Descomponer(*this, p)) return -1;
  // Day 0 (30 December 1899) was a Saturday.
  return static_cast<int>(((p.dia % 7 + 7) % 7 + 6) % 7) + 1;
}

int COleDateTime::GetDayOfYear() const {
  Partes p;
  if (!Descomponer(*this, p)) return -1;
  int y, m, d;
  CivilDesdeDias(p.dia - kDesplazamiento, y, m, d);
  // Days elapsed since 1 January of the same year, plus one: 1 January is 1.
  return static_cast<int>(p.dia - kDesplazamiento - DiasDesdeCivil(y, 1, 1)) + 1;
}

// Turns the stored number into one that grows steadily with time. Day -1 at 06:00 and at 18:00 are
// stored as -1.25 and -1.75, in reverse order; here they become -0.75 and -0.25.
double COleDateTime::DiasLineales() const {
  const double entero = std::trunc(m_dt);
  return entero + std::fabs(m_dt - entero);
}

COleDateTime COleDateTime::DesdeDiasLineales(double dias) {
  COleDateTime r;
  if (!std::isfinite(dias) || dias < kPrimerDia || dias >= kUltimoDia + 1) {
    r.m_status = invalid;
    return r;
  }
  // The floor finds the day before day 0 as well: -0.75 gives day -1 and fraction 0.25, stored
  // again as -1.25.
  const double dia = std::floor(dias);
  const double fraccion = dias - dia;
  r.m_dt = dia >= 0 ? dia + fraccion : dia - fraccion;
  return r;
}

bool COleDateTime::operator==(const COleDateTime& otro) const {
  if (m_status != otro.m_status) return false;
  // Two values with the same status other than valid are equal whatever number they hold.
  return m_status != valid || m_dt == otro.m_dt;
}

bool COleDateTime::operator<(const COleDateTime& otro) const { return DiasLineales() < otro.DiasLineales(); }

double COleDateTime::operator-(const COleDateTime& otro) const {
  if (m_status != valid || otro.m_status != valid) return 0;
  // Subtracting the linear counts gives the true elapsed days across day 0, which the stored
  // numbers would not.
  return DiasLineales() - otro.DiasLineales();
}

// A value that is not valid comes back unchanged, and a result outside the years 100 to 9999 is
// invalid.
COleDateTime COleDateTime::operator+(double dias) const {
  if (m_status != valid) return *this;
  return DesdeDiasLineales(DiasLineales() + dias);
}

COleDateTime COleDateTime::operator-(double dias) const { return *this + (-dias); }

COleDateTime& COleDateTime::operator+=(double dias) {
  *this = *this + dias;
  return *this;
}

COleDateTime& COleDateTime::operator-=(double dias) {
  *this = *this - dias;
  return *this;
}

wxString COleDateTime::Format(unsigned flags) const {
  return fecha_local::Formatear(*this, flags, fecha_local::PatronFecha(), fecha_local::PatronHora());
}

bool COleDateTime::ParseDateTime(const wxString& texto, unsigned flags) {
  return fecha_local::Leer(*this, texto, flags, fecha_local::PatronFecha());
}

wxString COleDateTime::FormatoIso() const { return wxString::FromAscii(TextoIso().c_str()); }

std::string COleDateTime::TextoIso() const {
  std::string r;
  TextoIso(r);
  return r;
}

// Fills the caller's string, whose storage can be reused from one date to the next; it stays empty
// when there is no usable date.
void COleDateTime::TextoIso(std::string& r) const {
  r.clear();
  Partes p;
  if (!Descomponer(*this, p)) return;
  int y, m, d;
  CivilDesdeDias(p.dia - kDesplazamiento, y, m, d);
  r.reserve(19);
  Cifras(r, y, 4);
  r += '-';
  Cifras(r, m, 2);
  r += '-';
  Cifras(r, d, 2);
  r += ' ';
  Cifras(r, static_cast<int>(p.segundo / 3600), 2);
  r += ':';
  Cifras(r, static_cast<int>(p.segundo / 60 % 60), 2);
  r += ':';
  Cifras(r, static_cast<int>(p.segundo % 60), 2);
}

bool COleDateTime::LeerIso(const wxString& texto) {
  // Positions of the separators in "YYYY-MM-DD HH:MM:SS".
  auto campo = [&](size_t desde, size_t largo, int& valor) {
    valor = 0;
    for (size_t i = desde; i < desde + largo; ++i) {
      if (texto[i] < '0' || texto[i] > '9') return false;
      valor = valor * 10 + static_cast<int>(texto[i].GetValue() - '0');
    }
    return true;
  };
  int y = 0, m = 0, d = 0, h = 0, mi = 0, s = 0;
  // The length is tested first, so none of the fixed positions read afterwards can fall outside
  // the text.
  bool bien = (texto.length() == 10 || texto.length() == 19) && campo(0, 4, y) && texto[4] == '-' &&
              campo(5, 2, m) && texto[7] == '-' && campo(8, 2, d);
  if (bien && texto.length() == 19) {
    bien = texto[10] == ' ' && campo(11, 2, h) && texto[13] == ':' && campo(14, 2, mi) && texto[16] == ':' &&
           campo(17, 2, s);
  }
  if (!bien) {
    m_dt = 0;
    m_status = invalid;
    return false;
  }
  // Digits in the right places are not enough: "2015-02-30" gets this far and SetDateTime refuses
  // it.
  return SetDateTime(y, m, d, h, mi, s) == 0;
}

namespace fecha_local {

wxString PatronFecha() {
  if (!LocaleC()) {
    wxString patron = ExpandirPatron(wxLocale::GetInfo(wxLOCALE_SHORT_DATE_FMT, wxLOCALE_CAT_DATE));
    // A two-digit year would not read back into the same century.
    patron.Replace("%y", "%Y");
    // The locale's pattern is kept only if it has a numeric month and a year, which LeerFecha
    // needs to read the text back; otherwise day/month/year is used.
    if (patron.Contains("%Y") && patron.Contains("%m")) return patron;
  }
  return "%d/%m/%Y";
}

wxString PatronHora() {
  if (!LocaleC()) {
    const wxString patron = ExpandirPatron(wxLocale::GetInfo(wxLOCALE_TIME_FMT, wxLOCALE_CAT_DATE));
    if (patron.Contains("%M")) return patron;
  }
  return "%H:%M:%S";
}

wxString Formatear(const COleDateTime& fecha, unsigned flags, const wxString& patronFecha,
                   const wxString& patronHora) {
  Partes p;
  if (!Descomponer(fecha, p)) return wxString();
  int y, m, d;
  CivilDesdeDias(p.dia - kDesplazamiento, y, m, d);
  const int h = static_cast<int>(p.segundo / 3600);
  const int mi = static_cast<int>(p.segundo / 60 % 60);
  const int s = static_cast<int>(p.segundo % 60);
  bool conFecha = true;
  bool conHora = true;
  // The flags come first, date-only before time-only. Without them a time of midnight is left out,
  // and so is the date on day 0; day 0 at midnight shows its date, since the midnight test comes
  // earlier.
  if (flags & VAR_DATEVALUEONLY) {
    conHora = false;
  } else if (flags & VAR_TIMEVALUEONLY) {
    conFecha = false;
  } else if (p.segundo == 0) {
    conHora = false;
  } else if (p.dia == 0) {
    conFecha = false;
  }
  wxString r;
  if (conFecha) r << AplicarPatron(patronFecha, y, m, d, h, mi, s);
  if (conFecha && conHora) r << ' ';
  if (conHora) r << AplicarPatron(patronHora, y, m, d, h, mi, s);
  return r;
}

bool Leer(COleDateTime& fecha, const wxString& texto, unsigned flags, const wxString& patronFecha) {
  wxString textoFecha;
  wxString textoHora;
  // 0: 24-hour clock; 1: before noon; 2: after noon.
  int meridiano = 0;
  bool bien = true;
  wxString resto = texto;
  resto.Trim(true).Trim(false);
  // Splits the text at blanks. A piece with ":" is the time, an AM/PM mark sets the half of the
  // day and the rest is the date, in whatever order they come; a second piece of the same kind
  // makes the reading fail.
  while (bien && !resto.empty()) {
    const int blanco = resto.Find(' ');
    wxString trozo = blanco == wxNOT_FOUND ? resto : resto.Left(blanco);
    resto = blanco == wxNOT_FOUND ? wxString() : resto.Mid(blanco + 1).Trim(false);
    const wxString marca = trozo.Upper();
    if (marca == "AM" || marca == "A.M." || marca == "PM" || marca == "P.M.") {
      if (meridiano != 0) bien = false;
      meridiano = marca.StartsWith("A") ? 1 : 2;
      continue;
    }
    wxString& destino = trozo.Contains(":") ? textoHora : textoFecha;
    if (!destino.empty()) bien = false;
    destino = trozo;
  }
  // Missing parts default to day 0 at midnight, so "18:00" alone gives 0.75.
  int y = 1899, m = 12, d = 30, h = 0, mi = 0, s = 0;
  // At least a date or a time is needed, and an AM/PM mark needs a time.
  bien = bien && !(textoFecha.empty() && textoHora.empty()) && (meridiano == 0 || !textoHora.empty());
  if (bien && !textoFecha.empty()) bien = LeerFecha(textoFecha, patronFecha, y, m, d);
  if (bien && !textoHora.empty()) bien = LeerHora(textoHora, h, mi, s);
  if (bien && meridiano != 0) {
    // 12:30 AM is half past midnight, 12:30 PM half past noon.
    bien = h >= 1 && h <= 12;
    // The remainder turns 12 into 0 before the afternoon's 12 hours are added: 12 AM is 0, 12 PM
    // is 12 and 6 PM is 18.
    h = h % 12 + (meridiano == 2 ? 12 : 0);
  }
  // The flags discard a part only after it has been read, so a malformed time still fails when
  // just the date is wanted.
  if (bien && (flags & VAR_DATEVALUEONLY)) h = mi = s = 0;
  if (bien && (flags & VAR_TIMEVALUEONLY)) {
    y = 1899;
    m = 12;
    d = 30;
  }
  if (!bien) {
    fecha.m_dt = 0;
    fecha.m_status = COleDateTime::invalid;
    return false;
  }
  return fecha.SetDateTime(y, m, d, h, mi, s) == 0;
}

}  // namespace fecha_local
