// The user manual: its text read into blocks, laid out on pages, and the
// manual.pdf the build puts beside the program, which "Ayuda / Manual" opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/manual.h"
#include "app/merovan_doc.h"
#include "entorno_prueba.h"
#include "espia_shell.h"
#include "medidas_pdf.h"
#include "platform/shell.h"

namespace fs = std::filesystem;

namespace {

using B = BloqueManual;

B Bloque(B::Tipo tipo, const char* texto, const char* marca = "") {
  B b;
  b.tipo = tipo;
  b.texto = wxString::FromUTF8(texto);
  b.marca = marca;
  return b;
}

// The section headings ("## ") of the manual's text, as written.
std::vector<std::string> Apartados() {
  std::ifstream f(std::string(BRINDEL_SOURCE_DIR) + "/docs/manual.md");
  std::vector<std::string> r;
  for (std::string linea; std::getline(f, linea);)
    if (linea.rfind("## ", 0) == 0) r.push_back(linea.substr(3));
  return r;
}

// Blanks of every kind as one blank: pdftotext lays words out with several.
std::string Normalizar(const std::string& texto) {
  std::string r;
  std::istringstream palabras(texto);
  for (std::string p; palabras >> p;) r += (r.empty() ? "" : " ") + p;
  return r;
}

// The program's document as it stands, with its own desktop hand-over; only
// the update at the end of a session is left out.
class DocSinActualizar : public CMerovanDoc {
 public:
  DocSinActualizar() { m_fnActualizarAlSalir = nullptr; }
};

}  // namespace

TEST(Manual, LecturaDelTexto) {
  const char* texto =
      "# Manual\n"
      "\n"
      "Primera línea\n"
      "  del mismo párrafo.\r\n"
      "\n"
      "## Apartado\n"
      "1. Un paso\n"
      "que sigue.\n"
      "12. Otro paso\n"
      "- Un punto\n"
      "- Otro punto\n"
      "\n"
      "1.5 no es un paso\n"
      "Texto # no es título\n";
  const std::vector<B> esperados = {
      Bloque(B::Titulo, "Manual"),
      Bloque(B::Parrafo, "Primera línea del mismo párrafo."),
      Bloque(B::Seccion, "Apartado"),
      Bloque(B::Paso, "Un paso que sigue.", "1."),
      Bloque(B::Paso, "Otro paso", "12."),
      Bloque(B::Punto, "Un punto"),
      Bloque(B::Punto, "Otro punto"),
      Bloque(B::Parrafo, "1.5 no es un paso Texto # no es título"),
  };
  const std::vector<B> leidos = LeerTextoManual(wxString::FromUTF8(texto));
  ASSERT_EQ(leidos.size(), esperados.size());
  for (size_t i = 0; i < leidos.size(); ++i) {
    EXPECT_EQ(leidos[i].tipo, esperados[i].tipo) << i;
    EXPECT_EQ(leidos[i].texto.utf8_string(), esperados[i].texto.utf8_string()) << i;
    EXPECT_EQ(leidos[i].marca, esperados[i].marca) << i;
  }
  EXPECT_TRUE(LeerTextoManual("").empty());
}

// A manual longer than a page goes on over several, every word inside the
// margins, none lost, each page numbered.
TEST(Manual, VariasPaginasDentroDeLosMargenes) {
  REQUIERE_PANTALLA();
  std::string texto = "# Largo\n\n";
  for (int i = 1; i <= 12; ++i) {
    texto += "## Apartado " + std::to_string(i) + "\n";
    for (int p = 0; p < 3; ++p) {
      for (int w = 0; w < 40; ++w) texto += "palabra" + std::to_string(i) + " ";
      texto += "\n\n";
    }
    texto += "- punto " + std::to_string(i) + "\n";
  }
  const fs::path pdf = prueba::CarpetaTemporal() / "largo.pdf";
  wxString error;
  ASSERT_TRUE(EscribirManualPdf(wxString::FromUTF8(texto), wxString::FromUTF8(pdf.string()), error))
      << error.utf8_string();
  const int paginas = prueba::PaginasPdf(pdf);
  EXPECT_GE(paginas, 3);
  EXPECT_EQ(prueba::TituloPdf(pdf), "Largo");
  int palabras = 0;
  std::vector<int> numeros;
  for (const prueba::PalabraPdf& p : prueba::PalabrasPdf(pdf)) {
    EXPECT_GE(p.x0, 190) << p.texto;  // A4: 2100 × 2970, margins of 20 mm
    EXPECT_LE(p.x1, 1910) << p.texto;
    EXPECT_GE(p.y0, 190) << p.texto;
    EXPECT_LE(p.y1, 2970 - 90) << p.texto;
    if (p.texto.rfind("palabra", 0) == 0) {
      ++palabras;
      EXPECT_LE(p.y1, 2970 - 190) << p.texto;  // the body stays above the page number
    }
    if (p.texto == "P\xC3\xA1gina") numeros.push_back(p.pagina);
  }
  EXPECT_EQ(palabras, 12 * 3 * 40);
  ASSERT_EQ(static_cast<int>(numeros.size()), paginas);
  for (int i = 0; i < paginas; ++i) EXPECT_EQ(numeros[i], i + 1);
}

// The build writes manual.pdf beside the program, with every section of the
// manual's text; "Ayuda / Manual" hands that file to the desktop.
TEST(Manual, ElPdfJuntoAlProgramaYAyudaManualLoAbre) {
  const fs::path pdf = fs::path(BRINDEL_BIN_DIR) / "manual.pdf";
  ASSERT_TRUE(fs::exists(pdf)) << pdf;
  const std::string texto = Normalizar(prueba::PdfATexto(pdf));
  const std::vector<std::string> apartados = Apartados();
  ASSERT_GE(apartados.size(), 8u);
  for (const std::string& apartado : apartados)
    EXPECT_NE(texto.find(Normalizar(apartado)), std::string::npos) << apartado;
  for (const char* orden : {"Crear Copia de Seguridad", "Restaurar Copia de Seguridad", "Nueva",
                            "Ficheros Banco", "Cobros"})
    EXPECT_NE(texto.find(orden), std::string::npos) << orden;

  const fs::path salida = prueba::CarpetaTemporal() / "salida";
  setenv("SALIDA_PRUEBA", salida.c_str(), 1);
  FijarProgramaAbrir(wxString::FromUTF8(prueba::ProgramaEspia().string()));
  DocSinActualizar doc;
  doc.AbrirManual();
  const std::vector<std::string> abierto = prueba::EsperarSalida(salida);
  FijarProgramaAbrir("");
  ASSERT_EQ(abierto.size(), 2u);  // the working folder, then the file
  EXPECT_EQ(fs::path(abierto[1]), fs::read_symlink("/proc/self/exe").parent_path() / "manual.pdf");
  EXPECT_TRUE(fs::equivalent(abierto[1], pdf));
}
