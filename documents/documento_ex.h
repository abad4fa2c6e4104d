#pragma once
// The merge of letter templates with client records.
//
// A template is rich text in which merge variables stand as token texts
// ("_Nombre_Cliente_", "_Fecha_Hoy_" ...). There are 45 variables, numbered
// 1 to 45; each has one token text and a value taken from a client row, the
// row's issuer, today's date or the row's amounts. Merging all records makes
// one copy of the template per row of the client set, each copy merged on
// its own and then appended after the page break that ends the copy before
// it; a value that holds a token's text is therefore never merged again.
#include <wx/string.h>

#include <functional>
#include <vector>

#include "common/importes_recibo.h"
#include "documents/documento_texto.h"
#include "platform/ole_currency.h"
#include "platform/ole_datetime.h"

class CDaoDatabase;
class CInmuebleSet;
class CMiRichEditCtrl;
struct CamposInmueble;

constexpr int kNumeroVariables = 45;

// How a merge of all records ended.
enum class ResultadoCombinacion {
  Completa,     // every row of the set was merged
  Interrumpida  // reading the set failed: only the rows before the failure are merged
};

// The page-break fragment of rich text: a paragraph end, a page break and a
// paragraph end, in Arial at 10 points.
extern const char* const kFragmentoSaltoPagina;
// The fragment as a document: an empty paragraph and one holding the break.
const DocumentoTexto& FragmentoSaltoPagina();

// The sum of a client row's six amounts; an amount never entered counts as 0.
COleCurrency TotalImportesCliente(const CamposInmueble& cliente);

class CDocumentoEx {
 public:
  // Keeps both pointers (neither is owned) and loads the set's current row,
  // without telling about a missing issuer: the merge tells that once for
  // each record it merges. A set that is closed or has no current row loads
  // nothing.
  CDocumentoEx(CDaoDatabase* pDB, CInmuebleSet* pSet);

  // Loads the values of the set's current row and of its issuer. When the
  // issuer is not found the message "propietario erróneo no encontrado = "
  // and the row's `arrendador` is shown and the issuer's values stay empty.
  void CargarDatos();

  // The token text of a variable; "_error_" outside 1 to 45.
  static wxString ObtenerVariable(int numero);
  // The value of a variable from the loaded values; empty outside 1 to 45.
  wxString ValorVariable(int numero) const;

  // Replaces every occurrence of the token (found without regard to case,
  // also inside a word) by the value, which takes the character format of
  // the token's first character. An occurrence that begins a longer token of
  // the table is left for that token.
  void ReemplazarTexto(DocumentoTexto& texto, const wxString& token, const wxString& valor) const;
  // Merges the loaded record into the whole text: every variable from 1 to 45
  // in turn. An empty text stays as it is.
  void Combinar(DocumentoTexto& texto) const;

  // Turns the template into one merged copy per row of the client set, from
  // its first row to its end: the page-break fragment goes at the end of the
  // template, and each copy after the first starts right after the break of
  // the one before. A set without rows leaves the text empty. When reading
  // the set fails the copies merged so far stay, and the description of the
  // failure is kept in m_strErrorCombinacion.
  ResultadoCombinacion CombinarTodos(DocumentoTexto& texto);
  // The same on the editor's text control.
  ResultadoCombinacion CombinarTodos(CMiRichEditCtrl* pTexto);

  // Where the engine's messages go (a client whose issuer is not found, as
  // each copy is merged): the window that runs the merge says where;
  // without it they go nowhere.
  std::function<void(const wxString&)> m_fnAviso;
  wxString m_strErrorCombinacion;

 private:
  void Cargar(bool avisarEmisor);
  void Reemplazar(DocumentoTexto& texto, const wxString& token, const std::vector<wxString>& largos,
                  const std::function<wxString()>& obtenerValor) const;
  ResultadoCombinacion CombinarCopias(const DocumentoTexto& plantilla, DocumentoTexto& resultado);

  CDaoDatabase* m_pDB;
  CInmuebleSet* m_pSet;

  // Client values.
  wxString m_strNombre, m_strVia, m_strDireccion, m_strPiso, m_strLocalidad, m_strCP;
  wxString m_strNacionalidad, m_strDocumento, m_strDireccionServicios, m_strEmail;
  wxString m_strTelefonoCasa, m_strTelefonoMovil, m_strRefCatastral;
  wxString m_strConcepto1, m_strConcepto2, m_strConcepto3, m_strConcepto4;
  wxString m_strServicios, m_strCuenta;
  COleDateTime m_fecha;
  ImportesRecibo m_importes;
  COleCurrency m_total;
  // Issuer values.
  wxString m_strNombreEmisor, m_strDireccionEmisor, m_strCPEmisor, m_strLocalidadEmisor;
  wxString m_strNacionalidadEmisor, m_strDocumentoEmisor, m_strTelefonoEmisor, m_strCuentaEmisor;
};
