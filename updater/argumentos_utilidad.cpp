/*
 * Checks the arguments from the cheapest test to the file itself and stops at the first failure
 * with a complete message. Only the new version is looked up on disk; the program path is made
 * absolute but may name a file that does not exist yet.
 */
#include "updater/argumentos_utilidad.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "platform/error_sistema.h"

bool LeerArgumentosUtilidad(const std::vector<wxString>& argumentos, std::filesystem::path& nuevo,
                            std::filesystem::path& programa, wxString& error) {
  namespace fs = std::filesystem;
  if (argumentos.size() != 2 || argumentos[0].empty() || argumentos[1].empty()) {
    error = wxString::FromUTF8(
        "utilidad termina las actualizaciones del programa y la pone en marcha el propio programa "
        "tras descargar una nueva versión, con dos argumentos:\n"
        "    utilidad NUEVA_VERSION PROGRAMA\n"
        "No se ha cambiado nada.");
    return false;
  }
  std::error_code ec;
  // Relative paths are resolved against the current directory; symbolic links stay as they are.
  // Both outputs are already set when a later check fails, so the caller must go by the return
  // value.
  nuevo = fs::absolute(fs::path(argumentos[0].utf8_string()), ec);
  programa = fs::absolute(fs::path(argumentos[1].utf8_string()), ec);
  const wxString origen = wxString::FromUTF8(nuevo.string());
  struct stat info {};
  // stat follows symbolic links, so a link to a regular file is accepted.
  if (::stat(nuevo.c_str(), &info) != 0) {
    error = wxString::FromUTF8("No se puede leer la nueva versión del programa \"") + origen + "\": " +
            DescribirErrorSistema(errno) + wxString::FromUTF8(".\nNo se ha cambiado nada.");
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    error = wxString::FromUTF8("La nueva versión del programa \"") + origen +
            wxString::FromUTF8("\" no es un fichero.\nNo se ha cambiado nada.");
    return false;
  }
  if (info.st_size == 0) {
    error = wxString::FromUTF8("La nueva versión del programa \"") + origen +
            wxString::FromUTF8("\" está vacía.\nNo se ha cambiado nada.");
    return false;
  }
  return true;
}
