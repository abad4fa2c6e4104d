#pragma once
// The debits and the creditor the SEPA benchmarks make their files of: the
// same values every time they are asked for.
#include <string>

#include "bank/comprobacion_sepa.h"
#include "bank/fichero_sepa.h"
#include "bank/recibo_banco_xml.h"

namespace medida {

// Debit i, the same every time it is asked for: a third at a bank without
// BIC, a quarter without the debtor's identification, names with accents
// and symbols.
inline DatosReciboSepa Adeudo(int i) {
  static const char* const nombres[] = {"Muñoz Ibáñez, José", "Pérez & Hijos S.L.", "O'Neill Ltd",
                                        "Comunidad de Propietarios Calle Mayor 5"};
  DatosReciboSepa d;
  d.ref = i + 1;
  const std::string numero = std::to_string(i);
  d.codref = wxString::FromAscii(("MANDATO" + std::string(numero.size() < 6 ? 6 - numero.size() : 0, '0') + numero).c_str());
  d.nom_arrendatario = wxString::FromUTF8(nombres[i % 4]);
  d.direccion = "CALLE MAYOR";
  d.piso = wxString::FromAscii(std::to_string(i % 90).c_str());
  d.localidad = "MADRID";
  d.doc_arrendatario_num = i % 4 == 0 ? "" : "12.345.678-Z";
  d.fecha_facturacion = COleDateTime(2024, 3, 1, 0, 0, 0);
  d.renta = COleCurrency::DesdeDiezmilesimas(100000 + i * 37);
  d.iva = COleCurrency::DesdeDiezmilesimas(21000);
  d.numero_recibo = i + 1;
  if (i % 3 == 0) {
    d.banco = "9999";
    d.sucursal = "0001";
    d.dc = "46";
    d.ccc = "1234567890";
  } else {
    d.banco = "0049";
    d.sucursal = "1500";
    d.dc = "05";
    d.ccc = "1234567892";
  }
  d.tipoPersona = i % 2;
  d.fecha_FirmaSEPA = COleDateTime(2015, 6, 1, 0, 0, 0);
  CompletarDatosReciboSepa(d);
  return d;
}

// Debits 0 to n - 1, the first half first collections, each made as it is
// read and none kept.
class RecibosAlVuelo : public OrigenRecibosSepa {
 public:
  explicit RecibosAlVuelo(int n) : m_n(n) {}
  bool Recorrer(int secuencia, const Cada& cada, wxString&) override {
    const int desde = secuencia == kSecuenciaPrimera ? 0 : m_n / 2;
    const int hasta = secuencia == kSecuenciaPrimera ? m_n / 2 : m_n;
    for (int i = desde; i < hasta; ++i)
      if (!cada(Adeudo(i))) break;
    return true;
  }

 private:
  int m_n;
};

inline DatosAcreedorSepa Acreedor() {
  DatosAcreedorSepa a;
  a.nombre = "ALQUILERES DEL NORTE S.L.";
  a.nif = "B12345674";
  a.banco = "2100";
  a.sucursal = "0418";
  a.dc = "45";
  a.ccc = "0200051332";
  a.bic = "CAIXESBBXXX";
  a.calle = "CALLE MAYOR 5";
  a.localidad = "MADRID";
  a.cp = "28001";
  return a;
}

}  // namespace medida
