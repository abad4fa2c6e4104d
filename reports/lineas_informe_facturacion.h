#pragma once
// The lines of the billing report: what was billed in a range of months, to
// whom, under which concepts and taxes. From the receipts of the range,
// ordered by client name and billing date, and four options, it makes three
// headings (title, subtitle, column header) and a list of fixed-width lines:
//
//   Detalle Recibos:                 one line per receipt (date dd/mm/yy,
//                                    number, name, base, taxes, total)
//   Suma Cliente:                    before each client's lines its heading
//                                    ("name doc.number doc.type", "street
//                                    floor town") and a "Suma Cliente" line
//                                    after them
//   Suma Conceptos:                  the sum of every concept of the report
//   Detalle Suma Impuestos:          the sum of every tax name (zero ones left
//                                    out)
//   always, last:                    the "Total" line
//
// The amount columns of the receipt, client-sum and total lines stand under
// the header's "Importes", the two tax names and "TOTAL" (columns 47, 60,
// 73 and 86, counted from 0), 12 characters each; the amounts of the concept
// and tax sums stand under "TOTAL". An amount that does not fit keeps its
// last characters.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>

#include "db/campos_recibo.h"
#include "platform/lineas_texto.h"
#include "platform/ole_currency.h"
#include "platform/ole_datetime.h"

// Sums by concept text, in the order the concepts were first met. A zero
// amount adds nothing; a node whose sum is zero is free and is taken by the
// next concept that reaches it, whatever its text (so a concept whose
// amounts cancel out may give its place to another). A new list holds one
// free node.
class CListaConceptos {
 public:
  CListaConceptos();
  void Anadir(const wxString& concepto, const COleCurrency& importe);
  COleCurrency Total() const;
  void Vaciar();
  int NumeroNodos() const { return static_cast<int>(m_nodos.size()); }
  const wxString& ObtenerConcepto(int nodo) const { return m_nodos[static_cast<std::size_t>(nodo)].concepto; }
  const COleCurrency& ObtenerImporte(int nodo) const { return m_nodos[static_cast<std::size_t>(nodo)].importe; }

 private:
  struct Nodo {
    wxString concepto;
    COleCurrency importe;
  };
  std::vector<Nodo> m_nodos;
};

// The report's lines in order, each with the text-drawing flags it is
// printed with. An empty text holds its place only until the next line is
// added, which takes it.
//
// A report of a month can hold a line per receipt, a million of them: the
// texts are kept as UTF-8 one after another in large blocks (a wxString
// holds four bytes a letter), and a line's text is made when it is asked
// for. The blocks are never moved, so that the list grows without ever
// holding two copies of itself.
class CListaLineas {
 public:
  static constexpr unsigned kFormatoLinea = 8;  // left, at the top of its band
  void Anadir(const wxString& texto, unsigned formato = kFormatoLinea);
  int NumeroLineas() const { return static_cast<int>(m_lineas.size()); }
  wxString ObtenerTexto(int linea) const;
  unsigned ObtenerFormato(int linea) const { return m_lineas[static_cast<std::size_t>(linea)].formato; }

 private:
  struct Linea {
    std::uint32_t bloque;
    std::uint32_t inicio;
    std::uint32_t largo;
    unsigned formato;
  };
  std::vector<std::string> m_bloques;
  std::vector<Linea> m_lineas;
};

// What the user asks for in the billing report dialog.
struct OpcionesInformeFacturacion {
  wxString mesDesde;  // "ENERO" .. "DICIEMBRE"
  int anioDesde = 0;
  wxString mesHasta;
  int anioHasta = 0;
  wxString cliente;  // "TODOS" or empty for all, else a client name
  bool sumaConceptos = false;
  bool detalleRecibos = false;
  bool sumaCliente = false;
  bool detalleSumaImpuestos = false;
};

// Day 1 of the first month and the last day of the last month, at midnight.
// False when a month name or a year does not make a date.
bool FechasInformeFacturacion(const OpcionesInformeFacturacion& opciones, COleDateTime& primera,
                              COleDateTime& ultima);
// True when the client text selects every client.
bool TodosLosClientes(const wxString& cliente);

// "INFORME FACTURACIÓN".
wxString TituloInformeFacturacion();
// "1 de NOVIEMBRE del 2.026 al 31 de ENERO del 2.027 ." (days and years with
// a thousands point).
wxString SubtituloInformeFacturacion(const COleDateTime& primera, const COleDateTime& ultima);
// The 98-character column header, with the tax names of the settings.
wxString CabeceraInformeFacturacion();

// The lines made as the receipts come, one at a time, ordered by client
// name and then by billing date (a client group is a run of exactly equal
// names): besides the lines, only the sums of the client in hand and of the
// whole report are kept, so that a report of any number of receipts needs
// no more than its lines.
class LineasInformeEnCurso {
 public:
  explicit LineasInformeEnCurso(const OpcionesInformeFacturacion& opciones);
  ~LineasInformeEnCurso();
  LineasInformeEnCurso(const LineasInformeEnCurso&) = delete;
  LineasInformeEnCurso& operator=(const LineasInformeEnCurso&) = delete;

  void Anadir(const CamposRecibo& recibo);
  // Adds the closing lines (the last client's sum, the sections, the total)
  // and hands the list over; nothing may be added after.
  std::unique_ptr<CListaLineas> Terminar();

 private:
  struct Estado;
  std::unique_ptr<Estado> m_e;
};

// The lines from the receipts, all at hand, in that order.
std::unique_ptr<CListaLineas> LineasInformeFacturacion(const std::vector<CamposRecibo>& recibos,
                                                       const OpcionesInformeFacturacion& opciones);

// The text the report window shows: title, subtitle, an empty line, the
// header, an empty line and every line, each followed by "\r\n".
wxString TextoInformeFacturacion(const wxString& titulo, const wxString& subtitulo,
                                 const wxString& cabecera, const CListaLineas& lineas);

// The same text line by line, without ever joining it: the report of a
// month can hold a million lines. It keeps the list.
class LineasTextoInformeFacturacion : public FuenteLineas {
 public:
  LineasTextoInformeFacturacion(const wxString& titulo, const wxString& subtitulo, const wxString& cabecera,
                                std::unique_ptr<CListaLineas> lineas);
  int NumeroLineas() override;
  wxString Linea(int i) override;

 private:
  static constexpr int kEncabezado = 5;  // title, subtitle, blank, header, blank
  wxString m_encabezado[kEncabezado];
  std::unique_ptr<CListaLineas> m_lineas;
};
