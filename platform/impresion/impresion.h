#pragma once
// The print layer in one include: a page in 0.1 mm units (Lienzo), print jobs
// sent to the printer or to a PDF file (TrabajoImpresion, DestinoImpresion),
// and the print settings shared by the whole program.
#include "platform/impresion/datos_impresion.h"
#include "platform/impresion/lienzo.h"
#include "platform/impresion/trabajo_impresion.h"
