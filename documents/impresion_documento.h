#pragma once
// Printing a letter: the document laid out on pages of the print layer,
// inside the margins word processors give a new letter (31.75 mm left and
// right, 25.4 mm top and bottom), with its fonts, sizes, bold, italic,
// underline, strike-out, colours, paragraph alignment, tabs every 12.7 mm,
// and line and page breaks. A page that would hold nothing but blank lines
// at the end of the document is not printed.
#include <wx/string.h>

#include <map>
#include <tuple>
#include <vector>

#include "documents/documento_texto.h"
#include "platform/impresion/impresion.h"

class TrabajoDocumento : public TrabajoImpresion {
 public:
  explicit TrabajoDocumento(const DocumentoTexto& documento, const wxString& nombre = "Documento");

  wxString Nombre() const override { return m_nombre; }
  void Comenzar(Lienzo& lienzo) override;
  bool QuedanPaginas() const override { return m_siguiente < m_paginas.size(); }
  void DibujarPagina(Lienzo& lienzo, int pagina) override;

  // Pages of the last layout.
  int Paginas() const { return static_cast<int>(m_paginas.size()); }

  static constexpr int kMargenLateral = 318;   // 0.1 mm
  static constexpr int kMargenVertical = 254;
  static constexpr int kPasoTabulador = 127;

 private:
  struct Pieza {
    wxString texto;
    const FormatoCaracter* formato = nullptr;
    int x = 0;
    int ancho = 0;
    bool espacio = false;
  };
  struct Linea {
    int y = 0;
    int alto = 0;
    int ascenso = 0;
    std::vector<Pieza> piezas;
  };
  struct Pagina {
    std::vector<Linea> lineas;
  };
  struct Medida {
    int alto = 0;
    int ascenso = 0;
  };
  using ClaveFuente = std::tuple<wxString, int, bool, bool>;

  const wxFont& Fuente(Lienzo& lienzo, const FormatoCaracter& f);
  Medida MedidaFuente(Lienzo& lienzo, const FormatoCaracter& f);
  int Ancho(Lienzo& lienzo, const FormatoCaracter& f, const wxString& texto);
  void Maquetar(Lienzo& lienzo);

  DocumentoTexto m_documento;
  wxString m_nombre;
  std::vector<Pagina> m_paginas;
  std::size_t m_siguiente = 0;
  std::map<ClaveFuente, wxFont> m_fuentes;
  std::map<ClaveFuente, Medida> m_medidas;
  std::map<std::pair<ClaveFuente, wxString>, int> m_anchos;
};
