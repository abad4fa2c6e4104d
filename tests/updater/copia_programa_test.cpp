// Putting the new program file in place of the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "entorno_prueba.h"
#include "platform/fichero_atomico.h"
#include "sin_privilegios.h"
#include "updater/copia_programa.h"

namespace {

namespace fs = std::filesystem;

void Escribir(const fs::path& ruta, const std::string& datos, mode_t modo) {
  // The unnamed stream is destroyed at the end of this statement, so the data is written and the
  // file closed before its mode changes. The chmod then gives exactly `modo`, whatever the umask
  // is and whatever mode an existing file had.
  std::ofstream(ruta, std::ios::binary | std::ios::trunc) << datos;
  ::chmod(ruta.c_str(), modo);
}

mode_t Modo(const fs::path& ruta) {
  struct stat info{};
  ::stat(ruta.c_str(), &info);
  // Keeps the permission bits with setuid, setgid and sticky, and drops the file type, so that the
  // result compares directly with a value such as 0755.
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

// Runs the same replacement over three starting states; each has its own folder, so that nothing
// left by one case can help or spoil the next.
TEST(CopiaPrograma, SustituyeElProgramaConservandoSusPermisos) {
  // The literal is split because the escape \x7f would otherwise take the E as one more
  // hexadecimal digit. The length 13 (1 + 9 + 3) keeps the zero byte, where a string built from
  // the pointer alone would stop, and the filling brings the file to 200013 bytes.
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
    // Mode 0600 is none of the expected modes, so a program that ends with the right one cannot
    // have got it from the new file.
    Escribir(carpeta / "new_brindel", nuevo, 0600);
    if (caso.existe) Escribir(carpeta / "brindel", "programa viejo", caso.modoAnterior);
    // Not empty at the start, so that the check below proves that a success clears it.
    wxString error = "x";
    ASSERT_TRUE(InstalarProgramaNuevo(carpeta / "new_brindel", carpeta / "brindel", error))
        << error.utf8_string();
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(prueba::LeerFicheroBinario(carpeta / "brindel"), nuevo);
    EXPECT_EQ(Modo(carpeta / "brindel"), caso.modoEsperado);
    // The new version must still be there: it is copied, not moved.
    EXPECT_TRUE(fs::exists(carpeta / "new_brindel"));
    EXPECT_TRUE(Sobrantes(carpeta).empty());
  }
}

// Four refusals follow one another on the same program: no new version, a folder in its place, the
// program given as its own new version, and a folder that cannot be written. The program's bytes,
// its mode and the absence of other files are checked once at the end, for all four together.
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
  // The name has to be free again, because a regular file is written under it further down.
  fs::remove(carpeta / "new_brindel");

  EXPECT_FALSE(InstalarProgramaNuevo(carpeta / "brindel", carpeta / "brindel", error));
  EXPECT_FALSE(error.empty());

  {
    prueba::SinPrivilegios sinPrivilegios;  // permissions must hold, root or not
    // Written while the folder still has its write permission: under mode 0555 the file could not
    // be created.
    Escribir(carpeta / "new_brindel", "programa nuevo", 0600);
    ::chmod(carpeta.c_str(), 0555);
    EXPECT_FALSE(InstalarProgramaNuevo(carpeta / "new_brindel", carpeta / "brindel", error));
    ::chmod(carpeta.c_str(), 0755);
    if (sinPrivilegios.Activo()) {
      EXPECT_NE(error.Find("No se puede escribir en la carpeta del programa"), wxNOT_FOUND)
          << error.utf8_string();
    }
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
  // Mode 0751 differs both from the 0600 of the new version and from the 0755 given when there is
  // no earlier program, so finding it afterwards shows that it came from the installed file.
  Escribir(instalado, "programa viejo", 0751);
  fs::create_symlink(instalado, carpeta / "brindel");
  Escribir(carpeta / "new_brindel", "programa nuevo", 0600);
  wxString error;
  ASSERT_TRUE(InstalarProgramaNuevo(carpeta / "new_brindel", carpeta / "brindel", error)) << error;
  EXPECT_TRUE(fs::is_symlink(carpeta / "brindel"));
  EXPECT_EQ(prueba::LeerFicheroBinario(instalado), "programa nuevo");
  EXPECT_EQ(Modo(instalado), 0751u);
  EXPECT_TRUE(Sobrantes(carpeta).empty());
  // Sobrantes has looked only in the folder of the link. The folder of the installed file is
  // counted apart, and must hold that one file and nothing beside it.
  size_t entradas = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(instalado.parent_path())) ++entradas;
  EXPECT_EQ(entradas, 1u);
}

}  // namespace

namespace {

// An empty file is no program: it is refused and the program stays.
TEST(CopiaPrograma, UnaVersionVaciaSeRechaza) {
  const fs::path carpeta = prueba::CarpetaTemporal() / "programa";
  fs::create_directories(carpeta);
  Escribir(carpeta / "brindel", "programa viejo", 0755);
  Escribir(carpeta / "new_brindel", "", 0600);
  wxString error;
  EXPECT_FALSE(InstalarProgramaNuevo(carpeta / "new_brindel", carpeta / "brindel", error));
  EXPECT_EQ(error, wxString::FromUTF8("La nueva versión del programa \"") +
                       wxString::FromUTF8((carpeta / "new_brindel").string()) + wxString::FromUTF8("\" está vacía."));
  EXPECT_EQ(prueba::LeerFicheroBinario(carpeta / "brindel"), "programa viejo");
  EXPECT_TRUE(Sobrantes(carpeta).empty());
}

// Every error is said in Spanish, the system's reason included, whatever
// the language the C library speaks.
TEST(CopiaPrograma, LosErroresSeDicenEnEspanol) {
  const fs::path carpeta = prueba::CarpetaTemporal() / "programa";
  fs::create_directories(carpeta);
  Escribir(carpeta / "new_brindel", "programa nuevo", 0600);
  wxString error;
  EXPECT_FALSE(InstalarProgramaNuevo(carpeta / "falta", carpeta / "brindel", error));
  EXPECT_EQ(error, wxString::FromUTF8("No se puede leer la nueva versión del programa \"") +
                       wxString::FromUTF8((carpeta / "falta").string()) +
                       wxString::FromUTF8("\": no existe el fichero o la carpeta"));
  // Here the new version can be read and it is the program's folder that does not exist, so the
  // message names the folder and not the file.
  EXPECT_FALSE(InstalarProgramaNuevo(carpeta / "new_brindel", carpeta / "no_hay" / "brindel", error));
  EXPECT_EQ(error, wxString::FromUTF8("No se puede escribir en la carpeta del programa \"") +
                       wxString::FromUTF8((carpeta / "no_hay").string()) +
                       wxString::FromUTF8("\": no existe el fichero o la carpeta"));
  // A folder that is not empty now stands at the program's path; it has to go again before the
  // permission case, which is about the folder above it.
  fs::create_directories(carpeta / "brindel" / "dentro");
  EXPECT_FALSE(InstalarProgramaNuevo(carpeta / "new_brindel", carpeta / "brindel", error));
  EXPECT_EQ(error, wxString::FromUTF8("No se pudo sustituir el programa \"") +
                       wxString::FromUTF8((carpeta / "brindel").string()) + wxString::FromUTF8("\": es una carpeta"));
  prueba::SinPrivilegios sinPrivilegios;
  // This leaves the test when permissions do not bind the thread, so it stands after the cases
  // that do not depend on them.
  REQUIERE_PERMISOS(sinPrivilegios);
  fs::remove_all(carpeta / "brindel");
  // Replaces the whole mode with 0500: the folder can still be listed and entered, so the new
  // version stays within reach and it is the writing that is denied.
  fs::permissions(carpeta, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(InstalarProgramaNuevo(carpeta / "new_brindel", carpeta / "brindel", error));
  fs::permissions(carpeta, fs::perms::owner_all);
  EXPECT_EQ(error, wxString::FromUTF8("No se puede escribir en la carpeta del programa \"") +
                       wxString::FromUTF8(carpeta.string()) + wxString::FromUTF8("\": permiso denegado"));
}

// kill -9 at many points of replacing the program: the program is the old
// file or the whole new one, and the clean-up of the next start leaves no
// temporary file beside it.
TEST(CopiaPrograma, MatadoAMitadQuedaElViejoOElNuevo) {
  const fs::path carpeta = prueba::CarpetaTemporal() / "programa";
  fs::create_directories(carpeta);
  std::string nuevo(8 << 20, 'n');
  // Marks the first byte of each 4096-byte block with the low eight bits of the block's number
  // (block 1 gets 1, block 256 gets 0 again), so that the 8 MiB are not one repeated letter and
  // blocks out of place can show in the comparison.
  for (size_t i = 0; i < nuevo.size(); i += 4096) nuevo[i] = static_cast<char>(i >> 12);
  Escribir(carpeta / "new_brindel", nuevo, 0600);
  const std::string viejo = "programa viejo";
  Escribir(carpeta / "brindel", viejo, 0755);
  wxString error;
  // One whole replacement is timed first; its length in microseconds is the scale for the kills
  // below.
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_TRUE(InstalarProgramaNuevo(carpeta / "new_brindel", carpeta / "brindel", error));
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
  int viejos = 0, nuevos = 0, conTemporal = 0;
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    // Each turn starts from the old program again, since the turn before may have ended with the
    // new one in place.
    Escribir(carpeta / "brindel", viejo, 0755);
    // The time given grows with the turn from 0 to 39/20 of the measured one: if that was 10000,
    // the turns get 0, 500, 1000 and so on up to 19500. The points thus spread over the whole
    // replacement and beyond its usual end.
    prueba::EjecutarYMatar(
        [&] {
          wxString e;
          InstalarProgramaNuevo(carpeta / "new_brindel", carpeta / "brindel", e);
        },
        us * i / 20);
    const std::string ahora = prueba::LeerFicheroBinario(carpeta / "brindel");
    // A file cut short or mixed equals neither text and ends the test; the message gives its size
    // rather than its contents, which may be megabytes.
    ASSERT_TRUE(ahora == viejo || ahora == nuevo) << ahora.size();
    // Asked of both outcomes: as the new version has mode 0600, the right mode must already be set
    // when the new file takes the program's name.
    EXPECT_EQ(Modo(carpeta / "brindel"), 0755u);
    (ahora == viejo ? viejos : nuevos)++;
    // Only counted, not a failure: a kill may leave a temporary file, and the clean-up just below
    // has to remove it.
    conTemporal += !Sobrantes(carpeta).empty();
    const std::string prefijo = PrefijoProgramaNuevo(carpeta / "brindel");
    // The filter accepts the prefix that belongs to this program and no other.
    BorrarTemporalesAbandonados(carpeta.string(), [&prefijo](const std::string& p) { return p == prefijo; });
    EXPECT_TRUE(Sobrantes(carpeta).empty());
  }
  // The counts are printed and not checked, because how the kills fall depends on the speed of the
  // machine.
  std::printf("40 sustituciones matadas: %d con el viejo, %d con el nuevo, %d con un temporal que se borró\n",
              viejos, nuevos, conTemporal);
}

}  // namespace
