#include "billing/remesa_sepa.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "bank/lectura_remesa_sepa.h"
#include "common/importes_recibo.h"
#include "common/moneda.h"
#include "common/texto_ajeno.h"
#include "db/estados_recibo.h"
#include "db/sql.h"
#include "db/transaccion.h"
#include "platform/dao/dao.h"
#include "platform/fichero_atomico.h"
#include "platform/resumen_sha256.h"

namespace {

// Values bound per statement when many rows are written or picked out.
constexpr size_t kPorSentencia = 500;

// The group header, with its <MsgId>, stands at the start of the file.
constexpr size_t kLargoCabecera = 4096;

// Paths named one by one in the text that says what was settled.
constexpr size_t kRutasEnTexto = 5;

COleVariant Valor(CDaoDatabase* pDB, const wxString& sql, const std::vector<COleVariant>& parametros) {
  CDaoRecordset rs(pDB);
  rs.Open(dbOpenSnapshot, sql, parametros);
  return rs.IsEOF() ? COleVariant() : rs.GetFieldValue(0);
}

COleVariant Clave(std::int64_t ref) { return COleVariant(static_cast<long long>(ref)); }

// "?,?,?" for n values.
wxString Marcas(size_t n, const wxString& una = "?") {
  wxString s;
  for (size_t i = 0; i < n; ++i) s += (i ? "," : "") + una;
  return s;
}

// Whether the temporary open on `fd` is the one of the run with that
// message identifier: its header carries it. An empty file proves nothing
// (a stop between its making and its first byte leaves one, but so may
// anyone): it stays.
bool TemporalDeLaRemesa(int fd, const struct stat& st, const std::string& idMensaje) {
  if (st.st_size == 0 || idMensaje.empty()) return false;
  std::string cabecera(kLargoCabecera, '\0');
  const ssize_t n = ::pread(fd, cabecera.data(), cabecera.size(), 0);
  if (n <= 0) return false;
  cabecera.resize(static_cast<size_t>(n));
  return cabecera.find("<MsgId>" + idMensaje + "</MsgId>") != std::string::npos;
}

// Drops the pending records of `refs`, a batch of keys per statement.
void OlvidarRemesas(CDaoDatabase* pDB, const std::vector<std::int64_t>& refs) {
  for (size_t desde = 0; desde < refs.size(); desde += kPorSentencia) {
    const size_t hasta = std::min(refs.size(), desde + kPorSentencia);
    std::vector<COleVariant> valores;
    for (size_t i = desde; i < hasta; ++i) valores.push_back(Clave(refs[i]));
    const wxString lista = Marcas(hasta - desde);
    pDB->Execute("DELETE FROM remesa_sepa_recibo WHERE ref_remesa IN (" + lista + ");", valores);
    valores.push_back(COleVariant(kRemesaPendiente));
    pDB->Execute("DELETE FROM remesa_sepa WHERE ref IN (" + lista + ") AND estado=?;", valores);
  }
}

// Whether a receipt in the state `estado` may be marked as sent: one of the
// states a bank file changes, or DEVUELTO when `tomadoDevuelto` holds, the
// user having taken it in again knowing the bank had returned it.
wxString SqlMarcable(const wxString& estado, const wxString& tomadoDevuelto) {
  return wxString::Format("(%s OR (%s=%ld AND %s))", SqlEstadoMarcableComoEnviado(estado), estado,
                          static_cast<long>(kEstadoDevuelto), tomadoDevuelto);
}

// A list of paths for the user, each quoted as what it is (a text the file
// holds): the first few, then how many more of `total` (the list's own
// length when smaller).
wxString ListaRutas(const std::vector<wxString>& rutas, size_t total = 0) {
  const size_t nombradas = std::min(rutas.size(), kRutasEnTexto);
  total = std::max(total, rutas.size());
  wxString s;
  for (size_t i = 0; i < nombradas; ++i) s += "\n  " + CitarTextoAjeno(rutas[i]);
  if (nombradas > 0 && total > nombradas)
    s += wxString::Format(wxString::FromUTF8("\n  … y %zu más"), total - nombradas);
  return s;
}

// What a failure of the database means here, in the user's words: a text
// longer than its column can only be one the file brought with it.
wxString CausaFallo(const CDaoException& e) {
  if (e.GetErrorCode() == DAO_ERROR_CAMPO_PEQUENO)
    return wxString::FromUTF8("el archivo guarda un dato más largo de lo que admite su campo: puede estar dañado "
                              "o haberlo cambiado otro programa");
  wxString causa = e.GetDescription().empty() ? wxString("error en la base de datos") : e.GetDescription();
  causa.Trim();
  if (causa.EndsWith(".")) causa.RemoveLast();
  return causa;
}

// A pending record as noted.
struct Pendiente {
  std::int64_t ref;
  wxString fichero, idMensaje, temporal, resumen;
  long long largo;
  long long numero;
  COleCurrency total;
  COleDateTime fechaCobro;
};

// What became of a record's file.
enum class Veredicto {
  escrito,         // byte for byte the file written, and the direct-debit document of its receipts
  perdido,         // not there, or not the file written
  ajeno,           // the bytes the record gives, but not a direct-debit document of its receipts
  sinComprobar,    // noted by an older version, which kept no digest
  demasiadoGrande, // there, of the length noted, but longer than one settling reads
  aplazado,        // left for the next settling
};

// The date as a direct-debit document writes it.
std::string FechaIso(const COleDateTime& fecha) {
  if (fecha.GetStatus() != COleDateTime::valid) return std::string();
  char texto[16];
  std::snprintf(texto, sizeof texto, "%04d-%02d-%02d", fecha.GetYear(), fecha.GetMonth(), fecha.GetDay());
  return texto;
}

std::int64_t Centimos(const COleCurrency& importe) {
  if (importe.GetStatus() != COleCurrency::valid) return -1;
  const COleCurrency redondeado = RedondearCentimos(importe);
  return redondeado.GetStatus() == COleCurrency::valid ? redondeado.m_cur / 100 : -1;
}

// Whether the document read is the one of record `p`: its message
// identifier, count, sum and collection date, and every receipt the record
// lists that still exists among its debits with the receipt's amount. (A
// receipt gone, or listed twice, is for CompletarRemesa to refuse.)
bool EsLaRemesa(CDaoDatabase* pDB, const Pendiente& p, const RemesaSepaLeida& leida) {
  if (leida.idMensaje != p.idMensaje.utf8_string() || leida.numero != p.numero || leida.numero <= 0 ||
      static_cast<size_t>(leida.numero) != leida.adeudos.size() || leida.centimos != Centimos(p.total) ||
      leida.fechasCobro.empty())
    return false;
  const std::string fecha = FechaIso(p.fechaCobro);
  for (const std::string& f : leida.fechasCobro)
    if (f != fecha) return false;
  std::unordered_map<long long, std::int64_t> adeudos;
  for (const AdeudoLeido& a : leida.adeudos)
    if (a.ref < 0 || a.centimos < 0 || !adeudos.emplace(a.ref, a.centimos).second) return false;
  CDaoRecordset rs(pDB);
  rs.Open(dbOpenSnapshot,
          "SELECT s.ref_recibo, r.ref IS NULL, r.renta, r.iva, r.irpf, r.otro_importe1, r.otro_importe2, "
          "r.otro_importe3 FROM remesa_sepa_recibo s LEFT JOIN recibo r ON r.ref=s.ref_recibo WHERE s.ref_remesa=?;",
          {Clave(p.ref)});
  for (; !rs.IsEOF(); rs.MoveNext()) {
    if (rs.GetFieldValue(1).ComoBool()) continue;
    const ImportesRecibo importes{rs.GetFieldValue(2).ComoMoneda(), rs.GetFieldValue(3).ComoMoneda(),
                                  rs.GetFieldValue(4).ComoMoneda(), rs.GetFieldValue(5).ComoMoneda(),
                                  rs.GetFieldValue(6).ComoMoneda(), rs.GetFieldValue(7).ComoMoneda()};
    const auto a = adeudos.find(rs.GetFieldValue(0).ComoEntero64());
    if (a == adeudos.end() || a->second != Centimos(importes.Total())) return false;
  }
  return true;
}

// What is left of one settling's reading: files and bytes.
struct Presupuesto {
  size_t ficheros = kFicherosPorResolucion;
  long long bytes = kBytesPorResolucion;
};

// Reads the file of record `p`, never more than the length noted, and only
// when it is a regular file of that length: a device, a FIFO or a folder
// is never opened, and a file of another length is not read at all.
Veredicto ComprobarFichero(CDaoDatabase* pDB, const Pendiente& p, Presupuesto& presupuesto) {
  const std::string ruta = p.fichero.utf8_string();
  const std::string resumen = p.resumen.utf8_string();
  if (!EsResumenSha256(resumen) || ruta.empty() || ruta[0] != '/' || ruta.find('\0') != std::string::npos)
    return p.temporal.empty() && p.resumen.empty() ? Veredicto::sinComprobar : Veredicto::perdido;
  struct stat visto {};
  if (::stat(ruta.c_str(), &visto) != 0 || !S_ISREG(visto.st_mode) || visto.st_size != p.largo)
    return Veredicto::perdido;
  if (p.largo > kBytesPorResolucion) return Veredicto::demasiadoGrande;
  if (presupuesto.ficheros == 0 || p.largo > presupuesto.bytes) return Veredicto::aplazado;
  // Without waiting: what was a file a moment ago may be a FIFO now.
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Veredicto::perdido;
  --presupuesto.ficheros;
  presupuesto.bytes -= p.largo;
  struct stat abierto {};
  bool igual = ::fstat(fd, &abierto) == 0 && S_ISREG(abierto.st_mode) && abierto.st_dev == visto.st_dev &&
               abierto.st_ino == visto.st_ino && abierto.st_size == p.largo;
  ResumenSha256 digerido;
  long long quedan = igual ? p.largo : 0;
  bool corto = false;  // it ended before the length noted: not the file written
  auto leer = [&](char* destino, int largo) -> int {
    if (quedan <= 0 || largo <= 0) return 0;
    const size_t pedido = static_cast<size_t>(std::min<long long>(largo, quedan));
    ssize_t n;
    do n = ::read(fd, destino, pedido);
    while (n < 0 && errno == EINTR);
    if (n < 0) return -1;
    if (n == 0) {
      corto = true;
      quedan = 0;
      return 0;
    }
    quedan -= n;
    digerido.Anadir(destino, static_cast<size_t>(n));
    return static_cast<int>(n);
  };
  RemesaSepaLeida leida;
  wxString error;
  const bool documento = igual && LeerRemesaSepa(leer, leida, error);
  // The rest of its bytes, for the digest, when the reading stopped early.
  std::vector<char> bloque;
  while (igual && quedan > 0) {
    bloque.resize(256 * 1024);
    if (leer(bloque.data(), static_cast<int>(bloque.size())) < 0) igual = false;
  }
  struct stat despues {};
  igual = igual && !corto && quedan == 0 && ::fstat(fd, &despues) == 0 && despues.st_size == p.largo &&
          digerido.Terminar() == resumen;
  ::close(fd);
  if (!igual) return Veredicto::perdido;
  return documento && EsLaRemesa(pDB, p, leida) ? Veredicto::escrito : Veredicto::ajeno;
}

// The word for n things: "fichero" for one, "ficheros" for more.
const char* Plural(size_t n, const char* uno, const char* varios) { return n == 1 ? uno : varios; }

}  // namespace

std::int64_t AnotarRemesa(CDaoDatabase* pDB, const wxString& fichero, const wxString& idMensaje,
                          const wxString& temporal, const std::vector<long>& refs,
                          const std::vector<wxString>& ibans, const COleCurrency& total,
                          const COleDateTime& fechaCobro, size_t primeros) {
  Transaccion transaccion(pDB);
  pDB->Execute("UPDATE emision_recibo SET is_recibo_seleccionado=0;");
  for (size_t desde = 0; desde < refs.size(); desde += kPorSentencia) {
    const size_t hasta = std::min(refs.size(), desde + kPorSentencia);
    std::vector<COleVariant> valores;
    for (size_t i = desde; i < hasta; ++i) valores.emplace_back(refs[i]);
    pDB->Execute("UPDATE emision_recibo SET is_recibo_seleccionado=1 WHERE ref IN (" + Marcas(hasta - desde) + ");",
                 valores);
  }
  pDB->Execute(
      "INSERT INTO remesa_sepa (fichero, id_mensaje, temporal, numero, total, fecha_cobro, fecha_creacion, estado) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?);",
      {COleVariant(fichero), COleVariant(idMensaje), temporal.empty() ? COleVariant() : COleVariant(temporal),
       COleVariant(static_cast<long long>(refs.size())), COleVariant(total), ValorFechaSQL(fechaCobro),
       COleVariant(COleDateTime::GetCurrentTime()), COleVariant(kRemesaPendiente)});
  // The key the insert gave, whatever other rows the table holds.
  const std::int64_t ref = pDB->UltimaClaveInsertada();
  for (size_t desde = 0; desde < refs.size(); desde += kPorSentencia) {
    const size_t hasta = std::min(refs.size(), desde + kPorSentencia);
    std::vector<COleVariant> valores;
    for (size_t i = desde; i < hasta; ++i) {
      valores.push_back(Clave(ref));
      valores.emplace_back(refs[i]);
      valores.emplace_back(i < ibans.size() ? ibans[i] : wxString());
      valores.emplace_back(i >= primeros ? 1L : 0L);
    }
    pDB->Execute("INSERT INTO remesa_sepa_recibo (ref_remesa, ref_recibo, iban, recurrente) VALUES " +
                     Marcas(hasta - desde, "(?,?,?,?)") + ";",
                 valores);
  }
  // The review shows each receipt in the state its copy in the work table
  // keeps: a copy that is DEVUELTO was taken in by the user on the
  // question that says it goes to the bank again.
  pDB->Execute(
      "UPDATE remesa_sepa_recibo SET reenvio=1 WHERE ref_remesa=? AND ref_recibo IN "
      "(SELECT ref FROM emision_recibo WHERE estado=?);",
      {Clave(ref), COleVariant(static_cast<long>(kEstadoDevuelto))});
  transaccion.Confirmar();
  return ref;
}

void AnotarResumenRemesa(CDaoDatabase* pDB, std::int64_t ref, const std::string& resumen, long long largo) {
  pDB->Execute("UPDATE remesa_sepa SET resumen=?, largo=? WHERE ref=? AND estado=?;",
               {COleVariant(wxString::FromUTF8(resumen)), COleVariant(largo), Clave(ref),
                COleVariant(kRemesaPendiente)});
  if (pDB->GetRecordsAffected() != 1)
    throw CDaoException(DAO_ERROR_GENERAL,
                        wxString::FromUTF8("El fichero del banco no consta como pendiente en el archivo."));
}

void CompletarRemesa(CDaoDatabase* pDB, std::int64_t ref, bool ponerIban) {
  Transaccion transaccion(pDB);
  const std::vector<COleVariant> clave = {Clave(ref), COleVariant(kRemesaPendiente)};
  const std::int64_t numero =
      Valor(pDB, "SELECT numero FROM remesa_sepa WHERE ref=? AND estado=?;", clave).ComoEntero64();
  const std::int64_t listados =
      Valor(pDB, "SELECT count(*) FROM remesa_sepa_recibo WHERE ref_remesa=?;", {Clave(ref)}).ComoEntero64();
  pDB->Execute(wxString("UPDATE recibo SET estado=?, fecha_cobro=remesa_sepa.fecha_cobro") +
                   (ponerIban ? ", iban=remesa_sepa_recibo.iban" : "") +
                   " FROM remesa_sepa_recibo JOIN remesa_sepa ON remesa_sepa.ref=remesa_sepa_recibo.ref_remesa "
               "WHERE remesa_sepa.ref=? AND remesa_sepa.estado=? AND recibo.ref=remesa_sepa_recibo.ref_recibo AND " +
                   SqlMarcable("recibo.estado", "coalesce(remesa_sepa_recibo.reenvio,0)<>0") + ";",
               {COleVariant(kEstadoEnviadoAlCobro), Clave(ref), COleVariant(kRemesaPendiente)});
  // Every receipt of the file, each once, or none: a list that names a
  // receipt twice, one that is gone, one collected meanwhile or one returned
  // that the user did not take in again is not the file's.
  const std::int64_t marcados = pDB->GetRecordsAffected();
  if (marcados != listados || listados != numero || numero <= 0)
    throw CDaoException(
        DAO_ERROR_GENERAL,
        wxString::Format(wxString::FromUTF8("No se han marcado como enviados los recibos del fichero del banco: "
                                            "lleva %lld recibos y solo %lld se pueden marcar (los demás no "
                                            "existen o ya constan como cobrados o devueltos). No se ha marcado "
                                            "ninguno."),
                         static_cast<long long>(std::max<std::int64_t>(numero, listados)),
                         static_cast<long long>(marcados)));
  pDB->Execute(
      "UPDATE inmueble SET iSPrimero=0 FROM remesa_sepa_recibo JOIN recibo "
      "ON recibo.ref=remesa_sepa_recibo.ref_recibo "
      "WHERE remesa_sepa_recibo.ref_remesa=? AND inmueble.ref=recibo.ref_inmueble;",
      {Clave(ref)});
  // Their other receipts not yet sent were made while the first debit was
  // still to come: the file took it, so they are recurring ones now.
  // Receipts already sent keep what they went with.
  pDB->Execute(
      "UPDATE recibo SET iSPrimero=0 WHERE iSPrimero<>0 AND coalesce(estado,0) NOT IN " + SqlEstadosYaRemesados() +
          " AND ref_inmueble IN (SELECT r.ref_inmueble FROM remesa_sepa_recibo s JOIN recibo r "
          "ON r.ref=s.ref_recibo WHERE s.ref_remesa=?);",
      {Clave(ref)});
  // A client's later first debit went in the recurring batch: sent again
  // alone, it must not go as a first one.
  pDB->Execute(
      "UPDATE recibo SET iSPrimero=0 WHERE iSPrimero<>0 AND ref IN (SELECT ref_recibo FROM remesa_sepa_recibo "
      "WHERE ref_remesa=? AND recurrente<>0);",
      {Clave(ref)});
  pDB->Execute("DELETE FROM remesa_sepa_recibo WHERE ref_remesa=?;", {Clave(ref)});
  pDB->Execute("UPDATE remesa_sepa SET estado=? WHERE ref=?;", {COleVariant(kRemesaHecha), Clave(ref)});
  transaccion.Confirmar();
}

void OlvidarRemesa(CDaoDatabase* pDB, std::int64_t ref) {
  Transaccion transaccion(pDB);
  OlvidarRemesas(pDB, {ref});
  transaccion.Confirmar();
}

std::vector<wxString> ResolverRemesasPendientes(CDaoDatabase* pDB) {
  try {
    std::vector<Pendiente> pendientes;
    {
      CDaoRecordset rs(pDB);
      rs.Open(dbOpenSnapshot,
              wxString::Format("SELECT ref, fichero, id_mensaje, temporal, resumen, largo, numero, total, "
                               "fecha_cobro FROM remesa_sepa WHERE estado=? ORDER BY ref LIMIT %zu;",
                               kRemesasPorResolucion),
              {COleVariant(kRemesaPendiente)});
      for (; !rs.IsEOF(); rs.MoveNext())
        pendientes.push_back({rs.GetFieldValue(0).ComoEntero64(), rs.GetFieldValue(1).ComoTexto(),
                              rs.GetFieldValue(2).ComoTexto(), rs.GetFieldValue(3).ComoTexto(),
                              rs.GetFieldValue(4).ComoTexto(), rs.GetFieldValue(5).ComoEntero64(),
                              rs.GetFieldValue(6).ComoEntero64(), rs.GetFieldValue(7).ComoMoneda(),
                              rs.GetFieldValue(8).ComoFecha()});
    }
    if (pendientes.empty()) return {};
    // Records past those looked at now wait, untouched, for the next time.
    const long long sinMirar =
        pendientes.size() < kRemesasPorResolucion
            ? 0
            : Valor(pDB, "SELECT count(*) FROM remesa_sepa WHERE estado=?;", {COleVariant(kRemesaPendiente)})
                      .ComoEntero64() -
                  static_cast<long long>(pendientes.size());

    // The files are looked at first, outside the transaction. Only a
    // temporary the run itself noted goes, and only while it holds the
    // run's header; a file completes its record only when it is, byte for
    // byte, the one the run wrote, and the direct-debit document of the
    // record's receipts.
    std::map<Veredicto, std::vector<const Pendiente*>> por;
    std::vector<wxString> vacios;
    Presupuesto presupuesto;
    for (const Pendiente& p : pendientes) {
      const std::string idMensaje = p.idMensaje.utf8_string();
      if (!p.temporal.empty() && p.temporal != p.fichero) {
        bool vacio = false;
        const BorradoTemporal borrado = BorrarTemporalAnotado(
            p.temporal.utf8_string(), [&idMensaje, &vacio](int fd, const struct stat& st) {
              vacio = st.st_size == 0;
              return TemporalDeLaRemesa(fd, st, idMensaje);
            });
        if (borrado == BorradoTemporal::ajeno && vacio) vacios.push_back(p.temporal);
      }
      por[ComprobarFichero(pDB, p, presupuesto)].push_back(&p);
    }
    const auto& escritos = por[Veredicto::escrito];
    const auto& perdidos = por[Veredicto::perdido];
    const auto& ajenos = por[Veredicto::ajeno];
    const auto& sinComprobar = por[Veredicto::sinComprobar];
    const auto& grandes = por[Veredicto::demasiadoGrande];
    const auto& aplazados = por[Veredicto::aplazado];

    std::vector<wxString> rutasCompletas, rutasSinMarcar;
    long long recibos = 0;
    COleCurrency total;
    wxString motivoSinMarcar;
    Transaccion transaccion(pDB);
    std::vector<std::int64_t> olvidar;
    for (const auto* lista : {&perdidos, &ajenos, &sinComprobar, &grandes})
      for (const Pendiente* p : *lista) olvidar.push_back(p->ref);
    OlvidarRemesas(pDB, olvidar);
    for (const Pendiente* p : escritos) {
      try {
        // The IBAN prefixes a record notes are its own say: each receipt
        // keeps its own.
        CompletarRemesa(pDB, p->ref, false);
      } catch (const CDaoException& e) {
        // The file stays where it is (it is the user's to delete), its
        // receipts unmarked; the user is told not to send it.
        if (motivoSinMarcar.empty()) motivoSinMarcar = CausaFallo(e);
        OlvidarRemesa(pDB, p->ref);
        rutasSinMarcar.push_back(p->fichero);
        continue;
      }
      rutasCompletas.push_back(p->fichero);
      recibos += p->numero;
      if (p->total.GetStatus() == COleCurrency::valid) total += p->total;
    }
    transaccion.Confirmar();

    auto rutas = [](const std::vector<const Pendiente*>& lista) {
      std::vector<wxString> r;
      for (const Pendiente* p : lista) r.push_back(p->fichero);
      return r;
    };
    std::vector<wxString> partes;
    if (rutasCompletas.size() == 1)
      partes.push_back(wxString::Format(
          wxString::FromUTF8("El fichero del banco %s se generó completo, pero el programa se cerró antes de "
                             "marcar sus recibos. Ahora sus %lld recibos (%s) constan como ENVIADO AL COBRO."),
          CitarTextoAjeno(rutasCompletas[0]), recibos, FormatearImporte(total)));
    else if (!rutasCompletas.empty())
      partes.push_back(wxString::Format(
          wxString::FromUTF8("%zu ficheros del banco se generaron completos, pero el programa se cerró antes de "
                             "marcar sus recibos. Ahora sus %lld recibos (%s) constan como ENVIADO AL COBRO:"),
          rutasCompletas.size(), recibos, FormatearImporte(total)) + ListaRutas(rutasCompletas));
    if (perdidos.size() == 1)
      partes.push_back(wxString::Format(
          wxString::FromUTF8("El fichero del banco %s no llegó a generarse: el programa se cerró antes. Sus "
                             "recibos siguen sin enviar; genere el fichero de nuevo."),
          CitarTextoAjeno(perdidos[0]->fichero)));
    else if (!perdidos.empty())
      partes.push_back(wxString::Format(
          wxString::FromUTF8("%zu ficheros del banco no llegaron a generarse: el programa se cerró antes. Sus "
                             "recibos siguen sin enviar; genere los ficheros de nuevo:"),
          perdidos.size()) + ListaRutas(rutas(perdidos)));
    if (ajenos.size() == 1)
      partes.push_back(wxString::Format(
          wxString::FromUTF8("El archivo anotaba como fichero del banco a medias %s, que no es un fichero del "
                             "banco con los recibos anotados. No se ha marcado ningún recibo y el fichero no se "
                             "ha tocado."),
          CitarTextoAjeno(ajenos[0]->fichero)));
    else if (!ajenos.empty())
      partes.push_back(wxString::Format(
          wxString::FromUTF8("El archivo anotaba como ficheros del banco a medias %zu ficheros que no son "
                             "ficheros del banco con los recibos anotados. No se ha marcado ningún recibo y los "
                             "ficheros no se han tocado:"),
          ajenos.size()) + ListaRutas(rutas(ajenos)));
    if (!sinComprobar.empty())
      partes.push_back(wxString::Format(wxString::FromUTF8("%zu %s del banco anotado%s por una versión anterior "
                                                           "del programa no se puede%s comprobar. Sus recibos "
                                                           "siguen sin enviar: si el fichero está en su sitio, "
                                                           "bórrelo sin enviarlo y genérelo de nuevo:"),
                                        sinComprobar.size(), Plural(sinComprobar.size(), "fichero", "ficheros"),
                                        Plural(sinComprobar.size(), "", "s"), Plural(sinComprobar.size(), "", "n")) +
                       ListaRutas(rutas(sinComprobar)));
    if (grandes.size() == 1)
      partes.push_back(wxString::Format(
          wxString::FromUTF8("El fichero del banco %s es demasiado grande para comprobarlo al abrir el archivo, y "
                             "sus recibos siguen sin enviar. Si es un fichero del banco de este programa, no lo "
                             "envíe: genérelo de nuevo."),
          CitarTextoAjeno(grandes[0]->fichero)));
    else if (!grandes.empty())
      partes.push_back(wxString::Format(
          wxString::FromUTF8("%zu ficheros del banco son demasiado grandes para comprobarlos al abrir el archivo, "
                             "y sus recibos siguen sin enviar. Los que sean ficheros del banco de este programa, "
                             "no los envíe: genérelos de nuevo:"),
          grandes.size()) + ListaRutas(rutas(grandes)));
    if (!rutasSinMarcar.empty())
      partes.push_back(wxString::FromUTF8("Estos ficheros del banco están completos, pero sus recibos no se han "
                                          "podido marcar como enviados (") +
                       motivoSinMarcar +
                       wxString::FromUTF8("). No los envíe: bórrelos y genere los ficheros de nuevo:") +
                       ListaRutas(rutasSinMarcar));
    const size_t quedan = aplazados.size() + static_cast<size_t>(std::max<long long>(sinMirar, 0));
    // Records not looked at are counted, not named.
    const wxString cola = aplazados.empty() ? wxString(".") : ":" + ListaRutas(rutas(aplazados), quedan);
    if (quedan == 1)
      partes.push_back(wxString::FromUTF8("Queda un fichero del banco a medias por comprobar, más de los que se "
                                          "comprueban de una vez: se comprobará la próxima vez que abra el "
                                          "archivo o genere un fichero del banco. Hasta entonces sus recibos "
                                          "siguen sin marcar como enviados; no envíe ese fichero al banco") +
                       cola);
    else if (quedan > 1)
      partes.push_back(wxString::Format(wxString::FromUTF8("Quedan %zu ficheros del banco a medias por comprobar, "
                                                           "más de los que se comprueban de una vez: se "
                                                           "comprobarán la próxima vez que abra el archivo o "
                                                           "genere un fichero del banco. Hasta entonces sus "
                                                           "recibos siguen sin marcar como enviados; no envíe "
                                                           "esos ficheros al banco"),
                                        quedan) +
                       cola);
    if (vacios.size() == 1)
      partes.push_back(wxString::Format(
          wxString::FromUTF8("Un fichero del banco que no llegó a escribirse dejó vacío el fichero %s. No contiene "
                             "nada: el programa no lo borra porque no puede asegurar que sea suyo, pero puede "
                             "borrarlo usted."),
          CitarTextoAjeno(vacios[0])));
    else if (!vacios.empty())
      partes.push_back(wxString::Format(
          wxString::FromUTF8("Ficheros del banco que no llegaron a escribirse dejaron vacíos estos %zu ficheros. "
                             "No contienen nada: el programa no los borra porque no puede asegurar que sean suyos, "
                             "pero puede borrarlos usted:"),
          vacios.size()) + ListaRutas(vacios));
    wxString texto;
    for (const wxString& parte : partes) texto += (texto.empty() ? "" : "\n\n") + parte;
    return {texto};
  } catch (const CDaoException& e) {
    throw CDaoException(
        e.GetErrorCode(),
        wxString::FromUTF8("No se han podido revisar los ficheros del banco que quedaron a medias en este archivo (") +
            CausaFallo(e) +
            wxString::FromUTF8("). No se ha marcado ningún recibo. Se volverán a revisar la próxima vez que abra "
                               "el archivo o genere un fichero del banco; hasta entonces, no envíe al banco ningún "
                               "fichero generado justo antes de que se cerrara el programa. Si el error se repite, "
                               "restaure una copia de seguridad."),
        e.m_scode);
  }
}

std::vector<ReciboExcluido> ApartarRecibosNoMarcables(CDaoDatabase* pDB) {
  // What the receipt holds now decides, not the copy in the work table; a
  // returned one goes again when the user took it in as returned.
  const wxString fuera =
      "NOT EXISTS (SELECT 1 FROM recibo WHERE recibo.ref=emision_recibo.ref AND " +
      SqlMarcable("recibo.estado", wxString::Format("emision_recibo.estado=%ld", static_cast<long>(kEstadoDevuelto))) +
      ")";
  std::vector<ReciboExcluido> apartados;
  {
    CDaoRecordset rs(pDB);
    rs.Open(dbOpenSnapshot,
            "SELECT emision_recibo.ref, emision_recibo.nom_arrendatario, coalesce(emision_recibo.renta,0) + "
            "coalesce(emision_recibo.iva,0) + coalesce(emision_recibo.irpf,0) + "
            "coalesce(emision_recibo.otro_importe1,0) + coalesce(emision_recibo.otro_importe2,0) + "
            "coalesce(emision_recibo.otro_importe3,0), recibo.ref IS NULL, recibo.estado FROM emision_recibo "
            "LEFT JOIN recibo ON recibo.ref=emision_recibo.ref WHERE " +
                fuera + " ORDER BY emision_recibo.nom_arrendatario, emision_recibo.ref;",
            std::vector<COleVariant>{});
    for (; !rs.IsEOF(); rs.MoveNext()) {
      ReciboExcluido r;
      r.ref = static_cast<long>(rs.GetFieldValue(0).ComoEntero64());
      r.cliente = rs.GetFieldValue(1).ComoTexto();
      r.importe = COleCurrency::DesdeDiezmilesimas(rs.GetFieldValue(2).ComoEntero64());
      const std::int64_t estado = rs.GetFieldValue(4).ComoEntero64();
      if (rs.GetFieldValue(3).ComoBool())
        r.motivo = wxString::FromUTF8("el recibo ya no existe");
      else if (estado == kEstadoCobrado)
        r.motivo = wxString::FromUTF8("el recibo consta como COBRADO: ya está cobrado; si no llegó a cobrarse, ") +
                   kComoCambiarEstado;
      else if (estado == kEstadoDevuelto)
        r.motivo = wxString::FromUTF8("el recibo consta como DEVUELTO desde que se revisó; para enviarlo otra vez, "
                                      "márquelo en la revisión");
      else
        r.motivo = wxString::Format(wxString::FromUTF8("el estado del recibo (%lld) no es ninguno de los que "
                                                       "conoce el programa"),
                                    static_cast<long long>(estado));
      apartados.push_back(r);
    }
  }
  if (!apartados.empty()) pDB->Execute("DELETE FROM emision_recibo WHERE " + fuera + ";");
  return apartados;
}
