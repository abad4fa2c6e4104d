// The print settings shared by all jobs and the page setup command on them.
#include <gtest/gtest.h>
#include <wx/printdlg.h>
#include <wx/testing.h>

#include "entorno_prueba.h"
#include "platform/impresion/impresion.h"

namespace {

// The first check compares addresses, so the function has to hand out the same object on both
// calls. The size is in tenths of a millimetre: A4, 210 x 297 mm, is 2100 x 2970. These defaults
// hold only while changes made by the other tests do not reach this one.
TEST(ImpresionAjustes, SonUnosSolosYEmpiezanEnA4Vertical) {
  REQUIERE_PANTALLA();
  EXPECT_EQ(&DatosImpresionCompartidos(), &DatosImpresionCompartidos());
  EXPECT_EQ(DatosImpresionCompartidos().GetPaperId(), wxPAPER_A4);
  EXPECT_EQ(DatosImpresionCompartidos().GetOrientation(), wxPORTRAIT);
  EXPECT_EQ(TamanoPapelCompartido(), wxSize(2100, 2970));
}

TEST(ImpresionAjustes, ElPapelSinNombreSeTomaDeSuTamano) {
  REQUIERE_PANTALLA();
  // Input sizes are whole millimetres and results are tenths, so 100 x 150 gives 1000 x 1500, and
  // landscape swaps the sides. A5 has its own size, so its zero size is not used.
  const struct { wxPaperSize id; wxSize mm; wxPrintOrientation orientacion; wxSize esperado; } casos[] = {
      {wxPAPER_NONE, wxSize(100, 150), wxPORTRAIT, wxSize(1000, 1500)},
      {wxPAPER_NONE, wxSize(100, 150), wxLANDSCAPE, wxSize(1500, 1000)},
      {wxPAPER_NONE, wxSize(0, 0), wxPORTRAIT, wxSize(2100, 2970)},  // nothing chosen: A4
      {wxPAPER_A5, wxSize(0, 0), wxPORTRAIT, wxSize(1480, 2100)},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.esperado.x);
    wxPrintData& datos = DatosImpresionCompartidos();
    datos.SetPaperId(c.id);
    datos.SetPaperSize(c.mm);
    datos.SetOrientation(c.orientacion);
    EXPECT_EQ(TamanoPapelCompartido(), c.esperado);
  }
}

TEST(ImpresionAjustes, ConfigurarPaginaGuardaLoAceptadoYNadaAlCancelar) {
  REQUIERE_PANTALLA();
  DatosImpresionCompartidos().SetPaperId(wxPAPER_LETTER);
  DatosImpresionCompartidos().SetOrientation(wxLANDSCAPE);
  const struct { int respuesta; bool resultado; } casos[] = {{wxID_CANCEL, false}, {wxID_OK, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.respuesta);
    // Starts as the opposite of the expected value, so a result that is not assigned fails the
    // check.
    bool resultado = !c.resultado;
    wxTEST_DIALOG(resultado = ConfigurarPagina(),
                  wxExpectDismissableModal<wxPageSetupDialogBase>(c.respuesta));
    EXPECT_EQ(resultado, c.resultado);
    // The scripted dialog answers with a button and edits nothing, so both answers must keep these
    // values.
    EXPECT_EQ(DatosImpresionCompartidos().GetPaperId(), wxPAPER_LETTER);
    EXPECT_EQ(DatosImpresionCompartidos().GetOrientation(), wxLANDSCAPE);
  }
}

}  // namespace
