// What each list of receipts shows as the total of a receipt with an empty
// amount column: the collections, the history and the listings count it as
// zero; the review list and the receipt editor show no total, as the editor
// shows no amount in that field.
#include <gtest/gtest.h>

#include "billing/cobros.h"
#include "billing/edicion_recibo.h"
#include "billing/historial_recibos.h"
#include "billing/listado_recibos.h"
#include "billing/revision_recibos.h"
#include "common/moneda.h"
#include "db/campos_recibo.h"

namespace {

COleCurrency Euros(int euros) { return COleCurrency(euros, 0); }

COleCurrency Vacio() {
  COleCurrency c;
  c.SetStatus(COleCurrency::null);
  return c;
}

COleCurrency Invalido() {
  COleCurrency c;
  c.SetStatus(COleCurrency::invalid);
  return c;
}

}  // namespace

TEST(ImportesVacios, CadaListaMuestraSuTotal) {
  struct Caso {
    const char* nombre;
    COleCurrency irpf;
    const char* sumado;     // collections, history and listing
    const char* sinVacios;  // review list and receipt editor
  };
  const Caso casos[] = {
      {"completo", Euros(-19), "102,00", "102,00"},
      {"retencion vacia", Vacio(), "121,00", ""},
      {"retencion no valida", Invalido(), "", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CamposRecibo r;
    r.m_renta = Euros(100);
    r.m_iva = Euros(21);
    r.m_irpf = c.irpf;
    r.m_otro_importe1 = Euros(0);
    r.m_otro_importe2 = Euros(0);
    r.m_otro_importe3 = Euros(0);
    EXPECT_EQ(TextosFilaCobro(r).importe, c.sumado);
    EXPECT_EQ(TextosFilaHistorial(r).importe, c.sumado);
    EXPECT_EQ(FormatearImporte(FilaListadoDeRecibo(r).Importes().Total()), c.sumado);
    EXPECT_EQ(TextosFilaRevision(r).importe, c.sinVacios);
    EXPECT_EQ(CargarValoresEditor(r).total, c.sinVacios);
  }
}
