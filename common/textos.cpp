/*
 * Pads, cuts, filters, upper-cases and shortens texts, mostly character by character into a new
 * wxString. GenerarEspacios supplies the blanks of the three alignment functions, Mayusculas
 * serves both upper-casing functions, and the single-character replacement goes through
 * ReemplazarPrimero. AjustarTextoBanco chains ComprimirEspacios and repeated passes of
 * AbreviarPalabras until the text fits. The shared data are constant tables, so no call depends on
 * an earlier one.
 */
#include "common/textos.h"

#include "common/caracteres.h"
#include "common/numeros.h"

namespace {

const wxUniChar kBlanco(' ');

// Most zeros that RellenarCeros ever puts in front of a text.
const int kMaxCeros = 46;

// The lower-case letters beyond a-z that the program upper-cases, each with
// its capital and its capital without accent.
struct ParMayuscula {
  wchar_t minuscula;
  wchar_t mayuscula;
  // The same as mayuscula for ñ, whose tilde is kept even when accents are removed: «ñandú»
  // becomes «ÑANDU».
  wchar_t sinAcento;
};

const ParMayuscula kPares[] = {
    {L'ñ', L'Ñ', L'Ñ'},
    {L'á', L'Á', L'A'}, {L'é', L'É', L'E'}, {L'í', L'Í', L'I'}, {L'ó', L'Ó', L'O'}, {L'ú', L'Ú', L'U'},
    {L'à', L'À', L'A'}, {L'è', L'È', L'E'}, {L'ì', L'Ì', L'I'}, {L'ò', L'Ò', L'O'}, {L'ù', L'Ù', L'U'},
    {L'ä', L'Ä', L'A'}, {L'ë', L'Ë', L'E'}, {L'ï', L'Ï', L'I'}, {L'ö', L'Ö', L'O'}, {L'ü', L'Ü', L'U'},
};

// Each character gives exactly one character, so the length is kept. ASCII letters are shifted by
// arithmetic; the others are looked up in the first column of kPares, and one that is not there,
// such as ç, passes unchanged.
wxString Mayusculas(const wxString& texto, bool quitarAcentos) {
  wxString resultado;
  resultado.reserve(texto.length());
  for (wxUniChar c : texto) {
    if (EsMinusculaAscii(c.GetValue())) {
      resultado += wxUniChar(c.GetValue() - 'a' + 'A');
      continue;
    }
    bool hecho = false;
    for (const ParMayuscula& par : kPares) {
      if (c == par.minuscula) {
        resultado += quitarAcentos ? par.sinAcento : par.mayuscula;
        hecho = true;
        break;
      }
    }
    if (!hecho) resultado += c;
  }
  return resultado;
}

// In calendar order, since the position is the month minus 1: MesANumero and NumeroAMes both rely
// on it.
const char* const kMeses[] = {"ENERO",   "FEBRERO",    "MARZO",   "ABRIL",
                              "MAYO",    "JUNIO",      "JULIO",   "AGOSTO",
                              "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};

// The characters allowed in the subject and body of an e-mail link.
const wxString& CaracteresCorreo() {
  // Built on the first call and kept, so the reference returned stays valid and later calls do not
  // decode the text again.
  static const wxString caracteres = wxString::FromUTF8(
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/-:().,'+ "
      "áéíóúàèìòùäëïöüÁÉÍÓÚÀÈÌÒÙÄËÏÖÜÑñ€çÇ{}[]_");
  return caracteres;
}

}  // namespace

wxString GenerarEspacios(int n) {
  if (n <= 0) return wxString();
  // The test above must come first: a negative n cast to size_t would ask for an enormous text.
  return wxString(kBlanco, static_cast<size_t>(n));
}

wxString AlinearIzquierda(const wxString& texto, int n) {
  if (n <= 0) return wxString();
  const size_t ancho = static_cast<size_t>(n);
  if (texto.length() >= ancho) return texto.Left(ancho);
  // The length is below n here, so it fits an int and the difference is at least 1.
  return texto + GenerarEspacios(n - static_cast<int>(texto.length()));
}

wxString AlinearDerecha(const wxString& texto, int n) {
  if (n <= 0) return wxString();
  const size_t ancho = static_cast<size_t>(n);
  if (texto.length() >= ancho) return texto.Right(ancho);
  return GenerarEspacios(n - static_cast<int>(texto.length())) + texto;
}

wxString CentrarTexto(const wxString& texto, int n) {
  if (n <= 0) return wxString();
  const size_t ancho = static_cast<size_t>(n);
  if (texto.length() >= ancho) return texto.Left(ancho);
  // «abc» in 8 characters lacks 5 blanks: 5 / 2 = 2 go before it and the other 3 after.
  const int faltan = n - static_cast<int>(texto.length());
  const int delante = faltan / 2;
  return GenerarEspacios(delante) + texto + GenerarEspacios(faltan - delante);
}

wxString RellenarCeros(const wxString& texto, int n) {
  if (n <= 0) return wxString();
  // The zeros go in front first and the right end is cut out afterwards, which covers padding and
  // cutting alike. «123» with n = 5 becomes 49 characters, whose last 5 are «00123»; «7» with n =
  // 60 comes back whole, 47 characters long.
  const wxString completo = wxString('0', kMaxCeros) + texto;
  const size_t ancho = static_cast<size_t>(n);
  if (ancho >= completo.length()) return completo;
  return completo.Right(ancho);
}

// The value must not be negative because the sign is padded like a digit: -5 with n = 4 would give
// «00-5».
wxString EnteroACeros(int valor, int n) { return RellenarCeros(EnteroATexto(valor), n); }

wxString FormatearCuentaBancaria(const wxString& entidad, const wxString& oficina,
                                 const wxString& dc, const wxString& cuenta) {
  // The result has 23 characters whatever the parts hold, 20 of the parts and 3 blanks, so each
  // part starts at a fixed position.
  return AlinearIzquierda(entidad, 4) + kBlanco + AlinearIzquierda(oficina, 4) + kBlanco +
         AlinearIzquierda(dc, 2) + kBlanco + AlinearIzquierda(cuenta, 10);
}

wxString UnirConEspacio(const wxString& primero, const wxString& segundo) {
  if (segundo.empty()) return wxString();
  if (primero.empty()) return segundo;
  return primero + kBlanco + segundo;
}

wxString ConcatenarTextos(const wxString& t1, const wxString& t2, const wxString& t3,
                          const wxString& t4, const wxString& t5, const wxString& t6,
                          const wxString& t7) {
  return t1 + t2 + t3 + t4 + t5 + t6 + t7;
}

wxString ReemplazarPrimero(const wxString& texto, const wxString& buscado,
                           const wxString& reemplazo) {
  // An empty text is found at position 0, so without this test the replacement would be inserted
  // in front.
  if (buscado.empty()) return texto;
  const size_t pos = texto.find(buscado);
  if (pos == wxString::npos) return texto;
  wxString resultado = texto;
  resultado.replace(pos, buscado.length(), reemplazo);
  return resultado;
}

wxString ReemplazarCaracter(const wxString& texto, wxUniChar caracter, wxUniChar reemplazo) {
  // «1.234.567» with "." replaced by "," gives «1,234.567».
  return ReemplazarPrimero(texto, wxString(caracter), wxString(reemplazo));
}

wxString QuitarCaracter(const wxString& texto, wxUniChar caracter) {
  const size_t pos = texto.find(caracter);
  if (pos == wxString::npos) return texto;
  wxString resultado = texto;
  resultado.erase(pos, 1);
  return resultado;
}

wxString QuitarEspacios(const wxString& texto) {
  wxString resultado;
  resultado.reserve(texto.length());
  for (wxUniChar c : texto)
    if (c != kBlanco) resultado += c;
  return resultado;
}

wxString ComprimirEspacios(const wxString& texto) {
  wxString resultado;
  resultado.reserve(texto.length());
  bool anteriorBlanco = false;
  for (wxUniChar c : texto) {
    const bool blanco = c == kBlanco;
    // The first blank of a run passes and the following ones are dropped. A run at the start
    // therefore leaves one blank: «  a  b » gives « a b».
    if (!(blanco && anteriorBlanco)) resultado += c;
    anteriorBlanco = blanco;
  }
  // After the runs are reduced at most one blank is left at the end.
  if (!resultado.empty() && resultado.Last() == kBlanco) resultado.RemoveLast();
  return resultado;
}

wxString EliminarCaracteres(const wxString& conjunto, const wxString& texto) {
  if (conjunto.empty()) return texto;
  wxString resultado;
  resultado.reserve(texto.length());
  for (wxUniChar c : texto)
    if (conjunto.find(c) == wxString::npos) resultado += c;
  return resultado;
}

wxString DejarDigitosYEspacios(const wxString& texto) {
  wxString resultado;
  for (wxUniChar c : texto)
    if (EsDigitoAscii(c.GetValue()) || c == kBlanco) resultado += c;
  return resultado;
}

// Accented letters and ñ are dropped, not converted: «Peña 3» gives «Pea3».
wxString DejarAlfanumericos(const wxString& texto) {
  wxString resultado;
  for (wxUniChar c : texto)
    if (EsAlfanumericoAscii(c.GetValue())) resultado += c;
  return resultado;
}

wxString FiltrarCaracteresCorreo(const wxString& texto) {
  const wxString& permitidos = CaracteresCorreo();
  wxString resultado;
  resultado.reserve(texto.length());
  for (wxUniChar c : texto) resultado += permitidos.find(c) == wxString::npos ? kBlanco : c;
  return resultado;
}

wxString ConvertirMayusculas(const wxString& texto) { return Mayusculas(texto, false); }

wxString ConvertirMayusculasSinAcentos(const wxString& texto) { return Mayusculas(texto, true); }

wxUniChar LetraMayuscula(wxUniChar caracter) {
  if (EsMinusculaAscii(caracter.GetValue())) return wxUniChar(caracter.GetValue() - 'a' + 'A');
  return caracter;
}

// The comparison is exact, so «enero» or a name with a blank after it gives 0, which NumeroAMes in
// turn answers with "ERROR".
int MesANumero(const wxString& mes) {
  for (int i = 0; i < 12; ++i)
    if (mes == kMeses[i]) return i + 1;
  return 0;
}

wxString NumeroAMes(int mes) {
  if (mes < 1 || mes > 12) return "ERROR";
  return kMeses[mes - 1];
}

// `cuenta` limits only the characters before the first blank or digit; from there on n rules.
// «Calle Mayor» with n = 3 and cuenta = 1 gives «C May».
wxString AbreviarPalabras(const wxString& texto, int n, int cuenta) {
  wxString resultado;
  resultado.reserve(texto.length());
  for (wxUniChar c : texto) {
    if (c == kBlanco || EsDigitoAscii(c.GetValue())) {
      resultado += c;
      cuenta = n;
    } else if (cuenta != 0) {
      resultado += c;
      // A negative count is left as it is, so it cannot reach 0 and start dropping characters.
      if (cuenta > 0) --cuenta;
    }
  }
  return resultado;
}

wxString AbreviarPalabras(const wxString& texto, int n) { return AbreviarPalabras(texto, n, n); }

wxString AjustarTextoBanco(const wxString& texto, int maximo) {
  // Also protects limite - 1 below, which would wrap round with a limit of 0.
  if (maximo <= 0) return wxString();
  wxString resultado = ComprimirEspacios(texto);
  const size_t limite = static_cast<size_t>(maximo);
  if (resultado.length() <= limite) return resultado;
  // The limit per word goes down one at a time and stops at the first that fits, so no more
  // letters are lost than needed. «Comunidad Propietarios» (22 characters) for a maximum of 12
  // still has 13 at n = 6 and ends at n = 5 as «Comun Propi», 11 characters.
  for (int n = maximo; n >= 2 && resultado.length() > limite; --n)
    resultado = AbreviarPalabras(resultado, n, n);
  // Reached when two letters per word are still too many, or when digits and blanks, which the
  // shortening keeps, fill the text: «123456789» for a maximum of 5 gives «16789».
  if (resultado.length() > limite)
    resultado = resultado.Left(1) + resultado.Right(limite - 1);
  return resultado;
}
