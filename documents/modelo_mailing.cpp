/*
 * Keeps the client rows and their marks for the mailing list and prepares what is done with the
 * marked ones. Cargar sets up paged reading of the client set, and Fila joins each row it reads
 * with its mark. The marks are not stored per row but as a common mark and a sorted list of
 * exceptions, so marking or inverting everything needs no database read. The commands that need
 * the whole selection run their own query through Recorrer and do not load the pages.
 */
#include "documents/modelo_mailing.h"

#include <algorithm>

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
  m_paginas.reset();
  m_marcaComun = true;
  m_otraMarca.clear();
  m_errores.clear();
  error.clear();
  // A set that is not open is no error here: the model is just empty.
  if (!clientes.IsOpen()) return true;
  m_pDB = clientes.m_pDatabase;
  // The converter leaves the mark alone; Fila sets it at each call, so a change of marks needs no
  // new read of the row.
  auto paginas = std::make_unique<PaginasRegistros<CamposInmueble, FilaMailing>>(
      clientes, [](const CamposInmueble& c, FilaMailing& fila) {
        fila.ref = c.m_ref;
        fila.direccion = wxString::Format("%s %s", c.m_direccion, c.m_piso);
        fila.nombre = c.m_nom_arrendatario;
        fila.importe = FormatearImporte(TotalImportesCliente(c));
        fila.email = c.m_email;
      });
  try {
    paginas->PonerRegistros(FilasDelConjunto(clientes));
  } catch (const CDaoException& e) {
    error = e.GetDescription();
    return false;
  }
  // The pages become the model's only once the rows were counted, so after an exception m_paginas
  // is null and Contar gives 0.
  m_paginas = std::move(paginas);
  return true;
}

std::size_t ModeloMailing::Contar() const {
  return m_paginas ? static_cast<std::size_t>(m_paginas->Registros()) : 0;
}

bool ModeloMailing::Fila(std::size_t fila, FilaMailing& resultado) {
  if (fila >= Contar()) return false;
  const FilaMailing* leida = m_paginas->Registro(static_cast<long>(fila), m_errores);
  if (!leida) return false;
  resultado = *leida;
  resultado.seleccionada = Marcada(leida->ref);
  return true;
}

ErroresBase ModeloMailing::TomarErrores() {
  ErroresBase errores;
  errores.swap(m_errores);
  return errores;
}

bool ModeloMailing::Marcada(long ref) const {
  // The mark is the common one unless the ref is an exception. With a common mark of true and
  // exceptions {4, 9}, ref 4 gives true != true, unmarked, and ref 5 gives true != false, marked.
  return m_marcaComun != std::binary_search(m_otraMarca.begin(), m_otraMarca.end(), ref);
}

void ModeloMailing::Todos() {
  m_marcaComun = true;
  m_otraMarca.clear();
}

void ModeloMailing::Ninguno() {
  m_marcaComun = false;
  m_otraMarca.clear();
}

// The exceptions stay as they are and change meaning with the common mark: if only ref 4 was
// unmarked, only ref 4 is marked afterwards.
void ModeloMailing::Invertir() { m_marcaComun = !m_marcaComun; }

void ModeloMailing::Alternar(std::size_t fila) {
  FilaMailing f;
  if (!Fila(fila, f)) return;
  // Inserting at the lower bound keeps the refs ascending and without repeats, which the binary
  // search in Marcada relies on.
  const auto sitio = std::lower_bound(m_otraMarca.begin(), m_otraMarca.end(), f.ref);
  if (sitio != m_otraMarca.end() && *sitio == f.ref) m_otraMarca.erase(sitio);
  else m_otraMarca.insert(sitio, f.ref);
}

void ModeloMailing::Recorrer(const wxString& sql, const std::function<void(CDaoRecordset&)>& fila) {
  if (!m_pDB) return;
  // Row ids in the table's order, which is the list's.
  CDaoRecordset rs(m_pDB);
  rs.Open(dbOpenDynaset, sql);
  for (; !rs.IsEOF(); rs.MoveNext()) fila(rs);
}

void ModeloMailing::ConEmail() {
  std::vector<long> conCorreo;
  Recorrer("SELECT ref, email FROM inmueble WHERE email <> ''", [&](CDaoRecordset& rs) {
    // The query lets through a column of blanks alone, so the text is tested again here. The refs
    // become the exception list in the order read, so they must arrive ascending for Marcada to
    // find them.
    if (TieneDireccionCorreo(rs.GetFieldValue(1).ComoTexto())) conCorreo.push_back(rs.GetFieldValue(0).ComoLong());
  });
  m_marcaComun = false;
  m_otraMarca = std::move(conCorreo);
}

std::vector<long> ModeloMailing::RefsSeleccionadas() {
  if (!m_paginas) return {};
  // When the common mark is "no", the exceptions are exactly the marked rows and no query is
  // needed.
  if (!m_marcaComun) return m_otraMarca;
  std::vector<long> refs;
  Recorrer("SELECT ref FROM inmueble", [&](CDaoRecordset& rs) {
    const long ref = rs.GetFieldValue(0).ComoLong();
    if (Marcada(ref)) refs.push_back(ref);
  });
  return refs;
}

std::vector<FilaMailing> ModeloMailing::MarcadasConCorreo() {
  std::vector<FilaMailing> filas;
  if (!m_paginas) return filas;
  Recorrer("SELECT ref, nom_arrendatario, email FROM inmueble WHERE email <> ''", [&](CDaoRecordset& rs) {
    FilaMailing f;
    f.ref = rs.GetFieldValue(0).ComoLong();
    f.email = rs.GetFieldValue(2).ComoTexto();
    // An unmarked row or one without an address is dropped before its name is read. The rows kept
    // have seleccionada at its default of true.
    if (!Marcada(f.ref) || !TieneDireccionCorreo(f.email)) return;
    f.nombre = rs.GetFieldValue(1).ComoTexto();
    filas.push_back(std::move(f));
  });
  return filas;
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
    // Dropping, creating and filling the table share one transaction, and Confirmar is the last
    // step, so an exception in any statement skips it. With no refs the table is made again and
    // left empty.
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
    // A client without an address is passed over in silence, while one whose address does not pass
    // the check is reported with the text as stored, so the user can find and correct it.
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
