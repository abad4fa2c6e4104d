#pragma once
// The issuer table `propietario`: the business in whose name receipts and
// invoices are made. Rows are found by name, the table's key.
#include <wx/string.h>

#include "platform/dao/dao.h"

// Notice every new issuer row carries in `notas_recibo`.
extern const wxString kAvisoProteccionDatos;

// 1 when the document number, without blanks and upper-cased, begins with
// "X" or a digit (a person's identifier), else 0 (a company's).
long CalcularBempresa(const wxString& documentoNumero);

class CPropietarioSet : public CDaoRecordset {
 public:
  // Opens the whole table at once; see AbrirRecordsetTipado for failures.
  explicit CPropietarioSet(CDaoDatabase* pDatabase);
  ~CPropietarioSet() override;

  wxString GetDefaultDBName() override;
  wxString GetDefaultSQL() override;  // "[propietario]"
  // Keeps `bempresa` in step with `documento_numero` on every exchange, both
  // for the value written and the value read.
  void DoFieldExchange(CDaoFieldExchange* pFX) override;

  // Starts a new row with empty texts, zero numbers and the data-protection
  // notice. Database errors reach the caller.
  void NuevoRegistro();
  // Saves the pending row and stands on it. FALSE (error shown, set not
  // moved, row still pending) when the save fails.
  bool GuardarRegistro();
  // Stands on the first row whose name equals `nombre` exactly. FALSE past
  // the last row, on an empty table (no message) or on a database error
  // (shown).
  bool BuscarPorNombre(const wxString& nombre);

  long m_ref = 0;
  wxString m_via;
  wxString m_direccion;
  wxString m_piso;
  wxString m_cp;
  wxString m_localidad;
  wxString m_nombre;
  wxString m_documento_tipo;
  wxString m_documento_numero;
  wxString m_banco;
  wxString m_sucursal;
  wxString m_dc;
  wxString m_ccc;
  wxString m_telefono_casa;
  wxString m_telefono_movil;
  wxString m_notas;
  long m_numero_recibo = 0;
  long m_sufijo = 0;
  wxString m_datos_banco;
  wxString m_telefono_fax;
  wxString m_serie;
  wxString m_notas_recibo;
  wxString m_iban;
  long m_tipo_formato_sepa = 0;
  wxString m_bic;
  long m_bempresa = 0;

  static constexpr int kNumeroCampos = 26;
};
