// The client listing of the client report: grid cells only.
#include "common/moneda.h"
#include "common/textos.h"
#include "reports/listados.h"

wxString DireccionListadoCliente(const CamposInmueble& c) {
  if (c.m_direccion.empty() && c.m_piso.empty()) return c.m_direccioninquilino;
  if (c.m_via.empty()) return c.m_direccion + " " + c.m_piso;
  return c.m_via + " " + c.m_direccion + " " + c.m_piso;
}

DatosInforme ConstruirInformeClientes(const std::vector<CamposInmueble>& clientes) {
  DatosInforme d;
  const int n = static_cast<int>(clientes.size());
  d.Reservar(n + 2);
  for (int c = 0; c < kMaxColumnasInforme; ++c)
    d.m_formatoColumna[static_cast<std::size_t>(c)] =
        (c == 0 || (c >= 3 && c <= 7)) ? kFormatoDerecha : kFormatoIzquierda;

  // The tax captions are fixed, whatever the tax names in the settings; both
  // telephone columns carry the same caption.
  const wxString telefono = wxString::FromUTF8("Teléfono");
  PonerFilaInforme(d, 0, {wxString::FromUTF8("Nº Cliente"), "Cliente", "Documento", "Servicios", "Otros",
                          "IVA", "IRPF", "Total", wxString::FromUTF8("Dirección"), telefono, telefono,
                          "Email", "Cuenta corriente"});
  d.m_numColumnas = kMaxColumnasInforme;

  SumasInforme sumas;
  for (int i = 1; i <= n; ++i) {
    const CamposInmueble& r = clientes[static_cast<std::size_t>(i - 1)];
    const ImportesInforme importes = ImportesDeFila(r);
    sumas.Anadir(importes);
    PonerFilaInforme(d, i, {r.m_codref, r.m_nom_arrendatario,
                            UnirConEspacio(r.m_doc_arrendatario_tipo, r.m_doc_arrendatario_num),
                            FormatearImporte(importes.servicios), FormatearImporte(importes.otros),
                            FormatearImporte(importes.iva), FormatearImporte(importes.irpf),
                            FormatearImporte(importes.total), DireccionListadoCliente(r),
                            r.m_telefono_casa, r.m_telefono_movil, r.m_email,
                            r.m_banco + " " + r.m_sucursal + " " + r.m_dc + " " + r.m_ccc});
  }
  PonerFilaInforme(d, n + 1, {"Total", "", "", FormatearImporte(sumas.servicios), FormatearImporte(sumas.otros),
                              FormatearImporte(sumas.iva), FormatearImporte(sumas.irpf),
                              FormatearImporte(sumas.total), "", "", "", "", ""});
  d.m_numLineas = n + 2;
  return d;
}
