#pragma once
// CRecibo: one receipt or invoice to print. The caller fills the members of
// one receipt and either prints it alone (Imprimir: a job of one page) or,
// inside a print job of its own, draws it on the current page with one of
// the Dibujar operations; one object may be refilled for every receipt of a
// job.
//
// The layouts themselves are lists of drawing operations (DisenoRecibo,
// DisenoFactura) that need no device; the Dibujar operations look the
// issuer and the client up, build the list and render it. The layouts, the
// look-ups and the receipt's data need no window; Imprimir, the Dibujar
// operations and ImprimirTrabajoRecibos print, and are built with the
// windows of printing/ (impresion_recibo.cpp).
#include <wx/string.h>

#include "platform/ole_currency.h"
#include "platform/ole_datetime.h"
#include "printing/ajustes_recibo.h"
#include "printing/lista_dibujo.h"

class CDaoDatabase;
class DestinoImpresion;
class Lienzo;
class TrabajoImpresion;

// What the receipt layout reads from the database: the issuer's address by
// name and the client's row by ref. Empty where nothing was found.
struct ConsultaRecibo {
  wxString direccionEmisor, localidadEmisor, cpEmisor;
  wxString via, direccion, piso, cp, localidad;  // the client's row
};

// The face of every printed receipt and invoice: the metric twin of the
// face the design was drawn with, so that texts take the same room.
extern const wchar_t* const kCaraRecibo;

// Pitch between the receipts of a page of three, in 0.1 mm.
constexpr int kPasoHuecoRecibo = 990;

class CRecibo {
 public:
  // baseDatos: the open database for the issuer and client look-ups, or
  // null (the drawings then use the members as filled). Reads the margins.
  explicit CRecibo(CDaoDatabase* baseDatos);
  virtual ~CRecibo();

  // Prints this receipt (m_tipo_documento 2: invoice) as a job of one page on
  // the printer the user chooses. Tells the user when there is no printer,
  // the printer refuses the job or the invoice's issuer does not exist.
  void Imprimir();
  // The same job to a given destination; true when it was printed.
  bool Imprimir(const DestinoImpresion& destino);

  // The receipt at the top-left corner of the page.
  void DibujarRecibo(Lienzo& lienzo);
  // The receipt in slot m_hueco of a page of three, shifted by both margins.
  void DibujarReciboEnHueco(Lienzo& lienzo);
  // The invoice on a page of its own. With a database, refreshes the issuer
  // members from the issuer row; an issuer that is not found draws nothing.
  void DibujarFactura(Lienzo& lienzo);

  // "ENERO" .. "DICIEMBRE"; "ERROR" for any other number.
  static wxString ObtenerNombreMes(int mes);

  // The receipt's look-ups (empty without a database; a database error
  // keeps what was read before it and is not reported).
  ConsultaRecibo ConsultarRecibo() const;
  // The receipt layout with its origin at `origen`.
  ListaDibujo DisenoRecibo(const PuntoDibujo& origen, const AjustesRecibo& ajustes,
                           const ConsultaRecibo& consulta) const;
  // Copies the issuer row named m_arrendador into the issuer members. False
  // when there is no such row (or no database).
  bool CargarEmisorFactura();
  // The invoice layout from the members as they stand; `consulta` gives the
  // client's street, postal code and town.
  ListaDibujo DisenoFactura(const AjustesRecibo& ajustes, const ConsultaRecibo& consulta) const;

  CDaoDatabase* m_base_datos;
  wxString m_domiciliacion;
  int m_color = 0;  // 1 when the printer prints in colour
  wxString m_arrendador;
  wxString m_documento_emisor;
  wxString m_direccion;
  wxString m_piso;
  wxString m_localidad;
  wxString m_nom_arrendatario;
  wxString m_documento_cliente;
  wxString m_refcatastral;
  wxString m_numero_recibo;
  wxString m_nota_recibo;
  wxString m_telefono_emisor;
  wxString m_localidad_cliente;
  wxString m_cp_cliente;
  wxString m_direccion_cliente;
  wxString m_piso_emisor;
  wxString m_via_emisor;
  wxString m_localidad_emisor;
  wxString m_cp_emisor;
  wxString m_direccion_emisor;
  COleDateTime m_fecha;
  COleCurrency m_renta;
  COleCurrency m_iva;
  COleCurrency m_irpf;
  COleCurrency m_otro_importe1;
  COleCurrency m_otro_importe2;
  COleCurrency m_otro_importe3;
  wxString m_concepto;
  wxString m_otro_concepto1;
  wxString m_otro_concepto2;
  wxString m_otro_concepto3;
  wxString m_impuesto1;
  wxString m_impuesto2;
  wxString m_notas_recibo;
  int m_ref_inmueble = 0;
  int m_tipo_documento = 1;  // 1 receipt, 2 invoice
  int m_margen_superior = 0;
  int m_margen_izquierdo = 0;
  int m_hueco = 0;

 private:
  COleCurrency Total() const;
  // "5 DE MARZO DEL 2024".
  static wxString FechaEnLetras(int dia, int mes, int anio);
};

// Runs a job of receipts or invoices and tells the user how it went: no
// printer or a refused job in a message box, and, with `avisarBlancoYNegro`,
// the notice that receipts come out better in colour when the printer
// printed in black and white.
enum class ResultadoImpresion;
ResultadoImpresion ImprimirTrabajoRecibos(TrabajoImpresion& trabajo, const DestinoImpresion& destino,
                            bool avisarBlancoYNegro);
