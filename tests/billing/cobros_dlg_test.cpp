// The collections and their search driven as a user does, on real files.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>

#include "dialogos/combo_virtual.h"
#include "dialogos/ficha_cobro_dlg.h"
#include "base_cobros.h"
#include "billing/cobros_busca_dlg.h"
#include "billing/cobros_dlg.h"
#include "common/fechas.h"
#include "common/moneda.h"
#include "common/textos.h"
#include "prueba_dlg.h"
#include "medidas_pdf.h"
#include "platform/impresion/impresion.h"

namespace {

using prueba::BaseCobros;
using prueba::Dia;
using prueba::R;
using prueba::ReciboPrueba;

// Columns as these tests read them: 0 the billing date, 1 the state, 2 the collection date, 3 the
// client's name. Rows count from 0 within the page on show.
wxString Celda(wxListCtrl* lista, long fila, int columna) { return lista->GetItemText(fila, columna); }

// The pending events are run before returning, so whatever the dialog does on a change of
// selection has happened when the next button is pressed.
void Seleccionar(wxListView* lista, long fila) {
  lista->Select(fila);
  lista->Focus(fila);
  prueba::ProcesarEventos();
}

// A receipt with no collection date is recorded as collected with the date
// the card proposes (today); the list shows it at once.
TEST(CobrosDlg, RegistrarElCobroDeUnReciboNuevo) {
  REQUIERE_PANTALLA();
  BaseCobros base;
  // The key is kept so that the stored row can be read by SQL once the dialog has closed, whatever
  // the list showed.
  const long ref = base.Insertar(R("UNO", Dia(2024, 1, 1)));
  base.Insertar(R("DOS", Dia(2024, 2, 1), 4));
  const COleDateTime ahora = COleDateTime::GetCurrentTime();
  // The day alone, at midnight: the stored collection date is compared for equality below, and a
  // time of day would make it differ.
  const COleDateTime hoy(ahora.GetYear(), ahora.GetMonth(), ahora.GetDay(), 0, 0, 0);

  CCobrosDlg dlg(nullptr, base.Db());
  // The expectations are met in the order the modal dialogs appear. The second script runs inside
  // the first one, while its "Editar" press is still waiting for the card to close, so the lines
  // after that press already see the result.
  wxTEST_DIALOG(
      dlg.DoModal(),
      ExpectGuion<CCobrosDlg>([&](CCobrosDlg* d) {
        EXPECT_EQ(d->FindWindow(wxID_CANCEL)->GetLabel(), "Cancelar");
        wxListView* lista = d->Lista();
        ASSERT_EQ(lista->GetItemCount(), 2);
        // The latest billing date comes first: DOS, of 1 February, stands above UNO, of 1 January,
        // although it was inserted later.
        EXPECT_EQ(Celda(lista, 0, 3), "DOS");
        EXPECT_EQ(Celda(lista, 1, 3), "UNO");
        EXPECT_EQ(Celda(lista, 1, 2), "");
        EXPECT_EQ(lista->GetFirstSelected(), 0);
        EXPECT_FALSE(d->FindWindow(IDC_COBROS_ANTERIOR)->IsEnabled());
        // The list opens with row 0 selected, which is DOS; without this step "Editar" would open
        // the wrong receipt.
        Seleccionar(lista, 1);
        PulsarBoton(d, IDC_COBROS_EDITAR);
        // The receipt keeps its row although it is now collected, a state that a newly opened list
        // leaves out: the row is brought up to date, not taken away.
        EXPECT_EQ(Celda(lista, 1, 1), "COBRADO");
        EXPECT_EQ(Celda(lista, 1, 2), FechaATexto(hoy));
        // After an accepted card the selection is back on the first row, not on the receipt just
        // edited, so another "Editar" here would open DOS.
        EXPECT_EQ(lista->GetFirstSelected(), 0);
        PulsarBoton(d, wxID_CANCEL);
      }),
      ExpectGuion<CFichaCobroDlg>([&](CFichaCobroDlg* f) {
        // Whose receipt it is, above its state.
        EXPECT_TRUE(f->Recibo()->IsShown());
        EXPECT_EQ(f->Recibo()->GetLabel(), wxString::FromUTF8("Cliente: UNO\nRecibo sin número de enero de 2024, "
                                                              "100,00"));
        EXPECT_TRUE(f->Estado(0)->GetValue());
        EXPECT_EQ(f->FindWindow(wxID_OK)->GetLabel(), "Aceptar");
        EXPECT_EQ(f->Fecha()->GetValue(), hoy.Format());
        // SetValue on a radio button sends no event, so the card has to take the state from the
        // button itself when "Aceptar" is pressed.
        f->Estado(1)->SetValue(true);
        PulsarBoton(f, wxID_OK);
      }));
  EXPECT_EQ(base.Valor("SELECT estado FROM recibo WHERE ref=?", {ref}).ComoLong(), 1);
  EXPECT_EQ(base.Valor("SELECT fecha_cobro FROM recibo WHERE ref=?", {ref}).ComoFecha(), hoy);
}

// A collection the database refuses is told with the engine's words once
// the card closes; the receipt and its line stay as they were.
TEST(CobrosDlg, UnCobroRechazadoSeDiceYNoCambiaNada) {
  REQUIERE_PANTALLA();
  BaseCobros base;
  const long ref = base.Insertar(R("UNO", Dia(2024, 1, 1)));
  // ABORT undoes the failing UPDATE and hands its text to the caller. Any update of the table is
  // refused from here on, while reading the receipt still works.
  base.Ejecutar("CREATE TRIGGER no_cobrar BEFORE UPDATE ON recibo BEGIN SELECT RAISE(ABORT, 'cobro rechazado'); END");
  wxString error;
  CCobrosDlg dlg(nullptr, base.Db());
  wxTEST_DIALOG(dlg.DoModal(),
                ExpectGuion<CCobrosDlg>([&](CCobrosDlg* d) {
                  PulsarBoton(d, IDC_COBROS_EDITAR);
                  // By now the card has closed and the error has been shown and dismissed, all
                  // within the press above, so this is the row as the failure leaves it.
                  EXPECT_EQ(Celda(d->Lista(), 0, 1), "SIN ESPECIFICAR");
                  EXPECT_EQ(Celda(d->Lista(), 0, 2), "");
                  PulsarBoton(d, wxID_CANCEL);
                }),
                ExpectGuion<CFichaCobroDlg>([&](CFichaCobroDlg* f) {
                  f->Estado(1)->SetValue(true);
                  PulsarBoton(f, wxID_OK);
                }),
                ExpectErrorBase(&error));
  // Only a part is looked for, so the message may carry other words around the engine's own.
  EXPECT_TRUE(error.Contains("cobro rechazado")) << error;
  // State 0 and a null date are what the receipt was inserted with: neither of the two values was
  // stored without the other.
  EXPECT_EQ(base.Valor("SELECT estado FROM recibo WHERE ref=?", {ref}).ComoLong(), 0);
  EXPECT_TRUE(base.Valor("SELECT fecha_cobro FROM recibo WHERE ref=?", {ref}).EsNulo());
}

// The card shows the stored state and date; cancelling it stores nothing.
// A double click opens it as "Editar" does.
TEST(CobrosDlg, LaFichaMuestraElCobroGuardadoYCancelarNoCambiaNada) {
  REQUIERE_PANTALLA();
  BaseCobros base;
  ReciboPrueba r = R("UNO", Dia(2024, 1, 1), 3);
  r.conCobro = true;
  r.cobro = Dia(2024, 1, 20);
  r.numero = 1234;
  const long ref = base.Insertar(r);

  CCobrosDlg dlg(nullptr, base.Db());
  wxTEST_DIALOG(
      dlg.DoModal(),
      ExpectGuion<CCobrosDlg>([&](CCobrosDlg* d) {
        // The double click is made by hand: an activation event with the list's id, its source and
        // row 0, handed to the list so that it climbs to the dialog as a real one would.
        wxListEvent activar(wxEVT_LIST_ITEM_ACTIVATED, IDC_COBROS_LISTA);
        activar.SetEventObject(d->Lista());
        activar.m_itemIndex = 0;
        d->Lista()->HandleWindowEvent(activar);
        prueba::ProcesarEventos();
        PulsarBoton(d, wxID_CANCEL);
      }),
      ExpectGuion<CFichaCobroDlg>([&](CFichaCobroDlg* f) {
        // The number is shown with its thousands point, 1234 as 1.234, where a receipt without one
        // reads "sin número".
        EXPECT_EQ(f->Recibo()->GetLabel(), wxString::FromUTF8("Cliente: UNO\nRecibo nº 1.234 de enero de 2024, "
                                                              "100,00"));
        EXPECT_TRUE(f->Estado(3)->GetValue());
        EXPECT_EQ(f->Fecha()->GetValue(), Dia(2024, 1, 20).Format());
        // A change is made before cancelling; otherwise the state would still be 3 at the end even
        // if the card stored its values on "Cancelar".
        f->Estado(1)->SetValue(true);
        PulsarBoton(f, wxID_CANCEL);
      }));
  EXPECT_EQ(base.Valor("SELECT estado FROM recibo WHERE ref=?", {ref}).ComoLong(), 3);
}

// The search: a part of a name with Spanish letters and quotes, chosen
// states and a month range; a search without any state is refused.
TEST(CobrosDlg, BuscarPorNombreEstadoYMeses) {
  REQUIERE_PANTALLA();
  BaseCobros base;
  // ZOE and zoe differ only in letter case and must give a single entry in the search's list of
  // names.
  base.Db()->Execute("INSERT INTO inmueble (nom_arrendatario) VALUES (?), (?), (?)",
                     {wxString::FromUTF8("PEÑA \"LA O'HARA\""), wxString("ZOE"), wxString("zoe")});
  // Each receipt tests one limit: the first day of the first month, the last day of the last one,
  // the day after it, a name with N for Ñ, and another client.
  base.Insertar(R("PEÑA \"LA O'HARA\"", Dia(2023, 3, 1), 1));
  base.Insertar(R("PEÑA \"LA O'HARA\"", Dia(2024, 3, 31), 2));
  base.Insertar(R("PEÑA \"LA O'HARA\"", Dia(2024, 4, 1), 1));
  base.Insertar(R("PENA", Dia(2023, 5, 1), 1));
  base.Insertar(R("ZOE", Dia(2023, 5, 1), 0));

  CCobrosDlg dlg(nullptr, base.Db());
  wxTEST_DIALOG(
      dlg.DoModal(),
      ExpectGuion<CCobrosDlg>([&](CCobrosDlg* d) {
        // Of the five receipts, the three in state 1 (collected) are left out on opening, which
        // leaves the one in state 2 and the one in state 0.
        EXPECT_EQ(d->Lista()->GetItemCount(), 2);
        PulsarBoton(d, IDC_COBROS_BUSCAR);  // refused, then cancelled
        EXPECT_EQ(d->Lista()->GetItemCount(), 2);
        PulsarBoton(d, IDC_COBROS_BUSCAR);
        ASSERT_EQ(d->Lista()->GetItemCount(), 2);
        // The range is March 2023 to March 2024, both months whole, so 01/03/2023 and 31/03/2024
        // are in and 01/04/2024 is out. PENA has a fitting state and date but is no match for
        // "peña", and ZOE fails on the name.
        EXPECT_EQ(Celda(d->Lista(), 0, 0), "31/03/2024");
        EXPECT_EQ(Celda(d->Lista(), 1, 0), "01/03/2023");
        EXPECT_EQ(Celda(d->Lista(), 1, 1), "COBRADO");
        // Drops the search and the opening condition alike: the collected receipts are listed too,
        // 5 in all.
        PulsarBoton(d, IDC_COBROS_TODOS);
        EXPECT_EQ(d->Lista()->GetItemCount(), 5);
        PulsarBoton(d, wxID_CANCEL);
      }),
      ExpectGuion<CCobrosBuscaDlg>([&](CCobrosBuscaDlg* b) {
        ComprobarBotonesConTexto(b);
        // The clients' names once each, whatever their letter case, in
        // order, with TODOS in its place.
        ASSERT_EQ(b->Nombre()->NumeroEntradas(), 3);
        // PENA has a receipt but no row in inmueble, and it is not offered: the names come from
        // inmueble.
        EXPECT_EQ(b->Nombre()->Entrada(0), wxString::FromUTF8("PEÑA \"LA O'HARA\""));
        EXPECT_EQ(b->Nombre()->Entrada(1), "TODOS");
        EXPECT_EQ(b->Nombre()->Entrada(2), "ZOE");
        // With all six states unmarked, "Aceptar" brings up the message expected next and leaves
        // the search open, so the script has to cancel it itself.
        for (int e = 0; e < 6; ++e) b->Estado(e)->SetValue(false);
        PulsarBoton(b, wxID_OK);
        EXPECT_TRUE(b->IsShown());
        PulsarBoton(b, wxID_CANCEL);
      }),
      ExpectMensaje("Marque al menos un estado de los recibos."),
      ExpectGuion<CCobrosBuscaDlg>([&](CCobrosBuscaDlg* b) {
        // The second search starts from its defaults again; the states unmarked in the cancelled
        // one have not been kept.
        EXPECT_EQ(b->Nombre()->GetValue(), "TODOS");
        EXPECT_TRUE(b->Estado(0)->GetValue());
        EXPECT_FALSE(b->Estado(1)->GetValue());
        const COleDateTime hoy = COleDateTime::GetCurrentTime();
        // The proposed range begins in last year and ends in the current month.
        EXPECT_EQ(b->AnioDesde()->GetValue(), wxString::Format("%d", hoy.GetYear() - 1));
        EXPECT_EQ(b->MesHasta()->GetStringSelection(), NumeroAMes(hoy.GetMonth()));
        // Lower case and cut in the middle of a word, with both kinds of quote: the match has to
        // ignore case, Ñ included, and the quotes must reach the query as plain text.
        b->Nombre()->ChangeValue(wxString::FromUTF8("peña \"la o'h"));
        b->Estado(1)->SetValue(true);
        b->MesDesde()->SetStringSelection("MARZO");
        b->AnioDesde()->ChangeValue("2023");
        PulsarBoton(b, IDC_BUSCA_MAS_HASTA);
        b->MesHasta()->SetStringSelection("MARZO");
        b->AnioHasta()->ChangeValue("2023");
        // Pressed with MARZO 2023 typed in, it adds one year to what the box holds, 2023 to 2024,
        // and leaves the month alone. The earlier press has no bearing on the result, since month
        // and year are both set after it.
        PulsarBoton(b, IDC_BUSCA_MAS_HASTA);
        EXPECT_EQ(b->AnioHasta()->GetValue(), "2024");
        PulsarBoton(b, wxID_OK);
      }));
}

// A year outside 1975 to 2100 keeps the search open.
TEST(CobrosDlg, UnAnioFueraDeRangoNoCierraLaBusqueda) {
  REQUIERE_PANTALLA();
  BaseCobros base;
  // The search is opened without the list behind it, so its return value can be checked directly.
  CCobrosBuscaDlg dlg(nullptr, base.Db());
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(),
                ExpectGuion<CCobrosBuscaDlg>([&](CCobrosBuscaDlg* b) {
                  b->AnioDesde()->ChangeValue("1900");
                  PulsarBoton(b, wxID_OK);
                  EXPECT_TRUE(b->IsShown());
                  PulsarBoton(b, wxID_CANCEL);
                }),
                ExpectErrorBase());
  // Had "Aceptar" closed the dialog, the result would be that of the first button, not of the
  // cancel that followed.
  EXPECT_EQ(r, wxID_CANCEL);
}

// The page buttons, with the opener's condition in force: the client's 60
// pending receipts fill a page and a part.
TEST(CobrosDlg, PaginasConLaCondicionDelCliente) {
  REQUIERE_PANTALLA();
  BaseCobros base;
  // Sixty days in a row from 01/01/2000: 31 of January and 29 of February, as 2000 is a leap year,
  // so the last is 29/02/2000.
  for (int i = 0; i < 60; ++i) base.Insertar(R("UNO", Dia(2000, 1, 1) + i));
  // The latest date of all: if the opener's condition were lost, this receipt would take row 0 of
  // the first page.
  base.Insertar(R("OTRO", Dia(2030, 1, 1)));
  CCobrosDlg dlg(nullptr, base.Db(), ConsultaCobros{" nom_arrendatario = ? ", {wxString("UNO")}});
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CCobrosDlg>([&](CCobrosDlg* d) {
                  // A page holds 50 rows, so the 60 receipts split into 50 and 10. The order runs
                  // on across the pages, and the oldest date is row 9 of the second.
                  EXPECT_EQ(d->Lista()->GetItemCount(), 50);
                  EXPECT_EQ(Celda(d->Lista(), 0, 0), "29/02/2000");
                  PulsarBoton(d, IDC_COBROS_SIGUIENTE);
                  EXPECT_EQ(d->Lista()->GetItemCount(), 10);
                  EXPECT_EQ(Celda(d->Lista(), 9, 0), "01/01/2000");
                  EXPECT_TRUE(d->FindWindow(IDC_COBROS_ANTERIOR)->IsEnabled());
                  PulsarBoton(d, IDC_COBROS_ANTERIOR);
                  EXPECT_EQ(d->Lista()->GetItemCount(), 50);
                  EXPECT_FALSE(d->FindWindow(IDC_COBROS_ANTERIOR)->IsEnabled());
                  PulsarBoton(d, wxID_CANCEL);
                }));
}

// "Imprimir" prints every receipt of the query, not only the page.
TEST(CobrosDlg, ImprimirLosRecibosDeLaConsulta) {
  REQUIERE_PANTALLA();
  BaseCobros base;
  // Five more than a page of 50. The list runs from the latest date back, so CALLE00 to CALLE04
  // fall on the second page and would be missing if only the page on show were printed.
  for (int i = 0; i < 55; ++i) {
    ReciboPrueba r = R("UNO", Dia(2000, 1, 1) + i);
    // A street of its own for each receipt, with two digits so that no street is a part of another
    // one.
    r.direccion = wxString::Format("CALLE%02d", i);
    base.Insertar(r);
  }
  const auto pdf = prueba::CarpetaTemporal() / "cobros.pdf";
  FijarImpresoraPdf(pdf.string());
  CCobrosDlg dlg(nullptr, base.Db());
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CCobrosDlg>([&](CCobrosDlg* d) {
                  PulsarBoton(d, IDC_COBROS_IMPRIMIR);
                  PulsarBoton(d, wxID_CANCEL);
                }));
  FijarImpresoraPdf(wxString());
  const std::string texto = prueba::PdfATexto(pdf);
  for (int i = 0; i < 55; ++i)
    EXPECT_NE(texto.find(wxString::Format("CALLE%02d", i).utf8_string()), std::string::npos) << i;
  EXPECT_NE(texto.find("ESTADO"), std::string::npos);
  EXPECT_NE(texto.find("100,00"), std::string::npos);
}

// Printed on A4, the list reads: every word inside the page, the header on
// one line from the first column to the last, and each receipt on one line
// with its client's name, its dates and its amount, however long the name
// and the street and however large the amount.
TEST(CobrosDlg, ImpresoEnA4CadaReciboEnUnaLineaConSuCliente) {
  REQUIERE_PANTALLA();
  BaseCobros base;
  const struct {
    const char* cliente;
    const char* primera;  // the first word of the name
    // The three states differ, and one is 1, which the list does not show on opening.
    int estado;
    const char* importe;
  } casos[] = {
      {"MARÍA DEL CARMEN FERNÁNDEZ DE LA TORRE Y SALAZAR", "MARÍA", 2, "123.456,78"},
      {"PEDRO", "PEDRO", 4, "-19,00"},
      {"CLUB DEPORTIVO", "CLUB", 1, "1.000.000,00"},
  };
  for (int i = 0; i < 3; ++i) {
    ReciboPrueba r = R(casos[i].cliente, Dia(2024, 3, 1) + i, casos[i].estado);
    r.direccion = wxString::FromUTF8("AVENIDA DE LOS REYES CATÓLICOS DE ESPAÑA NÚM. 125");
    r.piso = wxString::FromUTF8("ESCALERA B 4º IZQUIERDA");
    r.conCobro = i == 0;
    r.cobro = Dia(2024, 3, 20);
    COleCurrency total;
    // The same text is read into the amount here and looked for on the sheet later, so it has to
    // be written just as the report prints it.
    ASSERT_TRUE(LeerImporteCampo(wxString::FromUTF8(casos[i].importe), total));
    r.renta = total;
    base.Insertar(r);
  }
  const auto pdf = prueba::CarpetaTemporal() / "cobros_a4.pdf";
  FijarImpresoraPdf(pdf.string());
  CCobrosDlg dlg(nullptr, base.Db());
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CCobrosDlg>([&](CCobrosDlg* d) {
                  // Brings in the collected receipt of CLUB DEPORTIVO, which the opening list
                  // leaves out and the print would then lack.
                  PulsarBoton(d, IDC_COBROS_TODOS);
                  PulsarBoton(d, IDC_COBROS_IMPRIMIR);
                  PulsarBoton(d, wxID_CANCEL);
                }));
  FijarImpresoraPdf(wxString());
  // The words are grouped below by height alone, so those of a second page would be mixed into the
  // lines of the first.
  ASSERT_EQ(prueba::PaginasPdf(pdf), 1);

  // The words by line: those whose tops are within a third of a line.
  const auto palabras = prueba::PalabrasPdf(pdf);
  // With no words at all, the check of the margins would pass without having looked at anything.
  ASSERT_FALSE(palabras.empty());
  std::vector<std::vector<prueba::PalabraPdf>> lineas;
  for (const auto& p : palabras) {
    // Inside the report's frame, 50 to 1950 of the sheet's 2100.
    EXPECT_GE(p.x0, 49) << p.texto;
    EXPECT_LE(p.x1, 1951) << p.texto;
    // A word is compared with the first one put in each line. With that one's top at 300, a word
    // at 312 joins the line and one at 316 begins another.
    auto linea = std::find_if(lineas.begin(), lineas.end(),
                              [&](const auto& l) { return std::abs(l.front().y0 - p.y0) < 15; });
    if (linea == lineas.end()) {
      lineas.push_back({p});
    } else {
      linea->push_back(p);
    }
  }
  // The words were added in the order they were read from the PDF. From here on, the first, the
  // last and the fifth word of a line mean positions from left to right.
  for (auto& l : lineas)
    std::sort(l.begin(), l.end(), [](const auto& a, const auto& b) { return a.x0 < b.x0; });
  // Gives the first line with a word equal to the text, not merely containing it. If there is
  // none, it records a failure and gives an empty line, which the caller must not index.
  auto lineaCon = [&](const std::string& texto) -> std::vector<prueba::PalabraPdf> {
    for (const auto& l : lineas)
      for (const auto& p : l)
        if (p.texto == texto) return l;
    ADD_FAILURE() << "no está: " << texto;
    return {};
  };
  auto textos = [](const std::vector<prueba::PalabraPdf>& l) {
    std::vector<std::string> t;
    for (const auto& p : l) t.push_back(p.texto);
    return t;
  };
  // The whole line is compared, so a heading broken onto a second line, or a word of another row
  // drawn at the same height, makes it fail.
  EXPECT_EQ(textos(lineaCon("ESTADO")), (std::vector<std::string>{"F.", "RECIBO", "ESTADO", "F.", "COBRO",
                                                                  "CLIENTE", "DIRECCIÓN", "IMPORTE"}));
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cliente);
    const std::vector<std::string> linea = textos(lineaCon(c.primera));
    // Stops the test before the first and last words of an empty line are read.
    ASSERT_GE(linea.size(), 4u);
    EXPECT_EQ(linea.back(), c.importe) << "the amount ends its client's line";
    // A date as dd/mm/yyyy is 10 characters, such as 01/03/2024.
    EXPECT_EQ(linea.front().size(), 10u) << "the billing date begins it: " << linea.front();
  }
  // Word 0 is the billing date and words 1 to 3 are the state, which puts the collection date at
  // 4.
  EXPECT_EQ(textos(lineaCon("MARÍA"))[4], "20/03/2024");  // after the state's three words
}


}  // namespace
