// The receipt editor driven as a user would, on a receipt of a real file's
// work table.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "common/validacion_campos.h"
#include "base_facturacion.h"
#include "billing/modificar_recibo_dlg.h"
#include "db/emision_recibo_set.h"
#include "prueba_dlg.h"
#include "entorno_prueba.h"
#include "medidas_pdf.h"
#include "salida_importe_prueba.h"
#include "platform/impresion/impresion.h"

namespace {

using prueba::BaseFacturacion;
using prueba::Euros;

// Delivers a kill-focus event straight to the field's handlers, so the editor's work on leaving a
// field runs at once without the real focus having to move. The event object is set by hand
// because a synthetic event carries no source window.
void PerderFoco(wxTextCtrl* campo) {
  wxFocusEvent evento(wxEVT_KILL_FOCUS, campo->GetId());
  evento.SetEventObject(campo);
  campo->HandleWindowEvent(evento);
  prueba::ProcesarEventos();
}

// Each test starts from its own fixture, with one stored receipt of 100,00 plus 21,00 IVA. Its
// control digits are 99, which do not match the account (45 would), and no issuer row is inserted
// here, so a test that prints must add one.
class EditorRecibo : public ::testing::Test {
 protected:
  void SetUp() override {
    b.InsertarRecibo("emision_recibo", COleDateTime(2024, 3, 1, 0, 0, 0), L"MUÑOZ", Euros(10000), 7);
    // No WHERE is needed because the receipt just inserted is the only row. Amounts are given in
    // cents, so 2100 is 21,00.
    b.Ejecutar("UPDATE emision_recibo SET arrendador='EMISOR', numero_recibo=12, banco='2100', "
               "sucursal='0418', dc='99', ccc='0200051332', concepto='CUOTA', impuesto1='IVA 21%', "
               "iva=?, doc_arrendatario_tipo='N.I.F.', doc_arrendatario_num='12345678Z'",
               {Euros(2100)});
  }
  // Reads without a WHERE, so the answer is well defined only while the table holds a single row.
  // Amounts come back without padding zeros: 100,00 reads as "100" and -3,50 as "-3,5".
  wxString Columna(const char* columna) {
    return b.Valor(wxString("SELECT ") + columna + " FROM emision_recibo").ComoTexto();
  }
  BaseFacturacion b;
};

// Follows one editing session through two refused attempts to accept and a final one that saves.
// The two messages listed after the script belong to those refusals, in that order: first the
// malformed amount, then the missing number.
TEST_F(EditorRecibo, ImportesTotalYCuentaQueNoVerifica) {
  REQUIERE_PANTALLA();
  CEmisionReciboSet recibos(b.Db(), wxString());
  ASSERT_FALSE(recibos.IsEOF());
  CModificarReciboDlg dlg(nullptr, &recibos, b.Db());
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(),
                ExpectGuion<CModificarReciboDlg>([](CModificarReciboDlg* d) {
                  EXPECT_EQ(d->GetTitle(), "Modificar Recibo");
                  EXPECT_EQ(d->Campo(IDC_RECIBO_CLIENTE)->GetValue(), L"MUÑOZ");
                  EXPECT_EQ(d->Campo(IDC_RECIBO_NUMERO)->GetValue(), "12");
                  EXPECT_EQ(d->Campo(IDC_RECIBO_FECHA_FACTURACION)->GetValue(),
                            COleDateTime(2024, 3, 1, 0, 0, 0).Format(VAR_DATEVALUEONLY));
                  EXPECT_EQ(d->Campo(IDC_RECIBO_FECHA_COBRO)->GetValue(), "");
                  // 100,00 of rent plus 21,00 of IVA.
                  EXPECT_EQ(d->Campo(IDC_RECIBO_TOTAL)->GetValue(), "121,00");
                  // The stored control digits stay, with a warning beside them.
                  EXPECT_EQ(d->Campo(IDC_RECIBO_DC)->GetValue(), "99");
                  EXPECT_TRUE(d->FindWindow(IDC_RECIBO_AVISO_CUENTA)->IsShown());

                  wxTextCtrl* renta = d->Importe(ImpRenta);
                  LlevarFoco(renta);
                  renta->Clear();
                  Teclear(renta, "12,345");  // three decimals: no amount
                  // Text that is no amount counts as nothing in the total, which leaves the IVA
                  // alone.
                  EXPECT_EQ(d->Campo(IDC_RECIBO_TOTAL)->GetValue(), "21,00");
                  // The nested expectation takes the message raised on leaving the field. The same
                  // message comes again when "Aceptar" is pressed below, and that one is taken by
                  // the outer list.
                  wxTEST_DIALOG(SalirConImporteMalo(renta, d->Campo(IDC_RECIBO_NOTAS)),
                                ExpectMensaje(validacion::MensajeImporte("Importe 1")));
                  EXPECT_EQ(renta->GetValue(), "12,345") << "kept for the user to mend";
                  PulsarBoton(d, wxID_OK);
                  // An assertion that stops the script, since the steps after it need the editor
                  // still open.
                  ASSERT_TRUE(d->IsShown());
                  EXPECT_TRUE(TieneFoco(renta));
                  renta->Clear();
                  Teclear(renta, "12,35");
                  // 12,35 + 21,00 = 33,35; the IRPF typed next is negative and brings it down to
                  // 29,85.
                  EXPECT_EQ(d->Campo(IDC_RECIBO_TOTAL)->GetValue(), "33,35");
                  PerderFoco(renta);
                  EXPECT_EQ(renta->GetValue(), "12,35");
                  d->Importe(ImpIrpf)->Clear();
                  Teclear(d->Importe(ImpIrpf), "-3,5");
                  EXPECT_EQ(d->Campo(IDC_RECIBO_TOTAL)->GetValue(), "29,85");
                  PerderFoco(d->Importe(ImpIrpf));
                  EXPECT_EQ(d->Importe(ImpIrpf)->GetValue(), "-3,50");
                  // ChangeValue sends no text event, and no focus loss follows, so the value
                  // stored at the end shows that accepting reads the fields themselves.
                  d->Importe(ImpOtro3)->ChangeValue("-3");
                  d->Campo(IDC_RECIBO_IMPUESTO1)->ChangeValue("IVA 10%");

                  wxTextCtrl* numero = d->Campo(IDC_RECIBO_NUMERO);
                  numero->Clear();
                  PulsarBoton(d, wxID_OK);
                  ASSERT_TRUE(d->IsShown());
                  Teclear(numero, "45");
                  PulsarBoton(d, wxID_OK);
                }),
                ExpectMensaje(validacion::MensajeImporte("Importe 1")),
                ExpectMensaje("Especifique un entero."));
  EXPECT_EQ(r, wxID_OK);
  EXPECT_EQ(Columna("numero_recibo"), "45");
  EXPECT_EQ(Columna("renta"), "12,35");
  EXPECT_EQ(Columna("irpf"), "-3,5");
  EXPECT_EQ(Columna("otro_importe3"), "-3");
  EXPECT_EQ(Columna("impuesto1"), "IVA 10%");
  // The mismatched digits only warn: they neither block the save nor get corrected.
  EXPECT_EQ(Columna("dc"), "99");
  EXPECT_EQ(Columna("fecha_cobro"), "");
  EXPECT_EQ(Columna("nom_arrendatario"), L"MUÑOZ");
  // The set stands on the same row, saved.
  EXPECT_EQ(recibos.m_numero_recibo, 45);
}

// Each amount is checked as the focus leaves it, named as the editor shows
// it: the rows by number, the taxes by the name beside them (today's when
// the receipt has none).
TEST_F(EditorRecibo, CadaImporteSeCompruebaAlSalir) {
  REQUIERE_PANTALLA();
  CEmisionReciboSet recibos(b.Db(), wxString());
  CModificarReciboDlg dlg(nullptr, &recibos, b.Db());
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CModificarReciboDlg>([](CModificarReciboDlg* d) {
                  // The fixture names only the first tax, so "IVA 21%" comes from the receipt
                  // while "- IRPF" is the fallback name.
                  const struct {
                    int importe;
                    const char* nombre;
                  } casos[] = {{ImpRenta, "Importe 1"}, {ImpOtro3, "Importe 4"},
                               {ImpIva, "IVA 21%"},     {ImpIrpf, "- IRPF"}};
                  for (const auto& c : casos) {
                    SCOPED_TRACE(c.nombre);
                    ComprobarSalidaDeImporte(d, d->Importe(c.importe), d->Campo(IDC_RECIBO_NOTAS),
                                             wxString::FromUTF8(c.nombre), wxID_OK);
                    // Leaves a valid amount before the next case. SetValue, unlike ChangeValue,
                    // sends the text event, so the total follows: the four fields end at 1,00
                    // each, replacing the original 100,00 and 21,00, and add up to 4,00.
                    d->Importe(c.importe)->SetValue("1,00");
                  }
                  EXPECT_EQ(d->Campo(IDC_RECIBO_TOTAL)->GetValue(), "4,00");
                  d->Close();
                }));
  EXPECT_EQ(Columna("renta"), "100") << "nothing saved";
}

// A correct account shows no warning; printing without the receipt's
// issuer says so and prints nothing; cancelling saves nothing.
TEST_F(EditorRecibo, CuentaCorrectaImprimirSinEmisorYCancelar) {
  REQUIERE_PANTALLA();
  // Replaces the fixture's 99 with the digits that match the account, so the editor opens without
  // the warning.
  b.Ejecutar("UPDATE emision_recibo SET dc='45'");
  CEmisionReciboSet recibos(b.Db(), wxString());
  CModificarReciboDlg dlg(nullptr, &recibos, b.Db());
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(),
                ExpectGuion<CModificarReciboDlg>([](CModificarReciboDlg* d) {
                  EXPECT_FALSE(d->FindWindow(IDC_RECIBO_AVISO_CUENTA)->IsShown());
                  Teclear(d->Campo(IDC_RECIBO_CUENTA), "");
                  // A single digit cannot verify, and the warning must appear while the user
                  // edits, before any attempt to accept.
                  d->Campo(IDC_RECIBO_DC)->SetValue("7");
                  EXPECT_TRUE(d->FindWindow(IDC_RECIBO_AVISO_CUENTA)->IsShown());
                  // An unsaved change, there to prove that closing discards it.
                  d->Importe(ImpRenta)->ChangeValue("1,00");
                  // The receipt names EMISOR but no such issuer is stored, so each button raises
                  // its own message, the receipt's first and the invoice's second, as the list
                  // below expects.
                  PulsarBoton(d, IDC_RECIBO_IMPRIMIR_RECIBO);
                  PulsarBoton(d, IDC_RECIBO_IMPRIMIR_FACTURA);
                  EXPECT_FALSE(d->FindWindow(wxID_CANCEL)->IsShown());
                  d->Close();  // the close box
                }),
                ExpectMensaje("Error no encontrado EMISOR"),
                ExpectMensaje(L"propietario erróneo no encontrado = EMISOR"));
  EXPECT_EQ(r, wxID_CANCEL);
  EXPECT_EQ(Columna("renta"), "100");
  EXPECT_EQ(Columna("dc"), "45");
}

// Both paper forms print the values on screen, not saved, with the number 0
// written out; the invoice comes out as the review's invoices do. Leaving
// the editor afterwards keeps the stored receipt as it was.
TEST_F(EditorRecibo, ImprimeLoQueMuestraConElNumeroCeroYNoGuarda) {
  REQUIERE_PANTALLA();
  b.InsertarEmisor("EMISOR");
  b.Ejecutar("UPDATE emision_recibo SET numero_recibo=0");
  const auto pdf = prueba::CarpetaTemporal() / "editor.pdf";
  FijarImpresoraPdf(wxString::FromUTF8(pdf.string()));
  CEmisionReciboSet recibos(b.Db(), wxString());
  CModificarReciboDlg dlg(nullptr, &recibos, b.Db());
  std::string tituloRecibo, tituloFactura, textoFactura;
  std::vector<prueba::PalabraPdf> palabrasRecibo;
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CModificarReciboDlg>([&](CModificarReciboDlg* d) {
                  d->Importe(ImpRenta)->ChangeValue("55,00");
                  PulsarBoton(d, IDC_RECIBO_IMPRIMIR_RECIBO);
                  // Both forms print to the same path, so the receipt's title and words must be
                  // read before the invoice is made.
                  tituloRecibo = prueba::TituloPdf(pdf);
                  palabrasRecibo = prueba::PalabrasPdf(pdf);
                  // With the receipt's file gone, an invoice that failed to print cannot be
                  // mistaken for it.
                  std::filesystem::remove(pdf);
                  PulsarBoton(d, IDC_RECIBO_IMPRIMIR_FACTURA);
                  tituloFactura = prueba::TituloPdf(pdf);
                  textoFactura = prueba::PdfATexto(pdf);
                  d->Close();
                }));
  FijarImpresoraPdf(wxString());
  EXPECT_EQ(tituloRecibo, "Trz: Imprimiendo Recibo");
  bool cero = false, importe = false;
  for (const prueba::PalabraPdf& p : palabrasRecibo) {
    // Whole words are compared, so a zero inside a longer number does not count as the receipt's
    // number.
    cero = cero || p.texto == "0";
    importe = importe || p.texto == "55,00";
  }
  EXPECT_TRUE(cero);
  EXPECT_TRUE(importe);
  EXPECT_EQ(tituloFactura, "Impresión recibos");
  EXPECT_NE(textoFactura.find("Factura Nº 0"), std::string::npos) << textoFactura;
  EXPECT_NE(textoFactura.find("55,00"), std::string::npos);
  EXPECT_EQ(Columna("renta"), "100");
}

// A receipt that cannot be edited (gone from the table before the editor
// opens) or saved (gone while it is open): "Aceptar" says that nothing was
// stored and the editor ends as cancelled, so that its caller does not go
// on as if it had been.
TEST_F(EditorRecibo, SiElReciboNoSePuedeGuardarLoDiceYTerminaComoCancelado) {
  REQUIERE_PANTALLA();
  for (const bool antesDeAbrir : {true, false}) {
    SCOPED_TRACE(antesDeAbrir ? "borrado antes de abrir" : "borrado con el editor abierto");
    // Both rounds share one database, so the table is emptied and filled again each time.
    b.Ejecutar("DELETE FROM emision_recibo");
    // A bystander row: it must outlive the failed save and must not receive the amount meant for
    // the deleted receipt.
    b.InsertarRecibo("emision_recibo", COleDateTime(2024, 3, 1, 0, 0, 0), "OTRO", Euros(100), 3);
    b.InsertarRecibo("emision_recibo", COleDateTime(2024, 3, 1, 0, 0, 0), L"MUÑOZ", Euros(10000), 7);
    // The order by ref makes receipt 7 the last row, whatever order the table would give.
    CEmisionReciboSet recibos(b.Db(), "SELECT * FROM emision_recibo ORDER BY ref");
    recibos.MoveLast();
    ASSERT_EQ(recibos.m_ref, 7);
    // Deletes through the database and not through the set, which goes on standing on a row that
    // no longer exists.
    auto borrar = [this] { b.Ejecutar("DELETE FROM emision_recibo WHERE ref=7"); };
    if (antesDeAbrir) borrar();
    int r = 0;
    // The dialog is built inside the lambda so that an error raised while it opens also falls
    // under the expectations.
    auto editar = [&] {
      CModificarReciboDlg dlg(nullptr, &recibos, b.Db());
      return dlg.DoModal();
    };
    auto guion = ExpectGuion<CModificarReciboDlg>([&](CModificarReciboDlg* d) {
      if (!antesDeAbrir) borrar();
      d->Importe(ImpRenta)->ChangeValue("5,00");
      PulsarBoton(d, wxID_OK);
      EXPECT_FALSE(d->IsShown());
    });
    const wxString noGuardado = wxString::FromUTF8("No se ha guardado ningún cambio de este recibo.");
    // The database's own error comes first: when editing starts, or when
    // the row is saved.
    if (antesDeAbrir) {
      // Expectations are met in order: here the database error precedes the editor's script, while
      // in the other round it comes after "Aceptar" is pressed within it.
      wxTEST_DIALOG(r = editar(), ExpectErrorBase(), guion, ExpectMensaje(noGuardado));
    } else {
      wxTEST_DIALOG(r = editar(), guion, ExpectErrorBase(), ExpectMensaje(noGuardado));
    }
    EXPECT_EQ(r, wxID_CANCEL);
    EXPECT_EQ(b.Contar("emision_recibo"), 1);
    // 500 cents is the 5,00 typed in the editor, which must not have reached the remaining row.
    EXPECT_EQ(b.Contar("emision_recibo", "renta=?", {Euros(500)}), 0);
  }
}

}  // namespace
