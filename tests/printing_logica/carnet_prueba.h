#pragma once
// A member card with every text filled, for the card's tests.
#include "printing/carnet.h"

namespace prueba {

inline DatosCarnet CarnetCompleto() {
  DatosCarnet c;
  c.titulo1 = "CLUB NAUTICO";
  c.titulo2 = "Carnet de Socio";
  c.caducidad = "31/12/2025";
  c.nombreSocio = "ANA RUIZ";
  c.numeroSocio = wxString::FromUTF8("Nº Socio 0042");
  c.condiciones = "Condiciones del carnet de socio";
  c.numeroCliente = 42;
  return c;
}

}  // namespace prueba
