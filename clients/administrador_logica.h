#pragma once
// What the administrator form does with table `administrador`, without its
// window: the working copy of a row, storing it under a name no other
// administrator has (letter case ignored), moving, adding and deleting.
//
// The form always edits one row, a stored one or a new one not yet stored;
// the model keeps which.
#include <wx/string.h>

#include "clients/datos_persona.h"
#include "clients/modelo_registros.h"
#include "db/administrador_set.h"

// The form's working copy, one text per control.
struct DatosAdministrador : DatosPersona {};
using LimitesAdministrador = LimitesPersona;

extern const wxString kMensajeAdministradorSinNombre;  // "El administrador debe tener un nombre"
extern const wxString kPreguntaBorrarAdministrador;    // "Va a borrar este administrador, ¿Esta seguro?"

// The current row as the form shows it (document number without "-/_,. ").
DatosAdministrador LeerDatosAdministrador(const CAdministradorSet& rs);
// The working copy into the row's fields; nothing at all when the name is
// empty. `ref` and `telefono_fax` are not touched.
void EscribirDatosAdministrador(const DatosAdministrador& datos, CAdministradorSet& rs);

class ModeloAdministrador : public ModeloRegistros<CAdministradorSet> {
 public:
  // Opens the record set (an error is shown by the set).
  explicit ModeloAdministrador(CDaoDatabase* pDatabase) : ModeloRegistros(pDatabase) {}

  // Stands on the first administrator called `nombre`, letter case ignored,
  // or else on the first row. A database error raises.
  void Situar(const wxString& nombre);

  enum class Guardado { Si, SinNombre, Rechazado };
  // Stores the working copy in the row being edited. SinNombre: the name is
  // empty and nothing was done (the caller says so). Rechazado: the name is
  // another administrator's or the database refused; the message has been
  // shown and the row is still being edited as typed. Si: stored, and the
  // stored row is current. An edit that cannot be started again raises.
  Guardado Guardar(const DatosAdministrador& datos);

  // Discards the new row, or deletes the stored one (the caller has asked),
  // then stands on the first row unless the table is empty. Clients naming
  // a deleted administrator keep the name. The database errors met go into
  // `errores` (see QuitarFila).
  void Borrar(ErroresBase& errores) { QuitarFila(errores); }
  // Ends: a pending edit or new row is discarded and the set closed.
  void Cerrar() { m_pSet.reset(); }
};
