#pragma once
// The mandate reference a client gets when the user leaves it empty: the
// client's name reduced to the SEPA set, without blanks and shortened to at
// most 24 characters, then the sign-up date as DDMMYY and the client's
// number as six digits; at most 35 characters.
#include <wx/string.h>

#include "platform/ole_datetime.h"

class ReferenciaAutomatica {
 public:
  // Builds the reference at once. A date that is not valid stands for today.
  ReferenciaAutomatica(wxString texto, COleDateTime fecha, int numero);
  virtual ~ReferenciaAutomatica();

  wxString ObtenerReferencia() const { return m_referencia; }

  wxString Generar(const wxString& texto, const COleDateTime& fecha, int numero) const;
  static wxString Construir(const wxString& texto, const COleDateTime& fecha, int numero);
  // One pass of the abbreviation table (street words, joining words).
  static wxString AbreviarDireccion(const wxString& texto);

  static constexpr size_t kMaximoTexto = 24;
  static constexpr size_t kMaximoReferencia = 35;

 private:
  wxString m_referencia;
};
