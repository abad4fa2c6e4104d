// The copies of a bank file's listing: how many, within what bounds, and
// what leaving without printing answers.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/textctrl.h>

#include "dialogos/copias_listado_dlg.h"
#include "prueba_dlg.h"
#include "entorno_prueba.h"

namespace {

// The expectations handed to wxTEST_DIALOG are met in the order the modal dialogs appear: the
// script of the dialog first, then the one message raised from inside it.
TEST(InformeFacturacionDlg, CopiasEntreCeroYDiez) {
  REQUIERE_PANTALLA();
  CInformeFacturacionDlg dlg(nullptr);
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(),
                ExpectGuion<CInformeFacturacionDlg>([](CInformeFacturacionDlg* d) {
                  EXPECT_EQ(d->GetTitle(), wxString::FromUTF8("Informe Facturación"));
                  EXPECT_EQ(d->Copias()->GetValue(), "2");
                  // Starting from 2, three steps down would give -1; the button stops at 0 and
                  // raises no message.
                  for (int i = 0; i < 3; ++i) PulsarBoton(d, IDC_INFORME_COPIAS_MENOS);
                  EXPECT_EQ(d->Copias()->GetValue(), "0");
                  d->Copias()->ChangeValue("9");
                  // From 9 the first step reaches 10 and the other two change nothing.
                  for (int i = 0; i < 3; ++i) PulsarBoton(d, IDC_INFORME_COPIAS_MAS);
                  EXPECT_EQ(d->Copias()->GetValue(), "10");
                  // Typed text does not pass through the buttons' limits, so OK checks the range
                  // itself: 11 brings the message and the dialog stays open for 3.
                  d->Copias()->ChangeValue("11");
                  PulsarBoton(d, wxID_OK);
                  ASSERT_TRUE(d->IsShown());
                  d->Copias()->ChangeValue("3");
                  PulsarBoton(d, wxID_OK);
                }),
                ExpectMensaje(L"Introduzca un número entero entre 0 y 10."));
  EXPECT_EQ(r, wxID_OK);
  EXPECT_EQ(dlg.m_nCopias, 3);

  CInformeFacturacionDlg otro(nullptr);
  wxTEST_DIALOG(r = otro.DoModal(), ExpectGuion<CInformeFacturacionDlg>([](CInformeFacturacionDlg* d) {
                  EXPECT_EQ(static_cast<wxButton*>(d->FindWindow(wxID_CANCEL))->GetLabel(), "No Imprimir");
                  PulsarBoton(d, wxID_CANCEL);
                }));
  EXPECT_EQ(r, wxID_CANCEL);
}

}  // namespace
