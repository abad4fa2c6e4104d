// The merge on the editor's text control: the control's text is the
// template, and the merged copies take its place.
#include "documents/documento_ex.h"
#include "documents/mi_rich_edit_ctrl.h"

ResultadoCombinacion CDocumentoEx::CombinarTodos(CMiRichEditCtrl* pTexto) {
  m_strErrorCombinacion.clear();
  if (!pTexto) return ResultadoCombinacion::Completa;
  // The break at the end of the template, where the control's text ends.
  pTexto->SetInsertionPoint(pTexto->GetLastPosition());
  pTexto->InsertarSaltoPagina();
  DocumentoTexto resultado;
  const ResultadoCombinacion r = CombinarCopias(pTexto->LeerDocumento(), resultado);
  pTexto->PonerDocumento(resultado);
  return r;
}
