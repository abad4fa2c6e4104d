// The billing windows driven as a user would, on real files: the run list
// with a new run, its refusal and a deletion; the review list editing one
// receipt and leaving another out, however it is left.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "base_facturacion.h"
#include "billing/facturacion_banco_dlg.h"
#include "billing/facturacion_dlg.h"
#include "billing/facturacion_mensual.h"
#include "billing/facturaciones_dlg.h"
#include "billing/modificaciones_facturacion_banco_dlg.h"
#include "billing/modificar_recibo_dlg.h"
#include "db/tabla_trabajo.h"
#include "intro_en_caja.h"
#include "prueba_dlg.h"
#include "entorno_prueba.h"
#include "medidas_pdf.h"
#include "platform/impresion/impresion.h"
#include "platform/registro.h"
#include "valores_prueba.h"

namespace {

using prueba::BaseFacturacion;
using prueba::Cliente;
using prueba::Euros;

using prueba::Dia;

// A click on a cell of the review list.
void PulsarCelda(wxGrid* grid, int fila, int col) {
  wxGridEvent evento(grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, grid, fila, col);
  grid->GetEventHandler()->ProcessEvent(evento);
  prueba::ProcesarEventos();
}

// The receipt editor opened on `cliente`'s receipt: a new main amount,
// then "Aceptar".
ExpectGuion<CModificarReciboDlg> EditarRenta(const char* cliente, const char* renta) {
  return ExpectGuion<CModificarReciboDlg>([cliente, renta](CModificarReciboDlg* e) {
    EXPECT_EQ(e->Campo(IDC_RECIBO_CLIENTE)->GetValue(), cliente);
    e->Importe(ImpRenta)->ChangeValue(renta);
    PulsarBoton(e, wxID_OK);
  });
}

// A file with one issuer, three numbered clients and the September run.
class ConFacturacion : public ::testing::Test {
 protected:
  void SetUp() override {
    b.InsertarEmisor("EMISOR", 0);
    const char* nombres[] = {"ANA", "BEA", "CARLOS"};
    for (int i = 0; i < 3; ++i) {
      Cliente c;
      c.nombre = nombres[i];
      c.renta = Euros(10000 * (i + 1));
      c.docNumero = wxString::Format("%d", i + 1);
      b.InsertarCliente(c);
    }
    ASSERT_EQ(GenerarFacturacionMensual(b.Db(), Dia(2024, 9, 1), "SEPT", Dia(2024, 9, 1), true).estado,
              ResultadoFacturacion::Creada);
  }
  wxString Recibo(const char* columna, const char* cliente, const char* tabla = "recibo") {
    return b.Valor(wxString("SELECT ") + columna + " FROM " + tabla + " WHERE nom_arrendatario=?",
                   {COleVariant(cliente)})
        .ComoTexto();
  }
  BaseFacturacion b;
};

TEST(FacturacionDlg, MesAnioYNotas) {
  REQUIERE_PANTALLA();
  CFacturacionDlg dlg(nullptr, Dia(2024, 12, 1));
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(), ExpectGuion<CFacturacionDlg>([](CFacturacionDlg* d) {
                  EXPECT_EQ(d->GetTitle(), wxString::FromUTF8("Facturación"));
                  EXPECT_EQ(d->Mes()->GetStringSelection(), "DICIEMBRE");
                  EXPECT_EQ(d->Mes()->GetCount(), 12u);
                  EXPECT_EQ(d->Anio()->GetValue(), "2024");
                  PulsarBoton(d, IDC_FACTURACION_ANIO_MAS);
                  PulsarBoton(d, IDC_FACTURACION_ANIO_MAS);
                  PulsarBoton(d, IDC_FACTURACION_ANIO_MENOS);
                  EXPECT_EQ(d->Anio()->GetValue(), "2025");
                  d->Mes()->SetStringSelection("MARZO");
                  Teclear(d->Notas(), L"cuota año");
                  EXPECT_EQ(d->Notas()->GetValue(), L"CUOTA AÑO");
                  PulsarBoton(d, wxID_OK);
                }));
  EXPECT_EQ(r, wxID_OK);
  EXPECT_EQ(dlg.m_Fecha, Dia(2025, 3, 1));
  EXPECT_EQ(dlg.m_strNotas, L"CUOTA AÑO");
}

TEST(FacturacionesDlg, SinFacturacionesUnaLineaVaciaYSoloNuevaYHojaCalculo) {
  REQUIERE_PANTALLA();
  BaseFacturacion b;
  CFacturacionesDlg dlg(nullptr, b.Db());
  ASSERT_EQ(dlg.Lista()->GetCount(), 1u);
  EXPECT_EQ(dlg.Lista()->GetString(0), "");
  EXPECT_EQ(dlg.Lista()->GetSelection(), 0);
  for (int id : {IDC_FACTURACIONES_ELIMINAR, IDC_FACTURACIONES_MODIFICAR, IDC_FACTURACIONES_VER,
                 IDC_FACTURACIONES_FICHEROS_BANCO, IDC_FACTURACIONES_IMPRIMIR})
    EXPECT_FALSE(dlg.FindWindow(id)->IsEnabled()) << id;
  for (int id : {IDC_FACTURACIONES_NUEVA, IDC_FACTURACIONES_HOJA_CALCULO, static_cast<int>(wxID_CANCEL)})
    EXPECT_TRUE(dlg.FindWindow(id)->IsEnabled()) << id;
}

// "Nueva" proposes the month after the last run, creates it with its notes
// and puts it first, selected; "Salir" ends the list as OK does.
TEST_F(ConFacturacion, NuevaFacturacionDesdeLaLista) {
  REQUIERE_PANTALLA();
  CFacturacionesDlg dlg(nullptr, b.Db());
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(),
                ExpectGuion<CFacturacionesDlg>([](CFacturacionesDlg* d) {
                  ASSERT_EQ(d->Lista()->GetCount(), 1u);
                  EXPECT_EQ(d->Lista()->GetString(0), "SEPTIEMBRE  2024  SEPT");
                  PulsarBoton(d, IDC_FACTURACIONES_NUEVA);
                  ASSERT_EQ(d->Lista()->GetCount(), 2u);
                  EXPECT_EQ(d->Lista()->GetString(0), "OCTUBRE     2024  OCTUBRE");
                  EXPECT_EQ(d->Lista()->GetSelection(), 0);
                  EXPECT_TRUE(d->FindWindow(IDC_FACTURACIONES_MODIFICAR)->IsEnabled());
                  PulsarBoton(d, wxID_CANCEL);
                }),
                ExpectGuion<CFacturacionDlg>([](CFacturacionDlg* f) {
                  EXPECT_EQ(f->Mes()->GetStringSelection(), "OCTUBRE");
                  EXPECT_EQ(f->Anio()->GetValue(), "2024");
                  Teclear(f->Notas(), "octubre");
                  PulsarBoton(f, wxID_OK);
                }),
                ExpectMensajeQueEmpieza(wxString::FromUTF8("Facturación creada: 3 recibos por un total de ")));
  EXPECT_EQ(r, wxID_OK);
  EXPECT_EQ(b.Contar("recibo", "fecha_facturacion=? AND notas='OCTUBRE'", {Dia(2024, 10, 1)}), 3);
}

TEST_F(ConFacturacion, UnMesAnteriorSeRechazaYLaListaSigueIgual) {
  REQUIERE_PANTALLA();
  CFacturacionesDlg dlg(nullptr, b.Db());
  wxTEST_DIALOG(dlg.DoModal(),
                ExpectGuion<CFacturacionesDlg>([](CFacturacionesDlg* d) {
                  PulsarBoton(d, IDC_FACTURACIONES_NUEVA);
                  EXPECT_EQ(d->Lista()->GetCount(), 1u);
                  PulsarBoton(d, IDC_FACTURACIONES_NUEVA);  // cancelled this time
                  EXPECT_EQ(d->Lista()->GetCount(), 1u);
                  PulsarBoton(d, wxID_CANCEL);
                }),
                ExpectGuion<CFacturacionDlg>([](CFacturacionDlg* f) {
                  f->Mes()->SetStringSelection("AGOSTO");
                  PulsarBoton(f, wxID_OK);
                }),
                ExpectMensaje("No se pueden hacer facturaciones generales anteriores a una ya "
                              "realizada; para hacer facturaciones individuales anteriores, vaya a la "
                              "ficha del Cliente."),
                wxExpectDismissableModal<CFacturacionDlg>(wxID_CANCEL));
  EXPECT_EQ(b.Contar("facturacion"), 1);
  EXPECT_EQ(b.Contar("recibo"), 3);
}

TEST_F(ConFacturacion, EliminarUltimaTrasConfirmar) {
  REQUIERE_PANTALLA();
  CFacturacionesDlg dlg(nullptr, b.Db());
  wxTEST_DIALOG(dlg.DoModal(),
                ExpectGuion<CFacturacionesDlg>([](CFacturacionesDlg* d) {
                  PulsarBoton(d, IDC_FACTURACIONES_ELIMINAR);  // answered no
                  EXPECT_EQ(d->Lista()->GetString(0), "SEPTIEMBRE  2024  SEPT");
                  PulsarBoton(d, IDC_FACTURACIONES_ELIMINAR);
                  ASSERT_EQ(d->Lista()->GetCount(), 1u);
                  EXPECT_EQ(d->Lista()->GetString(0), "");
                  EXPECT_FALSE(d->FindWindow(IDC_FACTURACIONES_ELIMINAR)->IsEnabled());
                  PulsarBoton(d, wxID_CANCEL);
                }),
                ExpectMensaje(wxString::FromUTF8("¿Está seguro?"), wxID_NO),
                ExpectMensaje(wxString::FromUTF8("¿Está seguro?"), wxID_YES));
  EXPECT_EQ(b.Contar("facturacion"), 0);
  EXPECT_EQ(b.Contar("recibo"), 0);
  EXPECT_EQ(b.Contar("emision_recibo"), 3);
}

// Return in the real question, pressed by habit, keeps the run and its
// receipts.
TEST_F(ConFacturacion, IntroEnLaPreguntaNoEliminaLaFacturacion) {
  REQUIERE_PANTALLA();
  CFacturacionesDlg dlg(nullptr, b.Db());
  prueba::CajaRespondida caja;
  prueba::ResponderDialogo([&] { dlg.DoModal(); }, ExpectGuion<CFacturacionesDlg>([&](CFacturacionesDlg* d) {
                             caja = prueba::PulsarIntroEnCaja([&] { PulsarBoton(d, IDC_FACTURACIONES_ELIMINAR); });
                             EXPECT_EQ(d->Lista()->GetString(0), "SEPTIEMBRE  2024  SEPT");
                             PulsarBoton(d, wxID_CANCEL);
                           }));
  EXPECT_EQ(caja.texto, wxString::FromUTF8("¿Está seguro?"));
  EXPECT_EQ(caja.respuesta, wxNO);
  EXPECT_EQ(b.Contar("facturacion"), 1);
  EXPECT_EQ(b.Contar("recibo"), 3);
}

// "Modificar": the review edits CARLOS's receipt and leaves BEA out; OK
// puts the edit into the receipt, leaves BEA's receipt as it was, and
// empties the work table.
TEST_F(ConFacturacion, RevisarEditarUnoQuitarOtroYAceptar) {
  REQUIERE_PANTALLA();
  CFacturacionesDlg dlg(nullptr, b.Db());
  wxTEST_DIALOG(
      dlg.DoModal(),
      ExpectGuion<CFacturacionesDlg>([](CFacturacionesDlg* d) {
        PulsarBoton(d, IDC_FACTURACIONES_MODIFICAR);
        PulsarBoton(d, wxID_CANCEL);
      }),
      ExpectGuion<CModificacionesFacturacionBancoDlg>([](CModificacionesFacturacionBancoDlg* r) {
        EXPECT_EQ(r->GetTitle(), wxString::FromUTF8("Revisión de recibos"));
        ComprobarBotonesConTexto(r);
        EXPECT_EQ(r->FindWindow(wxID_OK)->GetLabel(), L"Imprimir Recibos/Facturas Estándar");
        EXPECT_EQ(r->FindWindow(IDC_REVISION_FACTURA_A4)->GetLabel(),
                  wxString::FromUTF8("Imprimir Factura Tamaño Folio"));
        wxGrid* g = r->Lista();
        ASSERT_EQ(g->GetNumberRows(), 3);
        // Highest number first: CARLOS (3), BEA (2), ANA (1).
        EXPECT_EQ(g->GetCellValue(0, CModificacionesFacturacionBancoDlg::ColNum), "3");
        EXPECT_EQ(g->GetCellValue(0, CModificacionesFacturacionBancoDlg::ColCliente), "CARLOS");
        EXPECT_EQ(g->GetCellValue(0, CModificacionesFacturacionBancoDlg::ColConceptos), "Servicios");
        EXPECT_EQ(g->GetCellValue(0, CModificacionesFacturacionBancoDlg::ColNif), "3");
        EXPECT_EQ(g->GetCellValue(0, CModificacionesFacturacionBancoDlg::ColImporte), "300,00");
        EXPECT_EQ(g->GetCellValue(1, CModificacionesFacturacionBancoDlg::ColSeleccion), "Si");
        PulsarCelda(g, 1, CModificacionesFacturacionBancoDlg::ColSeleccion);
        EXPECT_EQ(g->GetCellValue(1, CModificacionesFacturacionBancoDlg::ColSeleccion), "No");
        PulsarCelda(g, 0, CModificacionesFacturacionBancoDlg::ColModificar);
        EXPECT_EQ(g->GetCellValue(0, CModificacionesFacturacionBancoDlg::ColImporte), "350,50");
        EXPECT_EQ(g->GetCellValue(0, CModificacionesFacturacionBancoDlg::ColConceptos), "Servicios,LIMPIEZA");
        EXPECT_EQ(g->GetCellValue(0, CModificacionesFacturacionBancoDlg::ColSeleccion), "Si");
        PulsarBoton(r, wxID_OK);
      }),
      ExpectGuion<CModificarReciboDlg>([](CModificarReciboDlg* e) {
        EXPECT_EQ(e->Campo(IDC_RECIBO_CLIENTE)->GetValue(), "CARLOS");
        e->Importe(ImpOtro1)->ChangeValue("50,5");
        e->Concepto(1)->ChangeValue("LIMPIEZA");
        PulsarBoton(e, wxID_OK);
      }));
  EXPECT_EQ(Recibo("otro_importe1", "CARLOS"), "50,5");
  EXPECT_EQ(Recibo("otro_concepto1", "CARLOS"), "LIMPIEZA");
  EXPECT_EQ(b.Contar("recibo", "otro_importe1<>0"), 1);
  EXPECT_EQ(b.Contar("recibo"), 3);
  EXPECT_EQ(Recibo("renta", "BEA"), "200");
  EXPECT_EQ(b.Contar("emision_recibo"), 0);
}

// Leaving the review of "Modificar" (opened by a double click) with
// "Salir" keeps the edit made in it and empties the work table; no mark or
// date is written. The review of "Imprimir" left so keeps its edit too, and
// prints nothing.
TEST_F(ConFacturacion, RevisarYSalirGuardaLaEdicionImprimirYCancelarNoImprime) {
  REQUIERE_PANTALLA();
  const auto pdf = prueba::CarpetaTemporal() / "sin_imprimir.pdf";
  FijarImpresoraPdf(wxString::FromUTF8(pdf.string()));
  CFacturacionesDlg dlg(nullptr, b.Db());
  wxTEST_DIALOG(
      dlg.DoModal(),
      ExpectGuion<CFacturacionesDlg>([this](CFacturacionesDlg* d) {
        wxCommandEvent doble(wxEVT_LISTBOX_DCLICK, IDC_FACTURACIONES_LISTA);
        doble.SetEventObject(d->Lista());
        d->Lista()->HandleWindowEvent(doble);
        EXPECT_EQ(Recibo("renta", "ANA"), "1");
        EXPECT_EQ(b.Contar("recibo", "fecha_cobro IS NOT NULL"), 0);
        EXPECT_EQ(b.Contar("emision_recibo"), 0);
        PulsarBoton(d, IDC_FACTURACIONES_IMPRIMIR);
        PulsarBoton(d, wxID_CANCEL);
      }),
      ExpectGuion<CModificacionesFacturacionBancoDlg>([](CModificacionesFacturacionBancoDlg* r) {
        PulsarBoton(r, ID_REVISION_NINGUNO);
        EXPECT_EQ(r->Lista()->GetCellValue(2, CModificacionesFacturacionBancoDlg::ColSeleccion), "No");
        PulsarCelda(r->Lista(), 2, CModificacionesFacturacionBancoDlg::ColModificar);
        PulsarBoton(r, wxID_CANCEL);
      }),
      EditarRenta("ANA", "1,00"),
      ExpectGuion<CModificacionesFacturacionBancoDlg>([](CModificacionesFacturacionBancoDlg* r) {
        PulsarCelda(r->Lista(), 0, CModificacionesFacturacionBancoDlg::ColModificar);
        PulsarBoton(r, wxID_CANCEL);
      }),
      EditarRenta("CARLOS", "1,00"));
  FijarImpresoraPdf(wxString());
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_EQ(Recibo("renta", "ANA"), "1");
  EXPECT_EQ(Recibo("renta", "CARLOS"), "1");
  EXPECT_EQ(b.Contar("recibo", "fecha_cobro IS NOT NULL"), 0);
  EXPECT_EQ(b.Contar("emision_recibo"), 0);
}

// How the review of "Modificar" is left.
enum class SalidaRevision { Salir, BotonAceptar, CierreVentana };

class RevisionDeLaFacturacion : public ConFacturacion,
                                public ::testing::WithParamInterface<SalidaRevision> {};

void SalirDeLaRevision(CModificacionesFacturacionBancoDlg* r, SalidaRevision salida) {
  switch (salida) {
    case SalidaRevision::Salir: PulsarBoton(r, wxID_CANCEL); break;
    case SalidaRevision::BotonAceptar: PulsarBoton(r, wxID_OK); break;
    case SalidaRevision::CierreVentana:
      r->Close();
      prueba::ProcesarEventos();
      break;
  }
}

// The amount a user changes in the receipt editor of "Modificar" and
// accepts there is in the receipt as soon as the review is left, whichever
// way; nothing of the review stays in the work table, so the "Salir" of
// "Ficheros Banco" afterwards writes nothing over a later change of the
// receipt. The review tells what its marks do, and the receipt left out is
// still there, and marked again in the next review.
TEST_P(RevisionDeLaFacturacion, LoAceptadoEnElEditorSeGuardaYNoQuedaNadaParaOtraOrden) {
  REQUIERE_PANTALLA();
  const SalidaRevision salida = GetParam();
  CFacturacionesDlg dlg(nullptr, b.Db());
  wxTEST_DIALOG(
      dlg.DoModal(),
      ExpectGuion<CFacturacionesDlg>([this](CFacturacionesDlg* d) {
        PulsarBoton(d, IDC_FACTURACIONES_MODIFICAR);
        EXPECT_EQ(Recibo("renta", "ANA"), "12,5");
        EXPECT_EQ(b.Contar("emision_recibo"), 0);
        // The receipt changes afterwards, as from the client's history.
        b.Ejecutar("UPDATE recibo SET renta=? WHERE nom_arrendatario='ANA'", {Euros(20000)});
        PulsarBoton(d, IDC_FACTURACIONES_FICHEROS_BANCO);
        PulsarBoton(d, IDC_FACTURACIONES_MODIFICAR);
        PulsarBoton(d, wxID_CANCEL);
      }),
      ExpectGuion<CModificacionesFacturacionBancoDlg>([salida](CModificacionesFacturacionBancoDlg* r) {
        wxWindow* aviso = r->FindWindow(IDC_REVISION_AVISO);
        ASSERT_TRUE(aviso);
        EXPECT_TRUE(aviso->IsShown());
        wxString texto = aviso->GetLabel();
        texto.Replace("\n", " ");
        EXPECT_NE(texto.Find(wxString::FromUTF8("se guardan al cerrar esta ventana")), wxNOT_FOUND) << texto;
        EXPECT_NE(texto.Find(wxString::FromUTF8("«Imprimir» y «Ficheros Banco» no tienen en cuenta esta marca")),
                  wxNOT_FOUND)
            << texto;
        wxGrid* g = r->Lista();
        ASSERT_EQ(g->GetCellValue(2, CModificacionesFacturacionBancoDlg::ColCliente), "ANA");
        PulsarCelda(g, 2, CModificacionesFacturacionBancoDlg::ColModificar);
        EXPECT_EQ(g->GetCellValue(2, CModificacionesFacturacionBancoDlg::ColImporte), "12,50");
        PulsarCelda(g, 1, CModificacionesFacturacionBancoDlg::ColSeleccion);  // BEA out
        SalirDeLaRevision(r, salida);
      }),
      EditarRenta("ANA", "12,50"),
      ExpectGuion<CFacturacionBancoDlg>([](CFacturacionBancoDlg* f) { PulsarBoton(f, wxID_CANCEL); }),
      ExpectGuion<CModificacionesFacturacionBancoDlg>([](CModificacionesFacturacionBancoDlg* r) {
        wxGrid* g = r->Lista();
        EXPECT_EQ(g->GetCellValue(1, CModificacionesFacturacionBancoDlg::ColCliente), "BEA");
        EXPECT_EQ(g->GetCellValue(1, CModificacionesFacturacionBancoDlg::ColSeleccion), "Si");
        EXPECT_EQ(g->GetCellValue(2, CModificacionesFacturacionBancoDlg::ColImporte), "200,00");
        PulsarBoton(r, wxID_CANCEL);
      }));
  EXPECT_EQ(Recibo("renta", "ANA"), "200");
  EXPECT_EQ(Recibo("renta", "BEA"), "200");
  EXPECT_EQ(Recibo("renta", "CARLOS"), "300");
  EXPECT_EQ(b.Contar("recibo"), 3);
  EXPECT_EQ(b.Contar("recibo", "estado<>0 OR fecha_cobro IS NOT NULL"), 0);
  EXPECT_EQ(b.Contar("emision_recibo"), 0);
}

// The same for the review of "Imprimir", left with "Salir", by closing its
// window or with its print button: the amount accepted in the editor is in
// the receipt at once and the work table is empty, so a later "Salir" of
// "Ficheros Banco" writes nothing over a change made to the receipt since.
// The receipt left out is only left out of that print: it stays as it was
// and starts ticked in the next print review.
TEST_P(RevisionDeLaFacturacion, ImprimirGuardaLoAceptadoEnElEditorComoSeaQueSeSalga) {
  REQUIERE_PANTALLA();
  const SalidaRevision salida = GetParam();
  const auto pdf = prueba::CarpetaTemporal() / "imprimir_revision.pdf";
  std::filesystem::remove(pdf);
  FijarImpresoraPdf(wxString::FromUTF8(pdf.string()));
  CFacturacionesDlg dlg(nullptr, b.Db());
  wxTEST_DIALOG(
      dlg.DoModal(),
      ExpectGuion<CFacturacionesDlg>([this](CFacturacionesDlg* d) {
        PulsarBoton(d, IDC_FACTURACIONES_IMPRIMIR);
        EXPECT_EQ(Recibo("renta", "ANA"), "12,5");
        EXPECT_EQ(Recibo("renta", "BEA"), "200");
        EXPECT_EQ(Recibo("is_recibo_fisico", "BEA"), Recibo("is_recibo_fisico", "CARLOS"));
        EXPECT_EQ(b.Contar("emision_recibo"), 0);
        b.Ejecutar("UPDATE recibo SET renta=? WHERE nom_arrendatario='ANA'", {Euros(20000)});
        PulsarBoton(d, IDC_FACTURACIONES_FICHEROS_BANCO);
        EXPECT_EQ(Recibo("renta", "ANA"), "200");
        PulsarBoton(d, IDC_FACTURACIONES_IMPRIMIR);
        PulsarBoton(d, wxID_CANCEL);
      }),
      ExpectGuion<CModificacionesFacturacionBancoDlg>([salida](CModificacionesFacturacionBancoDlg* r) {
        wxGrid* g = r->Lista();
        ASSERT_EQ(g->GetCellValue(2, CModificacionesFacturacionBancoDlg::ColCliente), "ANA");
        PulsarCelda(g, 2, CModificacionesFacturacionBancoDlg::ColModificar);
        EXPECT_EQ(g->GetCellValue(2, CModificacionesFacturacionBancoDlg::ColImporte), "12,50");
        PulsarCelda(g, 1, CModificacionesFacturacionBancoDlg::ColSeleccion);  // BEA out
        EXPECT_EQ(g->GetCellValue(1, CModificacionesFacturacionBancoDlg::ColSeleccion), "No");
        SalirDeLaRevision(r, salida);
      }),
      EditarRenta("ANA", "12,50"),
      ExpectGuion<CFacturacionBancoDlg>([](CFacturacionBancoDlg* f) { PulsarBoton(f, wxID_CANCEL); }),
      ExpectGuion<CModificacionesFacturacionBancoDlg>([](CModificacionesFacturacionBancoDlg* r) {
        wxGrid* g = r->Lista();
        EXPECT_EQ(g->GetCellValue(1, CModificacionesFacturacionBancoDlg::ColCliente), "BEA");
        EXPECT_EQ(g->GetCellValue(1, CModificacionesFacturacionBancoDlg::ColSeleccion), "Si");
        EXPECT_EQ(g->GetCellValue(2, CModificacionesFacturacionBancoDlg::ColImporte), "200,00");
        PulsarBoton(r, wxID_CANCEL);
      }));
  FijarImpresoraPdf(wxString());
  EXPECT_EQ(Recibo("renta", "ANA"), "200");
  EXPECT_EQ(Recibo("renta", "BEA"), "200");
  EXPECT_EQ(b.Contar("recibo"), 3);
  EXPECT_EQ(b.Contar("recibo", "estado<>0 OR fecha_cobro IS NOT NULL"), 0);
  EXPECT_EQ(b.Contar("emision_recibo"), 0);
  if (salida == SalidaRevision::BotonAceptar) {
    const std::string texto = prueba::PdfATexto(pdf);
    EXPECT_NE(texto.find("ANA"), std::string::npos);
    EXPECT_EQ(texto.find("BEA"), std::string::npos);
  } else {
    EXPECT_FALSE(std::filesystem::exists(pdf));
  }
}

INSTANTIATE_TEST_SUITE_P(Salidas, RevisionDeLaFacturacion,
                         ::testing::Values(SalidaRevision::Salir, SalidaRevision::BotonAceptar,
                                           SalidaRevision::CierreVentana),
                         [](const ::testing::TestParamInfo<SalidaRevision>& info) {
                           switch (info.param) {
                             case SalidaRevision::Salir: return std::string("Salir");
                             case SalidaRevision::BotonAceptar: return std::string("BotonAceptar");
                             case SalidaRevision::CierreVentana: break;
                           }
                           return std::string("CierreVentana");
                         });

// The reviews of "Imprimir" and of the bank file have no note: there a
// receipt left out is left out of the print or of the file.
TEST_F(ConFacturacion, LaRevisionDeImprimirNoLlevaLaNota) {
  REQUIERE_PANTALLA();
  CFacturacionesDlg dlg(nullptr, b.Db());
  wxTEST_DIALOG(dlg.DoModal(),
                ExpectGuion<CFacturacionesDlg>([](CFacturacionesDlg* d) {
                  PulsarBoton(d, IDC_FACTURACIONES_IMPRIMIR);
                  PulsarBoton(d, wxID_CANCEL);
                }),
                ExpectGuion<CModificacionesFacturacionBancoDlg>([](CModificacionesFacturacionBancoDlg* r) {
                  EXPECT_FALSE(r->FindWindow(IDC_REVISION_AVISO)->IsShown());
                  PulsarBoton(r, wxID_CANCEL);
                }));
}

// A month whose receipts are gone says so and opens no review, report or
// print.
TEST_F(ConFacturacion, ModificarUnMesSinRecibosNoAbreLaRevision) {
  REQUIERE_PANTALLA();
  b.Ejecutar("DELETE FROM recibo");
  CFacturacionesDlg dlg(nullptr, b.Db());
  wxTEST_DIALOG(dlg.DoModal(),
                ExpectGuion<CFacturacionesDlg>([](CFacturacionesDlg* d) {
                  PulsarBoton(d, IDC_FACTURACIONES_MODIFICAR);
                  PulsarBoton(d, IDC_FACTURACIONES_VER);
                  PulsarBoton(d, IDC_FACTURACIONES_IMPRIMIR);
                  PulsarBoton(d, wxID_CANCEL);
                }),
                ExpectMensaje(wxString::FromUTF8("No hay recibos y/o facturas en la sección actual.")),
                ExpectMensaje(wxString::FromUTF8("No hay recibos y/o facturas en la sección actual.")),
                ExpectMensaje(wxString::FromUTF8("No hay recibos y/o facturas en la sección actual.")));
}

// "Imprimir": the review starts with the receipts not meant for paper left
// out; what the user leaves out too is neither printed nor dropped from the
// receipts, and the printed ones come out one to a page.
TEST_F(ConFacturacion, ImprimirLosRecibosElegidosEnLaRevision) {
  REQUIERE_PANTALLA();
  const auto pdf = prueba::CarpetaTemporal() / "recibos.pdf";
  FijarImpresoraPdf(wxString::FromUTF8(pdf.string()));
  b.Ejecutar("UPDATE recibo SET is_recibo_fisico=0 WHERE nom_arrendatario='BEA'");
  CFacturacionesDlg dlg(nullptr, b.Db());
  wxTEST_DIALOG(
      dlg.DoModal(),
      ExpectGuion<CFacturacionesDlg>([](CFacturacionesDlg* d) {
        PulsarBoton(d, IDC_FACTURACIONES_IMPRIMIR);
        PulsarBoton(d, wxID_CANCEL);
      }),
      ExpectGuion<CModificacionesFacturacionBancoDlg>([](CModificacionesFacturacionBancoDlg* r) {
        wxGrid* g = r->Lista();
        EXPECT_EQ(g->GetCellValue(1, CModificacionesFacturacionBancoDlg::ColCliente), "BEA");
        EXPECT_EQ(g->GetCellValue(1, CModificacionesFacturacionBancoDlg::ColSeleccion), "No");
        PulsarCelda(g, 2, CModificacionesFacturacionBancoDlg::ColSeleccion);  // ANA out
        PulsarBoton(r, wxID_OK);
      }));
  FijarImpresoraPdf(wxString());
  EXPECT_EQ(prueba::PaginasPdf(pdf), 1);
  const std::string texto = prueba::PdfATexto(pdf);
  EXPECT_NE(texto.find("CARLOS"), std::string::npos);
  EXPECT_EQ(texto.find("ANA"), std::string::npos);
  EXPECT_EQ(texto.find("BEA"), std::string::npos);
  EXPECT_EQ(b.Contar("recibo"), 3);
  EXPECT_EQ(b.Contar("emision_recibo"), 0);
}

// The first word of a printed file that reads `texto`.
prueba::PalabraPdf PalabraImpresa(const std::vector<prueba::PalabraPdf>& palabras, const std::string& texto) {
  for (const prueba::PalabraPdf& p : palabras)
    if (p.texto == texto) return p;
  ADD_FAILURE() << "no está impreso: " << texto;
  return {};
}

// A whole print of a run three to a page, as a user does it: in the review
// of "Imprimir" the receipt not meant for paper is taken in, one receipt is
// edited, another left out, and the A4 invoices are printed before
// confirming. Both prints show the edit, each receipt stands in its slot,
// and the edit goes back into the receipts while the one left out stays
// unprinted but kept.
TEST_F(ConFacturacion, ImprimirTresPorPaginaLoEditadoYElegidoEnLaRevision) {
  REQUIERE_PANTALLA();
  EscribirRegistroEntero("Recibo", "RecibosPorPagina", 1);
  const auto pdf = prueba::CarpetaTemporal() / "impresora.pdf";
  FijarImpresoraPdf(wxString::FromUTF8(pdf.string()));
  b.Ejecutar("UPDATE recibo SET is_recibo_fisico=0 WHERE nom_arrendatario='BEA'");
  std::vector<prueba::PalabraPdf> facturas;
  int paginasFacturas = 0;
  CFacturacionesDlg dlg(nullptr, b.Db());
  wxTEST_DIALOG(
      dlg.DoModal(),
      ExpectGuion<CFacturacionesDlg>([](CFacturacionesDlg* d) {
        PulsarBoton(d, IDC_FACTURACIONES_IMPRIMIR);
        PulsarBoton(d, wxID_CANCEL);
      }),
      ExpectGuion<CModificacionesFacturacionBancoDlg>([&](CModificacionesFacturacionBancoDlg* r) {
        wxGrid* g = r->Lista();
        EXPECT_EQ(r->FindWindow(wxID_OK)->GetLabel(), L"Imprimir Recibos/Facturas Estándar");
        ASSERT_EQ(g->GetNumberRows(), 3);
        EXPECT_EQ(g->GetCellValue(1, CModificacionesFacturacionBancoDlg::ColSeleccion), "No");  // BEA
        PulsarCelda(g, 1, CModificacionesFacturacionBancoDlg::ColSeleccion);                    // BEA in
        PulsarCelda(g, 0, CModificacionesFacturacionBancoDlg::ColSeleccion);                    // CARLOS out
        PulsarCelda(g, 2, CModificacionesFacturacionBancoDlg::ColModificar);                    // ANA edited
        EXPECT_EQ(g->GetCellValue(2, CModificacionesFacturacionBancoDlg::ColImporte), "123,45");
        PulsarBoton(r, IDC_REVISION_FACTURA_A4);
        paginasFacturas = prueba::PaginasPdf(pdf);
        facturas = prueba::PalabrasPdf(pdf);
        std::filesystem::remove(pdf);
        PulsarBoton(r, wxID_OK);
      }),
      EditarRenta("ANA", "123,45"));
  FijarImpresoraPdf(wxString());

  // The invoices: one page each for BEA and ANA, ANA's with the edit.
  EXPECT_EQ(paginasFacturas, 2);
  EXPECT_EQ(PalabraImpresa(facturas, "BEA").pagina, 1);
  EXPECT_EQ(PalabraImpresa(facturas, "ANA").pagina, 2);
  EXPECT_EQ(PalabraImpresa(facturas, "123,45").pagina, 2);
  for (const prueba::PalabraPdf& p : facturas) EXPECT_NE(p.texto, "CARLOS");

  // The receipts: BEA and ANA on one page, in slots 0 and 1, dated with the
  // run's month, ANA's amount as edited.
  ASSERT_EQ(prueba::PaginasPdf(pdf), 1);
  const auto recibos = prueba::PalabrasPdf(pdf);
  const prueba::PalabraPdf bea = PalabraImpresa(recibos, "BEA");
  const prueba::PalabraPdf ana = PalabraImpresa(recibos, "ANA");
  EXPECT_NEAR(bea.y0, 630, 6);
  EXPECT_NEAR(ana.y0, 990 + 630, 6);
  EXPECT_NEAR(ana.x0, bea.x0, 2);
  const prueba::PalabraPdf importe = PalabraImpresa(recibos, "123,45");
  EXPECT_GT(importe.y0, 990);
  EXPECT_LT(importe.y0, 2 * 990);
  int meses = 0;
  for (const prueba::PalabraPdf& p : recibos) {
    EXPECT_NE(p.texto, "CARLOS");
    if (p.texto == "SEPTIEMBRE") ++meses;
  }
  EXPECT_EQ(meses, 2);

  // The edit is in the receipts; the one left out is kept there, and the
  // work table is left empty after the print.
  EXPECT_EQ(Recibo("renta", "ANA"), "123,45");
  EXPECT_EQ(b.Contar("recibo"), 3);
  EXPECT_EQ(b.Contar("emision_recibo"), 0);
}

// "Factura A4" prints one invoice page per row included as the list stands,
// and an editor's print of a receipt with its issuer comes out too.
TEST_F(ConFacturacion, FacturasA4DeLasFilasIncluidasYReciboDelEditor) {
  REQUIERE_PANTALLA();
  const auto pdf = prueba::CarpetaTemporal() / "facturas.pdf";
  FijarImpresoraPdf(wxString::FromUTF8(pdf.string()));
  PrepararTablaTrabajoMes(b.Db(), Dia(2024, 9, 1));
  CModificacionesFacturacionBancoDlg dlg(nullptr, b.Db(), MODO_LISTADO_FACTURACION, Dia(2024, 9, 1));
  wxTEST_DIALOG(
      dlg.DoModal(),
      ExpectGuion<CModificacionesFacturacionBancoDlg>([&pdf](CModificacionesFacturacionBancoDlg* r) {
        PulsarCelda(r->Lista(), 0, CModificacionesFacturacionBancoDlg::ColSeleccion);  // CARLOS out
        PulsarBoton(r, IDC_REVISION_FACTURA_A4);
        EXPECT_EQ(prueba::PaginasPdf(pdf), 2);
        const std::string facturas = prueba::PdfATexto(pdf);
        EXPECT_EQ(facturas.find("CARLOS"), std::string::npos);
        EXPECT_NE(facturas.find("BEA"), std::string::npos);
        std::filesystem::remove(pdf);
        PulsarCelda(r->Lista(), 0, CModificacionesFacturacionBancoDlg::ColModificar);
        EXPECT_EQ(prueba::PaginasPdf(pdf), 1);
        EXPECT_NE(prueba::PdfATexto(pdf).find("CARLOS"), std::string::npos);
        PulsarBoton(r, wxID_CANCEL);
      }),
      ExpectGuion<CModificarReciboDlg>([](CModificarReciboDlg* e) {
        PulsarBoton(e, IDC_RECIBO_IMPRIMIR_RECIBO);
        e->Close();
      }));
  FijarImpresoraPdf(wxString());
}

// "Imprimir Informe" prints the billing listing of the rows included as the
// list stands (not as stored), with their sum; the menu's "Imprimir" does
// the same.
TEST_F(ConFacturacion, ListadoDeLasFilasIncluidasEnLaRevision) {
  REQUIERE_PANTALLA();
  const auto pdf = prueba::CarpetaTemporal() / "listado.pdf";
  FijarImpresoraPdf(wxString::FromUTF8(pdf.string()));
  PrepararTablaTrabajoMes(b.Db(), Dia(2024, 9, 1));
  CModificacionesFacturacionBancoDlg dlg(nullptr, b.Db(), MODO_LISTADO_FACTURACION, Dia(2024, 9, 1));
  wxTEST_DIALOG(
      dlg.DoModal(),
      ExpectGuion<CModificacionesFacturacionBancoDlg>([&pdf](CModificacionesFacturacionBancoDlg* r) {
        ASSERT_EQ(r->Lista()->GetCellValue(1, CModificacionesFacturacionBancoDlg::ColCliente), "BEA");
        PulsarCelda(r->Lista(), 1, CModificacionesFacturacionBancoDlg::ColSeleccion);  // BEA out
        PulsarBoton(r, IDC_REVISION_IMPRIMIR_INFORME);
        EXPECT_EQ(prueba::PaginasPdf(pdf), 1);
        const std::string texto = prueba::PdfATexto(pdf);
        EXPECT_NE(texto.find("Informe Facturación de septiembre de 2024"), std::string::npos);
        EXPECT_NE(texto.find("CARLOS"), std::string::npos);
        EXPECT_NE(texto.find("ANA"), std::string::npos);
        EXPECT_EQ(texto.find("BEA"), std::string::npos);
        EXPECT_NE(texto.find("400,00"), std::string::npos);  // 300 + 100
        std::filesystem::remove(pdf);
        wxCommandEvent menu(wxEVT_MENU, ID_REVISION_IMPRIMIR);
        r->HandleWindowEvent(menu);
        EXPECT_EQ(prueba::PaginasPdf(pdf), 1);
        PulsarBoton(r, wxID_CANCEL);
      }));
  FijarImpresoraPdf(wxString());
  EXPECT_EQ(b.Contar("emision_recibo", "is_recibo_seleccionado<>0"), 3);
}

// The review on an empty work table says so and does not open.
TEST(ModificacionesFacturacionBancoDlg, SinRecibosNoSeAbre) {
  REQUIERE_PANTALLA();
  BaseFacturacion b;
  CModificacionesFacturacionBancoDlg dlg(nullptr, b.Db(), MODO_LISTADO_BANCO, Dia(2024, 3, 8));
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(), ExpectMensaje(wxString::FromUTF8("No existen recibos para esta selección.")));
  EXPECT_EQ(r, wxID_CANCEL);
}

// In bank mode the OK button reads as the bank file's; the keyboard
// includes and leaves out rows too.
TEST(ModificacionesFacturacionBancoDlg, ModoBancoYTeclado) {
  REQUIERE_PANTALLA();
  BaseFacturacion b;
  for (int i = 0; i < 40; ++i)
    b.InsertarRecibo("emision_recibo", Dia(2024, 3, 1), wxString::Format("R%02d", i), Euros(100), 100 + i);
  b.Ejecutar("UPDATE emision_recibo SET numero_recibo=ref, is_recibo_seleccionado=1");
  CModificacionesFacturacionBancoDlg dlg(nullptr, b.Db(), MODO_LISTADO_BANCO, Dia(2024, 3, 8));
  dlg.EsImpresion = false;
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(),
                ExpectGuion<CModificacionesFacturacionBancoDlg>([](CModificacionesFacturacionBancoDlg* d) {
                  EXPECT_EQ(d->FindWindow(wxID_OK)->GetLabel(), "Generar Archivo/Disco Banco");
                  EXPECT_FALSE(d->FindWindow(IDC_REVISION_AVISO)->IsShown());
                  wxGrid* g = d->Lista();
                  ASSERT_EQ(g->GetNumberRows(), 40);
                  EXPECT_EQ(g->GetCellValue(39, CModificacionesFacturacionBancoDlg::ColCliente), "R00");
                  g->SetGridCursor(39, CModificacionesFacturacionBancoDlg::ColCliente);
                  wxKeyEvent espacio(wxEVT_KEY_DOWN);
                  espacio.m_keyCode = WXK_SPACE;
                  g->GetEventHandler()->ProcessEvent(espacio);
                  EXPECT_EQ(g->GetCellValue(39, CModificacionesFacturacionBancoDlg::ColSeleccion), "No");
                  PulsarBoton(d, wxID_OK);
                }));
  EXPECT_EQ(r, wxID_OK);
  EXPECT_EQ(b.Valor("SELECT is_recibo_seleccionado FROM emision_recibo WHERE nom_arrendatario='R00'").ComoLong(), 0);
  EXPECT_EQ(b.Contar("emision_recibo", "is_recibo_seleccionado<>0 AND fecha_cobro=?", {Dia(2024, 3, 8)}), 39);
}

}  // namespace
