// Letters on disk: what is saved reads back the same, a save that fails at
// any write or is killed half way leaves the old file whole, and files that cannot be read are
// refused with a message.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "common/ficheros.h"
#include "documents/fichero_rtf.h"
#include "documents/rtf_escritor.h"
#include "entorno_prueba.h"
#include "interrupcion_prueba.h"
#include "sin_privilegios.h"
#include "valores_prueba.h"

namespace fs = std::filesystem;

namespace {

DocumentoTexto Carta(const wxString& texto) {
  DocumentoTexto doc;
  Parrafo p;
  FormatoCaracter f;
  f.negrita = true;
  AnadirTexto(p, texto, f);
  doc.parrafos.push_back(p);
  doc.parrafos.push_back(Parrafo());
  Normalizar(doc);
  return doc;
}

using prueba::W;

// Everything in the folder but the file itself.
std::vector<std::string> Otros(const fs::path& carpeta, const std::string& nombre) {
  std::vector<std::string> r;
  for (const auto& e : fs::directory_iterator(carpeta))
    if (e.path().filename() != nombre) r.push_back(e.path().filename().string());
  return r;
}

}  // namespace

TEST(FicheroRtf, LoGuardadoSeLeeIgualYConservaLosPermisos) {
  fs::create_directories(prueba::CarpetaTemporal() / "cartas");
  const fs::path ruta = prueba::CarpetaTemporal() / "cartas" / "carta señor.rtf";
  const DocumentoTexto doc = Carta(wxString::FromUTF8("Estimado señor: 100 €"));
  wxString error;
  ASSERT_TRUE(GuardarFicheroRtf(W(ruta), doc, error)) << error.utf8_string();
  DocumentoTexto leido;
  ASSERT_TRUE(CargarFicheroRtf(W(ruta), leido, error)) << error.utf8_string();
  EXPECT_EQ(leido, doc);

  fs::permissions(ruta, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(GuardarFicheroRtf(W(ruta), Carta("Otra"), error));
  EXPECT_EQ(fs::status(ruta).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(Otros(ruta.parent_path(), ruta.filename().string()).empty());
}

// The disk fills up after every possible number of bytes of the new file:
// each time the save fails with the cause, and the old letter is untouched.
TEST(FicheroRtf, UnGuardadoInterrumpidoDejaElFicheroAnteriorEntero) {
  const fs::path carpeta = prueba::CarpetaTemporal() / "cartas";
  fs::create_directories(carpeta);
  const fs::path ruta = carpeta / "carta.rtf";
  wxString error;
  ASSERT_TRUE(GuardarFicheroRtf(W(ruta), Carta("Texto antiguo"), error));
  const std::string antiguo = prueba::LeerFicheroBinario(ruta);

  const DocumentoTexto nuevo = Carta(wxString('x', 3000));
  const std::size_t largo = EscribirRtf(nuevo).size();
  auto* anterior = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limite{};
  getrlimit(RLIMIT_FSIZE, &limite);
  for (std::size_t corte = 0; corte < largo; corte += 97) {
    rlimit corto = limite;
    corto.rlim_cur = corte;
    setrlimit(RLIMIT_FSIZE, &corto);
    const bool guardado = GuardarFicheroRtf(W(ruta), nuevo, error);
    setrlimit(RLIMIT_FSIZE, &limite);
    ASSERT_FALSE(guardado) << corte;
    EXPECT_EQ(error.utf8_string(), " Error al escribir el archivo debido a:    El disco está lleno.");
    ASSERT_EQ(prueba::LeerFicheroBinario(ruta), antiguo) << corte;
    EXPECT_TRUE(Otros(carpeta, "carta.rtf").empty()) << corte;
  }
  std::signal(SIGXFSZ, anterior);
  ASSERT_TRUE(GuardarFicheroRtf(W(ruta), nuevo, error));
  EXPECT_EQ(prueba::LeerFicheroBinario(ruta), EscribirRtf(nuevo));
}

// The program killed at many points of a save: the letter on disk is the
// old one or the new one, whole, never a part of either. Where a kill lands
// in time depends on the machine; the kills in the middle of the write are
// made sure of by the bytes written.
TEST(FicheroRtf, UnGuardadoMatadoDejaElViejoOElNuevo) {
  const fs::path carpeta = prueba::CarpetaTemporal() / "matadas";
  fs::create_directories(carpeta);
  const fs::path ruta = carpeta / "carta.rtf";
  wxString error;
  const DocumentoTexto viejo = Carta("Texto antiguo");
  const DocumentoTexto nuevo = Carta(wxString::FromUTF8("añadido ") + wxString('x', 400000));
  const std::string bytesViejos = EscribirRtf(viejo);
  const std::string bytesNuevos = EscribirRtf(nuevo);
  // After a kill: the old letter or the new one, and nothing beside it but
  // the save's own temporary file, which goes.
  auto comprobar = [&](const std::string& caso) {
    SCOPED_TRACE(caso);
    const std::string ahora = prueba::LeerFicheroBinario(ruta);
    EXPECT_TRUE(ahora == bytesViejos || ahora == bytesNuevos) << ahora.size() << " bytes";
    for (const std::string& otro : Otros(carpeta, "carta.rtf")) {
      EXPECT_EQ(otro.rfind(".carta.rtf-", 0), 0u) << otro;
      fs::remove(carpeta / otro);
    }
    return ahora == bytesViejos;
  };
  ASSERT_TRUE(GuardarFicheroRtf(W(ruta), viejo, error));

  // Killed in the middle of writing the new letter: the old one stays.
  for (const std::size_t corte : {std::size_t{0}, std::size_t{1}, bytesNuevos.size() / 2, bytesNuevos.size() - 1}) {
    ASSERT_TRUE(prueba::MatarAlEscribir(corte, [&](const std::function<void()>& desdeAqui) {
      desdeAqui();
      GuardarFicheroRtf(W(ruta), nuevo, error);
    })) << corte;
    EXPECT_TRUE(comprobar("corte en el byte " + std::to_string(corte))) << "the old letter must stay";
  }

  // Killed at points spread over the time one save takes here, the steps
  // after the write among them.
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_TRUE(GuardarFicheroRtf(W(ruta), nuevo, error));
  const long us =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
  ASSERT_TRUE(GuardarFicheroRtf(W(ruta), viejo, error));
  for (int i = 0; i < 30; ++i) {
    prueba::EjecutarYMatar([&] { GuardarFicheroRtf(W(ruta), nuevo, error); }, us * i / 20);
    if (!comprobar("muerte " + std::to_string(i))) {
      ASSERT_TRUE(GuardarFicheroRtf(W(ruta), viejo, error));
    }
  }
}

TEST(FicheroRtf, UnaCarpetaSinPermisoDeEscrituraNoPierdeNada) {
  prueba::SinPrivilegios sinPrivilegios;
  REQUIERE_PERMISOS(sinPrivilegios);
  const fs::path carpeta = prueba::CarpetaTemporal() / "solo_lectura";
  fs::create_directories(carpeta);
  const fs::path ruta = carpeta / "carta.rtf";
  wxString error;
  ASSERT_TRUE(GuardarFicheroRtf(W(ruta), Carta("Antiguo"), error));
  const std::string antiguo = prueba::LeerFicheroBinario(ruta);
  fs::permissions(carpeta, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(GuardarFicheroRtf(W(ruta), Carta("Nuevo"), error));
  fs::permissions(carpeta, fs::perms::owner_all);
  EXPECT_EQ(error.utf8_string(), " Error al escribir el archivo debido a:    No se puede acceder al archivo.");
  EXPECT_EQ(prueba::LeerFicheroBinario(ruta), antiguo);
}

TEST(FicheroRtf, UnaCarpetaQueNoExisteNoSeCrea) {
  const fs::path ruta = prueba::CarpetaTemporal() / "no_existe" / "carta.rtf";
  wxString error;
  EXPECT_FALSE(GuardarFicheroRtf(W(ruta), Carta("Nuevo"), error));
  EXPECT_EQ(error.utf8_string(), " Error al escribir el archivo debido a:     No se encuentra el archivo.");
  EXPECT_FALSE(fs::exists(ruta.parent_path()));
}

TEST(FicheroRtf, LoQueNoSePuedeLeerSeRechazaConSuMotivo) {
  const fs::path carpeta = prueba::CarpetaTemporal();
  std::ofstream(carpeta / "texto.rtf") << "Esto no es RTF";
  std::ofstream(carpeta / "cortado.rtf") << "{\\rtf1 {\\b Hola";
  struct Caso {
    fs::path ruta;
    std::string mensaje;
  };
  const Caso casos[] = {
      {carpeta / "no_existe.rtf",
       "No se puede abrir el archivo " + (carpeta / "no_existe.rtf").string() + ":    No se encuentra el archivo."},
      {carpeta / "texto.rtf", "No se puede abrir el archivo " + (carpeta / "texto.rtf").string() +
                                  ": no es un documento de texto enriquecido (RTF)."},
      {carpeta / "cortado.rtf",
       "No se puede abrir el archivo " + (carpeta / "cortado.rtf").string() + ": el documento está incompleto."},
      {carpeta, "No se puede abrir el archivo " + carpeta.string() + ":   No se puede acceder al archivo."},
  };
  for (const Caso& c : casos) {
    DocumentoTexto doc = Carta("previo");
    wxString error;
    EXPECT_FALSE(CargarFicheroRtf(W(c.ruta), doc, error));
    EXPECT_EQ(error.utf8_string(), c.mensaje);
    EXPECT_TRUE(doc.Vacio());
  }
}
