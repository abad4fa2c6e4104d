// What both bank files take from their rows: the receipt row of the SEPA
// file and the client row of the fixed-width file give the same shared
// fields, each writer adds its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank/recibo_banco_cliente.h"
#include "bank/recibo_banco_xml.h"
#include "db/campos_inmueble.h"
#include "db/campos_recibo.h"
#include "valores_prueba.h"

namespace {

using prueba::Dia;
using prueba::Euros;
using prueba::U;

// The same values in the columns both kinds of row name alike, each one
// different, so that a field copied from the wrong column shows.
template <class Fila>
void LlenarColumnasComunes(Fila& f) {
  f.m_ref = 3000000001;
  f.m_codref = "MANDATO-9";
  f.m_direccion = "MAYOR 5";
  f.m_piso = "2B";
  f.m_localidad = U("LOGROÑO");
  f.m_arrendador = "EMISOR S.L.";
  f.m_nom_arrendatario = U("JOSÉ NÚÑEZ");
  f.m_doc_arrendatario_tipo = "NIF";
  f.m_doc_arrendatario_num = "12345678Z";
  f.m_renta = Euros(50000);
  f.m_iva = Euros(10500);
  f.m_irpf = Euros(-9500);
  f.m_otro_importe1 = Euros(101);
  f.m_otro_importe2 = Euros(202);
  f.m_otro_importe3.SetStatus(COleCurrency::null);
  f.m_concepto = "ALQUILER";
  f.m_otro_concepto1 = "AGUA";
  f.m_otro_concepto2 = "LUZ";
  f.m_otro_concepto3 = "GAS";
  f.m_is_recibo_banco = true;
  f.m_is_recibo_fisico = false;
  f.m_is_recibo_numerar = true;
  f.m_banco = "0049";
  f.m_sucursal = "1500";
  f.m_dc = "05";
  f.m_ccc = "1234567892";
  f.m_notas = "NOTA";
}

// The shared fields as the rows above give them; `direccion` and the third
// further amount are each writer's own reading.
void ExpectColumnasComunes(const DatosReciboComun& d) {
  EXPECT_EQ(d.ref, 3000000001L);
  EXPECT_EQ(d.codref, "MANDATO-9");
  EXPECT_EQ(d.piso, "2B");
  EXPECT_EQ(d.localidad, U("LOGROÑO"));
  EXPECT_EQ(d.arrendador, "EMISOR S.L.");
  EXPECT_EQ(d.nom_arrendatario, U("JOSÉ NÚÑEZ"));
  EXPECT_EQ(d.doc_arrendatario_tipo, "NIF");
  EXPECT_EQ(d.doc_arrendatario_num, "12345678Z");
  EXPECT_EQ(d.renta, Euros(50000));
  EXPECT_EQ(d.iva, Euros(10500));
  EXPECT_EQ(d.irpf, Euros(-9500));
  EXPECT_EQ(d.otro_importe1, Euros(101));
  EXPECT_EQ(d.otro_importe2, Euros(202));
  EXPECT_EQ(d.concepto, "ALQUILER");
  EXPECT_EQ(d.otro_concepto1, "AGUA");
  EXPECT_EQ(d.otro_concepto2, "LUZ");
  EXPECT_EQ(d.otro_concepto3, "GAS");
  EXPECT_EQ(d.is_recibo_banco, 1);
  EXPECT_EQ(d.is_recibo_fisico, 0);
  EXPECT_EQ(d.is_recibo_numerar, 1);
  EXPECT_EQ(d.banco, "0049");
  EXPECT_EQ(d.sucursal, "1500");
  EXPECT_EQ(d.dc, "05");
  EXPECT_EQ(d.ccc, "1234567892");
  EXPECT_EQ(d.notas, "NOTA");
}

// The SEPA record takes the receipt row as it stands, an empty amount
// included (the writer counts it as zero), and the columns only a receipt has.
TEST(DatosReciboComun, FilaDeReciboParaSepa) {
  CamposRecibo f;
  LlenarColumnasComunes(f);
  f.m_fecha_facturacion = Dia(2024, 3, 1);
  f.m_fecha_cobro = Dia(2024, 3, 8);
  f.m_numero_recibo = 4321;
  f.m_fecha_FirmaSEPA = Dia(2009, 10, 31);
  f.m_bic = "BSCHESMMXXX";
  f.m_iban = "ES60";
  f.m_tipoPersona = 1;
  const DatosReciboSepa d = CopiarDatosReciboSepa(f);
  ExpectColumnasComunes(d);
  EXPECT_EQ(d.direccion, "MAYOR 5");
  EXPECT_EQ(d.otro_importe3.GetStatus(), COleCurrency::null);
  EXPECT_EQ(d.fecha_facturacion, Dia(2024, 3, 1));
  EXPECT_EQ(d.fecha_cobro, Dia(2024, 3, 8));
  EXPECT_EQ(d.numero_recibo, 4321);
  EXPECT_EQ(d.fecha_FirmaSEPA, Dia(2009, 10, 31));
  EXPECT_EQ(d.bic, "BSCHESMMXXX");
  EXPECT_EQ(d.iban, "ES60");
  EXPECT_EQ(d.tipoPersona, 1);
  EXPECT_EQ(ImporteAdeudo(d), Euros(51303));
}

// The fixed-width record of a client row: the street type before the
// street, an empty amount as zero, no number, both dates the moment given.
TEST(DatosReciboComun, FilaDeClienteParaCuaderno19) {
  CamposInmueble f;
  LlenarColumnasComunes(f);
  f.m_via = "CALLE";
  f.m_refcatastral = "9872023VH5797S0001WX";
  const COleDateTime ahora = Dia(2024, 3, 5, 10);
  const DatosReciboBanco d = DatosReciboDeCliente(f, "00000001R NIF", ahora);
  ExpectColumnasComunes(d);
  EXPECT_EQ(d.direccion, "CALLE MAYOR 5");
  EXPECT_EQ(d.otro_importe3, Euros(0));
  EXPECT_EQ(d.otro_importe3.GetStatus(), COleCurrency::valid);
  EXPECT_EQ(d.numero_recibo, 0);
  EXPECT_EQ(d.fecha_emision, ahora);
  EXPECT_EQ(d.fecha_cobro, ahora);
  EXPECT_EQ(d.documento_emisor, "00000001R NIF");
  EXPECT_EQ(d.refcatastral, "9872023VH5797S0001WX");
  EXPECT_EQ(TotalReciboBanco(d), Euros(51303));
}

}  // namespace
