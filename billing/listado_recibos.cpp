/*
 * Turns receipt rows into the lines and the title of a fixed-pitch listing. The rows are first
 * copied out of the recordset into plain values; GenerarListadoRecibos then hands them to one of
 * three layouts. A layout picks and totals its rows through ElegirListadas, measures the amount
 * columns over the values they will show, and only then pads the texts, because the width left for
 * the client's name depends on those amounts. The title is worked out apart from the lines and
 * looks at the unlisted rows too.
 */
#include "billing/listado_recibos.h"

#include <algorithm>
#include <array>

#include "common/fechas.h"
#include "common/importes_recibo.h"
#include "common/moneda.h"
#include "common/numeros.h"
#include "common/textos.h"
#include "db/emision_recibo_set.h"

namespace {

// The narrowest the client's name gets when amounts need its room.
constexpr int kNombreMinimo = 10;

// The text of an amount; empty when it could not be computed.
wxString TextoImporte(const COleCurrency& importe) {
  return importe.GetStatus() == COleCurrency::valid ? FormatearImporte(importe) : wxString();
}

int Largo(const wxString& texto) { return static_cast<int>(texto.length()); }

// Width an amount column needs: its usual width or its widest text.
int AnchoImporte(int usual, const std::vector<COleCurrency>& importes) {
  int ancho = usual;
  // An amount that is not valid gives an empty text and so never widens the column; CeldaImporte
  // later fills whatever width results.
  for (const COleCurrency& i : importes) ancho = std::max(ancho, Largo(TextoImporte(i)));
  return ancho;
}

// An amount right-aligned in its column, which is wide enough for it.
wxString CeldaImporte(const COleCurrency& importe, int ancho) {
  if (importe.GetStatus() != COleCurrency::valid) return wxString('#', static_cast<size_t>(ancho));
  return AlinearDerecha(FormatearImporte(importe), ancho);
}

// The listed rows, each with its receipt total, and the sum of the totals.
struct Listadas {
  // These point into the vector given to ElegirListadas, which must outlive them and not grow
  // meanwhile.
  std::vector<const FilaListado*> filas;
  // Runs parallel to filas: totales[k] is the total of *filas[k].
  std::vector<COleCurrency> totales;
  // Starts as a zero amount, so a listing without rows still has a sum to print.
  COleCurrency suma;
};

Listadas ElegirListadas(const std::vector<FilaListado>& filas) {
  Listadas l;
  for (const FilaListado& f : filas) {
    if (!f.listada) continue;
    l.filas.push_back(&f);
    l.totales.push_back(f.Importes().Total());
    l.suma += l.totales.back();
  }
  return l;
}

// The receipt table. Amount columns: renta, otros, iva, irpf, total.
std::vector<wxString> ListadoTablaRecibos(const std::vector<FilaListado>& filas) {
  constexpr int kImportes = 5;
  // Indexed by column first and listed row second, so that a whole column can be measured at once.
  std::array<std::vector<COleCurrency>, kImportes> columnas;
  std::array<COleCurrency, kImportes> sumas{};
  const Listadas l = ElegirListadas(filas);
  const auto& listadas = l.filas;
  for (size_t k = 0; k < listadas.size(); ++k) {
    const FilaListado& f = *listadas[k];
    const COleCurrency otros = f.Importes().Otros();
    const std::array<COleCurrency, kImportes> valores = {f.renta, otros, f.iva, f.irpf, l.totales[k]};
    for (int j = 0; j < kImportes; ++j) {
      columnas[j].push_back(valores[j]);
      sumas[j] += valores[j];
    }
  }
  std::array<int, kImportes> anchos{};
  int extra = 0;
  for (int j = 0; j < kImportes; ++j) {
    std::vector<COleCurrency> todos = columnas[j];
    // The sum is usually the widest text of its column, so it is measured together with the rows.
    todos.push_back(sumas[j]);
    anchos[j] = AnchoImporte(11, todos);
    extra += anchos[j] - 11;
  }
  // At the usual widths a line has 10 + 1 + 10 + 1 + 34 + 5 * 12 = 116 characters. One sum of 13
  // characters makes extra 2 and the name 32. Once extra passes 24 the name stays at 10 and the
  // line grows instead.
  const int nombre = std::max(kNombreMinimo, 34 - extra);

  std::vector<wxString> lineas;
  lineas.reserve(listadas.size() + 2);
  static const char* const kTitulos[kImportes] = {"RENTA", "OTROS", "IVA", "IRPF", "TOTAL"};
  wxString cabecera = CentrarTexto("MES", 10) + " " + CentrarTexto("RECIBO", 10) + " " +
                      CentrarTexto("NOMBRE INQUILINO", nombre);
  for (int j = 0; j < kImportes; ++j) cabecera += " " + CentrarTexto(kTitulos[j], anchos[j]);
  lineas.push_back(cabecera);

  for (size_t k = 0; k < listadas.size(); ++k) {
    const FilaListado& f = *listadas[k];
    wxString linea = AlinearIzquierda(FechaATexto(f.fechaFacturacion), 10) + " " +
                     AlinearDerecha(EnteroATextoMiles(static_cast<int>(f.numeroRecibo), 1, 10), 10) +
                     " " + AlinearIzquierda(f.nombre, nombre);
    for (int j = 0; j < kImportes; ++j) linea += " " + CeldaImporte(columnas[j][k], anchos[j]);
    lineas.push_back(linea);
  }

  // The 22 covers the date, the number and the blank after each (10 + 1 + 10 + 1), so the sums
  // start right after the name column, under their amounts.
  wxString totales = AlinearIzquierda("TOTAL", 22 + nombre);
  for (int j = 0; j < kImportes; ++j) totales += " " + CeldaImporte(sumas[j], anchos[j]);
  lineas.push_back(totales);
  return lineas;
}

// The bank listing.
std::vector<wxString> ListadoBanco(const std::vector<FilaListado>& filas) {
  const Listadas l = ElegirListadas(filas);
  const auto& listadas = l.filas;
  const auto& totales = l.totales;
  const COleCurrency& suma = l.suma;
  std::vector<COleCurrency> todos = totales;
  todos.push_back(suma);
  const int ancho = AnchoImporte(10, todos);
  // The fixed columns and blanks take 86 characters, which with a name of 20 and a total of 10
  // makes 116. A total of 13 leaves the name 17.
  const int nombre = std::max(kNombreMinimo, 20 - (ancho - 10));

  std::vector<wxString> lineas;
  lineas.reserve(listadas.size() + 2);
  // CALLE and PISO meet without a blank between them, here, in the rows and in the totals line;
  // the three must change together. CCC stands over the sucursal column, and the other account
  // columns have a blank heading.
  lineas.push_back(AlinearIzquierda("CALLE", 30) + AlinearIzquierda("PISO", 30) + " " +
                   AlinearIzquierda("NOMBRE", nombre) + " " + GenerarEspacios(4) + " " +
                   AlinearIzquierda("CCC", 4) + " " + GenerarEspacios(2) + " " +
                   GenerarEspacios(10) + " " + AlinearDerecha("TOTAL", ancho));
  for (size_t k = 0; k < listadas.size(); ++k) {
    const FilaListado& f = *listadas[k];
    lineas.push_back(AlinearIzquierda(f.direccion, 30) + AlinearIzquierda(f.piso, 30) + " " +
                     AlinearIzquierda(f.nombre, nombre) + " " + AlinearIzquierda(f.banco, 4) + " " +
                     AlinearIzquierda(f.sucursal, 4) + " " + AlinearIzquierda(f.dc, 2) + " " +
                     AlinearIzquierda(f.ccc, 10) + " " + CeldaImporte(totales[k], ancho));
  }
  // Every piece repeats the width of the column above it, so that the sum ends where the row
  // totals end.
  lineas.push_back(AlinearIzquierda("TOTAL", 30) + GenerarEspacios(30) + " " +
                   GenerarEspacios(nombre) + " " + RellenarCeros(wxString(), 4) + " " +
                   RellenarCeros(wxString(), 4) + " " + RellenarCeros(wxString(), 2) + " " +
                   RellenarCeros(wxString(), 10) + " " + CeldaImporte(suma, ancho));
  return lineas;
}

// The billing listing. Its totals line stands on its own: 90 blanks, TOTAL
// and the sum in 12 characters (the blanks give up what a wider sum needs).
std::vector<wxString> ListadoFacturacion(const std::vector<FilaListado>& filas) {
  const Listadas l = ElegirListadas(filas);
  const auto& listadas = l.filas;
  const auto& totales = l.totales;
  const COleCurrency& suma = l.suma;
  // Unlike in the other two layouts, the sum is not measured here: it gets a width of its own in
  // anchoSuma, and a wide sum takes nothing from the names.
  const int ancho = AnchoImporte(10, totales);
  const int nombre = std::max(kNombreMinimo, 38 - (ancho - 10));
  const int anchoSuma = AnchoImporte(12, {suma});

  std::vector<wxString> lineas;
  lineas.reserve(listadas.size() + 2);
  lineas.push_back(AlinearIzquierda("CALLE", 30) + " " + AlinearIzquierda("PISO", 20) + " " +
                   AlinearIzquierda("NOMBRE", nombre) + " " + AlinearIzquierda("DNI", 14) + " " +
                   AlinearDerecha("TOTAL", ancho));
  for (size_t k = 0; k < listadas.size(); ++k) {
    const FilaListado& f = *listadas[k];
    lineas.push_back(AlinearIzquierda(f.direccion, 30) + " " + AlinearIzquierda(f.piso, 20) + " " +
                     AlinearIzquierda(f.nombre, nombre) + " " + AlinearIzquierda(f.documento, 14) +
                     " " + CeldaImporte(totales[k], ancho));
  }
  // The usual line is 90 + 10 + 1 + 12 = 113 characters. A sum of 14 leaves 88 blanks and the same
  // 113.
  lineas.push_back(GenerarEspacios(std::max(0, 90 - (anchoSuma - 12))) + AlinearIzquierda("TOTAL", 10) +
                   " " + CeldaImporte(suma, anchoSuma));
  return lineas;
}

}  // namespace

// Copies the fields out of the row, so the result stays good after the recordset moves on.
FilaListado FilaListadoDeRecibo(const CamposRecibo& r, bool listada) {
  FilaListado f;
  f.fechaFacturacion = r.m_fecha_facturacion;
  f.numeroRecibo = r.m_numero_recibo;
  f.direccion = r.m_direccion;
  f.piso = r.m_piso;
  f.nombre = r.m_nom_arrendatario;
  f.documento = r.m_doc_arrendatario_num;
  f.banco = r.m_banco;
  f.sucursal = r.m_sucursal;
  f.dc = r.m_dc;
  f.ccc = r.m_ccc;
  f.renta = ImporteOCero(r.m_renta);
  f.iva = ImporteOCero(r.m_iva);
  f.irpf = ImporteOCero(r.m_irpf);
  f.otroImporte1 = ImporteOCero(r.m_otro_importe1);
  f.otroImporte2 = ImporteOCero(r.m_otro_importe2);
  f.otroImporte3 = ImporteOCero(r.m_otro_importe3);
  f.listada = listada;
  return f;
}

std::vector<wxString> GenerarListadoRecibos(int modo, const std::vector<FilaListado>& filas) {
  switch (modo) {
    // The cases 2 and 3 are the values of MODO_LISTADO_BANCO and MODO_LISTADO_FACTURACION and must
    // follow them if those change.
    case 2: return ListadoBanco(filas);
    case 3: return ListadoFacturacion(filas);
    default: return ListadoTablaRecibos(filas);
  }
}

std::vector<FilaListado> LeerFilasListado(CEmisionReciboSet& recibos,
                                          const std::vector<bool>* listadas) {
  std::vector<FilaListado> filas;
  // MoveFirst fails on a recordset without records, so an empty set, which is at both ends at
  // once, returns before it.
  if (!recibos.IsOpen() || (recibos.IsBOF() && recibos.IsEOF())) return filas;
  recibos.MoveFirst();
  for (size_t k = 0; !recibos.IsEOF(); ++k) {
    // The marks count from the set's first row. With marks {true, false} and three rows, row 0 is
    // listed, row 1 is not, and row 2 is, having no mark.
    const bool listada = !listadas || k >= listadas->size() || (*listadas)[k];
    filas.push_back(FilaListadoDeRecibo(recibos, listada));
    recibos.MoveNext();
  }
  return filas;
}

wxString TituloListadoRecibos(const std::vector<FilaListado>& filas) {
  const wxString titulo = wxString::FromUTF8("Informe Facturación");
  const FilaListado* primera = nullptr;
  const FilaListado* ultima = nullptr;
  // Numbers the months in one sequence across years: December 2023 gives 24288 and January 2024
  // gives 24289, so a plain comparison orders them.
  auto mes = [](const COleDateTime& f) { return f.GetYear() * 12 + f.GetMonth(); };
  for (const FilaListado& f : filas) {
    if (f.fechaFacturacion.GetStatus() != COleDateTime::valid) continue;
    if (!primera || mes(f.fechaFacturacion) < mes(primera->fechaFacturacion)) primera = &f;
    if (!ultima || mes(f.fechaFacturacion) > mes(ultima->fechaFacturacion)) ultima = &f;
  }
  // The first dated row sets both pointers, so testing one of them is enough.
  if (!primera) return titulo;
  if (mes(primera->fechaFacturacion) == mes(ultima->fechaFacturacion))
    return titulo + " de " + MesDeAnio(primera->fechaFacturacion);
  return titulo + " de " + MesDeAnio(primera->fechaFacturacion) + " a " + MesDeAnio(ultima->fechaFacturacion);
}
