// Whole SEPA files: written, checked and put in place, or nothing at all.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <functional>
#include <map>
#include <new>
#include <set>
#include <stdexcept>

#include "bank/esquema_sepa.h"
#include "common/bic.h"
#include "common/moneda.h"
#include "platform/fichero_atomico.h"
#include "db/esquema.h"
#include "sepa_prueba.h"
#include "valores_prueba.h"
#include "tablas_prueba.h"

namespace {

using prueba::EurosDecimales;
namespace fs = std::filesystem;

fs::path Ruta(const char* nombre) { return prueba::CarpetaTemporal() / nombre; }
using prueba::W;

// Files of the folder other than those named.
std::set<std::string> Ficheros(const fs::path& carpeta) {
  std::set<std::string> r;
  for (const auto& e : fs::directory_iterator(carpeta))
    if (e.is_regular_file()) r.insert(e.path().filename().string());
  return r;
}

// The values of an XPath expression over a SEPA file, read by libxml2.
std::vector<std::string> Valores(const fs::path& fichero, const char* expresion) {
  std::vector<std::string> r;
  xmlDoc* doc = xmlReadFile(fichero.c_str(), nullptr, 0);
  if (!doc) return r;
  xmlXPathContext* ctx = xmlXPathNewContext(doc);
  xmlXPathRegisterNs(ctx, BAD_CAST "p", BAD_CAST "urn:iso:std:iso:20022:tech:xsd:pain.008.001.02");
  if (xmlXPathObject* o = xmlXPathEvalExpression(BAD_CAST expresion, ctx)) {
    if (o->type == XPATH_NUMBER) r.push_back(std::to_string(static_cast<long>(o->floatval)));
    if (o->nodesetval)
      for (int i = 0; i < o->nodesetval->nodeNr; ++i) {
        xmlChar* t = xmlNodeGetContent(o->nodesetval->nodeTab[i]);
        r.emplace_back(reinterpret_cast<const char*>(t));
        xmlFree(t);
      }
    xmlXPathFreeObject(o);
  }
  xmlXPathFreeContext(ctx);
  xmlFreeDoc(doc);
  return r;
}

long Centimos(const std::string& importe) {
  const auto punto = importe.find('.');
  return std::stol(importe.substr(0, punto)) * 100 + std::stol(importe.substr(punto + 1));
}

// What a bank adds up: every batch's count and control sum against its
// transactions, and the group header's against all of them; every
// end-to-end identifier once.
void ComprobarTotales(const fs::path& fichero) {
  long total = 0;
  size_t transacciones = 0;
  const auto lotes = Valores(fichero, "count(//p:PmtInf)");
  ASSERT_EQ(lotes.size(), 1u);
  for (int b = 1; b <= std::stoi(lotes[0]); ++b) {
    const std::string lote = "//p:PmtInf[" + std::to_string(b) + "]";
    const auto importes = Valores(fichero, (lote + "/p:DrctDbtTxInf/p:InstdAmt").c_str());
    long suma = 0;
    for (const std::string& i : importes) suma += Centimos(i);
    EXPECT_EQ(Valores(fichero, (lote + "/p:NbOfTxs").c_str()),
              std::vector<std::string>{std::to_string(importes.size())});
    EXPECT_EQ(Centimos(Valores(fichero, (lote + "/p:CtrlSum").c_str()).at(0)), suma);
    total += suma;
    transacciones += importes.size();
  }
  EXPECT_EQ(Valores(fichero, "//p:GrpHdr/p:NbOfTxs"),
            std::vector<std::string>{std::to_string(transacciones)});
  EXPECT_EQ(Centimos(Valores(fichero, "//p:GrpHdr/p:CtrlSum").at(0)), total);
  const auto ids = Valores(fichero, "//p:EndToEndId");
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
}

// Files of one and of many debits, first and recurring, with and without
// BIC, with accents and symbols, of companies and persons.
TEST(FicheroSepa, FicherosValidosDeUnoYDeMuchos) {
  struct Caso {
    const char* nombre;
    int primeros, recurrentes;
  };
  // "varias_tandas": more transactions than the writer makes at a time.
  for (const Caso& c : {Caso{"uno_frst", 1, 0}, Caso{"uno_rcur", 0, 1}, Caso{"muchos", 40, 73},
                        Caso{"varias_tandas", 1500, 1100}}) {
    prueba::RecibosEnMemoria origen;
    const char* nombres[] = {"Muñoz Ibáñez, José", "Pérez & Hijos S.L.", "O'Neill <Ltd>", "Çelik €uro",
                             "Ana"};
    for (int i = 0; i < c.primeros + c.recurrentes; ++i) {
      DatosReciboSepa d = prueba::Recibo(100 + i, wxString::FromUTF8(nombres[i % 5]), 10 + i * 0.37);
      d.tipoPersona = i % 2;
      if (i % 3 == 0) {  // a bank of no BIC table
        d.banco = "9999";
        d.sucursal = "0001";
        d.dc = "46";
        d.ccc = "1234567890";
        d.iban = "";
        d.bic = "";
        CompletarDatosReciboSepa(d);
      }
      if (i % 4 == 0) d.doc_arrendatario_num = "";
      if (i % 5 == 0) d.localidad = wxString::FromUTF8("A Coruña");
      (i < c.primeros ? origen.primeros : origen.recurrentes).push_back(d);
    }
    FicheroSepa fichero(prueba::Acreedor(), prueba::MomentoFijo(), COleDateTime(2014, 3, 20, 0, 0, 0),
                        origen);
    wxString error;
    ASSERT_TRUE(fichero.Comprobar(error)) << error;
    EXPECT_TRUE(fichero.Excluidos().empty());
    EXPECT_EQ(fichero.NumeroPrimeros(), c.primeros);
    EXPECT_EQ(fichero.NumeroRecurrentes(), c.recurrentes);
    const fs::path ruta = Ruta((std::string(c.nombre) + ".xml").c_str());
    ASSERT_TRUE(fichero.Escribir(W(ruta), error)) << error;
    EXPECT_FALSE(fs::exists(ruta));  // not before it is put in place
    ASSERT_TRUE(fichero.PonerEnSuSitio(error)) << error;
    ASSERT_TRUE(fs::exists(ruta));
    EXPECT_EQ(prueba::ErrorEsquema(ruta), "") << c.nombre;
    ComprobarTotales(ruta);
    const auto secuencias = Valores(ruta, "//p:SeqTp");
    std::vector<std::string> esperadas;
    if (c.primeros) esperadas.push_back("FRST");
    if (c.recurrentes) esperadas.push_back("RCUR");
    EXPECT_EQ(secuencias, esperadas);
    EXPECT_EQ(Valores(ruta, "//p:Othr[p:Id='NOTPROVIDED']").size(),
              static_cast<size_t>((c.primeros + c.recurrentes + 2) / 3));
    EXPECT_EQ(Ficheros(prueba::CarpetaTemporal()).count(std::string(c.nombre) + ".xml"), 1u);
    EXPECT_EQ(fichero.Escritor()->NumeroLineasListado(), c.primeros + c.recurrentes);
  }
  // Nothing else is left in the folder: no temporary file.
  EXPECT_EQ(Ficheros(prueba::CarpetaTemporal()),
            (std::set<std::string>{"muchos.xml", "uno_frst.xml", "uno_rcur.xml", "varias_tandas.xml"}));
}

// A message without debits is no valid file: none is written.
TEST(FicheroSepa, SinAdeudosNoHayFichero) {
  prueba::RecibosEnMemoria origen;
  origen.primeros.push_back(prueba::Recibo(1, "CERO", 0));
  FicheroSepa fichero(prueba::Acreedor(), prueba::MomentoFijo(), COleDateTime(2014, 3, 20, 0, 0, 0),
                      origen);
  wxString error;
  ASSERT_TRUE(fichero.Comprobar(error));
  EXPECT_EQ(fichero.NumeroRecibos(), 0);
  EXPECT_FALSE(fichero.Escribir(W(Ruta("cero.xml")), error));
  EXPECT_EQ(error, "No hay recibos seleccionados");
  EXPECT_TRUE(Ficheros(prueba::CarpetaTemporal()).empty());

  // The schema itself refuses a message without payment blocks.
  CReciboBancoXML w("E", "B12345678", "2100", "0418", "45", "0200051332", "", prueba::MomentoFijo(),
                    prueba::MomentoFijo(), 0, "", "", "", "", EurosDecimales(0.0), EurosDecimales(0.0), 0, 0);
  std::ofstream(Ruta("vacio.xml"), std::ios::binary)
      << w.CabeceraGrupo() + w.CerrarDocumento();
  EXPECT_NE(prueba::ErrorEsquema(Ruta("vacio.xml")), "");
}

// Receipts a bank would refuse stay out, are listed, and the counts and
// sums are those of the debits written; the half cents add up as written.
TEST(FicheroSepa, RecibosApartadosYSumasRedondeadas) {
  prueba::RecibosEnMemoria origen;
  origen.primeros.push_back(prueba::Recibo(1, "BUENO", 0.005));
  origen.primeros.push_back(prueba::Recibo(2, "CERO", 0));
  origen.primeros.push_back(prueba::Recibo(3, "NEGATIVO", -5));
  DatosReciboSepa malo = prueba::Recibo(4, "CUENTA MALA", 10);
  malo.dc = "99";
  origen.primeros.push_back(malo);
  origen.recurrentes.push_back(prueba::Recibo(5, "OTRO", 0.005));
  origen.recurrentes.push_back(prueba::Recibo(1, "REPETIDO", 7));
  FicheroSepa fichero(prueba::Acreedor(), prueba::MomentoFijo(), COleDateTime(2014, 3, 20, 0, 0, 0),
                      origen);
  wxString error;
  ASSERT_TRUE(fichero.Comprobar(error)) << error;
  EXPECT_EQ(fichero.NumeroPrimeros(), 1);
  EXPECT_EQ(fichero.NumeroRecurrentes(), 1);
  EXPECT_EQ(fichero.Total(), EurosDecimales(0.02));
  EXPECT_EQ(fichero.RefsIncluidos(), (std::vector<long>{1, 5}));
  std::vector<std::string> motivos;
  for (const ReciboExcluido& e : fichero.Excluidos())
    motivos.push_back(e.cliente.utf8_string() + ": " + e.motivo.utf8_string());
  EXPECT_EQ(motivos, (std::vector<std::string>{
                         "CERO: el importe es cero o negativo",
                         "NEGATIVO: el importe es cero o negativo",
                         "CUENTA MALA: la cuenta bancaria (IBAN) no es correcta",
                         "REPETIDO: el recibo está repetido en la remesa"}));
  const fs::path ruta = Ruta("apartados.xml");
  ASSERT_TRUE(fichero.Escribir(W(ruta), error)) << error;
  ASSERT_TRUE(fichero.PonerEnSuSitio(error));
  EXPECT_EQ(prueba::ErrorEsquema(ruta), "");
  ComprobarTotales(ruta);
  EXPECT_EQ(Valores(ruta, "//p:GrpHdr/p:CtrlSum"), std::vector<std::string>{"0.02"});
  EXPECT_EQ(Valores(ruta, "//p:Dbtr/p:Nm"), (std::vector<std::string>{"BUENO", "OTRO"}));
}

// A mandate's first collection goes once: of a client's first collections
// in one file only the earliest (by billing date, then key) goes as FRST,
// the others after the file's recurring ones; one left out by the checks
// does not count. Receipts without a known client are each their own. The
// counts and sums follow, and the file is one a bank takes.
TEST(FicheroSepa, UnPrimerAdeudoPorClienteEnCadaFichero) {
  prueba::RecibosEnMemoria origen;
  auto recibo = [](long ref, long cliente, int mes, double renta) {
    DatosReciboSepa d = prueba::Recibo(ref, wxString::Format("R%ld", ref), renta);
    d.ref_inmueble = cliente;
    d.codref = wxString::Format("MANDATO%ld", cliente == 0 ? ref : cliente);
    d.fecha_facturacion = COleDateTime(2014, mes, 1, 0, 0, 0);
    return d;
  };
  origen.primeros = {recibo(30, 7, 4, 1), recibo(20, 7, 3, 2), recibo(10, 7, 3, 4), recibo(40, 8, 3, 8),
                     recibo(50, 0, 3, 16), recibo(60, 0, 3, 32), recibo(70, 9, 2, 0), recibo(80, 9, 3, 64)};
  DatosReciboSepa sinFecha = recibo(5, 8, 3, 128);
  sinFecha.fecha_facturacion.SetStatus(COleDateTime::null);
  origen.primeros.push_back(sinFecha);
  origen.recurrentes = {recibo(90, 7, 2, 256)};
  FicheroSepa fichero(prueba::Acreedor(), prueba::MomentoFijo(), COleDateTime(2014, 3, 20, 0, 0, 0), origen);
  wxString error;
  ASSERT_TRUE(fichero.Comprobar(error)) << error;
  ASSERT_EQ(fichero.Excluidos().size(), 1u);
  EXPECT_EQ(fichero.Excluidos()[0].ref, 70);
  EXPECT_EQ(fichero.NumeroPrimeros(), 5);
  EXPECT_EQ(fichero.NumeroRecurrentes(), 4);
  EXPECT_EQ(fichero.Total(), EurosDecimales(511));
  EXPECT_EQ(fichero.RefsIncluidos(), (std::vector<long>{10, 40, 50, 60, 80, 90, 30, 20, 5}));

  const fs::path ruta = Ruta("primeros.xml");
  ASSERT_TRUE(fichero.Escribir(W(ruta), error)) << error;
  ASSERT_TRUE(fichero.PonerEnSuSitio(error)) << error;
  EXPECT_EQ(prueba::ErrorEsquema(ruta), "");
  ComprobarTotales(ruta);
  EXPECT_EQ(Valores(ruta, "//p:PmtInf[p:PmtTpInf/p:SeqTp='FRST']/p:DrctDbtTxInf/p:Dbtr/p:Nm"),
            (std::vector<std::string>{"R10", "R40", "R50", "R60", "R80"}));
  EXPECT_EQ(Valores(ruta, "//p:PmtInf[p:PmtTpInf/p:SeqTp='RCUR']/p:DrctDbtTxInf/p:Dbtr/p:Nm"),
            (std::vector<std::string>{"R90", "R30", "R20", "R5"}));
  EXPECT_EQ(Valores(ruta, "//p:PmtInf[p:PmtTpInf/p:SeqTp='FRST']/p:CtrlSum"), std::vector<std::string>{"124.00"});
  // One first collection per mandate of the file.
  const auto mandatos = Valores(ruta, "//p:PmtInf[p:PmtTpInf/p:SeqTp='FRST']//p:MndtId");
  EXPECT_EQ(std::set<std::string>(mandatos.begin(), mandatos.end()).size(), mandatos.size());
}

// Accounts outside Spain: one of a country outside SEPA and one whose BIC
// is of another country stay out with their reasons, as does a mandate
// signed after the collection date; an Andorran account without BIC goes
// with NOTPROVIDED, never with the BIC the Spanish register gives its bank
// code; a Spanish one without BIC takes the register's.
TEST(FicheroSepa, CuentasDeFueraDeEspana) {
  auto recibo = [](long ref, const char* nombre, const wxString& iban, const wxString& bic) {
    DatosReciboSepa d = prueba::Recibo(ref, nombre, 10);
    if (!iban.empty()) prueba::Cuenta(d, iban, bic);
    else d.bic = bic;
    CompletarDatosReciboSepa(d);
    return d;
  };
  prueba::RecibosEnMemoria origen;
  origen.primeros.push_back(recibo(1, "SAUDI", "SA0380000000608010167519", ""));
  origen.primeros.push_back(recibo(2, "ANDORRA", "AD5900032030200359100100", ""));
  origen.primeros.push_back(recibo(3, "ALEMAN", "", "DEUTDEFFXXX"));
  DatosReciboSepa futuro = recibo(4, "FUTURO", "", "");
  futuro.fecha_FirmaSEPA = COleDateTime(2031, 5, 1, 0, 0, 0);
  origen.primeros.push_back(futuro);
  origen.primeros.push_back(recibo(5, "ESPANOL", "", ""));
  origen.primeros.push_back(recibo(6, "OCHO", "", "BBVAESMM"));
  ASSERT_EQ(BuscarBIC("0003"), "BDEPESM1XXX");
  EXPECT_EQ(origen.primeros[1].bic, "");

  FicheroSepa fichero(prueba::Acreedor(), prueba::MomentoFijo(), COleDateTime(2014, 3, 20, 0, 0, 0), origen);
  wxString error;
  ASSERT_TRUE(fichero.Comprobar(error)) << error;
  std::vector<std::string> motivos;
  for (const ReciboExcluido& e : fichero.Excluidos())
    motivos.push_back(e.cliente.utf8_string() + ": " + e.motivo.utf8_string());
  EXPECT_EQ(motivos, (std::vector<std::string>{
                         "SAUDI: la cuenta es de un país fuera de la zona SEPA (SA)",
                         "ALEMAN: el BIC es de otro país (DE) que la cuenta (ES)",
                         "FUTURO: el mandato se firmó el 01/05/2031, después de la fecha de cobro"}));
  EXPECT_EQ(fichero.RefsIncluidos(), (std::vector<long>{2, 5, 6}));
  const fs::path ruta = Ruta("extranjeras.xml");
  ASSERT_TRUE(fichero.Escribir(W(ruta), error)) << error;
  ASSERT_TRUE(fichero.PonerEnSuSitio(error)) << error;
  EXPECT_EQ(prueba::ErrorEsquema(ruta), "");
  const std::string andorra = "//p:DrctDbtTxInf[p:DbtrAcct/p:Id/p:IBAN='AD5900032030200359100100']";
  EXPECT_EQ(Valores(ruta, (andorra + "/p:DbtrAgt/p:FinInstnId/p:Othr/p:Id").c_str()),
            std::vector<std::string>{"NOTPROVIDED"});
  EXPECT_TRUE(Valores(ruta, (andorra + "//p:BIC").c_str()).empty());
  EXPECT_EQ(Valores(ruta, "//p:DrctDbtTxInf[p:Dbtr/p:Nm='ESPANOL']/p:DbtrAgt/p:FinInstnId/p:BIC"),
            std::vector<std::string>{BuscarBIC("0049").utf8_string()});
  // A BIC of 8 goes as its 11, as the register's do.
  EXPECT_EQ(Valores(ruta, "//p:DrctDbtTxInf[p:Dbtr/p:Nm='OCHO']/p:DbtrAgt/p:FinInstnId/p:BIC"),
            std::vector<std::string>{"BBVAESMMXXX"});
}

// The countries of the SEPA schemes, Serbia among them since May 2025, and
// what each country's IBAN format fixes: accounts of any length the file
// takes, their national check digits right, go in; the same accounts with
// two digits swapped and their ISO check digits worked out again stay out,
// as do an account of another length than its country's and one of a
// country outside SEPA.
TEST(FicheroSepa, PaisesSepaYFormatoDeCadaPais) {
  const struct {
    const char* iban;
    const char* bic;
    const char* motivo;  // empty: in the file
  } casos[] = {
      {"RS35260005601001611379", "", ""},
      {"RS35260005601001611379", "AIKBRS22", ""},
      {"RS15260005601001611739", "", "los dígitos de control nacionales de la cuenta bancaria (RS) no son correctos"},
      {"ME25505000012345678951", "", ""},
      {"MK07250120000058984", "", ""},
      {"CZ6508000000192000145399", "", ""},
      {"CZ3508000000192000145939", "", "los dígitos de control nacionales de la cuenta bancaria (CZ) no son correctos"},
      {"SK3112000000198742637541", "", ""},
      {"SK3612000000198742637451", "", "los dígitos de control nacionales de la cuenta bancaria (SK) no son correctos"},
      {"IT60X0542811101000000123456", "", ""},
      {"IT55X0542811101000000123546", "", "los dígitos de control nacionales de la cuenta bancaria (IT) no son correctos"},
      {"FR1420041010050500013M02606", "", ""},
      {"FR4420041010050500013M02066", "", "los dígitos de control nacionales de la cuenta bancaria (FR) no son correctos"},
      {"PT50000201231234567890154", "", ""},
      {"PT30000201231234567890514", "", "los dígitos de control nacionales de la cuenta bancaria (PT) no son correctos"},
      {"BE68539007547034", "", ""},
      {"BE53539007547304", "", "los dígitos de control nacionales de la cuenta bancaria (BE) no son correctos"},
      {"HU42117730161111101800000000", "", ""},
      {"PL61109010140000071219812874", "", ""},
      {"HR1210010051863000160", "", ""},
      {"FI2112345600000785", "", ""},
      {"NO9386011117947", "", ""},
      {"SI56263300012039086", "", ""},
      // No national rule for every bank of the country: nothing refused.
      {"DE89370400440532013000", "", ""},
      {"NL91ABNA0417164300", "", ""},
      {"DE543704004405320130001", "", "la cuenta bancaria (IBAN) tiene 23 caracteres y las de su país (DE) tienen 22"},
      {"TR330006100519786457841326", "", "la cuenta es de un país fuera de la zona SEPA (TR)"},
  };
  prueba::RecibosEnMemoria origen;
  long ref = 0;
  for (const auto& c : casos) {
    ++ref;
    DatosReciboSepa d = prueba::Recibo(ref, wxString::Format("CLIENTE %ld", ref), 10);
    prueba::Cuenta(d, c.iban, c.bic);
    CompletarDatosReciboSepa(d);
    origen.recurrentes.push_back(d);
  }
  FicheroSepa fichero(prueba::Acreedor(), prueba::MomentoFijo(), COleDateTime(2014, 3, 20, 0, 0, 0), origen);
  wxString error;
  ASSERT_TRUE(fichero.Comprobar(error)) << error;
  std::map<long, std::string> motivos;
  for (const ReciboExcluido& e : fichero.Excluidos()) motivos[e.ref] = e.motivo.utf8_string();
  const fs::path ruta = Ruta("paises.xml");
  ASSERT_TRUE(fichero.Escribir(W(ruta), error)) << error;
  ASSERT_TRUE(fichero.PonerEnSuSitio(error)) << error;
  EXPECT_EQ(prueba::ErrorEsquema(ruta), "");
  ref = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.iban);
    ++ref;
    EXPECT_EQ(motivos.count(ref) ? motivos[ref] : "", c.motivo);
    const std::string adeudo = "//p:DrctDbtTxInf[p:Dbtr/p:Nm='CLIENTE " + std::to_string(ref) + "']";
    EXPECT_EQ(Valores(ruta, (adeudo + "/p:DbtrAcct/p:Id/p:IBAN").c_str()),
              *c.motivo ? std::vector<std::string>{} : std::vector<std::string>{c.iban});
    if (!*c.motivo && *c.bic) {
      EXPECT_EQ(Valores(ruta, (adeudo + "/p:DbtrAgt/p:FinInstnId/p:BIC").c_str()),
                std::vector<std::string>{std::string(c.bic) + "XXX"});
    }
  }
}

TEST(FicheroSepa, UnAcreedorQueElBancoRechazaNoDaFichero) {
  prueba::RecibosEnMemoria origen;
  origen.primeros.push_back(prueba::Recibo(1, "A", 5));
  DatosAcreedorSepa a = prueba::Acreedor();
  a.ccc = "0200051333";
  FicheroSepa fichero(a, prueba::MomentoFijo(), COleDateTime(2014, 3, 20, 0, 0, 0), origen);
  wxString error;
  EXPECT_FALSE(fichero.Comprobar(error));
  EXPECT_EQ(error, "La cuenta bancaria (IBAN) del emisor no es correcta.");
  EXPECT_FALSE(fichero.Escribir(W(Ruta("a.xml")), error));
  EXPECT_TRUE(Ficheros(prueba::CarpetaTemporal()).empty());
}

// A temporary file whose n-th write fails as a full disk would; with
// `corromper` the n-th write puts other bytes instead.
class FicheroQueFalla : public FicheroTemporal {
 public:
  FicheroQueFalla(const wxString& ruta, int fallo, bool corromper, int* escrituras)
      : FicheroTemporal(ruta), m_fallo(fallo), m_corromper(corromper), m_escrituras(escrituras) {}
  bool Escribir(const char* datos, size_t largo) override {
    if (++*m_escrituras == m_fallo) {
      if (m_corromper) return FicheroTemporal::Escribir("<Basura/>", 9);
      errno = ENOSPC;
      Fallo("No queda espacio en el disco");
      return false;
    }
    return FicheroTemporal::Escribir(datos, largo);
  }

 private:
  int m_fallo;
  bool m_corromper;
  int* m_escrituras;
};

class FicheroSepaQueFalla : public FicheroSepa {
 public:
  using FicheroSepa::FicheroSepa;
  int fallo = 0;
  bool corromper = false;
  int escrituras = 0;

 protected:
  std::unique_ptr<FicheroTemporal> CrearFichero(const wxString& ruta) override {
    escrituras = 0;
    return std::make_unique<FicheroQueFalla>(ruta, fallo, corromper, &escrituras);
  }
};

// A failure at any write, or a write that spoils the document, leaves at the
// path what was there before and no temporary file.
TEST(FicheroSepa, UnFalloEnCualquierEscrituraNoDejaFichero) {
  prueba::RecibosEnMemoria origen;
  for (int i = 0; i < 3; ++i) origen.primeros.push_back(prueba::Recibo(i + 1, "P", 5));
  for (int i = 0; i < 2; ++i) origen.recurrentes.push_back(prueba::Recibo(i + 10, "R", 5));
  const fs::path ruta = Ruta("remesa.xml");
  std::ofstream(ruta) << "anterior";

  FicheroSepaQueFalla sano(prueba::Acreedor(), prueba::MomentoFijo(), COleDateTime(2014, 3, 20, 0, 0, 0),
                           origen);
  wxString error;
  ASSERT_TRUE(sano.Escribir(W(ruta), error)) << error;
  const int piezas = sano.escrituras;
  // Header, each batch's opening, its transactions (a few go in one write)
  // and closing, and the end.
  EXPECT_EQ(piezas, 1 + (1 + 1 + 1) + (1 + 1 + 1) + 1);
  sano.Descartar();

  for (bool corromper : {false, true}) {
    for (int n = 1; n <= piezas; ++n) {
      FicheroSepaQueFalla f(prueba::Acreedor(), prueba::MomentoFijo(), COleDateTime(2014, 3, 20, 0, 0, 0),
                            origen);
      f.fallo = n;
      f.corromper = corromper;
      wxString e;
      EXPECT_FALSE(f.Escribir(W(ruta), e)) << n;
      EXPECT_FALSE(e.empty());
      if (!corromper)
        EXPECT_EQ(e, " Error al escribir el archivo debido a: No queda espacio en el disco");
      else
        EXPECT_TRUE(e.StartsWith("El fichero no cumple el formato SEPA")) << e.utf8_string();
      EXPECT_FALSE(f.PonerEnSuSitio(e));
      EXPECT_EQ(Ficheros(prueba::CarpetaTemporal()), std::set<std::string>{"remesa.xml"}) << n;
      EXPECT_EQ(prueba::LeerFicheroBinario(ruta), "anterior") << n;
    }
  }
}

// A remittance of many receipts is judged as if they were read one by one,
// however the check shares them out: what stays out and why, in reading
// order (a repeat right after a run ends, and one in the other batch), the
// counts, the sum and the order of those that go in.
TEST(FicheroSepa, MuchosRecibosSeJuzganEnElOrdenEnQueSeLeen) {
  prueba::RecibosEnMemoria origen;
  std::vector<std::pair<long, std::string>> fueraEsperados;
  std::vector<long> dentroEsperados;
  int primeros = 0, recurrentes = 0;
  COleCurrency suma;
  std::set<long> vistos;
  for (int i = 0; i < 3000; ++i) {
    const bool primero = i < 1700;
    const long ref = i == 1024 || i == 2900 ? 1024 : i + 1;
    const DatosReciboSepa d = prueba::Recibo(ref, "N", i % 7 == 3 ? 0 : 10 + i % 13 + 0.37);
    (primero ? origen.primeros : origen.recurrentes).push_back(d);
    if (i % 7 == 3) {
      fueraEsperados.emplace_back(ref, "el importe es cero o negativo");
    } else if (!vistos.insert(ref).second) {
      fueraEsperados.emplace_back(ref, "el recibo está repetido en la remesa");
    } else {
      dentroEsperados.push_back(ref);
      ++(primero ? primeros : recurrentes);
      suma += RedondearCentimos(ImporteAdeudo(d));
    }
  }
  FicheroSepa fichero(prueba::Acreedor(), prueba::MomentoFijo(), COleDateTime(2014, 3, 20, 0, 0, 0), origen);
  wxString error;
  ASSERT_TRUE(fichero.Comprobar(error)) << error;
  std::vector<std::pair<long, std::string>> fuera;
  for (const ReciboExcluido& e : fichero.Excluidos()) fuera.emplace_back(e.ref, e.motivo.utf8_string());
  EXPECT_EQ(fuera, fueraEsperados);
  EXPECT_EQ(fichero.RefsIncluidos(), dentroEsperados);
  EXPECT_EQ(fichero.NumeroPrimeros(), primeros);
  EXPECT_EQ(fichero.NumeroRecurrentes(), recurrentes);
  EXPECT_EQ(fichero.Total().m_cur, suma.m_cur);
  const fs::path ruta = Ruta("juzgados.xml");
  ASSERT_TRUE(fichero.Escribir(W(ruta), error)) << error;
  ASSERT_TRUE(fichero.PonerEnSuSitio(error)) << error;
  EXPECT_EQ(prueba::ErrorEsquema(ruta), "");
  ComprobarTotales(ruta);
}

// In a remittance of many runs of transactions, a write that fails halfway
// stops the making of the rest and leaves nothing behind.
TEST(FicheroSepa, UnFalloEnMitadDeUnaRemesaGrandeNoDejaFichero) {
  prueba::RecibosEnMemoria origen;
  for (int i = 0; i < 4000; ++i) origen.primeros.push_back(prueba::Recibo(i + 1, "P", 5));
  const fs::path ruta = Ruta("grande.xml");
  std::ofstream(ruta) << "anterior";
  for (int fallo : {3, 6, 12}) {  // the first run, one once the runs go round, a late one
    FicheroSepaQueFalla f(prueba::Acreedor(), prueba::MomentoFijo(), COleDateTime(2014, 3, 20, 0, 0, 0),
                          origen);
    f.fallo = fallo;
    wxString e;
    EXPECT_FALSE(f.Escribir(W(ruta), e)) << fallo;
    EXPECT_EQ(e, " Error al escribir el archivo debido a: No queda espacio en el disco") << fallo;
    EXPECT_EQ(f.escrituras, fallo);  // nothing written after the failure
    EXPECT_EQ(Ficheros(prueba::CarpetaTemporal()), std::set<std::string>{"grande.xml"}) << fallo;
    EXPECT_EQ(prueba::LeerFicheroBinario(ruta), "anterior") << fallo;
  }
}

// The receipts are read twice, to check them and to write them: the file
// holds exactly what was checked (and what the run will mark as sent), or
// there is no file. A change in between, in either batch or in a client's
// later first collection (read a third time), stops it: one fewer, one
// more, another amount, another receipt, another order, another name.
TEST(FicheroSepa, ElFicheroLlevaLosRecibosTalComoSeComprobaron) {
  using Recibos = prueba::RecibosEnMemoria;
  using Cambio = std::function<void(Recibos&)>;
  const std::vector<std::pair<const char*, Cambio>> cambios = {
      {"ninguno", [](Recibos&) {}},
      {"uno menos", [](Recibos& r) { r.primeros.pop_back(); }},
      {"uno más", [](Recibos& r) { r.recurrentes.push_back(prueba::Recibo(5, "E", 5)); }},
      {"otro importe", [](Recibos& r) { r.primeros[1].renta += EurosDecimales(0.01); }},
      {"otro importe en el segundo lote", [](Recibos& r) { r.recurrentes[0].renta += EurosDecimales(1); }},
      {"otro importe del primero que espera", [](Recibos& r) { r.primeros[2].renta += EurosDecimales(1); }},
      {"otro recibo", [](Recibos& r) { r.primeros[0].ref = 9; }},
      {"otro orden", [](Recibos& r) { std::swap(r.primeros[0], r.primeros[1]); }},
      {"otro nombre", [](Recibos& r) { r.recurrentes[0].nom_arrendatario = "OTRO"; }},
  };
  const fs::path carpeta = Ruta("comprobado");
  fs::create_directory(carpeta);
  const fs::path ruta = carpeta / "comprobado.xml";
  for (const auto& [nombre, cambio] : cambios) {
    SCOPED_TRACE(nombre);
    class Contado : public Recibos {
     public:
      bool Recorrer(int secuencia, const Cada& cada, wxString& e) override {
        ++lecturas;
        return RecibosEnMemoria::Recorrer(secuencia, cada, e);
      }
      int lecturas = 0;
    } origen;
    // Client 7's second first collection goes after the recurring one.
    origen.primeros = {prueba::Recibo(1, "A", 5), prueba::Recibo(2, "B", 5), prueba::Recibo(3, "C", 5)};
    origen.primeros[0].ref_inmueble = origen.primeros[2].ref_inmueble = 7;
    origen.recurrentes = {prueba::Recibo(4, "D", 5)};
    FicheroSepa fichero(prueba::Acreedor(), prueba::MomentoFijo(), COleDateTime(2014, 3, 20, 0, 0, 0),
                        origen);
    wxString error;
    ASSERT_TRUE(fichero.Comprobar(error)) << error;
    EXPECT_EQ(origen.lecturas, 2);  // each batch once
    const std::vector<long> refs = {1, 2, 4, 3};
    EXPECT_EQ(fichero.RefsIncluidos(), refs);
    cambio(origen);
    const bool escrito = fichero.Escribir(W(ruta), error);
    EXPECT_EQ(fichero.RefsIncluidos(), refs);
    if (std::string(nombre) != "ninguno") {
      EXPECT_FALSE(escrito);
      EXPECT_EQ(error, wxString::FromUTF8("Los recibos de la remesa han cambiado mientras se generaba el fichero. "
                                          "Vuelva a generarlo."));
      EXPECT_FALSE(fichero.PonerEnSuSitio(error));
      EXPECT_TRUE(Ficheros(carpeta).empty());
      EXPECT_TRUE(fichero.Resumen().empty());
      continue;
    }
    ASSERT_TRUE(escrito) << error;
    ASSERT_TRUE(fichero.PonerEnSuSitio(error)) << error;
    EXPECT_EQ(origen.lecturas, 5);  // again, and the first batch once more for client 7
    EXPECT_EQ(prueba::ErrorEsquema(ruta), "");
    ComprobarTotales(ruta);
    EXPECT_EQ(Valores(ruta, "//p:Dbtr/p:Nm"), (std::vector<std::string>{"A", "B", "D", "C"}));
    const auto ids = Valores(ruta, "//p:InstrId");
    ASSERT_EQ(ids.size(), 4u);
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i].substr(0, 16), wxString::Format("%016ld", refs[i]).utf8_string());
    fs::remove(ruta);
  }
}

// Whatever is thrown while the file is made, by the source of the receipts
// in any of its readings, by the file or by the caller's step before it,
// comes back as a failure with its words; nothing is left at the path but
// what was there, and no temporary.
TEST(FicheroSepa, UnaExcepcionEnCualquierPasoVuelveComoFallo) {
  // Throws `lanzar` as it hands over its n-th receipt, counted over every
  // reading.
  class QueLanza : public prueba::RecibosEnMemoria {
   public:
    int lanzarEn = 0;
    std::function<void()> lanzar;
    bool Recorrer(int secuencia, const Cada& cada, wxString& e) override {
      return RecibosEnMemoria::Recorrer(
          secuencia,
          [&](const DatosReciboSepa& d) {
            if (++entregados == lanzarEn) lanzar();
            return cada(d);
          },
          e);
    }
    int entregados = 0;
  };
  // A file whose n-th write throws.
  class FicheroQueLanza : public FicheroTemporal {
   public:
    FicheroQueLanza(const wxString& ruta, int en) : FicheroTemporal(ruta), m_en(en) {}
    bool Escribir(const char* datos, size_t largo) override {
      if (++m_escrituras == m_en) throw std::runtime_error("el disco se ha soltado");
      return FicheroTemporal::Escribir(datos, largo);
    }

   private:
    int m_en;
    int m_escrituras = 0;
  };
  class FicheroSepaQueLanza : public FicheroSepa {
   public:
    using FicheroSepa::FicheroSepa;
    int lanzarEnEscritura = 0;

   protected:
    std::unique_ptr<FicheroTemporal> CrearFichero(const wxString& ruta) override {
      return std::make_unique<FicheroQueLanza>(ruta, lanzarEnEscritura);
    }
  };

  const fs::path carpeta = Ruta("excepciones");
  fs::create_directory(carpeta);
  const fs::path ruta = carpeta / "remesa.xml";
  std::ofstream(ruta) << "anterior";
  const std::function<void()> enTexto = [] { throw std::runtime_error("la tabla se ha ido"); };
  const std::function<void()> enBase = [] { throw CDaoException(3021, wxString::FromUTF8("No hay ningún registro actual.")); };
  const std::function<void()> sinMemoria = [] { throw std::bad_alloc(); };
  struct Caso {
    const char* nombre;
    int lanzarEn;  // receipt handed over; 6 receipts a reading, 2 of them first collections
    std::function<void()> lanzar;
    int escritura;  // write of the file that throws
    bool antesLanza;
    bool comprobado;  // Comprobar succeeds
    const char* error;
  };
  const Caso casos[] = {
      {"al comprobar", 2, enTexto, 0, false, false, "la tabla se ha ido"},
      {"al comprobar, de la base", 5, enBase, 0, false, false, "No hay ningún registro actual."},
      {"al escribir el primer lote", 7, sinMemoria, 0, false, true, "No queda memoria."},
      {"al escribir el segundo lote", 10, enTexto, 0, false, true, "la tabla se ha ido"},
      {"al escribir el primero que espera", 13, enTexto, 0, false, true, "la tabla se ha ido"},
      {"en el fichero, la cabecera", 0, {}, 1, false, true, "el disco se ha soltado"},
      {"en el fichero, el final", 0, {}, 8, false, true, "el disco se ha soltado"},
      {"antes de escribir", 0, {}, 0, true, true, "no se pudo anotar"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    QueLanza origen;
    origen.primeros = {prueba::Recibo(1, "A", 5), prueba::Recibo(2, "B", 5)};
    origen.primeros[0].ref_inmueble = origen.primeros[1].ref_inmueble = 7;
    for (long ref = 3; ref <= 6; ++ref) origen.recurrentes.push_back(prueba::Recibo(ref, "R", 5));
    origen.lanzarEn = c.lanzarEn;
    origen.lanzar = c.lanzar;
    FicheroSepaQueLanza fichero(prueba::Acreedor(), prueba::MomentoFijo(), COleDateTime(2014, 3, 20, 0, 0, 0),
                                origen);
    fichero.lanzarEnEscritura = c.escritura;
    wxString error;
    EXPECT_EQ(fichero.Comprobar(error), c.comprobado) << error;
    if (c.comprobado) {
      const auto antes = [&c](const wxString&, wxString&) -> bool {
        if (c.antesLanza) throw std::runtime_error("no se pudo anotar");
        return true;
      };
      EXPECT_FALSE(fichero.Escribir(W(ruta), error, antes));
      wxString otro;
      EXPECT_FALSE(fichero.PonerEnSuSitio(otro));
    }
    EXPECT_EQ(error, wxString::FromUTF8(c.error));
    EXPECT_EQ(Ficheros(carpeta), std::set<std::string>{"remesa.xml"});
    EXPECT_EQ(prueba::LeerFicheroBinario(ruta), "anterior");
  }
}

// The work table gives each receipt to exactly one batch: those whose
// client's first collection is pending to FRST, the rest (also those
// without the mark) to RCUR.
TEST(FicheroSepa, LotesDeLaTablaDeTrabajo) {
  CDaoDatabase db;
  db.Create(W(Ruta("lotes.lmb")));
  ASSERT_TRUE(prueba::CrearTablasSinErrores(&db));
  struct Fila {
    long ref;
    COleVariant primero;
  };
  for (const Fila& f : {Fila{1, COleVariant(true)}, Fila{2, COleVariant(false)}, Fila{3, COleVariant()},
                        Fila{4, COleVariant(true)}})
    db.Execute("INSERT INTO emision_recibo (ref, nom_arrendatario, iSPrimero, renta) VALUES (?, ?, ?, ?)",
               {COleVariant(f.ref), COleVariant(wxString::Format("C%ld", f.ref)), f.primero,
                COleVariant(EurosDecimales(10.0))});
  RecibosTablaTrabajo origen(&db);
  for (int secuencia : {kSecuenciaPrimera, kSecuenciaRecurrente}) {
    std::vector<long> refs;
    wxString error;
    ASSERT_TRUE(origen.Recorrer(secuencia, [&](const DatosReciboSepa& d) {
      refs.push_back(d.ref);
      EXPECT_EQ(d.renta, EurosDecimales(10.0));
      return true;
    }, error));
    const std::vector<long> esperadas =
        secuencia == kSecuenciaPrimera ? std::vector<long>{1, 4} : std::vector<long>{2, 3};
    EXPECT_EQ(refs, esperadas);
  }
}

}  // namespace

// The check that runs beside the writing gives the same answers as the check
// of a written file, whatever the size of the pieces it is handed; a check
// left without its end is abandoned without waiting.
TEST(FicheroSepa, ComprobacionMientrasSeEscribe) {
  prueba::RecibosEnMemoria origen;
  for (int i = 0; i < 600; ++i) origen.primeros.push_back(prueba::Recibo(i + 1, wxString::FromUTF8("Peña & Cía <S.L.>"), 5 + i));
  FicheroSepa fichero(prueba::Acreedor(), prueba::MomentoFijo(), COleDateTime(2014, 3, 20, 0, 0, 0), origen);
  wxString error;
  const fs::path ruta = Ruta("valido.xml");
  ASSERT_TRUE(fichero.Escribir(W(ruta), error) && fichero.PonerEnSuSitio(error)) << error;
  const std::string valido = prueba::LeerFicheroBinario(ruta);
  ASSERT_GT(valido.size(), 600u * 1024);  // more than one block of the check
  std::string otraEtiqueta = valido;
  otraEtiqueta.replace(otraEtiqueta.find("<PmtMtd>DD</PmtMtd>"), 19, "<PmtMtd>XX</PmtMtd>");
  // A fault at the start and, behind it, more bytes than the check lets
  // wait: the writer is never held by a check that has ended.
  std::string faltaAlPrincipio = valido;
  faltaAlPrincipio.replace(faltaAlPrincipio.find("<MsgId>"), 7, "<MsgId>&nada;");
  for (int i = 0; i < 5; ++i) faltaAlPrincipio += faltaAlPrincipio;
  const struct {
    const char* caso;
    std::string documento;
    bool vale;
  } casos[] = {
      {"válido", valido, true},
      {"cortado", valido.substr(0, valido.size() / 2), false},
      {"fuera del esquema", otraEtiqueta, false},
      {"vacío", "", false},
      {"falta al principio", faltaAlPrincipio, false},
  };
  for (const auto& c : casos) {
    for (size_t pieza : {size_t{1} << 20, size_t{777}}) {
      SCOPED_TRACE(std::string(c.caso) + " " + std::to_string(pieza));
      ValidacionSepaEnCurso v;
      for (size_t i = 0; i < c.documento.size(); i += pieza)
        v.Anadir(c.documento.data() + i, std::min(pieza, c.documento.size() - i));
      const wxString r = v.Terminar();
      EXPECT_EQ(r.empty(), c.vale) << r;
      EXPECT_EQ(v.Terminar(), r);  // asked again, the same answer
    }
  }
  {
    ValidacionSepaEnCurso abandonada;
    abandonada.Anadir(valido.data(), valido.size() / 3);
  }
}

namespace {

int LineaDe(const std::string& f, size_t posicion) {
  return 1 + static_cast<int>(std::count(f.begin(), f.begin() + static_cast<std::ptrdiff_t>(posicion), '\n'));
}

// The check of a document handed over in pieces of `pieza` bytes.
std::string ValidarEnPiezas(const std::string& documento, size_t pieza) {
  ValidacionSepaEnCurso v;
  for (size_t i = 0; i < documento.size(); i += pieza) v.Anadir(documento.data() + i, std::min(pieza, documento.size() - i));
  return v.Terminar().utf8_string();
}

}  // namespace

// A fault anywhere in a long file, header, a block's opening or any
// transaction, is found by the check as the file is written as the check of
// the written file finds it; a fault of the syntax, with the line of the
// file it is on. A block without transactions, or no block at all, is
// refused as the schema refuses them.
TEST(FicheroSepa, ComprobacionDeTodoElDocumento) {
  prueba::RecibosEnMemoria origen;
  for (int i = 0; i < 4000; ++i) {
    DatosReciboSepa d = prueba::Recibo(i + 1, wxString::FromUTF8("Peña & Cía <S.L.>"), 5 + i);
    (i % 3 ? origen.recurrentes : origen.primeros).push_back(d);
  }
  FicheroSepa fichero(prueba::Acreedor(), prueba::MomentoFijo(), COleDateTime(2014, 3, 20, 0, 0, 0), origen);
  wxString error;
  const fs::path ruta = Ruta("todo.xml");
  ASSERT_TRUE(fichero.Escribir(W(ruta), error) && fichero.PonerEnSuSitio(error)) << error;
  const std::string valido = prueba::LeerFicheroBinario(ruta);
  ASSERT_GT(valido.size(), 4u << 20);  // many of the blocks the file is written in
  EXPECT_EQ(ValidarEnPiezas(valido, 256u << 10), "");
  // The transactions of the second block, all of them.
  const size_t segundas = valido.find("  <DrctDbtTxInf>", valido.rfind(" <PmtInf>"));

  const struct {
    const char* caso;
    std::string buscado;
    size_t desde;
    const char* puesto;
  } fallos[] = {
      {"cabecera", "<NbOfTxs>4000</NbOfTxs>", 0, "<Malo>x</Malo>"},
      {"apertura del segundo bloque", "<PmtMtd>DD</PmtMtd>", valido.find("<PmtMtd>") + 1, "<Malo>x</Malo>"},
      {"primera transacción", "<Cd>RENT</Cd>", 0, "<Malo>x</Malo>"},
      {"transacción de en medio", "<Cd>RENT</Cd>", valido.size() / 2, "<Malo>x</Malo>"},
      {"última transacción", "<Cd>RENT</Cd>", valido.rfind("<Cd>RENT</Cd>"), "<Malo>x</Malo>"},
      {"sintaxis en la cabecera", "<NbOfTxs>4000", 0, "<NbOfTxs>&nada;"},
      {"sintaxis en el segundo bloque", "<PmtMtd>DD", valido.find("<PmtMtd>") + 1, "<PmtMtd>&nada;"},
      {"sintaxis en medio", "<Cd>RENT", valido.size() / 2, "<Cd>&nada;"},
      {"sintaxis al final", "<Cd>RENT", valido.rfind("<Cd>RENT</Cd>"), "<Cd>&nada;"},
      {"bloque sin transacciones", valido.substr(segundas, valido.rfind("    </PmtInf>") - segundas), 0, ""},
      {"ningún bloque", valido.substr(valido.find(" <PmtInf>"), valido.rfind("</CstmrDrctDbtInitn>") -
                                                                     valido.find(" <PmtInf>")),
       0, ""},
  };
  for (const auto& f : fallos) {
    SCOPED_TRACE(f.caso);
    const size_t donde = valido.find(f.buscado, f.desde);
    ASSERT_NE(donde, std::string::npos);
    std::string malo = valido;
    malo.replace(donde, f.buscado.size(), f.puesto);
    const fs::path rutaMala = Ruta("malo.xml");
    std::ofstream(rutaMala, std::ios::binary) << malo;
    const std::string todo = ValidarFicheroSepa(W(rutaMala)).utf8_string();
    ASSERT_NE(todo, "");
    for (size_t pieza : {size_t{256} << 10, size_t{777}}) {
      const std::string escrito = ValidarEnPiezas(malo, pieza);
      if (std::string(f.puesto).find("&nada;") == std::string::npos)
        EXPECT_EQ(escrito, todo) << pieza;
      else  // the whole file's check is told only that the file cannot be read
        EXPECT_EQ(escrito, "línea " + std::to_string(LineaDe(malo, donde)) + ": Entity 'nada' not defined")
            << pieza;
    }
  }
}
