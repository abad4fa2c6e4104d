/*
 * Builds a mandate reference from a text, a date and a number, and keeps only the finished string.
 * The constructor reaches Construir through Generar. Construir filters the text, applies the
 * abbreviation table whatever the length, shortens further only above 24 characters, and then
 * appends date and number.
 */
#include "bank/referencia_automatica.h"

#include "bank/filtro_sepa.h"
#include "common/textos.h"

namespace {

// Row order matters: SEMISOTANO stands before SOTANO, which would otherwise match inside it.
struct Abreviatura {
  const char* buscado;
  const char* reemplazo;
};

// Entries 2 on, in order; each replaces only the first occurrence. The
// repeated PLAZA takes a second one.
const Abreviatura kAbreviaturas[] = {
    {".", " "},       {"-", " "},        {" DE ", " "},        {" DEL ", " "},    {" LO ", " "},
    {" ENTRE ", " "}, {" Y ", " "},      {" LA ", " "},        {" EL ", " "},     {" EN ", " "},
    {" LOS ", " "},   {" CON ", " "},    {" CV ", " "},        {" LAS ", " "},    {"C/", ""},
    {"CALLE", ""},    {"PLAZA", "PLZ"},  {"CARRETERA", ""},    {"FINCA", "FNC "}, {" NUMERO", ""},
    {"ESCALERA", "ESC"}, {"SEMISOTANO", "SEMSTN"}, {"SOTANO", "STNO"}, {"PORTAL", " "},
    {"PLAZA", "PLZ"}, {"PUERTA", " "},   {"BLOQUE", " "},      {"PISO", " "},     {"SANTA", "STA"},
};

}  // namespace

// Generar runs before m_referencia exists, so it must not read it.
ReferenciaAutomatica::ReferenciaAutomatica(wxString texto, COleDateTime fecha, int numero)
    : m_referencia(Generar(texto, fecha, numero)) {}

ReferenciaAutomatica::~ReferenciaAutomatica() = default;

wxString ReferenciaAutomatica::Generar(const wxString& texto, const COleDateTime& fecha,
                                       int numero) const {
  return Construir(texto, fecha, numero);
}

wxString ReferenciaAutomatica::AbreviarDireccion(const wxString& texto) {
  // Commas become points so that the table's first row can catch them.
  wxString resultado = ReemplazarCaracter(texto, ',', '.');
  // Joining words leave one blank, so the next can still match: "CALLE DE LA ROSA" gives "CALLE LA
  // ROSA", "CALLE ROSA", then " ROSA".
  for (const Abreviatura& a : kAbreviaturas)
    resultado = ReemplazarPrimero(resultado, a.buscado, a.reemplazo);
  return resultado;
}

wxString ReferenciaAutomatica::Construir(const wxString& texto, const COleDateTime& fecha,
                                         int numero) {
  wxString nombre = FiltrarCaracteresSepa(texto, 6, '*');

  // The clock is read once, so day, month and year agree even at midnight.
  const COleDateTime dia =
      fecha.GetStatus() == COleDateTime::valid ? fecha : COleDateTime::GetCurrentTime();
  const wxString anio = wxString::Format("%d", dia.GetYear());
  const wxString parteFecha = EnteroACeros(dia.GetDay(), 2) + EnteroACeros(dia.GetMonth(), 2) +
                              anio.Right(2);

  nombre = QuitarEspacios(nombre);
  // Taken before abbreviating; no replacement is longer than its match, so n starts at or above
  // any word's length.
  int n = static_cast<int>(nombre.length());
  nombre = AbreviarDireccion(nombre);
  if (nombre.length() > kMaximoTexto) nombre = ComprimirEspacios(nombre);
  // Once no letter is left, shorter runs change nothing: a text that holds
  // more than 24 digits and blanks is cut instead.
  for (; nombre.length() > kMaximoTexto && n >= 0; --n) nombre = AbreviarPalabras(nombre, n);
  if (nombre.length() > kMaximoTexto) nombre.Truncate(kMaximoTexto);

  // The table can bring blanks back; they counted towards the 24 and go here.
  const wxString referencia = QuitarEspacios(nombre + parteFecha + EnteroACeros(numero, 6));
  return referencia.Left(kMaximoReferencia);
}
