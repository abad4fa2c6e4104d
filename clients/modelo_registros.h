#pragma once
// What the record forms share: the one row they always edit, a stored one
// or a new one not stored yet, in their own record set, and the moves
// between rows. Database errors are shown where they happen.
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
  // FALSE when the database refused (the error is shown).
  bool IniciarEdicion() {
    m_bNuevo = false;
    if (!Abierto()) return false;
    try {
      if (TablaVacia()) {
        m_pSet->NuevoRegistro();
        m_bNuevo = true;
      } else {
        m_pSet->Edit();
      }
      return true;
    } catch (const CDaoException& e) {
      MostrarErrorBase(e);
      return false;
    }
  }

  // After a store: the previous row (at the first, the first) or the next
  // (at the last, the last).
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
  // After a store: starts a new row.
  void Nuevo() {
    if (!Abierto()) return;
    try {
      m_pSet->NuevoRegistro();
      m_bNuevo = true;
    } catch (const CDaoException& e) {
      MostrarErrorBase(e);
    }
  }

 protected:
  explicit ModeloRegistros(CDaoDatabase* pDatabase) : m_pSet(std::make_unique<Set>(pDatabase)) {}

  // Discards the new row, or deletes the stored one (whose pending edit is
  // dropped first), then stands on the first row unless the table is empty.
  // TRUE when a stored row was deleted.
  bool QuitarFila() {
    if (!Abierto()) return false;
    bool borrada = false;
    if (m_bNuevo) {
      try {
        m_pSet->CancelUpdate();
      } catch (const CDaoException& e) {
        MostrarErrorBase(e);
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
        MostrarErrorBase(e);
      }
    }
    IrAlPrimero();
    return borrada;
  }

  void IrAlPrimero() {
    Mover([this] { m_pSet->MoveFirst(); });
  }

  std::unique_ptr<Set> m_pSet;
  bool m_bNuevo = false;

 private:
  template <class Paso>
  void Mover(Paso paso) {
    if (TablaVacia()) return;
    try {
      paso();
    } catch (const CDaoException& e) {
      MostrarErrorBase(e);
    }
  }
};
