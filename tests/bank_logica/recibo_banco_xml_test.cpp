// The SEPA writer's document: the fixed bytes, the values it derives, and
// the elements it leaves out where the schema refuses an empty one.
#include <gtest/gtest.h>

#include <fstream>

#include "common/identificadores.h"
#include "sepa_prueba.h"

namespace {

using prueba::EurosDecimales;

// The document's text with its CR LF line ends.
std::string ConFinesDeLinea(std::string texto) {
  std::string r;
  for (char c : texto) {
    if (c == '\n') r += '\r';
    r += c;
  }
  return r;
}

CReciboBancoXML Escritor(const COleCurrency& primeros, const COleCurrency& recurrentes, int nPrimeros,
                         int nRecurrentes) {
  const DatosAcreedorSepa a = prueba::Acreedor();
  CReciboBancoXML w(a.nombre, a.nif, a.banco, a.sucursal, a.dc, a.ccc, a.iban,
                    prueba::MomentoFijo(), COleDateTime(2014, 3, 10, 0, 0, 0), a.sufijo, a.calle,
                    a.localidad, a.cp, a.bic, primeros, recurrentes, nPrimeros, nRecurrentes);
  w.PonerReloj(prueba::MomentoFijo);
  return w;
}

// A first collection of a person (accents in the name, a BIC from the
// tables, no mandate date) and a recurring one of a company (a symbol in the
// name, a bank without BIC, no second address line, a half cent that
// rounds up), with the counter at 7: every byte as the banks' layout fixes
// it.
TEST(ReciboBancoXML, DocumentoCompletoByteAByte) {
  EscribirRegistroEntero("Domiciliaciones", "Referencia", 7);
  CReciboBancoXML w = Escritor(EurosDecimales(102), EurosDecimales(49.995), 1, 1);

  DatosReciboSepa persona = prueba::Recibo(12, wxString::FromUTF8("Muñoz Ibáñez, José"), 100);
  persona.codref = "REF-0001";
  persona.iva = EurosDecimales(21);
  persona.irpf = EurosDecimales(-19);
  persona.numero_recibo = 12;

  DatosReciboSepa empresa;
  empresa.ref = 34;
  empresa.codref = "MAND 2";
  empresa.nom_arrendatario = "Perez & Hijos S.L.";
  empresa.direccion = wxString::FromUTF8("PLAZA ESPAÑA 1");
  empresa.doc_arrendatario_num = "B-87654321";
  empresa.fecha_facturacion = COleDateTime(2014, 3, 1, 0, 0, 0);
  empresa.renta = EurosDecimales(49.995);
  empresa.banco = "9999";
  empresa.sucursal = "0001";
  empresa.dc = "46";
  empresa.ccc = "1234567890";
  empresa.tipoPersona = 0;
  empresa.fecha_FirmaSEPA = COleDateTime(2013, 1, 20, 0, 0, 0);
  CompletarDatosReciboSepa(empresa);
  ASSERT_EQ(empresa.bic, "");

  std::string documento;
  for (const std::string& pieza :
       {w.CabeceraGrupo(), w.InformacionPago(kSecuenciaPrimera), w.EscribirAdeudo(persona),
        w.CerrarInformacionPago(), w.InformacionPago(kSecuenciaRecurrente), w.EscribirAdeudo(empresa),
        w.CerrarInformacionPago(), w.CerrarDocumento()})
    documento += pieza;

  const std::string esperado = ConFinesDeLinea(R"(<?xml version="1.0" encoding="utf-8"?>
<Document xmlns="urn:iso:std:iso:20022:tech:xsd:pain.008.001.02" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<CstmrDrctDbtInitn>
 <GrpHdr>
  <MsgId>PRE20140315123045417130000000000008</MsgId>
  <CreDtTm>2014-03-15T12:30:45</CreDtTm>
  <NbOfTxs>2</NbOfTxs>
  <CtrlSum>152.00</CtrlSum>
  <InitgPty>
   <Nm>Inmobiliaria O&apos;Brien   Cia</Nm>
   <Id>
    <OrgId>
     <Othr>
      <Id>ES11000B12345674</Id>
     </Othr>
    </OrgId>
   </Id>
  </InitgPty>
 </GrpHdr>
 <PmtInf>
  <PmtInfId>PRE20140315123045417130000000000009</PmtInfId>
  <PmtMtd>DD</PmtMtd>
  <BtchBookg>true</BtchBookg>
  <NbOfTxs>1</NbOfTxs>
  <CtrlSum>102.00</CtrlSum>
  <PmtTpInf>
   <SvcLvl>
    <Cd>SEPA</Cd>
   </SvcLvl>
   <LclInstrm>
    <Cd>CORE</Cd>
   </LclInstrm>
   <SeqTp>FRST</SeqTp>
   <CtgyPurp>
    <Cd>TRAD</Cd>
   </CtgyPurp>
   </PmtTpInf>
  <ReqdColltnDt>2014-03-10</ReqdColltnDt>
  <Cdtr>
   <Nm>Inmobiliaria O&apos;Brien   Cia</Nm>
   <PstlAdr>
    <Ctry>ES</Ctry>
    <AdrLine>CALLE MAYOR 5 28001 MADRID</AdrLine>
   </PstlAdr>
  </Cdtr>
  <CdtrAcct>
   <Id>
    <IBAN>ES9121000418450200051332</IBAN>
   </Id>
   <Ccy>EUR</Ccy>
  </CdtrAcct>
  <CdtrAgt>
   <FinInstnId>
    <BIC>CAIXESBBXXX</BIC>
   </FinInstnId>
  </CdtrAgt>
  <ChrgBr>SLEV</ChrgBr>
  <DrctDbtTxInf>
   <PmtId>
    <InstrId>00000000000000122014031512304541713</InstrId>
    <EndToEndId>00000000000000122014031512304541713</EndToEndId>
   </PmtId>
   <InstdAmt  Ccy="EUR">102.00</InstdAmt>
   <DrctDbtTx>
    <MndtRltdInf>
     <MndtId>REF-0001</MndtId>
     <DtOfSgntr>2009-10-31</DtOfSgntr>
     <AmdmntInd>false</AmdmntInd>
    </MndtRltdInf>
    <CdtrSchmeId>
     <Id>
      <PrvtId>
       <Othr>
      <Id>ES11000B12345674</Id>
        <SchmeNm>
         <Prtry>SEPA</Prtry>
        </SchmeNm>
       </Othr>
      </PrvtId>
     </Id>
    </CdtrSchmeId>
   </DrctDbtTx>
   <DbtrAgt>
    <FinInstnId>
     <BIC>BSCHESMMXXX</BIC>
    </FinInstnId>
   </DbtrAgt>
   <Dbtr>
    <Nm>Munoz Ibanez, Jose</Nm>
    <PstlAdr>
     <Ctry>ES</Ctry>
     <AdrLine>MAYOR 5 2B</AdrLine>
     <AdrLine> MADRID</AdrLine>
    </PstlAdr>
    <Id>
     <PrvtId>
      <Othr>
       <Id>12345678Z</Id>
       <SchmeNm>
        <Prtry>SEPA</Prtry>
       </SchmeNm>
      </Othr>
     </PrvtId>
    </Id>
   </Dbtr>
   <DbtrAcct>
    <Id>
     <IBAN>ES6000491500051234567892</IBAN>
    </Id>
   </DbtrAcct>
   <Purp>
    <Cd>RENT</Cd>
   </Purp>
   <RmtInf>
    <Ustrd>Alquiler:3/2014:MAYOR 5 2B:Factura num:12,IVA 21,00,IRPF -19,00</Ustrd>
   </RmtInf>
  </DrctDbtTxInf>
    </PmtInf>
 <PmtInf>
  <PmtInfId>PRE20140315123045417130000000000010</PmtInfId>
  <PmtMtd>DD</PmtMtd>
  <BtchBookg>true</BtchBookg>
  <NbOfTxs>1</NbOfTxs>
  <CtrlSum>50.00</CtrlSum>
  <PmtTpInf>
   <SvcLvl>
    <Cd>SEPA</Cd>
   </SvcLvl>
   <LclInstrm>
    <Cd>CORE</Cd>
   </LclInstrm>
   <SeqTp>RCUR</SeqTp>
   <CtgyPurp>
    <Cd>TRAD</Cd>
   </CtgyPurp>
   </PmtTpInf>
  <ReqdColltnDt>2014-03-10</ReqdColltnDt>
  <Cdtr>
   <Nm>Inmobiliaria O&apos;Brien   Cia</Nm>
   <PstlAdr>
    <Ctry>ES</Ctry>
    <AdrLine>CALLE MAYOR 5 28001 MADRID</AdrLine>
   </PstlAdr>
  </Cdtr>
  <CdtrAcct>
   <Id>
    <IBAN>ES9121000418450200051332</IBAN>
   </Id>
   <Ccy>EUR</Ccy>
  </CdtrAcct>
  <CdtrAgt>
   <FinInstnId>
    <BIC>CAIXESBBXXX</BIC>
   </FinInstnId>
  </CdtrAgt>
  <ChrgBr>SLEV</ChrgBr>
  <DrctDbtTxInf>
   <PmtId>
    <InstrId>00000000000000342014031512304541713</InstrId>
    <EndToEndId>00000000000000342014031512304541713</EndToEndId>
   </PmtId>
   <InstdAmt  Ccy="EUR">50.00</InstdAmt>
   <DrctDbtTx>
    <MndtRltdInf>
     <MndtId>MAND 2</MndtId>
     <DtOfSgntr>2013-01-20</DtOfSgntr>
     <AmdmntInd>false</AmdmntInd>
    </MndtRltdInf>
    <CdtrSchmeId>
     <Id>
      <PrvtId>
       <Othr>
      <Id>ES11000B12345674</Id>
        <SchmeNm>
         <Prtry>SEPA</Prtry>
        </SchmeNm>
       </Othr>
      </PrvtId>
     </Id>
    </CdtrSchmeId>
   </DrctDbtTx>
   <DbtrAgt>
    <FinInstnId>
     <Othr>
      <Id>NOTPROVIDED</Id>
     </Othr>
    </FinInstnId>
   </DbtrAgt>
   <Dbtr>
    <Nm>Perez   Hijos S.L.</Nm>
    <PstlAdr>
     <Ctry>ES</Ctry>
     <AdrLine>PLAZA ESPANA 1</AdrLine>
    </PstlAdr>
    <Id>
     <OrgId>
      <Othr>
       <Id>B87654321</Id>
       <SchmeNm>
        <Prtry>SEPA</Prtry>
       </SchmeNm>
      </Othr>
     </OrgId>
    </Id>
   </Dbtr>
   <DbtrAcct>
    <Id>
     <IBAN>ES8899990001461234567890</IBAN>
    </Id>
   </DbtrAcct>
   <Purp>
    <Cd>RENT</Cd>
   </Purp>
   <RmtInf>
    <Ustrd>Alquiler:3/2014:PLAZA ESPANA 1</Ustrd>
   </RmtInf>
  </DrctDbtTxInf>
    </PmtInf>
</CstmrDrctDbtInitn>
</Document>)");
  EXPECT_EQ(documento, esperado);
  EXPECT_EQ(LeerRegistroEntero("Domiciliaciones", "Referencia", 0), 10);

  // The same bytes are a valid message.
  const auto ruta = prueba::CarpetaTemporal() / "dos.xml";
  std::ofstream(ruta, std::ios::binary) << documento;
  EXPECT_EQ(prueba::ErrorEsquema(ruta), "");

  // One listing line per transaction, in file order.
  ASSERT_EQ(w.NumeroLineasListado(), 2);
  EXPECT_EQ(w.LineasListado()[0].utf8_string(),
            std::string("REF-0001") + std::string(27, ' ') + " " +
                "Muñoz Ibáñez, José" + std::string(7, ' ') + " ES6000491500051234567892" +
                "      102,00\r\n");
  EXPECT_EQ(w.LineasListado()[1].utf8_string(),
            std::string("MAND 2") + std::string(29, ' ') + " Perez & Hijos S.L." + std::string(7, ' ') +
                " ES8899990001461234567890" + "       50,00\r\n");
}

// What the creditor's block holds in the cases the banks' layout names, and
// where an empty element would break the schema.
TEST(ReciboBancoXML, AcreedorSinDireccionNiBicNiPrefijo) {
  struct Caso {
    const char* calle;
    const char* cp;
    const char* localidad;
    const char* linea;  // nullptr: no AdrLine at all
  };
  const Caso casos[] = {
      {"CALLE MAYOR 5", "28001", "MADRID", "CALLE MAYOR 5 28001 MADRID"},
      {"MAYOR 5", "28001", "MADRID", "MAYOR 5 28001 MADRID"},
      {"", "", "MADRID", "MADRID"},
      {"", "", "", nullptr},
  };
  for (const Caso& c : casos) {
    CReciboBancoXML w("EMISOR", "B12345678", "2100", "0418", "45", "0200051332", "", prueba::MomentoFijo(),
                      COleDateTime(2014, 3, 10, 0, 0, 0), 5, c.calle, c.localidad, c.cp, "",
                      EurosDecimales(1), EurosDecimales(0), 1, 0);
    const std::string bloque = w.InformacionPago(kSecuenciaPrimera);
    if (c.linea)
      EXPECT_NE(bloque.find(std::string("<AdrLine>") + c.linea + "</AdrLine>"), std::string::npos)
          << c.linea;
    else
      EXPECT_EQ(bloque.find("AdrLine"), std::string::npos);
    EXPECT_NE(bloque.find("<IBAN>ES9121000418450200051332</IBAN>"), std::string::npos);
    EXPECT_NE(bloque.find("<Othr>\r\n     <Id>NOTPROVIDED</Id>\r\n    </Othr>"), std::string::npos);
    EXPECT_EQ(w.IdentificadorAcreedor(), "ES97005B12345678");
  }
}

// The creditor's account keeps letters and digits only, in capitals.
TEST(ReciboBancoXML, IbanDelAcreedor) {
  EXPECT_EQ(CReciboBancoXML::ObtenerIban("2100", "0418", "45", "0200051332", ""),
            "ES9121000418450200051332");
  EXPECT_EQ(CReciboBancoXML::ObtenerIban("2100", "0418", "45", "0200051332", "ES00"),
            "ES0021000418450200051332");
  EXPECT_EQ(CReciboBancoXML::ObtenerIban("2100", "04 8", "4<", "0200051332", "es91"),
            "ES91210004840200051332");
}

// A suffix outside 0..999 comes from the settings, and 1 when that too is out.
TEST(ReciboBancoXML, SufijoDeLosAjustes) {
  auto sufijo = [](int dado) {
    CReciboBancoXML w("E", "B12345678", "", "", "", "", "", COleDateTime(), COleDateTime(), dado, "",
                      "", "", "", COleCurrency(), COleCurrency(), 0, 0);
    return w.SufijoTexto();
  };
  EXPECT_EQ(sufijo(7), "007");
  EXPECT_EQ(sufijo(1000), "001");
  EscribirRegistroEntero("Recibo", "iSufijo", 42);
  EXPECT_EQ(sufijo(-1), "042");
  EscribirRegistroEntero("Recibo", "iSufijo", 1500);
  EXPECT_EQ(sufijo(1000), "001");
}

// The debtor's transaction in the cases the layout names.
TEST(ReciboBancoXML, TransaccionDelDeudor) {
  CReciboBancoXML w = Escritor(EurosDecimales(1), EurosDecimales(0), 1, 0);

  DatosReciboSepa d = prueba::Recibo(5, "ANA", 12);
  d.piso = "";
  d.localidad = "";
  std::string t = w.EscribirAdeudo(d);
  // No address line ends in blanks.
  EXPECT_NE(t.find("<AdrLine>MAYOR 5</AdrLine>"), std::string::npos);
  EXPECT_EQ(t.find("<AdrLine> </AdrLine>"), std::string::npos);
  EXPECT_NE(t.find("<Ustrd>Alquiler:3/2014:MAYOR 5</Ustrd>"), std::string::npos);
  EXPECT_NE(t.find("<InstdAmt  Ccy=\"EUR\">12.00</InstdAmt>"), std::string::npos);

  d.direccion = "";
  t = w.EscribirAdeudo(d);
  EXPECT_NE(t.find("<PstlAdr>\r\n     <Ctry>ES</Ctry>\r\n    </PstlAdr>"), std::string::npos);

  // Without an identification there is no Id element; a company is OrgId.
  d.doc_arrendatario_num = " -./";
  t = w.EscribirAdeudo(d);
  EXPECT_EQ(t.find("<Id>\r\n     <PrvtId>"), std::string::npos);
  EXPECT_EQ(t.find("OrgId"), std::string::npos);
  d.doc_arrendatario_num = "B-1";
  d.tipoPersona = 0;
  t = w.EscribirAdeudo(d);
  EXPECT_NE(t.find("<OrgId>\r\n      <Othr>\r\n       <Id>B1</Id>"), std::string::npos);

  // An ampersand becomes a blank, an apostrophe an entity.
  d.nom_arrendatario = "D'Ors & Co";
  t = w.EscribirAdeudo(d);
  EXPECT_NE(t.find("<Nm>D&apos;Ors   Co</Nm>"), std::string::npos);

  // An address too long for the remittance text is shortened, never the
  // month, the invoice or the taxes.
  d.direccion = "AVENIDA DE LOS DESCUBRIMIENTOS GEOGRAFICOS DEL SIGLO QUINCE Y DIECISEIS";
  d.piso = "ESCALERA IZQUIERDA PLANTA DECIMOCUARTA PUERTA CENTRAL DERECHA";
  d.numero_recibo = 123456;
  d.iva = EurosDecimales(2.52);
  d.irpf = EurosDecimales(-2.28);
  t = w.EscribirAdeudo(d);
  const size_t desde = t.find("<Ustrd>") + 7;
  const std::string texto = t.substr(desde, t.find("</Ustrd>") - desde);
  EXPECT_LE(texto.size(), 140u);
  EXPECT_EQ(texto.rfind("Alquiler:3/2014:", 0), 0u);
  EXPECT_NE(texto.find(":Factura num:123456,IVA 2,52,IRPF -2,28"), std::string::npos);
  EXPECT_EQ(w.NumeroLineasListado(), 6);
}

// Amounts in the file: plain digits, a point and two cents, half a cent
// rounded away from zero.
TEST(ReciboBancoXML, ImportesYSumas) {
  CReciboBancoXML w = Escritor(COleCurrency::DesdeDiezmilesimas(12345678910), EurosDecimales(0), 3, 0);
  const std::string cabecera = w.CabeceraGrupo();
  EXPECT_NE(cabecera.find("<CtrlSum>1234567.89</CtrlSum>"), std::string::npos);
  EXPECT_NE(cabecera.find("<NbOfTxs>3</NbOfTxs>"), std::string::npos);
  DatosReciboSepa d = prueba::Recibo(1, "A", 0);
  d.renta = COleCurrency::DesdeDiezmilesimas(50);
  EXPECT_NE(w.EscribirAdeudo(d).find(">0.01</InstdAmt>"), std::string::npos);
  // A column without value adds nothing.
  d.iva.SetStatus(COleCurrency::null);
  EXPECT_EQ(ImporteAdeudo(d), COleCurrency::DesdeDiezmilesimas(50));
}

// What the writer fills in for a receipt row that lacks it.
TEST(ReciboBancoXML, DatosCompletados) {
  DatosReciboSepa d;
  d.banco = "2100";
  d.sucursal = "0418";
  d.dc = "45";
  d.ccc = "0200051332";
  d.fecha_FirmaSEPA.SetStatus(COleDateTime::invalid);
  CompletarDatosReciboSepa(d);
  EXPECT_EQ(d.iban, "ES91");
  EXPECT_EQ(d.bic, "CAIXESBBXXX");
  EXPECT_EQ(d.fecha_FirmaSEPA, COleDateTime(2009, 10, 31, 0, 0, 0));
  d.iban = "ES00";
  d.bic = "OTROESMM";
  CompletarDatosReciboSepa(d);
  EXPECT_EQ(d.iban, "ES00");
  // A BIC of 8 (an older file's) as its 11.
  EXPECT_EQ(d.bic, "OTROESMMXXX");
  EXPECT_EQ(IbanDeudor(d), "ES0021000418450200051332");
}

}  // namespace
