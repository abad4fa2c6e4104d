// The receipt design dialog and the hand-filled receipt, driven as a user
// does on the test's own settings, printing to a PDF file.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "common/validacion_campos.h"
#include "dialogos/avisos.h"
#include "billing/diseno_recibo_dlg.h"
#include "billing/recibo_dlg.h"
#include "prueba_dlg.h"
#include "salida_importe_prueba.h"
#include "entorno_prueba.h"
#include "medidas_pdf.h"
#include "platform/impresion/impresion.h"
#include "platform/registro.h"
#include "printing/recibo.h"

namespace {

TEST(DisenoRecibo, LeerYGuardarRedondeaYLimitaLosMargenes) {
  DisenoRecibo d = DisenoRecibo::Leer();
  EXPECT_EQ(d.tipoCuadroIzquierdo, 0);
  EXPECT_EQ(d.recibosPorPagina, 0);
  EXPECT_EQ(d.margenSuperior, 0);
  EscribirRegistroEntero("Recibo", "MargenSuperior", 25);
  EXPECT_EQ(DisenoRecibo::Leer().margenSuperior, 2);  // whole millimetres
  const struct {
    int superior, izquierdo, guardadoSuperior, guardadoIzquierdo;
  } casos[] = {{2, 3, 20, 30}, {300, -150, 2100, -1000}, {-61, 101, -600, 1000}, {-60, -100, -600, -1000}};
  for (const auto& c : casos) {
    d.margenSuperior = c.superior;
    d.margenIzquierdo = c.izquierdo;
    d.Guardar();
    EXPECT_EQ(LeerRegistroEntero("Recibo", "MargenSuperior", 9999), c.guardadoSuperior);
    EXPECT_EQ(LeerRegistroEntero("Recibo", "MargenIzquierdo", 9999), c.guardadoIzquierdo);
  }
}

// OK stores what was typed (text that is no number as 0); the logo notice
// shows when "Logotipo" is chosen without a logo; Salir keeps the colour
// chosen meanwhile but nothing else.
TEST(DisenoReciboDlg, AceptarGuardaYSalirSoloConservaElColor) {
  REQUIERE_PANTALLA();
  {
    CDisenoReciboDlg dlg;
    wxTEST_DIALOG(dlg.DoModal(),
                  ExpectGuion<CDisenoReciboDlg>([](CDisenoReciboDlg* d) {
                    EXPECT_EQ(d->Fondo()->GetStringSelection(), "LINEAS");
                    EXPECT_TRUE(d->Cuadro(0)->GetValue());
                    EXPECT_TRUE(d->Paginas(0)->GetValue());
                    EXPECT_EQ(d->MargenSuperior()->GetValue(), "0");
                    d->Fondo()->SetSelection(1);
                    Teclear(d->Texto(1), "SOCIOS");
                    d->Cuadro(2)->SetValue(true);
                    wxCommandEvent clic(wxEVT_RADIOBUTTON, IDC_DISENO_LOGOTIPO);
                    d->Cuadro(2)->HandleWindowEvent(clic);
                    d->Paginas(1)->SetValue(true);
                    d->MargenSuperior()->ChangeValue("300");
                    d->MargenIzquierdo()->ChangeValue("abc");
                    PulsarBoton(d, wxID_OK);
                  }),
                  ExpectGuion<CAvisos>([](CAvisos* a) {
                    EXPECT_EQ(a->m_nAviso, 12);
                    PulsarBoton(a, wxID_OK);
                  }));
  }
  EXPECT_EQ(LeerRegistroCadena("Recibo", "Fondo", ""), "SOLIDO");
  EXPECT_EQ(LeerRegistroCadena("Recibo", "Texto2", ""), "SOCIOS");
  EXPECT_EQ(LeerRegistroEntero("Recibo", "TipoCuadroIzquierdo", -1), 2);
  EXPECT_EQ(LeerRegistroEntero("Recibo", "RecibosPorPagina", -1), 1);
  EXPECT_EQ(LeerRegistroEntero("Recibo", "MargenSuperior", -1), 2100);
  EXPECT_EQ(LeerRegistroEntero("Recibo", "MargenIzquierdo", -1), 0);

  CDisenoReciboDlg dlg;
  wxTEST_DIALOG(dlg.DoModal(),
                ExpectGuion<CDisenoReciboDlg>([](CDisenoReciboDlg* d) {
                  EXPECT_EQ(d->Fondo()->GetStringSelection(), "SOLIDO");
                  EXPECT_EQ(d->MargenSuperior()->GetValue(), "210");
                  d->Texto(1)->ChangeValue("OTRO");
                  PulsarBoton(d, IDC_DISENO_COLOR);
                  PulsarBoton(d, wxID_CANCEL);
                }),
                ExpectColor(wxColour(10, 20, 30)));
  EXPECT_EQ(LeerRegistroCadena("Recibo", "Texto2", ""), "SOCIOS");
  // The colour is stored as soon as it is chosen (the toolkit's dialog,
  // answered by the test, hands back a colour of its own choosing).
  for (const char* parte : {"Color_R", "Color_G", "Color_B"}) {
    const int valor = LeerRegistroEntero("Recibo", parte, -1);
    EXPECT_GE(valor, 0) << parte;
    EXPECT_LE(valor, 255) << parte;
  }
}

// A hand-filled receipt prints with what was typed and no database behind
// it, then the paper notice shows; an amount that is no amount is refused.
TEST(DlgRecibo, ImprimeLoTecleadoYAvisaDelPapel) {
  REQUIERE_PANTALLA();
  const auto pdf = prueba::CarpetaTemporal() / "manual.pdf";
  FijarImpresoraPdf(wxString::FromUTF8(pdf.string()));
  CDlgRecibo dlg;
  EXPECT_EQ(dlg.m_datos.impuesto1, "IVA 21%");
  wxTEST_DIALOG(dlg.DoModal(),
                ExpectGuion<CDlgRecibo>([](CDlgRecibo* d) {
                  EXPECT_FALSE(d->Campo(IDC_RECIBO_IVA)->IsEnabled());
                  d->Campo(IDC_RECIBO_RENTA)->ChangeValue("12x");
                  PulsarBoton(d, IDC_RECIBO_IMPRIMIR);  // refused: nothing printed
                  d->Campo(IDC_RECIBO_RENTA)->ChangeValue("1.234,50");
                  d->Campo(IDC_RECIBO_NUMERO)->ChangeValue("77");
                  d->Campo(IDC_RECIBO_NOMBRE_CLIENTE)->ChangeValue("MARIA");
                  d->Campo(IDC_RECIBO_DIRECCION)->ChangeValue("CALLE PEZ");
                  d->Campo(IDC_RECIBO_PISO)->ChangeValue("3");
                  d->Campo(IDC_RECIBO_CONCEPTO1)->ChangeValue("LUZ");
                  d->Campo(IDC_RECIBO_IMPORTE1)->ChangeValue("10");
                  PulsarBoton(d, IDC_RECIBO_IMPRIMIR);
                  EXPECT_TRUE(d->IsShown());  // stays open to print again
                  PulsarBoton(d, wxID_CANCEL);
                }),
                ExpectMensaje(validacion::MensajeImporte("Renta mes en curso")),
                ExpectGuion<CAvisos>([](CAvisos* a) {
                  EXPECT_EQ(a->m_nAviso, 4);
                  PulsarBoton(a, wxID_OK);
                }));
  FijarImpresoraPdf(wxString());
  const std::string texto = prueba::PdfATexto(pdf);
  for (const char* esperado : {"77", "MARIA", "CALLE PEZ 3", "LUZ", "1.234,50", "1.244,50", "1970"})
    EXPECT_NE(texto.find(esperado), std::string::npos) << esperado;
}

// Each amount that can be typed is checked as the focus leaves it, named
// as the dialog shows it: the first row by its label, the others by number.
TEST(DlgRecibo, CadaImporteSeCompruebaAlSalir) {
  REQUIERE_PANTALLA();
  CDlgRecibo dlg;
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(), ExpectGuion<CDlgRecibo>([](CDlgRecibo* d) {
                  const struct {
                    int campo;
                    const char* nombre;
                  } casos[] = {{IDC_RECIBO_RENTA, "Renta mes en curso"}, {IDC_RECIBO_IMPORTE2, "Importe 3"}};
                  for (const auto& c : casos) {
                    SCOPED_TRACE(c.nombre);
                    ComprobarSalidaDeImporte(d, d->Campo(c.campo), d->Campo(IDC_RECIBO_NOMBRE_CLIENTE),
                                             c.nombre, wxID_OK);
                    d->Campo(c.campo)->SetValue("1,00");
                  }
                  PulsarBoton(d, wxID_CANCEL);
                }));
  EXPECT_EQ(r, wxID_CANCEL);
}

TEST(ReciboManual, LlenaElReciboSinTocarLoDemas) {
  ReciboManual m;
  m.numero = "5";
  m.nombreEmisor = "YO";
  m.concepto2 = "AGUA";
  m.importe2 = COleCurrency(3, 0);
  CRecibo r(nullptr);
  m.LlenarRecibo(r);
  EXPECT_EQ(r.m_numero_recibo, "5");
  EXPECT_EQ(r.m_arrendador, "YO");
  EXPECT_EQ(r.m_otro_concepto2, "AGUA");
  EXPECT_EQ(r.m_otro_importe2, COleCurrency(3, 0));
  EXPECT_TRUE(r.m_concepto.empty());
  EXPECT_TRUE(r.m_impuesto1.empty());
  EXPECT_TRUE(r.m_direccion_cliente.empty());
  EXPECT_EQ(r.m_fecha.GetYear(), 1970);
}

}  // namespace
