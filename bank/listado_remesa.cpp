/*
 * Draws the listing of a bank file page by page and sends it to a print destination. A page takes
 * its rows from m_lineaListado onwards, and the number it drew decides whether the totals box
 * follows them or waits for one more page. That decision is left in m_masPaginas, which
 * QuedanPaginas reports and DibujarPagina reads to move on to the next copy. Comenzar has to run
 * before the first page, because it sets the copy, page and row counters. The ImprimirListado
 * methods of both bank file classes also end here, passing on what their DatosListado returns.
 */
#include "bank/listado_remesa.h"

#include "bank/recibo_banco.h"
#include "bank/recibo_banco_xml.h"

#include "common/numeros.h"
#include "common/textos.h"
#include "platform/impresion/lienzo.h"
#include "platform/mensajes.h"

namespace {

// The heading, the rows and the totals line up by padding with blanks, which needs a fixed-pitch
// face; a proportional one would break the columns.
const wxString kCara = "Courier New";
constexpr int kAltoLetra = 34;
constexpr int kAltoTitulo = 50;
constexpr int kPesoTitulo = 900;

// The text's rectangle from its corners, as the layout gives them.
wxRect Zona(int izquierda, int arriba, int derecha, int abajo) {
  // wxRect takes a width and a height, not a second corner: Zona(50, 100, 1950, 200) is 1900 wide
  // and 100 high.
  return wxRect(izquierda, arriba, derecha - izquierda, abajo - arriba);
}

void Regla(Lienzo& lienzo, int y) { lienzo.Linea(50, y, 1950, y); }

wxString FechaCorta(const COleDateTime& fecha) {
  return wxString::Format("%d/%d/%d", fecha.GetDay(), fecha.GetMonth(), fecha.GetYear());
}

// A total: the label in 30 columns and the value right-aligned in 10; a
// longer value is shown whole rather than losing its first figures.
wxString LineaTotal(const wxString& etiqueta, const wxString& valor) {
  const wxString derecha = valor.length() > 10 ? valor : AlinearDerecha(valor, 10);
  return AlinearIzquierda(etiqueta, 30) + derecha;
}

}  // namespace

ListadoRemesa::ListadoRemesa(DatosListadoRemesa datos, int copias)
    : m_datos(std::move(datos)), m_copias(copias) {
  // Drawn without their line ends: each line is one row.
  for (wxString& linea : m_datos.lineas) {
    while (!linea.empty() && (linea.Last() == '\n' || linea.Last() == '\r')) linea.RemoveLast();
  }
}

void ListadoRemesa::Comenzar(Lienzo& lienzo) {
  m_copia = 1;
  PrepararImpresion(lienzo);
}

// Rewinds to the first row and page of a copy and leaves m_copia alone, so that DibujarPagina can
// call it between copies. With no copies asked for, QuedanPaginas is false from the start.
void ListadoRemesa::PrepararImpresion(Lienzo&) {
  m_pagina = 0;
  m_lineaListado = 0;
  m_masPaginas = m_copias > 0;
}

bool ListadoRemesa::QuedanPaginas() const { return m_masPaginas; }

void ListadoRemesa::DibujarPagina(Lienzo& lienzo, int) {
  // The page is counted here and not taken from the argument, because the number restarts at 1
  // with each copy.
  ++m_pagina;
  ImprimirPaginaListado(lienzo);
  // A copy ends when its totals have been drawn. If another is due, the rewind also sets
  // m_masPaginas back to true; without that the job would stop after the first copy.
  if (!m_masPaginas && m_copia < m_copias) {
    ++m_copia;
    PrepararImpresion(lienzo);
  }
}

void ListadoRemesa::ImprimirPaginaListado(Lienzo& lienzo) {
  const DatosListadoRemesa& d = m_datos;
  const wxFont titulo = lienzo.CrearFuente(kAltoTitulo, kCara, kPesoTitulo, false, false, true);
  const wxFont texto = lienzo.CrearFuente(kAltoLetra, kCara, wxFONTWEIGHT_NORMAL, false, false, true);
  const wxFont lineas = lienzo.CrearFuente(kAltoLetra, kCara, wxFONTWEIGHT_NORMAL, false, false, true);

  lienzo.PonerFuente(titulo);
  lienzo.DibujarTexto(d.titulo, Zona(50, 50, 1950, 150), kTextoCentro | kTextoCentroVertical);
  lienzo.DibujarTexto(wxString::FromUTF8("LISTADO DEL FICHERO DEL SOPORTE DE FACTURACIÓN"),
                      Zona(50, 100, 1950, 200), kTextoCentro | kTextoCentroVertical);

  lienzo.PonerFuente(texto);
  lienzo.Rectangulo(50, 200, 1950, 350);
  lienzo.DibujarTexto("Presentador: " + d.nombre, Zona(60, 210, 1940, 340), kTextoIzquierda);
  lienzo.DibujarTexto(wxString::Format("NIF/Sufijo= %s / %s", d.nif, d.sufijo),
                      Zona(60, 210, 1940, 340), kTextoDerecha);
  lienzo.DibujarTexto(wxString::FromUTF8("Fecha Presentación ") + FechaCorta(d.fechaPresentacion),
                      Zona(60, 260, 1940, 340), kTextoCentro | kTextoAbajo);

  lienzo.Rectangulo(50, 350, 1950, 500);
  lienzo.DibujarTexto("Ordenante: " + d.nombre, Zona(60, 360, 1940, 490), kTextoIzquierda);
  lienzo.DibujarTexto(d.identificacionOrdenante, Zona(60, 360, 1940, 490), kTextoDerecha);
  lienzo.DibujarTexto("Datos Bancarios " + d.datosBancarios, Zona(60, 410, 1940, 490), kTextoAbajo);
  lienzo.DibujarTexto(wxString::FromUTF8("Fecha Facturación ") + FechaCorta(d.fechaFacturacion),
                      Zona(60, 410, 1940, 490), kTextoDerecha | kTextoAbajo);

  lienzo.PonerFuente(lineas);
  const wxString cabecera = AlinearIzquierda(" Referencia", d.anchosCabecera[0]) +
                            AlinearIzquierda("   Titular del recibo", d.anchosCabecera[1]) +
                            AlinearIzquierda("   Datos bancarios", d.anchosCabecera[2]) +
                            AlinearIzquierda("   Importe", d.anchosCabecera[3]);
  lienzo.DibujarTexto(cabecera, Zona(50, 550, 1950, 600), kTextoAbajo);
  // Three lines close together make the heavy rule under the heading, and three more the one at
  // the foot.
  for (int y : {600, 2800, 595, 2795, 590, 2792}) Regla(lienzo, y);

  int filas = 0;
  // The row index lives in m_lineaListado and survives from page to page, while filas counts only
  // this page's rows and gives their height: row 0 starts at y 610, row 43 at y 2760.
  for (; filas < kFilasPorPagina && m_lineaListado < d.lineas.size(); ++filas) {
    const int arriba = 610 + 50 * filas;
    lienzo.DibujarTexto(d.lineas[m_lineaListado], Zona(50, arriba, 1950, arriba + 50), kTextoAbajo);
    ++m_lineaListado;
    // With the rule above, the first row's falls on the heading's own at y 600; with the rule
    // below, it falls at y 650.
    Regla(lienzo, d.reglaEncimaDeFila ? 600 + 50 * filas : 650 + 50 * filas);
  }

  // The totals need the last row drawn and fewer than 34 rows on this page. With 33 rows they
  // follow on the same page; with 40, this page ends without them and the next draws no rows and
  // only the box. An empty listing gets its totals on page one.
  if (m_lineaListado < d.lineas.size() || filas >= kFilasConTotales) {
    m_masPaginas = true;
  } else {
    DibujarTotales(lienzo, filas);
    m_masPaginas = false;
  }

  const wxString numero = d.paginaAgrupada ? EnteroATextoMiles(m_pagina, 1, 10)
                                           : EnteroATexto(m_pagina);
  lienzo.DibujarTexto(wxString::FromUTF8("Página ") + numero, Zona(0, 2800, 2100, 2900),
                      kTextoCentro | kTextoCentroVertical | kTextoUnaLinea);
}

void ListadoRemesa::DibujarTotales(Lienzo& lienzo, int filas) {
  const DatosListadoRemesa& d = m_datos;
  // The box hangs from the last row: after 10 rows it starts at y 1200, and with none at y 700.
  const int y = 50 * filas;
  lienzo.PonerFuente(lienzo.CrearFuente(kAltoLetra, kCara, wxFONTWEIGHT_NORMAL, false, false, true));
  lienzo.Rectangulo(550, 700 + y, 1550, 950 + y);
  lienzo.DibujarTexto("          REGISTROS TOTALES", Zona(560, 710 + y, 1440, 790 + y),
                      kTextoIzquierda);
  lienzo.DibujarTexto(LineaTotal("Total Importe del Soporte:", d.totalImporte),
                      Zona(560, 810 + y, 1440, 840 + y), kTextoIzquierda);
  lienzo.DibujarTexto(LineaTotal("Total Importe de Ordenantes:", d.totalOrdenantes),
                      Zona(560, 860 + y, 1440, 890 + y), kTextoIzquierda);
  lienzo.DibujarTexto(LineaTotal(L"Total Número de Recibos:", d.totalRecibos),
                      Zona(560, 910 + y, 1440, 940 + y), kTextoIzquierda);
}

ResultadoImpresion ImprimirListadoRemesa(const DatosListadoRemesa& datos, int copias,
                                         const DestinoImpresion& destino, wxString* error) {
  // Returns as printed without starting a job, and leaves `error` untouched.
  if (copias <= 0) return ResultadoImpresion::Impreso;
  ListadoRemesa listado(datos, copias);
  const ResultadoImpresion r = listado.Imprimir(destino);
  // Written whatever the result, so the caller should judge by the returned value and not by
  // whether the text changed.
  if (error) *error = listado.UltimoError();
  return r;
}

// The two bank files' writers print their listing here, beside the drawing,
// so that the writers themselves need no printing.

namespace {

// On the printer, a failure told to the user.
void ImprimirEnImpresora(const DatosListadoRemesa& datos, int copias) {
  // Only these two results raise the message; any other returns to the caller in silence, since
  // this form gives back no result.
  const ResultadoImpresion r = ImprimirListadoRemesa(datos, copias, DestinoImpresion::Impresora());
  if (r == ResultadoImpresion::Fallo || r == ResultadoImpresion::SinImpresora)
    AfxMessageBox("Error al imprimir, salga del programa y vuelva a intentarlo");
}

}  // namespace

ResultadoImpresion CReciboBanco::ImprimirListado(int copias, const DestinoImpresion& destino,
                                                 wxString* error) {
  return ImprimirListadoRemesa(DatosListado(), copias, destino, error);
}

void CReciboBanco::ImprimirListado(int copias) { ImprimirEnImpresora(DatosListado(), copias); }

ResultadoImpresion CReciboBancoXML::ImprimirListado(int copias, const DestinoImpresion& destino,
                                                    wxString* error) {
  return ImprimirListadoRemesa(DatosListado(), copias, destino, error);
}

void CReciboBancoXML::ImprimirListado(int copias) { ImprimirEnImpresora(DatosListado(), copias); }
