/*
 * Ties each tax and currency setting to a section name and a value name in the settings store.
 * Nothing is cached here: each read asks the store again and hands it the default to fall back on,
 * and each write passes its argument on as given, with no range or length check.
 */
#include "common/impuestos.h"

#include "platform/registro.h"

namespace {

const char kImpuesto1[] = "Impuesto_1";
const char kImpuesto2[] = "Impuesto_2";
const char kMoneda[] = "Moneda";
const char kNombre[] = "Name";
// The stored value names are kept as they have always been spelled.
const char kPorcentaje[] = "Porcentage";
const char kSimbolo[] = "Simbolo";

}  // namespace

wxString LeerNombreImpuesto1() { return LeerRegistroCadena(kImpuesto1, kNombre, "IVA 21%"); }
int LeerPorcentajeImpuesto1() { return LeerRegistroEntero(kImpuesto1, kPorcentaje, 21); }
wxString LeerNombreImpuesto2() { return LeerRegistroCadena(kImpuesto2, kNombre, "- IRPF"); }
int LeerPorcentajeImpuesto2() { return LeerRegistroEntero(kImpuesto2, kPorcentaje, -19); }
wxString LeerNombreMoneda() { return LeerRegistroCadena(kMoneda, kNombre, "Euros"); }
wxString LeerSimboloMoneda() {
  // Built from the code point of the euro sign, so the default does not depend on the encoding of
  // the source.
  return LeerRegistroCadena(kMoneda, kSimbolo, wxString(wxUniChar(0x20AC)));
}

void EscribirNombreImpuesto1(const wxString& nombre) {
  EscribirRegistroCadena(kImpuesto1, kNombre, nombre);
}
void EscribirPorcentajeImpuesto1(int porcentaje) {
  // Negative values are legitimate, meaning a deducted tax; FormatearResumenIVA handles -100 or
  // less on its own.
  EscribirRegistroEntero(kImpuesto1, kPorcentaje, porcentaje);
}
void EscribirNombreImpuesto2(const wxString& nombre) {
  EscribirRegistroCadena(kImpuesto2, kNombre, nombre);
}
void EscribirPorcentajeImpuesto2(int porcentaje) {
  EscribirRegistroEntero(kImpuesto2, kPorcentaje, porcentaje);
}
void EscribirNombreMoneda(const wxString& nombre) { EscribirRegistroCadena(kMoneda, kNombre, nombre); }
void EscribirSimboloMoneda(const wxString& simbolo) {
  EscribirRegistroCadena(kMoneda, kSimbolo, simbolo);
}
