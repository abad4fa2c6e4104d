#pragma once
// What every typed record set does when it is built and destroyed: check the
// database, open itself, and tell the user what went wrong instead of letting
// an error out of a constructor or destructor.
#include <vector>

#include <wx/string.h>

#include "platform/dao/dao.h"

// Opens rs (whose members the caller has already given their start values)
// as nOpenType on sql. With no database the user sees "No hay Base", with a
// closed one "No hay Base abierta", and when the open fails first
// avisoPrevio (when not empty) and then the engine's description. The set
// stays closed in all three cases; callers test IsOpen.
void AbrirRecordsetTipado(CDaoRecordset& rs, int nOpenType, const wxString& sql,
                          const wxString& avisoPrevio = wxString());
// The same for a query whose `?` stand for `parametros`.
void AbrirRecordsetTipado(CDaoRecordset& rs, int nOpenType, const wxString& sql,
                          const std::vector<COleVariant>& parametros,
                          const wxString& avisoPrevio = wxString());

// Closes rs through the base's Close when it is open; an error is shown and goes no further. For
// destructors and for the callers that must not see an exception.
void CerrarRecordsetSinExcepcion(CDaoRecordset& rs);

// What the user reads of a database error: its description, or a general
// text when the engine gave none.
wxString TextoErrorBase(const CDaoException& e);
// The box through which windows and the sets show a database error, with
// that text.
void MostrarErrorBase(const CDaoException& e);

// Database errors met, in order, by work that goes on after an error (a
// report made of the rows read until then, a row taken up again after an
// undone store); the window shows them once the work is done.
using ErroresBase = std::vector<CDaoException>;
// Shows each of `errores`, in order, through MostrarErrorBase. FALSE when
// there was any.
bool MostrarErroresBase(const ErroresBase& errores);

// Saves the pending row of rs. A database error is shown and gives FALSE; the
// row then stays pending.
bool GuardarMostrandoError(CDaoRecordset& rs);

// Runs `paso`; a database error it raises is shown and gives FALSE.
template <class Paso>
bool EjecutarMostrandoError(Paso paso) {
  try {
    paso();
  } catch (const CDaoException& e) {
    MostrarErrorBase(e);
    return false;
  }
  return true;
}

// After a save: stands rs on the first row, from the top, for which
// `esLaGuardada()` holds, or past the last row when none does. A database
// error is shown and gives FALSE.
template <class Condicion>
bool VolverAFilaGuardada(CDaoRecordset& rs, Condicion esLaGuardada) {
  try {
    rs.MoveFirst();
    while (!rs.IsEOF() && !esLaGuardada()) rs.MoveNext();
  } catch (const CDaoException& e) {
    MostrarErrorBase(e);
    return false;
  }
  return true;
}

// Stands rs on the first row, from the top, for which `encontrada()` holds
// (it looks at rs's members). FALSE past the last row, on an empty table (no
// message) or on a database error (shown).
template <class Condicion>
bool IrAPrimeraFilaQue(CDaoRecordset& rs, Condicion encontrada) {
  try {
    rs.MoveFirst();
  } catch (const CDaoException& e) {
    // An empty table simply has no such row.
    if (e.GetErrorCode() == DAO_ERROR_SIN_REGISTRO) return false;
    MostrarErrorBase(e);
    return false;
  }
  try {
    while (!rs.IsEOF()) {
      if (encontrada()) return true;
      rs.MoveNext();
    }
  } catch (const CDaoException& e) {
    MostrarErrorBase(e);
  }
  return false;
}

// The same walk for callers that show nothing: any database error, an empty
// table included, is simply FALSE.
template <class Condicion>
bool IrAPrimeraFilaQueSinAviso(CDaoRecordset& rs, Condicion encontrada) {
  try {
    rs.MoveFirst();
    while (!rs.IsEOF()) {
      if (encontrada()) return true;
      rs.MoveNext();
    }
  } catch (const CDaoException&) {
  }
  return false;
}
