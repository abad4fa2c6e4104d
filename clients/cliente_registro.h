#pragma once
// The record logic of the client form, without its window: the working copy
// of one client row, the exchange between the row and that copy, the total
// and the two tax lines, the person type and the client number.
//
// The form shows a row by copying it into the working copy and the copy into
// its fields; it takes its fields by copying the row into the copy, the
// fields over it and the copy back into the row. Both ways the copy goes back
// into the row, so that what the exchange derives (the names, the person
// type, the automatic reference, amounts rounded to cents) is in the row from
// the moment it is shown.
#include <wx/string.h>

#include "common/banco.h"
#include "common/importes_recibo.h"
#include "db/inmueble_set.h"
#include "platform/ole_currency.h"
#include "platform/ole_datetime.h"

class CDaoDatabase;

// One text per column the form shows or carries, the six amounts, and the
// texts of the registration date, the client number, the property type and
// the fee.
struct CopiaCliente {
  wxString direccioninquilino;
  wxString nom_arrendatario;
  wxString via;
  wxString direccion;
  wxString piso;
  wxString localidad;
  wxString cp;
  wxString administrador;
  wxString doc_arrendatario_tipo;  // read for the person type, never written back
  wxString doc_arrendatario_num;
  wxString email;
  wxString telefono_casa;
  wxString telefono_fax;
  wxString telefono_movil;
  wxString nota_recibo;
  wxString equipamiento;
  wxString notas;
  wxString concepto;
  wxString otro_concepto1;
  wxString otro_concepto2;
  wxString otro_concepto3;
  wxString nom_cliente;
  wxString refcatastral;
  wxString nacionalidad_arrendatario;
  wxString arrendador;
  wxString numeroCliente;  // codref
  wxString tipoInmueble;   // the property type by name
  wxString cuota;          // the fee as DoubleATexto writes it
  wxString fecha;          // the registration date as the user's locale writes it
  COleCurrency renta;
  COleCurrency iva;
  COleCurrency irpf;
  COleCurrency otro_importe1;
  COleCurrency otro_importe2;
  COleCurrency otro_importe3;

  ImportesRecibo Importes() const { return {renta, iva, irpf, otro_importe1, otro_importe2, otro_importe3}; }
};

// Working copy := row: every text, the amounts rounded to cents, the property
// type by name, the fee and the date as texts; then the names made to fill
// each other, the account loaded from the row (with its BIC looked up by bank
// code when the account is valid and has none) and, for a row whose person
// type is still -1, the person type derived from its document (written into
// the row).
void FilaACopia(CInmuebleSet& fila, CopiaCliente& copia, CBanco& banco);

// Row := working copy, for every column the form writes: the amounts rounded,
// the date read from its text (null when it does not read), the client
// number (the automatic reference for an empty one or a single blank), the
// names, the property type and the fee. Returns the total of the six
// amounts.
COleCurrency CopiaAFila(CopiaCliente& copia, CInmuebleSet& fila);

// Each empty name takes the other: first `nom_cliente` from
// `nom_arrendatario`, then `nom_arrendatario` from `nom_cliente`.
void IgualarNombres(CopiaCliente& copia);

// 1 for a natural person, 0 for a legal entity, from the kind and the number
// of the identity document (upper-cased, blanks removed): a kind beginning
// with "D" or "P", or "NIE" or "N.I.E.", is a person; a kind beginning with
// "C" an entity; otherwise a number beginning with the letter of a legal
// entity (A to H, J, N, P to S, U to W) an entity and anything else (a DNI,
// an NIE, the K, L and M of persons without either) a person.
long CalcularTipoPersona(const wxString& tipoDocumento, const wxString& numeroDocumento);

// An amount of the row as the form works with it: rounded to cents, and 0
// for a column that holds no amount.
COleCurrency ImporteDeFila(const COleCurrency& importe);

// The six amounts added by the rule of ImportesRecibo, rounded to cents.
COleCurrency SumarImportes(const COleCurrency& renta, const COleCurrency& iva,
                           const COleCurrency& irpf, const COleCurrency& otro1,
                           const COleCurrency& otro2, const COleCurrency& otro3);
COleCurrency TotalCopia(const CopiaCliente& copia);
// The total of the six amounts of a row (a column without amount counts 0).
COleCurrency TotalFila(const CInmuebleSet& fila);

// The base of the tax lines: the main and the three further amounts, without
// the taxes, rounded to cents.
COleCurrency BaseImpuestos(const CopiaCliente& copia);

// A tax line: base × percentage ÷ 100, rounded half away from zero to cents.
// The percentage keeps its sign, so a withholding entered as -19 lowers the
// total and one entered as 19 raises it.
COleCurrency CalcularLineaImpuesto(const COleCurrency& base, int porcentaje);

// The e-mail button is live when the text holds "@" after its first character.
bool PuedeEnviarEmail(const wxString& email);

// What the client-number check found over every client row.
struct NumerosCliente {
  int mayor = 0;           // largest TextoAEntero(codref), 0 without rows
  bool duplicado = false;  // another row's codref equals the text exactly
};
// Reads `ref` and `codref` of every client. A database error ends the walk
// silently: what was read counts.
NumerosCliente ExaminarNumerosCliente(CDaoDatabase* pDB, long refActual, const wxString& numero);
// The next automatic client number: the largest one plus 1, in digits.
wxString SiguienteNumeroCliente(const NumerosCliente& numeros);

// The mandate reference built from the client's name, its registration date
// (the current date when not valid) and its number, at most 35 characters.
wxString ConstruirReferenciaAutomatica(const wxString& nombre, const COleDateTime& fecha,
                                       long ref);
