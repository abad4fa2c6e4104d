#pragma once
// The application object of the test programs with windows: a plain wxApp,
// unless the test program puts in place, before main runs (from a static
// object), a maker of its own: the program's tests run under the program's
// own application class, so that what it does for every window (its last
// net for errors) is there in them too.
class wxApp;

namespace prueba {

using FabricaAplicacion = wxApp* (*)();

// Puts `fabrica` in place; true, so that it can give a static its value.
bool PonerFabricaAplicacion(FabricaAplicacion fabrica);

}  // namespace prueba
