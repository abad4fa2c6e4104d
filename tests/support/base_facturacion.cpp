/*
 * Puts issuer, client and receipt rows straight into the tables with SQL and returns each row's
 * ref. Values travel as bound parameters, while table and column names are joined into the
 * statement's text. After an insert that leaves the ref to the table, a second query finds it.
 */
#include "base_facturacion.h"

namespace prueba {

long BaseFacturacion::InsertarEmisor(const wxString& nombre, long numeroRecibo) {
  Ejecutar("INSERT INTO propietario (nombre, numero_recibo) VALUES (?, ?)",
           {COleVariant(nombre), COleVariant(numeroRecibo)});
  // Looked up by name, so the name must not be in the table already for this to be the new row's
  // ref.
  return Valor("SELECT ref FROM propietario WHERE nombre = ?", {COleVariant(nombre)}).ComoLong();
}

long BaseFacturacion::InsertarCliente(const Cliente& c) {
  wxString columnas =
      "nom_arrendatario, arrendador, renta, iva, irpf, otro_importe1, otro_importe2, otro_importe3, "
      "is_recibo_numerar, is_recibo_banco, is_recibo_fisico, codref, direccion, piso, cp, localidad, "
      "doc_arrendatario_tipo, doc_arrendatario_num, concepto, otro_concepto1, otro_concepto2, "
      "otro_concepto3, banco, sucursal, dc, ccc, iSPrimero";
  // Same order as the names in columnas, since a value meets its column only by position.
  std::vector<COleVariant> valores = {
      c.nombre, c.emisor, c.renta, c.iva, c.irpf, c.otro1, c.otro2, c.otro3, c.numerar, c.banco,
      c.fisico, c.codref, c.direccion, c.piso, c.cp, c.localidad, c.docTipo, c.docNumero,
      c.concepto, c.concepto1, c.concepto2, c.concepto3, c.entidad, c.sucursal, c.dc, c.cuenta,
      c.primero};
  for (int mes = 1; mes <= 12; ++mes) {
    columnas += wxString::Format(", is_fac_%d", mes);
    // Bit mes - 1 of meses: with 0x005, is_fac_1 and is_fac_3 are true and the other ten false.
    valores.push_back(COleVariant((c.meses >> (mes - 1) & 1) != 0));
  }
  wxString marcas;
  for (size_t i = 0; i < valores.size(); ++i) marcas += i ? ", ?" : "?";
  Ejecutar("INSERT INTO inmueble (" + columnas + ") VALUES (" + marcas + ")", valores);
  return Valor("SELECT max(ref) FROM inmueble").ComoLong();
}

long BaseFacturacion::InsertarRecibo(const wxString& tabla, const COleDateTime& fecha,
                                     const wxString& nombre, const COleCurrency& renta, long ref) {
  // As a run leaves them: every amount written, nothing selected.
  const wxString columnas =
      "fecha_facturacion, nom_arrendatario, renta, iva, irpf, otro_importe1, otro_importe2, "
      "otro_importe3, is_recibo_seleccionado, is_recibo_banco, is_recibo_fisico, is_recibo_numerar, "
      "numero_recibo, estado, iSPrimero";
  // The three marks take date, name and amount; of the fixed values only is_recibo_fisico and
  // iSPrimero are 1.
  const wxString valores = "?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1";
  if (ref == 0) {
    Ejecutar("INSERT INTO " + tabla + " (" + columnas + ") VALUES (" + valores + ")", {fecha, nombre, renta});
    return Valor("SELECT max(ref) FROM " + tabla).ComoLong();
  }
  Ejecutar("INSERT INTO " + tabla + " (ref, " + columnas + ") VALUES (?, " + valores + ")",
           {ref, fecha, nombre, renta});
  return ref;
}

}  // namespace prueba
