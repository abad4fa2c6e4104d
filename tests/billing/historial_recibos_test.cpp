// The client's receipt history on real files: its rows, the deletion of a
// receipt, printing its listing and the ways out of the window.
#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "base_cobros.h"
#include "billing/facturaciones_inmueble2_dlg.h"
#include "billing/historial_recibos.h"
#include "billing/modificar_recibo_dlg.h"
#include "db/emision_recibo_set.h"
#include "common/ficheros.h"
#include "intro_en_caja.h"
#include "prueba_dlg.h"
#include "espia_shell.h"
#include "medidas_pdf.h"
#include "platform/impresion/impresion.h"
#include "platform/registro.h"
#include "platform/shell.h"

namespace {

using prueba::BaseCobros;
using prueba::Euros;
using prueba::Dia;
using prueba::ReciboPrueba;

// A receipt in `recibo` and its copy in the work table.
long Copiar(BaseCobros& base, const ReciboPrueba& r) {
  const long ref = base.Insertar(r);
  base.Insertar(r, "emision_recibo", ref);
  return ref;
}

ReciboPrueba R(long numero, const COleDateTime& fecha, long long renta) {
  ReciboPrueba r;
  r.nombre = wxString::FromUTF8("PEÑA GARCÍA");
  r.numero = numero;
  r.fecha = fecha;
  r.renta = Euros(renta);
  return r;
}

std::vector<std::string> Numeros(HistorialRecibos& h) {
  std::vector<std::string> r;
  for (long k = 0; k < h.NumFilas(); ++k) r.push_back(h.Fila(k).numero.utf8_string());
  return r;
}

// The texts of a row, in the configured receipt order (number, highest
// first, unless the settings say otherwise).
TEST(HistorialRecibos, TextosYOrdenDeLasFilas) {
  BaseCobros base;
  ReciboPrueba a = R(0, Dia(2024, 3, 1), 100000);
  a.iva = Euros(21000);
  a.irpf = Euros(-19000);
  a.otro1 = Euros(21450);
  a.otro2 = Euros(0);
  Copiar(base, a);
  Copiar(base, R(12, Dia(2024, 11, 1), 5000));
  Copiar(base, R(1234567, Dia(2023, 1, 1), 1));
  HistorialRecibos h(base.Db());
  ASSERT_TRUE(h.Abierta());
  ASSERT_EQ(h.NumFilas(), 3);
  EXPECT_EQ(Numeros(h), (std::vector<std::string>{"1234567", "12", "-"}));
  const FilaHistorial& f = h.Fila(2);
  EXPECT_EQ(f.fecha, "03/2024");
  EXPECT_EQ(f.cliente.utf8_string(), "PEÑA GARCÍA");
  EXPECT_EQ(f.importe, "1.234,50");
  EXPECT_EQ(h.Fila(1).fecha, "11/2024");
  EXPECT_EQ(h.Fila(1).importe, "50,00");

  // The order the settings give: here by street.
  EscribirRegistroEntero("Recibo", "OrdenarRecibos", 3);
  base.Db()->Execute("UPDATE emision_recibo SET direccion = numero_recibo || 'X'");
  HistorialRecibos otro(base.Db());
  EXPECT_EQ(Numeros(otro), (std::vector<std::string>{"-", "1234567", "12"}));
}

// The row count is exact however many receipts the client has: no cap.
TEST(HistorialRecibos, CuentaExactaSinLimite) {
  BaseCobros base;
  base.Db()->BeginTrans();
  for (int i = 1; i <= 250; ++i) Copiar(base, R(i, Dia(2000, 1, 1) + i, 100));
  base.Db()->CommitTrans();
  HistorialRecibos h(base.Db());
  EXPECT_EQ(h.NumFilas(), 250);
  EXPECT_EQ(h.Fila(0).numero, "250");
  EXPECT_EQ(h.Fila(249).numero, "1");
}

// Deleting a receipt takes it out of both tables and leaves the others in
// order; deleting the last one leaves an empty history.
TEST(HistorialRecibos, BorrarQuitaElReciboDeAmbasTablas) {
  BaseCobros base;
  const long r3 = Copiar(base, R(3, Dia(2024, 3, 1), 100));
  const long r2 = Copiar(base, R(2, Dia(2024, 2, 1), 100));
  const long r1 = Copiar(base, R(1, Dia(2024, 1, 1), 100));
  HistorialRecibos h(base.Db());
  h.Fila(1);
  h.Borrar(1);
  EXPECT_EQ(Numeros(h), (std::vector<std::string>{"3", "1"}));
  EXPECT_EQ(base.Contar("recibo", "ref=?", {r2}), 0);
  EXPECT_EQ(base.Contar("emision_recibo", "ref=?", {r2}), 0);
  EXPECT_EQ(base.Contar("recibo"), 2);
  h.Borrar(0);
  h.Borrar(0);
  EXPECT_EQ(h.NumFilas(), 0);
  EXPECT_EQ(base.Contar("recibo", "ref IN (?,?)", {r1, r3}), 0);
  EXPECT_EQ(base.Contar("emision_recibo"), 0);
}

// While the receipt the set stands on is being edited, showing a row not
// read yet must not move the set: the edit would be lost.
TEST(HistorialRecibos, UnaFilaNuevaNoPierdeLaEdicionEnCurso) {
  BaseCobros base;
  const long ref = Copiar(base, R(2, Dia(2024, 2, 1), 100));
  Copiar(base, R(1, Dia(2024, 1, 1), 100));
  HistorialRecibos h(base.Db());
  CEmisionReciboSet* recibos = h.IrAFila(0);
  recibos->Edit();
  recibos->m_renta = Euros(77700);
  EXPECT_EQ(h.Fila(1).numero, "");
  recibos->Update();
  EXPECT_EQ(base.Valor("SELECT renta FROM emision_recibo WHERE ref=?", {ref}).ComoMoneda(),
            Euros(77700));
  EXPECT_EQ(h.Fila(1).numero, "1");
  EXPECT_EQ(h.Fila(0).importe, "777,00");
}

// A deletion the database refuses half way leaves both tables whole.
TEST(HistorialRecibos, UnBorradoFallidoNoDejaNadaAMedias) {
  BaseCobros base;
  const long ref = Copiar(base, R(1, Dia(2024, 1, 1), 100));
  Copiar(base, R(2, Dia(2024, 2, 1), 100));
  base.Db()->Execute(
      "CREATE TRIGGER no_borrar BEFORE DELETE ON emision_recibo "
      "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;");
  HistorialRecibos h(base.Db());
  EXPECT_THROW(h.Borrar(1), CDaoException);
  EXPECT_EQ(base.Contar("recibo", "ref=?", {ref}), 1);
  EXPECT_EQ(base.Contar("emision_recibo"), 2);
  EXPECT_EQ(h.NumFilas(), 2);
}

// Return in the real question, pressed by habit, keeps the receipt.
TEST(FacturacionesInmueble2Dlg, IntroEnLaPreguntaNoBorraElRecibo) {
  REQUIERE_PANTALLA();
  BaseCobros base;
  Copiar(base, R(2, Dia(2024, 2, 1), 12345));
  Copiar(base, R(1, Dia(2024, 1, 1), 12345));
  CFacturacionesInmueble2Dlg dlg(nullptr, base.Db(), 1);
  prueba::CajaRespondida caja;
  prueba::ResponderDialogo([&] { dlg.DoModal(); },
                           ExpectGuion<CFacturacionesInmueble2Dlg>([&](CFacturacionesInmueble2Dlg* d) {
                             d->Lista()->Select(1);
                             caja = prueba::PulsarIntroEnCaja([&] { PulsarBoton(d, IDC_HISTORIAL_BORRAR); });
                             EXPECT_EQ(d->Lista()->GetItemCount(), 2);
                             PulsarBoton(d, wxID_CANCEL);
                           }));
  EXPECT_EQ(caja.texto, wxString::FromUTF8("¿Quiere borrar este recibo?"));
  EXPECT_EQ(caja.respuesta, wxNO);
  EXPECT_EQ(base.Contar("recibo"), 2);
}

// The window: deleting asks first; No changes nothing; Yes deletes the
// selected receipt. The spreadsheet button opens the remaining receipts as
// a workbook; "Imprimir" prints the receipt table of every row.
TEST(FacturacionesInmueble2Dlg, BorrarEImprimir) {
  REQUIERE_PANTALLA();
  BaseCobros base;
  Copiar(base, R(3, Dia(2024, 3, 1), 100000000));
  const long r2 = Copiar(base, R(2, Dia(2024, 2, 1), 12345));
  ReciboPrueba negativo = R(1, Dia(2024, 1, 1), 100000);
  negativo.irpf = Euros(-19000);
  Copiar(base, negativo);
  const auto pdf = prueba::CarpetaTemporal() / "historial.pdf";
  FijarImpresoraPdf(pdf.string());
  ASSERT_TRUE(CrearCarpetaDatos());
  const auto abierto = prueba::CarpetaTemporal() / "abierto";
  setenv("SALIDA_PRUEBA", abierto.c_str(), 1);
  FijarProgramaAbrir(wxString::FromUTF8(prueba::ProgramaEspia().string()));

  CFacturacionesInmueble2Dlg dlg(nullptr, base.Db(), 1);
  int r = 0;
  wxTEST_DIALOG(
      r = dlg.DoModal(),
      ExpectGuion<CFacturacionesInmueble2Dlg>([&](CFacturacionesInmueble2Dlg* d) {
        EXPECT_EQ(d->GetTitle(), "Recibos emitidos al cliente");
        wxListView* lista = d->Lista();
        ASSERT_EQ(lista->GetItemCount(), 3);
        EXPECT_EQ(lista->GetItemText(0, CFacturacionesInmueble2Dlg::ColImporte), "1.000.000,00");
        EXPECT_EQ(lista->GetItemText(1, CFacturacionesInmueble2Dlg::ColFecha), "02/2024");
        lista->Select(1);
        PulsarBoton(d, IDC_HISTORIAL_BORRAR);  // No
        EXPECT_EQ(lista->GetItemCount(), 3);
        PulsarBoton(d, IDC_HISTORIAL_BORRAR);  // Yes
        ASSERT_EQ(lista->GetItemCount(), 2);
        EXPECT_EQ(lista->GetItemText(0, CFacturacionesInmueble2Dlg::ColNumero), "3");
        EXPECT_EQ(lista->GetItemText(1, CFacturacionesInmueble2Dlg::ColNumero), "1");
        PulsarBoton(d, IDC_HISTORIAL_HOJA_CALCULO);
        PulsarBoton(d, IDC_HISTORIAL_IMPRIMIR);
        PulsarBoton(d, wxID_CANCEL);
      }),
      ExpectMensaje(wxString::FromUTF8("¿Quiere borrar este recibo?"), wxID_NO),
      ExpectMensaje(wxString::FromUTF8("¿Quiere borrar este recibo?"), wxID_YES));
  FijarImpresoraPdf(wxString());
  FijarProgramaAbrir(wxString());
  EXPECT_EQ(r, wxID_CANCEL);
  const std::vector<std::string> libro = prueba::EsperarSalida(abierto);
  ASSERT_EQ(libro.size(), 2u);
  EXPECT_EQ(libro[1], ObtenerCarpetaDatos("temp.xlsx").utf8_string());
  EXPECT_EQ(base.Contar("recibo", "ref=?", {r2}), 0);
  EXPECT_EQ(base.Contar("recibo"), 2);

  const std::string texto = prueba::PdfATexto(pdf);
  EXPECT_NE(texto.find("Informe Facturación de enero de 2024 a marzo de 2024"), std::string::npos);
  EXPECT_NE(texto.find("NOMBRE INQUILINO"), std::string::npos);
  EXPECT_NE(texto.find("01/03/2024"), std::string::npos);
  EXPECT_NE(texto.find("1.000.000,00"), std::string::npos);
  EXPECT_NE(texto.find("-190,00"), std::string::npos);
  EXPECT_EQ(texto.find("123,45"), std::string::npos);  // the deleted receipt
  EXPECT_NE(texto.find("1.001.000,00"), std::string::npos);  // the sum of renta
}

// "Modificar" (or a double click) opens the receipt editor on the selected
// receipt; after OK the row shows the stored values with the same texts as
// before, and the work table holds them. Cancel changes nothing. The ways
// out (Salir, Esc, the close box) all end the history as cancelled.
TEST(FacturacionesInmueble2Dlg, ModificarUnReciboYSalir) {
  REQUIERE_PANTALLA();
  BaseCobros base;
  const long ref = Copiar(base, R(0, Dia(2024, 3, 1), 100000));
  Copiar(base, R(5, Dia(2024, 4, 1), 100));
  CFacturacionesInmueble2Dlg dlg(nullptr, base.Db(), 1);
  int r = 0;
  wxTEST_DIALOG(
      r = dlg.DoModal(),
      ExpectGuion<CFacturacionesInmueble2Dlg>([&](CFacturacionesInmueble2Dlg* d) {
        wxListView* lista = d->Lista();
        lista->Select(1);
        PulsarBoton(d, IDC_HISTORIAL_MODIFICAR);
        EXPECT_EQ(lista->GetItemText(1, CFacturacionesInmueble2Dlg::ColImporte), "1.234,50");
        EXPECT_EQ(lista->GetItemText(1, CFacturacionesInmueble2Dlg::ColNumero), "-");
        EXPECT_EQ(lista->GetItemText(1, CFacturacionesInmueble2Dlg::ColFecha), "03/2024");
        wxListEvent activar(wxEVT_LIST_ITEM_ACTIVATED, IDC_HISTORIAL_LISTA);
        activar.SetEventObject(lista);
        lista->HandleWindowEvent(activar);
        prueba::ProcesarEventos();
        EXPECT_EQ(lista->GetItemText(1, CFacturacionesInmueble2Dlg::ColImporte), "1.234,50");
        wxKeyEvent esc(wxEVT_CHAR_HOOK);
        esc.m_keyCode = WXK_ESCAPE;
        d->HandleWindowEvent(esc);
      }),
      ExpectGuion<CModificarReciboDlg>([](CModificarReciboDlg* m) {
        m->Importe(ImpRenta)->ChangeValue("1234,5");
        m->Concepto(0)->ChangeValue("OTRO CONCEPTO");
        PulsarBoton(m, wxID_OK);
      }),
      ExpectGuion<CModificarReciboDlg>([](CModificarReciboDlg* m) {
        m->Importe(ImpRenta)->ChangeValue("1");
        m->Close();  // the close box
      }));
  EXPECT_EQ(r, wxID_CANCEL);
  EXPECT_EQ(base.Valor("SELECT renta FROM emision_recibo WHERE ref=?", {ref}).ComoMoneda(),
            Euros(123450));
  EXPECT_EQ(base.Valor("SELECT concepto FROM emision_recibo WHERE ref=?", {ref}).ComoTexto(),
            "OTRO CONCEPTO");
  // `recibo` is the opener's to write back.
  EXPECT_EQ(base.Valor("SELECT renta FROM recibo WHERE ref=?", {ref}).ComoMoneda(), Euros(100000));

  CFacturacionesInmueble2Dlg cerrar(nullptr, base.Db(), 1);
  wxTEST_DIALOG(r = cerrar.DoModal(),
                ExpectGuion<CFacturacionesInmueble2Dlg>([&](CFacturacionesInmueble2Dlg* d) {
                  d->Close();
                  prueba::ProcesarEventos();
                }));
  EXPECT_EQ(r, wxID_CANCEL);
}

// An empty work table: the message, and the history does not show.
TEST(FacturacionesInmueble2Dlg, SinRecibosNoSeMuestra) {
  REQUIERE_PANTALLA();
  BaseCobros base;
  CFacturacionesInmueble2Dlg dlg(nullptr, base.Db(), 1);
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(),
                ExpectMensaje(wxString::FromUTF8("No existen recibos para esta selección.")));
  EXPECT_EQ(r, wxID_CANCEL);
}

}  // namespace
