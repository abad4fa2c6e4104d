// Replacing a file in one step, by either way of writing its temporary (a
// file without a name, or a hidden named one): content and permission bits,
// symbolic links followed, failures that leave the file as it was, the
// clean-up of temporary files that a crash left behind, and the writer that
// is written in blocks.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "entorno_prueba.h"
#include "platform/fichero_atomico.h"

namespace fs = std::filesystem;

namespace {

void Escribir(const fs::path& ruta, const std::string& datos, mode_t modo = 0644) {
  std::ofstream(ruta, std::ios::binary | std::ios::trunc) << datos;
  ::chmod(ruta.c_str(), modo);
}

mode_t Modo(const fs::path& ruta) {
  struct stat st {};
  ::stat(ruta.c_str(), &st);
  return st.st_mode & 07777;
}

std::set<std::string> Nombres(const fs::path& carpeta) {
  std::set<std::string> nombres;
  for (const auto& e : fs::directory_iterator(carpeta)) nombres.insert(e.path().filename().string());
  return nombres;
}

// A folder of the test's own, empty.
fs::path Carpeta() {
  const fs::path c = prueba::CarpetaTemporal() / "f";
  fs::create_directories(c);
  return c;
}

OpcionesReemplazo Opciones(mode_t modo = 0600, bool conservar = false, bool sinNombre = false) {
  OpcionesReemplazo op;
  op.prefijo = "prueba";
  op.modo = modo;
  op.conservarModo = conservar;
  op.sinNombre = sinNombre;
  return op;
}

size_t FicherosEn(const fs::path& carpeta) {
  size_t n = 0;
  for (const auto& e : fs::directory_iterator(carpeta)) n += e.is_regular_file() ? 1 : 0;
  return n;
}

}  // namespace

TEST(FicheroAtomico, SustituyeConLosPermisosPedidos) {
  for (const bool sinNombre : {false, true}) {
    SCOPED_TRACE(sinNombre ? "sin nombre" : "temporal con nombre");
    const fs::path c = Carpeta() / (sinNombre ? "a" : "b");
    fs::create_directories(c);
    const struct {
      const char* nombre;
      bool existe;
      mode_t antes;
      OpcionesReemplazo opciones;
      mode_t despues;
    } casos[] = {
        {"nuevo.txt", false, 0, Opciones(0600, false, sinNombre), 0600},
        {"fijo.txt", true, 0644, Opciones(0600, false, sinNombre), 0600},
        {"conserva.txt", true, 0750, Opciones(0755, true, sinNombre), 0750},
        {"sin_anterior.txt", false, 0, Opciones(0755, true, sinNombre), 0755},
    };
    for (const auto& caso : casos) {
      SCOPED_TRACE(caso.nombre);
      if (caso.existe) Escribir(c / caso.nombre, "viejo", caso.antes);
      ASSERT_TRUE(ReemplazarFicheroConDatos((c / caso.nombre).string(), caso.opciones, std::string("nue\0vo", 6)));
      EXPECT_EQ(prueba::LeerFicheroBinario(c / caso.nombre), std::string("nue\0vo", 6));
      EXPECT_EQ(Modo(c / caso.nombre), caso.despues);
    }
    EXPECT_EQ(Nombres(c).size(), 4u);
  }
}

// A link (relative or absolute, alone or in a chain) is followed: the file it
// names is replaced, or created when the link points at nothing yet.
TEST(FicheroAtomico, SigueLosEnlacesSimbolicos) {
  for (const bool sinNombre : {false, true}) {
    SCOPED_TRACE(sinNombre ? "sin nombre" : "temporal con nombre");
    const fs::path c = Carpeta() / (sinNombre ? "a" : "b");
    fs::create_directories(c / "otra");
    Escribir(c / "otra" / "real.txt", "viejo", 0640);
    fs::create_symlink("otra/real.txt", c / "relativo");
    fs::create_symlink(c / "relativo", c / "cadena");
    fs::create_symlink(c / "otra" / "falta.txt", c / "colgante");

    for (const char* enlace : {"relativo", "cadena"}) {
      SCOPED_TRACE(enlace);
      ASSERT_TRUE(ReemplazarFicheroConDatos((c / enlace).string(), Opciones(0600, true, sinNombre), enlace));
      EXPECT_TRUE(fs::is_symlink(c / enlace));
      EXPECT_EQ(prueba::LeerFicheroBinario(c / "otra" / "real.txt"), enlace);
      EXPECT_EQ(Modo(c / "otra" / "real.txt"), 0640u);
    }
    ASSERT_TRUE(ReemplazarFicheroConDatos((c / "colgante").string(), Opciones(0600, false, sinNombre), "creado"));
    EXPECT_TRUE(fs::is_symlink(c / "colgante"));
    EXPECT_EQ(prueba::LeerFicheroBinario(c / "otra" / "falta.txt"), "creado");
    EXPECT_EQ(Nombres(c / "otra"), (std::set<std::string>{"real.txt", "falta.txt"}));
    EXPECT_EQ(Nombres(c), (std::set<std::string>{"otra", "relativo", "cadena", "colgante"}));
  }

  const fs::path c = Carpeta();
  std::string resuelta;
  EXPECT_TRUE(ResolverEnlaces((c / "a" / "cadena").string(), resuelta));
  EXPECT_EQ(fs::path(resuelta).lexically_normal(), (c / "a" / "otra" / "real.txt").lexically_normal());
  // A loop of links names no file: nothing is replaced.
  fs::create_symlink(c / "bucle_b", c / "bucle_a");
  fs::create_symlink(c / "bucle_a", c / "bucle_b");
  FalloReemplazo fallo;
  EXPECT_FALSE(ReemplazarFicheroConDatos((c / "bucle_a").string(), Opciones(), "x", &fallo));
  EXPECT_EQ(fallo.paso, FalloReemplazo::crear);
  EXPECT_EQ(fallo.numero, ELOOP);
  EXPECT_TRUE(fs::is_symlink(c / "bucle_a"));
}

namespace {

// A stand-in for readlink(2) that changes the link just before its first
// reading, as another program might between the look at the link and its
// reading.
std::function<void(const fs::path&)> g_cambioEnlace;
int g_lecturasEnlace = 0;

ssize_t LeerEnlaceTrasCambio(const char* ruta, char* destino, size_t largo) {
  if (g_lecturasEnlace++ == 0 && g_cambioEnlace) g_cambioEnlace(ruta);
  return ::readlink(ruta, destino, largo);
}

}  // namespace

// A link that changes while it is resolved is read as it is then, or the
// resolution fails: the answer is never the link's own name, which a writer
// would replace by a file.
TEST(FicheroAtomico, UnEnlaceQueCambiaMientrasSeSigueNoSeSustituye) {
  const fs::path c = fs::canonical(Carpeta());
  // A text longer than any room made for the link's first one.
  const fs::path lejos = fs::path(std::string(200, 'l')) / std::string(200, 'm') / "real.txt";
  fs::create_directories((c / lejos).parent_path());
  Escribir(c / lejos, "lejos");
  Escribir(c / "cerca.txt", "cerca");
  Escribir(c / "otro.txt", "otro");
  const struct Caso {
    const char* nombre;
    std::function<void(const fs::path&)> cambio;
    bool bien;
    int error;
    fs::path final;
  } casos[] = {
      {"sin cambio", nullptr, true, 0, c / "cerca.txt"},
      {"a un nombre más largo",
       [&](const fs::path& p) {
         fs::remove(p);
         fs::create_symlink(lejos, p);
       },
       true, 0, c / lejos},
      {"a otro fichero",
       [](const fs::path& p) {
         fs::remove(p);
         fs::create_symlink("otro.txt", p);
       },
       true, 0, c / "otro.txt"},
      {"cambiado por un fichero",
       [](const fs::path& p) {
         fs::remove(p);
         Escribir(p, "fichero");
       },
       false, EINVAL, {}},
      {"borrado", [](const fs::path& p) { fs::remove(p); }, false, ENOENT, {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    fs::remove(c / "enlace");
    fs::create_symlink("cerca.txt", c / "enlace");
    g_cambioEnlace = caso.cambio;
    g_lecturasEnlace = 0;
    std::string resuelta;
    errno = 0;
    const bool bien = ResolverEnlaces((c / "enlace").string(), resuelta, LeerEnlaceTrasCambio);
    EXPECT_EQ(bien, caso.bien);
    if (bien) {
      EXPECT_EQ(fs::path(resuelta).lexically_normal(), caso.final);
      EXPECT_FALSE(fs::is_symlink(resuelta));
    } else {
      EXPECT_EQ(errno, caso.error);
    }
  }
  g_cambioEnlace = nullptr;
  // The files the links named are as they were.
  EXPECT_EQ(prueba::LeerFicheroBinario(c / "cerca.txt"), "cerca");
  EXPECT_EQ(prueba::LeerFicheroBinario(c / lejos), "lejos");
  EXPECT_EQ(prueba::LeerFicheroBinario(c / "otro.txt"), "otro");
}

TEST(FicheroAtomico, UnFalloDejaElFicheroComoEstaba) {
  const fs::path c = Carpeta();
  Escribir(c / "f.txt", "viejo", 0644);
  FalloReemplazo fallo;

  // The writer gives up, with or without its own words.
  EXPECT_FALSE(ReemplazarFichero(
      (c / "f.txt").string(), Opciones(),
      [&c](int fd, const std::string& temporal, wxString& causa) {
        // Written under a hidden name of its own beside the file.
        EXPECT_EQ(fs::path(temporal).parent_path(), c);
        EXPECT_TRUE(fs::path(temporal).filename().string().starts_with(".prueba-")) << temporal;
        EXPECT_EQ(prueba::LeerFicheroBinario(temporal), "");
        (void)!::write(fd, "medio", 5);
        causa = wxString::FromUTF8("no se pudo leer el origen");
        return false;
      },
      &fallo));
  EXPECT_EQ(fallo.paso, FalloReemplazo::escribir);
  EXPECT_EQ(fallo.causa, wxString::FromUTF8("no se pudo leer el origen"));
  EXPECT_FALSE(ReemplazarFichero(
      (c / "f.txt").string(), Opciones(),
      [](int, const std::string&, wxString&) {
        errno = ENOSPC;
        return false;
      },
      &fallo));
  EXPECT_EQ(fallo.numero, ENOSPC);
  EXPECT_EQ(fallo.causa, wxString::FromUTF8("no queda espacio en el disco"));

  // A folder in the way of the name; a folder that is not there.
  fs::create_directories(c / "carpeta" / "dentro");
  EXPECT_FALSE(ReemplazarFicheroConDatos((c / "carpeta").string(), Opciones(), "x", &fallo));
  EXPECT_EQ(fallo.paso, FalloReemplazo::sustituir);
  EXPECT_EQ(fallo.causa, wxString::FromUTF8("es una carpeta"));
  EXPECT_FALSE(ReemplazarFicheroConDatos((c / "no" / "hay.txt").string(), Opciones(), "x", &fallo));
  EXPECT_EQ(fallo.paso, FalloReemplazo::crear);
  EXPECT_EQ(fallo.causa, wxString::FromUTF8("no existe el fichero o la carpeta"));
  // A file without a name is no file at all.
  EXPECT_FALSE(ReemplazarFicheroConDatos("", Opciones(), "x", &fallo));
  EXPECT_EQ(fallo.paso, FalloReemplazo::crear);
  EXPECT_EQ(fallo.numero, 0);
  EXPECT_EQ(fallo.causa, "El fichero debe tener un nombre");

  EXPECT_EQ(prueba::LeerFicheroBinario(c / "f.txt"), "viejo");
  EXPECT_TRUE(fs::is_directory(c / "carpeta" / "dentro"));
  EXPECT_EQ(Nombres(c), (std::set<std::string>{"f.txt", "carpeta"}));
}

// What a crash leaves is removed; what a running replacement holds, other
// names and other programs' files stay.
TEST(FicheroAtomico, BorraSoloLosTemporalesAbandonados) {
  const fs::path c = Carpeta();
  for (const char* n : {".ajustes-Ab12xZ", ".copia.lmb.tmp-000000", ".copia.lmb.tmp-000000-journal",
                        ".huerfano.lmb.tmp-a1b2c3-journal", ".ajustes-corto", ".ajustes-abcdefg",
                        ".otro-Ab12xZ", "ajustes-Ab12xZ", ".ajustes-Ab12x_", ".en.uso.lmb.tmp-q1w2e3",
                        ".en.uso.lmb.tmp-q1w2e3-journal"})
    Escribir(c / n, "x");
  fs::create_directory(c / ".ajustes-carpet");
  fs::create_symlink(c / "ajustes-Ab12xZ", c / ".ajustes-enlace");
  // A replacement running in this moment holds its file locked.
  const int enUso = ::open((c / ".en.uso.lmb.tmp-q1w2e3").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(enUso, 0);
  ASSERT_EQ(::flock(enUso, LOCK_EX), 0);

  const int borrados = BorrarTemporalesAbandonados(c.string(), [](const std::string& prefijo) {
    return prefijo == "ajustes" || (prefijo.size() > 8 && prefijo.ends_with(".lmb.tmp"));
  });
  ::close(enUso);
  EXPECT_EQ(borrados, 4);
  EXPECT_EQ(Nombres(c), (std::set<std::string>{".ajustes-corto", ".ajustes-abcdefg", ".otro-Ab12xZ",
                                               "ajustes-Ab12xZ", ".ajustes-Ab12x_", ".en.uso.lmb.tmp-q1w2e3",
                                               ".en.uso.lmb.tmp-q1w2e3-journal", ".ajustes-carpet",
                                               ".ajustes-enlace"}));
}

// A new file appears whole under its name or not at all, and never over a
// file that has the name; both ways of writing it (a file without a name
// where the file system can hold one, else a hidden temporary) leave
// nothing else behind.
TEST(FicheroAtomico, UnFicheroNuevoNoSustituyeANingunoYNoDejaNadaMas) {
  for (const bool sinNombre : {true, false}) {
    SCOPED_TRACE(sinNombre ? "sin nombre" : "temporal con nombre");
    const fs::path c = Carpeta() / (sinNombre ? "a" : "b");
    fs::create_directories(c);
    const fs::path nuevo = c / "nuevo.lmb";
    EXPECT_EQ(CrearFicheroNuevo(nuevo.string(), "nuevo.lmb.tmp", 0640, "datos", sinNombre), 0);
    EXPECT_EQ(prueba::LeerFicheroBinario(nuevo), "datos");
    EXPECT_EQ(Modo(nuevo), 0640u);
    EXPECT_EQ(CrearFicheroNuevo(nuevo.string(), "nuevo.lmb.tmp", 0600, "otros", sinNombre), EEXIST);
    EXPECT_EQ(prueba::LeerFicheroBinario(nuevo), "datos");
    // A symbolic link holds its name too, even one that leads nowhere.
    fs::create_symlink(c / "no_existe", c / "enlace.lmb");
    EXPECT_EQ(CrearFicheroNuevo((c / "enlace.lmb").string(), "enlace.lmb.tmp", 0600, "x", sinNombre), EEXIST);
    EXPECT_FALSE(fs::exists(c / "no_existe"));
    EXPECT_NE(CrearFicheroNuevo((c / "no_hay" / "x.lmb").string(), "x.lmb.tmp", 0600, "x", sinNombre), 0);
    EXPECT_EQ(Nombres(c), (std::set<std::string>{"nuevo.lmb", "enlace.lmb"}));
  }
}

namespace {

// Stand-ins for write(2), each following a script of answers: a positive
// number takes that many bytes (at most what is asked), 0 takes nothing
// without an error, -1 fails with the errno beside it. Past the script every
// call takes all it is given.
struct Respuesta {
  ssize_t n;
  int error;
};
const Respuesta* g_guion = nullptr;
size_t g_largoGuion = 0;
size_t g_llamadas = 0;
std::string g_escrito;

ssize_t EscribirSegunGuion(int, const void* datos, size_t largo) {
  const size_t i = g_llamadas++;
  // A loop that never gives up would end here instead of hanging the test.
  if (g_llamadas > 1000) {
    errno = E2BIG;
    return -1;
  }
  ssize_t n = static_cast<ssize_t>(largo);
  if (i < g_largoGuion) {
    if (g_guion[i].n < 0) {
      errno = g_guion[i].error;
      return -1;
    }
    n = std::min(g_guion[i].n, static_cast<ssize_t>(largo));
  }
  g_escrito.append(static_cast<const char*>(datos), static_cast<size_t>(n));
  return n;
}

}  // namespace

// However the system splits or interrupts a write, every byte goes or the
// write fails with a cause; a write that takes nothing ends with an error at
// once rather than being tried again forever.
TEST(FicheroAtomico, EscribirTodoAcabaSiempre) {
  const struct Caso {
    const char* nombre;
    std::vector<Respuesta> guion;
    bool bien;
    int error;
    std::string escrito;
    size_t llamadas;
  } casos[] = {
      {"de una vez", {}, true, 0, "abcdefghij", 1},
      {"en trozos", {{3, 0}, {4, 0}}, true, 0, "abcdefghij", 3},
      {"interrumpida", {{-1, EINTR}, {2, 0}, {-1, EINTR}}, true, 0, "abcdefghij", 4},
      {"nada al principio", {{0, 0}}, false, EIO, "", 1},
      {"nada a medias", {{4, 0}, {0, 0}}, false, EIO, "abcd", 2},
      {"disco lleno", {{6, 0}, {-1, ENOSPC}}, false, ENOSPC, "abcdef", 2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    g_guion = c.guion.data();
    g_largoGuion = c.guion.size();
    g_llamadas = 0;
    g_escrito.clear();
    errno = 0;
    EXPECT_EQ(EscribirTodo(-1, "abcdefghij", 10, EscribirSegunGuion), c.bien);
    if (!c.bien) {
      EXPECT_EQ(errno, c.error);
    }
    EXPECT_EQ(g_escrito, c.escrito);
    EXPECT_EQ(g_llamadas, c.llamadas);
  }

  // The real call on a device that refuses every byte.
  const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  errno = 0;
  EXPECT_FALSE(EscribirTodo(fd, "x", 1));
  EXPECT_EQ(errno, ENOSPC);
  ::close(fd);
}

TEST(FicheroTemporal, SoloAparecePuestoEnSuSitio) {
  const fs::path c = Carpeta();
  const fs::path ruta = c / "salida.txt";
  FicheroTemporal f(wxString::FromUTF8(ruta.string()));
  ASSERT_TRUE(f.Abrir());
  // Larger than what goes to the disk ahead of the end, in blocks that
  // differ, so that a block out of place would show.
  std::string esperado;
  for (int i = 0; i < 100; ++i) {
    const std::string bloque(100000, static_cast<char>('a' + i % 26));
    ASSERT_TRUE(f.Escribir(bloque));
    esperado += bloque;
  }
  ASSERT_TRUE(f.Escribir("fin"));
  esperado += "fin";
  ASSERT_TRUE(f.Cerrar());
  // While it is written the file has no name in the folder: a crash leaves
  // nothing; it can be read back before it is put in place.
  EXPECT_EQ(FicherosEn(c), 0u);
  EXPECT_EQ(prueba::LeerFicheroBinario(f.RutaTemporal()).size(), esperado.size());
  ASSERT_TRUE(f.PonerEnSuSitio());
  EXPECT_TRUE(prueba::LeerFicheroBinario(ruta) == esperado);
  EXPECT_EQ(FicherosEn(c), 1u);
  EXPECT_EQ(Modo(ruta), ModoFicheroUsuario());
  const mode_t mascara = ::umask(0);
  ::umask(mascara);
  EXPECT_EQ(ModoFicheroUsuario(), 0666 & ~mascara);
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
  const fs::path c = Carpeta();
  const fs::path ruta = c / "salida.txt";
  std::ofstream(ruta) << "anterior";
  {
    DiscoLleno f(wxString::FromUTF8(ruta.string()));
    ASSERT_TRUE(f.Abrir());
    bool bien = true;
    for (int i = 0; i < 10 && bien; ++i) bien = f.Escribir(std::string(200000, 'y'));
    EXPECT_FALSE(bien);
    EXPECT_FALSE(f.Escribir("z"));
    EXPECT_FALSE(f.Cerrar());
    EXPECT_EQ(f.NumeroError(), ENOSPC);
    EXPECT_EQ(f.UltimoError(), wxString::FromUTF8("no queda espacio en el disco"));
    EXPECT_FALSE(f.PonerEnSuSitio());
  }
  EXPECT_EQ(prueba::LeerFicheroBinario(ruta), "anterior");
  EXPECT_EQ(FicherosEn(c), 1u);

  // Closed but never put in place: removed when the object goes.
  {
    FicheroTemporal f(wxString::FromUTF8(ruta.string()));
    ASSERT_TRUE(f.Abrir());
    ASSERT_TRUE(f.Escribir("nuevo"));
    ASSERT_TRUE(f.Cerrar());
  }
  EXPECT_EQ(prueba::LeerFicheroBinario(ruta), "anterior");
  EXPECT_EQ(FicherosEn(c), 1u);

  // Never opened: nothing is written.
  FicheroTemporal f(wxString::FromUTF8((c / "no" / "hay.txt").string()));
  EXPECT_FALSE(f.Abrir());
  EXPECT_EQ(f.NumeroError(), ENOENT);
  EXPECT_FALSE(f.Escribir("x"));
}

// What a stop left beside a file under its temporary names goes; other
// files, the temporaries of other names, and the one a writer still holds,
// stay.
TEST(FicheroTemporal, BorrarLoQueDejoUnaParada) {
  const fs::path c = Carpeta() / "banco";
  fs::create_directory(c);
  for (const char* n : {".Dom_SEPA.xml-Ab12Cd", ".Dom_SEPA.xml-000000", "Dom_SEPA.xml", ".otro.xml-Ab12Cd",
                        ".Dom_SEPA.xml-corto", "Dom_SEPA.xml-Ab12Cd"})
    std::ofstream(c / n) << "x";
  // A writer with a named temporary names it after the file, private to the user.
  OpcionesReemplazo conNombre;
  FicheroTemporal enCurso((c / "Dom_SEPA.xml").string(), conNombre);
  ASSERT_TRUE(enCurso.Abrir());
  const std::string temporal = fs::path(enCurso.RutaTemporal()).filename().string();
  EXPECT_TRUE(temporal.starts_with(".Dom_SEPA.xml-")) << temporal;
  EXPECT_EQ(Modo(enCurso.RutaTemporal()), 0600u);

  EXPECT_EQ(BorrarTemporalesDe(wxString::FromUTF8((c / "Dom_SEPA.xml").string())), 2);
  EXPECT_EQ(Nombres(c), (std::set<std::string>{"Dom_SEPA.xml", ".otro.xml-Ab12Cd", ".Dom_SEPA.xml-corto",
                                               "Dom_SEPA.xml-Ab12Cd", temporal}));
}

// A file copied in whole takes the permission bits asked for; one longer
// than the limit, or one that cannot be read, leaves the old file.
TEST(FicheroTemporal, CopiaOtroFichero) {
  const fs::path carpeta = Carpeta() / "copias";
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
      EXPECT_EQ(Modo(destino), 0600u);
    } else {
      EXPECT_EQ(prueba::LeerFicheroBinario(destino), "anterior");
    }
    EXPECT_EQ(FicherosEn(carpeta), 2u);
  }
}

// Only absolute paths without empty, "." or ".." parts are read back from
// a record as the program's own.
TEST(FicheroTemporal, RutaAbsolutaNormal) {
  const struct {
    const char* ruta;
    bool normal;
  } casos[] = {
      {"/home/ana/.Dom_SEPA.xml-Ab12Cd", true}, {"/.x-Ab12Cd", true},      {"", false},
      {"/", false},                            {"relativa/.x-Ab12Cd", false}, {".x-Ab12Cd", false},
      {"/home/../etc/.x-Ab12Cd", false},       {"/home/./.x-Ab12Cd", false},  {"/home//.x-Ab12Cd", false},
      {"/home/ana/", false},                   {"/home/ana/..", false},
  };
  for (const auto& c : casos) EXPECT_EQ(RutaAbsolutaNormal(c.ruta), c.normal) << c.ruta;
}

// A temporary chosen beforehand is made at that very path, in the folder of
// the file it replaces written without links, and nowhere else; it is never
// made over a file that has its name.
TEST(FicheroTemporal, ElTemporalVaALaRutaElegidaAntes) {
  const fs::path real = Carpeta() / "elegida";
  fs::create_directories(real);
  const fs::path enlace = Carpeta() / "enlace_carpeta";
  fs::create_directory_symlink(real, enlace);
  const std::string temporal = ElegirRutaTemporal((enlace / "Dom_SEPA.xml").string());
  ASSERT_FALSE(temporal.empty());
  EXPECT_TRUE(RutaAbsolutaNormal(temporal));
  EXPECT_EQ(fs::path(temporal).parent_path(), fs::canonical(real));
  EXPECT_TRUE(fs::path(temporal).filename().string().starts_with(".Dom_SEPA.xml-")) << temporal;
  EXPECT_EQ(fs::path(temporal).filename().string().size(), std::string(".Dom_SEPA.xml-").size() + 6);
  EXPECT_NE(ElegirRutaTemporal((enlace / "Dom_SEPA.xml").string()), temporal);  // fresh each time
  EXPECT_TRUE(ElegirRutaTemporal((Carpeta() / "no_hay" / "x.xml").string()).empty());
  EXPECT_TRUE(fs::path(ElegirRutaTemporal((real / "copia.lmb").string(), "copia.lmb.tmp"))
                  .filename()
                  .string()
                  .starts_with(".copia.lmb.tmp-"));

  for (const bool sinNombre : {false, true}) {
    SCOPED_TRACE(sinNombre);
    // Named throughout, or named only for the instant it takes the place of
    // the file that has the name.
    Escribir(real / "Dom_SEPA.xml", "ANTERIOR");
    OpcionesReemplazo op;
    op.sinNombre = sinNombre;
    op.temporal = ElegirRutaTemporal((enlace / "Dom_SEPA.xml").string());
    FicheroTemporal f((enlace / "Dom_SEPA.xml").string(), op);
    ASSERT_TRUE(f.Abrir());
    if (!sinNombre) {
      EXPECT_EQ(f.RutaTemporal(), op.temporal);
      EXPECT_TRUE(fs::exists(op.temporal));
    }
    ASSERT_TRUE(f.Escribir("NUEVO") && f.Cerrar() && f.PonerEnSuSitio());
    EXPECT_EQ(prueba::LeerFicheroBinario(real / "Dom_SEPA.xml"), "NUEVO");
    EXPECT_EQ(Nombres(real), std::set<std::string>{"Dom_SEPA.xml"});

    // Something else has the chosen name: it stays as it was, and so does the file.
    op.temporal = ElegirRutaTemporal((enlace / "Dom_SEPA.xml").string());
    Escribir(op.temporal, "AJENO");
    FicheroTemporal otro((enlace / "Dom_SEPA.xml").string(), op);
    EXPECT_FALSE(otro.Abrir() && otro.Escribir("OTRO") && otro.Cerrar() && otro.PonerEnSuSitio());
    otro.Descartar();
    EXPECT_EQ(prueba::LeerFicheroBinario(op.temporal), "AJENO");
    EXPECT_EQ(prueba::LeerFicheroBinario(real / "Dom_SEPA.xml"), "NUEVO");
    fs::remove(op.temporal);

    // A temporary noted for another folder (the link changed meanwhile) is not made.
    op.temporal = ElegirRutaTemporal((Carpeta() / "Dom_SEPA.xml").string());
    FicheroTemporal desviado((enlace / "Dom_SEPA.xml").string(), op);
    EXPECT_FALSE(desviado.Abrir());
    EXPECT_EQ(desviado.NumeroError(), EXDEV);
    EXPECT_FALSE(fs::exists(op.temporal));
  }
}

// A noted temporary goes only while it still is the program's: the exact
// path, absolute and without links on the way, a regular file that nobody
// writes and whose content the caller recognises. Anything else that a
// record might name stays, and nothing is waited for.
TEST(FicheroTemporal, SoloSeBorraElTemporalAnotadoQueSigueSiendoSuyo) {
  const fs::path c = fs::canonical(Carpeta()) / "anotados";
  const fs::path otra = fs::canonical(Carpeta()) / "otra";
  fs::create_directories(c);
  fs::create_directories(otra);
  auto suyo = [](int fd, const struct stat&) {
    char b[5] = {};
    return ::pread(fd, b, 4, 0) == 4 && std::string(b) == "SUYO";
  };
  Escribir(c / ".Dom_SEPA.xml-Ab12Cd", "SUYO y mas");
  Escribir(c / ".ajeno.xml-Ab12Cd", "tesis");
  Escribir(otra / ".tesis.odt-Ab12Cd", "SUYO pero de otra carpeta");
  Escribir(c / "tesis.odt", "SUYO sin nombre de temporal");
  fs::create_symlink(otra / ".tesis.odt-Ab12Cd", c / ".enlace.xml-Ab12Cd");
  fs::create_directory_symlink(otra, c / "atajo");
  ASSERT_EQ(::mkfifo((c / ".fifo.xml-Ab12Cd").c_str(), 0600), 0);
  fs::create_directory(c / ".carpeta.xml-Ab12Cd");
  Escribir(c / ".en_uso.xml-Ab12Cd", "SUYO");
  const int enUso = ::open((c / ".en_uso.xml-Ab12Cd").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(enUso, 0);
  ASSERT_EQ(::flock(enUso, LOCK_EX), 0);

  const struct {
    std::string ruta;
    BorradoTemporal resultado;
  } casos[] = {
      {(c / ".Dom_SEPA.xml-Ab12Cd").string(), BorradoTemporal::borrado},
      {(c / ".Dom_SEPA.xml-Ab12Cd").string(), BorradoTemporal::noEsta},
      {(c / ".ajeno.xml-Ab12Cd").string(), BorradoTemporal::ajeno},
      {(c / "tesis.odt").string(), BorradoTemporal::ajeno},
      {(c / ".enlace.xml-Ab12Cd").string(), BorradoTemporal::ajeno},
      {(c / "atajo" / ".tesis.odt-Ab12Cd").string(), BorradoTemporal::ajeno},
      {(c / ".." / "otra" / ".tesis.odt-Ab12Cd").string(), BorradoTemporal::ajeno},
      {"otra/.tesis.odt-Ab12Cd", BorradoTemporal::ajeno},
      {(c / ".fifo.xml-Ab12Cd").string(), BorradoTemporal::ajeno},
      {(c / ".carpeta.xml-Ab12Cd").string(), BorradoTemporal::ajeno},
      {(c / ".en_uso.xml-Ab12Cd").string(), BorradoTemporal::enUso},
      {(c / "no_hay" / ".x.xml-Ab12Cd").string(), BorradoTemporal::noEsta},
  };
  // Relative paths are read from the folder above, as a record would have them.
  const fs::path antes = fs::current_path();
  fs::current_path(c.parent_path());
  for (const auto& caso : casos) EXPECT_EQ(BorrarTemporalAnotado(caso.ruta, suyo), caso.resultado) << caso.ruta;
  fs::current_path(antes);
  ::close(enUso);
  EXPECT_EQ(Nombres(c), (std::set<std::string>{".ajeno.xml-Ab12Cd", "tesis.odt", ".enlace.xml-Ab12Cd", "atajo",
                                               ".fifo.xml-Ab12Cd", ".carpeta.xml-Ab12Cd", ".en_uso.xml-Ab12Cd"}));
  EXPECT_EQ(prueba::LeerFicheroBinario(otra / ".tesis.odt-Ab12Cd"), "SUYO pero de otra carpeta");
}
