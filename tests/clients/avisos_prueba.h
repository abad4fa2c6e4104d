#pragma once
// The notices of the client form switched off, so that only the dialogs a
// test expects come up.

namespace prueba {

// Switches every notice off for the current user (the test's own settings).
void SilenciarAvisos();

}  // namespace prueba
