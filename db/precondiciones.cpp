#include "db/precondiciones.h"

#include "platform/dao/dao.h"
#include "platform/mensajes.h"

namespace {

// A table counts as empty when a set on its first row stands at its start.
// Only that row is looked for: a set over the whole table would take the
// keys of a million clients for a yes or no. Each set lives for its own
// test only.
bool TablaVacia(CDaoDatabase* pDB, const wxString& tabla) {
  CDaoRecordset rs(pDB);
  rs.Open(dbOpenSnapshot, "SELECT 1 FROM " + tabla + " LIMIT 1;");
  const bool vacia = rs.IsBOF();
  rs.Close();
  return vacia;
}

}  // namespace

wxString MensajePrecondiciones(unsigned nivel, CDaoDatabase* pDB) {
  if (nivel >= NIVEL_BASE_ABIERTA && (pDB == nullptr || !pDB->IsOpen()))
    return "No hay base abierta: pulse Archivo / Nuevo o Abrir.";
  try {
    if (nivel >= NIVEL_EMISOR && TablaVacia(pDB, "propietario"))
      return "Es necesario que introduzca los datos del emisor de los recibos en datos";
    if (nivel >= NIVEL_CLIENTE && TablaVacia(pDB, "inmueble"))
      return "Es necesario que introduzca primero un cliente";
    if ((nivel & NIVEL_RECIBO) && TablaVacia(pDB, "recibo"))
      return "Es necesario que introduzca primero un recibo";
    if ((nivel & NIVEL_EMISION) && TablaVacia(pDB, "emision_recibo"))
      return wxString::FromUTF8("No hay recibos y/o facturas en la sección actual.");
  } catch (const CDaoException& e) {
    return e.GetDescription().empty() ? wxString("Error en la base de datos") : e.GetDescription();
  }
  return wxString();
}

bool ComprobarPrecondiciones(unsigned nivel, CDaoDatabase* pDB) {
  const wxString mensaje = MensajePrecondiciones(nivel, pDB);
  if (mensaje.empty()) return true;
  AfxMessageBox(mensaje);
  return false;
}
