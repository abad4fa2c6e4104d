// The manual's Markdown read by the md4c library into HTML, split into the
// chapters of the help book, and the book written as a zip archive that the
// toolkit's help viewer opens.
#include <md4c-html.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/manual.h"

namespace {

const char* const kCabecera =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
    "<title>%s</title></head><body>\n";
const char* const kPie = "</body></html>\n";

void AnadirSalida(const MD_CHAR* texto, MD_SIZE largo, void* destino) {
  static_cast<std::string*>(destino)->append(texto, largo);
}

// The text of a piece of the library's HTML: tags left out, its entities
// read back.
wxString TextoPlano(const wxString& html) {
  wxString r;
  bool dentro = false;
  for (wxUniChar c : html) {
    if (c == '<')
      dentro = true;
    else if (c == '>')
      dentro = false;
    else if (!dentro)
      r += c;
  }
  r.Replace("&lt;", "<");
  r.Replace("&gt;", ">");
  r.Replace("&quot;", "\"");
  r.Replace("&amp;", "&");
  return r.Strip(wxString::both);
}

// The same text made fit for an attribute's value.
wxString Atributo(const wxString& texto) {
  wxString r = texto;
  r.Replace("&", "&amp;");
  r.Replace("\"", "&quot;");
  r.Replace("<", "&lt;");
  r.Replace(">", "&gt;");
  return r;
}

// The same, every letter outside ASCII written as a character reference:
// the help viewer reads the contents and the index without regard to
// their character set.
wxString AtributoAscii(const wxString& texto) {
  wxString r;
  for (wxUniChar c : Atributo(texto)) {
    if (c.GetValue() < 0x80)
      r += c;
    else
      r += wxString::Format("&#%u;", static_cast<unsigned>(c.GetValue()));
  }
  return r;
}

// What lies between `abre` and `cierra` from `desde` on; npos when absent.
size_t Entre(const wxString& html, const wxString& abre, const wxString& cierra, size_t desde,
             wxString& dentro, size_t& fin) {
  const size_t inicio = html.find(abre, desde);
  if (inicio == wxString::npos) return wxString::npos;
  const size_t cierre = html.find(cierra, inicio + abre.length());
  if (cierre == wxString::npos) return wxString::npos;
  dentro = html.substr(inicio + abre.length(), cierre - inicio - abre.length());
  fin = cierre + cierra.length();
  return inicio;
}

// The chapter's "### " sections, each given an anchor just before it.
void MarcarApartados(CapituloManual& capitulo) {
  wxString resultado;
  size_t desde = 0;
  for (;;) {
    wxString dentro;
    size_t fin = 0;
    const size_t inicio = Entre(capitulo.html, "<h3>", "</h3>", desde, dentro, fin);
    if (inicio == wxString::npos) break;
    const wxString ancla = wxString::Format("apartado_%zu", capitulo.apartados.size() + 1);
    capitulo.apartados.push_back({TextoPlano(dentro), ancla});
    resultado += capitulo.html.substr(desde, inicio - desde);
    resultado += "<a name=\"" + ancla + "\"></a>";
    resultado += capitulo.html.substr(inicio, fin - inicio);
    desde = fin;
  }
  resultado += capitulo.html.substr(desde);
  capitulo.html = resultado;
}

wxString Pagina(const wxString& titulo, const wxString& cuerpo) {
  return wxString::Format(kCabecera, Atributo(titulo)) + cuerpo + kPie;
}

wxString Entrada(const wxString& nombre, const wxString& destino) {
  return "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"" + AtributoAscii(nombre) +
         "\"><param name=\"Local\" value=\"" + Atributo(destino) + "\"></object>\n";
}

// The start page: the title, the prologue and the list of chapters.
wxString PaginaInicial(const ManualHtml& manual) {
  wxString cuerpo = "<h1>" + Atributo(manual.titulo) + "</h1>\n" + manual.prologo + "<ul>\n";
  for (const CapituloManual& c : manual.capitulos)
    cuerpo += "<li><a href=\"" + c.fichero + "\">" + Atributo(c.titulo) + "</a></li>\n";
  cuerpo += "</ul>\n";
  return Pagina(manual.titulo, cuerpo);
}

// The contents: the chapters and their sections (the viewer shows the book
// itself, with its start page, as their root).
wxString Contenido(const ManualHtml& manual) {
  wxString r = wxString::Format(kCabecera, AtributoAscii(manual.titulo)) + "<ul>\n";
  for (const CapituloManual& c : manual.capitulos) {
    r += Entrada(c.titulo, c.fichero);
    if (c.apartados.empty()) continue;
    r += "<ul>\n";
    for (const CapituloManual::Apartado& a : c.apartados) r += Entrada(a.titulo, c.fichero + "#" + a.ancla);
    r += "</ul>\n";
  }
  return r + "</ul>\n" + kPie;
}

// The index: every chapter and section, in alphabetical order.
wxString Indice(const ManualHtml& manual) {
  std::vector<std::pair<wxString, wxString>> entradas;
  for (const CapituloManual& c : manual.capitulos) {
    entradas.emplace_back(c.titulo, c.fichero);
    for (const CapituloManual::Apartado& a : c.apartados) entradas.emplace_back(a.titulo, c.fichero + "#" + a.ancla);
  }
  std::stable_sort(entradas.begin(), entradas.end(),
                   [](const auto& a, const auto& b) { return a.first.CmpNoCase(b.first) < 0; });
  wxString r = wxString::Format(kCabecera, AtributoAscii(manual.titulo)) + "<ul>\n";
  for (const auto& [nombre, destino] : entradas) r += Entrada(nombre, destino);
  return r + "</ul>\n" + kPie;
}

wxString Proyecto(const ManualHtml& manual) {
  wxString r =
      "[OPTIONS]\n"
      "Compatibility=1.1 or later\n"
      "Contents file=manual.hhc\n"
      "Index file=manual.hhk\n"
      "Default topic=index.html\n"
      "Title=" + manual.titulo + "\n\n[FILES]\nindex.html\n";
  for (const CapituloManual& c : manual.capitulos) r += c.fichero + "\n";
  return r;
}

bool AnadirTexto(wxZipOutputStream& zip, const wxString& nombre, const wxString& texto) {
  if (!zip.PutNextEntry(nombre)) return false;
  const wxScopedCharBuffer utf8 = texto.utf8_str();
  zip.Write(utf8.data(), utf8.length());
  return zip.IsOk();
}

}  // namespace

bool MarkdownAHtml(const wxString& markdown, wxString& html) {
  const wxScopedCharBuffer texto = markdown.utf8_str();
  std::string salida;
  const int r = md_html(texto.data(), static_cast<MD_SIZE>(texto.length()), AnadirSalida, &salida,
                        MD_FLAG_TABLES | MD_FLAG_NOHTML, MD_HTML_FLAG_SKIP_UTF8_BOM);
  if (r != 0) return false;
  html = wxString::FromUTF8(salida);
  // The toolkit's HTML draws a table's lines only when asked to.
  html.Replace("<table>", "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">");
  return true;
}

ManualHtml PartirManual(const wxString& html) {
  ManualHtml manual;
  size_t desde = 0;
  wxString dentro;
  size_t fin = 0;
  if (Entre(html, "<h1>", "</h1>", 0, dentro, fin) != wxString::npos) {
    manual.titulo = TextoPlano(dentro);
    desde = fin;
  }
  size_t capitulo = html.find("<h2>", desde);
  manual.prologo = html.substr(desde, capitulo == wxString::npos ? wxString::npos : capitulo - desde);
  while (capitulo != wxString::npos) {
    const size_t siguiente = html.find("<h2>", capitulo + 4);
    CapituloManual c;
    c.html = html.substr(capitulo, siguiente == wxString::npos ? wxString::npos : siguiente - capitulo);
    if (Entre(c.html, "<h2>", "</h2>", 0, dentro, fin) != wxString::npos) c.titulo = TextoPlano(dentro);
    c.fichero = wxString::Format("capitulo_%02zu.html", manual.capitulos.size() + 1);
    MarcarApartados(c);
    manual.capitulos.push_back(c);
    capitulo = siguiente;
  }
  for (size_t i = 0; Entre(html, "<img src=\"", "\"", i, dentro, fin) != wxString::npos; i = fin) {
    const wxString imagen = TextoPlano(dentro);
    if (std::find(manual.imagenes.begin(), manual.imagenes.end(), imagen) == manual.imagenes.end())
      manual.imagenes.push_back(imagen);
  }
  return manual;
}

bool EscribirLibroAyuda(const wxString& markdown, const wxString& carpetaImagenes, const wxString& htb,
                        wxString& error) {
  wxString html;
  if (!MarkdownAHtml(markdown, html)) {
    error = "No se pudo leer el texto del manual.";
    return false;
  }
  const ManualHtml manual = PartirManual(html);
  // The archive is made in memory (its writer needs to know where each
  // entry starts), then written whole under a temporary name and renamed.
  wxMemoryOutputStream salida;
  {
    wxZipOutputStream zip(salida);
    bool bien = AnadirTexto(zip, "manual.hhp", Proyecto(manual)) &&
                AnadirTexto(zip, "manual.hhc", Contenido(manual)) &&
                AnadirTexto(zip, "manual.hhk", Indice(manual)) &&
                AnadirTexto(zip, "index.html", PaginaInicial(manual));
    for (const CapituloManual& c : manual.capitulos)
      bien = bien && AnadirTexto(zip, c.fichero, Pagina(c.titulo, c.html));
    for (const wxString& imagen : manual.imagenes) {
      // Only a picture that lies in the folder goes in, under its own name.
      const wxFileName nombre(imagen);
      wxFFile origen(wxFileName(carpetaImagenes, nombre.GetFullName()).GetFullPath(), "rb");
      wxMemoryBuffer datos;
      if (nombre.GetPath().empty() && origen.IsOpened()) {
        const wxFileOffset largo = origen.Length();
        if (largo > 0 && origen.Read(datos.GetWriteBuf(largo), largo) == static_cast<size_t>(largo))
          datos.UngetWriteBuf(largo);
      }
      if (datos.IsEmpty()) {
        error = "No se encuentra la imagen del manual " + imagen;
        return false;
      }
      bien = bien && zip.PutNextEntry(nombre.GetFullName()) && zip.Write(datos.GetData(), datos.GetDataLen()).IsOk();
    }
    if (!bien || !zip.Close()) {
      error = "No se puede escribir " + htb;
      return false;
    }
  }
  wxTempFFile fichero(htb);
  std::vector<char> bytes(salida.GetLength());
  salida.CopyTo(bytes.data(), bytes.size());
  if (!fichero.IsOpened() || !fichero.Write(bytes.data(), bytes.size()) || !fichero.Commit()) {
    error = "No se puede escribir " + htb;
    return false;
  }
  return true;
}
