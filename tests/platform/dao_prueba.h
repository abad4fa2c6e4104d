/*
 * Puts a database file in the temporary folder and gives tests short ways to fill it and to read
 * it back. CrearBase has to run first, since Insertar and CPersonaSet rely on the table it makes.
 * Column names are spelled out in the table's SQL, in the insert and in the field exchange, so
 * renaming one means following it through all three.
 */
#pragma once
// A small table with one column of every kind, and its record set, for the
// tests of the database layer.
#include <filesystem>
#include <string>

#include "consulta_prueba.h"
#include "entorno_prueba.h"
#include "platform/dao/dao.h"
#include "valores_prueba.h"

namespace prueba_dao {

// Shares its default name with CrearBase, so Ruta() alone finds the file that CrearBase(db) made.
inline std::filesystem::path Ruta(const char* nombre = "prueba.lmb") {
  return prueba::CarpetaTemporal() / nombre;
}

// SQLite does not enforce the 10 in TEXT(10), so the CHECKs do. TEXTO is not one of its built-in
// collations: the connection has to supply it.
constexpr const char* SQL_PERSONA =
    "CREATE TABLE persona (ref INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,"
    " nombre TEXT(10) NOT NULL COLLATE TEXTO CHECK(length(nombre)<=10),"
    " edad LONG, activo BIT DEFAULT 0, saldo CURRENCY, alta DATETIME, peso DOUBLE,"
    " notas LONGTEXT COLLATE TEXTO, apodo TEXT(10) COLLATE TEXTO CHECK(length(apodo)<=10),"
    " CONSTRAINT pk_persona UNIQUE (nombre));";

// Opens a new file with the table persona.
inline void CrearBase(CDaoDatabase& db, const char* nombre = "prueba.lmb") {
  db.Create(wxString::FromUTF8(Ruta(nombre).string()));
  db.Execute(SQL_PERSONA);
}

inline void Insertar(CDaoDatabase& db, const COleVariant& nombre, int edad) {
  db.Execute("INSERT INTO persona (nombre, edad) VALUES (?, ?);", {nombre, edad});
}

class CPersonaSet : public CDaoRecordset {
 public:
  long m_ref = 0;
  wxString m_nombre;
  std::int32_t m_edad = 0;
  int m_activo = 0;
  COleCurrency m_saldo;
  COleDateTime m_alta;
  double m_peso = 0;
  wxString m_notas;
  wxString m_apodo;

  // The count has to equal the number of DFX calls below, nine.
  explicit CPersonaSet(CDaoDatabase* db) : CDaoRecordset(db) { m_nFields = 9; }
  wxString GetDefaultSQL() override { return "[persona]"; }
  void DoFieldExchange(CDaoFieldExchange* pFX) override {
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ref]", m_ref);
    DFX_Text(pFX, "[nombre]", m_nombre);
    DFX_Long(pFX, "[edad]", m_edad);
    DFX_Bool(pFX, "[activo]", m_activo);
    DFX_Currency(pFX, "[saldo]", m_saldo);
    DFX_DateTime(pFX, "[alta]", m_alta);
    DFX_Double(pFX, "[peso]", m_peso);
    DFX_Text(pFX, "[notas]", m_notas);
    DFX_Text(pFX, "[apodo]", m_apodo);
  }
};

using prueba::CodigoError;
using prueba::Valor;

// What opening the file gives, as "codigo|descripcion" ("0|" when it opens).
inline std::string ResultadoDeAbrir(const std::filesystem::path& ruta, bool soloLectura = false) {
  CDaoDatabase db;
  try {
    db.Open(prueba::W(ruta), false, soloLectura);
    return "0|";
  } catch (const CDaoException& e) {
    // Only a CDaoException becomes text; anything else thrown reaches the test.
    return std::to_string(e.GetErrorCode()) + "|" + e.GetDescription().utf8_string();
  }
}

}  // namespace prueba_dao
