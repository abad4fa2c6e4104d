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

namespace {

constexpr auto Texto = TipoColumnaLibro::Texto;
constexpr auto Fecha = TipoColumnaLibro::Fecha;
constexpr auto Numero = TipoColumnaLibro::Numero;

const char* const kTablaFacturacion = "facturacion";
const char* const kTablaClientes = "Clientes";

// The report of an exception that is not the database's.
wxString TextoExcepcion(const std::exception& e) {
  if (auto* libro = dynamic_cast<const ErrorLibroExcel*>(&e)) return libro->m_strError;
  if (dynamic_cast<const std::bad_alloc*>(&e)) return "No queda memoria.";
  return wxString::FromUTF8(e.what());
}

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

FilaLibro FilaFacturacion(const CamposRecibo& r) {
  using C = CeldaLibro;
  const COleCurrency total =
      TotalImportes(r.m_renta, r.m_otro_importe1, r.m_otro_importe2, r.m_otro_importe3, r.m_iva, r.m_irpf);
  return {C::Texto(r.m_numero_recibo != 0 ? wxString::Format("%ld", r.m_numero_recibo) : wxString()),
          C::Fecha(r.m_fecha_facturacion),
          C::Texto(r.m_nom_arrendatario),
          C::Texto(r.m_doc_arrendatario_tipo + " " + r.m_doc_arrendatario_num),
          C::Texto(r.m_direccion + " " + r.m_piso),
          C::Texto(r.m_localidad),
          C::Texto(r.m_concepto),
          C::Importe(r.m_renta),
          C::Texto(r.m_otro_concepto1),
          C::Importe(r.m_otro_importe1),
          C::Texto(r.m_otro_concepto2),
          C::Importe(r.m_otro_importe2),
          C::Texto(r.m_otro_concepto3),
          C::Importe(r.m_otro_importe3),
          C::Importe(r.m_iva),
          C::Importe(r.m_irpf),
          C::Importe(total),
          C::Texto(UnirConBlancos({r.m_iban, r.m_banco, r.m_sucursal, r.m_dc, r.m_ccc})),
          C::Texto(r.m_notas)};
}

FilaLibro FilaCliente(const CamposInmueble& c) {
  using C = CeldaLibro;
  const COleCurrency total =
      TotalImportes(c.m_renta, c.m_otro_importe1, c.m_otro_importe2, c.m_otro_importe3, c.m_iva, c.m_irpf);
  return {C::Texto(c.m_codref),
          C::Texto(c.m_nom_arrendatario),
          C::Texto(c.m_doc_arrendatario_tipo + " " + c.m_doc_arrendatario_num),
          C::Texto(c.m_direccion + " " + c.m_piso),
          C::Texto(c.m_localidad),
          C::Texto(c.m_concepto),
          C::Importe(c.m_renta),
          C::Texto(c.m_otro_concepto1),
          C::Importe(c.m_otro_importe1),
          C::Texto(c.m_otro_concepto2),
          C::Importe(c.m_otro_importe2),
          C::Texto(c.m_otro_concepto3),
          C::Importe(c.m_otro_importe3),
          C::Importe(c.m_iva),
          C::Importe(c.m_irpf),
          C::Importe(total),
          C::Texto(UnirConBlancos({c.m_banco, c.m_sucursal, c.m_dc, c.m_ccc})),
          C::Texto(c.m_telefono_casa),
          C::Texto(c.m_telefono_movil),
          C::Texto(c.m_telefono_fax),
          C::Texto(c.m_email)};
}

int ExportarFacturacionExcel(const wxString& ruta, CEmisionReciboSet* recibos, Avisos& avisos, long filasPorHoja) {
  if (!recibos) {
    avisos.push_back("No hay recibos que exportar.");
    return 0;
  }
  // Each step hands back a workbook error (or any other) by its text and
  // the export stops; a database error raises, for the window to show,
  // and stops it the same.
  auto paso = [&avisos](const auto& hacer) {
    try {
      return hacer();
    } catch (const CDaoException&) {
      throw;
    } catch (const std::exception& e) {
      avisos.push_back(TextoExcepcion(e));
    }
    return false;
  };
  LibroExcel libro(filasPorHoja);
  const bool conectado = paso([&] {
    if (recibos->IsEOF() && recibos->IsBOF()) {
      avisos.push_back("No hay recibos o facturas para este rango de fechas.");
      return false;
    }
    recibos->MoveFirst();
    if (libro.Abrir(ruta)) return true;
    avisos.push_back(wxString::FromUTF8("Error al crear la hoja de cálculo."));
    return false;
  });
  if (!conectado) return 0;
  // The table of an earlier export goes first; that there was none is no
  // failure.
  libro.BorrarTabla(kTablaFacturacion);
  const bool escrito = paso([&] {
    libro.CrearTabla(kTablaFacturacion, ColumnasFacturacion());
    // Each row goes to the file as it is read; a file that cannot be
    // written is not worth reading on for, and Cerrar says why.
    for (; !recibos->IsEOF() && !libro.Fallido(); recibos->MoveNext())
      libro.Insertar(kTablaFacturacion, FilaFacturacion(*recibos));
    libro.Cerrar();
    return true;
  });
  return escrito ? 1 : 0;
}

int ExportarClientesExcel(const wxString& ruta, CInmuebleSet* clientes, Avisos& avisos, long filasPorHoja) {
  if (!clientes || !clientes->IsOpen()) return 0;
  LibroExcel libro(filasPorHoja);
  try {
    if (clientes->IsEOF() && clientes->IsBOF()) return 0;
    clientes->MoveFirst();
    if (!libro.Abrir(ruta)) {
      // Nothing was written: the caller must not hand a missing file on.
      avisos.push_back(wxString::FromUTF8("Error al crear la hoja de cálculo."));
      return 0;
    }
  } catch (const CDaoException&) {
    throw;
  } catch (const std::exception& e) {
    avisos.push_back(wxString::FromUTF8("Error al abrir la hoja de cálculo de los clientes."));
    avisos.push_back(TextoExcepcion(e));
    return 0;
  }
  libro.BorrarTabla(kTablaClientes);
  try {
    libro.CrearTabla(kTablaClientes, ColumnasClientes());
    while (!clientes->IsEOF() && !libro.Fallido()) {
      libro.Insertar(kTablaClientes, FilaCliente(*clientes));
      clientes->MoveNext();
    }
  } catch (const CDaoException&) {
    throw;
  } catch (const std::exception& e) {
    // What the row was is the workbook's error's to say, in the user's
    // words; the statement the row would have been is no business of the
    // user's.
    avisos.push_back(wxString::FromUTF8("Error al escribir los clientes en la hoja de cálculo."));
    avisos.push_back(TextoExcepcion(e));
    return 0;
  }
  // A workbook that cannot be written is said once, by itself.
  try {
    libro.Cerrar();
  } catch (const std::exception& e) {
    avisos.push_back(TextoExcepcion(e));
    return 0;
  }
  return 1;
}
