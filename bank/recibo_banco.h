#pragma once
// The Spanish banks' fixed-width direct-debit remittance (Cuaderno 19): one
// presenter, who is also the ordenante (the creditor), hands in a list of
// debits to the accounts of its clients.
//
// The file is single-byte Windows-1252 text of records of 162 characters,
// each ended by CR LF but the last:
//   5180 presenter, 5380 ordenante,
//   per debit: 5680 (account, amount in cents, first 40 characters of the
//   concept text) and 5681 to 5686 (the rest of the concept text),
//   5880 ordenante totals, 5980 general totals.
// With n debits the file has 7n + 4 records.
//
//   CReciboBanco remesa(nombre, nif, banco, sucursal, dc, cuenta, emision, cargo, -1);
//   Avisos avisos;
//   if (!remesa.IncluirRecibo(datos)) AfxMessageBox(remesa.UltimoError());
//   else if (remesa.GenerarFichero(ruta, avisos)) remesa.ImprimirListado(copias);
//   else MostrarAvisos(avisos);
//
// Every value is padded or cut to its field as the format asks, except the
// amounts: a debit whose amount the file cannot carry whole, or that would
// charge nothing or pay the client (the format has no sign), is refused.
// The file is written whole under a temporary name in its folder and then
// renamed over the path: the path holds either the complete file or what it
// held before.
#include <wx/string.h>

#include <vector>

#include "bank/datos_recibo_comun.h"
#include "platform/mensajes.h"
#include "platform/ole_currency.h"
#include "platform/ole_datetime.h"

// The listing is printed by the bank library (listado_remesa.cpp).
class DestinoImpresion;
struct DatosListadoRemesa;
enum class ResultadoImpresion;

// One debit: a receipt of a client. Of the shared fields the writer reads
// ref, codref, nom_arrendatario, the six amounts, the labels of the three
// further ones, the account and numero_recibo; of its own, the labels below.
struct DatosReciboBanco : DatosReciboComun {
  wxString documento_emisor;       // the issuer's document number, a blank, its type
  COleDateTime fecha_emision;
  wxString refcatastral;
  wxString concepto_renta;         // the label of the main amount
  wxString impuesto1;              // the labels of the two taxes
  wxString impuesto2;
};

// The debit's total: its six amounts added by the rule of ImportesRecibo.
COleCurrency TotalReciboBanco(const DatosReciboBanco& datos);

// Empty when the file can carry the debit after debits summing `acumulado`;
// otherwise why not, for the user.
wxString ComprobarReciboBanco(const DatosReciboBanco& datos,
                              const COleCurrency& acumulado = COleCurrency());

class CReciboBanco {
 public:
  // A suffix outside 0..999 is taken from the setting "Recibo"/"iSufijo"
  // (default 1), and 1 when that too is outside.
  CReciboBanco(const wxString& nombre, const wxString& nif, const wxString& entidad,
               const wxString& oficina, const wxString& dc, const wxString& cuenta,
               const COleDateTime& fecha_emision, const COleDateTime& fecha_cargo, int sufijo);
  virtual ~CReciboBanco();

  // Adds one debit with its seven records and its listing line. False, with
  // the reason in UltimoError() and nothing added, when ComprobarReciboBanco
  // refuses it; the remittance then writes no file.
  bool IncluirRecibo(const DatosReciboBanco& datos);

  // Closes the remittance with its totals and writes the file (the path, or
  // the default one when empty). Nonzero when it was written; otherwise
  // `avisos` holds what the user is told: why a debit was refused, or the
  // cause the file could not be written (" Error al escribir el archivo
  // debido a: ...").
  int GenerarFichero(const wxString& ruta, Avisos& avisos);
  // The same without a message: false with the reason.
  bool EscribirFichero(const wxString& ruta, wxString& error);
  // The whole file as text: the records so far and the totals.
  wxString TextoFichero() const;

  // Prints the listing `copias` times on the printer the user chooses
  // (nothing for 0); a failure is shown.
  void ImprimirListado(int copias);
  ResultadoImpresion ImprimirListado(int copias, const DestinoImpresion& destino,
                                     wxString* error = nullptr);
  // What that listing shows (the title, both boxes, the rows, the totals).
  DatosListadoRemesa DatosListado() const;

  // "DomBancoF19.pr1" in the user's documents folder.
  static wxString RutaPorDefecto(const wxString& nombre = "DomBancoF19.pr1");

  // --- field conventions ---------------------------------------------------
  // DDMMYY ("000000" for a date that is not valid).
  static wxString FormatearFechaDDMMAA(const COleDateTime& fecha);
  // Blanks after the text up to n characters, or its first n.
  static wxString RellenarDerecha(const wxString& texto, int n);
  static wxString Blancos(int n);
  // Whole cents, rounded half away from zero, without sign, zero-filled n.
  static wxString ImporteEnCentimos(const COleCurrency& importe, int n);
  // The tax number without separators brought to 9 characters, and the
  // suffix as three digits.
  static wxString NifYSufijo(const wxString& nif, int sufijo);
  // The concept text of a debit: lines of 80 characters, one per amount
  // that is not zero, the TOTAL line and the reference line.
  static wxString TextoConcepto(const DatosReciboBanco& datos);

  wxString RegistroPresentador() const;
  wxString RegistroOrdenante() const;
  // The 5880, CR LF and the 5980.
  wxString RegistrosTotales() const;

  // --- what the listing and the checks read --------------------------------
  const wxString& NombreFichero() const { return m_nombre_fichero; }
  COleCurrency Total() const { return m_total; }
  int NumeroDomiciliaciones() const { return m_num_domiciliaciones; }
  int Sufijo() const { return m_sufijo; }
  const std::vector<wxString>& LineasListado() const { return m_lineas_listado; }
  const wxString& UltimoError() const { return m_error; }

 private:
  wxString NifSufijo() const { return NifYSufijo(m_nif, m_sufijo); }

  COleCurrency m_total;
  wxString m_texto;  // the records of the presenter, the ordenante and the debits
  wxString m_nombre_fichero;
  int m_registros_ordenante = 0;
  int m_registros_totales = 0;
  int m_num_domiciliaciones = 0;
  COleDateTime m_fecha_cargo;
  wxString m_entidad;
  wxString m_oficina;
  wxString m_dc;
  wxString m_cuenta;
  wxString m_nombre;
  COleDateTime m_fecha_emision;
  wxString m_nif;
  std::vector<wxString> m_lineas_listado;
  int m_sufijo = 1;
  bool m_rechazado = false;
  wxString m_error;
};
