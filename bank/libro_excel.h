#pragma once
// The spreadsheet workbook the exports write: tables of typed rows, written
// as an Office Open XML workbook (.xlsx) with one sheet per table, the
// column names in its first row, then one row per insert.
//
// Text cells hold their text (an empty text, an empty cell), date cells a
// date shown day/month/year (a null or invalid date, an empty cell), number
// cells an amount in cents shown with two decimals.
//
// Rows go to the file as they come, so that a workbook of a million rows
// needs no more memory than one of ten. A sheet holds 1 048 576 rows: a
// table with more goes on as many sheets as it needs, named after it
// ("facturacion", "facturacion_2", "facturacion_3" ...), each with the
// column names in its first row and the rows in their order.
//
// The workbook is written to a temporary file beside the target (with the
// writer's own scratch files, which have no name), and takes the target's
// name in Cerrar only once it is complete. The target is either replaced
// whole or left as it was; a target that already exists keeps its
// permission bits. A workbook left without Cerrar leaves nothing.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <wx/string.h>

class COleCurrency;
class COleDateTime;
struct lxw_worksheet;

enum class TipoColumnaLibro { Texto, Fecha, Numero };

struct ColumnaLibro {
  const char* nombre;
  TipoColumnaLibro tipo;
};

// One value of a row.
class CeldaLibro {
 public:
  static CeldaLibro Texto(const wxString& texto);
  // A date that is null or not valid leaves its cell empty.
  static CeldaLibro Fecha(const COleDateTime& fecha);
  // Rounded half away from zero to cents; a null or invalid amount is 0.
  static CeldaLibro Importe(const COleCurrency& importe);

  TipoColumnaLibro Tipo() const { return m_tipo; }
  const wxString& TextoCelda() const { return m_texto; }
  // False for an empty date cell.
  bool TieneFecha() const { return m_tieneFecha; }
  int Anio() const { return m_anio; }
  int Mes() const { return m_mes; }
  int Dia() const { return m_dia; }
  long long Centimos() const { return m_centimos; }
  // The value in the form an insert statement of the desktop spreadsheet
  // driver carried it: a text as it is, "#3/5/2024#" for 5 March 2024
  // ("#-1/-1/-1#" without a date), "-12.50" for an amount.
  wxString ComoSentencia() const;

 private:
  explicit CeldaLibro(TipoColumnaLibro tipo) : m_tipo(tipo) {}
  TipoColumnaLibro m_tipo;
  wxString m_texto;
  bool m_tieneFecha = false;
  int m_anio = -1, m_mes = -1, m_dia = -1;
  long long m_centimos = 0;
};

using FilaLibro = std::vector<CeldaLibro>;

// A table or a row refused, or the file not written: `m_strError` says
// why, in Spanish.
class ErrorLibroExcel : public std::runtime_error {
 public:
  explicit ErrorLibroExcel(const wxString& texto);
  wxString m_strError;
};

// Rows a sheet holds, the column names' row included.
constexpr long kFilasHojaLibro = 1048576;

class LibroExcel {
 public:
  // `filasPorHoja` rows a sheet, the column names' row included (at least
  // 2).
  explicit LibroExcel(long filasPorHoja = kFilasHojaLibro);
  ~LibroExcel();
  LibroExcel(const LibroExcel&) = delete;
  LibroExcel& operator=(const LibroExcel&) = delete;

  // Starts a workbook to be written at `ruta`. False, and nothing started,
  // for an empty path.
  bool Abrir(const wxString& ruta);
  bool EstaAbierto() const { return m_abierto; }
  const wxString& Ruta() const { return m_ruta; }

  // Removes a table made before whose rows have not begun to go to the
  // file; nothing otherwise (a workbook at the path from an earlier export
  // is replaced whole by Cerrar). Never fails.
  void BorrarTabla(const wxString& tabla);
  // Adds an empty table. Raises ErrorLibroExcel when one of that name exists
  // or the name cannot name a sheet.
  void CrearTabla(const wxString& tabla, const std::vector<ColumnaLibro>& columnas);
  // Adds a row: one value per column, of the column's type. Raises
  // ErrorLibroExcel for an unknown table, a wrong number of values or a
  // value its column cannot hold.
  void Insertar(const wxString& tabla, const FilaLibro& fila);
  // True once the file cannot be written: the rows that follow are still
  // checked but go nowhere, and Cerrar says why. Whoever has many rows to
  // give may stop there.
  bool Fallido() const;
  // Ends the workbook and puts it in place, which ends it whatever happens.
  // Raises ErrorLibroExcel when the file cannot be written (the target then
  // stays as it was).
  void Cerrar();

 private:
  struct Tabla {
    wxString nombre;
    std::vector<ColumnaLibro> columnas;
    lxw_worksheet* hoja = nullptr;  // the sheet its rows go to now; none before its first row
    int hojas = 0;                  // the number in the name of that sheet (1 for the first)
    long filasHoja = 0;             // rows of that sheet, column names included
  };
  struct Escritura;  // the file being written
  Tabla* Buscar(const wxString& tabla);
  // Each step below stops at the first failure of the file, which it notes
  // for Cerrar; false then.
  void Empezar();
  bool PonerHojasHasta(size_t tabla);
  bool NuevaHoja(Tabla& t);
  bool Escribir(Tabla& t, const FilaLibro& fila);

  const long m_filasPorHoja;
  bool m_abierto = false;
  wxString m_ruta;
  std::vector<Tabla> m_tablas;
  std::unique_ptr<Escritura> m_escritura;
};
