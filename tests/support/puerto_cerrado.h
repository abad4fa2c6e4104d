#pragma once
// For the tests of network clients: somewhere to connect that refuses.

namespace prueba {

// A port on 127.0.0.1 that nothing listens on: one the system hands out
// free and that is let go at once.
int PuertoCerrado();

}  // namespace prueba
