/*
 * Turns the filters of the export dialog into SQL against the open database. One group of
 * functions empties and refills the look-up tables from `inmueble`, and the readers copy those
 * tables row by row into the caller's vector. The last two functions build the parameterised copy
 * of the chosen receipts and run it on an emptied work table. The functions hold no state between
 * calls, so what a reader returns depends on which refill of the look-up tables ran last.
 */
#include "bank/exportacion_facturacion.h"

#include "db/tabla_trabajo.h"
#include "common/fechas.h"
#include "common/textos.h"
#include "db/direccion_set.h"
#include "db/esquema.h"
#include "db/localidad_set.h"
#include "db/propietario_set.h"
#include "db/recordset_tipado.h"
#include "db/sql.h"
#include "platform/dao/dao.h"

// The `extern` declaration in the header must be visible here: a const at namespace scope would
// otherwise be private to this file and the dialog would not link.
const char* const kTodos = "TODOS";

namespace {

// Every direct statement here passes through this check, so a null database raises the same
// exception type as a failed statement and callers need one handler.
void Ejecutar(CDaoDatabase* pDB, const wxString& sql, const std::vector<COleVariant>& parametros = {}) {
  if (!pDB) throw CDaoException(DAO_ERROR_OBJETO_CERRADO, "No hay base de datos.");
  pDB->Execute(sql, parametros, dbFailOnError);
}

// Every row of a look-up set, through `leer`, which takes the current row,
// added to `filas`. False for a set that did not open; a failed move raises
// with what was read until then in `filas`.
template <class Set, class Leer>
bool LeerFilas(Set& set, Leer leer, std::vector<wxString>& filas) {
  if (!set.IsOpen()) return false;
  while (!set.IsEOF()) {
    filas.push_back(leer(set));
    set.MoveNext();
  }
  return true;
}

// The addresses the look-up table takes: an empty one names no street.
const char* const kDireccionesSinVacias = "direccion IS NOT NULL AND direccion <> ''";

}  // namespace

wxString TextoFiltro(const wxString& texto) { return texto == kTodos ? wxString() : texto; }

bool RangoExportacion(const wxString& mesDesde, int anioDesde, const wxString& mesHasta, int anioHasta,
                      COleDateTime& desde, COleDateTime& hasta) {
  // MesANumero gives 0 for a text that is no month. Both outputs are assigned only after all
  // checks pass, so a refused range leaves the caller's dates alone. ENERO 2024 to FEBRERO 2024
  // gives 1 January to 29 February 2024.
  const int primero = MesANumero(mesDesde), ultimo = MesANumero(mesHasta);
  if (primero == 0 || ultimo == 0) return false;
  COleDateTime inicio, fin;
  if (inicio.SetDate(anioDesde, primero, 1) != 0 || fin.SetDate(anioHasta, ultimo, 1) != 0) return false;
  desde = inicio;
  hasta = UltimoDiaDelMes(fin);
  return true;
}

void ReconstruirTablasBusqueda(CDaoDatabase* pDB) {
  Ejecutar(pDB, "DELETE FROM localidad;");
  Ejecutar(pDB, "DELETE FROM direccion;");
  Ejecutar(pDB,
           "INSERT INTO localidad (localidad) SELECT DISTINCT localidad COLLATE TEXTO FROM inmueble "
           "WHERE localidad IS NOT NULL;");
  // The leading wxString is needed because two plain C strings cannot be joined with +.
  Ejecutar(pDB, wxString("INSERT INTO direccion (direccion) SELECT DISTINCT direccion COLLATE TEXTO FROM inmueble "
                         "WHERE ") + kDireccionesSinVacias + ";");
}

void LlenarDireccionesDeLocalidad(CDaoDatabase* pDB, const wxString& localidad, const wxString& propietario) {
  Ejecutar(pDB, "DELETE FROM direccion;");
  wxString sql = wxString("INSERT INTO direccion (direccion) SELECT DISTINCT direccion COLLATE TEXTO FROM inmueble "
                          "WHERE ") + kDireccionesSinVacias + " AND localidad = ? COLLATE TEXTO";
  // The town is bound first because its ? comes first in the text; the issuer's condition and
  // value are then appended together, which keeps the two in step.
  std::vector<COleVariant> parametros{COleVariant(localidad)};
  if (!propietario.empty()) {
    sql += " AND arrendador = ? COLLATE TEXTO";
    parametros.emplace_back(propietario);
  }
  Ejecutar(pDB, sql + ";", parametros);
}

bool LeerPropietarios(CDaoDatabase* pDB, std::vector<wxString>& filas) {
  CPropietarioSet set(pDB);
  return LeerFilas(set, [](const CPropietarioSet& s) { return s.m_nombre; }, filas);
}

bool LeerLocalidades(CDaoDatabase* pDB, std::vector<wxString>& filas) {
  CLocalidadSet set(pDB);
  return LeerFilas(set, [](const CLocalidadSet& s) { return s.m_localidad; }, filas);
}

bool LeerDirecciones(CDaoDatabase* pDB, std::vector<wxString>& filas) {
  CDireccionSet set(pDB);
  return LeerFilas(set, [](const CDireccionSet& s) { return s.m_direccion; }, filas);
}

bool PisosDeDireccion(CDaoDatabase* pDB, const wxString& direccion, std::vector<wxString>& pisos) {
  if (!pDB) return false;
  CDaoRecordset set(pDB);
  set.Open(dbOpenSnapshot, "SELECT piso FROM inmueble WHERE direccion = ? COLLATE TEXTO ORDER BY ref;",
           {COleVariant(direccion)});
  // Floors are not made distinct: two clients on the same floor of one address give two entries.
  for (; !set.IsEOF(); set.MoveNext()) pisos.push_back(set.GetFieldValue(0).ComoTexto());
  return true;
}

wxString SqlLlenarEmisionReciboExportacion(CDaoDatabase* pDB, const FiltrosExportacion& filtros,
                                           std::vector<COleVariant>& parametros) {
  parametros.clear();
  wxString condicion;
  // Column names come from this fixed list, while the user's texts travel only as parameters.
  const std::pair<const char*, const wxString*> textos[] = {{"direccion", &filtros.direccion},
                                                            {"piso", &filtros.piso},
                                                            {"localidad", &filtros.localidad},
                                                            {"arrendador", &filtros.propietario}};
  for (const auto& [columna, valor] : textos) {
    if (valor->empty()) continue;
    // The trailing AND always finds the date condition after it. With only the floor "2" set, the
    // condition is the floor's, then the dates', with three parameters; with no filter, just the
    // two dates remain.
    condicion += wxString("recibo.") + columna + " = ? COLLATE TEXTO AND ";
    parametros.emplace_back(*valor);
  }
  condicion += "recibo.fecha_facturacion BETWEEN ? AND ?";
  parametros.push_back(ValorFechaSQL(filtros.desde));
  parametros.push_back(ValorFechaSQL(filtros.hasta));
  return SqlLlenarTablaTrabajo(pDB, condicion +
                                         " ORDER BY recibo.arrendador COLLATE TEXTO, recibo.localidad COLLATE TEXTO, "
                                         "recibo.direccion COLLATE TEXTO, recibo.piso COLLATE TEXTO, "
                                         "recibo.fecha_facturacion;");
}

void LlenarEmisionReciboExportacion(CDaoDatabase* pDB, const FiltrosExportacion& filtros,
                                    ErroresBase& avisos) {
  // Checked here because the emptying below comes before the first call to Ejecutar.
  if (!pDB) throw CDaoException(DAO_ERROR_OBJETO_CERRADO, "No hay base de datos.");
  std::vector<COleVariant> parametros;
  VaciarTablaTrabajo(pDB);
  // An older file gets the work table's columns in step with `recibo`'s.
  ActualizarTablas(pDB, avisos);
  const wxString sql = SqlLlenarEmisionReciboExportacion(pDB, filtros, parametros);
  Ejecutar(pDB, sql, parametros);
}
