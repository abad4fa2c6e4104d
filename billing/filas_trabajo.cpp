#include "billing/filas_trabajo.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "db/emision_recibo_set.h"
#include "platform/dao/dao.h"

CEmisionReciboSet* SituarEnFila(CEmisionReciboSet* recibos, bool abierta, long k, long nFilas) {
  if (!abierta || k < 0 || k >= nFilas)
    throw CDaoException(DAO_ERROR_SIN_REGISTRO, "No hay registro actual.");
  recibos->MoveFirst();
  if (k > 0) recibos->Move(k);
  if (recibos->IsEOF()) throw CDaoException(DAO_ERROR_SIN_REGISTRO, "No hay registro actual.");
  return recibos;
}

wxButton* AnadirBoton(wxWindow* ventana, wxSizer* fila, int id, const wxString& texto,
                      const wxString& ayuda) {
  auto* b = new wxButton(ventana, id, texto);
  if (!ayuda.empty()) b->SetToolTip(ayuda);
  fila->Add(b, 0, wxRIGHT, 6);
  return b;
}
