// The tests run in the locale the program sets up for itself at start.
#include "app/merovan_app.h"

namespace {
const bool g_idioma = (PrepararIdioma(), true);
}
