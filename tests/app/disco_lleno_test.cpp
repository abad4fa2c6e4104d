// Opening an older file on a disk with no room left: the upgrade cannot
// write, and the user reads one message that says the disk is full; the
// file stays as it was.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "entorno_prueba.h"
#include "merovan_base_prueba.h"
#include "merovan_doc_prueba.h"
#include "valores_prueba.h"

namespace fs = std::filesystem;

namespace {

using prueba::W;

// Fills the file system of `carpeta` up to its last byte.
void Llenar(const fs::path& carpeta) {
  const int fd = ::open((carpeta / "relleno").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const std::string bloque(4096, 'x');
  while (::write(fd, bloque.data(), bloque.size()) > 0) {
  }
  while (::write(fd, "x", 1) > 0) {
  }
  ::close(fd);
}

// In a child process with a small file system of its own (a mount that
// only the child sees, gone when it ends): an older file of the program
// made there, the disk filled, the file opened by the document. What the
// child saw, one fact a line; "sin montaje" where no file system can be
// mounted here.
std::string AbrirEnDiscoLleno(const fs::path& carpeta) {
  int tubo[2];
  if (::pipe(tubo) != 0) return "sin tubo";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(tubo[0]);
    std::ostringstream r;
    fs::create_directories(carpeta);
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("brindel", carpeta.c_str(), "tmpfs", 0, "size=4m,mode=0700") != 0) {
      r << "sin montaje";
    } else {
      const fs::path f = carpeta / "antiguo.lmb";
      base_prueba::Crear(f, {1, 20, 50, 0});
      // As an older version left it: without the issuer's last column.
      sqlite3* s = nullptr;
      sqlite3_open(f.c_str(), &s);
      sqlite3_exec(s, "ALTER TABLE propietario DROP COLUMN bempresa; PRAGMA user_version=0;", nullptr, nullptr,
                   nullptr);
      sqlite3_close(s);
      Llenar(carpeta);
      const std::string antes = prueba::LeerFicheroBinario(f);
      DocPrueba doc;
      const bool abierto = doc.OnOpenDocument(W(f));
      r << "abierto " << abierto << "\n";
      r << "mensajes " << doc.mensajes.size() << "\n";
      for (const wxString& m : doc.mensajes) r << "mensaje " << m.utf8_string() << "\n";
      r << "igual " << (prueba::LeerFicheroBinario(f) == antes) << "\n";
      r << "diario " << fs::exists(f.string() + "-journal") << "\n";
    }
    const std::string texto = r.str();
    const ssize_t escrito = ::write(tubo[1], texto.data(), texto.size());
    ::_exit(escrito == static_cast<ssize_t>(texto.size()) ? 0 : 1);
  }
  ::close(tubo[1]);
  std::string texto;
  char bloque[4096];
  ssize_t n;
  while ((n = ::read(tubo[0], bloque, sizeof bloque)) > 0) texto.append(bloque, static_cast<size_t>(n));
  ::close(tubo[0]);
  int estado = 0;
  ::waitpid(pid, &estado, 0);
  return texto;
}

}  // namespace

TEST(DiscoLleno, AbrirUnFicheroAntiguoSinSitioDiceUnaVezQueElDiscoEstaLlenoYNoLoCambia) {
  const std::string visto = AbrirEnDiscoLleno(prueba::CarpetaTemporal() / "disco");
  if (visto == "sin montaje") GTEST_SKIP() << "no se puede montar un sistema de archivos pequeño aquí";
  EXPECT_NE(visto.find("abierto 0\n"), std::string::npos) << visto;
  EXPECT_NE(visto.find("mensajes 1\n"), std::string::npos) << visto;
  EXPECT_NE(visto.find("No hay espacio suficiente en el disco"), std::string::npos) << visto;
  EXPECT_NE(visto.find("El archivo se ha dejado como estaba"), std::string::npos) << visto;
  EXPECT_NE(visto.find("igual 1\n"), std::string::npos) << visto;
  EXPECT_NE(visto.find("diario 0\n"), std::string::npos) << visto;
}
