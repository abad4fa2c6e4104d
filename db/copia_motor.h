#pragma once
// The engine's online backup of an open database into a new file: every page
// copied while the source stays in use, the copy looked at in full and then
// closed. The file is the caller's to put in place (or throw away) after.
#include <wx/string.h>

#include <string>

struct sqlite3;

class CCopiaMotor {
 public:
  // The copy goes into the empty file at `ruta`, which must exist.
  explicit CCopiaMotor(const std::string& ruta) : m_ruta(ruta) {}
  ~CCopiaMotor();
  CCopiaMotor(const CCopiaMotor&) = delete;
  CCopiaMotor& operator=(const CCopiaMotor&) = delete;

  // Copies the database open on `origen`. A source held locked by another
  // connection is waited for a short while only. False with the reason in
  // `error` when the copy could not be made, is damaged, or did not close.
  bool Copiar(sqlite3* origen, wxString& error);

 private:
  bool Cerrar(wxString* error);

  std::string m_ruta;
  sqlite3* m_copia = nullptr;
};
