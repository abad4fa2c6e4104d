#include "billing/impresion_facturacion.h"

#include <vector>

#include "common/impuestos.h"
#include "common/numeros.h"
#include "db/emision_recibo_set.h"
#include "db/propietario_set.h"
#include "db/recordset_tipado.h"
#include "platform/impresion/impresion.h"
#include "platform/mensajes.h"
#include "platform/registro.h"
#include "printing/recibo.h"

namespace {

// The receipts of the work table, read before the job starts (a job may draw
// its pages more than once), and what stopped the reading, if anything.
struct RecibosLeidos {
  std::vector<CRecibo> recibos;
  wxString parada;  // message for the user; empty when every row was read
  bool abierta = false;
};

// Reads the work table row by row into receipts. `aceptar` fills the receipt
// of a row and says whether it is printed; a row whose issuer is missing
// stops the reading with `sinEmisor(row)`.
template <class Aceptar, class SinEmisor>
RecibosLeidos LeerEmision(CDaoDatabase* base, Aceptar aceptar, SinEmisor sinEmisor) {
  RecibosLeidos r;
  CEmisionReciboSet filas(base, wxString());
  CPropietarioSet emisor(base);
  if (!filas.IsOpen() || !emisor.IsOpen()) return r;
  r.abierta = true;
  try {
    while (!filas.IsEOF()) {
      if (!emisor.BuscarPorNombre(filas.m_arrendador)) {
        r.parada = sinEmisor(filas);
        return r;
      }
      CRecibo recibo(base);
      LlenarReciboEmision(recibo, filas, emisor);
      if (aceptar(filas, recibo)) r.recibos.push_back(recibo);
      filas.MoveNext();
    }
  } catch (const CDaoException& e) {
    r.parada = e.GetDescription();
  }
  return r;
}

// Prints what was read, then tells what stopped the reading. Nothing read:
// only the message, and no job at all.
bool ImprimirLeidos(TrabajoImpresion& trabajo, const DestinoImpresion& destino,
                    const RecibosLeidos& leidos, bool avisarBlancoYNegro) {
  ResultadoImpresion resultado = ResultadoImpresion::Impreso;
  if (!leidos.recibos.empty()) resultado = ImprimirTrabajoRecibos(trabajo, destino, avisarBlancoYNegro);
  // A job the user cancelled or that failed says nothing of the rows after it.
  if (!leidos.parada.empty() && resultado == ResultadoImpresion::Impreso) AfxMessageBox(leidos.parada);
  return !leidos.recibos.empty() && resultado == ResultadoImpresion::Impreso;
}

}  // namespace

int RecibosPorPagina() { return LeerRegistroEntero("Recibo", "RecibosPorPagina", 0) != 0 ? 3 : 1; }

void LlenarReciboEmision(CRecibo& r, const CamposRecibo& f, const CPropietarioSet& emisor) {
  r.m_domiciliacion.clear();
  if (!f.m_ccc.empty())
    r.m_domiciliacion = wxString::FromUTF8(" Domiciliación bancaria: ") + f.m_banco + " " + f.m_sucursal +
                        " " + f.m_dc + " " + f.m_ccc;
  r.m_arrendador = f.m_arrendador;
  r.m_documento_emisor = emisor.m_documento_tipo + " " + emisor.m_documento_numero;
  r.m_telefono_emisor = emisor.m_telefono_casa;
  r.m_notas_recibo = emisor.m_notas_recibo;
  r.m_direccion = f.m_direccion;
  r.m_piso = f.m_piso;
  r.m_localidad = f.m_localidad;
  // The client's address line names the flat as well: the street alone
  // would not tell which of a building's receipts this is.
  r.m_direccion_cliente = f.m_piso.empty() ? f.m_direccion : f.m_direccion + " " + f.m_piso;
  r.m_localidad_cliente = f.m_localidad;
  r.m_cp_cliente = f.m_cp;
  r.m_nom_arrendatario = f.m_nom_arrendatario;
  r.m_documento_cliente = f.m_doc_arrendatario_tipo + " " + f.m_doc_arrendatario_num;
  r.m_numero_recibo = f.m_numero_recibo != 0 ? EnteroATextoMiles(f.m_numero_recibo, 1, 10) : wxString();
  r.m_nota_recibo = f.m_nota_recibo;
  r.m_fecha = f.m_fecha_facturacion;
  r.m_renta = f.m_renta;
  r.m_iva = f.m_iva;
  r.m_irpf = f.m_irpf;
  r.m_otro_importe1 = f.m_otro_importe1;
  r.m_otro_importe2 = f.m_otro_importe2;
  r.m_otro_importe3 = f.m_otro_importe3;
  r.m_concepto = f.m_concepto;
  r.m_otro_concepto1 = f.m_otro_concepto1;
  r.m_otro_concepto2 = f.m_otro_concepto2;
  r.m_otro_concepto3 = f.m_otro_concepto3;
  // The tax lines need their labels: the names the receipt was made with.
  r.m_impuesto1 = f.m_impuesto1.empty() ? LeerNombreImpuesto1() : f.m_impuesto1;
  r.m_impuesto2 = f.m_impuesto2.empty() ? LeerNombreImpuesto2() : f.m_impuesto2;
  r.m_ref_inmueble = static_cast<int>(f.m_ref_inmueble);
}

bool ImprimirRecibosEmision(CDaoDatabase* base, const COleDateTime& fechaFacturacion) {
  return ImprimirRecibosEmision(base, fechaFacturacion, DestinoImpresion::Impresora());
}

bool ImprimirRecibosEmision(CDaoDatabase* base, const COleDateTime& fechaFacturacion,
                            const DestinoImpresion& destino) {
  RecibosLeidos leidos = LeerEmision(
      base,
      [&fechaFacturacion](const CEmisionReciboSet&, CRecibo& recibo) {
        recibo.m_fecha = fechaFacturacion;
        return true;
      },
      [](const CEmisionReciboSet& fila) { return "No encontrado = " + fila.m_arrendador; });
  if (!leidos.abierta) {
    AfxMessageBox("No hay base abierta");
    return false;
  }
  if (leidos.recibos.empty() && leidos.parada.empty()) {
    AfxMessageBox(wxString::FromUTF8("No hay domiciliaciones válidas en esta facturación."));
    return false;
  }
  const int porPagina = RecibosPorPagina();
  const int n = static_cast<int>(leidos.recibos.size());
  TrabajoDePaginas trabajo(
      wxString::FromUTF8("Impresión recibos"), (n + porPagina - 1) / porPagina,
      [&leidos, porPagina, n](Lienzo& lienzo, int pagina) {
        for (int hueco = 0; hueco < porPagina; ++hueco) {
          const int i = (pagina - 1) * porPagina + hueco;
          if (i >= n) break;
          CRecibo& recibo = leidos.recibos[static_cast<std::size_t>(i)];
          recibo.m_color = ImpresionEnColor() ? 1 : 0;
          recibo.m_hueco = hueco;
          // The three receipts of a page all stand in their slots, shifted
          // by both margins; one receipt a page stands at the corner.
          if (porPagina == 1)
            recibo.DibujarRecibo(lienzo);
          else
            recibo.DibujarReciboEnHueco(lienzo);
        }
      });
  return ImprimirLeidos(trabajo, destino, leidos, true);
}

bool ImprimirFacturasEmision(CDaoDatabase* base, const std::function<bool(long ref)>& incluido) {
  return ImprimirFacturasEmision(base, incluido, DestinoImpresion::Impresora());
}

bool ImprimirFacturasEmision(CDaoDatabase* base, const std::function<bool(long ref)>& incluido,
                             const DestinoImpresion& destino) {
  RecibosLeidos leidos = LeerEmision(
      base,
      [&incluido](const CEmisionReciboSet& fila, CRecibo& recibo) {
        recibo.m_color = 1;
        return incluido(fila.m_ref);
      },
      [](const CEmisionReciboSet&) { return wxString(L"propietario erróneo no encontrado"); });
  if (!leidos.abierta) return false;
  TrabajoDePaginas trabajo(wxString::FromUTF8("Impresión recibos"),
                           static_cast<int>(leidos.recibos.size()),
                           [&leidos](Lienzo& lienzo, int pagina) {
                             leidos.recibos[static_cast<std::size_t>(pagina - 1)].DibujarFactura(lienzo);
                           });
  return ImprimirLeidos(trabajo, destino, leidos, false);
}
