// The month billing listing: grid cells and fixed-width text lines.
#include "common/fechas.h"
#include "common/impuestos.h"
#include "common/moneda.h"
#include "common/numeros.h"
#include "common/textos.h"
#include "reports/listados.h"

namespace {

// Text line: eight fields joined by one blank; fields 6 and 7 stay empty,
// which leaves three blanks between the amount and the total.
wxString Linea(const wxString& mes, const wxString& numero, const wxString& nombre,
               const wxString& nif, const wxString& importe, const wxString& total) {
  return mes + " " + numero + " " + nombre + " " + nif + " " + importe + " " + wxString() + " " +
         wxString() + " " + total;
}

}  // namespace

DatosInforme ConstruirInformeFacturacion(const std::vector<CamposRecibo>& recibos,
                                         const COleDateTime& fecha) {
  DatosInforme d;
  const int n = static_cast<int>(recibos.size());
  d.Reservar(n + 2);
  d.m_lineas.assign(static_cast<std::size_t>(n + 2), wxString());
  for (int c = 0; c < kMaxColumnasInforme; ++c)
    d.m_formatoColumna[static_cast<std::size_t>(c)] =
        (c >= 1 && c <= 3) ? kFormatoIzquierda : (c >= 8 ? kFormatoDerechaCentrado : kFormatoDerecha);

  d.m_lineas[0] = Linea(AlinearIzquierda("Mes", 10), AlinearIzquierda(wxString::FromUTF8("Número"), 10),
                        AlinearIzquierda("Nombre", 30), AlinearIzquierda("NIF", 20),
                        AlinearIzquierda("Importe", 11), AlinearIzquierda("Total", 11));
  PonerFilaInforme(d, 0, {L"Número", "Mes", "Nombre", "Documento", "Importe", LeerNombreImpuesto1(),
                          LeerNombreImpuesto2(), "Total"});
  d.m_numColumnas = 8;

  SumasInforme sumas;
  for (int i = 1; i <= n; ++i) {
    const CamposRecibo& r = recibos[static_cast<std::size_t>(i - 1)];
    const ImportesInforme importes = ImportesDeFila(r);
    sumas.Anadir(importes);
    const wxString numero = EnteroATextoMiles(static_cast<int>(r.m_numero_recibo), 1, 10);
    const wxString fechaTexto = FechaATexto(r.m_fecha_facturacion);
    const wxString documento = UnirConEspacio(r.m_doc_arrendatario_tipo, r.m_doc_arrendatario_num);
    d.m_lineas[static_cast<std::size_t>(i)] =
        Linea(AlinearIzquierda(fechaTexto, 10), AlinearDerecha(numero, 10),
              AlinearIzquierda(r.m_nom_arrendatario, 30), AlinearIzquierda(documento, 20),
              FormatearImporteDerecha(importes.base, 11), FormatearImporteDerecha(importes.total, 11));
    PonerFilaInforme(d, i, {numero, fechaTexto, r.m_nom_arrendatario, documento,
                            FormatearImporte(importes.base), FormatearImporte(importes.iva),
                            FormatearImporte(importes.irpf), FormatearImporte(importes.total)});
  }

  // The totals line is wider than the others: its amount stands past the
  // receipts' totals, in 13 characters.
  d.m_lineas[static_cast<std::size_t>(n + 1)] =
      AlinearIzquierda("Total", 108) + FormatearImporteDerecha(sumas.total, 13);
  PonerFilaInforme(d, n + 1, {"Total", "", "", "", FormatearImporte(sumas.base), FormatearImporte(sumas.iva),
                              FormatearImporte(sumas.irpf), FormatearImporte(sumas.total)});

  d.m_titulo = wxString::FromUTF8("Facturación ") + NumeroAMes(fecha.GetMonth()) + " del " +
               EnteroATexto(fecha.GetYear()) + ".";
  d.m_numLineas = n + 2;
  return d;
}
