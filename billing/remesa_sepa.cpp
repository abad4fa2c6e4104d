#include "billing/remesa_sepa.h"

#include <unistd.h>

#include <algorithm>

#include "common/moneda.h"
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
// message identifier: its header carries it. An empty one is a temporary a
// stop caught before its first write, with nothing in it to lose.
bool TemporalDeLaRemesa(int fd, const struct stat& st, const std::string& idMensaje) {
  if (st.st_size == 0) return true;
  if (idMensaje.empty()) return false;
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

// A list of paths for the user: the first few, then how many more.
wxString ListaRutas(const std::vector<wxString>& rutas) {
  wxString s;
  for (size_t i = 0; i < rutas.size() && i < kRutasEnTexto; ++i) s += "\n  " + rutas[i];
  if (rutas.size() > kRutasEnTexto)
    s += wxString::Format(wxString::FromUTF8("\n  … y %zu más"), rutas.size() - kRutasEnTexto);
  return s;
}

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

void CompletarRemesa(CDaoDatabase* pDB, std::int64_t ref) {
  Transaccion transaccion(pDB);
  const std::vector<COleVariant> clave = {Clave(ref), COleVariant(kRemesaPendiente)};
  const std::int64_t numero =
      Valor(pDB, "SELECT numero FROM remesa_sepa WHERE ref=? AND estado=?;", clave).ComoEntero64();
  const std::int64_t listados =
      Valor(pDB, "SELECT count(*) FROM remesa_sepa_recibo WHERE ref_remesa=?;", {Clave(ref)}).ComoEntero64();
  pDB->Execute("UPDATE recibo SET estado=?, fecha_cobro=remesa_sepa.fecha_cobro, iban=remesa_sepa_recibo.iban "
               "FROM remesa_sepa_recibo JOIN remesa_sepa ON remesa_sepa.ref=remesa_sepa_recibo.ref_remesa "
               "WHERE remesa_sepa.ref=? AND remesa_sepa.estado=? AND recibo.ref=remesa_sepa_recibo.ref_recibo AND " +
                   SqlEstadoMarcableComoEnviado("recibo.estado") + ";",
               {COleVariant(kEstadoEnviadoAlCobro), Clave(ref), COleVariant(kRemesaPendiente)});
  // Every receipt of the file, each once, or none: a list that names a
  // receipt twice, one that is gone or one collected or returned meanwhile
  // is not the file's.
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
  struct Pendiente {
    std::int64_t ref;
    wxString fichero, idMensaje, temporal, resumen;
    long long largo;
    long long numero;
    COleCurrency total;
  };
  std::vector<Pendiente> pendientes;
  {
    CDaoRecordset rs(pDB);
    rs.Open(dbOpenSnapshot,
            "SELECT ref, fichero, id_mensaje, temporal, resumen, largo, numero, total FROM remesa_sepa "
            "WHERE estado=? ORDER BY ref;",
            {COleVariant(kRemesaPendiente)});
    for (; !rs.IsEOF(); rs.MoveNext())
      pendientes.push_back({rs.GetFieldValue(0).ComoEntero64(), rs.GetFieldValue(1).ComoTexto(),
                            rs.GetFieldValue(2).ComoTexto(), rs.GetFieldValue(3).ComoTexto(),
                            rs.GetFieldValue(4).ComoTexto(), rs.GetFieldValue(5).ComoEntero64(),
                            rs.GetFieldValue(6).ComoEntero64(), rs.GetFieldValue(7).ComoMoneda()});
  }
  if (pendientes.empty()) return {};

  // The files are looked at first, outside the transaction. Only a
  // temporary the run itself noted goes, and only while it holds the run's
  // header; a file completes its record only when it is, byte for byte,
  // the one the run wrote.
  std::vector<const Pendiente*> completos, perdidos, sinComprobar;
  for (const Pendiente& p : pendientes) {
    const std::string idMensaje = p.idMensaje.utf8_string();
    if (!p.temporal.empty() && p.temporal != p.fichero)
      BorrarTemporalAnotado(p.temporal.utf8_string(), [&idMensaje](int fd, const struct stat& st) {
        return TemporalDeLaRemesa(fd, st, idMensaje);
      });
    if (!p.fichero.empty() && p.fichero[0] == '/' &&
        FicheroConResumen(p.fichero.utf8_string(), p.resumen.utf8_string(), p.largo))
      completos.push_back(&p);
    else if (p.temporal.empty() && p.resumen.empty())
      sinComprobar.push_back(&p);  // noted by an older version, which kept no digest
    else
      perdidos.push_back(&p);
  }

  std::vector<wxString> rutasCompletas, rutasPerdidas, rutasSinComprobar, rutasSinMarcar;
  long long recibos = 0;
  COleCurrency total;
  wxString motivoSinMarcar;
  Transaccion transaccion(pDB);
  std::vector<std::int64_t> olvidar;
  for (const auto* lista : {&perdidos, &sinComprobar})
    for (const Pendiente* p : *lista) olvidar.push_back(p->ref);
  OlvidarRemesas(pDB, olvidar);
  for (const Pendiente* p : completos) {
    try {
      CompletarRemesa(pDB, p->ref);
    } catch (const CDaoException& e) {
      // The file stays where it is (it is the user's to delete), its
      // receipts unmarked; the user is told not to send it.
      if (motivoSinMarcar.empty()) motivoSinMarcar = e.GetDescription();
      OlvidarRemesa(pDB, p->ref);
      rutasSinMarcar.push_back(p->fichero);
      continue;
    }
    rutasCompletas.push_back(p->fichero);
    recibos += p->numero;
    if (p->total.GetStatus() == COleCurrency::valid) total += p->total;
  }
  for (const Pendiente* p : perdidos) rutasPerdidas.push_back(p->fichero);
  for (const Pendiente* p : sinComprobar) rutasSinComprobar.push_back(p->fichero);
  transaccion.Confirmar();

  std::vector<wxString> partes;
  if (rutasCompletas.size() == 1)
    partes.push_back(wxString::Format(
        wxString::FromUTF8("El fichero del banco %s se generó completo, pero el programa se cerró antes de "
                           "marcar sus recibos. Ahora sus %lld recibos (%s) constan como ENVIADO AL COBRO."),
        rutasCompletas[0], recibos, FormatearImporte(total)));
  else if (!rutasCompletas.empty())
    partes.push_back(wxString::Format(
        wxString::FromUTF8("%zu ficheros del banco se generaron completos, pero el programa se cerró antes de "
                           "marcar sus recibos. Ahora sus %lld recibos (%s) constan como ENVIADO AL COBRO:"),
        rutasCompletas.size(), recibos, FormatearImporte(total)) + ListaRutas(rutasCompletas));
  if (rutasPerdidas.size() == 1)
    partes.push_back(wxString::Format(
        wxString::FromUTF8("El fichero del banco %s no llegó a generarse: el programa se cerró antes. Sus "
                           "recibos siguen sin enviar; genere el fichero de nuevo."),
        rutasPerdidas[0]));
  else if (!rutasPerdidas.empty())
    partes.push_back(wxString::Format(
        wxString::FromUTF8("%zu ficheros del banco no llegaron a generarse: el programa se cerró antes. Sus "
                           "recibos siguen sin enviar; genere los ficheros de nuevo:"),
        rutasPerdidas.size()) + ListaRutas(rutasPerdidas));
  if (!rutasSinComprobar.empty())
    partes.push_back(
        wxString::Format(wxString::FromUTF8("%zu %s del banco anotado%s por una versión anterior del programa no "
                                            "se puede%s comprobar. Sus recibos siguen sin enviar: si el fichero "
                                            "está en su sitio, bórrelo sin enviarlo y genérelo de nuevo:"),
                         rutasSinComprobar.size(), rutasSinComprobar.size() == 1 ? "fichero" : "ficheros",
                         rutasSinComprobar.size() == 1 ? "" : "s", rutasSinComprobar.size() == 1 ? "" : "n") +
        ListaRutas(rutasSinComprobar));
  if (!rutasSinMarcar.empty())
    partes.push_back(wxString::FromUTF8("Estos ficheros del banco están completos, pero sus recibos no se han "
                                        "podido marcar como enviados (") +
                     motivoSinMarcar +
                     wxString::FromUTF8("). No los envíe: bórrelos y genere los ficheros de nuevo:") +
                     ListaRutas(rutasSinMarcar));
  wxString texto;
  for (const wxString& parte : partes) texto += (texto.empty() ? "" : "\n\n") + parte;
  return {texto};
}

std::vector<ReciboExcluido> ApartarRecibosNoMarcables(CDaoDatabase* pDB) {
  // What the receipt holds now decides, not the copy in the work table.
  const wxString fuera = "NOT EXISTS (SELECT 1 FROM recibo WHERE recibo.ref=emision_recibo.ref AND " +
                         SqlEstadoMarcableComoEnviado("recibo.estado") + ")";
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
        r.motivo = wxString::FromUTF8("el recibo ya no existe.");
      else if (estado == kEstadoCobrado || estado == kEstadoDevuelto)
        r.motivo = wxString::Format(wxString::FromUTF8("el recibo consta como %s; cambie antes su estado si debe "
                                                       "enviarse al banco."),
                                    ObtenerNombreEstadoRecibo(static_cast<int>(estado)));
      else
        r.motivo = wxString::Format(wxString::FromUTF8("el estado del recibo (%lld) no es ninguno de los que "
                                                       "conoce el programa."),
                                    static_cast<long long>(estado));
      apartados.push_back(r);
    }
  }
  if (!apartados.empty()) pDB->Execute("DELETE FROM emision_recibo WHERE " + fuera + ";");
  return apartados;
}
