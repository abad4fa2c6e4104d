#pragma once
// What a write of the program stopped by a kill leaves beside its file, and
// what a folder holds, for the tests of what the open does with the files
// beside a database file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "entorno_prueba.h"
#include "interrupcion_prueba.h"
#include "platform/dao/dao.h"
#include "valores_prueba.h"

namespace prueba {

// Where the kill lands in a write that adds a table and a few hundred
// kilobytes to the file, in one transaction:
enum class Corte {
  antesDelArchivo,  // with the changes made, before a byte of them reached the file: the journal
                    // never reached the disk whole (its first byte is zero)
  desbordado,       // once the changes outgrew the engine's memory and part of them went to the
                    // file: the journal is whole on the disk, the file part written
  enLaConfirmacion  // in the middle of the commit, with the file's first page (and its change
                    // counter) written and the rest not
};

// Runs that write on `ruta` in a child process, killed (SIGKILL, as kill -9
// or a crash) where `corte` says. True when the child was killed so.
inline bool CortarEscritura(const std::filesystem::path& ruta, Corte corte) {
  const auto escribir = [&ruta, corte](CDaoDatabase& db) {
    db.Open(W(ruta));
    if (corte == Corte::desbordado) db.Execute("PRAGMA cache_size=4");
    db.BeginTrans();
    db.Execute("CREATE TABLE relleno_cortado (x BLOB)");
    for (int i = 0; i < 6; ++i) db.Execute("INSERT INTO relleno_cortado VALUES (zeroblob(60000))");
  };
  if (corte == Corte::enLaConfirmacion) {
    // Killed at the first write past the file's length: the commit writes
    // the first page first, the new pages at the end last.
    const auto largo = static_cast<std::size_t>(std::filesystem::file_size(ruta));
    return MatarAlEscribir(largo, [&](const std::function<void()>& desdeAqui) {
      try {
        CDaoDatabase db;
        escribir(db);
        desdeAqui();
        db.CommitTrans();
      } catch (...) {
        ::_exit(4);
      }
    });
  }
  const pid_t hijo = ::fork();
  if (hijo == 0) {
    try {
      CDaoDatabase db;
      escribir(db);
      ::raise(SIGKILL);
    } catch (...) {
    }
    ::_exit(4);
  }
  int estado = 0;
  ::waitpid(hijo, &estado, 0);
  return WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL;
}

// The first byte of the journal beside `ruta`: the engine plays back only a
// journal where it is not zero.
inline int PrimerByteDelDiario(const std::filesystem::path& ruta) {
  const std::string diario = LeerFicheroBinario(ruta.string() + "-journal");
  return diario.empty() ? -1 : static_cast<unsigned char>(diario[0]);
}

// The change counter in the header of the database file at `ruta`.
inline unsigned ContadorDeCambios(const std::filesystem::path& ruta) {
  const std::string b = LeerFicheroBinario(ruta);
  if (b.size() < 28) return 0;
  unsigned v = 0;
  for (int i = 24; i < 28; ++i) v = (v << 8) | static_cast<unsigned char>(b[i]);
  return v;
}

// Everything in a folder and below it: each entry's path (relative to the
// folder) with its kind, and the bytes and modification time of a regular
// file, the target of a link; to show that nothing in it changed.
inline std::map<std::string, std::string> FotoCarpeta(const std::filesystem::path& carpeta) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> foto;
  for (const auto& e : fs::recursive_directory_iterator(carpeta)) {
    const std::string nombre = fs::relative(e.path(), carpeta).string();
    struct stat info {};
    ::lstat(e.path().c_str(), &info);
    std::string& que = foto[nombre];
    if (S_ISLNK(info.st_mode)) {
      que = "enlace a " + fs::read_symlink(e.path()).string();
    } else if (S_ISREG(info.st_mode)) {
      que = "fichero " + std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec) + " " +
            LeerFicheroBinario(e.path());
    } else if (S_ISDIR(info.st_mode)) {
      que = "carpeta";
    } else {
      que = "otro " + std::to_string(info.st_mode);
    }
  }
  return foto;
}

}  // namespace prueba
