#include "clients/propietario_logica.h"

#include <optional>

#include "common/iban.h"
#include "common/validacion_campos.h"
#include "common/banco.h"
#include "common/bic.h"
#include "common/identificadores.h"
#include "common/textos.h"
#include "db/propietario_set.h"
#include "db/recordset_tipado.h"
#include "db/transaccion.h"

const wxString kMensajeNumeroRecibo = L"El número de recibo no puede ser mayor que 99999999.";
const wxString kMensajeSinNombre = "Debe poner un nombre.";

DatosPropietario LeerDatosPropietario(const CPropietarioSet& rs) {
  DatosPropietario d;
  LeerDatosPersona(rs, d);
  d.iban = iban::TextoInicial(CBanco(rs));
  d.numero_recibo = rs.m_numero_recibo;
  d.bic = rs.m_bic;
  d.datos_banco = rs.m_datos_banco;
  d.notas_recibo = rs.m_notas_recibo;
  return d;
}

void EscribirDatosPropietario(const DatosPropietario& d, CPropietarioSet& rs) {
  EscribirDatosPersona(d, rs);
  rs.m_numero_recibo = d.numero_recibo;
  rs.m_datos_banco = d.datos_banco;
  rs.m_notas_recibo = d.notas_recibo;
  rs.m_bic = CompletarBIC(d.bic);

  // Only an account that checks replaces the stored one: a wrong or empty
  // text leaves the issuer's account as it was.
  CBanco cuenta;
  cuenta.DescomponerCuenta(d.iban);
  if (!cuenta.EsValida()) return;
  rs.m_iban = cuenta.ObtenerPrefijoIBAN();
  rs.m_banco = cuenta.ObtenerEntidad();
  rs.m_sucursal = cuenta.ObtenerOficina();
  rs.m_dc = cuenta.ObtenerDC();
  rs.m_ccc = cuenta.ObtenerCuenta();
  if (d.bic.empty()) rs.m_bic = BuscarBIC(cuenta.ObtenerEntidad());
}

wxString AvisoNifEmisor(const CPropietarioSet& rs) {
  // A number not yet given is the bank run's to ask for.
  if (!CBanco(rs).EsValida() || DejarAlfanumericos(rs.m_documento_numero).empty()) return wxString();
  const wxString motivo = MotivoNifNoValido(rs.m_documento_numero);
  if (motivo.empty()) return wxString();
  return wxString::Format(wxString::FromUTF8("El NIF del emisor (%s) no es un NIF, NIE ni CIF español válido: %s.\n\n"
                                             "Se guarda tal como está, pero mientras no se corrija no se podrán "
                                             "generar ficheros de adeudos para el banco: su identificador de "
                                             "acreedor se calcula con el NIF."),
                          rs.m_documento_numero, motivo);
}

wxString ComprobarNumeroRecibo(const wxString& texto, long& numero) {
  wxString limpio = texto;
  limpio.Trim(true).Trim(false);
  long long valor = 0;
  if (limpio.empty() || !limpio.ToLongLong(&valor)) {
    // A run of digits too long for any number is still a number, and too big.
    const wxString digitos = limpio.StartsWith("-") ? limpio.Mid(1) : limpio;
    if (!digitos.empty() && digitos.find_first_not_of("0123456789") == wxString::npos)
      return kMensajeNumeroRecibo;
    return validacion::MensajeEntero();
  }
  // Setting the counter back to 0 would hand out numbers already given, so
  // a value out of range is refused rather than corrected.
  if (valor < 0 || valor > kNumeroReciboMaximo) return kMensajeNumeroRecibo;
  numero = static_cast<long>(valor);
  return wxString();
}

namespace {

// After an undone store the set holds no pending row: the user goes on
// editing the same row, new or stored.
void ReanudarEdicion(CPropietarioSet& rs, bool bNuevo, long ref, ErroresBase& errores) {
  try {
    if (bNuevo) {
      rs.NuevoRegistro();
    } else if (IrAPrimeraFilaQueSinAviso(rs, [&] { return rs.m_ref == ref; })) {
      rs.Edit();
    }
  } catch (const CDaoException& e) {
    errores.push_back(e);
  }
}

}  // namespace

bool ConfirmarEmisor(CDaoDatabase* pDatabase, CPropietarioSet& rs, ErroresBase& errores) {
  const bool bNuevo = rs.GetEditMode() == dbEditAdd;
  long ref = 0;
  std::optional<Transaccion> transaccion;
  try {
    ref = rs.GetFieldValue(L"ref").ComoLong();
    transaccion.emplace(pDatabase);
  } catch (const CDaoException& e) {
    errores.push_back(e);
    return false;
  }
  // The issuer's row, the names clients and receipts carry and the emptied
  // work table stand or fall together: a client left naming an issuer that
  // no longer exists would not be billed.
  if (rs.GuardarRegistro()) {
    try {
      const COleVariant nombre(rs.m_nombre);
      pDatabase->Execute(L"DELETE FROM emision_recibo;", dbFailOnError);
      pDatabase->Execute(L"UPDATE recibo SET arrendador = ?;", {nombre}, dbFailOnError);
      pDatabase->Execute(L"UPDATE inmueble SET arrendador = ?;", {nombre}, dbFailOnError);
      transaccion->Confirmar();
      return true;
    } catch (const CDaoException& e) {
      errores.push_back(e);
    }
  }
  // Undone before the row is taken up again, so that the user sees the rows
  // as they were.
  try {
    transaccion->Deshacer();
  } catch (const CDaoException& e) {
    errores.push_back(e);
  }
  if (rs.GetEditMode() == dbEditNone) ReanudarEdicion(rs, bNuevo, ref, errores);
  return false;
}
