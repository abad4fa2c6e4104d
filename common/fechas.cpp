/*
 * Turns dates into figures, Spanish words or XML text, and reads typed ones back. The formatters
 * in figures return an empty text for an invalid date, while MesALetras and FechaALetras still
 * produce text for one. LeerFechaCampo gathers the three numbers first and leaves the calendar
 * check to COleDateTime.
 */
#include "common/fechas.h"

#include "common/caracteres.h"
#include "common/letras.h"
#include "common/numeros.h"
#include "common/textos.h"

namespace {

// Plain ASCII, so returned without conversion; some day names hold accents and go through
// FromUTF8.
const char* const kMeses[] = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                              "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};

// Day numbers as said in a date ("veintiuno de marzo": not cut, it ends the
// number).
const char* const kDias[] = {
    "uno",          "dos",          "tres",        "cuatro",      "cinco",     "seis",
    "siete",        "ocho",         "nueve",       "diez",        "once",      "doce",
    "trece",        "catorce",      "quince",      "dieciséis",   "diecisiete", "dieciocho",
    "diecinueve",   "veinte",       "veintiuno",   "veintidós",   "veintitrés", "veinticuatro",
    "veinticinco",  "veintiséis",   "veintisiete", "veintiocho",  "veintinueve", "treinta",
    "treinta y uno"};

bool EsValida(const COleDateTime& fecha) { return fecha.GetStatus() == COleDateTime::valid; }

}  // namespace

wxString MesALetras(const COleDateTime& fecha) {
  const int mes = fecha.GetMonth();
  // Guards the table index: month 1 reads entry 0 and month 12 entry 11.
  if (mes < 1 || mes > 12) return "--- ERROR EN MES ---";
  return kMeses[mes - 1];
}

wxString FechaATexto(const COleDateTime& fecha) {
  if (!EsValida(fecha)) return wxString();
  return RellenarCeros(EnteroATexto(fecha.GetDay()), 2) + "/" +
         RellenarCeros(EnteroATexto(fecha.GetMonth()), 2) + "/" + EnteroATexto(fecha.GetYear());
}

wxString MesDeAnio(const COleDateTime& fecha) {
  if (!EsValida(fecha)) return wxString();
  return MesALetras(fecha) + " de " + EnteroATexto(fecha.GetYear());
}

bool LeerFechaCampo(const wxString& texto, COleDateTime& fecha) {
  wxString t = texto;
  t.Trim(true).Trim(false);
  // 5/3/2015 ends with partes 5, 3, 2015, cifras 1, 1, 4 and parte 2.
  int partes[3] = {0, 0, 0};
  int cifras[3] = {0, 0, 0};
  int parte = 0;
  for (wxUniChar c : t) {
    if (c == '/') {
      // A third slash is refused here, before parte could index past the three entries.
      if (++parte > 2) return false;
    } else if (EsDigitoAscii(c.GetValue())) {
      // Four figures at most for each part, so the int cannot overflow however long the text is.
      if (++cifras[parte] > 4) return false;
      partes[parte] = partes[parte] * 10 + static_cast<int>(c.GetValue() - '0');
    } else {
      return false;
    }
  }
  // A two-digit year would leave the century to a guess.
  if (parte != 2 || cifras[0] < 1 || cifras[0] > 2 || cifras[1] < 1 || cifras[1] > 2 || cifras[2] != 4)
    return false;
  COleDateTime leida;
  // SetDate takes year, month, day, the reverse of the typed order, and refuses days such as
  // 31/02.
  if (leida.SetDate(partes[2], partes[1], partes[0]) != 0 || leida.GetStatus() != COleDateTime::valid)
    return false;
  fecha = leida;
  return true;
}

wxString FechaATextoCorta(const COleDateTime& fecha) {
  if (!EsValida(fecha)) return wxString();
  return RellenarCeros(EnteroATexto(fecha.GetDay()), 2) + "/" +
         RellenarCeros(EnteroATexto(fecha.GetMonth()), 2) + "/" +
         RellenarCeros(EnteroATexto(fecha.GetYear()), 2);
}

wxString FechaALetras(const COleDateTime& fecha) {
  const int dia = fecha.GetDay();
  const int anio = fecha.GetYear();
  wxString texto;
  if (dia >= 1 && dia <= 31) texto = wxString::FromUTF8(kDias[dia - 1]);
  texto += " de ";
  texto += MesALetras(fecha);
  texto += " de";
  if (anio >= 2000) texto += "l";
  // The words of the year start with their own blank.
  texto += NumeroALetras(anio, kFormaCompleta, kLetrasMinusculas);
  return texto;
}

// The last day is found as the distance between the first of this month and the first of the next,
// so leap years need no rule of their own: for February 2024, 1 March minus 1 February is 29.
COleDateTime UltimoDiaDelMes(const COleDateTime& fecha) {
  if (!EsValida(fecha)) return fecha;
  const int anio = fecha.GetYear();
  const int mes = fecha.GetMonth();
  COleDateTime primero;
  primero.SetDate(anio, mes, 1);
  COleDateTime siguiente;
  if (mes == 12)
    siguiente.SetDate(anio + 1, 1, 1);
  else
    siguiente.SetDate(anio, mes + 1, 1);
  // The half day makes the cast round: a difference of 28.9999 gives 29, not 28.
  int dias = static_cast<int>(siguiente - primero + 0.5);
  // The year 9999 has no next January: December has 31 days anyway.
  if (siguiente.GetStatus() != COleDateTime::valid) dias = 31;
  COleDateTime resultado;
  resultado.SetDate(anio, mes, dias);
  return resultado;
}

wxString FechaAFormatoXML(const COleDateTime& fecha) {
  if (!EsValida(fecha)) return wxString();
  return EnteroATexto(fecha.GetYear()) + "-" + RellenarCeros(EnteroATexto(fecha.GetMonth()), 2) +
         "-" + RellenarCeros(EnteroATexto(fecha.GetDay()), 2) + "T00:00:00.000";
}
