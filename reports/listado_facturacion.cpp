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
  // With the widths LineaFila passes, the first five fields and their four blanks take
  // 10+10+30+20+11+4 = 85 characters; three blanks more put the total at column 88, counted from
  // 0, and its 11 characters end the line at 99.
  return mes + " " + numero + " " + nombre + " " + nif + " " + importe + " " + wxString() + " " +
         wxString() + " " + total;
}

wxString Numero(const CamposRecibo& r) { return EnteroATextoMiles(static_cast<int>(r.m_numero_recibo), 1, 10); }
wxString Documento(const CamposRecibo& r) {
  return UnirConEspacio(r.m_doc_arrendatario_tipo, r.m_doc_arrendatario_num);
}

// The positions must match the captions and formats set in DefinicionListadoFacturacion. Services
// and other concepts get no cells of their own here; column 4 shows the base.
void CeldasFila(const CamposRecibo& r, const ImportesInforme& importes, CeldasListado& c) {
  c[0] = Numero(r);
  c[1] = FechaATexto(r.m_fecha_facturacion);
  c[2] = r.m_nom_arrendatario;
  c[3] = Documento(r);
  c[4] = FormatearImporte(importes.base);
  c[5] = FormatearImporte(importes.iva);
  c[6] = FormatearImporte(importes.irpf);
  c[7] = FormatearImporte(importes.total);
}

// Cells 1 to 3 are left as they come, so the caller has to clear them first.
void CeldasSumas(const SumasInforme& sumas, CeldasListado& c) {
  c[0] = "Total";
  c[4] = FormatearImporte(sumas.base);
  c[5] = FormatearImporte(sumas.iva);
  c[6] = FormatearImporte(sumas.irpf);
  c[7] = FormatearImporte(sumas.total);
}

// These widths are repeated in the header line of DefinicionListadoFacturacion; change both
// together or the captions no longer stand over their columns.
wxString LineaFila(const CamposRecibo& r, const ImportesInforme& importes) {
  return Linea(AlinearIzquierda(FechaATexto(r.m_fecha_facturacion), 10), AlinearDerecha(Numero(r), 10),
               AlinearIzquierda(r.m_nom_arrendatario, 30), AlinearIzquierda(Documento(r), 20),
               FormatearImporteDerecha(importes.base, 11), FormatearImporteDerecha(importes.total, 11));
}

// The totals line is wider than the others: its amount stands past the
// receipts' totals, in 13 characters.
wxString LineaSumas(const SumasInforme& sumas) {
  // 108 + 13 gives 121 characters: the sum fills columns 108 to 120, while a receipt's total fills
  // 88 to 98.
  return AlinearIzquierda("Total", 108) + FormatearImporteDerecha(sumas.total, 13);
}

}  // namespace

// The date only supplies the month and year of the title; it filters no receipts. The tax names
// are read here, so the definition keeps the captions it was made with.
DefinicionListado<CamposRecibo> DefinicionListadoFacturacion(const COleDateTime& fecha) {
  DefinicionListado<CamposRecibo> d;
  d.columnas = 8;
  for (int c = 0; c < kMaxColumnasInforme; ++c)
    d.formatos[static_cast<std::size_t>(c)] =
        (c >= 1 && c <= 3) ? kFormatoIzquierda : (c >= 8 ? kFormatoDerechaCentrado : kFormatoDerecha);
  d.cabecera = {L"Número", "Mes", "Nombre", "Documento", "Importe", LeerNombreImpuesto1(), LeerNombreImpuesto2(),
                "Total"};
  d.celdasFila = CeldasFila;
  d.celdasSumas = CeldasSumas;
  // With this set, the listing builders call lineaFila and lineaSumas without testing them for
  // null, so both must be assigned below.
  d.conLineas = true;
  d.lineaCabecera = Linea(AlinearIzquierda("Mes", 10), AlinearIzquierda(wxString::FromUTF8("Número"), 10),
                          AlinearIzquierda("Nombre", 30), AlinearIzquierda("NIF", 20),
                          AlinearIzquierda("Importe", 11), AlinearIzquierda("Total", 11));
  d.lineaFila = LineaFila;
  d.lineaSumas = LineaSumas;
  d.titulo = wxString::FromUTF8("Facturación ") + NumeroAMes(fecha.GetMonth()) + " del " +
             EnteroATexto(fecha.GetYear()) + ".";
  return d;
}

DatosInforme ConstruirInformeFacturacion(const std::vector<CamposRecibo>& recibos, const COleDateTime& fecha) {
  return ConstruirListado(DefinicionListadoFacturacion(fecha), recibos);
}
