#include "printing/recibo.h"

#include "common/importes_recibo.h"
#include "common/numeros.h"
#include "common/textos.h"
#include "db/propietario_set.h"
#include "platform/dao/dao.h"
#include "platform/registro.h"

namespace {

// Runs a one-row query on the receipt's database and hands the row to `leer`.
// A database error ends the reading there: what was read stays, and the
// caller's `alFallar` clears what that error leaves unknown.
template <class Leer, class AlFallar>
void ConsultarFila(CDaoDatabase* base, const wxString& sql, const std::vector<COleVariant>& param,
                   Leer leer, AlFallar alFallar) {
  if (base == nullptr || !base->IsOpen()) return;
  CDaoRecordset rs(base);
  try {
    rs.Open(dbOpenDynaset, sql, param);
    if (!rs.IsEOF()) leer(rs);
  } catch (const CDaoException&) {
    alFallar();
  }
  try {
    if (rs.IsOpen()) rs.Close();
  } catch (const CDaoException&) {
  }
}

}  // namespace

const wchar_t* const kCaraRecibo = L"Liberation Serif";

CRecibo::CRecibo(CDaoDatabase* baseDatos)
    : m_base_datos(baseDatos),
      m_margen_superior(LeerRegistroEntero("Recibo", "MargenSuperior", 0)),
      m_margen_izquierdo(LeerRegistroEntero("Recibo", "MargenIzquierdo", 0)) {
  m_fecha = COleDateTime(0.0);
}

CRecibo::~CRecibo() = default;

wxString CRecibo::ObtenerNombreMes(int mes) { return NumeroAMes(mes); }

wxString CRecibo::FechaEnLetras(int dia, int mes, int anio) {
  // The year is written as a year, without a thousands point.
  return EnteroATextoMiles(dia, 1, 10) + " DE " + ObtenerNombreMes(mes) + " DEL " +
         EnteroATexto(anio);
}

// A receipt handed to a client always shows its total: an empty amount
// counts as zero, as in every list and report.
COleCurrency CRecibo::Total() const { return ImportesDeCampos(*this).Total(); }

ConsultaRecibo CRecibo::ConsultarRecibo() const {
  ConsultaRecibo c;
  // The name is bound as a value, so that an apostrophe in it still finds the row.
  ConsultarFila(
      m_base_datos, "SELECT direccion, localidad, cp FROM propietario WHERE nombre = ? COLLATE TEXTO",
      {COleVariant(m_arrendador)},
      [&c](CDaoRecordset& rs) {
        c.direccionEmisor = rs.GetFieldValue("direccion").ComoTexto();
        c.localidadEmisor = rs.GetFieldValue("localidad").ComoTexto();
        c.cpEmisor = rs.GetFieldValue("cp").ComoTexto();
      },
      [&c] { c.direccionEmisor.clear(); });
  ConsultarFila(
      m_base_datos, "SELECT via, direccion, piso, cp, localidad FROM inmueble WHERE ref = ?",
      {COleVariant(static_cast<long>(m_ref_inmueble))},
      [&c](CDaoRecordset& rs) {
        c.via = rs.GetFieldValue("via").ComoTexto();
        c.direccion = rs.GetFieldValue("direccion").ComoTexto();
        c.piso = rs.GetFieldValue("piso").ComoTexto();
        c.cp = rs.GetFieldValue("cp").ComoTexto();
        c.localidad = rs.GetFieldValue("localidad").ComoTexto();
      },
      [&c] {
        c.via.clear();
        c.cp.clear();
        c.localidad.clear();
      });
  return c;
}

bool CRecibo::CargarEmisorFactura() {
  if (m_base_datos == nullptr) return false;
  CPropietarioSet emisor(m_base_datos);
  if (!emisor.IsOpen() || !emisor.BuscarPorNombre(m_arrendador)) return false;
  m_via_emisor = emisor.m_via;
  m_direccion_emisor = emisor.m_direccion;
  m_piso_emisor = emisor.m_piso;
  m_cp_emisor = emisor.m_cp;
  m_localidad_emisor = emisor.m_localidad;
  m_documento_emisor = emisor.m_documento_tipo + " " + emisor.m_documento_numero;
  return true;
}
