/*
 * Turns a document into pages of positioned pieces and then draws them one page per call. Comenzar
 * has to run first: it lays out the whole document, cutting paragraphs into units, units into
 * lines and lines into pages. DibujarPagina then walks those pages through m_siguiente, which
 * QuedanPaginas also reads. Pieces point at formats inside m_documento, so the document must not
 * change between layout and drawing.
 */
#include "documents/impresion_documento.h"

#include <wx/pen.h>

#include <algorithm>

namespace {

bool EsBlanco(wxUniChar c) { return c == ' ' || c == 0xA0; }

// A paragraph cut into the units a line is made of.
enum class Unidad { Palabra, Espacio, Tabulador, SaltoLinea, SaltoPagina };

// The format is borrowed from the paragraph's run and is valid only while that paragraph lives.
// The text is empty for tabs and breaks.
struct Trozo {
  Unidad unidad;
  wxString texto;
  const FormatoCaracter* formato;
};

// Groups neighbouring characters of the same kind within a run: "uno  dos" gives a word, one unit
// of two blanks and a word. A run's end also ends the unit, so a word that is half bold comes out
// as two words with no blank between them.
std::vector<Trozo> Trocear(const Parrafo& parrafo) {
  std::vector<Trozo> trozos;
  for (const Tramo& tramo : parrafo.tramos) {
    const wxString& t = tramo.texto;
    std::size_t i = 0;
    while (i < t.length()) {
      const wxUniChar c = t[i];
      if (c == kTabulador || c == kSaltoLinea || c == kSaltoPagina) {
        trozos.push_back({c == kTabulador    ? Unidad::Tabulador
                          : c == kSaltoLinea ? Unidad::SaltoLinea
                                             : Unidad::SaltoPagina,
                          wxString(), &tramo.formato});
        ++i;
        continue;
      }
      const bool blanco = EsBlanco(c);
      std::size_t j = i;
      while (j < t.length() && EsBlanco(t[j]) == blanco && t[j] != kTabulador && t[j] != kSaltoLinea &&
             t[j] != kSaltoPagina)
        ++j;
      trozos.push_back({blanco ? Unidad::Espacio : Unidad::Palabra, t.Mid(i, j - i), &tramo.formato});
      i = j;
    }
  }
  return trozos;
}

}  // namespace

TrabajoDocumento::TrabajoDocumento(const DocumentoTexto& documento, const wxString& nombre)
    : m_documento(documento), m_nombre(nombre) {}

const wxFont& TrabajoDocumento::Fuente(Lienzo& lienzo, const FormatoCaracter& f) {
  // Underline, strike-out and colour are left out of the key because they do not change the font;
  // DibujarPagina applies them. Sizes are in half points, so 23 asks for 11.5 points.
  const ClaveFuente clave{f.cara, f.medioPuntos, f.negrita, f.cursiva};
  auto it = m_fuentes.find(clave);
  if (it == m_fuentes.end())
    it = m_fuentes
             .emplace(clave, lienzo.CrearFuentePuntos(f.medioPuntos / 2.0, f.cara,
                                                      f.negrita ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL,
                                                      f.cursiva))
             .first;
  return it->second;
}

TrabajoDocumento::Medida TrabajoDocumento::MedidaFuente(Lienzo& lienzo, const FormatoCaracter& f) {
  const ClaveFuente clave{f.cara, f.medioPuntos, f.negrita, f.cursiva};
  auto it = m_medidas.find(clave);
  if (it != m_medidas.end()) return it->second;
  // The font has to be selected before measuring, since both the extent and the line height depend
  // on the current one.
  lienzo.PonerFuente(Fuente(lienzo, f));
  wxCoord ancho = 0, alto = 0, descenso = 0;
  lienzo.DC().GetTextExtent("Hg", &ancho, &alto, &descenso);
  Medida m;
  m.alto = std::max(1, lienzo.AltoLinea());
  m.ascenso = std::max(0, static_cast<int>(alto - descenso));
  m_medidas[clave] = m;
  return m;
}

int TrabajoDocumento::Ancho(Lienzo& lienzo, const FormatoCaracter& f, const wxString& texto) {
  const ClaveFuente clave{f.cara, f.medioPuntos, f.negrita, f.cursiva};
  auto it = m_anchos.find({clave, texto});
  if (it != m_anchos.end()) return it->second;
  lienzo.PonerFuente(Fuente(lienzo, f));
  const int ancho = lienzo.MedirTexto(texto).x;
  m_anchos[{clave, texto}] = ancho;
  return ancho;
}

void TrabajoDocumento::Comenzar(Lienzo& lienzo) {
  // Cached fonts and measures belong to the canvas they were made with, so a new run starts
  // without them.
  m_fuentes.clear();
  m_medidas.clear();
  m_anchos.clear();
  Maquetar(lienzo);
  m_siguiente = 0;
}

void TrabajoDocumento::Maquetar(Lienzo& lienzo) {
  m_paginas.clear();
  const wxRect papel = lienzo.Papel();
  const wxSize area = lienzo.AreaImprimible();
  // Margins count from the paper's edges and are then held inside the printable area. With a paper
  // x of -50 the text starts at 268, that is -50 + 318.
  const int izquierda = std::max(0, papel.x + kMargenLateral);
  const int derecha = std::min(area.x, papel.x + papel.width - kMargenLateral);
  const int arriba = std::max(0, papel.y + kMargenVertical);
  const int abajo = std::min(area.y, papel.y + papel.height - kMargenVertical);
  const int anchoLinea = std::max(1, derecha - izquierda);

  m_paginas.emplace_back();
  int y = arriba;
  // A page break is only noted here and takes effect when the next line is placed. Several in a
  // row therefore open one page, and one at the very end opens none.
  bool saltoPendiente = false;

  auto colocar = [&](Linea linea) {
    const bool paginaConLineas = !m_paginas.back().lineas.empty();
    // A page without lines takes the line whatever its height, so a line taller than the page does
    // not leave an empty page before it.
    if (paginaConLineas && (saltoPendiente || y + linea.alto > abajo)) {
      m_paginas.emplace_back();
      y = arriba;
    }
    saltoPendiente = false;
    linea.y = y;
    y += linea.alto;
    m_paginas.back().lineas.push_back(std::move(linea));
  };

  for (const Parrafo& parrafo : m_documento.parrafos) {
    const std::vector<Trozo> trozos = Trocear(parrafo);
    Linea linea;
    int x = 0;
    bool lineaForzada = false;  // ended by a break: never stretched

    // Puts the line's pieces where its alignment wants them, then the line
    // on the page.
    auto terminar = [&](bool ultimaDelParrafo) {
      while (!linea.piezas.empty() && linea.piezas.back().espacio) linea.piezas.pop_back();
      // An empty line has no pieces to measure and takes its height from the format of the
      // paragraph mark.
      const Medida marca = MedidaFuente(lienzo, parrafo.marca);
      linea.alto = marca.alto;
      linea.ascenso = marca.ascenso;
      if (!linea.piezas.empty()) {
        // Ascent and descent are maximised separately so that mixed sizes share a baseline. Pieces
        // with ascent 30 and height 45, and ascent 50 and height 60, give 50 + 15 = 65, more than
        // either height.
        linea.alto = linea.ascenso = 0;
        int descenso = 0;
        for (const Pieza& p : linea.piezas) {
          const Medida m = MedidaFuente(lienzo, *p.formato);
          linea.ascenso = std::max(linea.ascenso, m.ascenso);
          descenso = std::max(descenso, m.alto - m.ascenso);
        }
        linea.alto = linea.ascenso + descenso;
      }
      const int usado = linea.piezas.empty() ? 0 : linea.piezas.back().x + linea.piezas.back().ancho;
      const int sobra = std::max(0, anchoLinea - usado);
      int desplazamiento = 0;
      if (parrafo.alineacion == Alineacion::Derecha) desplazamiento = sobra;
      if (parrafo.alineacion == Alineacion::Centrado) desplazamiento = sobra / 2;
      // The spare width is shared among the blanks and tabs, dividing what remains by the gaps
      // that remain so no unit is lost to rounding. A spare 10 over three gaps gives 3, 3 and 4.
      // Each piece moves by the shares of the gaps before it.
      if (parrafo.alineacion == Alineacion::Justificado && !ultimaDelParrafo && !lineaForzada) {
        int espacios = 0;
        for (const Pieza& p : linea.piezas) espacios += p.espacio ? 1 : 0;
        int extra = 0, repartido = 0;
        for (Pieza& p : linea.piezas) {
          p.x += extra;
          if (p.espacio && espacios > 0) {
            const int parte = (sobra - repartido) / espacios--;
            repartido += parte;
            extra += parte;
          }
        }
      }
      for (Pieza& p : linea.piezas) p.x += izquierda + desplazamiento;
      colocar(std::move(linea));
      linea = Linea();
      x = 0;
      lineaForzada = false;
    };

    // Tells whether the paragraph still owes a line when its units run out. A line break sets it,
    // so text ending in one is followed by an empty line, while a page break clears it.
    bool quedaAlgo = trozos.empty();  // an empty paragraph is one empty line
    for (const Trozo& trozo : trozos) {
      switch (trozo.unidad) {
        case Unidad::SaltoLinea:
          lineaForzada = true;
          terminar(false);
          quedaAlgo = true;
          break;
        case Unidad::SaltoPagina:
          if (!linea.piezas.empty()) {
            lineaForzada = true;
            terminar(false);
          }
          saltoPendiente = true;
          quedaAlgo = false;
          break;
        case Unidad::Tabulador: {
          // Goes to the next stop strictly beyond x: from 130 it is 254, and from exactly 127 also
          // 254.
          const int siguiente = (x / kPasoTabulador + 1) * kPasoTabulador;
          // A tab that would pass the line's end ends the line and is used up by that, so the next
          // line starts at zero.
          if (siguiente > anchoLinea && !linea.piezas.empty()) {
            terminar(false);
          } else {
            linea.piezas.push_back({wxString(), trozo.formato, x, siguiente - x, true});
            x = siguiente;
          }
          quedaAlgo = true;
          break;
        }
        case Unidad::Espacio: {
          const int ancho = Ancho(lienzo, *trozo.formato, trozo.texto);
          // Blanks are kept only behind another piece, so a wrapped line starts with its word.
          // They may run past the line's end, because terminar removes trailing ones before
          // measuring the line.
          if (!linea.piezas.empty()) {
            linea.piezas.push_back({trozo.texto, trozo.formato, x, ancho, true});
            x += ancho;
          }
          quedaAlgo = true;
          break;
        }
        case Unidad::Palabra: {
          wxString resto = trozo.texto;
          while (!resto.empty()) {
            const int ancho = Ancho(lienzo, *trozo.formato, resto);
            if (x + ancho <= anchoLinea) {
              linea.piezas.push_back({resto, trozo.formato, x, ancho, false});
              x += ancho;
              break;
            }
            // A word that does not fit goes to the next line; one wider than
            // a whole line is cut where the line ends.
            const bool continuaPalabra = !linea.piezas.empty() && !linea.piezas.back().espacio;
            if (!linea.piezas.empty() && !continuaPalabra) {
              terminar(false);
              continue;
            }
            std::size_t cabe = 0;
            // The whole prefix is measured each time instead of adding up single characters, whose
            // widths need not sum to that of the text.
            while (cabe < resto.length() && x + Ancho(lienzo, *trozo.formato, resto.Left(cabe + 1)) <= anchoLinea)
              ++cabe;
            // An empty line takes at least one character even if it is too wide; otherwise the
            // rest would never shrink and the loop would not end.
            if (cabe == 0 && linea.piezas.empty()) cabe = 1;
            if (cabe > 0) {
              const wxString parte = resto.Left(cabe);
              linea.piezas.push_back({parte, trozo.formato, x, Ancho(lienzo, *trozo.formato, parte), false});
            }
            resto = resto.Mid(cabe);
            terminar(false);
          }
          quedaAlgo = true;
          break;
        }
      }
    }
    // The paragraph's last line is passed as such so that justification leaves it unstretched.
    if (!linea.piezas.empty() || quedaAlgo) terminar(true);
  }

  // Blank pages at the end are not printed.
  auto enBlanco = [](const Pagina& p) {
    // Tabs count as blank here too. A document with no visible text ends up with no pages, and
    // QuedanPaginas is then false from the start.
    for (const Linea& l : p.lineas)
      for (const Pieza& pieza : l.piezas)
        if (!pieza.espacio) return false;
    return true;
  };
  while (!m_paginas.empty() && enBlanco(m_paginas.back())) m_paginas.pop_back();
}

// The page number is ignored: pages come out in order, one per call. The position advances even
// when the canvas only measures, so the count of remaining pages stays right.
void TrabajoDocumento::DibujarPagina(Lienzo& lienzo, int) {
  if (m_siguiente >= m_paginas.size()) return;
  const Pagina& pagina = m_paginas[m_siguiente++];
  if (lienzo.SoloMide()) return;
  for (const Linea& linea : pagina.lineas) {
    const int base = linea.y + linea.ascenso;
    for (const Pieza& p : linea.piezas) {
      const FormatoCaracter& f = *p.formato;
      const Medida m = MedidaFuente(lienzo, f);
      const wxColour color = f.colorAutomatico ? *wxBLACK : wxColour(f.rojo, f.verde, f.azul);
      lienzo.PonerFuente(Fuente(lienzo, f));
      lienzo.DC().SetTextForeground(color);
      // Each piece starts at its own ascent above the common baseline, which lines up different
      // sizes. Blanks draw no text but still get their underline or strike-out below.
      if (!p.espacio) lienzo.Texto(p.texto, p.x, base - m.ascenso);
      if (f.subrayado || f.tachado) {
        const int grosor = std::max(1, m.alto / 18);
        lienzo.DC().SetPen(wxPen(color, grosor));
        if (f.subrayado) lienzo.Linea(p.x, base + m.alto / 10, p.x + p.ancho, base + m.alto / 10);
        if (f.tachado) lienzo.Linea(p.x, base - m.ascenso * 3 / 10, p.x + p.ancho, base - m.ascenso * 3 / 10);
      }
    }
  }
}
