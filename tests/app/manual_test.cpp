// The user manual: its Markdown read by the library into the chapters of
// the help book, the book and the PDF the build puts beside the program, and
// "Ayuda / Manual", which shows the book in the program's help viewer.
#include <gtest/gtest.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpdata.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/mstream.h>
#include <wx/testing.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/ayuda.h"
#include "app/manual.h"
#include "app/merovan_app.h"
#include "app/merovan_doc.h"
#include "billing/revision_recibos.h"
#include "db/estados_recibo.h"
#include "entorno_prueba.h"
#include "espia_shell.h"
#include "medidas_pdf.h"
#include "platform/shell.h"

namespace fs = std::filesystem;

namespace {

// The headings of a level ("## ", "### ") of the manual's text, as written.
std::vector<std::string> Encabezados(const std::string& marca) {
  std::ifstream f(std::string(BRINDEL_SOURCE_DIR) + "/docs/manual.md");
  std::vector<std::string> r;
  for (std::string linea; std::getline(f, linea);)
    if (linea.rfind(marca, 0) == 0) r.push_back(linea.substr(marca.size()));
  return r;
}
std::vector<std::string> Apartados() { return Encabezados("## "); }

// The pictures the manual's text shows ("![...](name.png)").
std::vector<std::string> Imagenes() {
  std::ifstream f(std::string(BRINDEL_SOURCE_DIR) + "/docs/manual.md");
  std::stringstream texto;
  texto << f.rdbuf();
  const std::string t = texto.str();
  std::vector<std::string> r;
  const std::regex imagen(R"(!\[[^\]]*\]\(([^)]+)\))");
  for (auto i = std::sregex_iterator(t.begin(), t.end(), imagen); i != std::sregex_iterator(); ++i)
    r.push_back((*i)[1]);
  return r;
}

// Every entry of a zip archive with its bytes.
std::map<std::string, std::string> LeerZip(const fs::path& ruta) {
  const std::string datos = prueba::LeerFicheroBinario(ruta);
  wxMemoryInputStream entrada(datos.data(), datos.size());
  wxZipInputStream zip(entrada);
  std::map<std::string, std::string> r;
  while (std::unique_ptr<wxZipEntry> e{zip.GetNextEntry()}) {
    std::string contenido;
    char trozo[4096];
    while (zip.Read(trozo, sizeof trozo).LastRead() > 0) contenido.append(trozo, zip.LastRead());
    r[e->GetName().utf8_string()] = contenido;
  }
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

// The library's HTML split as the help book shows it: the title, the
// prologue, one page per chapter with an anchor before each section, and
// the pictures once each; a table gets its lines.
TEST(Manual, CapitulosDelLibro) {
  const char* texto =
      "# Manual de prueba\n"
      "\n"
      "Un prólogo.\n"
      "\n"
      "## Primer capítulo\n"
      "Texto con \"comillas\" & más.\n"
      "\n"
      "![Ventana](ventana.png)\n"
      "\n"
      "### Un apartado <b>\n"
      "| Campo | Uso |\n"
      "|---|---|\n"
      "| Nombre | El del cliente |\n"
      "\n"
      "### Otro apartado\n"
      "## Segundo \"capítulo\"\n"
      "![Otra vez](ventana.png) ![Otra](otra.png)\n";
  wxString html;
  ASSERT_TRUE(MarkdownAHtml(wxString::FromUTF8(texto), html));
  const ManualHtml m = PartirManual(html);
  EXPECT_EQ(m.titulo.utf8_string(), "Manual de prueba");
  EXPECT_TRUE(m.prologo.Contains(wxString::FromUTF8("<p>Un prólogo.</p>")));
  ASSERT_EQ(m.capitulos.size(), 2u);
  const CapituloManual& uno = m.capitulos[0];
  EXPECT_EQ(uno.titulo.utf8_string(), "Primer capítulo");
  EXPECT_EQ(uno.fichero, "capitulo_01.html");
  ASSERT_EQ(uno.apartados.size(), 2u);
  EXPECT_EQ(uno.apartados[0].titulo.utf8_string(), "Un apartado <b>");
  EXPECT_EQ(uno.apartados[1].titulo.utf8_string(), "Otro apartado");
  EXPECT_TRUE(uno.html.Contains("<a name=\"" + uno.apartados[1].ancla + "\"></a><h3>Otro apartado</h3>"));
  EXPECT_TRUE(uno.html.Contains("<img src=\"ventana.png\""));
  EXPECT_TRUE(uno.html.Contains("<table border=\"1\""));
  EXPECT_TRUE(uno.html.Contains("&quot;comillas&quot; &amp; más"));
  EXPECT_FALSE(uno.html.Contains("Segundo"));
  EXPECT_EQ(m.capitulos[1].titulo.utf8_string(), "Segundo \"capítulo\"");
  EXPECT_EQ(m.capitulos[1].fichero, "capitulo_02.html");
  EXPECT_EQ(m.imagenes, (std::vector<wxString>{"ventana.png", "otra.png"}));
}

// A picture the manual shows but its folder lacks stops the book: a book
// without it would show an empty frame.
TEST(Manual, LibroSinSuImagen) {
  const fs::path htb = prueba::CarpetaTemporal() / "libro.htb";
  wxString error;
  EXPECT_FALSE(EscribirLibroAyuda("# M\n\n## C\n\n![x](falta.png)\n",
                                  wxString::FromUTF8(prueba::CarpetaTemporal().string()),
                                  wxString::FromUTF8(htb.string()), error));
  EXPECT_TRUE(error.Contains("falta.png")) << error;
  EXPECT_FALSE(fs::exists(htb));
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

// The build writes the help book and the PDF beside the program: the book
// holds its project, contents and index, a page for every chapter of the
// text with its sections in the contents, and every picture the text shows,
// byte for byte; the PDF holds every chapter.
TEST(Manual, LibroYPdfJuntoAlPrograma) {
  const std::vector<std::string> capitulos = Apartados();
  ASSERT_GE(capitulos.size(), 12u);
  const std::map<std::string, std::string> libro = LeerZip(fs::path(BRINDEL_BIN_DIR) / "manual.htb");
  for (const char* parte : {"manual.hhp", "manual.hhc", "manual.hhk", "index.html"})
    EXPECT_EQ(libro.count(parte), 1u) << parte;
  for (size_t i = 0; i < capitulos.size(); ++i) {
    char nombre[40];
    std::snprintf(nombre, sizeof nombre, "capitulo_%02zu.html", i + 1);
    ASSERT_EQ(libro.count(nombre), 1u) << nombre;
    EXPECT_NE(libro.at(nombre).find("<h2>" + capitulos[i] + "</h2>"), std::string::npos) << capitulos[i];
  }
  // The contents and the index as the help viewer reads them in the
  // program (with its language set up): every chapter and section by its
  // name as written, accents and all, each leading to its page.
  PrepararIdioma();
  static bool manejador = false;
  if (!manejador) {
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    manejador = true;
  }
  wxHtmlHelpData ayuda;
  ASSERT_TRUE(ayuda.AddBook((fs::path(BRINDEL_BIN_DIR) / "manual.htb").string()));
  std::map<std::string, std::string> contenidos, indice;
  for (size_t i = 0; i < ayuda.GetContentsArray().size(); ++i) {
    const wxHtmlHelpDataItem& e = ayuda.GetContentsArray()[i];
    contenidos[e.name.utf8_string()] = e.page.utf8_string();
  }
  for (size_t i = 0; i < ayuda.GetIndexArray().size(); ++i) {
    const wxHtmlHelpDataItem& e = ayuda.GetIndexArray()[i];
    indice[e.name.utf8_string()] = e.page.utf8_string();
  }
  std::vector<std::string> todos = capitulos;
  for (const std::string& apartado : Encabezados("### ")) todos.push_back(apartado);
  for (const std::string& nombre : todos) {
    ASSERT_EQ(contenidos.count(nombre), 1u) << nombre;
    EXPECT_EQ(contenidos[nombre].rfind("capitulo_", 0), 0u) << nombre << " " << contenidos[nombre];
    EXPECT_EQ(indice.count(nombre), 1u) << nombre;
  }
  const std::vector<std::string> imagenes = Imagenes();
  ASSERT_GE(imagenes.size(), 15u);
  for (const std::string& imagen : imagenes) {
    ASSERT_EQ(libro.count(imagen), 1u) << imagen;
    EXPECT_EQ(libro.at(imagen), prueba::LeerFicheroBinario(fs::path(BRINDEL_CAPTURAS_DIR) / imagen)) << imagen;
  }

  const fs::path pdf = fs::path(BRINDEL_BIN_DIR) / "manual.pdf";
  ASSERT_TRUE(fs::exists(pdf)) << pdf;
  const std::string texto = Normalizar(prueba::PdfATexto(pdf));
  for (const std::string& capitulo : capitulos)
    EXPECT_NE(texto.find(Normalizar(capitulo)), std::string::npos) << capitulo;
  for (const char* orden : {"Crear Copia de Seguridad", "Restaurar Copia de Seguridad", "Nueva",
                            "Ficheros Banco", "Cobros", "Recibo Banco"})
    EXPECT_NE(texto.find(orden), std::string::npos) << orden;
  // What a treasurer must learn from it, each said where it belongs.
  for (const char* punto :
       {"escribir la cuenta IBAN no marca la casilla", "a partir del día 16, el mes siguiente",
        "no una anterior a mañana", "empiezan sin marcar", "Un segundo fichero del mes",
        "Al abrirse muestra únicamente los recibos pendientes", "Llevar la copia fuera del ordenador",
        "Retroceden y avanzan diez clientes de una vez", "Volver a enviar un recibo devuelto",
        "vuelve a ir como primer adeudo", "Un recibo cobrado no se puede marcar", "Un socio que se da de baja",
        "quite todas las marcas de «Meses Facturación»", "El programa solo guarda cuentas españolas"})
    EXPECT_NE(texto.find(punto), std::string::npos) << punto;
  EXPECT_EQ(prueba::TituloPdf(pdf), "Manual de Lumbra");
}

// What the manual quotes of the program is what the program says: the
// question that sends a returned receipt again, and how to change the
// state of a collected one the review will not take.
TEST(Manual, CitaLoQueDiceElPrograma) {
  std::ifstream f(std::string(BRINDEL_SOURCE_DIR) + "/docs/manual.md");
  std::stringstream leido;
  leido << f.rdbuf();
  const wxString manual = wxString::FromUTF8(leido.str());
  FilaRevision devuelto;
  devuelto.cliente = "ANA";
  devuelto.importe = "100,00";
  devuelto.codigoEstado = kEstadoDevuelto;
  devuelto.estado = "DEVUELTO";
  wxString pregunta = PreguntaIncluirOtraVez(devuelto);
  ASSERT_TRUE(pregunta.StartsWith("El recibo de ANA (100,00) ")) << pregunta;
  pregunta = pregunta.Mid(wxString("El recibo de ANA (100,00) ").length());
  pregunta.Replace("\n", " ");
  EXPECT_TRUE(manual.Contains(wxString::FromUTF8("«El recibo de ... ") + pregunta + wxString::FromUTF8("»"))) << pregunta;
  EXPECT_TRUE(manual.Contains(kComoCambiarEstado));
}

// Every picture the manual shows is one the build drew from the program as
// it is now: the drawing program listed it among those it made, and made
// it after it was itself last built. A window the manual names and the
// drawing program does not open has no picture, and fails here.
TEST(Manual, CadaImagenEsDeLaVentanaActual) {
  const fs::path carpeta(BRINDEL_CAPTURAS_DIR);
  std::set<std::string> hechas;
  for (const char* lista : {"capturas.txt", "ayuda.txt"}) {
    std::ifstream f(carpeta / lista);
    ASSERT_TRUE(f) << lista;
    for (std::string linea; std::getline(f, linea);) hechas.insert(linea);
  }
  const auto programa = fs::last_write_time(BRINDEL_CAPTURA_VENTANAS);
  const std::vector<std::string> imagenes = Imagenes();
  ASSERT_GE(imagenes.size(), 15u);
  for (const std::string& imagen : imagenes) {
    SCOPED_TRACE(imagen);
    EXPECT_EQ(hechas.count(imagen), 1u) << "ninguna ventana del programa la dibuja";
    ASSERT_TRUE(fs::exists(carpeta / imagen));
    EXPECT_GE(fs::last_write_time(carpeta / imagen), programa);
  }
}

namespace {

// The help viewer's window, when one is open.
wxHtmlHelpFrame* VentanaAyuda() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* marco = dynamic_cast<wxHtmlHelpFrame*>(w); marco && !marco->IsBeingDeleted()) return marco;
  return nullptr;
}

// Every text of a tree, depth first.
void TextosArbol(const wxTreeCtrl& arbol, const wxTreeItemId& nodo, std::vector<std::string>& textos) {
  if (!nodo.IsOk()) return;
  textos.push_back(arbol.GetItemText(nodo).utf8_string());
  wxTreeItemIdValue cookie;
  for (wxTreeItemId hijo = arbol.GetFirstChild(nodo, cookie); hijo.IsOk(); hijo = arbol.GetNextChild(nodo, cookie))
    TextosArbol(arbol, hijo, textos);
}

// The texts of the contents the viewer shows (its first tree).
std::vector<std::string> ContenidosVisibles(wxWindow* ventana) {
  std::vector<std::string> textos;
  if (auto* arbol = dynamic_cast<wxTreeCtrl*>(ventana)) {
    TextosArbol(*arbol, arbol->GetRootItem(), textos);
    return textos;
  }
  for (wxWindow* hijo : ventana->GetChildren()) {
    textos = ContenidosVisibles(hijo);
    if (!textos.empty()) return textos;
  }
  return textos;
}

// A document whose help viewer cannot read the book.
class DocSinVisor : public DocSinActualizar {
 protected:
  bool MostrarManualEnVentana(const wxString&) override { return false; }
};

// Looks at a message box, then closes it.
class MiraMensaje : public wxExpectModalBase<wxMessageDialog> {
 public:
  MiraMensaje(wxString* texto, std::atomic<bool>* visto) : m_texto(texto), m_visto(visto) {}

 protected:
  int OnInvoked(wxMessageDialog* dlg) const override {
    *m_texto = dlg->GetMessage();
    *m_visto = true;
    return wxID_OK;
  }

 private:
  wxString* m_texto;
  std::atomic<bool>* m_visto;
};

// Runs `orden` on a desktop that has no program for anything, and returns
// the message the program then shows.
wxString MensajeSinPrograma(const std::function<void()>& orden) {
  const fs::path salida = prueba::CarpetaTemporal() / "salida";
  fs::remove(salida);
  setenv("SALIDA_PRUEBA", salida.c_str(), 1);
  FijarProgramaAbrir(wxString::FromUTF8(prueba::ProgramaSinAplicacion().string()));
  wxString texto;
  std::atomic<bool> visto{false};
  wxTEST_DIALOG(
      {
        orden();
        for (int i = 0; i < 1000 && !visto; ++i) {
          prueba::ProcesarEventos();
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
      },
      MiraMensaje(&texto, &visto));
  FijarProgramaAbrir("");
  return texto;
}

}  // namespace

// "Ayuda / Manual" shows the book beside the program in the help viewer,
// with no program of the desktop; the viewer closes with the program.
TEST(Manual, AyudaManualMuestraElVisor) {
  REQUIERE_PANTALLA();
  const fs::path salida = prueba::CarpetaTemporal() / "salida";
  setenv("SALIDA_PRUEBA", salida.c_str(), 1);
  FijarProgramaAbrir(wxString::FromUTF8(prueba::ProgramaEspia().string()));
  ASSERT_EQ(VentanaAyuda(), nullptr);
  // The program's language, as it sets it up at start.
  PrepararIdioma();
  CargarTextosToolkit();
  DocSinActualizar doc;
  doc.AbrirManual();
  wxHtmlHelpFrame* marco = VentanaAyuda();
  ASSERT_NE(marco, nullptr);
  EXPECT_TRUE(marco->IsShown());
  EXPECT_EQ(marco->GetTitle(), "Manual de Lumbra");
  // Its contents name every chapter as the manual writes it.
  const std::vector<std::string> contenidos = ContenidosVisibles(marco);
  for (const std::string& capitulo : Apartados())
    EXPECT_NE(std::find(contenidos.begin(), contenidos.end(), capitulo), contenidos.end()) << capitulo;
  // Each title whole in sight, those of the sections too once opened.
  wxTreeCtrl* arbol = marco->GetHelpWindow()->GetTreeCtrl();
  ASSERT_NE(arbol, nullptr);
  arbol->ExpandAll();
  prueba::ProcesarEventos();
  int vistos = 0;
  std::function<void(const wxTreeItemId&)> mirar = [&](const wxTreeItemId& nodo) {
    wxRect r;
    if (arbol->GetBoundingRect(nodo, r, true)) {
      ++vistos;
      EXPECT_LE(r.GetRight(), arbol->GetClientSize().GetWidth()) << arbol->GetItemText(nodo).utf8_string();
    }
    wxTreeItemIdValue cookie;
    for (wxTreeItemId h = arbol->GetFirstChild(nodo, cookie); h.IsOk(); h = arbol->GetNextChild(nodo, cookie))
      mirar(h);
  };
  mirar(arbol->GetRootItem());
  EXPECT_GE(vistos, static_cast<int>(Apartados().size() + Encabezados("### ").size()));
  // Asked again, the same window comes to the front.
  doc.AbrirManual();
  EXPECT_EQ(VentanaAyuda(), marco);
  CerrarAyuda();
  prueba::ProcesarEventos();
  EXPECT_EQ(VentanaAyuda(), nullptr);
  FijarProgramaAbrir("");
  // Nothing was handed to the desktop.
  EXPECT_FALSE(fs::exists(salida));
}

// Where the desktop has no program for the manual's PDF, the program's web
// page or the support mail, the user is told where they are, to open them
// (or write) elsewhere.
TEST(Manual, SinProgramaDiceDondeEstan) {
  REQUIERE_PANTALLA();
  const wxString pdf = wxString::FromUTF8((fs::read_symlink("/proc/self/exe").parent_path() / "manual.pdf").string());
  DocSinVisor doc;
  const wxString manual = MensajeSinPrograma([&] { doc.AbrirManual(); });
  EXPECT_EQ(manual, MensajeManualSinPrograma(pdf));
  EXPECT_TRUE(manual.Contains(pdf));
  EXPECT_TRUE(manual.Contains(wxString::FromUTF8("No se ha encontrado ningún programa")));
  EXPECT_EQ(prueba::EsperarSalida(prueba::CarpetaTemporal() / "salida"),
            (std::vector<std::string>{fs::current_path().string(), pdf.utf8_string()}));

  const wxString web = MensajeSinPrograma([&] { doc.AbrirPaginaPrograma(); });
  EXPECT_EQ(web, MensajePaginaSinPrograma("https://www.example.com/brindel"));
  EXPECT_TRUE(web.Contains("https://www.example.com/brindel"));

  const wxString correo = MensajeSinPrograma([&] { doc.EnviarCorreoSoporte(); });
  EXPECT_EQ(correo, MensajeCorreoSinPrograma("soporte@example.com"));
  EXPECT_TRUE(correo.Contains("soporte@example.com"));
}
