#pragma once
// A text read line by line, as a window shows it or a printer takes it, so
// that a report of a million lines never has to stand whole in one string.
//
//   LineasDeTexto lineas("uno\r\ndos\r\n");   // 2 lines: "uno", "dos"
//   for (int i = 0; i < lineas.NumeroLineas(); ++i) Usar(lineas.Linea(i));
//
// A source may read its lines from elsewhere (a table) as they are asked
// for; it then says in its own terms what a failed read gives.
#include <cstddef>
#include <vector>

#include <wx/string.h>

class FuenteLineas {
 public:
  virtual ~FuenteLineas() = default;
  virtual int NumeroLineas() = 0;
  // Line `i` (0 to NumeroLineas() - 1) without its line break.
  virtual wxString Linea(int i) = 0;
};

// The lines of a text held whole. "\r\n", "\n" and "\r" each end a line; a
// break at the very end opens no further line, so the lines of a text made
// of lines each followed by a break are those lines, and an empty text has
// none.
class LineasDeTexto : public FuenteLineas {
 public:
  explicit LineasDeTexto(const wxString& texto);
  int NumeroLineas() override { return static_cast<int>(m_inicios.size()); }
  wxString Linea(int i) override;
  const wxString& Texto() const { return m_texto; }

 private:
  wxString m_texto;
  std::vector<std::size_t> m_inicios;  // first character of each line
  std::vector<std::size_t> m_largos;   // its length without the break
};

// The lines joined, each followed by "\r\n" (the last one too).
wxString UnirLineas(FuenteLineas& lineas);
