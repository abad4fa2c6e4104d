#pragma once
// The client table `inmueble`, one row per client, with all its 67 columns.
// Opened on "[informe_inmueble]" it reads and writes the report copy of the
// table, which has the same columns.
#include <vector>

#include <wx/string.h>

#include "db/campos_inmueble.h"
#include "platform/dao/dao.h"

class CInmuebleSet : public CDaoRecordset, public CamposInmueble {
 public:
  // sql empty: the table `inmueble`; beginning with "[": the table it names;
  // anything else: a query, opened as a dynaset. When exactly one issuer
  // exists, `arrendador` and `ref_arrendador` start as its name and ref.
  CInmuebleSet(CDaoDatabase* pDatabase, const wxString& sql);
  // The same for a query whose `?` stand for `parametros`.
  CInmuebleSet(CDaoDatabase* pDatabase, const wxString& sql,
               const std::vector<COleVariant>& parametros);
  ~CInmuebleSet() override;

  // Closes the set when it is open; an error is shown, never passed on.
  void Close() override;
  wxString GetDefaultDBName() override;
  wxString GetDefaultSQL() override;  // "[inmueble]"
  void DoFieldExchange(CDaoFieldExchange* pFX) override;

  // Starts a new client row with the defaults of a new client and reads its
  // key into `ref`. Errors are shown; a failed AddNew leaves no new row.
  void NuevoRegistro();
  // Saves the pending new or edited row and stands on it again. FALSE when
  // the save fails ("Valor duplicado no esperado." for a duplicate key, the
  // engine's description otherwise; the row stays pending) or when moving
  // back to it fails.
  bool GuardarRegistro();
  // Stands on the row with that ref. FALSE, silently, when there is none.
  bool MoverARef(long ref);
  // Stands on the first row whose `nom_arrendatario` equals the text exactly.
  // FALSE, silently, when there is none.
  bool BuscarArrendatario(const wxString& nombre);
  // `arrendador` and `ref_arrendador` := the issuer's name and ref when the
  // issuer table holds exactly one row (TRUE); else empty and 0 (FALSE).
  bool AsignarPropietarioUnico();
  // Clears `iSPrimero` on the first client with exactly that name. Silent;
  // always 0.
  int DesmarcarPrimero(const wxString& nombre);

  double m_cuota = 0.0;
  wxString m_nom_cliente;
  wxString m_iban;
  wxString m_bic;
  COleDateTime m_fecha_FirmaSEPA;
  long m_tipoPersona = 0;
  wxString m_localidadinquilino;
  wxString m_cpinquilino;
  bool m_iSPrimero = false;

  // The source text as given to the constructor.
  wxString m_strSQL;

  static constexpr int kNumeroCampos = 67;
};
