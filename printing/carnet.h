#pragma once
// A client's member card: a card of 84 × 52 mm with two faces. The front
// carries two titles, the client's photo, the expiry, the member's name and
// number; the back the first title and the card's conditions. The layout is
// a list of drawing operations in 0.1 mm from the card's top-left corner;
// the back always lies to the right of the front's place. The design
// choices are kept in the settings section "Carnet". Its printing is in
// printing/impresion_carnet.h.
#include <wx/string.h>

#include "printing/lista_dibujo.h"

// What a drawing of the card holds: bits of DatosCarnet::Diseno's `caras`.
constexpr int kCarnetCara = 1;
constexpr int kCarnetReverso = 2;
constexpr int kCarnetBordePermitido = 8;
constexpr int kCarnetGuiasPermitidas = 16;

// One face, in 0.1 mm.
constexpr int kAnchoCarnet = 840;
constexpr int kAltoCarnet = 520;

// Name of every print job of the card.
extern const char* const kTrabajoCarnet;

// The pictures of the guides, compiled into the program: the scissors beside
// the cut and the sign of the fold between the faces.
extern const char* const kImagenTijerasCarnet;
extern const char* const kImagenDoblarCarnet;

// Height of the first title on the front for a title of `largo` characters.
int AltoTituloCarnet(int largo);
// Longest first title drawn on the front: the rest is left out there.
constexpr int kMaxTituloCaraCarnet = 30;

struct DatosCarnet {
  int numeroCliente = 0;  // names the client's photo
  wxString titulo1, titulo2, caducidad, nombreSocio, condiciones;
  ColorDibujo colorCara{220, 220, 250};
  ColorDibujo colorReverso{220, 220, 250};
  int rotar = 0;  // 1: printed a quarter turn clockwise
  // Where the faces are printed, in millimetres.
  int margenIzquierdoCara = 50, margenSuperiorCara = 10;
  int margenIzquierdoReverso = 56, margenSuperiorReverso = 10;
  bool borde = true, dobleCara = true, guias = true, imagenFondo = true;
  wxString numeroSocio;

  // The card of a client, with the design of the settings. The first time
  // any card is made the titles and conditions come from the issuer's name.
  static DatosCarnet Leer(const wxString& nombreSocio, const wxString& arrendador,
                          int numeroCliente, const wxString& codigo);
  // Stores the texts, the choices and the margins (the colours are stored
  // when they are chosen). The member's name and number are never stored.
  void Guardar() const;
  void GuardarRotar() const;
  void GuardarColorCara() const;
  void GuardarColorReverso() const;

  // The pictures in the data folder: the front's background and the photo.
  static wxString RutaImagenFondo();
  wxString RutaFoto() const;

  // The card with its top-left corner at (izquierda, arriba), in 0.1 mm.
  // `caras`: kCarnetCara, kCarnetReverso, and whether the border and the
  // guides may be drawn. Printed (`vistaPrevia` false) with `rotar`, the card
  // is turned a quarter turn clockwise: its point (x, y) lands on the page at
  // (izquierda + 490 - y, arriba - 30 + x).
  ListaDibujo Diseno(int caras, int izquierda, int arriba, bool vistaPrevia) const;
};

// Puts a copy of the picture file `origen` in place of the front's
// background picture. False when it cannot: the previous picture stays.
bool CopiarImagenFondoCarnet(const wxString& origen);
