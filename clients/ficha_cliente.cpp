/*
 * Lays out a client's card on a grid of rows and prints it as a single page. DatosFichaDeCliente
 * gathers the values into a DatosFicha, and ImprimirFichaCliente gives the print job a callback
 * that draws them through DibujarFicha. Rows 0 to 5 are fixed; below them each position is
 * computed from the previous block, because the administrator and tax rows may be absent. The
 * small helpers turn row numbers into coordinates, so the drawing code states only horizontal
 * positions and rows.
 */
#include "clients/ficha_cliente.h"

#include "common/banco.h"
#include "common/impuestos.h"
#include "clients/cliente_registro.h"
#include "common/moneda.h"
#include "db/inmueble_set.h"

const char* const kTrabajoFicha = "Trz: Imprimiendo Recibo";

namespace {

constexpr int kAltoFila = 50;
constexpr int kPrimeraFila = 150;
// The face with the metrics of Times New Roman.
const wchar_t kCara[] = L"Liberation Serif";

int Arriba(int fila) { return kPrimeraFila + kAltoFila * fila; }
int Abajo(int fila) { return Arriba(fila) + kAltoFila; }

// A box over rows `desde` to `hasta`.
void Caja(Lienzo& l, int x1, int x2, int desde, int hasta) {
  // Both end rows are included: rows 3 to 5 give a box from y = 300 to y = 450.
  l.Rectangulo(x1, Arriba(desde), x2, Abajo(hasta));
}

// One line of text at the top of row `fila`, cut at x1 and x2.
void Texto(Lienzo& l, const wxString& texto, int x1, int x2, int fila, unsigned alineacion) {
  // wxRect takes a width and a height, hence the subtraction of x1.
  l.DibujarTexto(texto, wxRect(x1, Arriba(fila), x2 - x1, kAltoFila), kTextoUnaLinea | alineacion);
}

// A concept row: the label box and the amount box.
void FilaImporte(Lienzo& l, int fila, const wxString& concepto, const wxString& importe) {
  Caja(l, 400, 1500, fila, fila);
  Texto(l, concepto, 420, 1500, fila, kTextoIzquierda);
  Caja(l, 1500, 1800, fila, fila);
  Texto(l, importe, 1520, 1800, fila, kTextoDerecha);
}

}  // namespace

// Reads the row, not the working copy, so edits in the form must have gone through CopiaAFila
// first. The total is taken as given and not recomputed here.
DatosFicha DatosFichaDeCliente(const CInmuebleSet& f, const CBanco& banco,
                               const COleCurrency& total) {
  DatosFicha d;
  d.numeroCliente = f.m_codref;
  d.nombre = f.m_nom_arrendatario;
  d.tipoDocumento = f.m_doc_arrendatario_tipo;
  d.numeroDocumento = f.m_doc_arrendatario_num;
  d.via = f.m_via;
  d.direccion = f.m_direccion;
  d.piso = f.m_piso;
  d.cp = f.m_cp;
  d.localidad = f.m_localidad;
  d.administrador = f.m_administrador;
  d.conceptos[0] = f.m_concepto;
  d.conceptos[1] = f.m_otro_concepto1;
  d.conceptos[2] = f.m_otro_concepto2;
  d.conceptos[3] = f.m_otro_concepto3;
  // The index ties each amount to its concept: DibujarFicha prints `conceptos[k]` and
  // `importes[k]` on the same row.
  d.importes[0] = ImporteDeFila(f.m_renta);
  d.importes[1] = ImporteDeFila(f.m_otro_importe1);
  d.importes[2] = ImporteDeFila(f.m_otro_importe2);
  d.importes[3] = ImporteDeFila(f.m_otro_importe3);
  d.iva = ImporteDeFila(f.m_iva);
  d.irpf = ImporteDeFila(f.m_irpf);
  d.total = total;
  d.iban = banco.ObtenerIBANFormateado(" ");
  d.telefono = f.m_telefono_casa;
  d.fax = f.m_telefono_fax;
  d.movil = f.m_telefono_movil;
  d.email = f.m_email;
  d.direccionServicios = f.m_direccioninquilino;
  d.servicios = f.m_equipamiento;
  d.notas = f.m_notas;
  return d;
}

void DibujarFicha(Lienzo& l, const DatosFicha& d) {
  // The canvas's previous font is kept so that it can be put back at the end.
  const wxFont anterior = l.PonerFuente(l.CrearFuente(kAltoFila, kCara));
  l.DC().SetTextForeground(*wxBLACK);
  l.DC().SetTextBackground(*wxWHITE);

  Caja(l, 1000, 1200, 0, 0);
  Texto(l, "FICHA", 820, 1400, 0, kTextoCentro);

  Caja(l, 120, 320, 0, 1);
  Texto(l, wxString::FromUTF8("Nº Cliente"), 130, 310, 0, kTextoCentro);
  Texto(l, d.numeroCliente, 130, 310, 1, kTextoCentro);

  Caja(l, 400, 1400, 2, 2);
  Texto(l, "Nombre " + d.nombre, 420, 1400, 2, kTextoIzquierda);
  Caja(l, 1400, 1800, 2, 2);
  Texto(l, d.tipoDocumento + ": " + d.numeroDocumento, 1420, 1800, 2, kTextoIzquierda);

  Caja(l, 400, 1800, 3, 5);
  Texto(l, d.via + " " + d.direccion, 420, 1800, 3, kTextoIzquierda);
  Texto(l, d.piso, 620, 2000, 4, kTextoIzquierda);
  // The brackets appear only with a postcode, so a client without one doesn't get an empty "()".
  Texto(l, d.cp.empty() ? d.localidad : "(" + d.cp + ") " + d.localidad, 620, 2000, 5,
        kTextoIzquierda);

  // Serves as both flag and offset: 1 pushes everything below down by one row.
  const int a = d.administrador.empty() ? 0 : 1;
  if (a) {
    Caja(l, 200, 600, 6, 6);
    Texto(l, "Administrador", 220, 600, 6, kTextoIzquierda);
    Caja(l, 600, 2000, 6, 6);
    Texto(l, d.administrador, 620, 2000, 6, kTextoIzquierda);
  }

  // The heading is on row 7, or on row 8 with an administrator; either way one blank row separates
  // it from the block above.
  const int h = 7 + a;
  Caja(l, 400, 1500, h, h);
  Texto(l, "Concepto", 420, 1500, h, kTextoCentro);
  Caja(l, 1500, 1800, h, h);
  Texto(l, "Importe", 1520, 1800, h, kTextoCentro);
  for (int k = 0; k < 4; ++k)
    FilaImporte(l, h + 1 + k, d.conceptos[k], FormatearImporte(d.importes[k]));

  // First row after the four concepts. Each tax printed advances it, so without an administrator
  // the total falls on row 12, 13 or 14 for no, one or two taxes.
  int fila = h + 5;
  const COleCurrency cero;
  // Tests for a difference from zero, not for a positive amount, so a negative withholding is
  // printed too.
  if (d.iva != cero) FilaImporte(l, fila++, LeerNombreImpuesto1(), FormatearImporte(d.iva));
  if (d.irpf != cero) FilaImporte(l, fila++, LeerNombreImpuesto2(), FormatearImporte(d.irpf));
  const int t = fila;
  FilaImporte(l, t, "Total", FormatearImporte(d.total));

  const int i = t + 2;
  Caja(l, 200, 1000, i, i);
  Texto(l, "IBAN " + d.iban, 220, 1000, i, kTextoIzquierda);

  // Four rows high, beside the IBAN box on its first row and the "Notas" label on its last.
  Caja(l, 1000, 2000, i, i + 3);
  const wxString etiquetas[4] = {wxString::FromUTF8("Teléfono:"), "FAX", wxString::FromUTF8("Móvil:"), "Email:"};
  const wxString valores[4] = {d.telefono, d.fax, d.movil, d.email};
  for (int k = 0; k < 4; ++k) {
    Texto(l, etiquetas[k], 1020, 2000, i + k, kTextoIzquierda);
    Texto(l, valores[k], 1220, 2200, i + k, kTextoIzquierda);
  }

  Caja(l, 200, 500, i + 3, i + 3);
  Texto(l, "Notas", 220, 500, i + 3, kTextoIzquierda);

  // The longest card, with an administrator and both taxes, has i = 17 and ends this box at y =
  // 2750, or 275 mm. Rows added above push that edge further down.
  Caja(l, 200, 2000, i + 4, i + 34);
  const wxString notas = wxString::FromUTF8(
                             "Dirección servicios, si es distinta de la del cliente: ") +
                         d.direccionServicios + "\r\nServicios: " + d.servicios +
                         "\r\nNotas: " + d.notas;
  // Drawn without the single-line flag that Texto adds, because this text holds line breaks.
  l.DibujarTexto(notas, wxRect(220, Arriba(i + 4), 2000 - 220, Abajo(i + 34) - Arriba(i + 4)),
                 kTextoIzquierda);

  l.PonerFuente(anterior);
}

ResultadoImpresion ImprimirFichaCliente(const DatosFicha& datos, const DestinoImpresion& destino) {
  // The callback holds `datos` by reference, which works because Imprimir is called before this
  // function returns. It ignores the page number, as the job has one page.
  TrabajoDePaginas trabajo(kTrabajoFicha, 1,
                           [&](Lienzo& lienzo, int) { DibujarFicha(lienzo, datos); });
  return trabajo.Imprimir(destino);
}
