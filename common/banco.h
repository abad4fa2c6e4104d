#pragma once
// A client's or issuer's bank account: the four parts of the Spanish account
// code (CCC), the IBAN prefix, the BIC and the date the SEPA mandate was
// signed, with the checks that tie them together.
#include <wx/string.h>

#include "platform/ole_datetime.h"

class CBanco {
 public:
  // An empty account: every text empty, the mandate date null.
  CBanco();
  // The issuer's account from the issuer record set standing on its row.
  template <class PropietarioSet>
  explicit CBanco(const PropietarioSet& propietario) : CBanco() {
    CargarDePropietario(propietario);
  }

  void Vaciar();

  // The loaders read the columns of a record set by their bound members.
  // They are templates so that these helpers need nothing of the database
  // layer, which is built on top of them; callers pass CInmuebleSet and
  // CPropietarioSet.

  // All seven fields from the client row: fecha_FirmaSEPA, bic (normalised),
  // iban, banco, sucursal, dc and ccc. Always true.
  template <class InmuebleSet>
  bool CargarDeInmueble(const InmuebleSet& cliente) {
    AsignarFechaMandato(cliente.m_fecha_FirmaSEPA);
    AsignarBIC(cliente.m_bic);
    AsignarPrefijoIBAN(cliente.m_iban);
    AsignarEntidad(cliente.m_banco);
    AsignarOficina(cliente.m_sucursal);
    AsignarDC(cliente.m_dc);
    AsignarCuenta(cliente.m_ccc);
    return true;
  }
  // Empties the account, then takes iban, banco, sucursal, dc and ccc from
  // the issuer row (the issuer has no BIC or mandate date). Always true.
  template <class PropietarioSet>
  bool CargarDePropietario(const PropietarioSet& propietario) {
    Vaciar();
    AsignarPrefijoIBAN(propietario.m_iban);
    AsignarEntidad(propietario.m_banco);
    AsignarOficina(propietario.m_sucursal);
    AsignarDC(propietario.m_dc);
    AsignarCuenta(propietario.m_ccc);
    return true;
  }

  void AsignarFechaMandato(const COleDateTime& fecha) { m_fechaMandato = fecha; }
  // Stored without blanks, upper-cased without accents, letters and digits
  // only, and one of 8 characters completed to 11 (CompletarBIC).
  void AsignarBIC(const wxString& bic);
  void AsignarPrefijoIBAN(const wxString& prefijo) { m_prefijoIBAN = prefijo; }
  void AsignarEntidad(const wxString& entidad) { m_entidad = entidad; }
  void AsignarOficina(const wxString& oficina) { m_oficina = oficina; }
  void AsignarDC(const wxString& dc) { m_dc = dc; }
  void AsignarCuenta(const wxString& cuenta) { m_cuenta = cuenta; }

  COleDateTime ObtenerFechaMandato() const { return m_fechaMandato; }
  wxString ObtenerBIC() const { return m_bic; }
  wxString ObtenerPrefijoIBAN() const { return m_prefijoIBAN; }
  wxString ObtenerEntidad() const { return m_entidad; }
  wxString ObtenerOficina() const { return m_oficina; }
  wxString ObtenerDC() const { return m_dc; }
  wxString ObtenerCuenta() const { return m_cuenta; }

  // Splits a typed account into the prefix and the four CCC parts (BIC and
  // date stay). Only letters and digits count, upper-cased: text beginning
  // with "ES" is an IBAN (true): prefix 0-3, entidad 4-7, oficina 8-11, DC
  // 12-13, cuenta 14-23; anything else a CCC (false) with an empty prefix.
  // Parts beyond the end of a short text come out shorter or empty.
  bool DescomponerCuenta(const wxString& texto);

  // 0 valid, 1 the CCC control digits are wrong, 2 the IBAN prefix is wrong.
  int Validar() const;
  // True when Validar gives 0 and the entidad, oficina and cuenta are not
  // empty (an account without them cannot be debited).
  bool EsValida() const;

  // The account as an IBAN for screens and print: the computed prefix (four
  // blanks when the stored one is wrong), entidad, oficina, the stored DC
  // ("**" when wrong) and cuenta; split into six groups of four by a
  // one-character separator when the text has 24 characters.
  wxString ObtenerIBANFormateado(const wxString& separador) const;

 private:
  COleDateTime m_fechaMandato;
  wxString m_bic;
  wxString m_prefijoIBAN;
  wxString m_entidad;
  wxString m_oficina;
  wxString m_dc;
  wxString m_cuenta;
};

// The mandate date used when a client has none: 31 October 2009.
COleDateTime ObtenerFechaMandatoPorDefecto();
