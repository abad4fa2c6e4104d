#pragma once
// Work that must not be left half done, run as one transaction.
#include "platform/dao/dao.h"

// Begins a transaction on the database when built and undoes it when
// destroyed, unless Confirmar kept it first: an exception or an early
// return leaves nothing of the work behind. Nests inside a transaction
// already open (the inner one is a savepoint of the outer).
//
//   Transaccion t(pDB);
//   ... writes ...
//   t.Confirmar();
class Transaccion {
 public:
  // Raises CDaoException when there is no database or it cannot begin.
  explicit Transaccion(CDaoDatabase* pDB);
  // Undoes what is still open of this transaction, and of any left open
  // inside it; an error while undoing goes no further.
  ~Transaccion();
  Transaccion(const Transaccion&) = delete;
  Transaccion& operator=(const Transaccion&) = delete;

  // Keeps the work. When the commit fails it raises, and the destructor
  // undoes whatever the engine has not already undone.
  void Confirmar();
  // Undoes the work now, raising when the engine cannot: for callers that
  // must tell the user so, or that go on after undoing.
  void Deshacer();

 private:
  // Whether this transaction's level is still open.
  bool Abierta() const;

  CDaoDatabase* m_pDB;
  // The level the database stood at before this transaction began.
  int m_nivel;
  bool m_terminada = false;
};
