#pragma once
// The due-date rule printed on receipts and invoices, and the bank-file
// suffix, kept in the settings section "Recibo". No window is needed here.
#include <wx/string.h>

// Due-date rules ("Vencimiento_Tipo").
constexpr int VENCIMIENTO_A_LA_VISTA = 0;
constexpr int VENCIMIENTO_DIA_DEL_MES = 1;
constexpr int VENCIMIENTO_TEXTO = 2;

struct AjustesVencimiento {
  int tipo = VENCIMIENTO_A_LA_VISTA;  // "Vencimiento_Tipo"
  int dia = 6;                        // "Vencimiento_Dia", 1 to 27 when entered
  wxString otro;                      // "Vencimiento_Otro", at most 20 characters
};

constexpr int kDiaVencimientoMinimo = 1;
constexpr int kDiaVencimientoMaximo = 27;
constexpr size_t kLargoVencimientoOtro = 20;

// The stored rule, with the defaults the due-date dialog shows.
AjustesVencimiento LeerAjustesVencimiento();
// Stores all three values, whatever the rule.
void GuardarAjustesVencimiento(const AjustesVencimiento& ajustes);

// The fallback suffix of the bank files ("iSufijo"): 1 when missing or
// outside 0 to 999.
int LeerSufijoBanco();
void GuardarSufijoBanco(int sufijo);
constexpr int kSufijoMinimo = 0;
constexpr int kSufijoMaximo = 999;
