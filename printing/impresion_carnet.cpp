/*
 * Prints the member card as jobs of one page each. A print command first tries the card's
 * pictures, then picks the faces and the origin of each page from the command and the two-sided
 * setting. Each document draws its layout, reports its result and returns it; in a two-sided print
 * the first result decides whether the back follows.
 */
#include "printing/impresion_carnet.h"

#include <wx/image.h>

#include "common/ficheros.h"
#include "dialogos/imagen_fichero.h"
#include "platform/impresion/impresion.h"
#include "platform/mensajes.h"
#include "printing/renderizar_dibujo.h"

namespace {

// Tells, one message each, of the pictures the printed card would show whose
// file is there but cannot be read; they are left out of the card.
void AvisarImagenesIlegibles(const DatosCarnet& carnet) {
  wxImage imagen;
  // The pixels loaded here are not used: loading is tried for the message a failure gives. A file
  // that does not exist is passed over silently.
  if (carnet.imagenFondo && ExisteFichero(DatosCarnet::RutaImagenFondo()))
    CargarImagenFichero(DatosCarnet::RutaImagenFondo(), imagen);
  if (ExisteFichero(carnet.RutaFoto())) CargarImagenFichero(carnet.RutaFoto(), imagen);
}

}  // namespace

ResultadoImpresion ImprimirDocumentoCarnet(const DatosCarnet& carnet, int caras,
                                           const wxPoint& origen, const DestinoImpresion& destino) {
  bool girado = true;
  TrabajoDePaginas trabajo(kTrabajoCarnet, 1, [&](Lienzo& lienzo, int) {
    const bool bien = RenderizarDibujo(lienzo, carnet.Diseno(caras, origen.x, origen.y, false));
    // The drawing may also run on a canvas that only measures; a failed turn there says nothing
    // about the paper, so it does not count.
    if (!bien && !lienzo.SoloMide()) girado = false;
  });
  const ResultadoImpresion resultado = trabajo.Imprimir(destino);
  InformarResultadoImpresion(trabajo, resultado);
  if (resultado == ResultadoImpresion::Impreso && !girado) AfxMessageBox("No se ha podido girar el carnet al imprimirlo.");
  return resultado;
}

void ImprimirCarnet(const DatosCarnet& carnet, ImpresionCarnet cual,
                    const DestinoImpresion& primero, const DestinoImpresion& siguiente) {
  AvisarImagenesIlegibles(carnet);
  const int marcas = kCarnetBordePermitido | kCarnetGuiasPermitidas;
  // Margins are whole millimetres and the page works in 0.1 mm: a margin of 15 becomes 150.
  const wxPoint cara(carnet.margenIzquierdoCara * 10, carnet.margenSuperiorCara * 10);
  const wxPoint reverso(carnet.margenIzquierdoReverso * 10, carnet.margenSuperiorReverso * 10);
  switch (cual) {
    case ImpresionCarnet::SoloCara:
      ImprimirDocumentoCarnet(carnet, kCarnetCara | marcas, cara, primero);
      return;
    case ImpresionCarnet::SoloReverso:
      ImprimirDocumentoCarnet(carnet, kCarnetReverso | marcas, reverso, primero);
      return;
    case ImpresionCarnet::Carnet:
      break;
  }
  // Both faces share one page and one origin, taken from the back's margins; the front's play no
  // part here.
  if (!carnet.dobleCara) {
    ImprimirDocumentoCarnet(carnet, kCarnetCara | kCarnetReverso | marcas, reverso, primero);
    return;
  }
  const ResultadoImpresion resultado =
      ImprimirDocumentoCarnet(carnet, kCarnetCara | marcas, cara, primero);
  // Nothing to turn over when no printer was chosen; a refused first side
  // still leaves the user the second.
  if (resultado == ResultadoImpresion::Cancelado || resultado == ResultadoImpresion::SinImpresora)
    return;
  // The box holds the second document back until it is closed, so the back is not sent before the
  // sheet can be turned.
  AfxMessageBox(
      L"Cuando termine de imprimirse la primera cara, dé la vuelta a la hoja y pulse Aceptar.");
  ImprimirDocumentoCarnet(carnet, kCarnetReverso | marcas, reverso, siguiente);
}
