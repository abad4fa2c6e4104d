// The digest that tells a file written by the program from any other: the
// standard's values, and a file judged without ever waiting on it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "entorno_prueba.h"
#include "platform/resumen_sha256.h"

namespace fs = std::filesystem;

namespace {

std::string Resumen(const std::string& datos, size_t trozo) {
  ResumenSha256 r;
  for (size_t i = 0; i < datos.size(); i += trozo) r.Anadir(datos.data() + i, std::min(trozo, datos.size() - i));
  return r.Terminar();
}

}  // namespace

// The values of the standard's examples, however the bytes come in.
TEST(ResumenSha256, ValoresDelEstandar) {
  const std::string abc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
  const std::string vacio = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
  const std::string largo = "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1";
  const std::string textoLargo = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
  for (size_t trozo : {1u, 3u, 64u, 1000u}) {
    SCOPED_TRACE(trozo);
    EXPECT_EQ(Resumen("abc", trozo), abc);
    EXPECT_EQ(Resumen("", trozo), vacio);
    EXPECT_EQ(Resumen(textoLargo, trozo), largo);
  }
  ResumenSha256 r;
  r.Anadir("abc", 3);
  EXPECT_EQ(r.Largo(), 3);
  EXPECT_TRUE(EsResumenSha256(r.Terminar()));
  for (const char* malo : {"", "abc", "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD",
                           "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015a",
                           "ga7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"})
    EXPECT_FALSE(EsResumenSha256(malo)) << malo;
}

// A file is the one written only when it is a regular file of that length
// and digest (through a link too); a FIFO, a folder, another length or other
// bytes are not, and none of them is waited on.
TEST(ResumenSha256, FicheroConResumen) {
  const fs::path c = prueba::CarpetaTemporal() / "resumen";
  fs::create_directories(c);
  const std::string abc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
  std::ofstream(c / "abc.xml", std::ios::binary) << "abc";
  std::ofstream(c / "abd.xml", std::ios::binary) << "abd";
  std::ofstream(c / "abcd.xml", std::ios::binary) << "abcd";
  fs::create_symlink(c / "abc.xml", c / "enlace.xml");
  ASSERT_EQ(::mkfifo((c / "fifo.xml").c_str(), 0600), 0);
  fs::create_directory(c / "carpeta.xml");
  const struct {
    const char* nombre;
    long long largo;
    bool igual;
  } casos[] = {{"abc.xml", 3, true},    {"enlace.xml", 3, true}, {"abd.xml", 3, false},
               {"abcd.xml", 4, false},  {"abc.xml", 4, false},   {"fifo.xml", 3, false},
               {"fifo.xml", 0, false},  {"carpeta.xml", 3, false}, {"no_hay.xml", 3, false}};
  for (const auto& caso : casos)
    EXPECT_EQ(FicheroConResumen((c / caso.nombre).string(), abc, caso.largo), caso.igual) << caso.nombre;
  EXPECT_FALSE(FicheroConResumen((c / "abc.xml").string(), "no es un resumen", 3));
}
