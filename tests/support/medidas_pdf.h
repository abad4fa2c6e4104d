#pragma once
// Readers for printed pages in tests: words with their boxes, pages as pictures
// at one pixel per 0.1 mm, and the page count of a PDF file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace prueba {

// A word of a PDF page with its box in 0.1 mm from the sheet's top-left corner.
struct PalabraPdf {
  int pagina = 0;  // from 1
  std::string texto;  // UTF-8
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Every word of the file, page by page, in reading order (`pdftotext -bbox`).
std::vector<PalabraPdf> PalabrasPdf(const std::filesystem::path& pdf);

// Number of pages of the file (`pdfinfo`); -1 when it cannot be read.
int PaginasPdf(const std::filesystem::path& pdf);

// The title stored in the file's information (`pdfinfo`).
std::string TituloPdf(const std::filesystem::path& pdf);

// One page rendered in grey at 254 dots per inch: one pixel is 0.1 mm.
struct ImagenGris {
  int ancho = 0, alto = 0;
  std::vector<std::uint8_t> pixeles;  // row by row, 0 black .. 255 white
  int En(int x, int y) const { return pixeles[static_cast<std::size_t>(y) * ancho + x]; }
  bool Oscuro(int x, int y) const { return En(x, y) < 128; }
};
ImagenGris RenderizarPaginaPdf(const std::filesystem::path& pdf, int pagina);

}  // namespace prueba
