#include "db/recordset_tipado.h"

#include <exception>

#include "platform/mensajes.h"

wxString TextoErrorBase(const CDaoException& e) {
  return e.GetDescription().empty() ? wxString("Error en la base de datos") : e.GetDescription();
}

void MostrarErrorBase(const CDaoException& e) { AfxMessageBox(TextoErrorBase(e)); }

bool MostrarErroresBase(const ErroresBase& errores) {
  for (const CDaoException& e : errores) MostrarErrorBase(e);
  return errores.empty();
}

void AbrirRecordsetTipado(CDaoRecordset& rs, int nOpenType, const wxString& sql,
                          const wxString& avisoPrevio) {
  AbrirRecordsetTipado(rs, nOpenType, sql, std::vector<COleVariant>(), avisoPrevio);
}

void AbrirRecordsetTipado(CDaoRecordset& rs, int nOpenType, const wxString& sql,
                          const std::vector<COleVariant>& parametros, const wxString& avisoPrevio) {
  if (rs.m_pDatabase == nullptr) {
    AfxMessageBox(L"No hay Base");
    return;
  }
  if (!rs.m_pDatabase->IsOpen()) {
    AfxMessageBox(L"No hay Base abierta");
    return;
  }
  try {
    rs.Open(nOpenType, sql, parametros, 0);
  } catch (const CDaoException& e) {
    if (!avisoPrevio.empty()) AfxMessageBox(avisoPrevio);
    MostrarErrorBase(e);
  } catch (const std::exception& e) {
    // Anything else the layer might raise is reported the same way: a
    // constructor never lets an error reach the caller.
    if (!avisoPrevio.empty()) AfxMessageBox(avisoPrevio);
    AfxMessageBox(wxString::FromUTF8(e.what()));
  }
}

void CerrarRecordsetSinExcepcion(CDaoRecordset& rs) {
  if (!rs.IsOpen()) return;
  try {
    // The base's own Close: a set whose Close override comes here must not
    // come back to itself.
    rs.CDaoRecordset::Close();
  } catch (const CDaoException& e) {
    MostrarErrorBase(e);
  } catch (const std::exception& e) {
    AfxMessageBox(wxString::FromUTF8(e.what()));
  }
}

bool GuardarMostrandoError(CDaoRecordset& rs) {
  try {
    rs.Update();
  } catch (const CDaoException& e) {
    MostrarErrorBase(e);
    return false;
  }
  return true;
}
