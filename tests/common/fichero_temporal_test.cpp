// A file written under a temporary name and put in place whole.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <set>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
  const std::string bloque(100000, 'x');
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(f.Escribir(bloque));
  ASSERT_TRUE(f.Escribir("fin"));
  ASSERT_TRUE(f.Cerrar());
  // While it is written the file has no name in the folder: a crash leaves
  // nothing; it can be read back before it is put in place.
  EXPECT_EQ(FicherosEn(prueba::CarpetaTemporal()), 0u);
  EXPECT_EQ(prueba::LeerFicheroBinario(fs::path(f.RutaTemporal().utf8_string())).size(), 500003u);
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

// A file that has the name is replaced; a name that is a symbolic link is
// followed and the link stays.
TEST(FicheroTemporal, ReemplazaElFicheroYSigueLosEnlaces) {
  const fs::path carpeta = prueba::CarpetaTemporal() / "destino";
  fs::create_directory(carpeta);
  std::ofstream(carpeta / "real.xml") << "anterior";
  const fs::path enlace = prueba::CarpetaTemporal() / "enlace.xml";
  fs::create_symlink("destino/real.xml", enlace);
  for (const fs::path& ruta : {carpeta / "real.xml", enlace}) {
    FicheroTemporal f(wxString::FromUTF8(ruta.string()));
    ASSERT_TRUE(f.Abrir());
    ASSERT_TRUE(f.Escribir("nuevo " + ruta.filename().string()));
    ASSERT_TRUE(f.Cerrar());
    ASSERT_TRUE(f.PonerEnSuSitio());
    EXPECT_EQ(prueba::LeerFicheroBinario(carpeta / "real.xml"), "nuevo " + ruta.filename().string());
  }
  EXPECT_TRUE(fs::is_symlink(enlace));
  EXPECT_EQ(std::distance(fs::directory_iterator(carpeta), fs::directory_iterator()), 1);
}

// What a stop left beside a file under its temporary names goes; other
// files, and the temporaries of other names, stay.
TEST(FicheroTemporal, BorrarLoQueDejoUnaParada) {
  const fs::path c = prueba::CarpetaTemporal() / "banco";
  fs::create_directory(c);
  for (const char* n : {".Dom_SEPA.xml-Ab12Cd", ".Dom_SEPA.xml-000000", "Dom_SEPA.xml", ".otro.xml-Ab12Cd",
                        ".Dom_SEPA.xml-corto", "Dom_SEPA.xml-Ab12Cd"})
    std::ofstream(c / n) << "x";
  EXPECT_EQ(BorrarTemporalesDe(wxString::FromUTF8((c / "Dom_SEPA.xml").string())), 2);
  std::set<std::string> quedan;
  for (const auto& e : fs::directory_iterator(c)) quedan.insert(e.path().filename().string());
  EXPECT_EQ(quedan, (std::set<std::string>{"Dom_SEPA.xml", ".otro.xml-Ab12Cd", ".Dom_SEPA.xml-corto",
                                           "Dom_SEPA.xml-Ab12Cd"}));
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

// A file copied in whole takes the permission bits asked for; one longer
// than the limit, or one that cannot be read, leaves the old file.
TEST(FicheroTemporal, CopiaOtroFichero) {
  const fs::path carpeta = prueba::CarpetaTemporal() / "copias";
  fs::create_directory(carpeta);
  const fs::path origen = carpeta / "origen.jpg";
  const std::string contenido(600000, 'z');  // more than one block
  std::ofstream(origen, std::ios::binary) << contenido;
  const fs::path destino = carpeta / "copia.jpg";
  const struct {
    const char* nombre;
    long long maximo;
    bool abrirParaEscribir;  // a descriptor that cannot be read
    bool bien;
    int error;
  } casos[] = {
      {"sin limite", -1, false, true, 0},
      {"justo en el limite", static_cast<long long>(contenido.size()), false, true, 0},
      {"pasa del limite", static_cast<long long>(contenido.size()) - 1, false, false, EFBIG},
      {"no se puede leer", -1, true, false, EBADF},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::ofstream(destino, std::ios::trunc) << "anterior";
    const int fd = ::open(origen.c_str(), (c.abrirParaEscribir ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    FicheroTemporal f(wxString::FromUTF8(destino.string()));
    f.PonerModo(0600);
    ASSERT_TRUE(f.Abrir());
    const bool bien = f.CopiarDe(fd, c.maximo) && f.Cerrar() && f.PonerEnSuSitio();
    ::close(fd);
    EXPECT_EQ(bien, c.bien);
    EXPECT_EQ(f.NumeroError(), c.error);
    EXPECT_EQ(f.UltimoError().empty(), c.bien);
    f.Descartar();
    if (c.bien) {
      EXPECT_EQ(prueba::LeerFicheroBinario(destino), contenido);
      EXPECT_EQ(fs::status(destino).permissions() & fs::perms::all,
                fs::perms::owner_read | fs::perms::owner_write);
    } else {
      EXPECT_EQ(prueba::LeerFicheroBinario(destino), "anterior");
    }
    EXPECT_EQ(FicherosEn(carpeta), 2u);
  }
}

}  // namespace
