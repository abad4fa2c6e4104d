#pragma once
// The fixed-width direct-debit files of the tests: their issuer and debits,
// shared by the tests of the file and of its printed listing.
#include <gtest/gtest.h>

#include <vector>

#include "bank/recibo_banco.h"
#include "valores_prueba.h"

namespace remesa_prueba {

using prueba::U;

inline COleCurrency Euros(const char* texto) {
  COleCurrency c;
  EXPECT_TRUE(c.ParseCurrency(texto)) << texto;
  return c;
}

// The issuer of every test file: a name with letters beyond ASCII, a tax
// number with separators, a branch and an account short of their widths.
inline CReciboBanco Remesa(int sufijo = 7) {
  return CReciboBanco(U("Comunidad Peña Álvarez S.L."), "B-12.345.678", "2100", "418", "45",
                      "200051332", COleDateTime(2024, 3, 5, 10, 30, 0), COleDateTime(2024, 3, 8, 0, 0, 0),
                      sufijo);
}

// The client form's case: a main amount without label and a withholding.
inline DatosReciboBanco Uno() {
  DatosReciboBanco d;
  d.ref = 12345;
  d.codref = "CLI-0001";
  d.nom_arrendatario = U("José Núñez Ibáñez");
  d.banco = "0049";
  d.sucursal = "1500";
  d.dc = "05";
  d.ccc = "1234567892";
  d.renta = Euros("100");
  d.irpf = Euros("-19");
  return d;
}

inline std::vector<DatosReciboBanco> Tres() {
  std::vector<DatosReciboBanco> r(3);
  // Short account parts; a further amount with a half cent; a tax.
  r[0].ref = 1;
  r[0].codref = "A1";
  r[0].nom_arrendatario = U("Ana Pérez");
  r[0].banco = "49";
  r[0].sucursal = "1500";
  r[0].dc = "5";
  r[0].ccc = "1234567892";
  r[0].renta = Euros("500");
  r[0].concepto_renta = "Renta mes en curso";
  r[0].otro_importe1 = Euros("60,255");
  r[0].otro_concepto1 = "GARAJE";
  r[0].iva = Euros("117,65");
  r[0].impuesto1 = "IVA 21%";
  r[0].numero_recibo = 27;
  // A long reference and name, letters beyond the code page, an amount of
  // twelve characters and a label of 75.
  r[1].ref = 2;
  r[1].codref = "REFERENCIA-MUY-LARGA";
  r[1].nom_arrendatario = U("Łukasz Wiśniewski Sociedad de Inversiones SL");
  r[1].banco = "2038";
  r[1].sucursal = "9999";
  r[1].dc = "12";
  r[1].ccc = "3000123456";
  r[1].renta = Euros("1.250.000,50");
  r[1].concepto_renta = "ALQUILER DEL LOCAL COMERCIAL DE LA PLANTA BAJA CON SU ALMACEN Y DOS PLAZAS.";
  r[1].otro_importe3 = Euros("-0,50");
  r[1].otro_concepto3 = "DESCUENTO";
  r[1].numero_recibo = 123456;
  // Only one cent, in the second further amount.
  r[2].ref = 333;
  r[2].codref = "C333";
  r[2].nom_arrendatario = "Zoe";
  r[2].banco = "0182";
  r[2].sucursal = "0001";
  r[2].dc = "00";
  r[2].ccc = "0000000001";
  r[2].otro_importe2 = Euros("0,01");
  r[2].otro_concepto2 = "REDONDEO";
  return r;
}

}  // namespace remesa_prueba
