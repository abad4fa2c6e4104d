/*
 * Builds the text of a bank debit file in fixed-width records of 162 characters and writes it to
 * disk. The constructor lays down the two opening records, each accepted receipt appends seven
 * more, and the closing totals are worked out only when the whole text is asked for. The running
 * total and the record counters have to advance together with the text, since the closing records
 * quote them. ComprobarReciboBanco decides whether a receipt may enter, and one refusal blocks the
 * writing of the whole file.
 */
#include "bank/recibo_banco.h"

#include <cerrno>

#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <algorithm>

#include "common/ficheros.h"
#include "common/moneda.h"
#include "common/numeros.h"
#include "common/textos.h"
#include "platform/fichero_atomico.h"
#include "platform/registro.h"

namespace {

// Goes after each record except the very last, which RegistrosTotales leaves without a line end.
const char kFinRegistro[] = "\r\n";
constexpr int kLargoLinea = 80;    // a line of the concept text
constexpr int kLargoTrozo = 40;    // a concept field of a record
constexpr int kAnchoImporte = 10;  // the amount text at the end of a concept line
// The largest amount the ten digits of cents hold: 99.999.999,99.
constexpr std::int64_t kCentimosMaximos = 9999999999LL;

// A text as the file carries it: characters of the code page only, one byte
// each, and a blank for a control character, which would break a record.
wxString TextoBanco(const wxString& texto) {
  // Blanks replace control characters one for one, so the length stays the same and the padding
  // done afterwards gives the right width.
  wxString r = AdaptarAWindows1252(texto);
  for (auto it = r.begin(); it != r.end(); ++it)
    if (*it < 0x20 || *it == 0x7F) *it = ' ';
  return r;
}

// Zero-filled n: zeros in front, or the last n characters.
wxString Ceros(const wxString& texto, int n) { return RellenarCeros(TextoBanco(texto), n); }

// Blank-filled n: blanks after, or the first n characters.
wxString Texto(const wxString& texto, int n) { return CReciboBanco::RellenarDerecha(TextoBanco(texto), n); }

wxString Cuenta(int n) { return RellenarCeros(EnteroATexto(n), 10); }

// Whole cents without sign; -1 for an amount that is not valid.
std::int64_t Centimos(const COleCurrency& importe) {
  // The -1 cannot be mistaken for an amount because the sign of a valid one is dropped. For the
  // same reason, a caller that cares about negative amounts has to look at the amount itself.
  if (importe.GetStatus() != COleCurrency::valid) return -1;
  const COleCurrency redondo = RedondearCentimos(importe);
  if (redondo.GetStatus() != COleCurrency::valid) return -1;
  // m_cur counts ten-thousandths, so 12.50 is 125000 and gives 1250 cents. Rounding comes first
  // because the division would simply cut off the rest.
  const std::int64_t c = redondo.m_cur / 100;
  return c < 0 ? -c : c;
}

// A line of the concept text: the label, then the amount text. The amount
// keeps all its figures; a long one takes its room from the label.
wxString LineaImporte(const wxString& etiqueta, const COleCurrency& importe) {
  // Label and amount together fill exactly 80 characters: ten figures leave 70 for the label,
  // thirteen leave 67. TextoConcepto relies on this, as its text is later cut by position.
  const wxString cifras = FormatearImporte(importe);
  const int ancho = std::max<int>(kAnchoImporte, static_cast<int>(cifras.length()));
  return Texto(etiqueta, kLargoLinea - ancho) + CReciboBanco::RellenarDerecha(cifras, ancho);
}

wxString DocumentosUsuario() { return ObtenerCarpetaDocumentos(); }

}  // namespace

COleCurrency TotalReciboBanco(const DatosReciboBanco& d) { return d.Importes().Total(); }

// Returns the reason for refusing the receipt, or an empty text to accept it. `acumulado` is the
// total of the receipts already taken, without this one.
wxString ComprobarReciboBanco(const DatosReciboBanco& d, const COleCurrency& acumulado) {
  for (const COleCurrency* importe :
       {&d.renta, &d.iva, &d.irpf, &d.otro_importe1, &d.otro_importe2, &d.otro_importe3})
    if (importe->GetStatus() != COleCurrency::valid)
      return wxString::FromUTF8("Un importe del recibo no es válido.");
  // The parts are checked before adding them up, so that an invalid one gets its own message
  // instead of the one about the total.
  const COleCurrency total = TotalReciboBanco(d);
  const std::int64_t centimos = Centimos(total);
  if (centimos < 0) return wxString::FromUTF8("El total del recibo no es un importe válido.");
  // The file writes amounts without sign: a total of zero or below would
  // go to the bank as a charge to the client.
  if (total.m_cur <= 0 || centimos == 0)
    return wxString::FromUTF8("El total del recibo es ") + FormatearImporte(total) +
           wxString::FromUTF8(": sólo se puede domiciliar un recibo cuyo total sea mayor que cero.");
  if (centimos > kCentimosMaximos)
    return wxString::FromUTF8("El total del recibo es ") + FormatearImporte(total) +
           wxString::FromUTF8(": el fichero del banco admite como máximo 99.999.999,99 por recibo.");
  // The closing records carry the sum in ten digits as well, so it has the same ceiling as a
  // single receipt. A sum that is no longer a valid amount comes back as -1 and is refused too.
  const std::int64_t suma = Centimos(acumulado + total);
  if (suma < 0 || suma > kCentimosMaximos)
    return wxString::FromUTF8(
        "La suma de los recibos pasaría de 99.999.999,99, el máximo que admite el fichero del banco.");
  return wxString();
}

CReciboBanco::CReciboBanco(const wxString& nombre, const wxString& nif, const wxString& entidad,
                           const wxString& oficina, const wxString& dc, const wxString& cuenta,
                           const COleDateTime& fecha_emision, const COleDateTime& fecha_cargo,
                           int sufijo)
    : m_nombre_fichero(RutaPorDefecto("Csb19_80.pr1")),
      m_fecha_cargo(fecha_cargo),
      m_entidad(entidad),
      m_oficina(oficina),
      m_dc(dc),
      m_cuenta(cuenta),
      m_nombre(nombre),
      m_fecha_emision(fecha_emision),
      m_nif(nif) {
  // A suffix outside 0 to 999 would not fit its three digits. It means "use the stored one", and 1
  // stands in when that is out of range as well.
  if (sufijo >= 0 && sufijo <= 999) {
    m_sufijo = sufijo;
  } else {
    const int guardado = LeerRegistroEntero("Recibo", "iSufijo", 1);
    m_sufijo = guardado >= 0 && guardado <= 999 ? guardado : 1;
  }
  m_texto = RegistroPresentador() + kFinRegistro + RegistroOrdenante() + kFinRegistro;
  // The file's count starts with both opening records, the ordenante's with its own record only.
  // The closing records add themselves later, in RegistrosTotales.
  m_registros_totales = 2;
  m_registros_ordenante = 1;
}

CReciboBanco::~CReciboBanco() = default;

wxString CReciboBanco::RutaPorDefecto(const wxString& nombre) {
  return DocumentosUsuario() + "/" + nombre;
}

wxString CReciboBanco::FormatearFechaDDMMAA(const COleDateTime& fecha) {
  // 5 March 2024 gives "050324". An invalid date still fills its six places, so the fields after
  // it do not shift.
  if (fecha.GetStatus() != COleDateTime::valid) return "000000";
  return EnteroACeros(fecha.GetDay(), 2) + EnteroACeros(fecha.GetMonth(), 2) +
         EnteroACeros(fecha.GetYear() % 100, 2);
}

wxString CReciboBanco::RellenarDerecha(const wxString& texto, int n) { return AlinearIzquierda(texto, n); }

wxString CReciboBanco::Blancos(int n) { return GenerarEspacios(n); }

wxString CReciboBanco::ImporteEnCentimos(const COleCurrency& importe, int n) {
  // 12.50 in ten places gives "0000001250"; an invalid amount gives zeros and a negative one loses
  // its sign. A number longer than n would lose its first figures, which the ceiling in
  // ComprobarReciboBanco prevents for receipts and their sum.
  const std::int64_t centimos = Centimos(importe);
  return RellenarCeros(wxString::Format("%lld", static_cast<long long>(centimos < 0 ? 0 : centimos)), n);
}

// Nine characters and three digits: the twelve places that follow the code in every record.
wxString CReciboBanco::NifYSufijo(const wxString& nif, int sufijo) {
  // The document number without its separators, as in the SEPA file.
  return RellenarCeros(DejarAlfanumericos(nif), 9) + EnteroACeros(sufijo, 3);
}

wxString CReciboBanco::TextoConcepto(const DatosReciboBanco& d) {
  // The entries only refer to fields of `d`, and their order here is the order of the lines in the
  // text. Amounts of zero get no line, while negative ones do.
  const struct {
    const COleCurrency& importe;
    const wxString& etiqueta;
  } lineas[] = {{d.renta, d.concepto_renta},         {d.otro_importe1, d.otro_concepto1},
                {d.otro_importe2, d.otro_concepto2}, {d.otro_importe3, d.otro_concepto3},
                {d.iva, d.impuesto1},                {d.irpf, d.impuesto2}};
  wxString texto;
  for (const auto& l : lineas)
    if (l.importe.m_cur != 0) texto += LineaImporte(l.etiqueta, l.importe);
  texto += LineaImporte("TOTAL", TotalReciboBanco(d));
  // The fixed parts take 58 of the 80 characters, which leaves 22 for the reference.
  texto += Texto(" Numero Recibo=" + RellenarDerecha(EnteroATexto(d.numero_recibo), 7) +
                     "|Codigo Cliente=" + Texto(d.codref, 12) + "|RefRec=" + EnteroATexto(d.ref),
                 kLargoLinea);
  return texto;
}

wxString CReciboBanco::RegistroPresentador() const {
  return "5180" + NifSufijo() + FormatearFechaDDMMAA(m_fecha_emision) + Blancos(6) +
         Texto(m_nombre, 40) + Blancos(20) + Ceros(m_entidad, 4) + Ceros(m_oficina, 4) + Blancos(66);
}

wxString CReciboBanco::RegistroOrdenante() const {
  return "5380" + NifSufijo() + FormatearFechaDDMMAA(m_fecha_emision) +
         FormatearFechaDDMMAA(m_fecha_cargo) + Texto(m_nombre, 40) + Ceros(m_entidad, 4) +
         Ceros(m_oficina, 4) + Ceros(m_dc, 2) + Ceros(m_cuenta, 10) + Blancos(8) + "01" + Blancos(64);
}

// A refused receipt changes nothing but the error and m_rechazado, which stays set even if later
// receipts are accepted. The check uses m_total before this receipt is added to it.
bool CReciboBanco::IncluirRecibo(const DatosReciboBanco& d) {
  const wxString motivo = ComprobarReciboBanco(d, m_total);
  if (!motivo.empty()) {
    m_error = motivo;
    m_rechazado = true;
    return false;
  }
  const COleCurrency total = TotalReciboBanco(d);
  m_total += total;
  // Seven is the main record plus the six concept records of the loop below; changing that number
  // of records means changing both counters.
  m_registros_ordenante += 7;
  m_registros_totales += 7;

  const wxString importe = FormatearImporte(total);
  m_lineas_listado.push_back(Texto(d.codref, 12) + "  " + Texto(d.nom_arrendatario, 40) + "  " +
                             Ceros(d.banco, 4) + " " + Ceros(d.sucursal, 4) + " " + Ceros(d.dc, 2) +
                             " " + Ceros(d.ccc, 10) + "  " +
                             (importe.length() > 10 ? importe : AlinearDerecha(importe, 10)) +
                             kFinRegistro);
  ++m_num_domiciliaciones;

  const wxString concepto = TextoConcepto(d);
  const wxString codref = Texto(d.codref, 12);
  wxString registros = "5680" + NifSufijo() + codref + Texto(d.nom_arrendatario, 40) +
                       Ceros(d.banco, 4) + Ceros(d.sucursal, 4) + Ceros(d.dc, 2) + Ceros(d.ccc, 10) +
                       ImporteEnCentimos(total, 10) + RellenarDerecha(EnteroATexto(d.ref), 6) +
                       RellenarDerecha(EnteroATexto(d.ref), 4) + "/" +
                       RellenarDerecha(EnteroATexto(d.numero_recibo), 5) +
                       RellenarDerecha(concepto.Mid(0, kLargoTrozo), kLargoTrozo) + Blancos(8) +
                       kFinRegistro;
  // The six records are written even when the text runs out, which keeps the count of seven fixed.
  // The longest text is eight lines, 640 characters: the main record takes 40 and the first five
  // of these the other 600, so the sixth is blank.
  for (int k = 1; k <= 6; ++k) {
    registros += wxString::Format("568%d", k) + NifSufijo() + codref;
    for (int j = 0; j < 3; ++j) {
      // Skips the 40 characters already in the main record, then 120 for each earlier record: k=1
      // starts at 40, k=2 at 160. Each 80-character line is thus split over two fields.
      const size_t desde = static_cast<size_t>(kLargoTrozo + 120 * (k - 1) + kLargoTrozo * j);
      registros += RellenarDerecha(desde < concepto.length() ? concepto.Mid(desde, kLargoTrozo)
                                                             : wxString(),
                                   kLargoTrozo);
    }
    registros += Blancos(14) + kFinRegistro;
  }
  m_texto += registros;
  return true;
}

// Computed afresh on each call without touching the state, so the text can be asked for at any
// time and more receipts added afterwards.
wxString CReciboBanco::RegistrosTotales() const {
  const wxString n = Cuenta(m_num_domiciliaciones);
  const wxString total = ImporteEnCentimos(m_total, 10);
  // The ordenante's count adds this record, the file's count adds both closing ones. With two
  // receipts they are 1 + 14 + 1 = 16 and 2 + 14 + 2 = 18.
  return "5880" + NifSufijo() + Blancos(72) + total + Blancos(6) + n + Cuenta(m_registros_ordenante + 1) +
         Blancos(38) + kFinRegistro + "5980" + NifSufijo() + Blancos(52) + "0001" + Blancos(16) +
         total + Blancos(6) + n + Cuenta(m_registros_totales + 2) + Blancos(38);
}

wxString CReciboBanco::TextoFichero() const { return m_texto + RegistrosTotales(); }

bool CReciboBanco::EscribirFichero(const wxString& ruta, wxString& error) {
  // Checked before anything is written: a file lacking the refused receipt would look complete.
  if (m_rechazado) {
    error = m_error;
    return false;
  }
  // The path is remembered even if the writing then fails; an empty one reuses the last path, or
  // the default from the constructor.
  if (!ruta.empty()) m_nombre_fichero = ruta;
  OpcionesReemplazo opciones;
  opciones.prefijo = "brindel-cuaderno19";
  opciones.modo = ModoFicheroUsuario();
  opciones.conservarModo = true;
  FalloReemplazo fallo;
  if (ReemplazarFicheroConDatos(m_nombre_fichero.utf8_string(), opciones,
                                TextoEnWindows1252(TextoFichero()), &fallo))
    return true;
  // Without a system error number, the failure's own text is the only explanation there is.
  if (fallo.numero == 0) {
    error = fallo.causa;
  } else {
    // Creating a file can only miss a folder on its way: a bad path.
    const bool carpetaQueFalta = fallo.paso == FalloReemplazo::crear && fallo.numero == ENOENT;
    error = TextoCausaFichero(carpetaQueFalta ? 3 : CausaErrorFichero(fallo.numero));
  }
  return false;
}

// Returns 1 when written and 0 otherwise, with one line added to `avisos`. A refusal is shown as
// it stands, because no writing was tried; only a failed write gets the prefix.
int CReciboBanco::GenerarFichero(const wxString& ruta, Avisos& avisos) {
  wxString error;
  if (EscribirFichero(ruta, error)) return 1;
  avisos.push_back(m_rechazado ? error : wxString(" Error al escribir el archivo debido a: ") + error);
  return 0;
}
