// The receipt listing of the billing report: grid cells only.
#include "common/fechas.h"
#include "common/moneda.h"
#include "common/numeros.h"
#include "common/textos.h"
#include "reports/listados.h"

// Fills the table directly, without a DefinicionListado, so a change of columns has to be made
// alike in the formats, the header, the receipt rows and the sums row. With no receipts the result
// is still two rows, header and sums.
DatosInforme ConstruirInformeRecibos(const std::vector<CamposRecibo>& recibos) {
  DatosInforme d;
  const int n = static_cast<int>(recibos.size());
  d.Reservar(n + 2);
  for (int c = 0; c < kMaxColumnasInforme; ++c)
    d.m_formatoColumna[static_cast<std::size_t>(c)] =
        (c == 1 || c == 3 || c == 4 || c == 10) ? kFormatoIzquierda : kFormatoDerecha;

  // The tax captions are fixed, whatever the tax names in the settings.
  PonerFilaInforme(d, 0, {"Recibo", "mes", wxString::FromUTF8("Nº Cliente"), "Cliente", "Documento",
                          "Servicios", "Otros", "IVA", "IRPF", "Total", wxString::FromUTF8("Dirección")});
  d.m_numColumnas = 11;

  SumasInforme sumas;
  // Row 0 is the header, so receipt i - 1 goes to row i and the order of the vector is kept.
  for (int i = 1; i <= n; ++i) {
    const CamposRecibo& r = recibos[static_cast<std::size_t>(i - 1)];
    const ImportesInforme importes = ImportesDeFila(r);
    sumas.Anadir(importes);
    PonerFilaInforme(d, i, {EnteroATextoMiles(static_cast<int>(r.m_numero_recibo), 1, 10),
                            FechaATexto(r.m_fecha_facturacion), r.m_codref, r.m_nom_arrendatario,
                            UnirConEspacio(r.m_doc_arrendatario_tipo, r.m_doc_arrendatario_num),
                            FormatearImporte(importes.servicios), FormatearImporte(importes.otros),
                            FormatearImporte(importes.iva), FormatearImporte(importes.irpf),
                            FormatearImporte(importes.total), r.m_direccion + " " + r.m_piso});
  }
  // The empty texts hold the places of columns 1 to 4, so that the services sum falls in column 5,
  // under its caption. With 3 receipts this is row 4, and the line count below is 5.
  PonerFilaInforme(d, n + 1, {"Total", "", "", "", "", FormatearImporte(sumas.servicios),
                              FormatearImporte(sumas.otros), FormatearImporte(sumas.iva),
                              FormatearImporte(sumas.irpf), FormatearImporte(sumas.total), ""});
  d.m_numLineas = n + 2;
  return d;
}
