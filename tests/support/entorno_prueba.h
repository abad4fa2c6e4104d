#pragma once
// What every test may rely on: a fresh folder of its own, with the settings
// and data folders pointed into it, and a few readers for output files.
#include <filesystem>
#include <functional>
#include <string>

namespace prueba {

// The current test's own temporary folder (removed when the test ends).
// XDG_CONFIG_HOME, XDG_DATA_HOME and HOME point inside it.
const std::filesystem::path& CarpetaTemporal();

// True when the test process has a display (the GUI tests need one).
bool HayPantalla();

// Whole file as bytes.
std::string LeerFicheroBinario(const std::filesystem::path& ruta);

// Runs a program with an argument list (no shell) and returns what it wrote
// to standard output; sets *codigo to its exit status when given.
std::string EjecutarYLeer(const std::string& programa,
                          const std::initializer_list<std::string>& argumentos,
                          int* codigo = nullptr);

// Runs `trabajo` in a child process and kills it (SIGKILL) after
// `microsegundos`, as a crash or a kill -9 would at that point; true when it
// was still running then.
bool EjecutarYMatar(const std::function<void()>& trabajo, long microsegundos);

// Text of a PDF file as `pdftotext -layout` gives it.
std::string PdfATexto(const std::filesystem::path& pdf);

// Runs pending events of the user-interface loop (GUI tests).
void ProcesarEventos();

// For the test mains: reads the test flags and sets up a folder per test;
// false when the tests are only to be listed. PonerPantalla tells whether
// the toolkit is running on a display.
bool PrepararPruebas(int* argc, char** argv);
void PonerPantalla(bool hay);

}  // namespace prueba

// Skips a GUI test when there is no display (the test command always gives one).
#define REQUIERE_PANTALLA() \
  do { if (!::prueba::HayPantalla()) GTEST_SKIP() << "sin pantalla"; } while (0)
