#pragma once
// What the SEPA tests share: receipts and a creditor to build files from, a
// fixed clock, and the check of a file against the repository's schema.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bank/comprobacion_sepa.h"
#include "bank/esquema_sepa.h"
#include "bank/fichero_sepa.h"
#include "bank/recibo_banco_xml.h"
#include "entorno_prueba.h"
#include "platform/registro.h"

namespace prueba {

// The moment every test file is made at: 15 March 2014, 12:30:45.
inline COleDateTime MomentoFijo() { return COleDateTime(2014, 3, 15, 12, 30, 45); }

// An amount written in euros with their decimals, rounded half away from
// zero to the ten-thousandth: EurosDecimales(12.5) is 12,50. (prueba::Euros
// takes whole cents; the names differ so that no call picks one by the type
// of its literal.)
inline COleCurrency EurosDecimales(double euros) {
  return COleCurrency::DesdeDiezmilesimas(static_cast<std::int64_t>(euros * 10000 + (euros < 0 ? -0.5 : 0.5)));
}

// The repository's copy of the schema, read as a file.
inline wxString RutaEsquemaRepositorio() {
  return wxString::FromUTF8(BRINDEL_DATA_DIR) + "/pain.008.001.02.xsd";
}

// Empty when the file validates against the repository's schema.
inline std::string ErrorEsquema(const std::filesystem::path& fichero) {
  return ValidarFicheroContraEsquema(wxString::FromUTF8(fichero.string()), RutaEsquemaRepositorio())
      .utf8_string();
}

// A creditor with a good account, BIC and tax number.
inline DatosAcreedorSepa Acreedor() {
  DatosAcreedorSepa a;
  a.nombre = wxString::FromUTF8("Inmobiliaria O'Brien & Cía");
  a.nif = "B-12345674";
  a.banco = "2100";
  a.sucursal = "0418";
  a.dc = "45";
  a.ccc = "0200051332";
  a.bic = "CAIXESBBXXX";
  a.calle = "CALLE MAYOR 5";
  a.localidad = "MADRID";
  a.cp = "28001";
  a.sufijo = 0;
  return a;
}

// Puts a whole IBAN in the receipt's account columns, split as the program
// keeps it (prefix, 4, 4, 2 and the rest), with the BIC given.
inline void Cuenta(DatosReciboSepa& d, const wxString& iban, const wxString& bic) {
  d.iban = iban.Left(4);
  d.banco = iban.Mid(4, 4);
  d.sucursal = iban.Mid(8, 4);
  d.dc = iban.Mid(12, 2);
  d.ccc = iban.Mid(14);
  d.bic = bic;
}

// A receipt of March 2014 of a person with a good account at a bank of the
// BIC tables (0049), completed as the writer gets it.
inline DatosReciboSepa Recibo(long ref, const wxString& nombre, double renta) {
  DatosReciboSepa d;
  d.ref = ref;
  d.codref = wxString::Format("MANDATO%ld", ref);
  d.nom_arrendatario = nombre;
  d.direccion = "MAYOR 5";
  d.piso = "2B";
  d.localidad = "MADRID";
  d.doc_arrendatario_num = "12.345.678-Z";
  d.fecha_facturacion = COleDateTime(2014, 3, 1, 0, 0, 0);
  d.renta = EurosDecimales(renta);
  d.banco = "0049";
  d.sucursal = "1500";
  d.dc = "05";
  d.ccc = "1234567892";
  d.tipoPersona = 1;
  d.fecha_FirmaSEPA.SetStatus(COleDateTime::null);
  CompletarDatosReciboSepa(d);
  return d;
}

// Receipts held in memory, per batch.
class RecibosEnMemoria : public OrigenRecibosSepa {
 public:
  std::vector<DatosReciboSepa> primeros, recurrentes;
  bool Recorrer(int secuencia, const Cada& cada, wxString&) override {
    for (const DatosReciboSepa& d : secuencia == kSecuenciaPrimera ? primeros : recurrentes)
      if (!cada(d)) break;
    return true;
  }
};

}  // namespace prueba
