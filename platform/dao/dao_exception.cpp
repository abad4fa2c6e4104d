/*
 * Builds the database layer's exception, keeping the description both as UTF-8 for what() and as
 * wxString.
 */
#include "platform/dao/dao_exception.h"

CDaoException::CDaoException(long codigo, const wxString& descripcion, int codigoMotor)
    : std::runtime_error(descripcion.utf8_string()),
      m_pErrorInfo(std::make_shared<CDaoErrorInfo>()),
      m_scode(codigoMotor) {
  // Copies of the exception share this record, so a change through one shows in the others.
  m_pErrorInfo->m_lErrorCode = codigo;
  m_pErrorInfo->m_strSource = "DAO.Database";
  m_pErrorInfo->m_strDescription = descripcion;
}
