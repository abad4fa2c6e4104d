// A file written under a temporary name and put in place whole.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sys/stat.h>

#include <wx/filename.h>

#include "common/fichero_temporal.h"
#include "entorno_prueba.h"

namespace {

namespace fs = std::filesystem;

size_t FicherosEn(const fs::path& carpeta) {
  size_t n = 0;
  for (const auto& e : fs::directory_iterator(carpeta)) n += e.is_regular_file() ? 1 : 0;
  return n;
}

TEST(FicheroTemporal, SoloAparecePuestoEnSuSitio) {
  const fs::path ruta = prueba::CarpetaTemporal() / "salida.txt";
  FicheroTemporal f(wxString::FromUTF8(ruta.string()));
  ASSERT_TRUE(f.Abrir());
  EXPECT_EQ(wxFileName(f.RutaTemporal()).GetPath(), wxString::FromUTF8(ruta.parent_path().string()));
  const std::string bloque(100000, 'x');
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(f.Escribir(bloque));
  ASSERT_TRUE(f.Escribir("fin"));
  EXPECT_FALSE(fs::exists(ruta));
  ASSERT_TRUE(f.Cerrar());
  EXPECT_FALSE(fs::exists(ruta));
  ASSERT_TRUE(f.PonerEnSuSitio());
  EXPECT_EQ(prueba::LeerFicheroBinario(ruta), std::string(500000, 'x') + "fin");
  EXPECT_EQ(FicherosEn(prueba::CarpetaTemporal()), 1u);
  struct stat st {};
  ASSERT_EQ(::stat(ruta.c_str(), &st), 0);
  const mode_t mascara = ::umask(0);
  ::umask(mascara);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mascara);
}

// A disk that refuses a block: nothing more is written, the failure is told,
// and the old file stays.
class DiscoLleno : public FicheroTemporal {
 public:
  using FicheroTemporal::FicheroTemporal;
  int bloques = 0;

 protected:
  bool EscribirEnDisco(int fd, const char* datos, size_t largo) override {
    if (++bloques == 2) {
      errno = ENOSPC;
      return false;
    }
    return FicheroTemporal::EscribirEnDisco(fd, datos, largo);
  }
};

TEST(FicheroTemporal, UnFalloDejaElFicheroAnterior) {
  const fs::path ruta = prueba::CarpetaTemporal() / "salida.txt";
  std::ofstream(ruta) << "anterior";
  {
    DiscoLleno f(wxString::FromUTF8(ruta.string()));
    ASSERT_TRUE(f.Abrir());
    bool bien = true;
    for (int i = 0; i < 10 && bien; ++i) bien = f.Escribir(std::string(200000, 'y'));
    EXPECT_FALSE(bien);
    EXPECT_FALSE(f.Escribir("z"));
    EXPECT_FALSE(f.Cerrar());
    EXPECT_FALSE(f.UltimoError().empty());
    EXPECT_FALSE(f.PonerEnSuSitio());
  }
  EXPECT_EQ(prueba::LeerFicheroBinario(ruta), "anterior");
  EXPECT_EQ(FicherosEn(prueba::CarpetaTemporal()), 1u);

  // Closed but never put in place: removed when the object goes.
  {
    FicheroTemporal f(wxString::FromUTF8(ruta.string()));
    ASSERT_TRUE(f.Abrir());
    ASSERT_TRUE(f.Escribir("nuevo"));
    ASSERT_TRUE(f.Cerrar());
  }
  EXPECT_EQ(prueba::LeerFicheroBinario(ruta), "anterior");
  EXPECT_EQ(FicherosEn(prueba::CarpetaTemporal()), 1u);
}

TEST(FicheroTemporal, CarpetaQueNoExiste) {
  FicheroTemporal f(wxString::FromUTF8((prueba::CarpetaTemporal() / "no" / "hay.txt").string()));
  EXPECT_FALSE(f.Abrir());
  EXPECT_FALSE(f.UltimoError().empty());
  EXPECT_FALSE(f.Escribir("x"));
  FicheroTemporal sinNombre("");
  EXPECT_FALSE(sinNombre.Abrir());
  EXPECT_EQ(sinNombre.UltimoError(), "El fichero debe tener un nombre");
}

}  // namespace
