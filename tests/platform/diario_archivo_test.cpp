// What lies beside a database file at its open: the engine's journal of a
// write cut short, a journal that is none or is another file's, another
// program's log; and the engine's open of the file the program holds.
#include <gtest/gtest.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "dao_prueba.h"
#include "escritura_cortada.h"
#include "valores_prueba.h"

using namespace prueba_dao;
namespace fs = std::filesystem;
using prueba::Corte;
using prueba::FotoCarpeta;
using prueba::W;

namespace {

void CrearConFilas(const fs::path& ruta, int filas) {
  CDaoDatabase db;
  db.Create(W(ruta));
  db.Execute(SQL_PERSONA);
  db.BeginTrans();
  for (int i = 0; i < filas; ++i) Insertar(db, wxString::Format("N%d", i), i);
  db.CommitTrans();
}

long Filas(const fs::path& ruta) {
  CDaoDatabase db;
  db.Open(W(ruta), false, true);
  return Valor(db, "SELECT count(*) FROM persona").ComoLong();
}

std::string Codigo(const std::string& resultado) { return resultado.substr(0, resultado.find('|')); }

void Poner32(std::string& s, size_t o, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s[o + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

std::uint32_t Leer32(const std::string& s, size_t o) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(s[o + i]);
  return v;
}

struct PaginaGuardada {
  std::uint32_t numero;
  std::string bytes;
};

// A journal made by hand in the engine's layout: a header in a sector of
// 512 bytes, then each page kept with its number (checksums left zero: a
// journal made so is never to be played back). `enDisco`: with the magic
// number and the count of pages that a journal has once it reached the disk.
std::string DiarioHecho(bool enDisco, std::uint32_t tamPagina, std::uint32_t alEmpezar,
                        const std::vector<PaginaGuardada>& paginas) {
  static const unsigned char magia[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
  std::string d(512, '\0');
  if (enDisco) {
    std::memcpy(d.data(), magia, sizeof magia);
    Poner32(d, 8, static_cast<std::uint32_t>(paginas.size()));
  }
  Poner32(d, 12, 0x2545F491u);
  Poner32(d, 16, alEmpezar);
  Poner32(d, 20, 512);
  Poner32(d, 24, tamPagina);
  for (const PaginaGuardada& p : paginas) {
    std::string r(4, '\0');
    Poner32(r, 0, p.numero);
    std::string pagina = p.bytes;
    pagina.resize(tamPagina, '\0');
    d += r + pagina + std::string(4, '\0');
  }
  return d;
}

void Escribir(const fs::path& ruta, const std::string& bytes) {
  std::ofstream f(ruta, std::ios::binary);
  f << bytes;
}

}  // namespace

// What stands beside the file where the engine looks for its journal or
// for another program's log, and is none or holds nothing, is refused by
// what it is, before the engine opens anything (on a named pipe as a
// journal the engine's own open would wait forever), for working on the
// file and for reading it, and nothing there changes. A log that holds no
// changes is never spoken of as changes waiting that call for a backup.
TEST(DiarioAjeno, LoQueNoEsUnDiarioNiUnRegistroSeRechazaPorLoQueEs) {
  CrearConFilas(Ruta(), 3);
  Escribir(Ruta("otro_diario"), "contenido");
  const std::string diario = Ruta().string() + "-journal", wal = Ruta().string() + "-wal";
  const struct {
    const char* caso;
    const std::string& junto;
    std::function<void()> poner;
    std::string texto;
  } casos[] = {
      {"diario tubería", diario, [&] { ASSERT_EQ(::mkfifo(diario.c_str(), 0600), 0); },
       "no es un diario sino una tubería con nombre"},
      {"diario carpeta", diario, [&] { fs::create_directory(diario); }, "no es un diario sino una carpeta"},
      {"diario enlace", diario, [&] { fs::create_symlink(Ruta("otro_diario"), diario); },
       "no es un diario sino un enlace simbólico"},
      {"diario enlace roto", diario, [&] { fs::create_symlink(Ruta("no_hay"), diario); },
       "no es un diario sino un enlace simbólico"},
      {"registro vacío", wal, [&] { Escribir(wal, ""); }, "un registro de cambios vacío"},
      {"registro enlace roto", wal, [&] { fs::create_symlink(Ruta("no_hay"), wal); },
       "un enlace que no lleva a ningún archivo"},
      {"registro carpeta", wal, [&] { fs::create_directory(wal); }, "que no es un registro de cambios sino una carpeta"},
      {"registro tubería", wal, [&] { ASSERT_EQ(::mkfifo(wal.c_str(), 0600), 0); },
       "que no es un registro de cambios sino una tubería con nombre"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    c.poner();
    const auto antes = FotoCarpeta(prueba::CarpetaTemporal());
    for (const bool soloLectura : {false, true}) {
      const std::string r = ResultadoDeAbrir(Ruta(), soloLectura);
      EXPECT_EQ(Codigo(r), std::to_string(DAO_ERROR_FORMATO)) << r;
      EXPECT_NE(r.find("'" + c.junto + "'"), std::string::npos) << r;
      EXPECT_NE(r.find(c.texto), std::string::npos) << r;
      EXPECT_NE(r.find("vuelva a abrir el archivo. No se ha modificado nada"), std::string::npos) << r;
      EXPECT_EQ(r.find("copia de seguridad"), std::string::npos) << r;
      EXPECT_EQ(r.find("pendientes"), std::string::npos) << r;
    }
    EXPECT_EQ(FotoCarpeta(prueba::CarpetaTemporal()), antes);
    fs::remove(c.junto);
  }
  EXPECT_EQ(ResultadoDeAbrir(Ruta()), "0|");
}

// A journal beside the file that is not this file's own (made by hand the
// ways one can fail to be) is neither played back nor removed: the open is
// refused with what was found and what to do, and nothing in the folder
// changes. Moved aside, the file opens as it was.
TEST(DiarioAjeno, UnDiarioQueNoEsDeEsteArchivoNoSeAplicaNiSeBorra) {
  CrearConFilas(Ruta(), 300);
  const std::string archivo = prueba::LeerFicheroBinario(Ruta());
  ASSERT_GT(archivo.size(), 3u * 4096);
  const std::uint32_t cambios = Leer32(archivo, 24), paginas = Leer32(archivo, 28);
  const std::string primera = archivo.substr(0, 4096), segunda = archivo.substr(4096, 4096);
  const auto primeraCon = [&](size_t o, std::uint32_t v) {
    std::string p = primera;
    Poner32(p, o, v);
    return p;
  };
  const struct {
    const char* caso;
    std::string diario;
    const char* porque;
  } casos[] = {
      {"no es un diario", "esto no es un diario\n", "no tiene la forma de un diario"},
      {"páginas de otro tamaño", DiarioHecho(true, 1024, paginas, {{2, segunda.substr(0, 1024)}}),
       "guarda páginas de 1024 bytes"},
      {"de otro programa", DiarioHecho(true, 4096, paginas, {{2, segunda}, {1, primeraCon(68, 0)}}),
       "es de un archivo de otro programa"},
      {"de dos cambios antes", DiarioHecho(true, 4096, paginas, {{1, primeraCon(24, cambios - 2)}}),
       "en su cambio número"},
      {"de un cambio después", DiarioHecho(true, 4096, paginas, {{1, primeraCon(24, cambios + 1)}}),
       "en su cambio número"},
      {"de un archivo de otra longitud", DiarioHecho(true, 4096, paginas + 7, {{2, segunda}}),
       "empezó sobre un archivo de"},
      {"sin llegar al disco, de otra copia", DiarioHecho(false, 4096, paginas, {{1, primeraCon(24, cambios + 4)}}),
       "en su cambio número"},
  };
  const std::string diario = Ruta().string() + "-journal";
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Escribir(diario, c.diario);
    const auto antes = FotoCarpeta(prueba::CarpetaTemporal());
    for (const bool soloLectura : {false, true}) {
      const std::string r = ResultadoDeAbrir(Ruta(), soloLectura);
      EXPECT_EQ(Codigo(r), std::to_string(DAO_ERROR_FORMATO)) << r;
      EXPECT_NE(r.find("que no es el diario de este archivo"), std::string::npos) << r;
      EXPECT_NE(r.find(c.porque), std::string::npos) << r;
      EXPECT_NE(r.find("mueva '" + diario + "' a otra carpeta"), std::string::npos) << r;
    }
    EXPECT_EQ(FotoCarpeta(prueba::CarpetaTemporal()), antes);
    fs::remove(diario);
  }
  EXPECT_EQ(ResultadoDeAbrir(Ruta()), "0|");
  EXPECT_TRUE(prueba::LeerFicheroBinario(Ruta()) == archivo);
}

// A newer copy of a file put over the file whose write was cut short: the
// journal that write left is the old file's, and played back it would undo
// what the copy keeps (a name changed and saved). It is refused untouched;
// moved aside, the copy opens with the new name.
TEST(DiarioAjeno, ElDiarioDeOtraCopiaNoDeshaceLoGuardado) {
  CrearConFilas(Ruta(), 20);
  fs::copy_file(Ruta(), Ruta("nueva.lmb"));
  {
    CDaoDatabase db;
    db.Open(W(Ruta("nueva.lmb")));
    db.Execute("UPDATE persona SET nombre='RENOMBRADO' WHERE nombre='N5'");
    db.Execute("UPDATE persona SET edad=50 WHERE nombre='RENOMBRADO'");
  }
  ASSERT_TRUE(prueba::CortarEscritura(Ruta(), Corte::enLaConfirmacion));
  ASSERT_NE(prueba::PrimerByteDelDiario(Ruta()), 0);
  fs::copy_file(Ruta("nueva.lmb"), Ruta(), fs::copy_options::overwrite_existing);
  const auto antes = FotoCarpeta(prueba::CarpetaTemporal());
  const std::string r = ResultadoDeAbrir(Ruta());
  EXPECT_EQ(Codigo(r), std::to_string(DAO_ERROR_FORMATO)) << r;
  EXPECT_NE(r.find("Si este archivo es la copia más reciente"), std::string::npos) << r;
  EXPECT_EQ(FotoCarpeta(prueba::CarpetaTemporal()), antes);

  fs::rename(Ruta().string() + "-journal", Ruta("diario_apartado"));
  CDaoDatabase db;
  db.Open(W(Ruta()));
  EXPECT_EQ(Valor(db, "SELECT edad FROM persona WHERE nombre='RENOMBRADO'").ComoLong(), 50);
}

// A write of this very file cut short by a kill, wherever it landed, is
// undone as before by the next open that may write: the file opens with
// what it held before that write (an open only to read says that first the
// write must be undone). A journal the engine passes over (the write never reached the file) stays
// while the file is only read, and goes at the first open that may write,
// once the file has been looked at; the next open finds nothing beside it
// and has nothing to look at in full.
TEST(DiarioPropio, UnaEscrituraCortadaSeDeshaceYElDiarioSeVaAlAbrirParaEscribir) {
  const struct {
    const char* caso;
    Corte corte;
  } casos[] = {
      {"antes de tocar el archivo", Corte::antesDelArchivo},
      {"con parte escrita", Corte::desbordado},
      {"en la confirmación", Corte::enLaConfirmacion},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const fs::path f = Ruta((std::string(c.caso) + ".lmb").c_str());
    CrearConFilas(f, 200);
    const std::string antes = prueba::LeerFicheroBinario(f);
    const unsigned cambios = prueba::ContadorDeCambios(f);
    ASSERT_TRUE(prueba::CortarEscritura(f, c.corte));
    const std::string diario = f.string() + "-journal";
    ASSERT_TRUE(fs::exists(diario));
    switch (c.corte) {
      case Corte::antesDelArchivo:
        EXPECT_EQ(prueba::PrimerByteDelDiario(f), 0);
        EXPECT_TRUE(prueba::LeerFicheroBinario(f) == antes);
        // Only read: looked at, and left as it is.
        EXPECT_EQ(Filas(f), 200);
        EXPECT_TRUE(fs::exists(diario));
        break;
      case Corte::desbordado:
        EXPECT_NE(prueba::PrimerByteDelDiario(f), 0);
        EXPECT_FALSE(prueba::LeerFicheroBinario(f) == antes);
        break;
      case Corte::enLaConfirmacion:
        EXPECT_NE(prueba::PrimerByteDelDiario(f), 0);
        EXPECT_EQ(prueba::ContadorDeCambios(f), cambios + 1);
        break;
    }
    if (c.corte != Corte::antesDelArchivo) {
      // Only an open that may write plays it back: one to read says so.
      const std::string cortado = prueba::LeerFicheroBinario(f), enDiario = prueba::LeerFicheroBinario(diario);
      const std::string r = ResultadoDeAbrir(f, true);
      EXPECT_EQ(Codigo(r), std::to_string(DAO_ERROR_SOLO_LECTURA)) << r;
      EXPECT_NE(r.find("el diario de una escritura que se cortó, y antes hay que deshacerla"), std::string::npos) << r;
      EXPECT_TRUE(prueba::LeerFicheroBinario(f) == cortado);
      EXPECT_TRUE(prueba::LeerFicheroBinario(diario) == enDiario);
    }
    EXPECT_EQ(ResultadoDeAbrir(f), "0|");
    EXPECT_FALSE(fs::exists(diario));
    EXPECT_TRUE(prueba::LeerFicheroBinario(f) == antes);
    CDaoDatabase db;
    db.Open(W(f));
    EXPECT_EQ(Valor(db, "SELECT count(*) FROM persona").ComoLong(), 200);
    EXPECT_FALSE(db.ExisteTabla("relleno_cortado"));
    EXPECT_FALSE(fs::exists(diario));
  }
}

// A write cut short while the file was open under one of its names (hard
// links) is undone only by an open under that name, where its journal is.
// Another name in the same folder is refused naming the one to open; one in
// another folder, where the journal cannot be seen, says the file has other
// names. Opened under the first name, the file is whole under every name.
TEST(DiarioPropio, ConOtroNombreSeDiceCualLoRecupera) {
  CrearConFilas(Ruta(), 200);
  fs::create_directories(Ruta("otra"));
  fs::create_hard_link(Ruta(), Ruta("mismo.lmb"));
  fs::create_hard_link(Ruta(), Ruta("otra") / "lejos.lmb");
  ASSERT_TRUE(prueba::CortarEscritura(Ruta(), Corte::enLaConfirmacion));
  ASSERT_NE(prueba::PrimerByteDelDiario(Ruta()), 0);
  const auto antes = FotoCarpeta(prueba::CarpetaTemporal());

  std::string r = ResultadoDeAbrir(Ruta("mismo.lmb"));
  EXPECT_EQ(Codigo(r), std::to_string(DAO_ERROR_FORMATO)) << r;
  EXPECT_NE(r.find("es el mismo archivo que '" + Ruta().string() + "'"), std::string::npos) << r;
  EXPECT_NE(r.find("'" + Ruta().string() + "-journal'"), std::string::npos) << r;
  EXPECT_NE(r.find("abra '" + Ruta().string() + "'"), std::string::npos) << r;
  r = ResultadoDeAbrir(Ruta("otra") / "lejos.lmb");
  EXPECT_EQ(Codigo(r), std::to_string(DAO_ERROR_FORMATO)) << r;
  EXPECT_NE(r.find("tiene 3 nombres (enlaces duros)"), std::string::npos) << r;
  EXPECT_EQ(FotoCarpeta(prueba::CarpetaTemporal()), antes);

  EXPECT_EQ(ResultadoDeAbrir(Ruta()), "0|");
  for (const fs::path& nombre : {Ruta(), Ruta("mismo.lmb"), Ruta("otra") / "lejos.lmb"}) {
    SCOPED_TRACE(nombre.string());
    EXPECT_EQ(Filas(nombre), 200);
  }

  // The other name is whatever its maker chose: it shows on one line.
  fs::create_hard_link(Ruta(), Ruta("mal\nAVISO.lmb"));
  Escribir(Ruta("mal\nAVISO.lmb-journal"), "diario");
  r = ResultadoDeAbrir(Ruta());
  EXPECT_NE(r.find("abra '" + Ruta("mal?AVISO.lmb").string() + "'"), std::string::npos) << r;
  EXPECT_EQ(r.find('\n'), std::string::npos) << r;
}

namespace {

// The engine's open(2) as the program leaves it, and what the test does
// just before it: another file takes the name being opened.
sqlite3_syscall_ptr g_abrirPrograma = nullptr;
std::string g_nombre, g_sustituta;
bool g_sustituido = false;

int SustituirAlAbrir(const char* ruta, int banderas, int modo) {
  if (!g_sustituido && g_nombre == ruta) {
    g_sustituido = true;
    std::rename(g_sustituta.c_str(), g_nombre.c_str());
  }
  return reinterpret_cast<int (*)(const char*, int, int)>(g_abrirPrograma)(ruta, banderas, modo);
}

}  // namespace

// Another file takes the name between the program's hold on the file and
// the engine's open of it: the engine never works on the file that is not
// held; the open is refused, neither file changes, and the file now under
// the name opens the next time.
TEST(AperturaRetenida, ElMotorAbreElArchivoRetenidoONada) {
  CrearConFilas(Ruta(), 3);
  CrearConFilas(Ruta("sustituta.lmb"), 7);
  fs::create_hard_link(Ruta(), Ruta("original.lmb"));
  ASSERT_EQ(ResultadoDeAbrir(Ruta()), "0|");  // the program's open stands in the engine's place from here
  const std::string original = prueba::LeerFicheroBinario(Ruta()),
                    sustituta = prueba::LeerFicheroBinario(Ruta("sustituta.lmb"));
  sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
  ASSERT_NE(vfs, nullptr);
  g_abrirPrograma = vfs->xGetSystemCall(vfs, "open");
  g_nombre = fs::canonical(Ruta()).string();
  g_sustituta = Ruta("sustituta.lmb").string();
  g_sustituido = false;
  ASSERT_EQ(vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&SustituirAlAbrir)), SQLITE_OK);
  const std::string r = ResultadoDeAbrir(Ruta());
  vfs->xSetSystemCall(vfs, "open", g_abrirPrograma);
  ASSERT_TRUE(g_sustituido);
  EXPECT_EQ(Codigo(r), std::to_string(DAO_ERROR_ARCHIVO_EN_USO)) << r;
  EXPECT_NE(r.find("cambia mientras se abre"), std::string::npos) << r;
  EXPECT_TRUE(prueba::LeerFicheroBinario(Ruta("original.lmb")) == original);
  EXPECT_TRUE(prueba::LeerFicheroBinario(Ruta()) == sustituta);
  EXPECT_FALSE(fs::exists(Ruta().string() + "-journal"));
  EXPECT_EQ(Filas(Ruta()), 7);
}

// A new file is held before it has its name: another process that finds
// the name the moment it appears finds the file in use.
TEST(AperturaRetenida, UnArchivoNuevoEstaRetenidoCuandoApareceSuNombre) {
  const fs::path carpeta = prueba::CarpetaTemporal();
  for (int i = 0; i < 10; ++i) {
    const std::string nombre = "nuevo" + std::to_string(i) + ".lmb";
    const fs::path f = carpeta / nombre;
    SCOPED_TRACE(nombre);
    int tubo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    const pid_t hijo = ::fork();
    if (hijo == 0) {
      ::close(tubo[0]);
      const int vigia = ::inotify_init1(IN_CLOEXEC);
      ::inotify_add_watch(vigia, carpeta.c_str(), IN_CREATE | IN_MOVED_TO);
      if (::write(tubo[1], "l", 1) != 1) ::_exit(2);
      alignas(inotify_event) char eventos[4096];
      for (;;) {
        pollfd p{vigia, POLLIN, 0};
        if (::poll(&p, 1, 10000) <= 0) ::_exit(3);
        const ssize_t n = ::read(vigia, eventos, sizeof eventos);
        for (ssize_t o = 0; o < n;) {
          const auto* e = reinterpret_cast<const inotify_event*>(eventos + o);
          if (e->len > 0 && nombre == e->name) {
            const char visto = ArchivoEnUsoPorOtro(W(f)) ? 's' : 'n';
            ::_exit(::write(tubo[1], &visto, 1) == 1 ? 0 : 2);
          }
          o += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
      }
    }
    ::close(tubo[1]);
    char listo = 0, visto = 0;
    ASSERT_EQ(::read(tubo[0], &listo, 1), 1);
    CDaoDatabase db;
    EXPECT_TRUE(db.CrearCompleta(W(f), [] { return true; }));
    EXPECT_EQ(::read(tubo[0], &visto, 1), 1);
    ::close(tubo[0]);
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    EXPECT_EQ(visto, 's');
  }
}
