/*
 * Translates between the stored number of a property type and its name, the number being the
 * position in one fixed table.
 */
#include "db/tipos_inmueble.h"

const wxString NombresTipoInmueble[21] = {
    L"SIN ESPECIFICAR", L"PISO",     L"APARTAMENTO",    L"BUNGALOW",
    L"CASA",            L"CHALET",   L"CHALET ADOSADO", L"CHALET PAREADO",
    L"DÚPLEX",          L"ESTUDIO",  L"LOFT",           L"PLAZA GARAJE",
    L"GARAJE",          L"LOCAL",    L"NAVE",           L"OFICINA",
    L"EDIFICIO",        L"TERRENOS", L"FINCA RÚSTICA",  L"OTROS",
    L""};

const int NumeroTiposInmueble = 20;

wxString ObtenerNombreTipoInmueble(int indice) {
  // 20 passes and gives the empty end entry; 21 or -1 become 0.
  if (indice > NumeroTiposInmueble || indice < 1) indice = 0;
  return NombresTipoInmueble[indice];
}

int ObtenerIndiceTipoInmueble(const wxString& nombre) {
  // Stops before the end entry, so an empty text gives 0, not 20.
  for (int i = 0; i < NumeroTiposInmueble; ++i)
    if (NombresTipoInmueble[i] == nombre) return i;
  return 0;
}
