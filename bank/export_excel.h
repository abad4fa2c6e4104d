#pragma once
// Receipts and clients written to a spreadsheet workbook.
//
// The exports speak to the workbook as to a database of tables: a
// connection text names the file, each export replaces its table
// (`facturacion` for receipts, `Clientes` for clients) and adds one row per
// record. The statements are built by the pure functions below; their values
// are the ones the workbook stores (LibroExcel, libro_excel.h), and a failed
// row statement is what the clients export shows. Dates go in as
// "#month/day/year#" and amounts as plain decimals with a point, rounded
// half away from zero to cents.
#include <array>
#include <initializer_list>

#include <wx/string.h>

#include "bank/libro_excel.h"
#include "platform/ole_currency.h"

class COleCurrency;
class COleDateTime;
class CEmisionReciboSet;
class CInmuebleSet;
struct CamposRecibo;
struct CamposInmueble;

// One row of each table: its values in column order, as the statements take
// them (dates as FechaSql makes them, amounts as ImporteSql, texts as they
// are stored).
using ValoresFacturacion = std::array<wxString, 19>;
using ValoresCliente = std::array<wxString, 21>;

// The columns of the two tables, in order.
const std::vector<ColumnaLibro>& ColumnasFacturacion();
const std::vector<ColumnaLibro>& ColumnasClientes();

// The connection text that creates the workbook at `ruta` (taken as given).
wxString CadenaConexionExcel(const wxString& ruta);

wxString SqlBorrarTablaFacturacion();  // "DROP TABLE facturacion;"
wxString SqlCrearTablaFacturacion();
wxString SqlInsertarFacturacion(const ValoresFacturacion& valores);
wxString SqlBorrarTablaClientes();     // "DROP TABLE Clientes;"
wxString SqlCrearTablaClientes();
wxString SqlInsertarCliente(const ValoresCliente& valores);

// "#3/5/2024#" for 5 March 2024 (month, day, year, no leading zeros);
// "#-1/-1/-1#" for a null or invalid date.
wxString FechaSql(const COleDateTime& fecha);
// "1234.57" for 1234.5678, "-2.00" for -1.995: rounded half away from zero
// to cents, no grouping. A null amount counts as 0.
wxString ImporteSql(const COleCurrency& importe);

// The parts joined by single blanks; an empty part keeps its blanks
// ("A", "", "B" give "A  B").
wxString UnirConBlancos(std::initializer_list<wxString> partes);

// The TOTAL of a row: the six amounts added by the rule of ImportesRecibo,
// except that an amount that is not valid counts as none, like a null one.
COleCurrency TotalImportes(const COleCurrency& renta, const COleCurrency& otro1, const COleCurrency& otro2,
                           const COleCurrency& otro3, const COleCurrency& iva, const COleCurrency& irpf);

// The values of one receipt row and one client row.
ValoresFacturacion FilaFacturacion(const CamposRecibo& recibo);
ValoresCliente FilaCliente(const CamposInmueble& cliente);

// Writes every row of `recibos`, from its first row, as the table
// `facturacion` of a new workbook at `ruta`; the set is left at its end.
// 1 when written; 0 after the message that says why: no set ("No hay
// recibos que exportar."), no row ("No hay recibos o facturas para este
// rango de fechas.", no file made), no workbook named ("Error al crear la
// hoja de cálculo."), a database error (its description) or a workbook
// error (its text). Nothing is left at `ruta` when it fails.
int ExportarFacturacionExcel(const wxString& ruta, CEmisionReciboSet* recibos);

// The same for every client of `clientes` as the table `Clientes`: 0
// silently for no set, a closed set or a set without rows; "Error al crear
// la hoja de cálculo." when the text names no workbook; a database error
// shows its description; any other error "Error al abrir la hoja de
// cálculo de los clientes." (on the way in) or "Error al escribir los
// clientes en la hoja de cálculo." and the last row statement built (while writing) before its
// own text; a workbook that cannot be written, its text alone.
int ExportarClientesExcel(const wxString& ruta, CInmuebleSet* clientes);
