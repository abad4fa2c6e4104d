#pragma once
// What the client tests share: a real database file with every table in the
// test's own folder, rows of issuers, clients and receipts. The notices are
// switched off by avisos_prueba.h.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/dao/dao.h"
#include "valores_prueba.h"

namespace prueba {

// A column and its value for an inserted row.
using Columna = std::pair<const char*, COleVariant>;

class BaseClientes {
 public:
  explicit BaseClientes(const char* nombre = "clientes.lmb");
  CDaoDatabase* Db() { return &m_db; }

  void Ejecutar(const wxString& sql, const std::vector<COleVariant>& parametros = {});
  COleVariant Valor(const wxString& sql, const std::vector<COleVariant>& parametros = {});
  long Contar(const wxString& tabla, const wxString& condicion = wxString(),
              const std::vector<COleVariant>& parametros = {});

  // An issuer row with its receipt counter; its ref.
  long InsertarEmisor(const wxString& nombre, long contador = 0);
  // A client row with its name and the other columns given; its ref.
  long InsertarCliente(const wxString& nombre, const std::vector<Columna>& otras = {});
  // A receipt of the client `refCliente`; its ref.
  long InsertarRecibo(long refCliente, std::initializer_list<Columna> otras = {});

 private:
  long Insertar(const char* tabla, std::vector<Columna> columnas);
  CDaoDatabase m_db;
};

// The bank columns of a right account of a bank in the BIC table, without
// its BIC, and that account as an IBAN without separators.
std::vector<Columna> ColumnasCuentaValida();
wxString IBANCuentaValida();

}  // namespace prueba
