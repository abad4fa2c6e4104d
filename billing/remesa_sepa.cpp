#include "billing/remesa_sepa.h"

#include <algorithm>
#include <fstream>
#include <string>

#include "common/moneda.h"
#include "db/estados_recibo.h"
#include "db/sql.h"
#include "db/transaccion.h"
#include "platform/dao/dao.h"
#include "platform/fichero_atomico.h"

namespace {

// Refs bound per statement when the file's receipts are picked out.
constexpr size_t kRefsPorSentencia = 500;

// The group header, with its <MsgId>, stands at the start of the file.
constexpr size_t kLargoCabecera = 4096;

COleVariant Valor(CDaoDatabase* pDB, const wxString& sql) {
  CDaoRecordset rs(pDB);
  rs.Open(dbOpenSnapshot, sql);
  return rs.IsEOF() ? COleVariant() : rs.GetFieldValue(0);
}

}  // namespace

long AnotarRemesa(CDaoDatabase* pDB, const wxString& fichero, const wxString& idMensaje,
                  const std::vector<long>& refs, const COleCurrency& total, const COleDateTime& fechaCobro) {
  long ref = 0;
  Transaccion transaccion(pDB);
  pDB->Execute("UPDATE emision_recibo SET is_recibo_seleccionado=0;");
  for (size_t desde = 0; desde < refs.size(); desde += kRefsPorSentencia) {
    const size_t hasta = std::min(refs.size(), desde + kRefsPorSentencia);
    wxString marcas;
    std::vector<COleVariant> valores;
    for (size_t i = desde; i < hasta; ++i) {
      marcas += marcas.empty() ? "?" : ",?";
      valores.emplace_back(refs[i]);
    }
    pDB->Execute("UPDATE emision_recibo SET is_recibo_seleccionado=1 WHERE ref IN (" + marcas + ");", valores);
  }
  pDB->Execute(
      "INSERT INTO remesa_sepa (fichero, id_mensaje, numero, total, fecha_cobro, fecha_creacion, estado) "
      "VALUES (?, ?, ?, ?, ?, ?, ?);",
      {COleVariant(fichero), COleVariant(idMensaje), COleVariant(static_cast<long>(refs.size())),
       COleVariant(total), ValorFechaSQL(fechaCobro), COleVariant(COleDateTime::GetCurrentTime()),
       COleVariant(kRemesaPendiente)});
  ref = Valor(pDB, "SELECT max(ref) FROM remesa_sepa;").ComoLong();
  pDB->Execute(
      "INSERT INTO remesa_sepa_recibo (ref_remesa, ref_recibo, iban) SELECT ?, ref, iban FROM emision_recibo "
      "WHERE is_recibo_seleccionado<>0;",
      {COleVariant(ref)});
  transaccion.Confirmar();
  return ref;
}

void CompletarRemesa(CDaoDatabase* pDB, long ref) {
  Transaccion transaccion(pDB);
  pDB->Execute(
      "UPDATE recibo SET estado=2, fecha_cobro=remesa_sepa.fecha_cobro, iban=remesa_sepa_recibo.iban "
      "FROM remesa_sepa_recibo JOIN remesa_sepa ON remesa_sepa.ref=remesa_sepa_recibo.ref_remesa "
      "WHERE remesa_sepa.ref=? AND recibo.ref=remesa_sepa_recibo.ref_recibo;",
      {COleVariant(ref)});
  pDB->Execute(
      "UPDATE inmueble SET iSPrimero=0 FROM remesa_sepa_recibo JOIN recibo "
      "ON recibo.ref=remesa_sepa_recibo.ref_recibo "
      "WHERE remesa_sepa_recibo.ref_remesa=? AND inmueble.ref=recibo.ref_inmueble;",
      {COleVariant(ref)});
  // Their other receipts not yet sent were made while the first debit was
  // still to come: the file took it, so they are recurring ones now.
  // Receipts already sent keep what they went with.
  pDB->Execute(
      "UPDATE recibo SET iSPrimero=0 WHERE iSPrimero<>0 AND coalesce(estado,0) NOT IN " + SqlEstadosYaRemesados() +
          " AND ref_inmueble IN (SELECT r.ref_inmueble FROM remesa_sepa_recibo s JOIN recibo r "
          "ON r.ref=s.ref_recibo WHERE s.ref_remesa=?);",
      {COleVariant(ref)});
  pDB->Execute("DELETE FROM remesa_sepa_recibo WHERE ref_remesa=?;", {COleVariant(ref)});
  pDB->Execute("UPDATE remesa_sepa SET estado=? WHERE ref=?;", {COleVariant(kRemesaHecha), COleVariant(ref)});
  transaccion.Confirmar();
}

void OlvidarRemesa(CDaoDatabase* pDB, long ref) {
  Transaccion transaccion(pDB);
  pDB->Execute("DELETE FROM remesa_sepa_recibo WHERE ref_remesa=?;", {COleVariant(ref)});
  pDB->Execute("DELETE FROM remesa_sepa WHERE ref=? AND estado=?;", {COleVariant(ref), COleVariant(kRemesaPendiente)});
  transaccion.Confirmar();
}

bool FicheroDeRemesa(const wxString& fichero, const wxString& idMensaje) {
  if (fichero.empty() || idMensaje.empty()) return false;
  std::ifstream f(fichero.utf8_string(), std::ios::binary);
  if (!f) return false;
  std::string cabecera(kLargoCabecera, '\0');
  f.read(cabecera.data(), static_cast<std::streamsize>(cabecera.size()));
  cabecera.resize(static_cast<size_t>(f.gcount()));
  return cabecera.find("<MsgId>" + idMensaje.utf8_string() + "</MsgId>") != std::string::npos;
}

std::vector<wxString> ResolverRemesasPendientes(CDaoDatabase* pDB) {
  struct Pendiente {
    long ref;
    wxString fichero, idMensaje;
    long numero;
    COleCurrency total;
  };
  std::vector<Pendiente> pendientes;
  {
    CDaoRecordset rs(pDB);
    rs.Open(dbOpenSnapshot,
            wxString::Format("SELECT ref, fichero, id_mensaje, numero, total FROM remesa_sepa WHERE estado=%ld "
                             "ORDER BY ref;",
                             kRemesaPendiente));
    for (; !rs.IsEOF(); rs.MoveNext())
      pendientes.push_back({rs.GetFieldValue(0).ComoLong(), rs.GetFieldValue(1).ComoTexto(),
                            rs.GetFieldValue(2).ComoTexto(), rs.GetFieldValue(3).ComoLong(),
                            rs.GetFieldValue(4).ComoMoneda()});
  }
  std::vector<wxString> textos;
  for (const Pendiente& p : pendientes) {
    // What the stop left beside the file goes first: a temporary copy holds
    // names and accounts.
    BorrarTemporalesDe(p.fichero);
    if (FicheroDeRemesa(p.fichero, p.idMensaje)) {
      CompletarRemesa(pDB, p.ref);
      textos.push_back(wxString::Format(
          wxString::FromUTF8("El fichero del banco %s se generó completo, pero el programa se cerró antes de "
                             "marcar sus recibos. Ahora sus %ld recibos (%s) constan como ENVIADO AL COBRO."),
          p.fichero, p.numero, FormatearImporte(p.total)));
    } else {
      OlvidarRemesa(pDB, p.ref);
      textos.push_back(wxString::Format(
          wxString::FromUTF8("El fichero del banco %s no llegó a generarse: el programa se cerró antes. Sus "
                             "recibos siguen sin enviar; genere el fichero de nuevo."),
          p.fichero));
    }
  }
  return textos;
}
