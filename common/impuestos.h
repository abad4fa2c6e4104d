#pragma once
// Tax and currency settings: the names and whole percentages of the two
// taxes and the currency's name and symbol. Every read goes to the settings
// store; a value never written (or stored with the other type) reads as its
// default.
#include <wx/string.h>

wxString LeerNombreImpuesto1();     // "Impuesto_1" / "Name", default "IVA 21%"
int LeerPorcentajeImpuesto1();      // "Impuesto_1" / "Porcentage", default 21
wxString LeerNombreImpuesto2();     // "Impuesto_2" / "Name", default "- IRPF"
int LeerPorcentajeImpuesto2();      // "Impuesto_2" / "Porcentage", default -19 (deducted)
wxString LeerNombreMoneda();        // "Moneda" / "Name", default "Euros"
wxString LeerSimboloMoneda();       // "Moneda" / "Simbolo", default "€"

void EscribirNombreImpuesto1(const wxString& nombre);
void EscribirPorcentajeImpuesto1(int porcentaje);
void EscribirNombreImpuesto2(const wxString& nombre);
void EscribirPorcentajeImpuesto2(int porcentaje);
void EscribirNombreMoneda(const wxString& nombre);
void EscribirSimboloMoneda(const wxString& simbolo);
