#include "platform/shell.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

extern char** environ;

namespace {

std::mutex g_cerrojo;
wxString g_programaAbrir;
wxString g_programaImprimir;

wxString Programa(const wxString& fijado, const char* porDefecto) {
  std::lock_guard<std::mutex> cerrojo(g_cerrojo);
  return fijado.empty() ? wxString(porDefecto) : fijado;
}

std::string Utf8(const wxString& s) {
  const wxScopedCharBuffer b = s.utf8_str();
  return std::string(b.data(), b.length());
}

// A file name that begins with "-" would be taken for an option.
wxString NoOpcion(const wxString& ruta) { return ruta.StartsWith("-") ? "./" + ruta : ruta; }

// Starts the program as EjecutarPrograma does; `alTerminar`, when given,
// gets its exit status (as waitpid gives it) on the thread that waits for it.
bool Lanzar(const wxString& programa, const std::vector<wxString>& argumentos,
            const wxString& carpetaTrabajo, std::function<void(int estado)> alTerminar) {
  if (programa.empty()) return false;
  std::vector<std::string> textos;
  textos.push_back(Utf8(programa));
  for (const wxString& a : argumentos) textos.push_back(Utf8(a));
  std::vector<char*> argv;
  for (std::string& t : textos) argv.push_back(t.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  const std::string carpeta = Utf8(carpetaTrabajo);
  if (!carpeta.empty()) posix_spawn_file_actions_addchdir_np(&acciones, carpeta.c_str());
  // The started program gets no terminal input of ours.
  posix_spawn_file_actions_addopen(&acciones, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && __GLIBC_PREREQ(2, 34)
  // Nor our open files (the database among them): a viewer started here
  // may outlive this program.
  posix_spawn_file_actions_addclosefrom_np(&acciones, STDERR_FILENO + 1);
#endif
  posix_spawnattr_t atributos;
  posix_spawnattr_init(&atributos);
  // A new process group: a signal meant for us does not reach it.
  posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&atributos, 0);

  pid_t pid = 0;
  const int error = posix_spawnp(&pid, argv[0], &acciones, &atributos, argv.data(), environ);
  posix_spawnattr_destroy(&atributos);
  posix_spawn_file_actions_destroy(&acciones);
  if (error != 0) return false;
  // Nobody waits for the program; this collects its exit status so that it
  // leaves no zombie behind.
  std::thread([pid, alTerminar = std::move(alTerminar), argv0 = textos[0]] {
    int estado = 0;
    int r;
    while ((r = waitpid(pid, &estado, 0)) < 0 && errno == EINTR) {
    }
    if (r != pid || !alTerminar) return;
    // Whoever started the program is long gone: what goes wrong here can
    // only be told on standard error. Out of this thread it would end the
    // program.
    try {
      alTerminar(estado);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "Tras el programa %s: %s\n", argv0.c_str(), e.what());
    } catch (...) {
      std::fprintf(stderr, "Tras el programa %s: error desconocido\n", argv0.c_str());
    }
  }).detach();
  return true;
}

}  // namespace

bool EjecutarPrograma(const wxString& programa, const std::vector<wxString>& argumentos,
                      const wxString& carpetaTrabajo) {
  return Lanzar(programa, argumentos, carpetaTrabajo, nullptr);
}

bool AbrirConShell(const wxString& ficheroOEnlace, const wxString& carpetaTrabajo) {
  if (ficheroOEnlace.empty()) return false;
  return EjecutarPrograma(Programa(g_programaAbrir, "xdg-open"), {NoOpcion(ficheroOEnlace)}, carpetaTrabajo);
}

bool AbrirConShell(const wxString& fichero, const wxString& carpetaTrabajo,
                   std::function<void()> siNoSeAbre) {
  auto alTerminar = [siNoSeAbre](int estado) {
    if (siNoSeAbre && WIFEXITED(estado) && WEXITSTATUS(estado) != 0) siNoSeAbre();
  };
  const bool lanzado =
      !fichero.empty() &&
      Lanzar(Programa(g_programaAbrir, "xdg-open"), {NoOpcion(fichero)}, carpetaTrabajo, alTerminar);
  if (!lanzado && siNoSeAbre) siNoSeAbre();
  return lanzado;
}

bool ImprimirConShell(const wxString& fichero, const wxString& carpetaTrabajo) {
  if (fichero.empty()) return false;
  return EjecutarPrograma(Programa(g_programaImprimir, "lp"), {"--", fichero}, carpetaTrabajo);
}

void FijarProgramaAbrir(const wxString& programa) {
  std::lock_guard<std::mutex> cerrojo(g_cerrojo);
  g_programaAbrir = programa;
}

void FijarProgramaImprimir(const wxString& programa) {
  std::lock_guard<std::mutex> cerrojo(g_cerrojo);
  g_programaImprimir = programa;
}

wxString CodificarPorcentaje(const wxString& texto, const wxString& libres) {
  static const char hex[] = "0123456789ABCDEF";
  const std::string bytes = Utf8(texto);
  const std::string permitidos = Utf8(libres);
  std::string r;
  for (unsigned char c : bytes) {
    const bool sinCodificar = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                              c == '-' || c == '.' || c == '_' || c == '~' ||
                              (c < 0x80 && permitidos.find(static_cast<char>(c)) != std::string::npos);
    if (sinCodificar) {
      r += static_cast<char>(c);
    } else {
      r += '%';
      r += hex[c >> 4];
      r += hex[c & 0xF];
    }
  }
  return wxString::FromUTF8(r);
}

wxString CrearEnlaceCorreo(const wxString& direccion) {
  // "@" and "," keep their meaning in the address part; "+" is an ordinary
  // character of many addresses.
  return "mailto:" + CodificarPorcentaje(direccion, "@,+");
}

wxString CrearEnlaceCorreo(const wxString& direccion, const wxString& asunto, const wxString& cuerpo) {
  // Mail programs expect CRLF line breaks in a body.
  wxString cuerpoCrlf;
  for (size_t i = 0; i < cuerpo.length(); ++i) {
    if (cuerpo[i] == '\n' && (i == 0 || cuerpo[i - 1] != '\r')) cuerpoCrlf << '\r';
    if (cuerpo[i] == '\r' && (i + 1 == cuerpo.length() || cuerpo[i + 1] != '\n')) {
      cuerpoCrlf << "\r\n";
      continue;
    }
    cuerpoCrlf << cuerpo[i];
  }
  return CrearEnlaceCorreo(direccion) + "?subject=" + CodificarPorcentaje(asunto) +
         "&body=" + CodificarPorcentaje(cuerpoCrlf);
}
