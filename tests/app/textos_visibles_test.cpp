// The words the user reads in the windows and on the receipt: Spanish with
// its accents, never a misspelt or unaccented form nor the toolkit's English.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "dialogos/config_moneda_dlg.h"
#include "app/actualizaciones_dlg.h"
#include "dialogos/ficha_cobro_dlg.h"
#include "app/herramientas_dlg.h"
#include "dialogos/impuestos_dlg.h"
#include "dialogos/select_mes_dlg.h"
#include "billing/diseno_recibo_dlg.h"
#include "billing/sufijo_dlg.h"
#include "billing/vencimiento_recibos_dlg.h"
#include "entorno_prueba.h"
#include "printing/recibo.h"
#include "printing/texto_cuadro_recibo_factura.h"

namespace {

// The captions a window shows: its title and the labels and tooltips of its
// buttons, boxes and static texts, however deep.
void RecogerTextos(wxWindow* w, std::vector<wxString>& textos) {
  if (w->IsTopLevel() || dynamic_cast<wxButton*>(w) || dynamic_cast<wxStaticText*>(w) ||
      dynamic_cast<wxCheckBox*>(w) || dynamic_cast<wxRadioButton*>(w) || dynamic_cast<wxStaticBox*>(w)) {
    if (!w->GetLabel().empty()) textos.push_back(w->GetLabel());
  }
  if (!w->GetToolTipText().empty()) textos.push_back(w->GetToolTipText());
  for (wxWindow* hijo : w->GetChildren()) RecogerTextos(hijo, textos);
}

// Words that, written so, are a missing accent or the toolkit's English.
const std::set<wxString> kFormasMalas = {
    "ok",        "cancel",    "numero",          "calculo", "ultima",        "ultimo", "margenes",
    "imagenes",  "fisico",    "movil",           "titulo",  "guias",         "simbolo", "erronea",
    "automaticamente", "actualizacion", "pagina", "direccion", "telefono", "codigo", "facturacion",
    "expedicion", "perderan",        "borrelo", "ciente",        "distintala",
};

// The words of a text that are one of the bad forms.
std::vector<wxString> FormasMalas(const wxString& texto) {
  std::vector<wxString> malas;
  wxString palabra;
  auto cerrar = [&] {
    if (kFormasMalas.count(palabra.Lower())) malas.push_back(palabra);
    palabra.clear();
  };
  for (wxUniChar c : texto) {
    if (wxIsalpha(c) || c.GetValue() > 127)
      palabra += c;
    else
      cerrar();
  }
  cerrar();
  return malas;
}

TEST(TextosVisibles, LasVentanasHablanEspanolConSusTildes) {
  REQUIERE_PANTALLA();
  struct Caso {
    const char* ventana;
    std::function<wxDialog*()> crear;
    std::vector<const wchar_t*> esperados;  // texts that must be there, as written
  };
  const Caso casos[] = {
      {"diseño del recibo", [] { return new CDisenoReciboDlg; }, {L"Márgenes", L"3 Recibos por página"}},
      {"texto del cuadro", [] { return new CTextoCuadroReciboFactura; }, {L"Factura / Recibo número"}},
      {"moneda", [] { return new CConfigMonedaDlg; }, {L"Símbolo Monetario"}},
      {"NIF y CCC", [] { return new CHerramientasDlg; }, {L"Cálculo de NIF y CCC"}},
      {"actualizaciones", [] { return new CDlgActualizaciones; },
       {L"Actualizar automáticamente", L"Actualización Personalizada"}},
      {"ficha de cobros", [] { return new CFichaCobroDlg; }, {L"Aceptar", L"Cancelar"}},
      {"impuestos", [] { return new CImpuestosDlg3; }, {L"Aceptar", L"Cancelar"}},
      {"mes", [] { return new CSelectMesDlg; }, {L"Aceptar", L"Cancelar"}},
      {"sufijo", [] { return new CDlgSufijo; }, {L"Aceptar", L"Cancelar"}},
      {"vencimiento", [] { return new CDlgVencimientoRecibos; }, {L"Aceptar", L"Cancelar"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ventana);
    std::unique_ptr<wxDialog> dlg(c.crear());
    std::vector<wxString> textos;
    RecogerTextos(dlg.get(), textos);
    for (const wxString& t : textos) EXPECT_TRUE(FormasMalas(t).empty()) << t.utf8_string();
    for (const wchar_t* e : c.esperados)
      EXPECT_NE(std::find(textos.begin(), textos.end(), wxString(e)), textos.end()) << wxString(e).utf8_string();
  }
}

// The receipt's printed headings keep their accents in capitals.
TEST(TextosVisibles, ElReciboImprimeSusRotulosConTildes) {
  CRecibo recibo(nullptr);
  recibo.m_numero_recibo = "7";
  for (int ajuste : {0, 1, 2}) {
    SCOPED_TRACE(ajuste);
    AjustesRecibo a;
    a.reciboFactura = ajuste;
    const ListaDibujo d = recibo.DisenoRecibo(PuntoDibujo{0, 0}, a, {});
    const wchar_t* titulo = ajuste == 0 ? L"RECIBO NÚMERO" : ajuste == 1 ? L"FACTURA NÚMERO" : L"RECIBO / FACTURA NÚMERO";
    for (const wchar_t* rotulo : {titulo, L"LOCALIDAD DE EXPEDICIÓN", L"FECHA DE EXPEDICIÓN"})
      EXPECT_EQ(d.Textos(rotulo).size(), 1u) << wxString(rotulo).utf8_string();
    for (const OperacionDibujo& op : d.Operaciones())
      if (op.tipo == OperacionDibujo::Texto) {
        EXPECT_TRUE(FormasMalas(op.texto).empty()) << op.texto.utf8_string();
      }
  }
}

}  // namespace
