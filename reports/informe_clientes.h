#pragma once
// The client report of the report chooser: the work table
// `informe_inmueble` refilled with every client, and a fixed-font text of
// seven lines per client, in the work table's own order:
//
//   1  name, document type and number
//   2  street type, street, floor, town, postal code
//   3  "Importe: " base, IVA, IRPF and total, 10 characters each (74 wide)
//   4  the months the client is billed in
//   5  "Datos Bancarios: " bank, branch, control digits, account
//   6  "Contacto: " telephones, fax and e-mail, 10 characters each (58 wide)
//   7  100 "-"
//
// Texts go in as stored, without trimming; amounts that do not fit their
// 10 characters keep their last ones, contact fields their first ones.
#include <vector>

#include <wx/string.h>

#include "db/campos_inmueble.h"
#include "db/recordset_tipado.h"
#include "reports/listado_en_base.h"

class CDaoDatabase;
class CInformeInmuebleSet;

// The seven lines of one client.
std::vector<wxString> LineasCliente(const CamposInmueble& cliente);
// Line 4: "Facturar todos los meses", "No se ha señalado ningún mes para facturar",
// or "Meses a Facturar: " and each billed month's name followed by a blank.
wxString MesesAFacturar(const CamposInmueble& cliente);
// The whole report text: the lines of every client, each followed by
// "\r\n" (the last one too); empty without clients.
wxString TextoInformeClientes(const std::vector<CamposInmueble>& clientes);

// The same text read line by line from the client set as it is shown or
// printed, `clientes` clients from its first row (a client listing over the
// same set has counted them). The set is borrowed, as a ListadoEnBase
// borrows it. A line that could not be read is empty; the database error
// goes into TomarErrores.
class LineasInformeClientes : public FuenteLineas {
 public:
  static constexpr int kLineasPorCliente = 7;
  LineasInformeClientes(CInformeInmuebleSet& set, long clientes);
  int NumeroLineas() override;
  wxString Linea(int i) override;
  ErroresBase TomarErrores();

 private:
  PaginasRegistros<CamposInmueble, std::vector<wxString>> m_paginas;
  ErroresBase m_errores;
};

// Empties `informe_inmueble` and copies every row of `inmueble` into it, in
// one transaction: on a database error the work table is left as it was and
// the CDaoException passes on. False with no database.
bool RellenarInformeInmueble(CDaoDatabase* pDB);
