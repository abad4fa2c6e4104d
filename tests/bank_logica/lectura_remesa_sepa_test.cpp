// A SEPA file read back: what the program wrote comes back whole (its
// header, its batches' dates, each debit's receipt and amount); what is not
// a direct-debit document of the schema is refused with the reason,
// without reading anything but its own bytes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bank/lectura_remesa_sepa.h"
#include "sepa_prueba.h"
#include "valores_prueba.h"

namespace {

namespace fs = std::filesystem;
using prueba::EurosDecimales;
using prueba::W;

// The reader of `datos`, a block of at most `largo` bytes at a time.
LeerDocumento DesdeTexto(const std::string& datos) {
  // The position is held through a shared pointer because a lambda's captures are const and
  // because copies of the reader must go on from the same place. The text is captured by value, so
  // the reader may outlive the string it was made from.
  auto leido = std::make_shared<size_t>(0);
  return [datos, leido](char* destino, int largo) {
    // At the end of the data the minimum is 0, and so is the returned count, which tells the
    // reader there is no more. With 10 bytes and blocks of 4 the calls return 4, 4, 2 and 0.
    const size_t n = std::min(datos.size() - *leido, static_cast<size_t>(largo));
    std::memcpy(destino, datos.data() + *leido, n);
    *leido += n;
    return static_cast<int>(n);
  };
}

TEST(LecturaRemesaSepa, LoQueEscribeElProgramaSeLeeEntero) {
  prueba::RecibosEnMemoria origen;
  origen.primeros = {prueba::Recibo(7, "ANA", 12.34)};
  // The reference 5000000001 does not fit in 32 bits, and 0.01 is the smallest amount.
  origen.recurrentes = {prueba::Recibo(5000000001L, "LUIS", 0.01), prueba::Recibo(9, "EVA", 1234567.5)};
  const COleDateTime cobro(2014, 3, 20, 0, 0, 0);
  FicheroSepa fichero(prueba::Acreedor(), prueba::MomentoFijo(), cobro, origen);
  wxString error;
  // The order matters: the data are checked, the file is written, and only after PonerEnSuSitio is
  // it read at its final path.
  ASSERT_TRUE(fichero.Comprobar(error)) << error;
  const fs::path ruta = prueba::CarpetaTemporal() / "leida.xml";
  ASSERT_TRUE(fichero.Escribir(W(ruta), error)) << error;
  ASSERT_TRUE(fichero.PonerEnSuSitio(error)) << error;

  RemesaSepaLeida leida;
  ASSERT_TRUE(LeerRemesaSepa(DesdeTexto(prueba::LeerFicheroBinario(ruta)), leida, error)) << error;
  EXPECT_EQ(leida.idMensaje, fichero.IdMensaje().utf8_string());
  EXPECT_EQ(leida.numero, 3);
  EXPECT_EQ(leida.centimos, 1234 + 1 + 123456750);
  // One date for each batch, not for each debit: the first-time debit makes one batch and the two
  // recurring ones the other.
  EXPECT_EQ(leida.fechasCobro, (std::vector<std::string>{"2014-03-20", "2014-03-20"}));
  ASSERT_EQ(leida.adeudos.size(), 3u);
  EXPECT_EQ(leida.adeudos[0].ref, 7);
  EXPECT_EQ(leida.adeudos[0].centimos, 1234);
  EXPECT_EQ(leida.adeudos[1].ref, 5000000001LL);
  EXPECT_EQ(leida.adeudos[1].centimos, 1);
  EXPECT_EQ(leida.adeudos[2].ref, 9);
  EXPECT_EQ(leida.adeudos[2].centimos, 123456750);
}

TEST(LecturaRemesaSepa, LoQueNoEsUnAdeudoDelEsquemaSeRechaza) {
  const fs::path tuberia = prueba::CarpetaTemporal() / "tuberia";
  // Opening a pipe for reading blocks while nobody writes to it, so a reader that followed the
  // external entity would hang the test here instead of passing it.
  ASSERT_EQ(::mkfifo(tuberia.c_str(), 0600), 0);
  const struct {
    const char* caso;
    std::string texto;
  } casos[] = {
      {"vacio", ""},
      {"un texto", "GNU GENERAL PUBLIC LICENSE\nVersion 3\n"},
      {"otro documento XML", "<?xml version=\"1.0\"?><Document><Otro/></Document>"},
      {"sin su espacio de nombres", "<Document><CstmrDrctDbtInitn/></Document>"},
      {"una entidad que se lee de una tuberia",
       "<?xml version=\"1.0\"?><!DOCTYPE Document [<!ENTITY e SYSTEM \"" + tuberia.string() +
           "\">]><Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.008.001.02\">&e;</Document>"},
      {"entidades que se multiplican",
       "<?xml version=\"1.0\"?><!DOCTYPE D [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;\">"
       "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]><D>&c;&c;&c;&c;</D>"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    RemesaSepaLeida leida;
    wxString error;
    EXPECT_FALSE(LeerRemesaSepa(DesdeTexto(c.texto), leida, error));
    EXPECT_FALSE(error.empty());
  }
  // A reader that fails stops the reading.
  RemesaSepaLeida leida;
  wxString error;
  // The count -1 is the failure of the source, distinct from the 0 that ends the data.
  EXPECT_FALSE(LeerRemesaSepa([](char*, int) { return -1; }, leida, error));
  EXPECT_TRUE(fs::is_fifo(tuberia));
}

TEST(LecturaRemesaSepa, ImportesEIdentificadores) {
  // -1 marks an amount that is refused. Decimals beyond the second are accepted only as zeros, so
  // "10.000" is 1000 cents and "10.005" is refused rather than rounded. Sixteen whole digits still
  // pass and seventeen do not.
  const struct {
    const char* texto;
    std::int64_t centimos;
  } importes[] = {{"10.00", 1000},  {"0.01", 1},      {"10", 1000},  {"10.5", 1050},   {"10.000", 1000},
                  {"+3.20", 320},   {".5", 50},       {"10.005", -1}, {"-1.00", -1},    {"1,00", -1},
                  {"", -1},         {".", -1},        {"1e3", -1},   {"9999999999999999.99", 999999999999999999},
                  {"12345678901234567", -1}};
  for (const auto& i : importes) EXPECT_EQ(CentimosDeImporteSepa(i.texto), i.centimos) << i.texto;
  // The reference is the first sixteen characters, all digits, and what follows is ignored:
  // "0000000000000007" and then more digits gives 7. Fifteen digits, or a letter among the
  // sixteen, give -1.
  const struct {
    const char* texto;
    long long ref;
  } identificadores[] = {{"0000000000000007201403151230450004", 7},
                         {"0000005000000001", 5000000001LL},
                         {"000000000000007", -1},
                         {"00000000000000x7201403", -1},
                         {"NOTPROVIDED", -1}};
  for (const auto& i : identificadores) EXPECT_EQ(RefDeIdentificadorSepa(i.texto), i.ref) << i.texto;
}

}  // namespace
