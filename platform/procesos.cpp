/*
 * Looks for a second live process of the same user running the same program, by walking the
 * numbered folders of a tree laid out like /proc. The program takes its own name from the self/exe
 * link, then compares it with the exe link of each candidate, or with its short comm name when
 * that link cannot be read. The calling process is normally in the list too, so one match alone
 * does not mean another copy. Nothing is kept between calls.
 */
#include "platform/procesos.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Length of the kernel's short process name (the "comm" file).
constexpr size_t kLargoComm = 15;

std::string Utf8(const wxString& s) {
  const wxScopedCharBuffer b = s.utf8_str();
  return std::string(b.data(), b.length());
}

// readlink writes no terminating zero, so the length it returns sets the string. An empty result
// counts as a failure.
bool LeerEnlace(const std::string& ruta, std::string& destino) {
  char buffer[4096];
  const ssize_t n = readlink(ruta.c_str(), buffer, sizeof buffer - 1);
  if (n <= 0) return false;
  destino.assign(buffer, static_cast<size_t>(n));
  return true;
}

std::string NombreDeRuta(std::string ruta) {
  // A program file replaced while it runs (an update) shows as deleted.
  const std::string borrado = " (deleted)";
  // "/opt/app/prog (deleted)" becomes "/opt/app/prog" and then "prog", so a copy still running
  // from a replaced file matches the new one. The size test keeps the subtraction from wrapping.
  if (ruta.size() > borrado.size() && ruta.compare(ruta.size() - borrado.size(), borrado.size(), borrado) == 0) {
    ruta.erase(ruta.size() - borrado.size());
  }
  const size_t barra = ruta.find_last_of('/');
  return barra == std::string::npos ? ruta : ruta.substr(barra + 1);
}

// Real user id and state of a process from its "status" file.
bool LeerEstado(const std::string& carpeta, long& uid, char& estado) {
  std::ifstream f(carpeta + "/status");
  if (!f) return false;
  bool conUid = false;
  estado = '?';
  std::string linea;
  while (std::getline(f, linea)) {
    // The line lists the real, effective, saved and file system ids in that order; reading one
    // number takes the real one, comparable with getuid.
    if (linea.rfind("Uid:", 0) == 0) {
      std::istringstream campos(linea.substr(4));
      conUid = static_cast<bool>(campos >> uid);
    } else if (linea.rfind("State:", 0) == 0) {
      std::istringstream campos(linea.substr(6));
      campos >> estado;
    }
  }
  return conUid;
}

}  // namespace

OtherInstance::OtherInstance(const wxString& raizProc) : raiz_(raizProc) {}

bool OtherInstance::HayOtraInstancia() const { return BuscarOtroProceso(ObtenerNombreEjecutable()) == kHayOtro; }

wxString OtherInstance::ObtenerNombreEjecutable() const {
  std::string ruta;
  // The empty name makes BuscarOtroProceso return kNombreNoValido, so HayOtraInstancia answers
  // false.
  if (!LeerEnlace(Utf8(raiz_) + "/self/exe", ruta)) return wxString();
  return wxString::FromUTF8(NombreDeRuta(ruta)).Lower();
}

int OtherInstance::BuscarOtroProceso(const wxString& nombre) const {
  if (nombre.length() < 1 || nombre.length() > 260) return kNombreNoValido;
  const wxString buscado = nombre.Upper();
  // The short name the kernel keeps, for processes whose program link
  // cannot be read.
  const wxString buscadoCorto = buscado.Left(kLargoComm);
  const long usuario = static_cast<long>(getuid());

  DIR* dir = opendir(Utf8(raiz_).c_str());
  if (!dir) return kSinListaProcesos;
  int cuenta = 0;
  while (const dirent* e = readdir(dir)) {
    const std::string pid = e->d_name;
    // Skips entries such as "self", which would count this process twice.
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string carpeta = Utf8(raiz_) + "/" + pid;
    long uid = -1;
    char estado = '?';
    // Only live processes of this user count, the ones it could also end.
    if (!LeerEstado(carpeta, uid, estado) || uid != usuario || estado == 'Z' || estado == 'X') continue;
    std::string ruta;
    bool igual = false;
    if (LeerEnlace(carpeta + "/exe", ruta)) {
      igual = wxString::FromUTF8(NombreDeRuta(ruta)).Upper() == buscado;
    } else {
      std::ifstream comm(carpeta + "/comm");
      std::string corto;
      // A process may end during the walk; one with neither a readable link nor a name is passed
      // over.
      if (!comm || !std::getline(comm, corto)) continue;
      igual = wxString::FromUTF8(corto).Upper() == buscadoCorto;
    }
    if (igual && ++cuenta >= 2) {
      closedir(dir);
      return kHayOtro;
    }
  }
  closedir(dir);
  return kNoHayOtro;
}
