#pragma once
// How a text is laid out in its rectangle: the flags of Lienzo::DibujarTexto,
// kept apart from the print layer so that code which only describes a page
// (a layout building a list of drawing operations) names them without a
// device. The values are those of the classic text-drawing flags, so that a
// format number known from elsewhere (36 = single line, vertically centred)
// means the same here.
enum FormatoTexto : unsigned {
  kTextoIzquierda = 0x00,
  kTextoCentro = 0x01,          // centred horizontally
  kTextoDerecha = 0x02,
  kTextoArriba = 0x00,
  kTextoCentroVertical = 0x04,  // only together with kTextoUnaLinea
  kTextoAbajo = 0x08,           // only together with kTextoUnaLinea
  kTextoPartirPalabras = 0x10,  // wrap at blanks to the rectangle's width
  kTextoUnaLinea = 0x20,        // line breaks do not start new lines
  kTextoSinRecorte = 0x100,     // do not clip to the rectangle
};
