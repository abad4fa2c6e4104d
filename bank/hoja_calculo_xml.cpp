/*
 * Writes the receipts of a recordset as one XML workbook in UTF-16: styles, a title row, one row
 * per receipt and a row of sums. CHojaCalculoXML only builds text, each piece either opening or
 * closing elements, so the order of calls makes the document well formed. ExportarFacturacionXml
 * drives that order, sending each piece to the file as soon as it is built, so the whole workbook
 * is never held in memory. The writing happens inside a callback of ReemplazarFichero, and a few
 * flags shared with it decide afterwards which failure is reported.
 */
#include "bank/hoja_calculo_xml.h"

#include <cerrno>
#include <optional>

#include "bank/export_excel.h"
#include "common/fechas.h"
#include "common/ficheros.h"
#include "db/emision_recibo_set.h"
#include "db/recordset_tipado.h"
#include "platform/dao/dao.h"
#include "platform/fichero_atomico.h"

namespace {

// Wide literals: the pieces are built once per cell, and a narrow literal
// would be converted through the C library each time.
const wchar_t* const kFinLinea = L"\r\n";

// Every line ends in CR LF, whatever the platform; `sangria` is the number of leading blanks.
wxString Linea(int sangria, const wxString& texto) {
  wxString linea(L' ', sangria);
  linea += texto;
  linea += kFinLinea;
  return linea;
}

// Works character by character, so an ampersand it has just written is not escaped again: "A&B<C"
// gives "A&amp;B&lt;C". Quotes stay as they are, which suits element content but not attribute
// values.
wxString Escapar(const wxString& texto) {
  wxString r;
  r.reserve(texto.length());
  for (wxUniChar c : texto) {
    if (c == L'&')
      r += L"&amp;";
    else if (c == L'<')
      r += L"&lt;";
    else if (c == L'>')
      r += L"&gt;";
    else
      r += c;
  }
  return r;
}

// The order fixes the columns: FilaRecibo, EsImporte and FilaTotales must follow it, and the 18 is
// repeated in FilaTotales and in the AbrirHoja call. A column added in one place only would shift
// the amounts under other titles or leave them unsummed.
const char* const kTitulos[18] = {"Num",       "Fecha",     "Arrendador", "Dirección",
                                  "Arrendatario", "D.N.I.", "Cuenta Bancaria", "Renta",
                                  "concepto1", "importe1",  "concepto2",  "importe2",
                                  "concepto3", "importe3",  "IVA",        "IRPF",
                                  "TOTAL",     "Notas"};

// The amount columns (from 0), which the totals row sums: Renta, the three
// other amounts, IVA, IRPF and TOTAL.
bool EsImporte(int columna) { return columna == 7 || columna == 9 || columna == 11 || (columna >= 13 && columna <= 16); }

// The titles carry accents, hence the explicit conversion from UTF-8.
wxString FilaTitulos(const CHojaCalculoXML& hoja) {
  wxString celdas;
  for (const char* titulo : kTitulos) celdas += hoja.CeldaTexto(wxString::FromUTF8(titulo));
  return celdas + "\n";
}

// Reads the fields of the row the recordset stands on, so the caller must have moved it to a valid
// one. The 18 cells go in the order of kTitulos; a receipt number of 0 leaves its cell blank.
wxString FilaRecibo(const CHojaCalculoXML& hoja, const CEmisionReciboSet& r) {
  const COleCurrency total = TotalImportes(r.m_renta, r.m_otro_importe1, r.m_otro_importe2, r.m_otro_importe3,
                                            r.m_iva, r.m_irpf);
  return hoja.CeldaTexto(r.m_numero_recibo != 0 ? wxString::Format("%ld", r.m_numero_recibo) : wxString()) +
         hoja.CeldaFecha(r.m_fecha_facturacion) + hoja.CeldaTexto(r.m_arrendador) +
         hoja.CeldaTexto(UnirConBlancos({r.m_direccion, r.m_piso})) + hoja.CeldaTexto(r.m_nom_arrendatario) +
         hoja.CeldaTexto(UnirConBlancos({r.m_doc_arrendatario_tipo, r.m_doc_arrendatario_num})) +
         hoja.CeldaTexto(UnirConBlancos({r.m_banco, r.m_sucursal, r.m_dc, r.m_ccc})) + hoja.CeldaMoneda(r.m_renta) +
         hoja.CeldaTexto(r.m_otro_concepto1) + hoja.CeldaMoneda(r.m_otro_importe1) +
         hoja.CeldaTexto(r.m_otro_concepto2) + hoja.CeldaMoneda(r.m_otro_importe2) +
         hoja.CeldaTexto(r.m_otro_concepto3) + hoja.CeldaMoneda(r.m_otro_importe3) +
         hoja.CeldaMoneda(r.m_iva) + hoja.CeldaMoneda(r.m_irpf) + hoja.CeldaMoneda(total) +
         hoja.CeldaTexto(r.m_notas) + L"\n";
}

// The sums are formulas relative to this row. With 3 receipts the titles are row 1, the receipts
// rows 2 to 4 and this is row 5, so the range goes from R[-4] to R[-1]. It takes in the title row,
// whose text SUM passes over, and therefore still covers a row when there are no receipts.
wxString FilaTotales(const CHojaCalculoXML& hoja, int recibos) {
  wxString celdas = hoja.CeldaTexto("Total");
  for (int c = 1; c < 18; ++c)
    celdas += EsImporte(c) ? hoja.CeldaTotal(-(recibos + 1), -1, "sMoneda") : hoja.CeldaTexto(wxString());
  return celdas + "\n";
}

}  // namespace

// Leaves Workbook open for the sheets; CierreLibro closes it. The cells refer to the styles by ID,
// so sFecha and sMoneda must keep the same names here and in CeldaFecha, CeldaMoneda and
// FilaTotales.
wxString CHojaCalculoXML::CabeceraLibro() const {
  return Linea(0, "<?xml version=\"1.0\"?>") + Linea(0, "<?mso-application progid=\"Excel.Sheet\"?>") +
         Linea(0, "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"") +
         Linea(1, "xmlns:o=\"urn:schemas-microsoft-com:office:office\"") +
         Linea(1, "xmlns:x=\"urn:schemas-microsoft-com:office:excel\"") +
         Linea(1, "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"") +
         Linea(1, "xmlns:html=\"http://www.w3.org/TR/REC-html40\">") + Linea(1, "<Styles>") +
         Linea(2, "<Style ss:ID=\"Default\" ss:Name=\"Normal\">") + Linea(3, "<Alignment ss:Vertical=\"Bottom\"/>") +
         Linea(3, "<Borders/>") + Linea(3, "<Font ss:FontName=\"Arial\"/>") + Linea(3, "<Interior/>") +
         Linea(3, "<NumberFormat/>") + Linea(3, "<Protection/>") + Linea(2, "</Style>") +
         Linea(3, "<Style ss:ID=\"sFecha\">") + Linea(4, "<NumberFormat ss:Format=\"Short Date\" />") +
         Linea(2, "</Style>") + Linea(3, "<Style ss:ID=\"sMoneda\">") +
         Linea(4, wxString::FromUTF8("<NumberFormat ss:Format=\"#,##0.00\\ &quot;€&quot;\" />")) +
         Linea(2, "</Style>") + Linea(3, "<Style ss:ID=\"sTitulo\">") +
         Linea(4, "<Alignment ss:Horizontal=\"Center\" />") + Linea(4, "<Font ss:Bold=\"1\" />") +
         Linea(2, "</Style>") + Linea(3, "<Style ss:ID=\"sTotal\">") +
         Linea(4, "<Alignment ss:Horizontal=\"Left\" />") + Linea(4, "<Font ss:Bold=\"1\" />") +
         Linea(2, "</Style>") + Linea(1, "</Styles>");
}

// `filas` must count the title and totals rows too, since it is declared before any row is
// written. `nombre` goes into the attribute unescaped, so it must not hold markup characters or
// quotes.
wxString CHojaCalculoXML::AbrirHoja(const wxString& nombre, int columnas, int filas) const {
  return Linea(2, wxString::Format("<Worksheet ss:Name=\"%s\">", nombre)) +
         Linea(2, wxString::Format("<Table ss:ExpandedColumnCount=\"%d\" ss:ExpandedRowCount=\"%d\" "
                                   "x:FullColumns=\"1\" x:FullRows=\"1\" ss:DefaultColumnWidth=\"60\">",
                                   columnas, filas));
}

// Closes the two elements AbrirHoja left open, the inner one first.
wxString CHojaCalculoXML::CerrarHoja() const { return Linea(2, "</Table>") + Linea(1, "</Worksheet>"); }

wxString CHojaCalculoXML::Fila(const wxString& celdas) const {
  return Linea(0, L"<Row>") + celdas + Linea(0, L"</Row>");
}

// `valor` and `atributos` go in as they are, so the caller escapes them. The attributes land on
// Data when there is no style and on Cell when there is one; a formula belongs to Cell, so a cell
// with a formula needs a style.
wxString CHojaCalculoXML::Celda(const wxString& estilo, const wxString& tipo, const wxString& valor,
                                const wxString& atributos) const {
  wxString celda;
  celda.reserve(64 + valor.length());
  if (estilo.empty()) {
    celda << L"<Cell><Data ss:Type=\"" << tipo << L"\" " << atributos << L">" << valor << L"</Data></Cell>";
  } else {
    celda << L"<Cell ss:StyleID=\"" << estilo << L"\" " << atributos << L"><Data ss:Type=\"" << tipo << L"\">"
          << valor << L"</Data></Cell>";
  }
  return Linea(0, celda);
}

// The one cell builder that escapes its value, so free text from the database must come through
// here.
wxString CHojaCalculoXML::CeldaTexto(const wxString& texto) const {
  return Celda(wxString(), L"String", Escapar(texto), wxString());
}

wxString CHojaCalculoXML::CeldaFecha(const COleDateTime& fecha) const {
  // A date that is null or invalid becomes an empty text cell, because a DateTime cell needs a
  // real date as its value.
  if (fecha.GetStatus() != COleDateTime::valid) return CeldaTexto(wxString());
  return CeldaFecha(FechaAFormatoXML(fecha));
}

wxString CHojaCalculoXML::CeldaFecha(const wxString& valor) const {
  return Celda(L"sFecha", L"DateTime", valor, wxString());
}

wxString CHojaCalculoXML::CeldaMoneda(const COleCurrency& importe) const { return CeldaMoneda(ImporteSql(importe)); }

// `valor` must be a bare number: the euro sign and the two decimals come from the sMoneda format,
// not from the text.
wxString CHojaCalculoXML::CeldaMoneda(const wxString& valor) const {
  return Celda(L"sMoneda", L"Number", valor, wxString());
}

// Both rows are offsets from the cell's own row, negative for those above it, and the column is
// the cell's own. The 0 is just the stored value; the spreadsheet program works out the sum from
// the formula.
wxString CHojaCalculoXML::CeldaTotal(int primero, int ultimo, const wxString& estilo) const {
  return Celda(estilo, "Number", "0", wxString::Format("ss:Formula=\"=SUM(R[%d]C:R[%d]C)\"", primero, ultimo));
}

wxString CHojaCalculoXML::CierreLibro() const { return Linea(0, "</Workbook>"); }

// Low byte first, to agree with the byte order mark written at the start of the file. The euro
// sign, U+20AC, becomes the bytes AC 20.
std::string TextoUtf16(const wxString& texto) {
  std::string bytes;
  bytes.reserve(texto.length() * 2);
  auto unidad = [&bytes](std::uint32_t u) {
    bytes += static_cast<char>(u & 0xFF);
    bytes += static_cast<char>((u >> 8) & 0xFF);
  };
  for (wxUniChar c : texto) {
    std::uint32_t cp = c.GetValue();
    // Beyond U+FFFF a character takes two units. For U+1F600 the remainder is F600: its upper
    // bits, 3D, give D83D and its lower ten, 200, give DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      unidad(0xD800 + (cp >> 10));
      unidad(0xDC00 + (cp & 0x3FF));
    } else {
      unidad(cp);
    }
  }
  return bytes;
}

bool EscribirTextoUnicode(int fd, const wxString& texto) {
  const std::string bytes = TextoUtf16(texto);
  return EscribirTodo(fd, bytes.data(), bytes.size());
}

// Moves the caller's recordset, which is left past its last row after a full export. Returns false
// with a reason in `avisos`, except for a database error, which is raised.
bool ExportarFacturacionXml(const wxString& ruta, CEmisionReciboSet* recibos, Avisos& avisos) {
  if (!recibos) {
    avisos.push_back("No hay recibos que exportar.");
    return false;
  }
  if (recibos->IsEOF() && recibos->IsBOF()) {
    avisos.push_back("No hay recibos o facturas para este rango de fechas.");
    return false;
  }
  const CHojaCalculoXML hoja;
  // Set inside the callback and read after ReemplazarFichero returns, to tell apart a callback
  // that was not reached, a failed write and a failure after everything was written.
  bool empezado = false, completo = false, sinEscribir = false;
  std::optional<CDaoException> errorBase;
  auto escribir = [&](int fd, const std::string&, wxString&) {
    empezado = true;
    // Records the outcome of each write, so that a false from the callback can later be told from
    // a database error.
    auto texto = [&](const wxString& t) {
      sinEscribir = !EscribirTextoUnicode(fd, t);
      return !sinEscribir;
    };
    // The XML declaration names no encoding, so this mark is what tells a reader that the text is
    // UTF-16, low byte first.
    static const char kMarcaOrden[] = {'\xFF', '\xFE'};
    if (!EscribirTodo(fd, kMarcaOrden, sizeof kMarcaOrden)) {
      sinEscribir = true;
      return false;
    }
    if (!texto(hoja.CabeceraLibro())) return false;
    try {
      // Counted first: the sheet start says how many rows follow. Once at
      // its last row the set knows them all without reading each.
      recibos->MoveLast();
      // n + 2 allows for the title and totals rows: 3 receipts declare 5 rows. The same n sets the
      // reach of the sums, so both depend on the loop below writing exactly n receipts.
      const int n = static_cast<int>(recibos->GetRecordCount());
      if (!texto(hoja.AbrirHoja("Informe", 18, n + 2))) return false;
      if (!texto(hoja.Fila(FilaTitulos(hoja)))) return false;
      for (recibos->MoveFirst(); !recibos->IsEOF(); recibos->MoveNext())
        if (!texto(hoja.Fila(FilaRecibo(hoja, *recibos)))) return false;
      if (!texto(hoja.Fila(FilaTotales(hoja, n)))) return false;
    } catch (const CDaoException& e) {
      // A row that cannot be read ends the export: the workbook would miss
      // it. The error goes on once the unfinished file is gone.
      errorBase = e;
      // The exception is kept rather than let through ReemplazarFichero, which gets a plain false
      // and can finish its own work first.
      return false;
    }
    if (!texto(hoja.CerrarHoja() + hoja.CierreLibro())) return false;
    completo = true;
    return true;
  };
  OpcionesReemplazo opciones;
  opciones.prefijo = "hoja-xml";
  opciones.modo = ModoFicheroUsuario();
  opciones.conservarModo = true;
  FalloReemplazo fallo;
  if (ReemplazarFichero(ruta.utf8_string(), opciones, escribir, &fallo)) return true;
  // Comes before the messages because a read error matches none of them: writing had begun, no
  // write failed and the document was not complete.
  if (errorBase) throw *errorBase;
  // Only the creation failure carries the system's cause. A document completed but still not in
  // place is reported as an error on closing.
  if (fallo.paso == FalloReemplazo::crear)
    avisos.push_back(wxString("Error al crear el archivo:") + TextoCausaFichero(CausaErrorFichero(fallo.numero)));
  else if (sinEscribir || !empezado)
    avisos.push_back("Error al escribir el fichero.");
  else if (completo)
    avisos.push_back("Error al cerrar el fichero.");
  return false;
}
