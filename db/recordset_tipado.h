#pragma once
// What every typed record set does when it is built and destroyed: check the
// database, open itself, and tell the user what went wrong instead of letting
// an error out of a constructor or destructor.
#include <wx/string.h>

#include "platform/dao/dao.h"

// Opens rs (whose members the caller has already given their start values)
// as nOpenType on sql. With no database the user sees "No hay Base", with a
// closed one "No hay Base abierta", and when the open fails first
// avisoPrevio (when not empty) and then the engine's description. The set
// stays closed in all three cases; callers test IsOpen.
void AbrirRecordsetTipado(CDaoRecordset& rs, int nOpenType, const wxString& sql,
                          const wxString& avisoPrevio = wxString());

// Closes rs through the base's Close when it is open; an error is shown and goes no further. For
// destructors and for the callers that must not see an exception.
void CerrarRecordsetSinExcepcion(CDaoRecordset& rs);

// The box through which the sets show a database error: its description.
void MostrarErrorBase(const CDaoException& e);
