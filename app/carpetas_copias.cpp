#include "app/carpetas_copias.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "common/ficheros.h"
#include "platform/fichero_atomico.h"

namespace {

constexpr const char* kLista = "carpetas_copias";
// Places kept for a later start: enough for any number of removable disks
// a user has; the oldest go first.
constexpr size_t kMaxPendientes = 32;

std::string RutaLista() { return ObtenerCarpetaDatos(kLista).utf8_string(); }

// One line per place: the folder, "/", the prefix.
std::vector<std::string> Leer(const std::string& ruta) {
  std::vector<std::string> lineas;
  std::ifstream f(ruta, std::ios::binary);
  std::string linea;
  while (std::getline(f, linea))
    if (linea.size() > 1 && linea[0] == '/' && linea.back() != '/' &&
        std::find(lineas.begin(), lineas.end(), linea) == lineas.end())
      lineas.push_back(linea);
  return lineas;
}

}  // namespace

bool RecordarTemporalCopia(const std::string& carpeta, const std::string& prefijo) {
  if (carpeta.empty() || carpeta[0] != '/' || prefijo.empty() || prefijo.find('/') != std::string::npos ||
      (carpeta + prefijo).find('\n') != std::string::npos)
    return false;
  const std::string linea = (carpeta == "/" ? "" : carpeta) + "/" + prefijo;
  const std::string ruta = RutaLista();
  const std::vector<std::string> ya = Leer(ruta);
  if (std::find(ya.begin(), ya.end(), linea) != ya.end()) return true;
  CrearCarpetaDatos();
  // One short line appended and flushed: a crash leaves the list with or
  // without it, and the temporary is only made afterwards.
  const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const std::string texto = linea + "\n";
  const bool bien = EscribirTodo(fd, texto.data(), texto.size()) && ::fsync(fd) == 0;
  ::close(fd);
  return bien;
}

void LimpiarTemporalesCopiaRecordados(
    const std::function<void(const std::string& carpeta, const std::string& prefijo)>& limpiar) {
  const std::string ruta = RutaLista();
  // What an earlier rewrite of the list left when it was cut short.
  BorrarTemporalesAbandonados(ObtenerCarpetaDatos().utf8_string(),
                              [](const std::string& prefijo) { return prefijo == kLista; });
  const std::vector<std::string> lineas = Leer(ruta);
  if (lineas.empty()) return;
  std::vector<std::string> pendientes;
  for (const std::string& linea : lineas) {
    const size_t barra = linea.rfind('/');
    const std::string carpeta = barra == 0 ? "/" : linea.substr(0, barra);
    DIR* dir = ::opendir(carpeta.c_str());
    if (!dir) {
      pendientes.push_back(linea);
      continue;
    }
    ::closedir(dir);
    limpiar(carpeta, linea.substr(barra + 1));
  }
  if (pendientes.size() > kMaxPendientes) pendientes.erase(pendientes.begin(), pendientes.end() - kMaxPendientes);
  std::string datos;
  for (const std::string& p : pendientes) datos += p + "\n";
  OpcionesReemplazo opciones;
  opciones.prefijo = kLista;
  opciones.modo = 0600;
  if (pendientes.empty())
    ::unlink(ruta.c_str());
  else
    ReemplazarFicheroConDatos(ruta, opciones, datos);
}
