#pragma once
// Commands of the billing dialogs whose work belongs to the printing, bank,
// spreadsheet, listing and report parts of the program. The dialogs call
// exactly these functions; each lives in a file of its own in billing/
// (named after it). The prints, the listing, the bank file and the
// spreadsheets are there; the report window does nothing until its part
// fills it.
//
// None of them may let an exception out, and each shows its own messages.
#include <vector>

#include <wx/string.h>

#include "platform/ole_datetime.h"

class wxWindow;
class CDaoDatabase;
class CEmisionReciboSet;
class CPropietarioSet;

// --- billing-run list (CFacturacionesDlg) ----------------------------------
// `lineaSeleccionada` is the selected line of the list as it stands (empty
// when the list holds no run); FechaDeLineaFacturacion (facturaciones.h)
// gives the run date.

// "Ficheros Banco" (1196): the bank-file run of the selected run: the
// collection-date dialog, the work table filled with the issuer's bank
// receipts, the review in bank mode (listing mode 2, EsImpresion false),
// the write-back and the SEPA file. (comando_ficheros_banco.cpp)
void EjecutarFicherosBanco(wxWindow* padre, CDaoDatabase* pDB, const wxString& lineaSeleccionada);

// "Imprimir" (1197): the paper receipts of the selected run's month, after a
// review (listing mode 3, EsImpresion true) in which only the receipts on
// paper start selected. (comando_imprimir_facturacion.cpp)
void EjecutarImprimirFacturacion(wxWindow* padre, CDaoDatabase* pDB,
                                 const wxString& lineaSeleccionada);

// "Ver en Hoja de Cálculo" (1180): the month's receipts as a spreadsheet
// opened for viewing. (comando_hoja_calculo_facturacion.cpp)
void EjecutarHojaCalculoFacturacion(wxWindow* padre, CDaoDatabase* pDB,
                                    const wxString& lineaSeleccionada);

// "Ver" (1160), after the list has filled the work table with the run's
// month and checked that it has rows: the report window of the month billing
// (report type 4) over the work table, for the run of `fechaFacturacion`.
// Nothing is written back. (comando_informe_facturacion.cpp)
void MostrarInformeFacturacion(wxWindow* padre, CDaoDatabase* pDB,
                               const COleDateTime& fechaFacturacion);

// --- review list (CModificacionesFacturacionBancoDlg) ----------------------
// `recibos` is the review's own set over the work table; its k-th row (from
// 0) is row k of the list, and `incluidas[k]` is that row's inclusion as the
// user left it (not the stored mark). The set may be left anywhere; the
// review positions it again before using it.

// "Imprimir Informe" (1166) and the menu's "Imprimir" (1108): the printed
// listing of the included rows in the layout of `modo` (2 bank listing,
// 3 billing listing). (comando_listado_revision.cpp)
void ImprimirInformeRevision(wxWindow* padre, CDaoDatabase* pDB, int modo,
                             CEmisionReciboSet* recibos, const std::vector<bool>& incluidas);

// "Factura A4" (1448): one A4 invoice page per included row, after the print
// setup; every row's issuer is looked up, included or not, and a missing
// one stops the job with "propietario erróneo no encontrado".
// (comando_imprimir_recibos.cpp)
void ImprimirFacturasRevision(wxWindow* padre, CDaoDatabase* pDB, CEmisionReciboSet* recibos,
                              const std::vector<bool>& incluidas);

// --- client's receipt history (CFacturacionesInmueble2Dlg) -----------------

// "Ver en Hoja de Cálculo" (1167): the receipts of the work table (the
// client's) as a spreadsheet opened for viewing; the history's own set is
// not moved. (comando_hoja_calculo_historial.cpp)
void EjecutarHojaCalculoHistorial(wxWindow* padre, CDaoDatabase* pDB);

// --- receipt editor (CModificarReciboDlg) -----------------------------------
// `recibo` stands on the edited receipt with the values on screen in its
// members (not saved); `emisor` stands on the receipt's issuer, already
// found by name. (comando_imprimir_recibos.cpp)

// "Imprimir Recibo" (1088): that receipt on paper, one page.
void ImprimirReciboEditado(wxWindow* padre, CDaoDatabase* pDB, const CEmisionReciboSet& recibo,
                           const CPropietarioSet& emisor);
// "Imprimir Factura Tamaño A4" (1089): that receipt as an A4 invoice.
void ImprimirFacturaEditada(wxWindow* padre, CDaoDatabase* pDB, const CEmisionReciboSet& recibo,
                            const CPropietarioSet& emisor);
