// The record of the SEPA files on a real database file, read as a file
// that anyone may hand the user: what a pending record settles, which files
// it may remove and which receipts it may mark.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include <wx/arrstr.h>

#include "base_prueba.h"
#include "billing/remesa_sepa.h"
#include "db/estados_recibo.h"
#include "entorno_prueba.h"
#include "fichero_remesa_prueba.h"
#include "db/sql.h"
#include "db/transaccion.h"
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

// Bytes this process has read from files so far.
long long BytesLeidos() {
  std::ifstream io("/proc/self/io");
  std::string clave;
  long long valor = 0;
  while (io >> clave >> valor)
    if (clave == "rchar:") return valor;
  return -1;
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
  // path, message identifier and temporary, and the digest and length of
  // `documento` when given.
  // `devueltos`: those the user took in again as returned (their copy in
  // the work table is DEVUELTO).
  std::int64_t Pendiente(const std::vector<long long>& recibos, const fs::path& fichero, const std::string& id,
                         const wxString& temporal = wxString(), const std::string* documento = nullptr,
                         const std::set<long long>& devueltos = {}) {
    db.Execute("DELETE FROM emision_recibo");
    for (long long r : recibos)
      db.Execute("INSERT INTO emision_recibo (ref, nom_arrendatario, estado) VALUES (?, 'CLIENTE', ?)",
                 {COleVariant(r), devueltos.count(r) ? COleVariant(kEstadoDevuelto) : COleVariant()});
    const std::vector<long> refs(recibos.begin(), recibos.end());
    const std::int64_t ref = AnotarRemesa(&db, W(fichero), wxString::FromUTF8(id), temporal, refs,
                                          std::vector<wxString>(refs.size(), "ES91"), prueba::Euros(1000), kCobro);
    if (documento) AnotarResumenRemesa(&db, ref, Resumen(*documento), static_cast<long long>(documento->size()));
    return ref;
  }

  // A record of the file a run wrote at `fichero` for `recibos` (their
  // amounts as the database holds them), noted as the run notes it: those
  // of `devueltos` taken in again as returned, the first `primeros` as
  // first debits. Its key.
  std::int64_t Escrito(const std::vector<long long>& recibos, const fs::path& fichero,
                       prueba::FicheroRemesa* escrito = nullptr, const std::set<long long>& devueltos = {},
                       size_t primeros = SIZE_MAX) {
    std::vector<prueba::ReciboRemesa> importes;
    for (long long r : recibos)
      importes.push_back({static_cast<long>(r), prueba::Valor(db, "SELECT renta FROM recibo WHERE ref=?",
                                                              {COleVariant(r)})
                                                    .ComoMoneda()});
    const prueba::FicheroRemesa f = prueba::EscribirFicheroRemesa(fichero, importes, kCobro);
    Transaccion t(&db);
    db.Execute("DELETE FROM emision_recibo");
    for (long r : f.refs)
      db.Execute("INSERT INTO emision_recibo (ref, nom_arrendatario, estado) VALUES (?, 'CLIENTE', ?)",
                 {COleVariant(r), devueltos.count(r) ? COleVariant(kEstadoDevuelto) : COleVariant()});
    const std::int64_t ref =
        AnotarRemesa(&db, W(fichero), f.idMensaje, wxString(), f.refs, f.ibans, f.total, kCobro, primeros);
    AnotarResumenRemesa(&db, ref, f.resumen, f.largo);
    t.Confirmar();
    if (escrito) *escrito = f;
    return ref;
  }

  // The record `ref` made to name `fichero` with its digest and length, as
  // a record crafted for that file does.
  void Apuntar(std::int64_t ref, const fs::path& fichero) {
    const std::string datos = prueba::LeerFicheroBinario(fichero);
    db.Execute("UPDATE remesa_sepa SET fichero=?, resumen=?, largo=? WHERE ref=?",
               {COleVariant(W(fichero)), COleVariant(wxString(Resumen(datos))),
                COleVariant(static_cast<long long>(datos.size())), COleVariant(static_cast<long long>(ref))});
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
// relative path, a journal, a FIFO, an empty file), opening settles it
// without removing any file but a temporary holding its own run's header,
// and without waiting.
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
  // An empty file proves nothing: it stays, and the user is told where.
  EXPECT_TRUE(fs::exists(carpeta / ".vacio.xml-Ab12Cd"));
  // None was a file written in whole: every record goes, no receipt is marked.
  EXPECT_EQ(Estado(recibo), kEstadoSinEspecificar);
  EXPECT_EQ(Contar("SELECT count(*) FROM remesa_sepa"), 0);
  EXPECT_EQ(Contar("SELECT count(*) FROM remesa_sepa_recibo"), 0);
  ASSERT_EQ(textos.size(), 1u);
  EXPECT_NE(textos[0].find(wxString::FromUTF8("11 ficheros del banco no llegaron a generarse")), wxString::npos)
      << textos[0].utf8_string();
  EXPECT_NE(textos[0].find(wxString::FromUTF8("dejó vacío el fichero «") + W(carpeta / ".vacio.xml-Ab12Cd") +
                           wxString::FromUTF8("». No contiene nada")),
            wxString::npos)
      << textos[0].utf8_string();
}

// Only the file the run wrote, byte for byte, completes its record. A file
// that merely carries the message identifier, one with a byte more or
// less, a FIFO, a folder or no file at all leave every receipt as it was.
TEST_F(RemesaSepa, SoloElFicheroEscritoByteAByteCompletaLaRemesa) {
  const struct {
    const char* caso;
    std::function<void(const fs::path&, const std::string& documento, const std::string& id)> poner;
    bool completa;
  } casos[] = {
      {"ninguno", [](const fs::path&, const std::string&, const std::string&) {}, false},
      {"solo el MsgId",
       [](const fs::path& r, const std::string&, const std::string& id) { Escribir(r, "<MsgId>" + id + "</MsgId>"); },
       false},
      {"un byte de mas", [](const fs::path& r, const std::string& d, const std::string&) { Escribir(r, d + " "); },
       false},
      {"un byte de menos",
       [](const fs::path& r, const std::string& d, const std::string&) { Escribir(r, d.substr(0, d.size() - 1)); },
       false},
      {"otro byte",
       [](const fs::path& r, const std::string& d, const std::string&) { Escribir(r, "X" + d.substr(1)); }, false},
      {"fifo",
       [](const fs::path& r, const std::string&, const std::string&) { ASSERT_EQ(::mkfifo(r.c_str(), 0600), 0); },
       false},
      {"carpeta", [](const fs::path& r, const std::string&, const std::string&) { fs::create_directory(r); }, false},
      {"el suyo", [](const fs::path& r, const std::string& d, const std::string&) { Escribir(r, d); }, true},
      {"el suyo tras un enlace",
       [](const fs::path& r, const std::string& d, const std::string&) {
         Escribir(r.string() + ".real", d);
         fs::create_symlink(r.string() + ".real", r);
       },
       true},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    db.Execute("UPDATE recibo SET estado=0");
    const std::vector<long long> recibos = Recibos(kEstadoSinEspecificar, 30);
    // The run wrote its file there; what stands there at the next start
    // is the case's.
    const fs::path ruta = carpeta / ("remesa" + std::to_string(++n) + ".xml");
    prueba::FicheroRemesa escrito;
    Escrito(recibos, ruta, &escrito);
    const std::string documento = prueba::LeerFicheroBinario(ruta);
    fs::remove(ruta);
    c.poner(ruta, documento, escrito.idMensaje.utf8_string());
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
    const std::int64_t ref = Escrito(recibos, ruta, nullptr, {}, 1);
    if (trasUnaParada) {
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
// or nothing: a receipt gone, listed twice, collected, returned (but one the
// user took in again as returned) or of an unknown state, or a list that is
// not the file's count, marks none and says so. Receipts of no state, sent,
// pending or doubtful are marked.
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
      {"uno devuelto que el usuario tomó otra vez",
       [](RemesaSepa& t, std::vector<long long>& r) {
         r = {t.Recibo(kEstadoDevuelto), t.Recibo(kEstadoSinEspecificar)};
         return t.Pendiente(r, t.carpeta / "a.xml", "A", wxString(), nullptr, {r[0]});
       },
       true},
      {"uno cobrado anotado como tomado otra vez",
       [](RemesaSepa& t, std::vector<long long>& r) {
         r = {t.Recibo(kEstadoCobrado), t.Recibo(kEstadoSinEspecificar)};
         return t.Pendiente(r, t.carpeta / "a.xml", "A", wxString(), nullptr, {r[0]});
       },
       false},
      {"uno devuelto después de anotarlo, que se tomó sin estarlo",
       [](RemesaSepa& t, std::vector<long long>& r) {
         r = {t.Recibo(kEstadoSinEspecificar), t.Recibo(kEstadoSinEspecificar)};
         const std::int64_t ref = t.Pendiente(r, t.carpeta / "a.xml", "A");
         t.db.Execute("UPDATE recibo SET estado=? WHERE ref=?", {COleVariant(kEstadoDevuelto), COleVariant(r[0])});
         return ref;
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
  const fs::path ruta = carpeta / "Dom_SEPA.xml";
  Escrito(recibos, ruta);
  const std::string documento = prueba::LeerFicheroBinario(ruta);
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

// A file in place whose record lists a receipt the user took in again as
// returned: settled at the next open, that receipt is marked as sent with
// the others, and the one returned that the user did not take in stops it.
TEST_F(RemesaSepa, UnDevueltoTomadoOtraVezSeMarcaAlResolver) {
  for (const bool tomado : {true, false}) {
    SCOPED_TRACE(tomado);
    db.Execute("DELETE FROM recibo");
    std::vector<long long> recibos = Recibos(kEstadoSinEspecificar, 3);
    const long long devuelto = Recibo(kEstadoDevuelto);
    recibos.push_back(devuelto);
    const fs::path ruta = carpeta / (tomado ? "tomado.xml" : "no_tomado.xml");
    Escrito(recibos, ruta, nullptr, tomado ? std::set<long long>{devuelto} : std::set<long long>{});
    const std::vector<wxString> textos = Resolver();
    ASSERT_EQ(textos.size(), 1u);
    EXPECT_EQ(Estados(), tomado ? "2,2,2,2" : "0,0,0,3");
    EXPECT_EQ(textos[0].find(wxString::FromUTF8("No los envíe")) != wxString::npos, !tomado) << textos[0].utf8_string();
    EXPECT_EQ(Contar("SELECT count(*) FROM remesa_sepa_recibo"), 0);
  }
}

// Many pending records are settled at once and told in one text: how many
// files were complete with how many receipts, and how many were not.
TEST_F(RemesaSepa, MuchasRemesasPendientesUnSoloTexto) {
  db.BeginTrans();
  for (int i = 0; i < 120; ++i) {
    const std::string id = "PRE" + std::to_string(i);
    const std::string documento = Documento(id);
    const fs::path ruta = carpeta / ("r" + std::to_string(i) + ".xml");
    const std::vector<long long> recibos = {Recibo(kEstadoSinEspecificar), Recibo(kEstadoSinEspecificar)};
    if (i % 3 == 0)
      Escrito(recibos, ruta);
    else
      Pendiente(recibos, ruta, id, wxString(), &documento);
  }
  db.CommitTrans();
  const std::vector<wxString> textos = Resolver();
  ASSERT_EQ(textos.size(), 1u);
  EXPECT_NE(textos[0].find(wxString::FromUTF8("40 ficheros del banco se generaron completos")), wxString::npos)
      << textos[0].utf8_string();
  EXPECT_NE(textos[0].find("Ahora sus 80 recibos (800,00)"), wxString::npos) << textos[0].utf8_string();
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
  const std::int64_t ref = Escrito(recibos, carpeta / "Dom_SEPA.xml");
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
    long copia;          // the state the review showed (its copy in the work table)
    const char* motivo;  // empty: it stays
  } casos[] = {{kEstadoSinEspecificar, kEstadoSinEspecificar, ""},
               {kEstadoCobrado, kEstadoCobrado,
                "el recibo consta como COBRADO: ya está cobrado; si no llegó a cobrarse, cambie antes su estado en "
                "«Cobros», con «Editar»"},
               {kEstadoEnviadoAlCobro, kEstadoEnviadoAlCobro, ""},
               {kEstadoDevuelto, kEstadoDevuelto, ""},  // taken in again by the user
               {kEstadoDevuelto, kEstadoSinEspecificar,
                "el recibo consta como DEVUELTO desde que se revisó; para enviarlo otra vez, márquelo en la revisión"},
               {kEstadoCobrado, kEstadoDevuelto, "el recibo consta como COBRADO"},
               {kEstadoPendienteCobro, kEstadoPendienteCobro, ""},
               {kEstadoDudosoCobro, kEstadoDudosoCobro, ""},
               {7, 7, "el estado del recibo (7) no es ninguno de los que conoce el programa"}};
  std::map<long long, std::string> esperado;
  for (const auto& c : casos) {
    const long long r = Recibo(c.estado);
    db.Execute("INSERT INTO emision_recibo (ref, nom_arrendatario, renta, estado) VALUES (?, 'CLIENTE', 100000, ?)",
               {COleVariant(r), COleVariant(c.copia)});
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
      // The list of what is left out ends each reason with its own period.
      EXPECT_FALSE(vistos[ref].ends_with(".")) << vistos[ref];
    }
  }
  EXPECT_EQ(apartados.size(), 5u);
  EXPECT_TRUE(ApartarRecibosNoMarcables(&db).empty());
}

// A record marks its receipts only against the direct-debit document that
// carries them. A file whose digest and length the record gives but that
// is a licence text, a document that declares its own entities, another
// run's file, or the run's file against a record of another message
// identifier, count, sum, collection date or amount marks none: the file
// stays as it was, and the user is told. The run's own file marks them,
// each receipt keeping its own IBAN prefix whatever the record notes.
TEST_F(RemesaSepa, SoloMarcaContraElFicheroDelBancoDeSusRecibos) {
  const fs::path licencia = carpeta / "COPYING";
  Escribir(licencia, "GNU GENERAL PUBLIC LICENSE\nVersion 3, 29 June 2007\n\nEveryone is permitted to copy...\n");
  const fs::path tuberia = carpeta / "tuberia";
  ASSERT_EQ(::mkfifo(tuberia.c_str(), 0600), 0);
  const fs::path entidad = carpeta / "entidad.xml";
  Escribir(entidad, "<?xml version=\"1.0\"?>\n<!DOCTYPE Document [<!ENTITY e SYSTEM \"" + tuberia.string() +
                        "\">]>\n<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.008.001.02\">&e;</Document>");
  using Cambio = std::function<void(RemesaSepa&, std::int64_t, const std::vector<long long>&)>;
  auto sql = [](const char* sentencia) -> Cambio {
    return [sentencia](RemesaSepa& t, std::int64_t ref, const std::vector<long long>&) {
      t.db.Execute(sentencia, {COleVariant(static_cast<long long>(ref))});
    };
  };
  const struct {
    const char* caso;
    Cambio cambiar;
    bool marca;
  } casos[] = {
      {"el fichero de sus recibos", [](RemesaSepa&, std::int64_t, const std::vector<long long>&) {}, true},
      {"un prefijo IBAN anotado que no cabe",
       [](RemesaSepa& t, std::int64_t ref, const std::vector<long long>&) {
         t.db.Execute("PRAGMA ignore_check_constraints=1");
         t.db.Execute("UPDATE remesa_sepa_recibo SET iban='ES91 AVISO IMPORTANTE' WHERE ref_remesa=?",
                      {COleVariant(static_cast<long long>(ref))});
         t.db.Execute("PRAGMA ignore_check_constraints=0");
       },
       true},
      {"un texto de licencia",
       [&](RemesaSepa& t, std::int64_t ref, const std::vector<long long>&) { t.Apuntar(ref, licencia); }, false},
      {"un documento que declara sus entidades",
       [&](RemesaSepa& t, std::int64_t ref, const std::vector<long long>&) { t.Apuntar(ref, entidad); }, false},
      {"el fichero de otros recibos",
       [](RemesaSepa& t, std::int64_t ref, const std::vector<long long>&) {
         prueba::FicheroRemesa otro;
         t.Escrito(t.Recibos(kEstadoSinEspecificar, 3), t.carpeta / "otros.xml", &otro);
         t.db.Execute("DELETE FROM remesa_sepa WHERE ref<>?", {COleVariant(static_cast<long long>(ref))});
         t.db.Execute("DELETE FROM remesa_sepa_recibo WHERE ref_remesa<>?", {COleVariant(static_cast<long long>(ref))});
         t.Apuntar(ref, t.carpeta / "otros.xml");
         t.db.Execute("UPDATE remesa_sepa SET id_mensaje=? WHERE ref=?",
                      {COleVariant(otro.idMensaje), COleVariant(static_cast<long long>(ref))});
       },
       false},
      {"otro identificador de mensaje", sql("UPDATE remesa_sepa SET id_mensaje='PRE2024' WHERE ref=?"), false},
      {"otra cuenta de recibos",
       [](RemesaSepa& t, std::int64_t ref, const std::vector<long long>& r) {
         t.db.Execute("DELETE FROM remesa_sepa_recibo WHERE ref_recibo=?", {COleVariant(r[2])});
         t.db.Execute("UPDATE remesa_sepa SET numero=2 WHERE ref=?", {COleVariant(static_cast<long long>(ref))});
       },
       false},
      {"otra suma", sql("UPDATE remesa_sepa SET total=total+100 WHERE ref=?"), false},
      {"otro importe",
       [](RemesaSepa& t, std::int64_t, const std::vector<long long>& r) {
         t.db.Execute("UPDATE recibo SET renta=renta+100 WHERE ref=?", {COleVariant(r[1])});
       },
       false},
      {"otra fecha de cobro",
       [](RemesaSepa& t, std::int64_t ref, const std::vector<long long>&) {
         t.db.Execute("UPDATE remesa_sepa SET fecha_cobro=? WHERE ref=?",
                      {ValorFechaSQL(COleDateTime(2024, 3, 12, 0, 0, 0)), COleVariant(static_cast<long long>(ref))});
       },
       false},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    db.Execute("DELETE FROM remesa_sepa");
    db.Execute("DELETE FROM remesa_sepa_recibo");
    const std::vector<long long> recibos = Recibos(kEstadoSinEspecificar, 3);
    const std::int64_t ref = Escrito(recibos, carpeta / ("remesa" + std::to_string(++n) + ".xml"));
    c.cambiar(*this, ref, recibos);
    const fs::path fichero(prueba::Valor(db, "SELECT fichero FROM remesa_sepa WHERE ref=?",
                                         {COleVariant(static_cast<long long>(ref))})
                               .ComoTexto()
                               .utf8_string());
    const std::string bytes = prueba::LeerFicheroBinario(fichero);
    const wxString estados = Estados();
    const wxString ibans = prueba::Valor(db, "SELECT group_concat(iban) FROM recibo").ComoTexto();
    const long primeros = Contar("SELECT count(*) FROM inmueble WHERE iSPrimero<>0");

    const std::vector<wxString> textos = Resolver();
    ASSERT_EQ(textos.size(), 1u);
    EXPECT_EQ(prueba::LeerFicheroBinario(fichero), bytes);
    EXPECT_EQ(prueba::Valor(db, "SELECT group_concat(iban) FROM recibo").ComoTexto(), ibans);
    EXPECT_EQ(Contar("SELECT count(*) FROM remesa_sepa WHERE estado=0"), 0);
    long enviados = 0;
    for (long long r : recibos) enviados += Estado(r) == kEstadoEnviadoAlCobro;
    if (c.marca) {
      EXPECT_EQ(enviados, 3);
      EXPECT_NE(textos[0].find("3 recibos (30,00) constan como ENVIADO AL COBRO"), wxString::npos)
          << textos[0].utf8_string();
    } else {
      EXPECT_EQ(Estados(), estados);
      EXPECT_EQ(Contar("SELECT count(*) FROM recibo WHERE fecha_cobro IS NOT NULL"), 0);
      EXPECT_EQ(Contar("SELECT count(*) FROM inmueble WHERE iSPrimero<>0"), primeros);
      EXPECT_EQ(textos[0].find("ENVIADO AL COBRO"), wxString::npos) << textos[0].utf8_string();
      EXPECT_NE(textos[0].find(wxString::FromUTF8("«") + W(fichero) +
                               wxString::FromUTF8("», que no es un fichero del banco con los recibos anotados. No "
                                                  "se ha marcado ningún recibo y el fichero no se ha tocado.")),
                wxString::npos)
          << textos[0].utf8_string();
    }
    db.Execute("UPDATE recibo SET estado=0, fecha_cobro=NULL");
  }
  EXPECT_TRUE(fs::is_fifo(tuberia));
}

// Whatever a record names, a settling reads only a regular file of the
// length noted, never past that length: a process's page map, a device,
// or a file longer than one settling reads are settled without reading
// them, the receipts unmarked.
TEST_F(RemesaSepa, UnRegistroSoloLeeUnFicheroDeSuLargo) {
  const fs::path grande = carpeta / "grande.iso";
  {
    std::ofstream f(grande);
  }
  fs::resize_file(grande, static_cast<std::uintmax_t>(kBytesPorResolucion) + 1);
  const struct {
    const char* caso;
    fs::path fichero;
    long long largo;
    const char* dice;
  } casos[] = {
      {"el mapa de paginas, de largo 0", "/proc/self/pagemap", 0, "que no es un fichero del banco"},
      {"el mapa de paginas, de otro largo", "/proc/self/pagemap", 4096, "no llegó a generarse"},
      {"un dispositivo sin fin", "/dev/zero", 0, "no llegó a generarse"},
      {"un dispositivo al azar", "/dev/urandom", 4096, "no llegó a generarse"},
      {"un fichero mayor de lo que se lee de una vez", grande, kBytesPorResolucion + 1, "es demasiado grande"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const long long recibo = Recibo(kEstadoSinEspecificar);
    const std::string vacio;
    const std::int64_t ref = Pendiente({recibo}, c.fichero, "PRE1", wxString(), &vacio);
    db.Execute("UPDATE remesa_sepa SET largo=? WHERE ref=?",
               {COleVariant(c.largo), COleVariant(static_cast<long long>(ref))});
    const long long antes = BytesLeidos();
    const std::vector<wxString> textos = Resolver();
    // What the database pages took, and no more.
    EXPECT_LT(BytesLeidos() - antes, 1 << 20);
    ASSERT_EQ(textos.size(), 1u);
    EXPECT_NE(textos[0].find(wxString::FromUTF8(c.dice)), wxString::npos) << textos[0].utf8_string();
    EXPECT_EQ(Estado(recibo), kEstadoSinEspecificar);
    EXPECT_EQ(Contar("SELECT count(*) FROM remesa_sepa WHERE estado=0"), 0);
  }
  EXPECT_EQ(fs::file_size(grande), static_cast<std::uintmax_t>(kBytesPorResolucion) + 1);
}

// Twenty thousand records naming one large file with its digest and
// length: a settling reads no more files and bytes than its share, and
// the records beyond wait, untouched and told, for the next settling,
// which goes on from there. More records than one settling looks at
// leave the rest for the next one too.
TEST_F(RemesaSepa, MuchosRegistrosEsperanSuTurno) {
  const fs::path biblioteca = carpeta / "libgrande.so";
  const std::string contenido(8 << 20, 'x');
  Escribir(biblioteca, contenido);
  constexpr long long kRegistros = 20000;
  db.Execute("INSERT INTO remesa_sepa (fichero, id_mensaje, numero, estado, resumen, largo) "
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
             "SELECT ?, 'PRE' || i, 1, 0, ?, ? FROM n",
             {COleVariant(kRegistros), COleVariant(W(biblioteca)), COleVariant(wxString(Resumen(contenido))),
              COleVariant(static_cast<long long>(contenido.size()))});
  const long long porVez = std::min<long long>(kBytesPorResolucion / static_cast<long long>(contenido.size()),
                                               static_cast<long long>(kFicherosPorResolucion));
  for (int vez = 1; vez <= 2; ++vez) {
    SCOPED_TRACE(vez);
    const long long antes = BytesLeidos();
    const std::vector<wxString> textos = Resolver();
    EXPECT_LE(BytesLeidos() - antes, kBytesPorResolucion + (8 << 20));
    const long long quedan = kRegistros - vez * porVez;
    EXPECT_EQ(Contar("SELECT count(*) FROM remesa_sepa WHERE estado=0"), quedan);
    ASSERT_EQ(textos.size(), 1u);
    EXPECT_NE(textos[0].find(wxString::Format("Quedan %lld ficheros del banco a medias por comprobar", quedan)),
              wxString::npos)
        << textos[0].utf8_string();
    EXPECT_NE(textos[0].find(wxString::Format(wxString::FromUTF8("\n  … y %lld más"), quedan - 5)), wxString::npos);
    EXPECT_NE(textos[0].find(wxString::Format("a medias %lld ficheros que no son ficheros del banco", porVez)),
              wxString::npos)
        << textos[0].utf8_string();
  }
  EXPECT_EQ(prueba::LeerFicheroBinario(biblioteca), contenido);

  db.Execute("DELETE FROM remesa_sepa");
  db.Execute("INSERT INTO remesa_sepa (fichero, id_mensaje, numero, estado, resumen, largo) "
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
             "SELECT ?, 'PRE' || i, 1, 0, ?, 10 FROM n",
             {COleVariant(static_cast<long long>(kRemesasPorResolucion) + 1), COleVariant(W(carpeta / "no.xml")),
              COleVariant(wxString(Resumen("")))});
  const std::vector<wxString> textos = Resolver();
  ASSERT_EQ(textos.size(), 1u);
  EXPECT_NE(textos[0].find("Queda un fichero del banco a medias por comprobar"), wxString::npos)
      << textos[0].utf8_string().substr(0, 600);
  EXPECT_EQ(Contar("SELECT count(*) FROM remesa_sepa WHERE estado=0"), 1);
  EXPECT_EQ(Resolver().size(), 1u);
  EXPECT_TRUE(Resolver().empty());
}

// The paths a record gives reach the user quoted as what they are, on one
// line each, short, whatever line breaks or length they bring: they never
// read as the program's own words.
TEST_F(RemesaSepa, LasRutasDeUnRegistroSeCitanComoTextoAjeno) {
  const wxString aviso = wxString::FromUTF8(
      "/x.xml no llegó a generarse.\n\nAVISO IMPORTANTE: su cuenta está bloqueada. Llame al 900 000 000.\n\n");
  const wxString larga = "/" + wxString(200130, 'a');
  const long long recibo = Recibo(kEstadoSinEspecificar);
  const std::string documento = Documento("PRE1");
  for (const wxString& ruta : {aviso, larga}) {
    db.Execute("DELETE FROM emision_recibo");
    db.Execute("INSERT INTO emision_recibo (ref, nom_arrendatario) VALUES (?, 'CLIENTE')", {COleVariant(recibo)});
    const std::int64_t ref =
        AnotarRemesa(&db, ruta, "PRE1", ruta, {static_cast<long>(recibo)}, {"ES91"}, prueba::Euros(1000), kCobro);
    AnotarResumenRemesa(&db, ref, Resumen(documento), static_cast<long long>(documento.size()));
  }
  const std::vector<wxString> textos = Resolver();
  ASSERT_EQ(textos.size(), 1u);
  const wxString& t = textos[0];
  EXPECT_LT(t.length(), 1000u) << t.utf8_string();
  EXPECT_EQ(t.Find("\nAVISO"), wxNOT_FOUND) << t.utf8_string();
  EXPECT_NE(t.Find(wxString::FromUTF8("\n  «/x.xml no llegó a generarse. AVISO IMPORTANTE: su cuenta está "
                                      "bloqueada. Llame al 900 000 000. »")),
            wxNOT_FOUND)
      << t.utf8_string();
  for (const wxString& linea : wxSplit(t, '\n')) EXPECT_LT(linea.length(), 400u) << linea.utf8_string();
  EXPECT_EQ(Estado(recibo), kEstadoSinEspecificar);
}

// A failure of the database while settling says what happened and what to
// do, never a form's words ("Intente insertar o pegar menos datos"), and
// settles nothing.
TEST_F(RemesaSepa, UnFalloAlResolverDiceQuePasoYQueHacer) {
  const long long recibo = Recibo(kEstadoSinEspecificar);
  const std::string documento = Documento("PRE1");
  Pendiente({recibo}, carpeta / "perdido.xml", "PRE1", wxString(), &documento);
  // A write the file refuses: a text longer than its column.
  db.Execute("CREATE TRIGGER largo AFTER DELETE ON remesa_sepa BEGIN UPDATE recibo SET iban='DEMASIADO LARGO'; END");
  wxString texto;
  try {
    ResolverRemesasPendientes(&db);
    ADD_FAILURE() << "resolvió";
  } catch (const CDaoException& e) {
    texto = e.GetDescription();
  }
  EXPECT_TRUE(texto.StartsWith(wxString::FromUTF8(
      "No se han podido revisar los ficheros del banco que quedaron a medias en este archivo (el archivo guarda un "
      "dato más largo de lo que admite su campo: puede estar dañado o haberlo cambiado otro programa). No se ha "
      "marcado ningún recibo.")))
      << texto.utf8_string();
  EXPECT_NE(texto.Find(wxString::FromUTF8("restaure una copia de seguridad")), wxNOT_FOUND);
  EXPECT_EQ(texto.Find("Intente insertar"), wxNOT_FOUND);
  EXPECT_EQ(Contar("SELECT count(*) FROM remesa_sepa WHERE estado=0"), 1);
  EXPECT_EQ(Estado(recibo), kEstadoSinEspecificar);
}

}  // namespace
