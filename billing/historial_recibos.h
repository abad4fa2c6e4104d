#pragma once
// What the client's receipt history does, without windows: the rows of the
// work table `emision_recibo` (the client's receipts, copied there by the
// client form) in the configured receipt order, each with its four texts,
// and the deletion of a receipt, which is the one change made to `recibo`
// directly. Rows are read when first shown, so any number of receipts
// opens at once.
#include <memory>
#include <unordered_map>

#include <wx/string.h>

class CDaoDatabase;
class CEmisionReciboSet;
struct CamposRecibo;

// The texts of one row of the history.
struct FilaHistorial {
  wxString fecha;    // month and year of the billing date, "03/2024"
  wxString numero;   // receipt number, "-" when not numbered
  wxString cliente;  // nom_arrendatario
  wxString importe;  // total of the six amounts, "1.234,50"
};
FilaHistorial TextosFilaHistorial(const CamposRecibo& recibo);

class HistorialRecibos {
 public:
  // Opens the history's set on every row of the work table. Check Abierta.
  explicit HistorialRecibos(CDaoDatabase* pDB);
  ~HistorialRecibos();
  HistorialRecibos(const HistorialRecibos&) = delete;
  HistorialRecibos& operator=(const HistorialRecibos&) = delete;

  bool Abierta() const;
  // Why the rows could not be read when the set did open; empty otherwise.
  const wxString& Error() const { return m_strError; }
  // The exact number of rows.
  long NumFilas() const { return m_nFilas; }
  // The set the rows come from; null once closed.
  CEmisionReciboSet* Recibos() { return m_pRecibos.get(); }

  // The texts of row k (from 0), read once and kept. While the receipt the
  // set stands on is being edited the set is not moved (a move would drop
  // the edit): a row not read yet gives empty texts, and is read later.
  // Database errors pass on.
  const FilaHistorial& Fila(long k);
  // Forgets the kept texts of row k (after the row was edited).
  void OlvidarFila(long k);
  // Stands the set on row k. Database errors pass on.
  CEmisionReciboSet* IrAFila(long k);

  // Deletes the receipt of row k from `recibo` and from the work table,
  // both or neither, then reads the rows again. A database error passes on
  // and leaves both tables and the rows as they were.
  void Borrar(long k);

  // Closes the set; on a database error it raises and the set stays open.
  void Cerrar();

 private:
  void Contar();

  CDaoDatabase* m_pDB;
  std::unique_ptr<CEmisionReciboSet> m_pRecibos;
  long m_nFilas = 0;
  std::unordered_map<long, FilaHistorial> m_filas;
  FilaHistorial m_filaVacia;
  wxString m_strError;
};
