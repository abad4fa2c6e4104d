#pragma once
// A real database file for the tests of the collections and the client's
// receipt history: receipts put straight into `recibo` or the work table
// and read back with plain queries.
#include <gtest/gtest.h>

#include <vector>

#include "base_prueba.h"

namespace prueba {

// One receipt row; what a test does not set keeps these values.
struct ReciboPrueba {
  wxString nombre = "CLIENTE";
  wxString emisor = "EMISOR";
  COleDateTime fecha = Dia(2024, 1, 1);
  COleDateTime cobro;  // valid only when set
  bool conCobro = false;
  long estado = 0;
  long numero = 0;
  long refInmueble = 0;
  COleCurrency renta = Euros(10000), iva = Euros(0), irpf = Euros(0);
  COleCurrency otro1 = Euros(0), otro2 = Euros(0), otro3 = Euros(0);
  wxString direccion, piso, localidad, documento, concepto = "Servicios";
};

// A receipt of that client, billing date and state (UTF-8 name).
inline ReciboPrueba R(const char* nombre, const COleDateTime& fecha, long estado = 0) {
  ReciboPrueba r;
  r.nombre = wxString::FromUTF8(nombre);
  r.fecha = fecha;
  r.estado = estado;
  return r;
}

class BaseCobros : public BasePrueba {
 public:
  explicit BaseCobros(const char* nombre = "cobros.lmb") : BasePrueba(nombre) {}

  // A receipt of `tabla` (recibo or emision_recibo); its ref. In the work
  // table the ref must be given (it copies a receipt's).
  long Insertar(const ReciboPrueba& r, const wxString& tabla = "recibo", long ref = 0) {
    std::vector<COleVariant> p = {
        r.nombre, r.emisor, COleVariant(r.fecha),
        r.conCobro ? COleVariant(r.cobro) : COleVariant(), COleVariant(r.estado),
        COleVariant(r.numero), COleVariant(r.refInmueble), r.renta, r.iva, r.irpf,
        r.otro1, r.otro2, r.otro3, r.direccion, r.piso, r.localidad, r.documento, r.concepto};
    wxString columnas =
        "nom_arrendatario, arrendador, fecha_facturacion, fecha_cobro, estado, numero_recibo, "
        "ref_inmueble, renta, iva, irpf, otro_importe1, otro_importe2, otro_importe3, direccion, "
        "piso, localidad, doc_arrendatario_num, concepto";
    wxString valores = "?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?";
    if (ref) {
      columnas = "ref, " + columnas;
      valores = "?," + valores;
      p.insert(p.begin(), COleVariant(ref));
    }
    m_db.Execute("INSERT INTO " + tabla + " (" + columnas + ") VALUES (" + valores + ")", p);
    return Valor("SELECT max(ref) FROM " + tabla).ComoLong();
  }
};

}  // namespace prueba
