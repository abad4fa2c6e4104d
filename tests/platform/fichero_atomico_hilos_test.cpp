// Files replaced on several threads at once while another thread makes files
// of its own: the process's file-creation mask is never set (it is the whole
// process's, and a file the other thread made meanwhile would take the wrong
// permissions), every file gets the permissions asked for, and the
// temporary names chosen at the same time stay well formed and apart.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "entorno_prueba.h"
#include "platform/fichero_atomico.h"

namespace fs = std::filesystem;

namespace {

// Calls that set the mask, counted while g_contarMascara is on.
std::atomic<bool> g_contarMascara{false};
std::atomic<int> g_cambiosMascara{0};

}  // namespace

// This test program's own umask(3): it counts the call, then sets the mask
// as the C library's does. It takes that one's place for the whole program,
// so that a call from the writers shows however short the time it is set.
extern "C" mode_t umask(mode_t mascara) noexcept {
  if (g_contarMascara) ++g_cambiosMascara;
  return static_cast<mode_t>(::syscall(SYS_umask, mascara));
}

namespace {

// The mask as the system shows it, without setting it; -1 when not shown.
int MascaraDelProceso() {
  std::ifstream estado("/proc/self/status");
  std::string linea;
  while (std::getline(estado, linea))
    if (linea.rfind("Umask:", 0) == 0) return static_cast<int>(std::strtol(linea.c_str() + 6, nullptr, 8));
  return -1;
}

mode_t Modo(const fs::path& ruta) {
  struct stat st {};
  ::stat(ruta.c_str(), &st);
  return st.st_mode & 07777;
}

}  // namespace

TEST(FicheroAtomicoHilos, NingunEscritorTocaLaMascaraDelProceso) {
  ASSERT_NE(MascaraDelProceso(), -1) << "the system must show the mask in /proc/self/status";
  const fs::path c = fs::canonical(prueba::CarpetaTemporal()) / "hilos";
  fs::create_directories(c / "ajenos");
  const mode_t anterior = ::umask(027);
  g_cambiosMascara = 0;
  g_contarMascara = true;

  // The user's files take the mask's permissions; a file made by plain
  // open(2) on the other thread too, whatever the writers do meanwhile.
  EXPECT_EQ(ModoFicheroUsuario(), 0640u);
  std::atomic<bool> acabado{false};
  std::vector<mode_t> modosAjenos;
  std::thread ajeno([&] {
    for (int i = 0; !acabado || i < 50; ++i) {
      const fs::path ruta = c / "ajenos" / std::to_string(i);
      const int fd = ::open(ruta.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
      if (fd < 0) {
        modosAjenos.push_back(0);
        continue;
      }
      struct stat st {};
      ::fstat(fd, &st);
      ::close(fd);
      modosAjenos.push_back(st.st_mode & 07777);
    }
  });

  constexpr int kHilos = 4;
  constexpr int kVeces = 25;
  struct Resultado {
    std::vector<mode_t> modosUsuario;
    std::vector<bool> escritos;
    std::vector<std::string> temporales;
  };
  std::vector<Resultado> resultados(kHilos);
  std::vector<std::thread> escritores;
  for (int h = 0; h < kHilos; ++h) {
    escritores.emplace_back([&, h] {
      Resultado& r = resultados[h];
      const std::string propio = "h" + std::to_string(h);
      for (int i = 0; i < kVeces; ++i) {
        r.modosUsuario.push_back(ModoFicheroUsuario());
        // A file of the user's, new each time.
        FicheroTemporal usuario(wxString::FromUTF8((c / (propio + "_" + std::to_string(i) + ".txt")).string()));
        r.escritos.push_back(usuario.Abrir() && usuario.Escribir("usuario") && usuario.Cerrar() &&
                             usuario.PonerEnSuSitio());
        // The same file replaced again and again: without a name while it
        // is written, it takes a random one to take the old one's place.
        OpcionesReemplazo op;
        op.sinNombre = true;
        op.modo = 0604;
        r.escritos.push_back(ReemplazarFicheroConDatos((c / (propio + ".dat")).string(), op, std::to_string(i)));
        r.temporales.push_back(ElegirRutaTemporal((c / "Dom_SEPA.xml").string()));
      }
    });
  }
  for (std::thread& t : escritores) t.join();
  acabado = true;
  ajeno.join();
  g_contarMascara = false;

  EXPECT_EQ(g_cambiosMascara, 0);
  EXPECT_EQ(MascaraDelProceso(), 027);
  std::set<std::string> temporales;
  for (int h = 0; h < kHilos; ++h) {
    SCOPED_TRACE(h);
    const Resultado& r = resultados[h];
    for (const mode_t modo : r.modosUsuario) EXPECT_EQ(modo, 0640u);
    for (const bool bien : r.escritos) EXPECT_TRUE(bien);
    const std::string propio = "h" + std::to_string(h);
    for (int i = 0; i < kVeces; ++i)
      EXPECT_EQ(Modo(c / (propio + "_" + std::to_string(i) + ".txt")), 0640u) << i;
    EXPECT_EQ(prueba::LeerFicheroBinario(c / (propio + ".dat")), std::to_string(kVeces - 1));
    EXPECT_EQ(Modo(c / (propio + ".dat")), 0604u);
    for (const std::string& t : r.temporales) {
      const std::string nombre = fs::path(t).filename().string();
      EXPECT_EQ(fs::path(t).parent_path(), c);
      ASSERT_EQ(nombre.size(), std::string(".Dom_SEPA.xml-").size() + 6) << t;
      EXPECT_TRUE(nombre.starts_with(".Dom_SEPA.xml-")) << t;
      for (size_t k = nombre.size() - 6; k < nombre.size(); ++k)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(nombre[k]))) << t;
      temporales.insert(t);
    }
  }
  EXPECT_EQ(temporales.size(), static_cast<size_t>(kHilos * kVeces));
  ASSERT_GE(modosAjenos.size(), 50u);
  for (size_t i = 0; i < modosAjenos.size(); ++i) EXPECT_EQ(modosAjenos[i], 0640u) << i;
  // Nothing else was left in the folder: the users' files, the replaced
  // ones and the other thread's folder.
  size_t entradas = 0;
  for (const auto& e : fs::directory_iterator(c)) entradas += e.path().filename() != "ajenos" ? 1 : 0;
  EXPECT_EQ(entradas, static_cast<size_t>(kHilos * (kVeces + 1)));
  ::umask(anterior);
}

// The mask is read, whatever it is, and left as it was.
TEST(FicheroAtomicoHilos, ElModoDelUsuarioSigueASuMascara) {
  const mode_t anterior = ::umask(022);
  for (const mode_t mascara : {0022u, 0077u, 0027u, 0002u, 0000u, 0777u}) {
    SCOPED_TRACE(mascara);
    ::umask(mascara);
    g_cambiosMascara = 0;
    g_contarMascara = true;
    EXPECT_EQ(ModoFicheroUsuario(), 0666 & ~mascara);
    g_contarMascara = false;
    EXPECT_EQ(g_cambiosMascara, 0);
    EXPECT_EQ(MascaraDelProceso(), static_cast<int>(mascara));
  }
  ::umask(anterior);
}
