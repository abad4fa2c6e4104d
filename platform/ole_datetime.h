#pragma once
// Date and time value: days since 30 December 1899 as a double, the fraction
// being the time of day, with a status. Before that day the whole part counts
// backwards while the fraction still counts forward from the start of the day
// (-1.25 is 29 December 1899 at 06:00). Years 100 to 9999 are representable.
#include <string>

#include <wx/string.h>

constexpr unsigned VAR_DATEVALUEONLY = 0x8;
constexpr unsigned VAR_TIMEVALUEONLY = 0x4;

class COleDateTime {
 public:
  enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

  double m_dt = 0;  // days since 1899-12-30, fraction = time of day
  DateTimeStatus m_status = valid;

  COleDateTime() = default;
  explicit COleDateTime(double dt);
  COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);

  // Local time of the computer, to the second.
  static COleDateTime GetCurrentTime();

  // 0 when the date exists; otherwise the status becomes invalid and 1 comes
  // back (31 April, 29 February of a common year, month 13, year outside
  // 100..9999, hour 24, ...).
  int SetDate(int nYear, int nMonth, int nDay);
  int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);

  DateTimeStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeStatus status) { m_status = status; }

  // -1 when the value is not valid.
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 = Sunday .. 7 = Saturday
  int GetDayOfYear() const;  // 1 = 1 January

  // Equality takes the status into account; the order follows the calendar.
  bool operator==(const COleDateTime& otro) const;
  bool operator!=(const COleDateTime& otro) const { return !(*this == otro); }
  bool operator<(const COleDateTime& otro) const;
  bool operator>(const COleDateTime& otro) const { return otro < *this; }
  bool operator<=(const COleDateTime& otro) const { return !(otro < *this); }
  bool operator>=(const COleDateTime& otro) const { return !(*this < otro); }

  // Difference in days (fraction = part of a day); 0 when either is not valid.
  double operator-(const COleDateTime& otro) const;
  // Moves the value by a number of days; a value that is not valid stays as is.
  COleDateTime operator+(double dias) const;
  COleDateTime operator-(double dias) const;
  COleDateTime& operator+=(double dias);
  COleDateTime& operator-=(double dias);

  // Text in the user's locale. Without flags the date alone when the time is
  // midnight, the time alone on day 0, else both. Empty when not valid.
  wxString Format(unsigned flags = 0) const;
  // Reads a date, a time or both written in the user's locale. False and
  // invalid status when the text is not a date.
  bool ParseDateTime(const wxString& texto, unsigned flags = 0);

  // "YYYY-MM-DD HH:MM:SS", the form the database keeps; empty when not valid.
  wxString FormatoIso() const;
  // The same as plain ASCII bytes, for the database layer, which binds it
  // for every date it writes.
  std::string TextoIso() const;
  // The same into `destino`, reusing its room.
  void TextoIso(std::string& destino) const;
  // Accepts "YYYY-MM-DD" and "YYYY-MM-DD HH:MM:SS"; false and invalid status
  // on anything else.
  bool LeerIso(const wxString& texto);

  // Linear count of days, comparable across the 1899 boundary.
  double DiasLineales() const;
  static COleDateTime DesdeDiasLineales(double dias);
};

namespace fecha_local {

// strftime-style patterns of the user's locale for a date and a time; the
// date pattern always carries a four-digit year. With the C locale the date
// pattern is "%d/%m/%Y" and the time pattern "%H:%M:%S".
wxString PatronFecha();
wxString PatronHora();

// The same operations with explicit patterns (the locale functions call them).
wxString Formatear(const COleDateTime& fecha, unsigned flags, const wxString& patronFecha,
                   const wxString& patronHora);
bool Leer(COleDateTime& fecha, const wxString& texto, unsigned flags, const wxString& patronFecha);

}  // namespace fecha_local
