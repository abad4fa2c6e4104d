#pragma once
// Errors of the database layer: a numeric code in the classic engine's
// numbering (3022 duplicate key, 3021 no current record ...) and a Spanish
// description that the program shows as it stands.
#include <memory>
#include <stdexcept>

#include <wx/string.h>

// Codes the layer raises.
constexpr long DAO_ERROR_GENERAL = 3000;
constexpr long DAO_ERROR_TABLA_EN_USO = 3008;       // table opened by a record set
constexpr long DAO_ERROR_TABLA_EXISTE = 3010;       // CREATE of an existing table
constexpr long DAO_ERROR_SIN_EDICION = 3020;        // Update/CancelUpdate without AddNew or Edit
constexpr long DAO_ERROR_SIN_REGISTRO = 3021;       // no current record
constexpr long DAO_ERROR_DUPLICADO = 3022;          // duplicate value in a key or unique index
constexpr long DAO_ERROR_FICHERO_NO_ENCONTRADO = 3024;
constexpr long DAO_ERROR_ARCHIVO_EN_USO = 3045;     // the file is open in another process
constexpr long DAO_ERROR_DISCO = 3026;              // disk full or write failure
constexpr long DAO_ERROR_SOLO_LECTURA = 3027;       // set or database cannot be updated
constexpr long DAO_ERROR_CONTADOR_AGOTADO = 3035;   // a table's counter has no key left
constexpr long DAO_ERROR_SIN_PERMISO = 3051;        // the file may not be read
constexpr long DAO_ERROR_SINTAXIS = 3075;           // the statement does not parse
constexpr long DAO_ERROR_TABLA_NO_ENCONTRADA = 3078;
constexpr long DAO_ERROR_CAMPO_PEQUENO = 3163;
constexpr long DAO_ERROR_REGISTRO_BORRADO = 3167;   // the row was deleted meanwhile      // text longer than its column
constexpr long DAO_ERROR_BASE_EXISTE = 3204;        // Create on an existing file
constexpr long DAO_ERROR_BLOQUEO = 3260;            // file locked by another program
constexpr long DAO_ERROR_ELEMENTO_NO_ENCONTRADO = 3265;  // column name not in the set
constexpr long DAO_ERROR_FORMATO = 3343;            // not a database of this program
constexpr long DAO_ERROR_DEMASIADO_LARGA = 3356;   // a statement stopped for running too long
constexpr long DAO_ERROR_CAMPO_REQUERIDO = 3314;    // NULL in a NOT NULL column
constexpr long DAO_ERROR_CAMPO_EXISTE = 3380;       // ADD COLUMN of an existing column
constexpr long DAO_ERROR_OBJETO_CERRADO = 3420;     // database or set is not open

struct CDaoErrorInfo {
  long m_lErrorCode = 0;
  wxString m_strSource;        // "DAO.Database", "DAO.Recordset"
  wxString m_strDescription;   // Spanish text shown to the user
};

class CDaoException : public std::runtime_error {
 public:
  CDaoException(long codigo, const wxString& descripcion, int codigoMotor = 0);

  // Shared so that the exception copies freely when thrown by value.
  std::shared_ptr<CDaoErrorInfo> m_pErrorInfo;
  // The underlying engine's extended result code (0 when the layer itself
  // raised the error).
  int m_scode = 0;

  long GetErrorCode() const { return m_pErrorInfo->m_lErrorCode; }
  const wxString& GetDescription() const { return m_pErrorInfo->m_strDescription; }
};
