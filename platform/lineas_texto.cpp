/*
 * Cuts a text into lines in one pass by recording where each starts and how long it is, so that a
 * request copies just that stretch, and joins the lines of a source back into one text.
 */
#include "platform/lineas_texto.h"

LineasDeTexto::LineasDeTexto(const wxString& texto) : m_texto(texto) {
  const std::size_t n = m_texto.length();
  std::size_t inicio = 0;
  std::size_t i = 0;
  for (wxString::const_iterator it = m_texto.begin(); it != m_texto.end(); ++it, ++i) {
    const wxUniChar c = *it;
    if (c != '\r' && c != '\n') continue;
    m_inicios.push_back(inicio);
    m_largos.push_back(i - inicio);
    if (c == '\r') {
      auto siguiente = it;
      // Takes "\r\n" as one break, moving iterator and index together: "a\r\nb" gives "a" and "b"
      // with no empty line between.
      if (++siguiente != m_texto.end() && *siguiente == '\n') {
        it = siguiente;
        ++i;
      }
    }
    inicio = i + 1;
  }
  if (inicio < n) {
    m_inicios.push_back(inicio);
    m_largos.push_back(n - inicio);
  }
}

wxString LineasDeTexto::Linea(int i) {
  if (i < 0 || i >= NumeroLineas()) return wxString();
  return m_texto.Mid(m_inicios[static_cast<std::size_t>(i)], m_largos[static_cast<std::size_t>(i)]);
}

wxString UnirLineas(FuenteLineas& lineas) {
  wxString texto;
  const int n = lineas.NumeroLineas();
  for (int i = 0; i < n; ++i) texto << lineas.Linea(i) << "\r\n";
  return texto;
}
