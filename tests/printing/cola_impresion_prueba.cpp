/*
 * Runs a private CUPS server for the tests as a child process and watches what it prints. The
 * constructor goes through its steps in order: checks, folders, configuration, fork, wait for the
 * port, then the queue. The first step that fails leaves its reason in m_error, so a test must
 * look at Error() before using the rest. The waiting methods then poll the client library, lpstat
 * and the output folder against a deadline. The destructor undoes what the members say was set up,
 * which also covers a start that stopped halfway.
 */
#include "cola_impresion_prueba.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cups/cups.h>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <thread>
#include <vector>

#include "entorno_prueba.h"
#include "puerto_cerrado.h"

namespace prueba {
namespace {

namespace fs = std::filesystem;

// Tries a real TCP connection to the loopback address. A new socket is made for each try and
// closed whatever the result, so the start-up loop can call this repeatedly.
bool Escucha(int puerto) {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in dir{};
  dir.sin_family = AF_INET;
  dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  dir.sin_port = htons(static_cast<uint16_t>(puerto));
  const bool bien = connect(s, reinterpret_cast<sockaddr*>(&dir), sizeof dir) == 0;
  close(s);
  return bien;
}

void Escribir(const fs::path& ruta, const std::string& texto) {
  std::ofstream f(ruta);
  f << texto;
}

// The first folder holding an executable of that name wins; with none, the bare name comes back.
std::string Programa(const std::string& nombre) {
  for (const char* carpeta : {"/usr/sbin/", "/usr/bin/", "/sbin/"})
    if (access((std::string(carpeta) + nombre).c_str(), X_OK) == 0) return carpeta + nombre;
  return nombre;
}

}  // namespace

ColaImpresionPrivada::ColaImpresionPrivada() {
  if (geteuid() != 0) {
    m_error = "el servidor de impresión y su impresora PDF solo corren como root";
    return;
  }
  for (const char* necesario : {"/usr/sbin/cupsd", "/usr/lib/cups/backend/cups-pdf",
                                "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"})
    if (access(necesario, F_OK) != 0) {
      m_error = std::string("falta ") + necesario + " (scripts/setup lo instala)";
      return;
    }
  // The filters run as another user: the folder must be open to them.
  char plantilla[] = "/tmp/brindel-cups-XXXXXX";
  // mkdtemp writes the final name over the X's, so the template has to be a writable array. It
  // creates the folder with mode 0700, which the chmod below opens up.
  if (!mkdtemp(plantilla)) {
    m_error = "no se pudo crear la carpeta del servidor";
    return;
  }
  m_carpeta = plantilla;
  chmod(m_carpeta.c_str(), 0755);
  for (const char* sub : {"conf", "spool", "cache", "state", "log", "salida", "spoolpdf"})
    fs::create_directories(m_carpeta / sub);
  fs::create_directories(m_carpeta / "tmp");
  // Set with chmod because the process umask would trim a mode given at creation. The sticky bit
  // keeps users from deleting each other's files.
  chmod((m_carpeta / "tmp").c_str(), 01777);

  const int puerto = PuertoCerrado();
  m_servidor = "127.0.0.1:" + std::to_string(puerto);
  const std::string c = m_carpeta.string();
  // PreserveJobFiles keeps the d* files in the spool after printing; DocumentosRecibidos depends
  // on it.
  Escribir(m_carpeta / "conf" / "cupsd.conf",
           "Listen " + m_servidor + "\nPreserveJobFiles Yes\nLogLevel info\nBrowsing No\nWebInterface No\n"
           "DefaultAuthType None\n"
           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
           "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n"
           "</Policy>\n");
  Escribir(m_carpeta / "conf" / "cups-files.conf",
           "ServerRoot " + c + "/conf\nRequestRoot " + c + "/spool\nCacheDir " + c +
               "/cache\nStateDir " + c + "/state\nTempDir " + c + "/tmp\nErrorLog " + c +
               "/log/error_log\nAccessLog " + c + "/log/access_log\nPageLog " + c +
               "/log/page_log\nPrintcap " + c + "/printcap\nFileDevice Yes\nSystemGroup root\n");
  // The backend reads the file of its queue's name beside its system file:
  // ours sends the PDF files, its spool and its log into our folder.
  const std::string nombre = "brindel" + std::to_string(getpid());
  // The process id keeps simultaneous test runs apart. With pid 1234 the file is
  // cups-pdf-brindel1234.conf and the queue's device is cups-pdf:/brindel1234; both must carry the
  // same name for the backend to find its settings.
  m_confPdf = fs::path("/etc/cups") / ("cups-pdf-" + nombre + ".conf");
  Escribir(m_confPdf, "Out " + c + "/salida\nAnonDirName " + c + "/salida\nSpool " + c +
                          "/spoolpdf\nLog " + c + "/log\nUserUMask 0022\nLabel 1\n");

  const std::string cupsd = Programa("cupsd");
  const std::string conf = c + "/conf/cupsd.conf", ficheros = c + "/conf/cups-files.conf";
  const std::string salida = c + "/log/cupsd.out";
  m_pid = fork();
  if (m_pid == 0) {
    int fd = open(salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
    }
    // With -f the server stays in the foreground, so m_pid remains the process that waitpid and
    // kill act on.
    execl(cupsd.c_str(), "cupsd", "-f", "-c", conf.c_str(), "-s", ficheros.c_str(), nullptr);
    // Reached when exec fails. _exit skips the exit handlers and buffered output copied from the
    // test process, and the parent sees the child end.
    _exit(127);
  }
  // The variable is for the client programs started later, the call below for the library inside
  // this process.
  setenv("CUPS_SERVER", m_servidor.c_str(), 1);
  cupsSetServer(m_servidor.c_str());  // the client library keeps the server it asked last
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!Escucha(puerto)) {
    int estado = 0;
    if (waitpid(m_pid, &estado, WNOHANG) == m_pid) {
      // The child has been reaped and its pid may be reused, so the destructor must not signal it.
      m_pid = -1;
      m_error = "el servidor de impresión terminó al arrancar: " + LeerFicheroBinario(salida);
      return;
    }
    if (std::chrono::steady_clock::now() > limite) {
      m_error = "el servidor de impresión no escucha en " + m_servidor;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (Ejecutar("lpadmin", {"-p", m_cola, "-E", "-v", "cups-pdf:/" + nombre, "-P",
                                     "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"}) != 0 ||
      Ejecutar("lpadmin", {"-d", m_cola}) != 0 || !EsperarCola())
    m_error = "no se pudo añadir la impresora PDF: " + Registro();
}

ColaImpresionPrivada::~ColaImpresionPrivada() {
  if (m_pid > 0) {
    kill(m_pid, SIGTERM);
    int estado = 0;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls for up to ten seconds after SIGTERM; past that, SIGKILL and a blocking wait leave no
    // zombie behind.
    while (waitpid(m_pid, &estado, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > limite) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &estado, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  unsetenv("CUPS_SERVER");
  cupsSetServer(nullptr);
  // The error_code overloads keep a failed removal from throwing out of the destructor.
  std::error_code ec;
  if (!m_confPdf.empty()) fs::remove(m_confPdf, ec);
  if (!m_carpeta.empty() && !std::getenv("BRINDEL_CONSERVAR_PRUEBAS")) fs::remove_all(m_carpeta, ec);
}

int ColaImpresionPrivada::Ejecutar(const std::string& programa,
                                   std::initializer_list<std::string> argumentos) {
  int codigo = -1;
  EjecutarYLeer(Programa(programa), argumentos, &codigo);
  return codigo;
}

bool ColaImpresionPrivada::EsperarCola(bool existe) {
  const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < fin) {
    // Asked as the program asks: right after a change the server may
    // answer for a moment without its printers.
    cups_dest_t* destinos = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos);
    const bool esta = cupsGetDest(m_cola.c_str(), nullptr, n, destinos) != nullptr;
    cupsFreeDests(n, destinos);
    if (esta == existe) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// On timeout it returns whatever was found in the last round, so the caller has to check the size.
std::vector<fs::path> ColaImpresionPrivada::EsperarPdfs(std::size_t cuantos, std::chrono::seconds limite) {
  const auto fin = std::chrono::steady_clock::now() + limite;
  std::vector<fs::path> pdfs;
  while (std::chrono::steady_clock::now() < fin) {
    pdfs.clear();
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(m_carpeta / "salida", ec))
      if (e.path().extension() == ".pdf") pdfs.push_back(e.path());
    int codigo = -1;
    const std::string pendientes = EjecutarYLeer(Programa("lpstat"), {"-o"}, &codigo);
    // Counting files is not enough, as one can appear while its job is still running. An empty
    // lpstat listing counts only with exit status 0, since a failed query may print nothing too.
    if (pdfs.size() >= cuantos && codigo == 0 && pendientes.empty()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  std::sort(pdfs.begin(), pdfs.end(), [](const fs::path& a, const fs::path& b) {
    return fs::last_write_time(a) < fs::last_write_time(b);
  });
  return pdfs;
}

std::vector<fs::path> ColaImpresionPrivada::DocumentosRecibidos() const {
  std::vector<fs::path> documentos;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(m_carpeta / "spool", ec))
    if (e.path().filename().string().rfind("d", 0) == 0) documentos.push_back(e.path());
  // CUPS pads the job number with zeros in these names (d00001-001, d00002-001), so name order is
  // job order.
  std::sort(documentos.begin(), documentos.end());
  return documentos;
}

std::string ColaImpresionPrivada::Registro() const {
  return LeerFicheroBinario(m_carpeta / "log" / "error_log");
}

}  // namespace prueba
