/*
 * Builds the billing report as fixed-pitch text lines from receipts taken one at a time.
 * LineasInformeEnCurso::Anadir keeps two sets of sums, for the current client and for the whole
 * report, and writes client and detail lines as the options ask; Terminar adds the closing
 * sections and hands the lines over. Amounts are summed by name in CListaConceptos, and lines are
 * packed as UTF-8 in CListaLineas. Receipts have to come grouped by client name, since a change of
 * name closes a client's block. The finished lines are joined with the headings into one text or
 * served one by one.
 */
#include "reports/lineas_informe_facturacion.h"

#include <algorithm>

#include "common/fechas.h"
#include "common/importes_recibo.h"
#include "common/impuestos.h"
#include "common/moneda.h"
#include "common/numeros.h"
#include "common/textos.h"
#include "reports/datos_informe.h"

// --- CListaConceptos ---------------------------------------------------------

CListaConceptos::CListaConceptos() : m_nodos(1) {}

void CListaConceptos::Anadir(const wxString& concepto, const COleCurrency& importe) {
  const COleCurrency cero;
  // A zero amount marks a free node, so a zero is never stored under a name.
  if (importe == cero) return;
  for (std::size_t i = 0;; ++i) {
    if (i == m_nodos.size()) m_nodos.emplace_back();
    Nodo& nodo = m_nodos[i];
    // The first free node is taken, be it the initial one, one just appended or one whose sum came
    // back to zero. After "A" 10 and "A" -10, a "B" 5 takes over that node, name and all.
    if (nodo.importe == cero) {
      nodo.concepto = concepto;
      nodo.importe = importe;
      return;
    }
    if (nodo.concepto == concepto) {
      nodo.importe += importe;
      return;
    }
  }
}

COleCurrency CListaConceptos::Total() const {
  COleCurrency total;
  for (const Nodo& nodo : m_nodos) total += nodo.importe;
  return total;
}

// Leaves one free node, the state the constructor makes.
void CListaConceptos::Vaciar() { m_nodos.assign(1, Nodo()); }

// --- CListaLineas ------------------------------------------------------------

namespace {

// Room for some ten thousand lines of a report: few blocks, little left over.
constexpr std::size_t kBloqueLineas = 1 << 20;

}  // namespace

// An empty line lasts only while it is the last one, as the next line replaces it. A blank line
// meant to stay needs at least a space.
void CListaLineas::Anadir(const wxString& texto, unsigned formato) {
  // Only the last line can be empty: any other was taken by the line after it.
  if (!m_lineas.empty() && m_lineas.back().largo == 0) m_lineas.pop_back();
  const wxScopedCharBuffer utf8 = texto.utf8_str();
  const std::size_t largo = utf8.length();
  // A line lies whole in one block, so ObtenerTexto can read it in one piece. With 76 bytes left,
  // a line of 100 opens a new block and the 76 stay unused; a line longer than kBloqueLineas gets
  // a block of its own size.
  if (m_bloques.empty() || m_bloques.back().capacity() - m_bloques.back().size() < largo) {
    m_bloques.emplace_back();
    m_bloques.back().reserve(std::max(kBloqueLineas, largo));
  }
  std::string& bloque = m_bloques.back();
  // Recorded before the append, because the block's size at this point is where the line starts.
  // Start and length count UTF-8 bytes, not characters: "Ó" takes two.
  m_lineas.push_back(Linea{static_cast<std::uint32_t>(m_bloques.size() - 1), static_cast<std::uint32_t>(bloque.size()),
                           static_cast<std::uint32_t>(largo), formato});
  bloque.append(utf8.data(), largo);
}

// The index is not checked: it must be from 0 to NumeroLineas() - 1.
wxString CListaLineas::ObtenerTexto(int linea) const {
  const Linea& l = m_lineas[static_cast<std::size_t>(linea)];
  return wxString::FromUTF8(m_bloques[l.bloque].data() + l.inicio, l.largo);
}

// --- headings ----------------------------------------------------------------

bool TodosLosClientes(const wxString& cliente) { return cliente.empty() || cliente == "TODOS"; }

bool FechasInformeFacturacion(const OpcionesInformeFacturacion& o, COleDateTime& primera,
                              COleDateTime& ultima) {
  const int mesDesde = MesANumero(o.mesDesde);
  const int mesHasta = MesANumero(o.mesHasta);
  // On this return the two dates are left as the caller had them.
  if (mesDesde == 0 || mesHasta == 0) return false;
  primera = COleDateTime(o.anioDesde, mesDesde, 1, 0, 0, 0);
  ultima = UltimoDiaDelMes(COleDateTime(o.anioHasta, mesHasta, 1, 0, 0, 0));
  return primera.GetStatus() == COleDateTime::valid && ultima.GetStatus() == COleDateTime::valid;
}

wxString TituloInformeFacturacion() { return wxString::FromUTF8("INFORME FACTURACIÓN"); }

wxString SubtituloInformeFacturacion(const COleDateTime& primera, const COleDateTime& ultima) {
  // A year is written as a year, without a thousands point, as on receipts.
  auto miles = [](int valor) { return EnteroATextoMiles(valor, 1, 10); };
  return miles(primera.GetDay()) + " de " + NumeroAMes(primera.GetMonth()) + " del " +
         EnteroATexto(primera.GetYear()) + " al " + miles(ultima.GetDay()) + " de " +
         NumeroAMes(ultima.GetMonth()) + " del " + EnteroATexto(ultima.GetYear()) + " .";
}

// The widths add up to 98 characters, with the four amount columns starting at offsets 47, 60, 73
// and 86. LineaDetalle, LineaSuma and LineaSeccion repeat these offsets, so a width changed here
// has to change there too.
wxString CabeceraInformeFacturacion() {
  return " " + AlinearIzquierda("FECHA", 8) + " " + AlinearDerecha(wxString::FromUTF8("NÚMERO"), 15) + " " +
         AlinearDerecha("NOMBRE", 20) + " " + AlinearDerecha("Importes", 12) + " " +
         AlinearDerecha(LeerNombreImpuesto1(), 12) + " " + AlinearDerecha(LeerNombreImpuesto2(), 12) + " " +
         AlinearDerecha("TOTAL", 12);
}

// --- lines -------------------------------------------------------------------

namespace {

wxString Importe12(const COleCurrency& importe) { return FormatearImporteDerecha(importe, 12); }

// "Suma Cliente" and "Total": a label of 43 characters, four blanks and the
// four amount columns.
wxString LineaSuma(const wxString& rotulo, const COleCurrency& conceptos, const COleCurrency& impuesto1,
                   const COleCurrency& impuesto2, const COleCurrency& total) {
  // 43 + 4 = 47, the offset of the first amount column.
  return AlinearIzquierda(rotulo, 43) + "    " + Importe12(conceptos) + " " + Importe12(impuesto1) + " " +
         Importe12(impuesto2) + " " + Importe12(total);
}

wxString LineaDetalle(const CamposRecibo& r) {
  const ImportesInforme i = ImportesDeFila(r);
  return " " + AlinearIzquierda(FechaATextoCorta(r.m_fecha_facturacion), 8) + " " +
         AlinearDerecha(EnteroATextoMiles(static_cast<int>(r.m_numero_recibo), 1, 10), 15) + " " +
         AlinearIzquierda(r.m_nom_arrendatario, 20) + " " + Importe12(i.base) + " " + Importe12(i.iva) + " " +
         Importe12(i.irpf) + " " + Importe12(i.total);
}

// The amount stands in the "TOTAL" column, like the sums above it.
wxString LineaSeccion(const wxString& concepto, const COleCurrency& importe) {
  // 3 + 82 + 1 = 86, the offset of the last amount column.
  return " - " + AlinearIzquierda(concepto, 82) + " " + Importe12(importe);
}

// The sums the walk keeps: by concept and by tax name, and the two tax sums.
struct Sumas {
  CListaConceptos conceptos;
  CListaConceptos impuestos;
  COleCurrency impuesto1;
  COleCurrency impuesto2;

  // Each tax is added twice: by its name for the "Suma Impuestos" section and by its position for
  // the two tax columns. If receipts name their first tax differently, the section lists the names
  // apart while the column sums them together.
  void Anadir(const CamposRecibo& r) {
    conceptos.Anadir(r.m_concepto, ImporteOCero(r.m_renta));
    conceptos.Anadir(r.m_otro_concepto1, ImporteOCero(r.m_otro_importe1));
    conceptos.Anadir(r.m_otro_concepto2, ImporteOCero(r.m_otro_importe2));
    conceptos.Anadir(r.m_otro_concepto3, ImporteOCero(r.m_otro_importe3));
    impuestos.Anadir(r.m_impuesto1, ImporteOCero(r.m_iva));
    impuestos.Anadir(r.m_impuesto2, ImporteOCero(r.m_irpf));
    impuesto1 += ImporteOCero(r.m_iva);
    impuesto2 += ImporteOCero(r.m_irpf);
  }
  void Vaciar() {
    conceptos.Vaciar();
    impuestos.Vaciar();
    impuesto1 = COleCurrency();
    impuesto2 = COleCurrency();
  }
  wxString Linea(const wxString& rotulo) const {
    // Taxes are added with their own sign, so a withholding lowers the total only if it is stored
    // negative: 120.00 + 25.20 - 22.80 gives 122.40.
    return LineaSuma(rotulo, conceptos.Total(), impuesto1, impuesto2, conceptos.Total() + impuestos.Total());
  }
};

void AnadirCabeceraCliente(CListaLineas& lineas, const CamposRecibo& r) {
  lineas.Anadir(r.m_nom_arrendatario + " " + r.m_doc_arrendatario_num + " " + r.m_doc_arrendatario_tipo);
  lineas.Anadir(r.m_direccion + " " + r.m_piso + " " + r.m_localidad);
}

}  // namespace

// The state between calls: `cliente` starts again at each client when the report is grouped, while
// `informe` runs to the end. `alguno` tells whether a receipt has come, since an empty `anterior`
// could also be a client's name.
struct LineasInformeEnCurso::Estado {
  OpcionesInformeFacturacion opciones;
  std::unique_ptr<CListaLineas> lineas = std::make_unique<CListaLineas>();
  Sumas cliente, informe;
  wxString anterior;  // the name of the last receipt's client
  bool alguno = false;
};

LineasInformeEnCurso::LineasInformeEnCurso(const OpcionesInformeFacturacion& o)
    : m_e(std::make_unique<Estado>()) {
  m_e->opciones = o;
}

LineasInformeEnCurso::~LineasInformeEnCurso() = default;

void LineasInformeEnCurso::Anadir(const CamposRecibo& r) {
  Estado& e = *m_e;
  const OpcionesInformeFacturacion& o = e.opciones;
  if (!e.alguno) {
    // A client's name and address head that client's lines only where the
    // report is grouped by client: otherwise the report is nobody's.
    e.alguno = true;
    // Makes the comparison below fail for the first receipt, so no sum is written before the first
    // client.
    e.anterior = r.m_nom_arrendatario;
    if (o.sumaCliente) AnadirCabeceraCliente(*e.lineas, r);
  }
  // The old client's sum must be written and emptied before this receipt is added. With A 100, A
  // 50 and B 30, the arrival of B writes 150 for A, and B starts from 30.
  if (r.m_nom_arrendatario != e.anterior && o.sumaCliente) {
    e.lineas->Anadir(e.cliente.Linea("Suma Cliente"));
    e.cliente.Vaciar();
    AnadirCabeceraCliente(*e.lineas, r);
  }
  e.anterior = r.m_nom_arrendatario;
  e.cliente.Anadir(r);
  if (o.detalleRecibos) e.lineas->Anadir(LineaDetalle(r));
  e.informe.Anadir(r);
}

// Closes the last client, which no change of name has closed, then writes the sections and the
// total. It may be called once, and Anadir not after it, because the list of lines is moved out.
std::unique_ptr<CListaLineas> LineasInformeEnCurso::Terminar() {
  Estado& e = *m_e;
  const OpcionesInformeFacturacion& o = e.opciones;
  CListaLineas& lineas = *e.lineas;
  if (e.alguno && o.sumaCliente) lineas.Anadir(e.cliente.Linea("Suma Cliente"));
  const CListaConceptos& conceptos = e.informe.conceptos;
  if (o.sumaConceptos) {
    // Two blanks rather than an empty text, which the next Anadir would replace.
    lineas.Anadir("  ");
    lineas.Anadir(" Suma Conceptos ");
    for (int i = 0; i < conceptos.NumeroNodos(); ++i)
      lineas.Anadir(LineaSeccion(conceptos.ObtenerConcepto(i), conceptos.ObtenerImporte(i)));
  }
  const CListaConceptos& impuestos = e.informe.impuestos;
  if (o.detalleSumaImpuestos) {
    lineas.Anadir("  ");
    lineas.Anadir(" Suma Impuestos ");
    // Skips names whose sum is zero, and the free node of a report without taxes.
    for (int i = 0; i < impuestos.NumeroNodos(); ++i)
      if (impuestos.ObtenerImporte(i) != COleCurrency())
        lineas.Anadir(LineaSeccion(impuestos.ObtenerConcepto(i), impuestos.ObtenerImporte(i)));
  }
  lineas.Anadir(e.informe.Linea("Total"));
  return std::move(e.lineas);
}

std::unique_ptr<CListaLineas> LineasInformeFacturacion(const std::vector<CamposRecibo>& recibos,
                                                       const OpcionesInformeFacturacion& o) {
  LineasInformeEnCurso lineas(o);
  for (const CamposRecibo& r : recibos) lineas.Anadir(r);
  return lineas.Terminar();
}

// The heading has the same five lines, blanks included, as LineasTextoInformeFacturacion; the two
// have to stay alike.
wxString TextoInformeFacturacion(const wxString& titulo, const wxString& subtitulo, const wxString& cabecera,
                                 const CListaLineas& lineas) {
  wxString texto = titulo + "\r\n" + subtitulo + "\r\n\r\n" + cabecera + "\r\n\r\n";
  for (int i = 0; i < lineas.NumeroLineas(); ++i) texto << lineas.ObtenerTexto(i) << "\r\n";
  return texto;
}

LineasTextoInformeFacturacion::LineasTextoInformeFacturacion(const wxString& titulo, const wxString& subtitulo,
                                                             const wxString& cabecera,
                                                             std::unique_ptr<CListaLineas> lineas)
    : m_encabezado{titulo, subtitulo, wxString(), cabecera, wxString()}, m_lineas(std::move(lineas)) {}

int LineasTextoInformeFacturacion::NumeroLineas() {
  return kEncabezado + (m_lineas ? m_lineas->NumeroLineas() : 0);
}

wxString LineasTextoInformeFacturacion::Linea(int i) {
  // Also covers a missing list: NumeroLineas() is then kEncabezado, so the last return is never
  // reached with a null m_lineas.
  if (i < 0 || i >= NumeroLineas()) return wxString();
  if (i < kEncabezado) return m_encabezado[i];
  return m_lineas->ObtenerTexto(i - kEncabezado);
}
