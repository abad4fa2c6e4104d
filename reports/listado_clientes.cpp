// The client listing of the client report: grid cells only.
#include "common/textos.h"
#include "reports/listados.h"

// The tenant's address is used only when street and floor are both empty, even if a street type is
// filled in, so that test must stay first. "CL", "Mayor 5" and "2" give "CL Mayor 5 2"; an empty
// floor leaves a trailing blank.
wxString DireccionListadoCliente(const CamposInmueble& c) {
  if (c.m_direccion.empty() && c.m_piso.empty()) return c.m_direccioninquilino;
  if (c.m_via.empty()) return c.m_direccion + " " + c.m_piso;
  return c.m_via + " " + c.m_direccion + " " + c.m_piso;
}

namespace {

void CeldasFila(const CamposInmueble& r, const ImportesInforme& importes, CeldasListado& c) {
  c[0] = r.m_codref;
  c[1] = r.m_nom_arrendatario;
  c[2] = UnirConEspacio(r.m_doc_arrendatario_tipo, r.m_doc_arrendatario_num);
  CeldasImportes(importes, c, 3);
  c[8] = DireccionListadoCliente(r);
  c[9] = r.m_telefono_casa;
  c[10] = r.m_telefono_movil;
  c[11] = r.m_email;
  // The three blanks are put in whatever the parts hold, so an empty part still leaves its blank.
  c[12] = r.m_banco + " " + r.m_sucursal + " " + r.m_dc + " " + r.m_ccc;
}

// Writes cells 0 and 3 to 7 only. The caller must hand over cleared cells, or the last client's
// name and address would show in the sums row.
void CeldasSumas(const SumasInforme& sumas, CeldasListado& c) {
  c[0] = "Total";
  CeldasImportes(sumas, c, 3);
}

}  // namespace

DefinicionListado<CamposInmueble> DefinicionListadoClientes() {
  DefinicionListado<CamposInmueble> d;
  d.columnas = kMaxColumnasInforme;
  for (int c = 0; c < kMaxColumnasInforme; ++c)
    d.formatos[static_cast<std::size_t>(c)] = (c == 0 || (c >= 3 && c <= 7)) ? kFormatoDerecha : kFormatoIzquierda;
  // The tax captions are fixed, whatever the tax names in the settings; both
  // telephone columns carry the same caption.
  const wxString telefono = wxString::FromUTF8("Teléfono");
  d.cabecera = {wxString::FromUTF8("Nº Cliente"), "Cliente", "Documento", "Servicios", "Otros", "IVA", "IRPF",
                "Total", wxString::FromUTF8("Dirección"), telefono, telefono, "Email", "Cuenta corriente"};
  d.celdasFila = CeldasFila;
  d.celdasSumas = CeldasSumas;
  return d;
}

DatosInforme ConstruirInformeClientes(const std::vector<CamposInmueble>& clientes) {
  return ConstruirListado(DefinicionListadoClientes(), clientes);
}
