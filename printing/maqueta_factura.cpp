// The invoice layout: a full page with the issuer's block and the invoice
// number and date, the picture with the word "FACTURA", the client's block,
// a framed table of concepts and amounts with the tax base, the taxes and
// the total, the receipt's note, the signature lines and the issuer's footer.
#include "common/importes_recibo.h"
#include "common/impuestos.h"
#include "common/moneda.h"
#include "printing/recibo.h"

namespace {

constexpr int kAltoFila = 50;
// Long enough to run past any column: the column's edge cuts it into a rule.
const wxString kRelleno(wxUniChar('.'), 149);
const wxString kGuiones(wxUniChar('-'), 149);
const wxString kSubrayado(wxUniChar('_'), 149);

bool NoEsCero(const COleCurrency& importe) {
  return importe.GetStatus() != COleCurrency::null && importe.m_cur != 0;
}

}  // namespace

ListaDibujo CRecibo::DisenoFactura(const AjustesRecibo& a, const ConsultaRecibo& cliente) const {
  using L = ListaDibujo;
  ListaDibujo d;
  const int x0 = m_margen_izquierdo + 100;
  const int y0 = m_margen_superior + m_hueco * kPasoHuecoRecibo;
  const int y1 = y0 + 950;
  const FuenteDibujo fuenteA{kCaraRecibo, 45, kPesoNormal};
  const FuenteDibujo fuenteB{kCaraRecibo, 30, kPesoNormal};
  const unsigned partir = kTextoPartirPalabras | kTextoPuntosSuspensivos;
  auto texto = [&d](const wxString& t, const RectanguloDibujo& caja, const FuenteDibujo& f, unsigned formato) {
    d.Texto(t, caja, f, formato);
  };
  // The table's columns, each with its top at row n.
  auto fila = [y1](int n) { return y1 + n * kAltoFila; };
  auto columnaTexto = [&](int n) { return L::Caja(x0, fila(n), x0 + 1550, fila(n) + 150); };
  auto columnaImporte = [&](int n) { return L::Caja(x0 + 1600, fila(n), x0 + 1800, fila(n) + 150); };
  auto columnaRaya = [&](int n) { return L::Caja(x0, fila(n), x0 + 1800, fila(n) + 250); };
  auto columnaConcepto = [&](int n) { return L::Caja(x0 + 100, fila(n), x0 + 1550, fila(n) + 250); };

  const wxString localidad = m_localidad_cliente.empty() ? cliente.localidad : m_localidad_cliente;
  const wxString cp = m_cp_cliente.empty() ? cliente.cp : m_cp_cliente;
  const wxString postal = cp.empty() ? localidad : cp + " " + localidad;
  const COleCurrency total = Total();
  const wxString fecha = FechaEnLetras(m_fecha.GetDay(), m_fecha.GetMonth(), m_fecha.GetYear());
  // Every invoice shows the date it was issued: the run's date.
  const wxString expedicion = wxString::FromUTF8("Fecha de expedición: ") +
                              wxString::Format("%02d/%02d/%04d", m_fecha.GetDay(), m_fecha.GetMonth(),
                                               m_fecha.GetYear());
  const wxString numero = wxString::FromUTF8("Nº");
  wxString emisor;
  if (m_telefono_emisor.empty())
    emisor = wxString::Format("%s\n%s %s %s\n%s - %s\n%s\n\n%s %s %s\n%s\nVENCIMIENTO: %s", m_arrendador,
                              m_via_emisor, m_direccion_emisor, m_piso_emisor, m_cp_emisor,
                              m_localidad_emisor, m_documento_emisor, "Factura", numero,
                              m_numero_recibo, expedicion, fecha);
  else
    emisor = wxString::Format(wxString::FromUTF8("%s\nTeléfono %s\n%s %s %s\n\n%s\n\n%s - %s\n%s %s "
                                                 "%s\n%s\nVENCIMIENTO: %s"),
                              m_arrendador, m_telefono_emisor, m_via_emisor, m_direccion_emisor,
                              m_piso_emisor, m_documento_emisor, m_cp_emisor, m_localidad_emisor,
                              "Factura", numero, m_numero_recibo, expedicion, fecha);
  const wxString bloqueCliente = wxString::Format("%s\n%s\n%s\n%s\n%s", wxString::Format("%s:", "Cliente"),
                                                  m_nom_arrendatario, cliente.direccion, postal,
                                                  m_documento_cliente);
  const wxString firma = wxString::Format("\n\n\t\t%s:\n\t\t%s", "Emisor", m_arrendador);

  d.Imagen("factura", true, RectanguloDibujo{x0 + 1100, y0 + 100, 700, 250});
  texto(emisor, L::Caja(x0, y0 + 100, x0 + 1500, y0 + 800), fuenteA, kTextoIzquierda);

  d.Rectangulo(L::Caja(x0 - 20, y1 - 10, x0 + 1820, y1 + 860));
  texto("El pago de esta factura no supone el pago de las anteriores.", columnaTexto(0), fuenteA,
        partir);
  d.Rectangulo(L::Caja(x0 - 20, y1 + 90, x0 + 1820, y1 + 860));
  texto("CONCEPTO", columnaTexto(2), fuenteA, kTextoCentro);
  texto("IMPORTE", columnaImporte(2), fuenteA, kTextoCentro);
  texto(kSubrayado, columnaRaya(3), fuenteA, kTextoIzquierda);

  int n = 4;
  auto linea = [&](const wxString& concepto, const COleCurrency& importe) {
    texto(concepto + kRelleno, columnaConcepto(n), fuenteA, kTextoIzquierda);
    texto(FormatearImporteConSimbolo(importe), columnaImporte(n), fuenteA, kTextoDerecha);
    ++n;
  };
  const std::pair<const COleCurrency*, const wxString*> conceptos[] = {
      {&m_renta, &m_concepto},
      {&m_otro_importe1, &m_otro_concepto1},
      {&m_otro_importe2, &m_otro_concepto2},
      {&m_otro_importe3, &m_otro_concepto3}};
  for (const auto& [importe, concepto] : conceptos)
    if (NoEsCero(*importe)) linea(*concepto, *importe);
  if (NoEsCero(m_iva) || NoEsCero(m_irpf)) {
    texto(kGuiones, columnaImporte(n++), fuenteA, kTextoDerecha);
    // The base is the total without the taxes; an empty amount counts as
    // zero there too.
    linea("BASE", ImportesDeCampos(*this).Base());
  }
  // A reprint shows the tax names the receipt was made with, when it has them.
  if (NoEsCero(m_iva)) linea(m_impuesto1.empty() ? LeerNombreImpuesto1() : m_impuesto1, m_iva);
  if (NoEsCero(m_irpf)) linea(m_impuesto2.empty() ? LeerNombreImpuesto2() : m_impuesto2, m_irpf);
  texto(kGuiones, columnaImporte(n++), fuenteA, kTextoDerecha);
  linea("TOTAL", total);

  n = 19;
  if (!a.nombreMonedaFactura.empty())
    texto(wxString::Format("Importes en %s.", a.nombreMonedaFactura), columnaConcepto(n++), fuenteA,
          kTextoIzquierda);
  n += 1;
  texto(m_nota_recibo, columnaConcepto(n), fuenteA, kTextoIzquierda);
  n += 2;
  texto(firma, L::Caja(x0 + 100, fila(n), x0 + 1700, fila(n) + 800), fuenteA, partir);

  // The client's block at the size of the body, framed down to just above
  // the table.
  d.Rectangulo(L::Caja(x0 + 990, y0 + 590, x0 + 1810, y0 + 910));
  texto(bloqueCliente, L::Caja(x0 + 1000, y0 + 600, x0 + 1800, y0 + 900), fuenteA, partir);
  // The footer at the foot of the sheet, under the signature.
  texto(m_notas_recibo, L::Caja(x0 + 100, y0 + 2600, x0 + 1800, y0 + 2900), fuenteB, partir);
  return d;
}
