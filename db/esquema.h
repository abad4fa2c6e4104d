#pragma once
// The tables of a database file: creation and upgrade.
#include <vector>

#include <wx/string.h>

#include "platform/dao/dao.h"

// Column kinds as the file declares them.
enum class TipoColumna { Contador, Long, Entero, Texto, TextoLargo, Bit, Moneda, FechaHora, Doble };

struct ColumnaEsquema {
  const char* nombre;
  TipoColumna tipo;
  int ancho;       // characters, for Texto
  bool noNulo;
};

struct TablaEsquema {
  const char* nombre;
  std::vector<ColumnaEsquema> columnas;  // every column of the current layout, in order
  const char* clave;                     // key constraint name, or nullptr
  const char* columnaClave;              // its column
};

// The twelve tables in creation order, each with its full current layout.
const std::vector<TablaEsquema>& TablasEsquema();
const TablaEsquema* BuscarTablaEsquema(const wxString& nombre);

// SQL declaration of one column ("\"cp\" TEXT(5) COLLATE TEXTO CHECK(...)").
wxString DeclaracionColumna(const ColumnaEsquema& c, bool esClave = false);

// Gives a file just created its tables and default rows, then upgrades it.
// FALSE (and the database closed) after an error from the fourth table on.
bool CrearTablas(CDaoDatabase* pDB);
// Brings any file of this program to the current layout; idempotent; the
// work table informe_inmueble is re-created empty each time.
void ActualizarTablas(CDaoDatabase* pDB);
