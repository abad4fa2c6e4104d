/*
 * Each function asks the settings again on every call and keeps nothing here, and the mail link is
 * built on the support address read that way, so both give the same address.
 */
#include "app/datos_fabricante.h"

#include "platform/registro.h"
#include "platform/shell.h"

namespace {
const char* const kSeccion = "Fabricante";
}

wxString ObtenerCorreoSoporte() {
  return LeerRegistroCadena(kSeccion, "CorreoSoporte", "soporte@example.com");
}

wxString ObtenerPaginaPrograma() {
  return LeerRegistroCadena(kSeccion, "PaginaPrograma", "https://www.example.com/brindel");
}

wxString ObtenerDominioFabricante() {
  return LeerRegistroCadena(kSeccion, "Dominio", "www.example.com");
}

wxString EnlaceCorreoSoporte() {
  return CrearEnlaceCorreo(ObtenerCorreoSoporte(), "Soporte Programa Lumbra",
                           L"Escriba aquí su duda");
}
