// The document's opens of a file with something beside it that the file
// cannot be opened with as it stands: the program says what it found and
// what to do, without waiting on it and without changing a thing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "entorno_prueba.h"
#include "escritura_cortada.h"
#include "merovan_base_prueba.h"
#include "merovan_doc_prueba.h"
#include "platform/registro.h"
#include "valores_prueba.h"

namespace fs = std::filesystem;
using base_prueba::Contenido;
using prueba::W;

namespace {

// A name changed and saved twice: the copy is two changes ahead.
void RenombrarCliente(const fs::path& f) {
  CDaoDatabase db;
  db.Open(W(f));
  db.Execute("UPDATE inmueble SET nom_cliente='RENOMBRADO' WHERE nom_cliente='CLIENTE 1'");
  db.Execute("UPDATE inmueble SET nom_arrendatario='RENOMBRADO' WHERE nom_cliente='RENOMBRADO'");
}

}  // namespace

// At start, with the last file: the program starts with no file open;
// done what it says, the file opens.
TEST(AbrirAlInicio, LoQueHayJuntoAlUltimoArchivoSeDiceSinEsperarNiTocarNada) {
  const fs::path carpeta = prueba::CarpetaTemporal() / "negocio";
  const fs::path f = carpeta / "negocio.lmb", otroNombre = carpeta / "otro_nombre.lmb";
  const std::string diario = f.string() + "-journal";
  const struct {
    const char* caso;
    std::function<void()> preparar;
    std::string texto;
    std::function<void()> arreglar;  // what the message says to do
  } casos[] = {
      {"un diario que es una tubería", [&] { ASSERT_EQ(::mkfifo(diario.c_str(), 0600), 0); },
       "no es un diario sino una tubería con nombre", [&] { fs::remove(diario); }},
      {"el diario de otra copia",
       [&] {
         const fs::path nueva = prueba::CarpetaTemporal() / "nueva.lmb";
         fs::copy_file(f, nueva);
         RenombrarCliente(nueva);
         ASSERT_TRUE(prueba::CortarEscritura(f, prueba::Corte::enLaConfirmacion));
         fs::copy_file(nueva, f, fs::copy_options::overwrite_existing);
       },
       "que no es el diario de este archivo", [&] { fs::rename(diario, prueba::CarpetaTemporal() / "apartado"); }},
      {"un registro de otro programa vacío", [&] { base_prueba::EscribirBytes(f.string() + "-wal", ""); },
       "un registro de cambios vacío", [&] { fs::remove(f.string() + "-wal"); }},
      {"una escritura cortada con otro nombre",
       [&] {
         fs::create_hard_link(f, otroNombre);
         ASSERT_TRUE(prueba::CortarEscritura(otroNombre, prueba::Corte::enLaConfirmacion));
       },
       "es el mismo archivo que '" + otroNombre.string() + "'",
       [&] {
         DocPrueba otro;
         ASSERT_TRUE(otro.OnOpenDocument(W(otroNombre)));
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
    base_prueba::Crear(f, Contenido{1, 3, 0, 0});
    c.preparar();
    EscribirRegistroCadena("Archivos recientes", "Ultimo", W(f));
    const auto antes = prueba::FotoCarpeta(prueba::CarpetaTemporal());
    {
      DocPrueba doc;
      doc.AbrirAlInicio();
      ASSERT_EQ(doc.mensajes.size(), 1u);
      const std::string mensaje = prueba::A8(doc.mensajes[0]);
      EXPECT_NE(mensaje.find(c.texto), std::string::npos) << mensaje;
      EXPECT_NE(mensaje.find("No se ha modificado nada"), std::string::npos) << mensaje;
      EXPECT_FALSE(doc.HayBaseAbierta());
      EXPECT_EQ(doc.m_strEstado, "Aviso: Abra o Cree un archivo");
      EXPECT_TRUE(doc.dialogos.empty());
    }
    EXPECT_EQ(prueba::FotoCarpeta(prueba::CarpetaTemporal()), antes);

    c.arreglar();
    DocPrueba doc;
    doc.AbrirAlInicio();
    EXPECT_TRUE(doc.mensajes.empty()) << prueba::A8(doc.mensajes.front());
    EXPECT_TRUE(doc.HayBaseAbierta());
    EXPECT_EQ(base_prueba::Filas(f, "inmueble"), 3);
  }
}

// A backup chosen for a restore whose last write was cut short (its
// journal beside it) is read only, and only an open that may write undoes
// that write: the restore says so and what to do, and the file open stays
// open and as it was. Opened once, the backup restores.
TEST(CopiaSeguridad, UnaCopiaConUnaEscrituraCortadaSeAbreAntesDeRestaurarla) {
  const fs::path carpeta = prueba::CarpetaTemporal() / "negocio";
  fs::create_directories(carpeta);
  const fs::path f = carpeta / "negocio.lmb", copia = carpeta / "copia.lmb";
  base_prueba::Crear(f, Contenido{1, 2, 0, 0});
  base_prueba::Crear(copia, Contenido{1, 5, 0, 0});
  ASSERT_TRUE(prueba::CortarEscritura(copia, prueba::Corte::enLaConfirmacion));
  DocPrueba doc;
  ASSERT_TRUE(doc.OnOpenDocument(W(f)));
  doc.Olvidar();
  const auto antes = prueba::FotoCarpeta(carpeta);
  doc.ImportarCopiaSeguridad(W(copia));
  ASSERT_EQ(doc.mensajes.size(), 1u);
  const std::string mensaje = prueba::A8(doc.mensajes[0]);
  EXPECT_NE(mensaje.find("'" + copia.string() + "-journal'"), std::string::npos) << mensaje;
  EXPECT_NE(mensaje.find("el diario de una escritura que se cortó"), std::string::npos) << mensaje;
  EXPECT_NE(mensaje.find("Ábralo con Archivo, Abrir"), std::string::npos) << mensaje;
  EXPECT_EQ(mensaje.find("No se puede actualizar"), std::string::npos) << mensaje;
  EXPECT_TRUE(doc.HayBaseAbierta());
  EXPECT_EQ(doc.m_strFichero, W(f));
  EXPECT_EQ(prueba::FotoCarpeta(carpeta), antes);

  {
    DocPrueba otro;
    ASSERT_TRUE(otro.OnOpenDocument(W(copia)));
  }
  doc.Olvidar();
  doc.ImportarCopiaSeguridad(W(copia));
  EXPECT_TRUE(doc.HayBaseAbierta());
  EXPECT_EQ(base_prueba::Filas(f, "inmueble"), 5);
}
