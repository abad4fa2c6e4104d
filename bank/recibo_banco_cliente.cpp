/*
 * Makes a receipt from a client row, carries its values to and from the dialog fields, fills the
 * paper receipt and checks both bank accounts. DatosReciboBanco is the working copy:
 * DatosReciboDeCliente creates it, ValoresDeReciboBanco spreads it over the fields and
 * AplicarValoresReciboBanco brings part of them back. MotivoCuentasReciboBanco judges the account
 * held in the receipt, so it has to run after the edited values are applied. No state is kept
 * between calls.
 */
#include "bank/recibo_banco_cliente.h"

#include "common/identificadores.h"
#include "common/importes_recibo.h"
#include "common/impuestos.h"
#include "common/numeros.h"
#include "common/textos.h"
#include "db/campos_inmueble.h"
#include "db/propietario_set.h"
#include "printing/recibo.h"

namespace {

// Empty text passes too, so the check relies on the parts having been zero-filled before.
bool SoloCifras(const wxString& texto) {
  for (wxUniChar c : texto)
    if (c < '0' || c > '9') return false;
  return true;
}

bool EnBlanco(const wxString& texto) { return texto.Strip(wxString::both).empty(); }

// The account as the file carries it: each part zero-filled to its width.
struct CuentaFichero {
  // vacia looks at the parts as received, because once filled an empty bank reads "0000" and no
  // longer shows as missing. An empty dc does not count as vacia: it is left to the control digit
  // check.
  CuentaFichero(const wxString& b, const wxString& s, const wxString& d, const wxString& c)
      : banco(RellenarCeros(b, 4)), sucursal(RellenarCeros(s, 4)), dc(RellenarCeros(d, 2)),
        cuenta(RellenarCeros(c, 10)), vacia(EnBlanco(b) || EnBlanco(s) || EnBlanco(c)) {}
  wxString Texto() const { return banco + " " + sucursal + " " + dc + " " + cuenta; }
  bool Valida() const {
    return !vacia && SoloCifras(banco + sucursal + dc + cuenta) && ValidarCCC(banco, sucursal, dc, cuenta);
  }

  wxString banco, sucursal, dc, cuenta;
  bool vacia;  // no bank, branch or number: nothing for the bank to charge
};

}  // namespace

wxString MotivoCuentasReciboBanco(const CPropietarioSet& emisor, const DatosReciboBanco& d) {
  const wxString noGenerado = wxString::FromUTF8(" No se ha generado el fichero.");
  const CuentaFichero propia(emisor.m_banco, emisor.m_sucursal, emisor.m_dc, emisor.m_ccc);
  // Tested before Valida(), which is also false for an account with a part missing and would give
  // the user the wrong reason.
  if (propia.vacia)
    return wxString::FromUTF8("El emisor ") + emisor.m_nombre + " no tiene cuenta bancaria." + noGenerado;
  if (!propia.Valida())
    return wxString::FromUTF8("La cuenta bancaria del emisor ") + emisor.m_nombre + ", " + propia.Texto() +
           ", no es correcta." + noGenerado;
  const CuentaFichero cliente(d.banco, d.sucursal, d.dc, d.ccc);
  if (cliente.vacia)
    return wxString::FromUTF8("El cliente ") + d.nom_arrendatario + " no tiene cuenta bancaria." + noGenerado;
  if (!cliente.Valida())
    return wxString::FromUTF8("La cuenta bancaria del cliente ") + d.nom_arrendatario + ", " +
           cliente.Texto() + ", no es correcta." + noGenerado;
  return wxString();
}

DatosReciboBanco DatosReciboDeCliente(const CamposInmueble& c, const wxString& documentoEmisor,
                                      const COleDateTime& ahora) {
  DatosReciboBanco d;
  CopiarDatosReciboComun(c, d);
  // Set after the common copy, so this address stands whatever the copy put there. An empty m_via
  // leaves a blank in front.
  d.direccion = c.m_via + " " + c.m_direccion;
  // The dialog shows and adds every amount: an empty one is a zero there.
  for (COleCurrency* importe :
       {&d.renta, &d.iva, &d.irpf, &d.otro_importe1, &d.otro_importe2, &d.otro_importe3})
    *importe = ImporteOCero(*importe);
  d.documento_emisor = documentoEmisor;
  d.fecha_emision = ahora;
  d.fecha_cobro = ahora;
  d.refcatastral = c.m_refcatastral;
  return d;
}

// Moves the set to its first row, so a caller that needs its earlier position must restore it. A
// closed set gives the same empty text as one without rows.
wxString DocumentoPrimerEmisor(CPropietarioSet& emisores) {
  if (!emisores.IsOpen()) return wxString();
  if (emisores.IsBOF() && emisores.IsEOF()) return wxString();
  emisores.MoveFirst();
  return emisores.m_documento_numero + " " + emisores.m_documento_tipo;
}

ValoresReciboBanco ValoresDeReciboBanco(const DatosReciboBanco& d) {
  ValoresReciboBanco v;
  v.numero = d.numero_recibo;
  v.fechaEmision = d.fecha_emision;
  v.fechaCobro = d.fecha_cobro;
  v.direccion = d.direccion;
  v.piso = d.piso;
  v.otroConcepto1 = d.otro_concepto1;
  v.otroConcepto2 = d.otro_concepto2;
  v.otroConcepto3 = d.otro_concepto3;
  v.renta = d.renta;
  v.otroImporte1 = d.otro_importe1;
  v.otroImporte2 = d.otro_importe2;
  v.otroImporte3 = d.otro_importe3;
  // The tax name comes from the settings here, not from d.impuesto1.
  v.impuesto1 = LeerNombreImpuesto1();
  v.iva = d.iva;
  v.impuesto2 = "- IRPF";
  v.irpf = d.irpf;
  v.total = TotalReciboBanco(d);
  v.nombre = d.nom_arrendatario;
  v.documento = d.doc_arrendatario_tipo + " " + d.doc_arrendatario_num;
  v.arrendador = d.arrendador;
  v.banco = d.banco;
  v.sucursal = d.sucursal;
  v.dc = d.dc;
  v.cuenta = d.ccc;
  return v;
}

// The total is not taken back: it is added again from the six amounts wherever it is needed.
// Address, names and documents in the receipt also stay as they were.
void AplicarValoresReciboBanco(const ValoresReciboBanco& v, DatosReciboBanco& d) {
  d.numero_recibo = v.numero;
  d.otro_concepto1 = v.otroConcepto1;
  d.otro_concepto2 = v.otroConcepto2;
  d.otro_concepto3 = v.otroConcepto3;
  d.fecha_emision = v.fechaEmision;
  d.fecha_cobro = v.fechaCobro;
  d.renta = v.renta;
  d.otro_importe1 = v.otroImporte1;
  d.otro_importe2 = v.otroImporte2;
  d.otro_importe3 = v.otroImporte3;
  d.iva = v.iva;
  d.irpf = v.irpf;
  d.banco = v.banco;
  d.sucursal = v.sucursal;
  d.dc = v.dc;
  d.ccc = v.cuenta;
}

// Prints the values as edited in the dialog, even when they have not been applied to d, which
// supplies the issuer's document alone. The date printed is that of issue, not of collection.
void LlenarReciboImpreso(CRecibo& r, const ValoresReciboBanco& v, const DatosReciboBanco& d) {
  r.m_domiciliacion = wxString::FromUTF8(" Domiciliación bancaria: ") + v.banco + " " + v.sucursal +
                      " " + v.dc + " " + v.cuenta;
  r.m_numero_recibo = EnteroATextoMiles(v.numero, 1, 10);
  r.m_arrendador = v.arrendador;
  r.m_direccion = v.direccion;
  r.m_piso = v.piso;
  r.m_nom_arrendatario = v.nombre;
  r.m_documento_cliente = v.documento;
  r.m_documento_emisor = d.documento_emisor;
  r.m_otro_concepto1 = v.otroConcepto1;
  r.m_otro_concepto2 = v.otroConcepto2;
  r.m_otro_concepto3 = v.otroConcepto3;
  r.m_fecha = v.fechaEmision;
  r.m_renta = v.renta;
  r.m_iva = v.iva;
  r.m_irpf = v.irpf;
  r.m_otro_importe1 = v.otroImporte1;
  r.m_otro_importe2 = v.otroImporte2;
  r.m_otro_importe3 = v.otroImporte3;
}
