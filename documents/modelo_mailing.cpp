#include "documents/modelo_mailing.h"

#include "common/correo.h"
#include "common/moneda.h"
#include "db/esquema.h"
#include "db/inmueble_set.h"
#include "db/sql.h"
#include "db/transaccion.h"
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

wxString DireccionCorreoEnlace(const wxString& email) {
  wxString direccion = email;
  direccion.Trim(true).Trim(false);
  return DireccionCorreoValida(direccion) ? direccion : wxString();
}

bool ReconstruirInformeInmueble(CDaoDatabase* pDB, const std::vector<long>& refs, wxString& error) {
  error.clear();
  if (!pDB || !pDB->IsOpen()) {
    error = "No hay Base abierta";
    return false;
  }
  try {
    Transaccion transaccion(pDB);
    pDB->Execute("DROP TABLE IF EXISTS informe_inmueble;");
    pDB->Execute(SqlCopiarEstructura(pDB, "inmueble", "informe_inmueble"));
    const wxString insertar = SqlCopiarFilas(pDB, "informe_inmueble", "inmueble", "WHERE ref=?");
    for (long ref : refs) pDB->Execute(insertar, {COleVariant(ref)});
    transaccion.Confirmar();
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
    const wxString direccion = DireccionCorreoEnlace(f.email);
    if (direccion.empty()) {
      r.rechazados.push_back(f.nombre + ": " + f.email);
      continue;
    }
    r.enlaces.push_back(CrearEnlaceCorreo(direccion, asunto, cuerpo));
  }
  return r;
}
