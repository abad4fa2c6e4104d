#pragma once
// What the billing and work-table tests share: a real database file with
// every table in the test's own folder, issuers, clients and receipts put in
// directly, and the rows read back with plain queries.
#include "base_prueba.h"

namespace prueba {

// A client row as the tests need it; every month billed by default.
struct Cliente {
  wxString nombre = "CLIENTE";
  wxString emisor = "EMISOR";
  COleCurrency renta = Euros(10000);
  COleCurrency iva, irpf, otro1, otro2, otro3;
  bool numerar = true;
  bool banco = false;
  bool fisico = true;
  unsigned meses = 0xFFF;  // bit 0 January ... bit 11 December
  wxString codref, direccion, piso, cp, localidad;
  wxString docTipo = "NIF", docNumero;
  wxString concepto = "Servicios", concepto1, concepto2, concepto3;
  wxString entidad, sucursal, dc, cuenta;
  bool primero = true;
};

class BaseFacturacion : public BasePrueba {
 public:
  explicit BaseFacturacion(const char* nombre = "facturacion.lmb") : BasePrueba(nombre) {}

  long InsertarEmisor(const wxString& nombre, long numeroRecibo = 0);
  long InsertarCliente(const Cliente& c);
  // A receipt row of `tabla` (recibo or emision_recibo) with the given ref
  // (0: the table's own counter), billing date, client name and amount.
  long InsertarRecibo(const wxString& tabla, const COleDateTime& fecha, const wxString& nombre,
                      const COleCurrency& renta, long ref = 0);
};

}  // namespace prueba
