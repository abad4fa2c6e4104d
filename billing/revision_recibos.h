#pragma once
// What the receipt review list does, without windows: the rows of the work
// table in the configured receipt order, each with its inclusion mark as
// the user leaves it and its five texts (Num, Cliente, Conceptos, NIF/CIF,
// Importe), and the confirmation that writes the marks and the collection
// date into every row.
//
// Rows are read when they are first needed, so that a list of 100 000
// receipts opens at once; a row's mark is its stored `is_recibo_seleccionado`
// until the user changes it.
#include <memory>
#include <unordered_map>
#include <vector>

#include <wx/string.h>

#include "platform/ole_datetime.h"

class CDaoDatabase;
class CEmisionReciboSet;
struct CamposRecibo;

// The five texts of a row of the list.
struct FilaRevision {
  wxString num;        // receipt number with thousands points, "0" when not numbered
  wxString cliente;    // nom_arrendatario
  wxString conceptos;  // the non-empty concepts joined by ","
  wxString nif;        // doc_arrendatario_num
  wxString importe;    // total of the six amounts, FormatearImporte
  wxString estado;     // name of the receipt's collection state
  long codigoEstado = 0;
};

// The texts of one receipt row.
FilaRevision TextosFilaRevision(const CamposRecibo& recibo);

// What a bank review says when the user takes in a receipt that has
// already gone to the bank. A sent or returned one goes only when the user
// says yes: the question (the safe answer is no). A collected one never
// goes: why, and how to change its state.
wxString PreguntaIncluirOtraVez(const FilaRevision& fila);
wxString AvisoReciboCobrado(const FilaRevision& fila);
// "Todos": the question about `enviadas` receipts sent or returned, which
// says too that the `cobradas` collected ones stay out.
wxString PreguntaIncluirTodas(size_t enviadas, size_t cobradas);
// The non-empty texts among concepto and otro_concepto1 to 3, in that
// order, joined by "," with no blank.
wxString ConceptosRecibo(const CamposRecibo& recibo);

class RevisionRecibos {
 public:
  // Opens the review's set on every row of the work table, in the receipt
  // order of the settings. Check Abierta.
  explicit RevisionRecibos(CDaoDatabase* pDB);
  ~RevisionRecibos();
  RevisionRecibos(const RevisionRecibos&) = delete;
  RevisionRecibos& operator=(const RevisionRecibos&) = delete;

  bool Abierta() const;
  // Why the rows could not be read when the set did open (the engine's
  // description); empty otherwise.
  const wxString& Error() const { return m_strError; }
  long NumFilas() const { return m_nFilas; }
  // The set the rows come from; null once closed.
  CEmisionReciboSet* Recibos() { return m_pRecibos.get(); }

  // Marks: row k (from 0) is included unless the user or its stored mark
  // says no. Reading an unread row's mark reads the row.
  bool Incluida(long k);
  void AlternarSeleccion(long k);
  void SeleccionarTodas(bool incluir);
  // Every row's mark, in row order.
  std::vector<bool> Incluidas();
  // Whether row k's receipt was sent to the bank or returned by it.
  bool YaRemesada(long k);
  // Whether row k's receipt is collected.
  bool Cobrada(long k);
  // The rows whose receipt was sent or returned, and those collected, each
  // in row order.
  struct FilasYaEnviadas {
    std::vector<long> enviadas, cobradas;
  };
  FilasYaEnviadas FilasEnviadasYCobradas();
  // Every row included but those of `fuera`.
  void SeleccionarTodasSalvo(const std::vector<long>& fuera);

  // The texts of row k, read once and kept.
  const FilaRevision& Fila(long k);
  // Forgets the kept texts of row k (after the row was edited).
  void OlvidarFila(long k);

  // Stands the set on row k.
  CEmisionReciboSet* IrAFila(long k);

  // Writes into every row its mark and `fechaCobro` as collection date, in
  // one transaction; on an error nothing is written, the list stays usable
  // and CDaoException is raised.
  void Confirmar(const COleDateTime& fechaCobro);

  // Closes and frees the set.
  void Cerrar();

 private:
  void LeerGuardada(long k);

  CDaoDatabase* m_pDB;
  std::unique_ptr<CEmisionReciboSet> m_pRecibos;
  long m_nFilas = 0;
  // The stored mark of each row: -1 not read yet, 0 excluded, 1 included.
  std::vector<signed char> m_guardadas;
  // "Todos" (1) or "Ninguno" (0) since the list opened; -1 neither.
  signed char m_todas = -1;
  // The rows the user changed since then, with their mark.
  std::unordered_map<long, bool> m_cambios;
  std::unordered_map<long, FilaRevision> m_filas;
  wxString m_strError;
};
