#pragma once
// Record sets over the document's database.
//
// A set is opened on a table (every row, stored order) or as a dynaset on a
// query (the rows it selects, in its order). Both take the row ids at open
// time: rows added through the set join at its end, rows edited through it
// stay even when they no longer match the query, and each move reads the row
// afresh. A table set takes the table's rows again on MoveFirst/MoveLast
// when rows were written meanwhile (by a statement, say). A dynaset over one table can be updated; other queries (joins,
// DISTINCT, GROUP BY, computed columns only) give read-only rows.
//
// Typed sets derive from CDaoRecordset, bind their members in DoFieldExchange
// with the DFX_ functions and read and write the current row through them:
//
//   void CMiSet::DoFieldExchange(CDaoFieldExchange* pFX) {
//     pFX->SetFieldType(CDaoFieldExchange::outputColumn);
//     DFX_Long(pFX, "[ref]", m_ref);
//     DFX_Text(pFX, "[nombre]", m_nombre);
//   }
//
// Null values of the members: empty text, 0, FALSE, 0.0, currency and date
// with status null. At BOF/EOF and for a NULL column the members hold these.
// AddNew gives them these too, except that a number member takes a value
// that marks it as not assigned (kLongSinAsignar, the smallest value of its
// type; a real number, not-a-number) and the counter member the number the
// engine gave the new row. On Update of a new row a member not assigned is
// not written, so its column keeps its default or stays NULL; so are an
// empty text, a null currency and a null date. A number assigned is written,
// 0 too. A yes/no member is written as it stands (no is the default of
// every yes/no column), and the counter always takes the engine's number.
#include <cstdint>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "platform/dao/dao_database.h"
#include "platform/dao/dao_exception.h"
#include "platform/dao/ole_variant.h"
#include "platform/ole_currency.h"
#include "platform/ole_datetime.h"

// What a 32-bit number member holds after AddNew until it is assigned.
constexpr std::int32_t kLongSinAsignar = INT32_MIN;

// Open types.
constexpr int AFX_DAO_USE_DEFAULT_TYPE = -1;
constexpr int dbOpenTable = 1;
constexpr int dbOpenDynaset = 2;
constexpr int dbOpenSnapshot = 4;  // read-only copy of the rows

// Edit modes (GetEditMode).
constexpr int dbEditNone = 0;
constexpr int dbEditInProgress = 1;
constexpr int dbEditAdd = 2;

// A column name as the DFX_ calls give it ("[ref]", L"[ref]", a wxString);
// kept as a pointer and converted only when the set binds its members.
class DaoNombreColumna {
 public:
  DaoNombreColumna(const char* s) : m_utf8(s) {}         // NOLINT: implicit on purpose
  DaoNombreColumna(const wchar_t* s) : m_ancho(s) {}     // NOLINT
  DaoNombreColumna(const wxString& s) : m_wx(&s) {}      // NOLINT
  // The name without square brackets.
  wxString Texto() const;

 private:
  const char* m_utf8 = nullptr;
  const wchar_t* m_ancho = nullptr;
  const wxString* m_wx = nullptr;
};

class CDaoFieldExchange {
 public:
  enum FieldType { none = 0, outputColumn = 1, param = 2 };
  void SetFieldType(unsigned tipo) { m_nFieldType = tipo; }
  unsigned GetFieldType() const { return m_nFieldType; }

  // Internal to the layer: what the current exchange does and where it is.
  enum Operacion { Enlazar, Cargar, Nulos, Nueva, Leer, Escribir };
  CDaoFieldExchange(Operacion op, void* interno) : m_nOperacion(op), m_pInterno(interno) {}
  Operacion m_nOperacion;
  void* m_pInterno;
  int m_nCampo = 0;
  unsigned m_nFieldType = none;
};

void DFX_Text(CDaoFieldExchange* pFX, DaoNombreColumna columna, wxString& valor,
              int nMaxLength = 255, unsigned opciones = 0);
void DFX_Long(CDaoFieldExchange* pFX, DaoNombreColumna columna, std::int32_t& valor,
              unsigned opciones = 0);
void DFX_Long(CDaoFieldExchange* pFX, DaoNombreColumna columna, long& valor,
              unsigned opciones = 0);
void DFX_Bool(CDaoFieldExchange* pFX, DaoNombreColumna columna, bool& valor,
              unsigned opciones = 0);
void DFX_Bool(CDaoFieldExchange* pFX, DaoNombreColumna columna, int& valor,  // BOOL members
              unsigned opciones = 0);
void DFX_Currency(CDaoFieldExchange* pFX, DaoNombreColumna columna, COleCurrency& valor,
                  unsigned opciones = 0);
void DFX_DateTime(CDaoFieldExchange* pFX, DaoNombreColumna columna, COleDateTime& valor,
                  unsigned opciones = 0);
void DFX_Double(CDaoFieldExchange* pFX, DaoNombreColumna columna, double& valor,
                unsigned opciones = 0);

class CDaoRecordset {
 public:
  explicit CDaoRecordset(CDaoDatabase* pDatabase = nullptr);
  virtual ~CDaoRecordset();
  CDaoRecordset(const CDaoRecordset&) = delete;
  CDaoRecordset& operator=(const CDaoRecordset&) = delete;

  // nOpenType: dbOpenTable (sql names one table, with or without square
  // brackets), dbOpenDynaset (a SELECT or a table name), dbOpenSnapshot, or
  // AFX_DAO_USE_DEFAULT_TYPE (a dynaset). An empty sql uses GetDefaultSQL().
  // After Open the first row is current. A missing table or a statement that
  // does not parse raises CDaoException and leaves the set closed.
  virtual void Open(int nOpenType = AFX_DAO_USE_DEFAULT_TYPE,
                    const wxString& sql = wxString(), int nOptions = 0);
  // The same with the `?` parameters of the query bound to these values.
  void Open(int nOpenType, const wxString& sql, const std::vector<COleVariant>& parametros,
            int nOptions = 0);
  virtual void Close();
  bool IsOpen() const;
  // Runs the query again (same parameters) and makes the first row current.
  void Requery();

  bool IsBOF() const;
  bool IsEOF() const;
  // Moves abandon a pending AddNew or Edit. MoveFirst/MoveLast on a set
  // without rows, MoveNext at EOF and MovePrev at BOF raise error 3021.
  void MoveFirst();
  void MoveLast();
  void MoveNext();
  void MovePrev();
  // Relative move by nRows from the current row (negative: backwards).
  void Move(long nRows);
  // Makes the row at zero-based position `nPosicion` of the set current,
  // wherever the set stands (a row other sets deleted meanwhile gives its
  // place to the next one); a position outside the set raises error 3021.
  void SetAbsolutePosition(long nPosicion);
  // Zero-based position of the current row; -1 at BOF, EOF or without one.
  long GetAbsolutePosition() const;

  // New row in the members; the counter of the row is assigned at once and
  // GetFieldValue("ref") reads it before Update.
  void AddNew();
  void Edit();
  // Writes the new or changed row. A new row leaves the row that was current
  // before AddNew current; an edited row stays current. On failure nothing is
  // written and the set stays in its edit mode with the members unchanged.
  void Update();
  void CancelUpdate();
  // Deletes the current row; until the next move there is no current row.
  void Delete();

  // Table set: all its rows. Dynaset: the rows reached so far (all of them
  // once MoveLast has run).
  long GetRecordCount() const;
  // Value of a column of the current row (or of the row being added or
  // edited), by name or by zero-based position among the set's columns.
  COleVariant GetFieldValue(const wxString& nombre);
  COleVariant GetFieldValue(int indice);
  int GetFieldCount() const;
  wxString GetFieldName(int indice) const;

  // With bNull true, the bound member's column is written as NULL at the
  // next Update.
  void SetFieldNull(void* pMiembro, bool bNull = true);
  bool IsFieldNull(void* pMiembro) const;

  bool CanUpdate() const;
  int GetEditMode() const;
  int GetType() const;  // dbOpenTable, dbOpenDynaset or dbOpenSnapshot
  wxString GetSQL() const;

  virtual wxString GetDefaultDBName();
  virtual wxString GetDefaultSQL();
  virtual void DoFieldExchange(CDaoFieldExchange* pFX);

  CDaoDatabase* m_pDatabase;
  int m_nFields = 0;  // number of bound members

  struct Estado;  // internal

 private:
  void AbrirTabla(const wxString& real, const wxString& ddl);
  void AbrirConsulta(const wxString& sql, int nOpenType, const std::vector<COleVariant>& parametros);
  void Intercambiar(int operacion);
  bool LeerFila();
  void LeerBloque();
  void LeerUna(std::int64_t clave);
  void LeerClavesTabla();
  void RenovarTabla();
  void PonerFuera(bool alPrincipio);
  void IrA(long fila, int sentido);
  void TerminarEdicion();
  std::unique_ptr<Estado> m_e;
  friend class CDaoDatabase;
};
