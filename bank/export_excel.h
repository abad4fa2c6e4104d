#pragma once
// Receipts and clients written to a spreadsheet workbook (LibroExcel,
// libro_excel.h): each export replaces its table (`facturacion` for
// receipts, `Clientes` for clients) and adds one typed row per record.
// Amounts are rounded half away from zero to cents.
#include <initializer_list>
#include <vector>

#include <wx/string.h>

#include "bank/libro_excel.h"
#include "platform/mensajes.h"
#include "platform/ole_currency.h"

class COleCurrency;
class CEmisionReciboSet;
class CInmuebleSet;
struct CamposRecibo;
struct CamposInmueble;

// The columns of the two tables, in order.
const std::vector<ColumnaLibro>& ColumnasFacturacion();
const std::vector<ColumnaLibro>& ColumnasClientes();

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

// One receipt row and one client row, in the order of their columns.
FilaLibro FilaFacturacion(const CamposRecibo& recibo);
FilaLibro FilaCliente(const CamposInmueble& cliente);

// Writes every row of `recibos`, from its first row, as the table
// `facturacion` of a new workbook at `ruta`; the set is left at its end.
// 1 when written; 0 with what the user is to be told in `avisos`: no set
// ("No hay recibos que exportar."), no row ("No hay recibos o facturas para
// este rango de fechas.", no file made), no workbook named ("Error al crear
// la hoja de cálculo.") or a workbook error, or any other (its text). A
// database error raises. Nothing is left at `ruta` when it fails. The rows
// go to the file as they are read, on as many sheets of `filasPorHoja` rows
// as they need (libro_excel.h).
int ExportarFacturacionExcel(const wxString& ruta, CEmisionReciboSet* recibos, Avisos& avisos,
                             long filasPorHoja = kFilasHojaLibro);

// The same for every client of `clientes` as the table `Clientes`: 0 and
// nothing to tell for no set, a closed set or a set without rows; "Error
// al crear la hoja de cálculo." for an empty path; a database error raises;
// any other error "Error al abrir la hoja de cálculo de los clientes." (on
// the way in) or "Error al escribir los clientes en la hoja de cálculo."
// (while writing) and then its own text; a workbook that cannot be
// written, its text alone.
int ExportarClientesExcel(const wxString& ruta, CInmuebleSet* clientes, Avisos& avisos,
                          long filasPorHoja = kFilasHojaLibro);
