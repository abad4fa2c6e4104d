#pragma once
// What the record forms share: the one row they always edit, a stored one
// or a new one not stored yet, in their own record set, and the moves
// between rows. Database errors raise (or, where the work goes on after
// them, are handed back) for the window to show.
#include <memory>

#include "db/recordset_tipado.h"
#include "platform/dao/dao.h"

// True when the set has no row (or is not open).
bool SinFilas(CDaoRecordset* pSet);

template <class Set>
class ModeloRegistros {
 public:
  bool Abierto() const { return m_pSet && m_pSet->IsOpen(); }
  Set& Registros() { return *m_pSet; }
  bool TablaVacia() const { return SinFilas(m_pSet.get()); }
  // The current row is a new one not stored yet.
  bool EsNuevo() const { return m_bNuevo; }

  // Starts editing: a new row on an empty table, the current row otherwise.
  // FALSE when the set is not open. A database error raises, and no edit
  // is started.
  bool IniciarEdicion() {
    m_bNuevo = false;
    if (!Abierto()) return false;
    if (TablaVacia()) {
      m_pSet->NuevoRegistro();
      m_bNuevo = true;
    } else {
      m_pSet->Edit();
    }
    return true;
  }

  // After a store: the previous row (at the first, the first) or the next
  // (at the last, the last). A database error raises.
  void Anterior() {
    Mover([this] {
      m_pSet->MovePrev();
      if (m_pSet->IsBOF()) m_pSet->MoveFirst();
    });
  }
  void Siguiente() {
    Mover([this] {
      m_pSet->MoveNext();
      if (m_pSet->IsEOF()) m_pSet->MoveLast();
    });
  }
  // After a store: starts a new row. A database error raises.
  void Nuevo() {
    if (!Abierto()) return;
    m_pSet->NuevoRegistro();
    m_bNuevo = true;
  }

 protected:
  explicit ModeloRegistros(CDaoDatabase* pDatabase) : m_pSet(std::make_unique<Set>(pDatabase)) {}

  // Discards the new row, or deletes the stored one (whose pending edit is
  // dropped first), then stands on the first row unless the table is empty.
  // TRUE when a stored row was deleted. A database error does not stop the
  // move to the first row: the errors met go into `errores`, in order, for
  // the window to show.
  bool QuitarFila(ErroresBase& errores) {
    if (!Abierto()) return false;
    bool borrada = false;
    if (m_bNuevo) {
      try {
        m_pSet->CancelUpdate();
      } catch (const CDaoException& e) {
        errores.push_back(e);
      }
      m_bNuevo = false;
    } else {
      try {
        m_pSet->CancelUpdate();
      } catch (const CDaoException&) {
        // nothing was pending
      }
      try {
        m_pSet->Delete();
        borrada = true;
      } catch (const CDaoException& e) {
        errores.push_back(e);
      }
    }
    try {
      IrAlPrimero();
    } catch (const CDaoException& e) {
      errores.push_back(e);
    }
    return borrada;
  }

  // Stands on the first row unless the table is empty. A database error
  // raises.
  void IrAlPrimero() {
    Mover([this] { m_pSet->MoveFirst(); });
  }

  std::unique_ptr<Set> m_pSet;
  bool m_bNuevo = false;

 private:
  template <class Paso>
  void Mover(Paso paso) {
    if (TablaVacia()) return;
    paso();
  }
};
