// The caption choice of the receipt's number box, driven as a user does.
#include <gtest/gtest.h>
#include <wx/radiobut.h>

#include "prueba_dlg.h"
#include "entorno_prueba.h"
#include "platform/registro.h"
#include "printing/texto_cuadro_recibo_factura.h"

namespace {

TEST(TextoCuadroReciboFactura, CadaBotonGuardaSuValorYDiceLoQueImprime) {
  REQUIERE_PANTALLA();
  for (int valor = 0; valor < 4; ++valor) {
    // A new dialog for each value, so no selection carries over from the previous pass.
    CTextoCuadroReciboFactura dlg;
    wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CTextoCuadroReciboFactura>([valor](CTextoCuadroReciboFactura* d) {
                    d->Opcion(valor)->SetValue(true);
                    PulsarBoton(d, wxID_OK);
                  }));
    // The fallback 99 is no button's number, so a value that was never written cannot pass for one
    // of 0 to 3.
    EXPECT_EQ(LeerRegistroEntero("Recibo", "ReciboFactura", 99), valor);
  }
  // Never shown: the labels are read right after construction, so the buttons must already exist
  // by then.
  CTextoCuadroReciboFactura dlg;
  EXPECT_EQ(dlg.Opcion(2)->GetLabel(), L"Factura / Recibo número");  // prints both words
  EXPECT_EQ(dlg.Opcion(3)->GetLabel(), L"Factura si va numerado; si no, Recibo");
}

TEST(TextoCuadroReciboFactura, FueraDeRangoNingunoYCancelarNoGuarda) {
  REQUIERE_PANTALLA();
  // 7 lies outside the four options, 0 to 3, so no button may appear chosen.
  EscribirRegistroEntero("Recibo", "ReciboFactura", 7);
  CTextoCuadroReciboFactura dlg;
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CTextoCuadroReciboFactura>([](CTextoCuadroReciboFactura* d) {
                  for (int i = 0; i < 4; ++i) EXPECT_FALSE(d->Opcion(i)->GetValue());
                  PulsarBoton(d, wxID_OK);
                }));
  // Accepting with no button chosen replaces the 7 with -1.
  EXPECT_EQ(LeerRegistroEntero("Recibo", "ReciboFactura", 99), -1);

  CTextoCuadroReciboFactura otro;
  wxTEST_DIALOG(otro.DoModal(), ExpectGuion<CTextoCuadroReciboFactura>([](CTextoCuadroReciboFactura* d) {
                  // Accepted, this choice would store 1; the -1 left by the first dialog must
                  // still be there after cancelling.
                  d->Opcion(1)->SetValue(true);
                  PulsarBoton(d, wxID_CANCEL);
                }));
  EXPECT_EQ(LeerRegistroEntero("Recibo", "ReciboFactura", 99), -1);
}

}  // namespace
