/*
 * Exports rows to a workbook under a free name and hands it to the desktop, with one shared path
 * for receipts and clients. The public functions only choose the rows and the exporter;
 * VerEnHojaCalculo reserves the name, runs the exporter and opens the result. The name is reserved
 * before anything is written, so an export that reports failure or raises a database error has to
 * free it again.
 */
#include "bank/hoja_calculo_temporal.h"

#include "bank/export_excel.h"
#include "common/ficheros.h"
#include "db/emision_recibo_set.h"
#include "platform/dao/dao.h"
#include "platform/shell.h"

wxString MensajeHojaCalculoSinPrograma(const wxString& ruta) {
  return wxString::FromUTF8("La hoja de cálculo se ha guardado en:\n") + ruta +
         wxString::FromUTF8("\n\nNo se ha encontrado ningún programa que la abra. Si quiere "
                            "conservarla, cópiela a otra carpeta: la próxima hoja de cálculo "
                            "que se vea la sustituye.");
}

// The exporter runs within this call, so the lambdas passed in may hold plain pointers to the
// caller's recordset. `avisarLuego` may be needed after the return, which is why the last lambda
// copies it and the path.
bool VerEnHojaCalculo(const std::function<int(const wxString& ruta, Avisos& avisos)>& exportar, Avisos& avisos,
                      const AvisoLuego& avisarLuego) {
  const wxString ruta = ObtenerNombreFicheroLibre("temp", "xlsx");
  int escrito = 0;
  try {
    escrito = exportar(ruta, avisos);
  } catch (const CDaoException&) {
    BorrarFichero(ruta);
    throw;
  }
  // Only 1 counts as written; with any other result the reserved file goes and the desktop is not
  // called.
  if (escrito != 1) {
    BorrarFichero(ruta);
    return false;
  }
  // A desktop without a spreadsheet program opens nothing and says nothing:
  // the user at least learns where the workbook is.
  AbrirConShell(ruta, ObtenerCarpetaDatos(wxString()), [ruta, avisarLuego] {
    // An empty `avisarLuego` is accepted; the user is then not told where the workbook is.
    if (avisarLuego) avisarLuego(MensajeHojaCalculoSinPrograma(ruta));
  });
  return true;
}

bool VerFacturacionEnHojaCalculo(CEmisionReciboSet* recibos, Avisos& avisos, const AvisoLuego& avisarLuego) {
  return VerEnHojaCalculo(
      [recibos](const wxString& ruta, Avisos& a) { return ExportarFacturacionExcel(ruta, recibos, a); }, avisos,
      avisarLuego);
}

bool VerTablaTrabajoEnHojaCalculo(CDaoDatabase* pDB, Avisos& avisos, const AvisoLuego& avisarLuego) {
  CEmisionReciboSet recibos(pDB, wxString());
  // Both ends at once means no rows. The local recordset can end with this function because the
  // export has finished reading it by then.
  if (!recibos.IsOpen() || (recibos.IsBOF() && recibos.IsEOF())) return false;
  return VerFacturacionEnHojaCalculo(&recibos, avisos, avisarLuego);
}

bool VerClientesEnHojaCalculo(CInmuebleSet* clientes, Avisos& avisos, const AvisoLuego& avisarLuego) {
  return VerEnHojaCalculo(
      [clientes](const wxString& ruta, Avisos& a) { return ExportarClientesExcel(ruta, clientes, a); }, avisos,
      avisarLuego);
}
