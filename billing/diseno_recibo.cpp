/*
 * Moves the receipt design between memory and the program's settings, all under one section. Leer
 * and Guardar carry the whole of DisenoRecibo and convert its margins, while the logo and the
 * colour have entries of their own, written directly, which Guardar leaves alone.
 */
#include "billing/diseno_recibo.h"

#include <algorithm>

#include "platform/registro.h"

namespace {
const char* const kSeccion = "Recibo";
}

DisenoRecibo DisenoRecibo::Leer() {
  DisenoRecibo d;
  d.fondo = LeerRegistroCadena(kSeccion, "Fondo", "");
  d.texto1 = LeerRegistroCadena(kSeccion, "Texto1", "");
  d.texto2 = LeerRegistroCadena(kSeccion, "Texto2", "");
  d.texto3 = LeerRegistroCadena(kSeccion, "Texto3", "");
  d.tipoCuadroIzquierdo = LeerRegistroEntero(kSeccion, "TipoCuadroIzquierdo", 0);
  d.recibosPorPagina = LeerRegistroEntero(kSeccion, "RecibosPorPagina", 0);
  // The integer division drops odd tenths: a stored 125 is read as 12, and Guardar then writes
  // 120. The range is not checked on reading.
  d.margenSuperior = LeerRegistroEntero(kSeccion, "MargenSuperior", 0) / 10;
  d.margenIzquierdo = LeerRegistroEntero(kSeccion, "MargenIzquierdo", 0) / 10;
  return d;
}

void DisenoRecibo::Guardar() const {
  EscribirRegistroCadena(kSeccion, "Fondo", fondo);
  EscribirRegistroCadena(kSeccion, "Texto1", texto1);
  EscribirRegistroCadena(kSeccion, "Texto2", texto2);
  EscribirRegistroCadena(kSeccion, "Texto3", texto3);
  EscribirRegistroEntero(kSeccion, "TipoCuadroIzquierdo", tipoCuadroIzquierdo);
  // The bounds are in millimetres, so the clamp has to come before the factor: 250 is cut to 210
  // and stored as 2100. The field itself keeps 250.
  EscribirRegistroEntero(kSeccion, "MargenSuperior",
                         std::clamp(margenSuperior, kSuperiorMinimo, kSuperiorMaximo) * 10);
  EscribirRegistroEntero(kSeccion, "MargenIzquierdo",
                         std::clamp(margenIzquierdo, kIzquierdoMinimo, kIzquierdoMaximo) * 10);
  EscribirRegistroEntero(kSeccion, "RecibosPorPagina", recibosPorPagina);
}

void GuardarLogoRecibo(const wxString& ruta) { EscribirRegistroCadena(kSeccion, "FileLogo", ruta); }

wxString LeerLogoRecibo() { return LeerRegistroCadena(kSeccion, "FileLogo", ""); }

void GuardarColorRecibo(int rojo, int verde, int azul) {
  EscribirRegistroEntero(kSeccion, "Color_R", rojo);
  EscribirRegistroEntero(kSeccion, "Color_G", verde);
  EscribirRegistroEntero(kSeccion, "Color_B", azul);
}
