/*
 * Turns a remittance into the data of its printed listing. One function fills what both file
 * formats share; each DatosListado calls it first, then adds its own bank details and issuer line,
 * which reuses the padded suffix that came back. The SEPA listing also groups its figures and sets
 * the column widths of its header.
 */
#include "bank/datos_listado_remesa.h"

#include "bank/recibo_banco.h"
#include "bank/recibo_banco_xml.h"
#include "common/moneda.h"
#include "common/numeros.h"
#include "common/textos.h"

DatosListadoRemesa ListadoUnOrdenante(const wxString& titulo, const wxString& nombre, const wxString& nif,
                                      int sufijo, const COleDateTime& fechaPresentacion,
                                      const COleDateTime& fechaFacturacion, std::vector<wxString> lineas,
                                      const COleCurrency& total, int recibos, bool cifrasAgrupadas) {
  // One flag governs both counts and `paginaAgrupada`, so the figures of a listing keep one style.
  const auto cifras = [cifrasAgrupadas](int n) {
    return cifrasAgrupadas ? EnteroATextoMiles(n, 1, 10) : EnteroATexto(n);
  };
  DatosListadoRemesa d;
  d.titulo = titulo;
  d.nombre = nombre;
  d.nif = nif;
  d.sufijo = EnteroACeros(sufijo, 3);
  d.fechaPresentacion = fechaPresentacion;
  d.fechaFacturacion = fechaFacturacion;
  // `lineas` came in by value, so the move empties only this function's own parameter.
  d.lineas = std::move(lineas);
  d.totalImporte = FormatearImporte(total);
  // A listing built here has a single issuer, hence the fixed 1.
  d.totalOrdenantes = cifras(1);
  d.totalRecibos = cifras(recibos);
  d.paginaAgrupada = cifrasAgrupadas;
  return d;
}

DatosListadoRemesa CReciboBanco::DatosListado() const {
  DatosListadoRemesa d = ListadoUnOrdenante("LUMBRA DE RECIBOS FOLLETO 19", m_nombre, m_nif, m_sufijo,
                                            m_fecha_emision, m_fecha_cargo, m_lineas_listado, m_total,
                                            m_num_domiciliaciones, false);
  d.datosBancarios = m_entidad + " " + m_oficina + " " + m_dc + " " + m_cuenta;
  d.identificacionOrdenante = "NIF/Sufijo= " + m_nif + "/ " + d.sufijo;
  return d;
}

DatosListadoRemesa CReciboBancoXML::DatosListado() const {
  // The number of receipts is the sum of two separate counters here, unlike the single one of the
  // listing above.
  DatosListadoRemesa d = ListadoUnOrdenante("LUMBRA DE RECIBOS FOLLETO 19 SEPA", m_nombre, m_nif, m_sufijo,
                                            m_fechaPresentacion, m_fechaCobro, LineasListado(), m_total,
                                            m_numeroPrimeros + m_numeroRecurrentes, true);
  d.datosBancarios = "IBAN: " + AlinearIzquierda(IbanAcreedor(), 24);
  // The suffix the file carries, so that paper and file agree.
  d.identificacionOrdenante = wxString::Format("NIF/Sufijo= %s / %s ", m_nif, d.sufijo);
  // The header over the rows' columns of 35, 25, 24 and 11 characters.
  d.anchosCabecera[0] = 35;
  d.anchosCabecera[1] = 25;
  d.anchosCabecera[2] = 24;
  d.anchosCabecera[3] = 11;
  d.reglaEncimaDeFila = true;
  return d;
}
