#include "bank/hoja_calculo_temporal.h"

#include "bank/export_excel.h"
#include "common/ficheros.h"
#include "db/emision_recibo_set.h"
#include "platform/shell.h"

bool VerEnHojaCalculo(const std::function<int(const wxString& ruta)>& exportar) {
  const wxString ruta = ObtenerNombreFicheroLibre("temp", "xlsx");
  if (exportar(ruta) != 1) {
    BorrarFichero(ruta);
    return false;
  }
  AbrirConShell(ruta, ObtenerCarpetaDatos(wxString()));
  return true;
}

bool VerFacturacionEnHojaCalculo(CEmisionReciboSet* recibos) {
  return VerEnHojaCalculo([recibos](const wxString& ruta) { return ExportarFacturacionExcel(ruta, recibos); });
}

bool VerTablaTrabajoEnHojaCalculo(CDaoDatabase* pDB) {
  CEmisionReciboSet recibos(pDB, wxString());
  if (!recibos.IsOpen() || (recibos.IsBOF() && recibos.IsEOF())) return false;
  return VerFacturacionEnHojaCalculo(&recibos);
}

bool VerClientesEnHojaCalculo(CInmuebleSet* clientes) {
  return VerEnHojaCalculo([clientes](const wxString& ruta) { return ExportarClientesExcel(ruta, clientes); });
}
