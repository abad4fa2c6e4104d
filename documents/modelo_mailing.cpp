#include "documents/modelo_mailing.h"

#include <wx/tokenzr.h>

#include "common/moneda.h"
#include "db/esquema.h"
#include "db/inmueble_set.h"
#include "db/sql.h"
#include "documents/documento_ex.h"
#include "platform/dao/dao.h"
#include "platform/shell.h"

bool ModeloMailing::Cargar(CInmuebleSet& clientes, wxString& error) {
  m_filas.clear();
  error.clear();
  if (!clientes.IsOpen()) return true;
  try {
    if (clientes.IsBOF() && clientes.IsEOF()) return true;
    clientes.MoveFirst();
    while (!clientes.IsEOF()) {
      FilaMailing fila;
      fila.ref = clientes.m_ref;
      fila.direccion = wxString::Format("%s %s", clientes.m_direccion, clientes.m_piso);
      fila.nombre = clientes.m_nom_arrendatario;
      fila.importe = FormatearImporte(TotalImportesCliente(clientes));
      fila.email = clientes.m_email;
      m_filas.push_back(fila);
      clientes.MoveNext();
    }
  } catch (const CDaoException& e) {
    error = e.GetDescription();
    return false;
  }
  return true;
}

void ModeloMailing::Todos() {
  for (FilaMailing& f : m_filas) f.seleccionada = true;
}

void ModeloMailing::Ninguno() {
  for (FilaMailing& f : m_filas) f.seleccionada = false;
}

void ModeloMailing::ConEmail() {
  for (FilaMailing& f : m_filas) f.seleccionada = TieneDireccionCorreo(f.email);
}

void ModeloMailing::Invertir() {
  for (FilaMailing& f : m_filas) f.seleccionada = !f.seleccionada;
}

void ModeloMailing::Alternar(std::size_t fila) {
  if (fila < m_filas.size()) m_filas[fila].seleccionada = !m_filas[fila].seleccionada;
}

std::vector<long> ModeloMailing::RefsSeleccionadas() const {
  std::vector<long> refs;
  for (const FilaMailing& f : m_filas)
    if (f.seleccionada) refs.push_back(f.ref);
  return refs;
}

bool TieneDireccionCorreo(const wxString& email) {
  wxString s = email;
  return !s.Trim(true).Trim(false).empty();
}

namespace {

bool DireccionSimpleValida(const wxString& direccion) {
  const size_t arroba = direccion.find('@');
  if (arroba == wxString::npos || arroba == 0 || arroba + 1 >= direccion.length()) return false;
  if (direccion.find('@', arroba + 1) != wxString::npos) return false;
  for (wxUniChar c : direccion) {
    const wxUint32 v = c.GetValue();
    // Blanks, control characters and those that end or split a link's
    // address part have no place in an address written plainly.
    if (v <= 0x20 || v == 0x7F || (v >= 0x80 && v < 0xA0)) return false;
    if (wxString("<>()[]\\,;:\"").find(c) != wxString::npos) return false;
  }
  // A domain is made of names of letters, digits and hyphens.
  const wxString dominio = direccion.Mid(arroba + 1);
  for (wxUniChar c : dominio) {
    const wxUint32 v = c.GetValue();
    const bool valido = v >= 0x80 || (v >= 'a' && v <= 'z') || (v >= 'A' && v <= 'Z') || (v >= '0' && v <= '9') ||
                        v == '-' || v == '.';
    if (!valido) return false;
  }
  return !dominio.StartsWith(".") && !dominio.EndsWith(".") && dominio.find("..") == wxString::npos;
}

}  // namespace

wxString DireccionCorreoValida(const wxString& email) {
  wxArrayString partes = wxStringTokenize(email, ",", wxTOKEN_RET_EMPTY_ALL);
  wxString resultado;
  for (wxString parte : partes) {
    parte.Trim(true).Trim(false);
    if (!DireccionSimpleValida(parte)) return wxString();
    if (!resultado.empty()) resultado += ",";
    resultado += parte;
  }
  return resultado;
}

bool ReconstruirInformeInmueble(CDaoDatabase* pDB, const std::vector<long>& refs, wxString& error) {
  error.clear();
  if (!pDB || !pDB->IsOpen()) {
    error = "No hay Base abierta";
    return false;
  }
  try {
    pDB->BeginTrans();
    try {
      pDB->Execute("DROP TABLE IF EXISTS informe_inmueble;");
      pDB->Execute(SqlCopiarEstructura(pDB, "inmueble", "informe_inmueble"));
      const wxString insertar = SqlCopiarFilas(pDB, "informe_inmueble", "inmueble", "WHERE ref=?");
      for (long ref : refs) pDB->Execute(insertar, {COleVariant(ref)});
      pDB->CommitTrans();
    } catch (const CDaoException&) {
      if (pDB->NivelTransaccion() > 0) pDB->Rollback();
      throw;
    }
  } catch (const CDaoException& e) {
    error = e.GetDescription();
    return false;
  }
  return true;
}

EnlacesMailing CrearEnlacesMailing(const std::vector<FilaMailing>& filas, const wxString& asunto,
                                   const wxString& cuerpo) {
  EnlacesMailing r;
  for (const FilaMailing& f : filas) {
    if (!f.seleccionada || !TieneDireccionCorreo(f.email)) continue;
    const wxString direccion = DireccionCorreoValida(f.email);
    if (direccion.empty()) {
      r.rechazados.push_back(f.nombre + ": " + f.email);
      continue;
    }
    r.enlaces.push_back(CrearEnlaceCorreo(direccion, asunto, cuerpo));
  }
  return r;
}
