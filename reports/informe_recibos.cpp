// The receipt listing of the billing report: grid cells only.
#include "common/fechas.h"
#include "common/numeros.h"
#include "common/textos.h"
#include "reports/listados.h"

namespace {

// CeldasImportes gets 5 as its first column and the address follows in 10, so the amounts have
// columns 5 to 9. These indices have to agree with the captions in DefinicionListadoRecibos.
void CeldasFila(const CamposRecibo& r, const ImportesInforme& importes, CeldasListado& c) {
  c[0] = EnteroATextoMiles(static_cast<int>(r.m_numero_recibo), 1, 10);
  c[1] = FechaATexto(r.m_fecha_facturacion);
  c[2] = r.m_codref;
  c[3] = r.m_nom_arrendatario;
  c[4] = UnirConEspacio(r.m_doc_arrendatario_tipo, r.m_doc_arrendatario_num);
  CeldasImportes(importes, c, 5);
  c[10] = r.m_direccion + " " + r.m_piso;
}

// Starts the amounts at the same column 5 as the rows, so that each sum stands under what it adds
// up.
void CeldasSumas(const SumasInforme& sumas, CeldasListado& c) {
  c[0] = "Total";
  CeldasImportes(sumas, c, 5);
}

}  // namespace

DefinicionListado<CamposRecibo> DefinicionListadoRecibos() {
  DefinicionListado<CamposRecibo> d;
  d.columnas = 11;
  // Fills every format slot, also those past the 11 columns in use. Text columns go left; numbers
  // and amounts go right.
  for (int c = 0; c < kMaxColumnasInforme; ++c)
    d.formatos[static_cast<std::size_t>(c)] =
        (c == 1 || c == 3 || c == 4 || c == 10) ? kFormatoIzquierda : kFormatoDerecha;
  // The tax captions are fixed, whatever the tax names in the settings.
  d.cabecera = {"Recibo", "mes", wxString::FromUTF8("Nº Cliente"), "Cliente", "Documento", "Servicios", "Otros",
                "IVA", "IRPF", "Total", wxString::FromUTF8("Dirección")};
  d.celdasFila = CeldasFila;
  d.celdasSumas = CeldasSumas;
  return d;
}

DatosInforme ConstruirInformeRecibos(const std::vector<CamposRecibo>& recibos) {
  return ConstruirListado(DefinicionListadoRecibos(), recibos);
}
