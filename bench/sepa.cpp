// Speed of a SEPA direct-debit file of 100 000 debits, checked, written and
// validated against the schema before it is put in place, against two
// writers of the same data that neither check nor validate:
//   - a plain writer, as one would write it by hand: the values escaped and
//     appended to a buffer, written out (target: the program within 2x);
//   - libxml2 building the same tree and saving it.
#include <benchmark/benchmark.h>
#include <libxml/tree.h>
#include <stdlib.h>

#include <cstdlib>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bank/esquema_sepa.h"
#include "bank/fichero_sepa.h"
#include "common/moneda.h"

namespace {

constexpr int ADEUDOS = 100000;

std::string Carpeta() {
  static std::string carpeta = [] {
    char plantilla[] = "/tmp/bench_sepa_XXXXXX";
    const char* c = mkdtemp(plantilla);
    return std::string(c ? c : "/tmp");
  }();
  return carpeta;
}

double Segundos(std::chrono::steady_clock::time_point desde) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

// Debit i, the same every time it is asked for; the first half are first
// collections.
DatosReciboSepa Adeudo(int i) {
  static const char* const nombres[] = {"Muñoz Ibáñez, José", "Pérez & Hijos S.L.", "O'Neill Ltd",
                                        "Comunidad de Propietarios Calle Mayor 5"};
  DatosReciboSepa d;
  d.ref = i + 1;
  // Built without the formatting machinery: the data's source is not what
  // is measured.
  const std::string numero = std::to_string(i);
  d.codref = wxString::FromAscii(("MANDATO" + std::string(numero.size() < 6 ? 6 - numero.size() : 0, '0') + numero).c_str());
  d.nom_arrendatario = wxString::FromUTF8(nombres[i % 4]);
  d.direccion = "CALLE MAYOR";
  d.piso = wxString::FromAscii(std::to_string(i % 90).c_str());
  d.localidad = "MADRID";
  d.doc_arrendatario_num = "12.345.678-Z";
  d.fecha_facturacion = COleDateTime(2024, 3, 1, 0, 0, 0);
  d.renta = COleCurrency::DesdeDiezmilesimas(100000 + i * 37);
  d.iva = COleCurrency::DesdeDiezmilesimas(21000);
  d.numero_recibo = i + 1;
  d.banco = "0049";
  d.sucursal = "1500";
  d.dc = "05";
  d.ccc = "1234567892";
  d.tipoPersona = i % 2;
  d.fecha_FirmaSEPA = COleDateTime(2015, 6, 1, 0, 0, 0);
  CompletarDatosReciboSepa(d);
  return d;
}

class AdeudosGenerados : public OrigenRecibosSepa {
 public:
  bool Recorrer(int secuencia, const Cada& cada, wxString&) override {
    const int desde = secuencia == kSecuenciaPrimera ? 0 : ADEUDOS / 2;
    for (int i = desde; i < desde + ADEUDOS / 2; ++i)
      if (!cada(Adeudo(i))) break;
    return true;
  }
};

DatosAcreedorSepa Acreedor() {
  DatosAcreedorSepa a;
  a.nombre = "ALQUILERES DEL NORTE S.L.";
  a.nif = "B12345678";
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

// The program's way: check, write to a temporary file, validate, rename.
double FicheroPrograma(bool* valido) {
  const auto t0 = std::chrono::steady_clock::now();
  AdeudosGenerados origen;
  FicheroSepa fichero(Acreedor(), COleDateTime::GetCurrentTime(), COleDateTime(2024, 3, 8, 0, 0, 0),
                      origen);
  wxString error;
  const bool comprobado = fichero.Comprobar(error);
  const double tComprobar = Segundos(t0);
  *valido = comprobado && fichero.Escribir(Carpeta() + "/programa.xml", error) &&
            fichero.PonerEnSuSitio(error);
  // BENCH_SEPA_FASES=1 tells the time of the check and of the writing.
  if (std::getenv("BENCH_SEPA_FASES"))
    std::fprintf(stderr, "comprobar %.3f s, escribir y validar %.3f s\n", tComprobar, Segundos(t0) - tComprobar);
  if (!*valido) std::fprintf(stderr, "%s\n", error.utf8_string().c_str());
  return Segundos(t0);
}

xmlNode* Hijo(xmlNode* padre, xmlNs* ns, const char* nombre, const std::string& valor = std::string()) {
  return xmlNewTextChild(padre, ns, BAD_CAST nombre, valor.empty() ? nullptr : BAD_CAST valor.c_str());
}

std::string U8(const wxString& s) { return s.utf8_string(); }

// libxml2 alone: the same elements and values as a tree, saved to a file.
double FicheroLibxml2() {
  const auto t0 = std::chrono::steady_clock::now();
  const DatosAcreedorSepa a = Acreedor();
  xmlDoc* doc = xmlNewDoc(BAD_CAST "1.0");
  xmlNode* raiz = xmlNewNode(nullptr, BAD_CAST "Document");
  xmlNs* ns = xmlNewNs(raiz, BAD_CAST "urn:iso:std:iso:20022:tech:xsd:pain.008.001.02", nullptr);
  xmlSetNs(raiz, ns);
  xmlNewNs(raiz, BAD_CAST "http://www.w3.org/2001/XMLSchema-instance", BAD_CAST "xsi");
  xmlDocSetRootElement(doc, raiz);
  xmlNode* mensaje = Hijo(raiz, ns, "CstmrDrctDbtInitn");
  xmlNode* cab = Hijo(mensaje, ns, "GrpHdr");
  Hijo(cab, ns, "MsgId", "PRE20240308120000453590000000000002");
  Hijo(cab, ns, "CreDtTm", "2024-03-08T12:00:00");
  Hijo(cab, ns, "NbOfTxs", std::to_string(ADEUDOS));
  Hijo(cab, ns, "CtrlSum", "123456789.00");
  xmlNode* parte = Hijo(cab, ns, "InitgPty");
  Hijo(parte, ns, "Nm", U8(a.nombre));
  Hijo(Hijo(Hijo(Hijo(parte, ns, "Id"), ns, "OrgId"), ns, "Othr"), ns, "Id", "ES97000B12345678");
  for (int lote = 0; lote < 2; ++lote) {
    xmlNode* pago = Hijo(mensaje, ns, "PmtInf");
    Hijo(pago, ns, "PmtInfId", "PRE20240308120000453590000000000003");
    Hijo(pago, ns, "PmtMtd", "DD");
    Hijo(pago, ns, "BtchBookg", "true");
    Hijo(pago, ns, "NbOfTxs", std::to_string(ADEUDOS / 2));
    Hijo(pago, ns, "CtrlSum", "61728394.50");
    xmlNode* tipo = Hijo(pago, ns, "PmtTpInf");
    Hijo(Hijo(tipo, ns, "SvcLvl"), ns, "Cd", "SEPA");
    Hijo(Hijo(tipo, ns, "LclInstrm"), ns, "Cd", "CORE");
    Hijo(tipo, ns, "SeqTp", lote == 0 ? "FRST" : "RCUR");
    Hijo(Hijo(tipo, ns, "CtgyPurp"), ns, "Cd", "TRAD");
    Hijo(pago, ns, "ReqdColltnDt", "2024-03-08");
    xmlNode* cdtr = Hijo(pago, ns, "Cdtr");
    Hijo(cdtr, ns, "Nm", U8(a.nombre));
    xmlNode* dir = Hijo(cdtr, ns, "PstlAdr");
    Hijo(dir, ns, "Ctry", "ES");
    Hijo(dir, ns, "AdrLine", "CALLE MAYOR 5 28001 MADRID");
    xmlNode* cuenta = Hijo(pago, ns, "CdtrAcct");
    Hijo(Hijo(cuenta, ns, "Id"), ns, "IBAN", "ES9121000418450200051332");
    Hijo(cuenta, ns, "Ccy", "EUR");
    Hijo(Hijo(Hijo(pago, ns, "CdtrAgt"), ns, "FinInstnId"), ns, "BIC", "CAIXESBBXXX");
    Hijo(pago, ns, "ChrgBr", "SLEV");
    for (int i = lote * ADEUDOS / 2; i < (lote + 1) * ADEUDOS / 2; ++i) {
      const DatosReciboSepa d = Adeudo(i);
      xmlNode* tx = Hijo(pago, ns, "DrctDbtTxInf");
      const std::string id = std::to_string(1000000000000000LL + d.ref) + "2024030812000045359";
      xmlNode* pmtId = Hijo(tx, ns, "PmtId");
      Hijo(pmtId, ns, "InstrId", id);
      Hijo(pmtId, ns, "EndToEndId", id);
      xmlNode* importe = Hijo(tx, ns, "InstdAmt", U8(FormatearImportePunto(ImporteAdeudo(d))));
      xmlNewProp(importe, BAD_CAST "Ccy", BAD_CAST "EUR");
      xmlNode* ddt = Hijo(tx, ns, "DrctDbtTx");
      xmlNode* mandato = Hijo(ddt, ns, "MndtRltdInf");
      Hijo(mandato, ns, "MndtId", U8(d.codref));
      Hijo(mandato, ns, "DtOfSgntr", "2015-06-01");
      Hijo(mandato, ns, "AmdmntInd", "false");
      xmlNode* othr = Hijo(Hijo(Hijo(Hijo(ddt, ns, "CdtrSchmeId"), ns, "Id"), ns, "PrvtId"), ns, "Othr");
      Hijo(othr, ns, "Id", "ES97000B12345678");
      Hijo(Hijo(othr, ns, "SchmeNm"), ns, "Prtry", "SEPA");
      Hijo(Hijo(Hijo(tx, ns, "DbtrAgt"), ns, "FinInstnId"), ns, "BIC", U8(d.bic));
      xmlNode* dbtr = Hijo(tx, ns, "Dbtr");
      Hijo(dbtr, ns, "Nm", U8(d.nom_arrendatario));
      xmlNode* dirD = Hijo(dbtr, ns, "PstlAdr");
      Hijo(dirD, ns, "Ctry", "ES");
      Hijo(dirD, ns, "AdrLine", U8(d.direccion + " " + d.piso));
      Hijo(dirD, ns, "AdrLine", U8(" " + d.localidad));
      xmlNode* othrD = Hijo(Hijo(Hijo(dbtr, ns, "Id"), ns, d.tipoPersona == 0 ? "OrgId" : "PrvtId"), ns, "Othr");
      Hijo(othrD, ns, "Id", "12345678Z");
      Hijo(Hijo(othrD, ns, "SchmeNm"), ns, "Prtry", "SEPA");
      Hijo(Hijo(Hijo(tx, ns, "DbtrAcct"), ns, "Id"), ns, "IBAN", U8(IbanDeudor(d)));
      Hijo(Hijo(tx, ns, "Purp"), ns, "Cd", "RENT");
      Hijo(Hijo(tx, ns, "RmtInf"), ns, "Ustrd",
           U8(wxString::Format("Alquiler:3/2024:%s %s:Factura num:%ld,IVA 2,10", d.direccion, d.piso,
                               d.numero_recibo)));
    }
  }
  const int escrito = xmlSaveFormatFileEnc((Carpeta() + "/libxml2.xml").c_str(), doc, "utf-8", 1);
  xmlFreeDoc(doc);
  if (escrito < 0) std::fprintf(stderr, "libxml2 no pudo guardar el fichero\n");
  return Segundos(t0);
}

// XML text of a value: the five characters the syntax reserves as entities.
void Escapar(std::string& s, const std::string& valor) {
  for (char c : valor) {
    switch (c) {
      case '&': s += "&amp;"; break;
      case '<': s += "&lt;"; break;
      case '>': s += "&gt;"; break;
      case '"': s += "&quot;"; break;
      case '\'': s += "&apos;"; break;
      default: s += c;
    }
  }
}

void Elemento(std::string& s, const char* etiqueta, const std::string& valor) {
  s += '<';
  s += etiqueta;
  s += '>';
  Escapar(s, valor);
  s += "</";
  s += etiqueta;
  s += ">\n";
}

// A plain writer: the same elements and values appended to a buffer and
// written out, with no checks and no validation.
double FicheroSencillo() {
  const auto t0 = std::chrono::steady_clock::now();
  const DatosAcreedorSepa a = Acreedor();
  std::string s;
  s.reserve(8u << 20);
  std::FILE* f = std::fopen((Carpeta() + "/sencillo.xml").c_str(), "wb");
  if (!f) return 0;
  auto volcar = [&] {
    std::fwrite(s.data(), 1, s.size(), f);
    s.clear();
  };
  s += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.008.001.02\" "
       "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n<CstmrDrctDbtInitn>\n<GrpHdr>\n";
  Elemento(s, "MsgId", "PRE20240308120000453590000000000002");
  Elemento(s, "CreDtTm", "2024-03-08T12:00:00");
  Elemento(s, "NbOfTxs", std::to_string(ADEUDOS));
  Elemento(s, "CtrlSum", "123456789.00");
  s += "<InitgPty>\n";
  Elemento(s, "Nm", U8(a.nombre));
  s += "<Id><OrgId><Othr>\n";
  Elemento(s, "Id", "ES97000B12345678");
  s += "</Othr></OrgId></Id>\n</InitgPty>\n</GrpHdr>\n";
  for (int lote = 0; lote < 2; ++lote) {
    s += "<PmtInf>\n";
    Elemento(s, "PmtInfId", "PRE20240308120000453590000000000003");
    s += "<PmtMtd>DD</PmtMtd>\n<BtchBookg>true</BtchBookg>\n";
    Elemento(s, "NbOfTxs", std::to_string(ADEUDOS / 2));
    Elemento(s, "CtrlSum", "61728394.50");
    s += "<PmtTpInf>\n<SvcLvl><Cd>SEPA</Cd></SvcLvl>\n<LclInstrm><Cd>CORE</Cd></LclInstrm>\n";
    Elemento(s, "SeqTp", lote == 0 ? "FRST" : "RCUR");
    s += "<CtgyPurp><Cd>TRAD</Cd></CtgyPurp>\n</PmtTpInf>\n";
    Elemento(s, "ReqdColltnDt", "2024-03-08");
    s += "<Cdtr>\n";
    Elemento(s, "Nm", U8(a.nombre));
    s += "<PstlAdr>\n<Ctry>ES</Ctry>\n";
    Elemento(s, "AdrLine", "CALLE MAYOR 5 28001 MADRID");
    s += "</PstlAdr>\n</Cdtr>\n<CdtrAcct>\n<Id>\n";
    Elemento(s, "IBAN", "ES9121000418450200051332");
    s += "</Id>\n<Ccy>EUR</Ccy>\n</CdtrAcct>\n<CdtrAgt><FinInstnId>\n";
    Elemento(s, "BIC", "CAIXESBBXXX");
    s += "</FinInstnId></CdtrAgt>\n<ChrgBr>SLEV</ChrgBr>\n";
    char texto[200];
    for (int i = lote * ADEUDOS / 2; i < (lote + 1) * ADEUDOS / 2; ++i) {
      const DatosReciboSepa d = Adeudo(i);
      const std::string id = std::to_string(1000000000000000LL + d.ref) + "2024030812000045359";
      s += "<DrctDbtTxInf>\n<PmtId>\n";
      Elemento(s, "InstrId", id);
      Elemento(s, "EndToEndId", id);
      s += "</PmtId>\n<InstdAmt Ccy=\"EUR\">";
      const COleCurrency importe = ImporteAdeudo(d);
      std::snprintf(texto, sizeof texto, "%lld.%02lld", static_cast<long long>(importe.m_cur / 10000),
                    static_cast<long long>(importe.m_cur / 100 % 100));
      s += texto;
      s += "</InstdAmt>\n<DrctDbtTx>\n<MndtRltdInf>\n";
      Elemento(s, "MndtId", U8(d.codref));
      Elemento(s, "DtOfSgntr", "2015-06-01");
      s += "<AmdmntInd>false</AmdmntInd>\n</MndtRltdInf>\n<CdtrSchmeId><Id><PrvtId><Othr>\n";
      Elemento(s, "Id", "ES97000B12345678");
      s += "<SchmeNm><Prtry>SEPA</Prtry></SchmeNm>\n</Othr></PrvtId></Id></CdtrSchmeId>\n</DrctDbtTx>\n";
      s += "<DbtrAgt><FinInstnId>\n";
      Elemento(s, "BIC", U8(d.bic));
      s += "</FinInstnId></DbtrAgt>\n<Dbtr>\n";
      Elemento(s, "Nm", U8(d.nom_arrendatario));
      s += "<PstlAdr>\n<Ctry>ES</Ctry>\n";
      Elemento(s, "AdrLine", U8(d.direccion + " " + d.piso));
      Elemento(s, "AdrLine", U8(" " + d.localidad));
      s += "</PstlAdr>\n<Id>";
      s += d.tipoPersona == 0 ? "<OrgId>" : "<PrvtId>";
      s += "<Othr>\n";
      Elemento(s, "Id", "12345678Z");
      s += "<SchmeNm><Prtry>SEPA</Prtry></SchmeNm>\n</Othr>";
      s += d.tipoPersona == 0 ? "</OrgId>" : "</PrvtId>";
      s += "</Id>\n</Dbtr>\n<DbtrAcct><Id>\n";
      Elemento(s, "IBAN", U8(IbanDeudor(d)));
      s += "</Id></DbtrAcct>\n<Purp><Cd>RENT</Cd></Purp>\n<RmtInf>\n";
      std::snprintf(texto, sizeof texto, "Alquiler:3/2024:%s %s:Factura num:%ld,IVA 2,10",
                    U8(d.direccion).c_str(), U8(d.piso).c_str(), d.numero_recibo);
      Elemento(s, "Ustrd", texto);
      s += "</RmtInf>\n</DrctDbtTxInf>\n";
      if (s.size() > (4u << 20)) volcar();
    }
    s += "</PmtInf>\n";
  }
  s += "</CstmrDrctDbtInitn>\n</Document>";
  volcar();
  std::fclose(f);
  return Segundos(t0);
}

void BM_FicheroPrograma(benchmark::State& state) {
  bool valido = false;
  for (auto _ : state) state.SetIterationTime(FicheroPrograma(&valido));
  if (!valido) state.SkipWithError("el fichero no se pudo generar");
  state.counters["adeudos/s"] = benchmark::Counter(ADEUDOS, benchmark::Counter::kIsIterationInvariantRate);
}
void BM_FicheroLibxml2(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(FicheroLibxml2());
  state.counters["adeudos/s"] = benchmark::Counter(ADEUDOS, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_FicheroSencillo(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(FicheroSencillo());
  state.counters["adeudos/s"] = benchmark::Counter(ADEUDOS, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_FicheroPrograma)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FicheroSencillo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FicheroLibxml2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

template <class F>
double Mejor(F f, int veces) {
  double m = 1e9;
  for (int i = 0; i < veces; ++i) m = std::min(m, f());
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  // The counter of message identifiers is a user setting: keep it off the
  // user's own file.
  setenv("XDG_CONFIG_HOME", Carpeta().c_str(), 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  bool valido = false;
  const double programa = Mejor([&] { return FicheroPrograma(&valido); }, 3);
  const double sencillo = Mejor(FicheroSencillo, 3);
  const double libxml2 = Mejor(FicheroLibxml2, 3);
  const std::string error = ValidarFicheroSepa(wxString::FromUTF8(Carpeta() + "/programa.xml")).utf8_string();
  std::printf("fichero SEPA de %d adeudos: programa (comprobado, escrito y validado) %.3f s%s\n", ADEUDOS,
              programa, valido && error.empty() ? "" : " FICHERO NO VALIDO");
  std::printf("  escritor sencillo (sin comprobar ni validar) %.3f s: razon %.2f (objetivo <= 2)\n", sencillo,
              programa / sencillo);
  std::printf("  libxml2 (arbol guardado, sin comprobar ni validar) %.3f s: razon %.2f\n", libxml2,
              programa / libxml2);
  std::filesystem::remove_all(Carpeta());
  benchmark::Shutdown();
  return 0;
}
