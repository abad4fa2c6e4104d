#pragma once
// The print of the receipt listings (billing/listado_recibos.h) through the
// report printer.
#include <vector>

#include "billing/listado_recibos.h"

class CEmisionReciboSet;

// What the listing buttons do: reads the set's rows, builds the lines of
// `modo` and prints them on the printer the user picks (one copy, titled
// with the month of the receipts). A database error while reading is shown in a
// message box and nothing is printed; cancelling the print dialog prints
// nothing and says nothing.
void ImprimirListadoRecibos(int modo, CEmisionReciboSet* recibos,
                            const std::vector<bool>* listadas = nullptr);
