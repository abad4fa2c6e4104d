#pragma once
// Where copies of a database file were written. A copy is made in a
// temporary file beside its target, in whatever folder the user chose; a
// crash in the middle leaves that temporary there (a partial copy with all
// the clients). Every such place (the folder and the temporary's name
// before its random part) is noted in a small list in the data folder
// before the temporary is made, so that the next start finds it and removes
// what was left, wherever it is.
#include <functional>
#include <string>

// Notes the place in the list (once), flushed to disk before it returns.
// False when it cannot be noted.
bool RecordarTemporalCopia(const std::string& carpeta, const std::string& prefijo);

// Runs `limpiar` on every place of the list, then keeps in the list only
// those whose folder could not be looked at now (a removable disk not
// plugged in, say), so that a later start tries them again.
void LimpiarTemporalesCopiaRecordados(
    const std::function<void(const std::string& carpeta, const std::string& prefijo)>& limpiar);
