/*
 * Runs single statements, turns their failures into readable text, and builds small pieces of SQL:
 * date values, a sort clause and a row copy. The EjecutarSQL overloads meet in Ejecutar, which
 * catches database errors and either drops them or adds them, worded by ErrorSQL, to a list.
 */
#include "db/sql.h"

#include <cstdio>

#include "platform/mensajes.h"
#include "platform/registro.h"

void EjecutarSQL(CDaoDatabase* pDB, const wxString& sql, bool bMostrarError) {
  EjecutarSQL(pDB, sql, std::vector<COleVariant>{}, bMostrarError);
}

namespace {

void Ejecutar(CDaoDatabase* pDB, const wxString& sql, const std::vector<COleVariant>& parametros,
              ErroresBase* errores) {
  try {
    // Thrown inside the try, so a null database is reported the same way as a failed statement.
    if (!pDB) throw CDaoException(DAO_ERROR_OBJETO_CERRADO, "No hay base de datos.");
    pDB->Execute(sql, parametros, dbFailOnError);
  } catch (const CDaoException& e) {
    if (errores) errores->push_back(ErrorSQL(sql, e));
  }
}

}  // namespace

void EjecutarSQL(CDaoDatabase* pDB, const wxString& sql, const std::vector<COleVariant>& parametros,
                 bool bMostrarError) {
  ErroresBase errores;
  Ejecutar(pDB, sql, parametros, bMostrarError ? &errores : nullptr);
  // Without bMostrarError the list stays empty and the failure leaves no trace, not even on
  // standard error.
  for (const CDaoException& e : errores) AfxMessageBox(e.GetDescription());
}

void EjecutarSQL(CDaoDatabase* pDB, const wxString& sql, ErroresBase& errores) {
  Ejecutar(pDB, sql, {}, &errores);
}

CDaoException ErrorSQL(const wxString& sql, const CDaoException& e) {
  // A long statement (a whole CREATE TABLE) would make a box taller than
  // the screen: the box shows its beginning, the whole goes to standard
  // error for whoever looks into the failure.
  constexpr size_t kLargoEnCaja = 80;
  wxString enCaja = sql;
  if (enCaja.length() > kLargoEnCaja) {
    enCaja = enCaja.Left(kLargoEnCaja) + wxString::FromUTF8("…");
    std::fprintf(stderr, "Error Sql: %s\n%s\n", sql.utf8_string().c_str(),
                 e.GetDescription().utf8_string().c_str());
  }
  // The statement goes in as an argument, so a percent sign in it (LIKE 'a%') is not read as a
  // format. Code and m_scode pass on unchanged.
  return CDaoException(e.GetErrorCode(), wxString::Format("Error Sql: %s\n%s", enCaja, e.GetDescription()),
                       e.m_scode);
}

int ContarRegistros(CDaoRecordset* pRS) {
  if (!pRS || !pRS->IsOpen()) return 0;
  // A set standing on row 2 of 3 is rewound here, counted to 3 and left on row 1.
  if (!pRS->IsBOF()) pRS->MoveFirst();
  int n = 0;
  // A set at BOF and EOF has no rows; one at BOF only starts on its first move.
  if (pRS->IsBOF() && !pRS->IsEOF()) pRS->MoveFirst();
  while (!pRS->IsEOF()) {
    ++n;
    pRS->MoveNext();
  }
  if (!pRS->IsBOF()) pRS->MoveFirst();
  return n;
}

COleVariant ValorFechaSQL(const COleDateTime& fecha) {
  // An invalid date becomes a null value, which FormatearFechaSQL writes as the bare word NULL.
  if (fecha.GetStatus() != COleDateTime::valid) return COleVariant();
  return COleVariant(COleDateTime(fecha.GetYear(), fecha.GetMonth(), fecha.GetDay(), 0, 0, 0));
}

wxString FormatearFechaSQL(const COleDateTime& fecha) {
  const COleVariant v = ValorFechaSQL(fecha);
  if (v.EsNulo()) return "NULL";
  return EscaparLiteral(v.ComoFecha().FormatoIso());
}

wxString ObtenerOrdenRecibos() {
  switch (LeerRegistroEntero("Recibo", "OrdenarRecibos", 1)) {
    case 2: return " ORDER BY nom_arrendatario COLLATE TEXTO ASC ";
    case 3: return " ORDER BY direccion COLLATE TEXTO ASC ";
    case 4: return " ORDER BY codref COLLATE TEXTO DESC ";
    // Takes 1 and any number without a case above.
    default: return " ORDER BY numero_recibo DESC ";
  }
}

wxString SqlCopiarFilas(CDaoDatabase* pDB, const wxString& destino, const wxString& origen,
                        const wxString& resto) {
  const wxString lista = pDB->ListaColumnas(destino);
  // One list serves both sides, so origen must have every column of destino. Question marks in
  // resto are left for the caller to bind.
  wxString sql = "INSERT INTO " + destino + " (" + lista + ") SELECT " + lista + " FROM " + origen;
  if (!resto.empty()) sql += " " + resto;
  return sql + ";";
}
