// The record of the SEPA files on a real database file, read as a file
// that anyone may hand the user: what a pending record settles, which files
// it may remove and which receipts it may mark.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "base_prueba.h"
#include "billing/remesa_sepa.h"
#include "db/estados_recibo.h"
#include "entorno_prueba.h"
#include "platform/resumen_sha256.h"

namespace {

namespace fs = std::filesystem;
using prueba::W;

const COleDateTime kCobro(2024, 3, 11, 0, 0, 0);

void Escribir(const fs::path& ruta, const std::string& datos) {
  std::ofstream(ruta, std::ios::binary | std::ios::trunc) << datos;
}

std::string Resumen(const std::string& datos) {
  ResumenSha256 r;
  r.Anadir(datos.data(), datos.size());
  return r.Terminar();
}

// What a run writes: the header with its message identifier, then its debits.
std::string Documento(const std::string& idMensaje) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Document>\r\n<CstmrDrctDbtInitn>\r\n <GrpHdr>\r\n  <MsgId>" +
         idMensaje + "</MsgId>\r\n </GrpHdr>\r\n</CstmrDrctDbtInitn>\r\n</Document>";
}

class RemesaSepa : public ::testing::Test {
 public:
  void SetUp() override {
    carpeta = fs::canonical(prueba::CarpetaTemporal()) / "banco";
    fs::create_directories(carpeta);
  }

  // A client and its March receipt in that state; the receipt's key.
  long long Recibo(long estado, long long ref = 0) {
    db.Execute("INSERT INTO inmueble (nom_arrendatario, iSPrimero) VALUES ('CLIENTE', 1)");
    const long long cliente = db.UltimaClaveInsertada();
    db.Execute("INSERT INTO recibo (ref, ref_inmueble, nom_arrendatario, estado, renta, iban) VALUES (?, ?, "
               "'CLIENTE', ?, 100000, 'XX00')",
               {ref ? COleVariant(ref) : COleVariant(), COleVariant(cliente), COleVariant(estado)});
    return db.UltimaClaveInsertada();
  }
  std::vector<long long> Recibos(long estado, int n) {
    std::vector<long long> r;
    db.BeginTrans();
    for (int i = 0; i < n; ++i) r.push_back(Recibo(estado));
    db.CommitTrans();
    return r;
  }

  // A pending record of a run, as the run notes it: `recibos`, the file's
  // path, message identifier and temporary, the digest and length of
  // `documento` when given, and how many of them went as first debits.
  std::int64_t Pendiente(const std::vector<long long>& recibos, const fs::path& fichero, const std::string& id,
                         const wxString& temporal = wxString(), const std::string* documento = nullptr,
                         size_t primeros = SIZE_MAX) {
    db.Execute("DELETE FROM emision_recibo");
    for (long long r : recibos)
      db.Execute("INSERT INTO emision_recibo (ref, nom_arrendatario) VALUES (?, 'CLIENTE')", {COleVariant(r)});
    const std::vector<long> refs(recibos.begin(), recibos.end());
    const std::int64_t ref = AnotarRemesa(&db, W(fichero), wxString::FromUTF8(id), temporal, refs,
                                          std::vector<wxString>(refs.size(), "ES91"), prueba::Euros(1000), kCobro,
                                          primeros);
    if (documento) AnotarResumenRemesa(&db, ref, Resumen(*documento), static_cast<long long>(documento->size()));
    return ref;
  }

  long Estado(long long ref) {
    return prueba::Valor(db, "SELECT estado FROM recibo WHERE ref=?", {COleVariant(ref)}).ComoLong();
  }
  long Contar(const wxString& sql) { return prueba::Valor(db, sql).ComoLong(); }
  // The states of every receipt, in key order.
  wxString Estados() {
    return prueba::Valor(db, "SELECT group_concat(coalesce(estado, 'N')) FROM (SELECT estado FROM recibo ORDER BY ref)")
        .ComoTexto();
  }

  std::vector<wxString> Resolver() {
    std::vector<wxString> textos = ResolverRemesasPendientes(&db);
    EXPECT_LE(textos.size(), 1u);
    return textos;
  }

  prueba::BasePrueba base{"remesa.lmb"};
  CDaoDatabase& db = *base.Db();
  fs::path carpeta;
};

// A record is data from outside. Whatever paths it names (as the file or as
// its temporary: another folder, a link, a folder reached through a link, a
// relative path, a journal, a FIFO), opening settles it without removing
// any file but a temporary of its own run, and without waiting.
TEST_F(RemesaSepa, UnRegistroAjenoNoBorraNadaMasQueSuTemporal) {
  const fs::path casa = fs::canonical(prueba::CarpetaTemporal()) / "casa";
  fs::create_directories(casa / "tesis");
  fs::create_directory_symlink(casa, carpeta / "atajo");
  // What a user keeps, each named as a temporary of some file is.
  const std::map<fs::path, std::string> ajenos = {
      {casa / "tesis" / ".tesis.odt-Ab12Cd", "borrador de la tesis"},
      {casa / "tesis" / ".tesis.odt-Ab12Cd-journal", "diario"},
      {casa / ".nota-Xy34Zw", "nota escondida"},
      {casa / "tesis.odt", "la tesis"},
      {carpeta / ".Dom_SEPA.xml-Qw12Er", "<MsgId>OTRA</MsgId>"},
  };
  for (const auto& [ruta, datos] : ajenos) Escribir(ruta, datos);
  fs::create_symlink(casa / "tesis.odt", carpeta / ".enlace.xml-Ab12Cd");
  ASSERT_EQ(::mkfifo((carpeta / ".fifo.xml-Ab12Cd").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((carpeta / "fifo.xml").c_str(), 0600), 0);
  // The temporaries the runs themselves noted: the header of their run, or
  // nothing yet.
  const std::string propio = Documento("PROPIO");
  Escribir(carpeta / ".Dom_SEPA.xml-Ab12Cd", propio.substr(0, propio.find("</GrpHdr>")));
  Escribir(carpeta / ".vacio.xml-Ab12Cd", "");

  const long long recibo = Recibo(kEstadoSinEspecificar);
  const struct {
    fs::path fichero;
    std::string id;
    std::string temporal;
  } registros[] = {
      {casa / "tesis" / "tesis.odt", "PRE1", (casa / "tesis" / ".tesis.odt-Ab12Cd").string()},
      {casa / "tesis" / "tesis.odt", "PRE2", (casa / "tesis" / ".tesis.odt-Ab12Cd-journal").string()},
      {carpeta / "atajo" / "nota", "PRE3", (carpeta / "atajo" / ".nota-Xy34Zw").string()},
      {"tesis/tesis.odt", "PRE4", "tesis/.tesis.odt-Ab12Cd"},
      {carpeta / "x.xml", "PRE5", (carpeta / "atajo" / ".." / "banco" / ".Dom_SEPA.xml-Qw12Er").string()},
      {carpeta / "x.xml", "PRE6", (carpeta / ".enlace.xml-Ab12Cd").string()},
      {carpeta / "fifo.xml", "PRE7", (carpeta / ".fifo.xml-Ab12Cd").string()},
      {carpeta / "x.xml", "OTRA2", (carpeta / ".Dom_SEPA.xml-Qw12Er").string()},
      {casa / "tesis.odt", "PRE8", (casa / "tesis.odt").string()},
      {carpeta / "Dom_SEPA.xml", "PROPIO", (carpeta / ".Dom_SEPA.xml-Ab12Cd").string()},
      {carpeta / "vacio.xml", "PRE9", (carpeta / ".vacio.xml-Ab12Cd").string()},
  };
  for (const auto& r : registros) Pendiente({recibo}, r.fichero, r.id, wxString::FromUTF8(r.temporal));
  // Relative paths would be read from the folder above the user's.
  const fs::path antes = fs::current_path();
  fs::current_path(casa);
  const std::vector<wxString> textos = Resolver();
  fs::current_path(antes);

  for (const auto& [ruta, datos] : ajenos) EXPECT_EQ(prueba::LeerFicheroBinario(ruta), datos) << ruta;
  EXPECT_TRUE(fs::is_symlink(carpeta / ".enlace.xml-Ab12Cd"));
  EXPECT_TRUE(fs::is_fifo(carpeta / ".fifo.xml-Ab12Cd"));
  EXPECT_FALSE(fs::exists(carpeta / ".Dom_SEPA.xml-Ab12Cd"));
  EXPECT_FALSE(fs::exists(carpeta / ".vacio.xml-Ab12Cd"));
  // None was a file written in whole: every record goes, no receipt is marked.
  EXPECT_EQ(Estado(recibo), kEstadoSinEspecificar);
  EXPECT_EQ(Contar("SELECT count(*) FROM remesa_sepa"), 0);
  EXPECT_EQ(Contar("SELECT count(*) FROM remesa_sepa_recibo"), 0);
  ASSERT_EQ(textos.size(), 1u);
  EXPECT_NE(textos[0].find(wxString::FromUTF8("11 ficheros del banco no llegaron a generarse")), wxString::npos)
      << textos[0].utf8_string();
}

// Only the file the run wrote, byte for byte, completes its record. A file
// that merely carries the message identifier, one with a byte more or
// less, a FIFO, a folder or no file at all leave every receipt as it was.
TEST_F(RemesaSepa, SoloElFicheroEscritoByteAByteCompletaLaRemesa) {
  const std::string documento = Documento("EVILMSG");
  const struct {
    const char* caso;
    std::function<void(const fs::path&)> poner;
    bool completa;
  } casos[] = {
      {"ninguno", [](const fs::path&) {}, false},
      {"solo el MsgId", [](const fs::path& r) { Escribir(r, "<MsgId>EVILMSG</MsgId>"); }, false},
      {"un byte de mas", [&](const fs::path& r) { Escribir(r, documento + " "); }, false},
      {"un byte de menos", [&](const fs::path& r) { Escribir(r, documento.substr(1)); }, false},
      {"otro byte", [&](const fs::path& r) { Escribir(r, "X" + documento.substr(1)); }, false},
      {"fifo", [](const fs::path& r) { ASSERT_EQ(::mkfifo(r.c_str(), 0600), 0); }, false},
      {"carpeta", [](const fs::path& r) { fs::create_directory(r); }, false},
      {"el suyo", [&](const fs::path& r) { Escribir(r, documento); }, true},
      {"el suyo tras un enlace",
       [&](const fs::path& r) {
         Escribir(r.string() + ".real", documento);
         fs::create_symlink(r.string() + ".real", r);
       },
       true},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    db.Execute("UPDATE recibo SET estado=0");
    const std::vector<long long> recibos = Recibos(kEstadoSinEspecificar, 30);
    const fs::path ruta = carpeta / ("remesa" + std::to_string(++n) + ".xml");
    Pendiente(recibos, ruta, "EVILMSG", wxString(), &documento);
    c.poner(ruta);
    const std::vector<wxString> textos = Resolver();
    ASSERT_EQ(textos.size(), 1u);
    long enviados = 0;
    for (long long r : recibos) enviados += Estado(r) == kEstadoEnviadoAlCobro;
    EXPECT_EQ(enviados, c.completa ? 30 : 0);
    EXPECT_NE(textos[0].find(c.completa ? "ENVIADO AL COBRO" : wxString::FromUTF8("no llegó a generarse")),
              wxString::npos)
        << textos[0].utf8_string();
    EXPECT_EQ(Contar("SELECT count(*) FROM remesa_sepa WHERE estado=0"), 0);
  }
}

// A client's later first debits, which went in the recurring batch of their
// file, lose their first-debit mark with the file's marks, whether the run
// completes them or the next start does: sent again alone, they go as
// recurring ones. The one that went first keeps its mark.
TEST_F(RemesaSepa, LosPrimerosQueFueronRecurrentesDejanDeSerPrimeros) {
  const std::string documento = Documento("PRIMEROS");
  for (const bool trasUnaParada : {false, true}) {
    SCOPED_TRACE(trasUnaParada);
    db.Execute("INSERT INTO inmueble (nom_arrendatario, iSPrimero) VALUES ('ANA', 1)");
    const long long cliente = db.UltimaClaveInsertada();
    std::vector<long long> recibos;
    for (int i = 0; i < 3; ++i) {
      db.Execute("INSERT INTO recibo (ref_inmueble, nom_arrendatario, estado, renta, iSPrimero) VALUES (?, 'ANA', 0, "
                 "100000, 1)",
                 {COleVariant(cliente)});
      recibos.push_back(db.UltimaClaveInsertada());
    }
    const fs::path ruta = carpeta / (trasUnaParada ? "parada.xml" : "remesa.xml");
    const std::int64_t ref = Pendiente(recibos, ruta, "PRIMEROS", wxString(), &documento, 1);
    if (trasUnaParada) {
      Escribir(ruta, documento);
      ASSERT_EQ(Resolver().size(), 1u);
    } else {
      CompletarRemesa(&db, ref);
    }
    auto primero = [this](long long r) {
      return prueba::Valor(db, "SELECT iSPrimero FROM recibo WHERE ref=?", {COleVariant(r)}).ComoBool();
    };
    EXPECT_TRUE(primero(recibos[0]));
    EXPECT_FALSE(primero(recibos[1]));
    EXPECT_FALSE(primero(recibos[2]));
    for (long long r : recibos) EXPECT_EQ(Estado(r), kEstadoEnviadoAlCobro);
  }
}

// Marking a file's receipts changes exactly the receipts its record lists,
// or nothing: a receipt gone, listed twice, collected, returned or of an
// unknown state, or a list that is not the file's count, marks none and
// says so. Receipts of no state, sent, pending or doubtful are marked.
TEST_F(RemesaSepa, CompletarMarcaTodosLosRecibosONinguno) {
  const struct {
    const char* caso;
    std::function<std::int64_t(RemesaSepa&, std::vector<long long>&)> preparar;
    bool marca;
  } casos[] = {
      {"los de siempre",
       [](RemesaSepa& t, std::vector<long long>& r) {
         for (long e : {kEstadoSinEspecificar, kEstadoEnviadoAlCobro, kEstadoPendienteCobro, kEstadoDudosoCobro})
           r.push_back(t.Recibo(e));
         t.db.Execute("UPDATE recibo SET estado=NULL WHERE ref=?", {COleVariant(r[0])});
         return t.Pendiente(r, t.carpeta / "a.xml", "A");
       },
       true},
      {"uno cobrado",
       [](RemesaSepa& t, std::vector<long long>& r) {
         r = {t.Recibo(kEstadoSinEspecificar), t.Recibo(kEstadoCobrado)};
         return t.Pendiente(r, t.carpeta / "a.xml", "A");
       },
       false},
      {"uno devuelto",
       [](RemesaSepa& t, std::vector<long long>& r) {
         r = {t.Recibo(kEstadoDevuelto), t.Recibo(kEstadoSinEspecificar)};
         return t.Pendiente(r, t.carpeta / "a.xml", "A");
       },
       false},
      {"un estado desconocido",
       [](RemesaSepa& t, std::vector<long long>& r) {
         r = {t.Recibo(9), t.Recibo(kEstadoSinEspecificar)};
         return t.Pendiente(r, t.carpeta / "a.xml", "A");
       },
       false},
      {"uno que ya no existe",
       [](RemesaSepa& t, std::vector<long long>& r) {
         r = {t.Recibo(kEstadoSinEspecificar), t.Recibo(kEstadoSinEspecificar)};
         const std::int64_t ref = t.Pendiente(r, t.carpeta / "a.xml", "A");
         t.db.Execute("DELETE FROM recibo WHERE ref=?", {COleVariant(r[1])});
         return ref;
       },
       false},
      {"uno dos veces",
       [](RemesaSepa& t, std::vector<long long>& r) {
         r = {t.Recibo(kEstadoSinEspecificar), t.Recibo(kEstadoSinEspecificar)};
         const std::int64_t ref = t.Pendiente(r, t.carpeta / "a.xml", "A");
         t.db.Execute("UPDATE remesa_sepa_recibo SET ref_recibo=? WHERE ref_recibo=?", {COleVariant(r[0]), COleVariant(r[1])});
         return ref;
       },
       false},
      {"otra cuenta",
       [](RemesaSepa& t, std::vector<long long>& r) {
         r = {t.Recibo(kEstadoSinEspecificar), t.Recibo(kEstadoSinEspecificar)};
         const std::int64_t ref = t.Pendiente(r, t.carpeta / "a.xml", "A");
         t.db.Execute("UPDATE remesa_sepa SET numero=3 WHERE ref=?", {COleVariant(static_cast<long long>(ref))});
         return ref;
       },
       false},
      {"ya hecha",
       [](RemesaSepa& t, std::vector<long long>& r) {
         r = {t.Recibo(kEstadoSinEspecificar)};
         const std::int64_t ref = t.Pendiente(r, t.carpeta / "a.xml", "A");
         t.db.Execute("UPDATE remesa_sepa SET estado=? WHERE ref=?",
                      {COleVariant(kRemesaHecha), COleVariant(static_cast<long long>(ref))});
         return ref;
       },
       false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    db.Execute("DELETE FROM recibo");
    db.Execute("DELETE FROM remesa_sepa");
    db.Execute("DELETE FROM remesa_sepa_recibo");
    std::vector<long long> recibos;
    const std::int64_t ref = c.preparar(*this, recibos);
    const wxString antes = Estados();
    const long primeros = Contar("SELECT count(*) FROM inmueble WHERE iSPrimero<>0");
    if (c.marca) {
      CompletarRemesa(&db, ref);
      for (long long r : recibos) {
        EXPECT_EQ(Estado(r), kEstadoEnviadoAlCobro);
        EXPECT_EQ(prueba::Valor(db, "SELECT fecha_cobro FROM recibo WHERE ref=?", {COleVariant(r)}).ComoFecha(),
                  kCobro);
        EXPECT_EQ(prueba::Valor(db, "SELECT iban FROM recibo WHERE ref=?", {COleVariant(r)}).ComoTexto(), "ES91");
      }
      EXPECT_EQ(Contar("SELECT count(*) FROM remesa_sepa WHERE estado=1"), 1);
    } else {
      try {
        CompletarRemesa(&db, ref);
        ADD_FAILURE() << "marcó";
      } catch (const CDaoException& e) {
        EXPECT_NE(e.GetDescription().find("No se ha marcado ninguno"), wxString::npos) << e.GetDescription();
      }
      EXPECT_EQ(Estados(), antes);
      EXPECT_EQ(Contar("SELECT count(*) FROM inmueble WHERE iSPrimero<>0"), primeros);
      EXPECT_EQ(Contar("SELECT count(*) FROM recibo WHERE iban='ES91'"), 0);
    }
  }
}

// A file in place, byte for byte the run's, whose receipts were collected
// or returned meanwhile (or that a record lists so): none of them changes,
// the record goes, and the user is told not to send the file.
TEST_F(RemesaSepa, UnFicheroCompletoConRecibosCobradosNoLosMueve) {
  std::vector<long long> recibos = Recibos(kEstadoSinEspecificar, 30);
  for (long e : {kEstadoCobrado, kEstadoDevuelto})
    for (long long r : Recibos(e, 5)) recibos.push_back(r);
  const std::string documento = Documento("PRE1");
  const fs::path ruta = carpeta / "Dom_SEPA.xml";
  Escribir(ruta, documento);
  Pendiente(recibos, ruta, "PRE1", wxString(), &documento);
  const wxString antes = Estados();
  const std::vector<wxString> textos = Resolver();
  EXPECT_EQ(Estados(), antes);
  EXPECT_EQ(Contar("SELECT count(*) FROM recibo WHERE estado=1"), 5);
  EXPECT_EQ(Contar("SELECT count(*) FROM recibo WHERE estado=3"), 5);
  EXPECT_EQ(Contar("SELECT count(*) FROM remesa_sepa"), 0);
  EXPECT_EQ(prueba::LeerFicheroBinario(ruta), documento);  // the user's to delete
  ASSERT_EQ(textos.size(), 1u);
  EXPECT_NE(textos[0].find(wxString::FromUTF8("No los envíe")), wxString::npos) << textos[0].utf8_string();
  EXPECT_NE(textos[0].find(W(ruta)), wxString::npos);
}

// Many pending records are settled at once and told in one text: how many
// files were complete with how many receipts, and how many were not.
TEST_F(RemesaSepa, MuchasRemesasPendientesUnSoloTexto) {
  db.BeginTrans();
  for (int i = 0; i < 120; ++i) {
    const std::string id = "PRE" + std::to_string(i);
    const std::string documento = Documento(id);
    const fs::path ruta = carpeta / ("r" + std::to_string(i) + ".xml");
    const bool completa = i % 3 == 0;
    if (completa) Escribir(ruta, documento);
    Pendiente({Recibo(kEstadoSinEspecificar), Recibo(kEstadoSinEspecificar)}, ruta, id, wxString(), &documento);
  }
  db.CommitTrans();
  const std::vector<wxString> textos = Resolver();
  ASSERT_EQ(textos.size(), 1u);
  EXPECT_NE(textos[0].find(wxString::FromUTF8("40 ficheros del banco se generaron completos")), wxString::npos)
      << textos[0].utf8_string();
  EXPECT_NE(textos[0].find("Ahora sus 80 recibos (400,00)"), wxString::npos) << textos[0].utf8_string();
  EXPECT_NE(textos[0].find(wxString::FromUTF8("80 ficheros del banco no llegaron a generarse")), wxString::npos);
  EXPECT_NE(textos[0].find(wxString::FromUTF8("… y 35 más")), wxString::npos);
  EXPECT_NE(textos[0].find(wxString::FromUTF8("… y 75 más")), wxString::npos);
  EXPECT_EQ(Contar("SELECT count(*) FROM recibo WHERE estado=2"), 80);
  EXPECT_EQ(Contar("SELECT count(*) FROM remesa_sepa WHERE estado=0"), 0);
  EXPECT_TRUE(Resolver().empty());
}

// A record noted by an older version keeps no digest: it is not trusted,
// whatever file stands at its path, and the user is told to check.
TEST_F(RemesaSepa, UnRegistroSinResumenNoMarcaNada) {
  const long long recibo = Recibo(kEstadoSinEspecificar);
  const fs::path ruta = carpeta / "antiguo.xml";
  Escribir(ruta, Documento("PRE1"));
  db.Execute("INSERT INTO remesa_sepa (fichero, id_mensaje, numero, estado) VALUES (?, 'PRE1', 1, 0)",
             {COleVariant(W(ruta))});
  db.Execute("INSERT INTO remesa_sepa_recibo (ref_remesa, ref_recibo) VALUES (?, ?)",
             {COleVariant(db.UltimaClaveInsertada()), COleVariant(recibo)});
  const std::vector<wxString> textos = Resolver();
  EXPECT_EQ(Estado(recibo), kEstadoSinEspecificar);
  EXPECT_TRUE(fs::exists(ruta));
  ASSERT_EQ(textos.size(), 1u);
  EXPECT_NE(textos[0].find(wxString::FromUTF8("versión anterior")), wxString::npos) << textos[0].utf8_string();
  EXPECT_NE(textos[0].find(W(ruta)), wxString::npos);
}

// Keys are 64-bit: with the record's counter at the top of 32 bits and
// receipts keyed beyond 2^32, the record gets the key its insert gave,
// every receipt is marked, and a second settling finds nothing.
TEST_F(RemesaSepa, ClavesDeMasDe32Bits) {
  db.Execute("INSERT INTO remesa_sepa (fichero, estado) VALUES ('/x', 1)");
  db.Execute("UPDATE sqlite_sequence SET seq=? WHERE name='remesa_sepa'", {COleVariant(static_cast<long long>(INT_MAX))});
  const std::vector<long long> recibos = {Recibo(kEstadoSinEspecificar, 5000000000LL),
                                          Recibo(kEstadoSinEspecificar, 5000000001LL), Recibo(kEstadoSinEspecificar)};
  const std::string documento = Documento("PRE1");
  const fs::path ruta = carpeta / "Dom_SEPA.xml";
  Escribir(ruta, documento);
  const std::int64_t ref = Pendiente(recibos, ruta, "PRE1", wxString(), &documento);
  EXPECT_EQ(ref, static_cast<std::int64_t>(INT_MAX) + 1);
  const std::vector<wxString> textos = Resolver();
  ASSERT_EQ(textos.size(), 1u);
  EXPECT_NE(textos[0].find("3 recibos"), wxString::npos) << textos[0].utf8_string();
  for (long long r : recibos) EXPECT_EQ(Estado(r), kEstadoEnviadoAlCobro) << r;
  EXPECT_EQ(prueba::Valor(db, "SELECT estado FROM remesa_sepa WHERE ref=?", {COleVariant(static_cast<long long>(ref))})
                .ComoLong(),
            kRemesaHecha);
  EXPECT_TRUE(Resolver().empty());
}

// Before a file is made, the receipts it may not mark leave the work table
// with their reason: collected, returned, of an unknown state, or gone.
TEST_F(RemesaSepa, ApartaLosRecibosQueNoSePuedenMarcar) {
  const struct {
    long estado;
    const char* motivo;  // empty: it stays
  } casos[] = {{kEstadoSinEspecificar, ""},
               {kEstadoCobrado, "el recibo consta como COBRADO"},
               {kEstadoEnviadoAlCobro, ""},
               {kEstadoDevuelto, "el recibo consta como DEVUELTO"},
               {kEstadoPendienteCobro, ""},
               {kEstadoDudosoCobro, ""},
               {7, "el estado del recibo (7) no es ninguno de los que conoce el programa"}};
  std::map<long long, std::string> esperado;
  for (const auto& c : casos) {
    const long long r = Recibo(c.estado);
    db.Execute("INSERT INTO emision_recibo (ref, nom_arrendatario, renta) VALUES (?, 'CLIENTE', 100000)",
               {COleVariant(r)});
    esperado[r] = c.motivo;
  }
  db.Execute("INSERT INTO emision_recibo (ref, nom_arrendatario) VALUES (99999, 'BORRADO')");
  esperado[99999] = "el recibo ya no existe";
  const std::vector<ReciboExcluido> apartados = ApartarRecibosNoMarcables(&db);
  std::map<long long, std::string> vistos;
  for (const ReciboExcluido& a : apartados) vistos[a.ref] = a.motivo.utf8_string();
  for (const auto& [ref, motivo] : esperado) {
    SCOPED_TRACE(ref);
    const bool queda =
        prueba::Valor(db, "SELECT count(*) FROM emision_recibo WHERE ref=?", {COleVariant(ref)}).ComoLong() == 1;
    EXPECT_EQ(queda, motivo.empty());
    if (!motivo.empty()) {
      ASSERT_TRUE(vistos.count(ref));
      EXPECT_TRUE(vistos[ref].starts_with(motivo)) << vistos[ref];
    }
  }
  EXPECT_EQ(apartados.size(), 4u);
  EXPECT_TRUE(ApartarRecibosNoMarcables(&db).empty());
}

}  // namespace
