// prueba_base_abierta: a second process for the tests of the hold on a
// database file. It opens the file given the program's own way and waits
// for orders on standard input, one a line, answering each on standard
// output:
//   prueba_base_abierta RUTA [lectura]
//     -> "abierto", or "error CODE TEXT" and the end (status 2)
//   prueba_base_abierta RUTA motor
//     -> "escribe" or "bloqueado": whether the database engine alone, on a
//        connection of its own, could start a write now (without waiting);
//        then the end
//   valor SQL     -> "ok VALUE" (the first column of the first row) or "error CODE TEXT"
//   ejecutar SQL  -> "ok ROWS" or "error CODE TEXT"
// At the end of its input it closes the file and ends.
#include <cstdio>
#include <iostream>
#include <string>

#include <sqlite3.h>
#include <wx/init.h>

#include "platform/dao/dao.h"

namespace {

std::string Error(const CDaoException& e) {
  std::string texto = e.GetDescription().utf8_string();
  for (char& c : texto)
    if (c == '\n' || c == '\r') c = ' ';
  return "error " + std::to_string(e.GetErrorCode()) + " " + texto;
}

void Responder(const std::string& linea) {
  std::cout << linea << std::endl;  // flushed: the test waits for it
}

}  // namespace

int main(int argc, char** argv) {
  wxInitializer base;
  if (argc < 2) return 1;
  const std::string modo = argc > 2 ? argv[2] : "";
  if (modo == "motor") {
    sqlite3* s = nullptr;
    const bool escribe = sqlite3_open_v2(argv[1], &s, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                         sqlite3_exec(s, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close_v2(s);
    Responder(escribe ? "escribe" : "bloqueado");
    return 0;
  }
  const bool lectura = modo == "lectura";
  CDaoDatabase db;
  try {
    db.Open(wxString::FromUTF8(argv[1]), false, lectura);
  } catch (const CDaoException& e) {
    Responder(Error(e));
    return 2;
  }
  Responder("abierto");
  std::string linea;
  while (std::getline(std::cin, linea)) {
    const size_t espacio = linea.find(' ');
    const std::string orden = linea.substr(0, espacio);
    const wxString sql = wxString::FromUTF8(espacio == std::string::npos ? "" : linea.substr(espacio + 1));
    try {
      if (orden == "valor") {
        CDaoRecordset rs(&db);
        rs.Open(dbOpenSnapshot, sql);
        Responder("ok " + (rs.IsEOF() ? std::string() : rs.GetFieldValue(0).ComoTexto().utf8_string()));
      } else if (orden == "ejecutar") {
        db.Execute(sql);
        Responder("ok " + std::to_string(db.GetRecordsAffected()));
      } else {
        Responder("error 0 orden desconocida");
      }
    } catch (const CDaoException& e) {
      Responder(Error(e));
    }
  }
  db.Close();
  return 0;
}
