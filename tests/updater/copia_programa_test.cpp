// Putting the new program file in place of the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "entorno_prueba.h"
#include "updater/copia_programa.h"

namespace {

namespace fs = std::filesystem;

void Escribir(const fs::path& ruta, const std::string& datos, mode_t modo) {
  std::ofstream(ruta, std::ios::binary | std::ios::trunc) << datos;
  ::chmod(ruta.c_str(), modo);
}

mode_t Modo(const fs::path& ruta) {
  struct stat info{};
  ::stat(ruta.c_str(), &info);
  return info.st_mode & 07777;
}

// Names in the folder other than the two files of the test.
std::vector<std::string> Sobrantes(const fs::path& carpeta) {
  std::vector<std::string> resto;
  for (const auto& e : fs::directory_iterator(carpeta)) {
    auto n = e.path().filename().string();
    if (n != "new_brindel" && n != "brindel") resto.push_back(n);
  }
  return resto;
}

TEST(CopiaPrograma, SustituyeElProgramaConservandoSusPermisos) {
  const std::string nuevo = std::string("\x7f" "ELF nuevo\0\1\2", 13) + std::string(200000, 'n');
  struct Caso {
    const char* nombre;
    bool existe;
    mode_t modoAnterior, modoEsperado;
  };
  const Caso casos[] = {
      {"programa ejecutable", true, 0755, 0755},
      {"solo para su dueño", true, 0700, 0700},
      {"sin programa anterior", false, 0, 0755},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const fs::path carpeta = prueba::CarpetaTemporal() / caso.nombre;
    fs::create_directories(carpeta);
    Escribir(carpeta / "new_brindel", nuevo, 0600);
    if (caso.existe) Escribir(carpeta / "brindel", "programa viejo", caso.modoAnterior);
    wxString error = "x";
    ASSERT_TRUE(InstalarProgramaNuevo(carpeta / "new_brindel", carpeta / "brindel", error))
        << error.utf8_string();
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(prueba::LeerFicheroBinario(carpeta / "brindel"), nuevo);
    EXPECT_EQ(Modo(carpeta / "brindel"), caso.modoEsperado);
    EXPECT_TRUE(fs::exists(carpeta / "new_brindel"));
    EXPECT_TRUE(Sobrantes(carpeta).empty());
  }
}

TEST(CopiaPrograma, SiNoPuedeDejaElProgramaComoEstabaYLoDice) {
  const fs::path carpeta = prueba::CarpetaTemporal() / "programa";
  fs::create_directories(carpeta);
  Escribir(carpeta / "brindel", "programa viejo", 0755);

  wxString error;
  EXPECT_FALSE(InstalarProgramaNuevo(carpeta / "new_brindel", carpeta / "brindel", error));
  EXPECT_NE(error.Find(wxString::FromUTF8("No se puede leer la nueva versión")), wxNOT_FOUND)
      << error.utf8_string();

  fs::create_directory(carpeta / "new_brindel");
  EXPECT_FALSE(InstalarProgramaNuevo(carpeta / "new_brindel", carpeta / "brindel", error));
  fs::remove(carpeta / "new_brindel");

  EXPECT_FALSE(InstalarProgramaNuevo(carpeta / "brindel", carpeta / "brindel", error));
  EXPECT_FALSE(error.empty());

  if (::geteuid() != 0) {  // permissions do not hold for root
    Escribir(carpeta / "new_brindel", "programa nuevo", 0600);
    ::chmod(carpeta.c_str(), 0555);
    EXPECT_FALSE(InstalarProgramaNuevo(carpeta / "new_brindel", carpeta / "brindel", error));
    ::chmod(carpeta.c_str(), 0755);
    EXPECT_NE(error.Find("No se puede escribir en la carpeta del programa"), wxNOT_FOUND)
        << error.utf8_string();
  }
  EXPECT_EQ(prueba::LeerFicheroBinario(carpeta / "brindel"), "programa viejo");
  EXPECT_EQ(Modo(carpeta / "brindel"), 0755u);
  EXPECT_TRUE(Sobrantes(carpeta).empty());
}

}  // namespace

namespace {

// The program reached through a symbolic link (a link in a folder of programs
// to where it is installed): the file it names is replaced, the link stays.
TEST(CopiaPrograma, SiElProgramaEsUnEnlaceSustituyeElFicheroQueNombra) {
  const fs::path instalado = prueba::CarpetaTemporal() / "opt" / "brindel";
  const fs::path carpeta = prueba::CarpetaTemporal() / "bin";
  fs::create_directories(instalado.parent_path());
  fs::create_directories(carpeta);
  Escribir(instalado, "programa viejo", 0751);
  fs::create_symlink(instalado, carpeta / "brindel");
  Escribir(carpeta / "new_brindel", "programa nuevo", 0600);
  wxString error;
  ASSERT_TRUE(InstalarProgramaNuevo(carpeta / "new_brindel", carpeta / "brindel", error)) << error;
  EXPECT_TRUE(fs::is_symlink(carpeta / "brindel"));
  EXPECT_EQ(prueba::LeerFicheroBinario(instalado), "programa nuevo");
  EXPECT_EQ(Modo(instalado), 0751u);
  EXPECT_TRUE(Sobrantes(carpeta).empty());
  size_t entradas = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(instalado.parent_path())) ++entradas;
  EXPECT_EQ(entradas, 1u);
}

}  // namespace
