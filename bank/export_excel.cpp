#include "bank/export_excel.h"

#include <new>
#include <vector>

#include "common/importes_recibo.h"
#include "common/moneda.h"
#include "db/campos_inmueble.h"
#include "db/campos_recibo.h"
#include "db/emision_recibo_set.h"
#include "db/inmueble_set.h"
#include "db/recordset_tipado.h"
#include "platform/dao/dao.h"
#include "platform/mensajes.h"

namespace {

constexpr auto Texto = TipoColumnaLibro::Texto;
constexpr auto Fecha = TipoColumnaLibro::Fecha;
constexpr auto Numero = TipoColumnaLibro::Numero;

const char* const kTablaFacturacion = "facturacion";
const char* const kTablaClientes = "Clientes";

wxString NombreTipo(TipoColumnaLibro tipo) {
  switch (tipo) {
    case TipoColumnaLibro::Texto: return "TEXT";
    case TipoColumnaLibro::Fecha: return "DATE";
    case TipoColumnaLibro::Numero: break;
  }
  return "NUMBER";
}

// The columns written with two blanks before their type.
bool DosBlancos(const wxString& columna) {
  return columna == "Banco" || columna == "Notas" || columna == "telefono_movil" ||
         columna == "telefono_fax";
}

// One column definition of a CREATE TABLE: separator, name, blank(s), type.
wxString Definicion(const wxString& separador, const ColumnaLibro& c) {
  return separador + c.nombre + (DosBlancos(c.nombre) ? "  " : " ") + NombreTipo(c.tipo);
}

// CREATE TABLE with one definition per column, each after `separador`;
// commas between them and `fin` after the last.
wxString SqlCrearTabla(const wxString& tabla, const std::vector<ColumnaLibro>& columnas, const wxString& separador,
                       const wxString& fin) {
  wxString sql = "CREATE TABLE " + tabla + "(";
  for (size_t i = 0; i < columnas.size(); ++i)
    sql += Definicion(separador, columnas[i]) + (i + 1 < columnas.size() ? wxString(",") : fin);
  return sql;
}

// A text as an SQL string literal: single quotes, inner quotes doubled.
wxString Literal(const wxString& texto) {
  wxString doblado = texto;
  doblado.Replace("'", "''");
  return "'" + doblado + "'";
}

template <size_t N>
wxString SqlInsertar(const wxString& tabla, const std::vector<ColumnaLibro>& columnas,
                     const std::array<wxString, N>& valores) {
  wxString nombres, lista;
  for (size_t i = 0; i < N; ++i) {
    if (i) {
      nombres += ",";
      lista += ",";
    }
    nombres += wxString("\t") + columnas[i].nombre;
    lista += columnas[i].tipo == Texto ? Literal(valores[i]) : valores[i];
  }
  return "INSERT INTO " + tabla + " (" + nombres + ") VALUES (" + lista + ")";
}

template <size_t N>
std::vector<wxString> Vector(const std::array<wxString, N>& valores) {
  return std::vector<wxString>(valores.begin(), valores.end());
}

// The report of an exception that is not the database's.
wxString TextoExcepcion(const std::exception& e) {
  if (auto* libro = dynamic_cast<const ErrorLibroExcel*>(&e)) return libro->m_strError;
  if (dynamic_cast<const std::bad_alloc*>(&e)) return "No queda memoria.";
  return wxString::FromUTF8(e.what());
}

void MensajeExclamacion(const wxString& texto) { AfxMessageBox(texto, wxOK | wxICON_EXCLAMATION); }

}  // namespace

const std::vector<ColumnaLibro>& ColumnasFacturacion() {
  static const std::vector<ColumnaLibro> columnas = {
      {"Numero", Texto},     {"Fecha", Fecha},       {"Nombre", Texto},     {"NIF", Texto},
      {"Direccion", Texto},  {"Localidad", Texto},   {"Concepto_1", Texto}, {"Importe_1", Numero},
      {"Concepto_2", Texto}, {"Importe_2", Numero},  {"Concepto_3", Texto}, {"Importe_3", Numero},
      {"Concepto_4", Texto}, {"Importe_4", Numero},  {"IVA", Numero},       {"IRPF", Numero},
      {"TOTAL", Numero},     {"Banco", Texto},       {"Notas", Texto}};
  return columnas;
}

const std::vector<ColumnaLibro>& ColumnasClientes() {
  static const std::vector<ColumnaLibro> columnas = {
      {"Referencia", Texto},    {"Nombre", Texto},         {"NIF", Texto},
      {"Direccion", Texto},     {"Localidad", Texto},      {"Concepto_1", Texto},
      {"Importe_1", Numero},    {"Concepto_2", Texto},     {"Importe_2", Numero},
      {"Concepto_3", Texto},    {"Importe_3", Numero},     {"Concepto_4", Texto},
      {"Importe_4", Numero},    {"IVA", Numero},           {"IRPF", Numero},
      {"TOTAL", Numero},        {"Banco", Texto},          {"telefono_casa", Texto},
      {"telefono_movil", Texto}, {"telefono_fax", Texto},  {"email", Texto}};
  return columnas;
}

wxString CadenaConexionExcel(const wxString& ruta) {
  return wxString("DRIVER=") + "{MICROSOFT EXCEL DRIVER (*.XLS)}" + ";" + "READONLY=FALSE" + ";" +
         "CREATE_DB=" + "\"" + ruta + "\"" + ";" + "DBQ=" + ruta + ";" + "  ";
}

wxString SqlBorrarTablaFacturacion() { return "DROP TABLE facturacion;"; }

wxString SqlCrearTablaFacturacion() { return SqlCrearTabla(kTablaFacturacion, ColumnasFacturacion(), " ", ");"); }

wxString SqlInsertarFacturacion(const ValoresFacturacion& valores) {
  return SqlInsertar(kTablaFacturacion, ColumnasFacturacion(), valores);
}

wxString SqlBorrarTablaClientes() { return wxString("DROP TABLE ") + kTablaClientes + ";"; }

wxString SqlCrearTablaClientes() { return SqlCrearTabla(kTablaClientes, ColumnasClientes(), "\t", ")"); }

wxString SqlInsertarCliente(const ValoresCliente& valores) {
  return SqlInsertar(kTablaClientes, ColumnasClientes(), valores);
}

wxString FechaSql(const COleDateTime& fecha) {
  // GetMonth and the others read -1 for a date that is not valid.
  return wxString::Format("#%d/%d/%d#", fecha.GetMonth(), fecha.GetDay(), fecha.GetYear());
}

wxString ImporteSql(const COleCurrency& importe) {
  COleCurrency valor = importe;
  if (valor.GetStatus() != COleCurrency::valid) valor = COleCurrency();
  return FormatearImportePunto(valor);
}

wxString UnirConBlancos(std::initializer_list<wxString> partes) {
  wxString r;
  bool primera = true;
  for (const wxString& p : partes) {
    if (!primera) r += L' ';
    r += p;
    primera = false;
  }
  return r;
}

COleCurrency TotalImportes(const COleCurrency& renta, const COleCurrency& otro1, const COleCurrency& otro2,
                           const COleCurrency& otro3, const COleCurrency& iva, const COleCurrency& irpf) {
  // Every row of the sheet gets a total: an amount that cannot be read adds
  // nothing to it, like an empty one.
  auto leido = [](const COleCurrency& i) { return i.GetStatus() == COleCurrency::valid ? i : COleCurrency(); };
  return ImportesRecibo{leido(renta), leido(iva), leido(irpf), leido(otro1), leido(otro2), leido(otro3)}.Total();
}

ValoresFacturacion FilaFacturacion(const CamposRecibo& r) {
  const COleCurrency total =
      TotalImportes(r.m_renta, r.m_otro_importe1, r.m_otro_importe2, r.m_otro_importe3, r.m_iva, r.m_irpf);
  return {r.m_numero_recibo != 0 ? wxString::Format("%ld", r.m_numero_recibo) : wxString(),
          FechaSql(r.m_fecha_facturacion),
          r.m_nom_arrendatario,
          r.m_doc_arrendatario_tipo + " " + r.m_doc_arrendatario_num,
          r.m_direccion + " " + r.m_piso,
          r.m_localidad,
          r.m_concepto,
          ImporteSql(r.m_renta),
          r.m_otro_concepto1,
          ImporteSql(r.m_otro_importe1),
          r.m_otro_concepto2,
          ImporteSql(r.m_otro_importe2),
          r.m_otro_concepto3,
          ImporteSql(r.m_otro_importe3),
          ImporteSql(r.m_iva),
          ImporteSql(r.m_irpf),
          ImporteSql(total),
          UnirConBlancos({r.m_iban, r.m_banco, r.m_sucursal, r.m_dc, r.m_ccc}),
          r.m_notas};
}

ValoresCliente FilaCliente(const CamposInmueble& c) {
  const COleCurrency total =
      TotalImportes(c.m_renta, c.m_otro_importe1, c.m_otro_importe2, c.m_otro_importe3, c.m_iva, c.m_irpf);
  return {c.m_codref,
          c.m_nom_arrendatario,
          c.m_doc_arrendatario_tipo + " " + c.m_doc_arrendatario_num,
          c.m_direccion + " " + c.m_piso,
          c.m_localidad,
          c.m_concepto,
          ImporteSql(c.m_renta),
          c.m_otro_concepto1,
          ImporteSql(c.m_otro_importe1),
          c.m_otro_concepto2,
          ImporteSql(c.m_otro_importe2),
          c.m_otro_concepto3,
          ImporteSql(c.m_otro_importe3),
          ImporteSql(c.m_iva),
          ImporteSql(c.m_irpf),
          ImporteSql(total),
          UnirConBlancos({c.m_banco, c.m_sucursal, c.m_dc, c.m_ccc}),
          c.m_telefono_casa,
          c.m_telefono_movil,
          c.m_telefono_fax,
          c.m_email};
}

int ExportarFacturacionExcel(const wxString& ruta, CEmisionReciboSet* recibos) {
  if (!recibos) {
    AfxMessageBox("No hay recibos que exportar.");
    return 0;
  }
  // Each step reports its own failure: a database error by its description,
  // a workbook error by its text; the export then stops.
  auto paso = [](const auto& hacer) {
    try {
      return hacer();
    } catch (const CDaoException& e) {
      MostrarErrorBase(e);
    } catch (const ErrorLibroExcel& e) {
      MensajeExclamacion(e.m_strError);
    } catch (const std::exception&) {
    }
    return false;
  };
  LibroExcel libro;
  const bool conectado = paso([&] {
    if (recibos->IsEOF() && recibos->IsBOF()) {
      AfxMessageBox("No hay recibos o facturas para este rango de fechas.");
      return false;
    }
    recibos->MoveFirst();
    if (libro.Conectar(CadenaConexionExcel(ruta))) return true;
    AfxMessageBox(L"Error al crear la hoja de cálculo.");
    return false;
  });
  if (!conectado) return 0;
  // The table of an earlier export goes first; that there was none is no
  // failure.
  libro.BorrarTabla(kTablaFacturacion);
  const bool escrito = paso([&] {
    libro.CrearTabla(kTablaFacturacion, ColumnasFacturacion());
    for (; !recibos->IsEOF(); recibos->MoveNext()) libro.Insertar(kTablaFacturacion, Vector(FilaFacturacion(*recibos)));
    libro.Cerrar();
    return true;
  });
  return escrito ? 1 : 0;
}

int ExportarClientesExcel(const wxString& ruta, CInmuebleSet* clientes) {
  if (!clientes || !clientes->IsOpen()) return 0;
  LibroExcel libro;
  try {
    if (clientes->IsEOF() && clientes->IsBOF()) return 0;
    clientes->MoveFirst();
    if (!libro.Conectar(CadenaConexionExcel(ruta))) {
      // Nothing was written: the caller must not hand a missing file on.
      AfxMessageBox(L"Error al crear la hoja de cálculo.");
      return 0;
    }
  } catch (const CDaoException& e) {
    MostrarErrorBase(e);
    return 0;
  } catch (const std::exception& e) {
    AfxMessageBox(L"Error al abrir la hoja de cálculo de los clientes.");
    AfxMessageBox(TextoExcepcion(e));
    return 0;
  }
  libro.BorrarTabla(kTablaClientes);
  wxString ultimaSentencia;
  try {
    libro.CrearTabla(kTablaClientes, ColumnasClientes());
    while (!clientes->IsEOF()) {
      const ValoresCliente valores = FilaCliente(*clientes);
      ultimaSentencia = SqlInsertarCliente(valores);
      libro.Insertar(kTablaClientes, Vector(valores));
      clientes->MoveNext();
    }
  } catch (const CDaoException& e) {
    MostrarErrorBase(e);
    return 0;
  } catch (const std::exception& e) {
    AfxMessageBox(L"Error al escribir los clientes en la hoja de cálculo.");
    AfxMessageBox(ultimaSentencia);
    AfxMessageBox(TextoExcepcion(e));
    return 0;
  }
  // A workbook that cannot be written is said once, by itself.
  try {
    libro.Cerrar();
  } catch (const std::exception& e) {
    AfxMessageBox(TextoExcepcion(e));
    return 0;
  }
  return 1;
}
