#pragma once
// What the report tests share: a real database file in the test's own
// folder with every table, rows put in by column name, and one small
// business of three clients and their receipts.
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "consulta_prueba.h"
#include "db/esquema.h"
#include "entorno_prueba.h"
#include "platform/dao/dao.h"
#include "valores_prueba.h"
#include "tablas_prueba.h"

namespace prueba {

// A text padded with blanks or cut to n characters, written out here apart
// from the program's own helpers: on the right (Izq) or on the left (Der).
inline wxString Izq(const char* s, size_t n) {
  const wxString t = U(s);
  return t.length() >= n ? t.Left(n) : t + wxString(' ', n - t.length());
}
inline wxString Der(const char* s, size_t n) {
  const wxString t = U(s);
  return t.length() >= n ? t.Right(n) : wxString(' ', n - t.length()) + t;
}
// Line ends as a text control gives them back.
inline wxString SinRetornos(wxString s) {
  s.Replace("\r\n", "\n");
  return s;
}

using Columnas = std::vector<std::pair<const char*, COleVariant>>;

class BaseInformes {
 public:
  explicit BaseInformes(const char* nombre = "informes.lmb") : m_ruta(CarpetaTemporal() / nombre) {
    m_db.Create(wxString::FromUTF8(m_ruta.string()));
    if (!prueba::CrearTablasSinErrores(&m_db)) ADD_FAILURE() << "CrearTablas falló";
  }
  CDaoDatabase* Db() { return &m_db; }
  const std::filesystem::path& Ruta() const { return m_ruta; }

  void Insertar(const char* tabla, const Columnas& columnas) {
    wxString nombres, marcas;
    std::vector<COleVariant> valores;
    for (const auto& [nombre, valor] : columnas) {
      nombres << (nombres.empty() ? "" : ", ") << nombre;
      marcas << (marcas.empty() ? "?" : ", ?");
      valores.push_back(valor);
    }
    m_db.Execute(wxString("INSERT INTO ") + tabla + " (" + nombres + ") VALUES (" + marcas + ")", valores);
  }
  void Ejecutar(const wxString& sql, const std::vector<COleVariant>& parametros = {}) {
    m_db.Execute(sql, parametros);
  }
  long Contar(const wxString& tabla) { return Valor(m_db, "SELECT count(*) FROM " + tabla).ComoLong(); }

 protected:
  std::filesystem::path m_ruta;
  CDaoDatabase m_db;
};

// The business the report tests look at:
//  - the issuer;
//  - three clients: ANA PEÑA (all months, every field), BENITO O'NEIL ...
//    (a long name with a quote, a million and more, January and July, no
//    bank), CARLOS (no address but the tenant's, amounts in four decimals,
//    no month);
//  - receipts of March 2013 for all three and of April 2013 for ANA, in
//    `recibo`.
class NegocioPrueba : public BaseInformes {
 public:
  explicit NegocioPrueba(const char* nombre = "negocio.lmb") : BaseInformes(nombre) {
    Insertar("propietario", {{"nombre", "EMISOR PRUEBA"}});
    Columnas ana = {{"codref", "C-01"}, {"nom_arrendatario", "ANA PEÑA"}, {"nom_cliente", "ANA PEÑA"},
                          {"doc_arrendatario_tipo", "NIF"}, {"doc_arrendatario_num", "12345678Z"},
                          {"via", "CALLE"}, {"direccion", "MAYOR 1"}, {"piso", "2º A"}, {"cp", "28001"},
                          {"localidad", "MADRID"}, {"renta", Euros(10000)}, {"iva", Euros(2100)},
                          {"irpf", Euros(-1900)}, {"otro_importe1", Euros(1000)},
                          {"otro_concepto1", "Limpieza"}, {"concepto", "Servicios"}, {"banco", "2100"},
                          {"sucursal", "0418"}, {"dc", "45"}, {"ccc", "0200051332"},
                          {"telefono_casa", "912345678"}, {"telefono_movil", "600111222"},
                          {"email", "ana.pena@correo.es"}};
    for (const char* mes : kMeses) ana.emplace_back(mes, true);
    Insertar("inmueble", ana);
    Insertar("inmueble", {{"codref", "C-02"}, {"nom_arrendatario", "BENITO O'NEIL GARCÍA DE LA FUENTE"},
                          {"nom_cliente", "BENITO"}, {"doc_arrendatario_tipo", "NIF"}, {"direccion", "SOL 3"},
                          {"localidad", "SORIA"}, {"cp", "42001"}, {"renta", Diezmilesimas(12345678950)},
                          {"is_fac_1", true}, {"is_fac_7", true}, {"telefono_fax", "975000111"}});
    const Columnas carlos = {{"codref", "C-03"}, {"nom_arrendatario", "CARLOS"}, {"nom_cliente", "CARLOS"},
                       {"doc_arrendatario_num", "X1234567L"}, {"via", "PLAZA"},
                       {"direccioninquilino", "APARTADO 5"}, {"renta", Diezmilesimas(500050)},
                       {"iva", Diezmilesimas(105005)}};
    Insertar("inmueble", carlos);

    // March 2013: numbers 7, 12 and 0 (not numbered); April: number 13.
    Recibo(7, Dia(2013, 3, 1), "ANA PEÑA", Euros(10000), Euros(2100), Euros(-1900), Euros(1000));
    Recibo(12, Dia(2013, 3, 1), "BENITO O'NEIL GARCÍA DE LA FUENTE", Diezmilesimas(12345678950), {}, {}, {});
    Recibo(0, Dia(2013, 3, 1), "CARLOS", Diezmilesimas(500050), Diezmilesimas(105005), {}, {});
    Recibo(13, Dia(2013, 4, 1), "ANA PEÑA", Euros(10000), Euros(2100), Euros(-1900), Euros(1000));
  }

  // A receipt in `recibo` with the client's data as the monthly run copies
  // them.
  void Recibo(long numero, const COleDateTime& fecha, const char* nombre, const COleCurrency& renta,
              const COleCurrency& iva, const COleCurrency& irpf, const COleCurrency& otro1) {
    const bool ana = wxString::FromUTF8(nombre).StartsWith("ANA");
    const bool carlos = wxString::FromUTF8(nombre) == "CARLOS";
    Insertar("recibo",
             {{"numero_recibo", numero}, {"fecha_facturacion", fecha}, {"nom_arrendatario", nombre},
              {"codref", ana ? "C-01" : (carlos ? "C-03" : "C-02")},
              {"doc_arrendatario_tipo", carlos ? "" : "NIF"},
              {"doc_arrendatario_num", ana ? "12345678Z" : (carlos ? "X1234567L" : "")},
              {"direccion", ana ? "MAYOR 1" : (carlos ? "" : "SOL 3")}, {"piso", ana ? "2º A" : ""},
              {"localidad", ana ? "MADRID" : (carlos ? "" : "SORIA")}, {"renta", renta},
              {"iva", iva}, {"irpf", irpf}, {"otro_importe1", otro1}, {"concepto", "Servicios"},
              {"otro_concepto1", ana ? "Limpieza" : ""}, {"impuesto1", "IVA 21%"}, {"impuesto2", "- IRPF"}});
  }

  // `n` receipts more, all billed on 1 May 2013, numbered from 1001 on, of
  // clients named "CLIENTE <i>" (some with an accented tail, some longer
  // than every field), with amounts that vary row by row: an empty IRPF in
  // every eleventh, a withholding in every third, an other-concept in every
  // second.
  void RecibosDeMayo(int n) {
    Ejecutar(
        U("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < ?) "
        "INSERT INTO recibo (numero_recibo, fecha_facturacion, nom_arrendatario, codref, "
        "doc_arrendatario_tipo, doc_arrendatario_num, direccion, piso, localidad, renta, iva, irpf, "
        "otro_importe1, concepto, otro_concepto1, impuesto1, impuesto2) "
        "SELECT 1000 + i, '2013-05-01 00:00:00', "
        "'CLIENTE ' || i || CASE i % 5 WHEN 0 THEN ' PEÑA' WHEN 1 THEN ' GARCÍA DE LA FUENTE Y MUÑOZ' ELSE '' END, "
        "'C-' || i, CASE i % 4 WHEN 0 THEN '' ELSE 'NIF' END, printf('%08dZ', i), 'CALLE ' || (i % 97), "
        "CASE i % 2 WHEN 0 THEN '' ELSE (i % 9) || 'º' END, 'SORIA', 10000 * i + 1234 * (i % 7), "
        "2100 * i, CASE WHEN i % 11 = 0 THEN NULL WHEN i % 3 = 0 THEN -1900 * i ELSE 0 END, "
        "CASE i % 2 WHEN 0 THEN 50000 ELSE 0 END, 'Servicios', 'Limpieza', 'IVA 21%', '- IRPF' FROM k"),
        {COleVariant(static_cast<long>(n))});
  }

  // `n` clients more, "CLIENTE <i>", with addresses, telephones and
  // accounts that vary row by row.
  void ClientesMuchos(int n) {
    Ejecutar(
        U("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < ?) "
        "INSERT INTO inmueble (codref, nom_arrendatario, nom_cliente, doc_arrendatario_tipo, "
        "doc_arrendatario_num, via, direccion, piso, direccioninquilino, localidad, cp, renta, iva, irpf, "
        "otro_importe2, telefono_casa, email, banco, sucursal, dc, ccc, is_fac_3) "
        "SELECT 'M-' || i, 'CLIENTE ' || i || CASE i % 3 WHEN 0 THEN ' ÑÚÑEZ' ELSE '' END, 'C' || i, 'NIF', "
        "printf('%08dZ', i), CASE i % 2 WHEN 0 THEN 'CALLE' ELSE '' END, "
        "CASE i % 5 WHEN 0 THEN '' ELSE 'MAYOR ' || i END, CASE i % 5 WHEN 0 THEN '' ELSE '1º' END, "
        "'APARTADO ' || i, 'MADRID', '28001', 5000 * i, 1050 * i, CASE i % 4 WHEN 0 THEN -700 * i ELSE NULL END, "
        "CASE i % 6 WHEN 0 THEN 30000 ELSE 0 END, '91' || (1000000 + i), 'c' || i || '@correo.es', '2100', "
        "'0418', '45', printf('%010d', i), i % 2 FROM k"),
        {COleVariant(static_cast<long>(n))});
  }

  // The receipts of `recibo` copied into the work table, as the billing-run
  // list does before it opens the report window.
  void CopiarAEmision(const wxString& condicion = "1=1") {
    Ejecutar("DELETE FROM emision_recibo");
    Ejecutar("INSERT INTO emision_recibo SELECT * FROM recibo WHERE " + condicion);
  }

  static constexpr const char* kMeses[12] = {"is_fac_1", "is_fac_2", "is_fac_3",  "is_fac_4",
                                             "is_fac_5", "is_fac_6", "is_fac_7",  "is_fac_8",
                                             "is_fac_9", "is_fac_10", "is_fac_11", "is_fac_12"};
};

}  // namespace prueba
