#pragma once
// Receipts as an Excel 2003 XML workbook (SpreadsheetML): one sheet
// "Informe" with a row of titles, one row per receipt and a row of totals
// whose amount cells are sum formulas.
//
// The file is UTF-16 little-endian after the byte-order mark FF FE (which
// is why its declaration names no encoding); every line ends in CR LF, and
// each row's cell list in one more LF.
#include <string>

#include <wx/string.h>

#include "platform/mensajes.h"

class COleCurrency;
class COleDateTime;
class CEmisionReciboSet;

// The pieces of a workbook, each a new text; no state.
class CHojaCalculoXML {
 public:
  // The XML declaration, the Workbook start tag and the styles (sFecha,
  // sMoneda, sTitulo, sTotal).
  wxString CabeceraLibro() const;
  // The Worksheet and Table start tags.
  wxString AbrirHoja(const wxString& nombre, int columnas, int filas) const;
  wxString CerrarHoja() const;
  // "<Row>", the cells as given, "</Row>".
  wxString Fila(const wxString& celdas) const;
  // One cell line; an empty style gives the form without a style.
  wxString Celda(const wxString& estilo, const wxString& tipo, const wxString& valor,
                 const wxString& atributos) const;
  // A String cell; "&", "<" and ">" escaped.
  wxString CeldaTexto(const wxString& texto) const;
  // A DateTime cell of style sFecha ("2024-03-05T00:00:00.000"). A date
  // that is not valid gives an empty text cell instead, which every reader
  // takes.
  wxString CeldaFecha(const COleDateTime& fecha) const;
  wxString CeldaFecha(const wxString& valor) const;
  // A Number cell of style sMoneda ("-15.00"); a null amount reads 0.00.
  wxString CeldaMoneda(const COleCurrency& importe) const;
  wxString CeldaMoneda(const wxString& valor) const;
  // A Number cell adding its column from `primero` rows above to `ultimo`.
  wxString CeldaTotal(int primero, int ultimo, const wxString& estilo) const;
  wxString CierreLibro() const;
};

// The UTF-16LE bytes of a text (characters beyond the first 65536 as
// surrogate pairs), without byte-order mark or terminator.
std::string TextoUtf16(const wxString& texto);

// Appends the UTF-16LE bytes of the text to the open file. False after a
// failed write (errno says why).
bool EscribirTextoUnicode(int fd, const wxString& texto);

// Writes every row of `recibos`, from its first, to a new workbook at
// `ruta` (replacing a file of that name only once the workbook is complete)
// and leaves the set at its end. True when written. Otherwise `avisos`
// holds the one message that says why, and nothing is left at `ruta` (a
// file that was there stays as it was): no set ("No hay recibos que
// exportar."), no row ("No hay recibos o facturas para este rango de
// fechas."), a file that cannot be made ("Error al crear el archivo:" and
// the cause), a failed write ("Error al escribir el fichero."), a failed
// close ("Error al cerrar el fichero."). A database error while the rows
// are read raises, with nothing left at `ruta` either.
bool ExportarFacturacionXml(const wxString& ruta, CEmisionReciboSet* recibos, Avisos& avisos);
