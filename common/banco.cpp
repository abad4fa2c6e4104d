/*
 * Holds a Spanish bank account in parts and checks them against each other. DescomponerCuenta cuts
 * typed text without judging it; Validar then recomputes the control digits and the prefix and
 * compares them with the stored ones, as ObtenerIBANFormateado does for display.
 */
#include "common/banco.h"

#include "common/bic.h"
#include "common/identificadores.h"
#include "common/textos.h"

CBanco::CBanco() { Vaciar(); }

void CBanco::Vaciar() {
  m_fechaMandato = COleDateTime();
  m_fechaMandato.SetStatus(COleDateTime::null);
  m_bic.clear();
  m_prefijoIBAN.clear();
  m_entidad.clear();
  m_oficina.clear();
  m_dc.clear();
  m_cuenta.clear();
}

void CBanco::AsignarBIC(const wxString& bic) {
  // Cleaned before completing, because CompletarBIC goes by length: a blank inside an 8-character
  // code would otherwise keep it from gaining its XXX.
  m_bic = CompletarBIC(DejarAlfanumericos(ConvertirMayusculasSinAcentos(QuitarEspacios(bic))));
}

bool CBanco::DescomponerCuenta(const wxString& texto) {
  const wxString limpio = DejarAlfanumericos(ConvertirMayusculasSinAcentos(texto));
  const bool esIBAN = limpio.StartsWith("ES");
  // ES12 3456 7890 1234 5678 9012 gives ES12, 3456, 7890, 12 and 3456789012; without ES the same
  // offsets count from 0.
  const size_t inicio = esIBAN ? 4 : 0;
  m_prefijoIBAN = esIBAN ? limpio.Mid(0, 4) : wxString();
  m_entidad = limpio.Mid(inicio, 4);
  m_oficina = limpio.Mid(inicio + 4, 4);
  m_dc = limpio.Mid(inicio + 8, 2);
  m_cuenta = limpio.Mid(inicio + 10, 10);
  return esIBAN;
}

int CBanco::Validar() const {
  if (CalcularDigitosControlCuenta(m_entidad, m_oficina, m_cuenta) != m_dc) return 1;
  if (CalcularPrefijoIBAN(m_entidad, m_oficina, m_dc, m_cuenta) != m_prefijoIBAN) return 2;
  return 0;
}

bool CBanco::EsValida() const {
  return Validar() == 0 && !m_entidad.empty() && !m_oficina.empty() && !m_cuenta.empty();
}

wxString CBanco::ObtenerIBANFormateado(const wxString& separador) const {
  wxString prefijo = CalcularPrefijoIBAN(m_entidad, m_oficina, m_dc, m_cuenta);
  // Four blanks hold the prefix's place, so a full account still has 24 characters and is split
  // below.
  if (prefijo != m_prefijoIBAN) prefijo = "    ";
  const wxString dc =
      m_dc == CalcularDigitosControlCuenta(m_entidad, m_oficina, m_cuenta) ? m_dc : wxString("**");
  const wxString texto = prefijo + m_entidad + m_oficina + dc + m_cuenta;
  if (texto.length() != 24 || separador.length() != 1) return texto;
  wxString resultado;
  for (size_t i = 0; i < 24; i += 4) {
    if (i > 0) resultado += separador;
    resultado += texto.Mid(i, 4);
  }
  return resultado;
}

COleDateTime ObtenerFechaMandatoPorDefecto() { return COleDateTime(2009, 10, 31, 0, 0, 0); }
