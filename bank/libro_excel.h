#pragma once
// The spreadsheet workbook the exports write, standing where a desktop
// spreadsheet driver would: it takes the exports' connection text and the
// tables, columns and row values of their statements, and writes an Office
// Open XML workbook (.xlsx) with one sheet per table: the column names in
// its first row, then one row per insert.
//
// Text values become text cells (an empty text, an empty cell), dates
// ("#month/day/year#") date cells shown day/month/year ("#-1/-1/-1#", a null
// date, an empty cell), numbers ("-12.50") number cells shown with two
// decimals.
//
// Nothing reaches the disk before Cerrar: the whole workbook is then written
// to a temporary file beside the target, which takes the target's name only
// once it is complete. The target is either replaced whole or left as it
// was; a target that already exists keeps its permission bits.
#include <string>
#include <stdexcept>
#include <vector>

#include <wx/string.h>

enum class TipoColumnaLibro { Texto, Fecha, Numero };

struct ColumnaLibro {
  const char* nombre;
  TipoColumnaLibro tipo;
};

// A statement or the file refused: `m_strError` says why, in Spanish.
class ErrorLibroExcel : public std::runtime_error {
 public:
  explicit ErrorLibroExcel(const wxString& texto);
  wxString m_strError;
};

class LibroExcel {
 public:
  // Takes the workbook's path out of a connection text made by
  // CadenaConexionExcel. False, and nothing connected, when the text names
  // no workbook (an empty path among them).
  bool Conectar(const wxString& cadenaConexion);
  bool EstaConectado() const { return m_conectado; }
  const wxString& Ruta() const { return m_ruta; }

  // Removes a table an earlier statement made; nothing when there is none.
  // Never fails.
  void BorrarTabla(const wxString& tabla);
  // Adds an empty table. Raises ErrorLibroExcel when one of that name exists
  // or the name cannot name a sheet.
  void CrearTabla(const wxString& tabla, const std::vector<ColumnaLibro>& columnas);
  // Adds a row: one value per column, in the form the statements carry.
  // Raises ErrorLibroExcel for an unknown table, a wrong number of values, a
  // value its column cannot hold, or a sheet that is full.
  void Insertar(const wxString& tabla, const std::vector<wxString>& valores);
  // Writes the workbook and ends the connection, which ends whatever
  // happens. Raises ErrorLibroExcel when the file cannot be written (the
  // target then stays as it was).
  void Cerrar();

 private:
  struct Tabla {
    wxString nombre;
    std::vector<ColumnaLibro> columnas;
    std::vector<std::vector<wxString>> filas;
  };
  Tabla* Buscar(const wxString& tabla);
  void Escribir(const std::string& rutaTemporal);

  bool m_conectado = false;
  wxString m_ruta;
  std::vector<Tabla> m_tablas;
};

// The values of the statements, read back: a date as day, month and year
// (false for "#-1/-1/-1#" and anything that is no date), an amount as cents
// (false for anything that is no plain decimal with at most two decimals).
bool LeerFechaSql(const wxString& valor, int& anio, int& mes, int& dia);
bool LeerImporteSql(const wxString& valor, long long& centimos);
