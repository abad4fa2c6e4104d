#include "db/administrador_set.h"

#include "db/recordset_tipado.h"
#include "platform/dao/texto_jet.h"
#include "platform/mensajes.h"

namespace {

// Whether a row other than `refPropio` already holds the name. The
// program's text comparison decides, the one the table's key agrees with,
// so that the check and the key never disagree about what counts as the
// same name.
bool ExisteOtroConNombre(CDaoDatabase* pDatabase, const wxString& nombre, long refPropio) {
  CDaoRecordset otros(pDatabase);
  otros.Open(dbOpenSnapshot, L"SELECT ref FROM administrador WHERE nombre = ? COLLATE TEXTO AND ref <> ?",
             {COleVariant(nombre), COleVariant(refPropio)});
  const bool existe = !otros.IsEOF();
  otros.Close();
  return existe;
}

// Names compared as the table's key compares them: letter case ignored
// (ñ = Ñ, á = Á), accents not ("PENA" and "PEÑA" are two names).
bool MismoNombre(const wxString& a, const wxString& b) {
  return CompararTexto(a.utf8_string(), b.utf8_string()) == 0;
}

}  // namespace

CAdministradorSet::CAdministradorSet(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase) {
  m_nFields = kNumeroCampos;
  AbrirRecordsetTipado(*this, dbOpenTable, L"administrador");
}

CAdministradorSet::~CAdministradorSet() { CerrarRecordsetSinExcepcion(*this); }

wxString CAdministradorSet::GetDefaultDBName() { return wxString(); }

wxString CAdministradorSet::GetDefaultSQL() { return L"[administrador]"; }

void CAdministradorSet::DoFieldExchange(CDaoFieldExchange* pFX) {
  pFX->SetFieldType(CDaoFieldExchange::outputColumn);
  DFX_Long(pFX, "[ref]", m_ref);
  DFX_Text(pFX, "[via]", m_via);
  DFX_Text(pFX, "[direccion]", m_direccion);
  DFX_Text(pFX, "[piso]", m_piso);
  DFX_Text(pFX, "[cp]", m_cp);
  DFX_Text(pFX, "[localidad]", m_localidad);
  DFX_Text(pFX, "[nombre]", m_nombre);
  DFX_Text(pFX, "[documento_tipo]", m_documento_tipo);
  DFX_Text(pFX, "[documento_numero]", m_documento_numero);
  DFX_Text(pFX, "[telefono_casa]", m_telefono_casa);
  DFX_Text(pFX, "[telefono_movil]", m_telefono_movil);
  DFX_Text(pFX, "[notas]", m_notas);
  DFX_Text(pFX, "[telefono_fax]", m_telefono_fax);
}

void CAdministradorSet::NuevoRegistro() {
  AddNew();
  m_via.clear();
  m_direccion.clear();
  m_piso.clear();
  m_cp.clear();
  m_localidad.clear();
  m_nombre.clear();
  m_documento_tipo.clear();
  m_documento_numero.clear();
  m_telefono_casa.clear();
  m_telefono_movil.clear();
  m_notas.clear();
  m_telefono_fax.clear();
}

bool CAdministradorSet::GuardarNombreUnico() {
  // The duplicate test comes before the save, so that a refused name never
  // reaches the table: neither a new row nor a renamed one is written.
  long refPropio = 0;
  try {
    // The key of the pending row: the current row's for an edit, the number
    // the engine gave a new row (no stored row has it yet).
    refPropio = static_cast<long>(GetFieldValue(L"ref").ComoEntero64());
    if (ExisteOtroConNombre(m_pDatabase, m_nombre, refPropio)) {
      AfxMessageBox(L"Ya existe un administrador con ese nombre");
      return false;
    }
  } catch (const CDaoException& e) {
    MostrarErrorBase(e);
    return false;
  }
  if (!GuardarMostrandoError(*this)) return false;
  return VolverAFilaGuardada(*this, [&] { return m_ref == refPropio; });
}

bool CAdministradorSet::BuscarPorNombre(const wxString& nombre) {
  // Letter case ignored, as the table's key compares names.
  return IrAPrimeraFilaQue(*this, [&] { return MismoNombre(m_nombre, nombre); });
}
