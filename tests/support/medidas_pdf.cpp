/*
 * Measures PDF files by running the poppler command-line tools and parsing what they give: the
 * text output of pdftotext and pdfinfo, and the picture file that pdftoppm writes. Word boxes and
 * pictures share one scale, 0.1 mm, so a word's coordinates can be used as pixel positions in the
 * rendered page.
 */
#include "medidas_pdf.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>

#include "entorno_prueba.h"

namespace prueba {
namespace {

// A point is 1/72 inch and an inch is 254 tenths of a millimetre, so 72 points become 254.
constexpr double kDecimasPorPunto = 254.0 / 72.0;

std::string SinEntidades(std::string s) {
  // The ampersand goes last: "&amp;lt;" must end as "&lt;", and would become "<" if it were
  // decoded first.
  const std::pair<const char*, const char*> entidades[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
  for (const auto& [de, a] : entidades) {
    std::size_t p = 0;
    while ((p = s.find(de, p)) != std::string::npos) {
      s.replace(p, std::strlen(de), a);
      // Moves past the replacement, so that an ampersand just produced is not decoded again.
      p += std::strlen(a);
    }
  }
  return s;
}

std::string CampoPdfinfo(const std::filesystem::path& pdf, const std::string& campo) {
  const std::string info = EjecutarYLeer("pdfinfo", {pdf.string()});
  std::istringstream lineas(info);
  std::string linea;
  while (std::getline(lineas, linea)) {
    // Searching backwards from position 0 matches only at the start of the line.
    if (linea.rfind(campo + ":", 0) == 0) {
      std::string valor = linea.substr(campo.size() + 1);
      const auto p = valor.find_first_not_of(' ');
      return p == std::string::npos ? std::string() : valor.substr(p);
    }
  }
  return {};
}

}  // namespace

std::vector<PalabraPdf> PalabrasPdf(const std::filesystem::path& pdf) {
  const std::string html = EjecutarYLeer("pdftotext", {"-bbox", pdf.string(), "-"});
  std::vector<PalabraPdf> palabras;
  // Page tags match too, so a single pass sees them in order with the words and can count the page
  // each word belongs to.
  static const std::regex patron(
      R"re(<page [^>]*>|<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
  int pagina = 0;
  for (std::sregex_iterator it(html.begin(), html.end(), patron), fin; it != fin; ++it) {
    const std::smatch& m = *it;
    if (m.str(0).rfind("<page", 0) == 0) {
      ++pagina;
      continue;
    }
    PalabraPdf p;
    p.pagina = pagina;
    p.x0 = std::stod(m.str(1)) * kDecimasPorPunto;
    p.y0 = std::stod(m.str(2)) * kDecimasPorPunto;
    p.x1 = std::stod(m.str(3)) * kDecimasPorPunto;
    p.y1 = std::stod(m.str(4)) * kDecimasPorPunto;
    p.texto = SinEntidades(m.str(5));
    palabras.push_back(p);
  }
  return palabras;
}

int PaginasPdf(const std::filesystem::path& pdf) {
  const std::string valor = CampoPdfinfo(pdf, "Pages");
  return valor.empty() ? -1 : std::atoi(valor.c_str());
}

std::string TituloPdf(const std::filesystem::path& pdf) { return CampoPdfinfo(pdf, "Title"); }

ImagenGris RenderizarPaginaPdf(const std::filesystem::path& pdf, int pagina) {
  const std::filesystem::path base =
      CarpetaTemporal() / ("pagina_" + std::to_string(pagina));
  const std::string n = std::to_string(pagina);
  // With -singlefile the tool adds no page number to the name, so the result is the base name plus
  // ".pgm".
  EjecutarYLeer("pdftoppm", {"-r", "254", "-gray", "-f", n, "-l", n, "-singlefile", pdf.string(),
                             base.string()});
  ImagenGris img;
  std::ifstream f(base.string() + ".pgm", std::ios::binary);
  std::string magia;
  int maximo = 0;
  f >> magia >> img.ancho >> img.alto >> maximo;
  // Skips the one whitespace byte between header and pixels; otherwise the picture would be
  // shifted by a pixel.
  f.get();
  // A file that could not be opened leaves these empty or zero and gives an empty image.
  if (magia != "P5" || img.ancho <= 0 || img.alto <= 0) return {};
  img.pixeles.resize(static_cast<std::size_t>(img.ancho) * img.alto);
  f.read(reinterpret_cast<char*>(img.pixeles.data()), static_cast<std::streamsize>(img.pixeles.size()));
  return img;
}

}  // namespace prueba
