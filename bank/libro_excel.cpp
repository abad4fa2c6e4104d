#include "bank/libro_excel.h"

#include <sys/stat.h>
#include <xlsxwriter.h>

#include <cerrno>
#include <memory>

#include "common/moneda.h"
#include "platform/error_sistema.h"
#include "platform/fichero_atomico.h"
#include "platform/ole_currency.h"
#include "platform/ole_datetime.h"

namespace {

// Limits of a sheet in this format.
constexpr size_t kMaxFilas = 1048576;       // the column names take the first
constexpr size_t kMaxCaracteres = 32767;    // of a text cell

const char* const kFormatoFecha = "dd/mm/yyyy";
const char* const kFormatoImporte = "#,##0.00";

// The workbook writer's own error in words, for what no system error says.
wxString DescribirErrorLibro(lxw_error error) {
  switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return "no queda memoria";
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE: return wxString::FromUTF8("no se puede crear el archivo");
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD: return "no se puede escribir el archivo";
    default: break;
  }
  return wxString::FromUTF8(lxw_strerror(error));
}

struct CerrarLibro {
  void operator()(lxw_workbook* libro) const {
    // Closing is also how the writer frees a workbook it did not finish.
    if (libro) workbook_close(libro);
  }
};

}  // namespace

ErrorLibroExcel::ErrorLibroExcel(const wxString& texto)
    : std::runtime_error(texto.utf8_string()), m_strError(texto) {}

CeldaLibro CeldaLibro::Texto(const wxString& texto) {
  CeldaLibro c(TipoColumnaLibro::Texto);
  c.m_texto = texto;
  return c;
}

CeldaLibro CeldaLibro::Fecha(const COleDateTime& fecha) {
  CeldaLibro c(TipoColumnaLibro::Fecha);
  // GetYear and the others read -1 for a date that is not valid.
  c.m_anio = fecha.GetYear();
  c.m_mes = fecha.GetMonth();
  c.m_dia = fecha.GetDay();
  c.m_tieneFecha = fecha.GetStatus() == COleDateTime::valid && c.m_anio > 0;
  return c;
}

CeldaLibro CeldaLibro::Importe(const COleCurrency& importe) {
  CeldaLibro c(TipoColumnaLibro::Numero);
  if (importe.GetStatus() == COleCurrency::valid) {
    const COleCurrency redondeado = RedondearCentimos(importe);
    if (redondeado.GetStatus() == COleCurrency::valid) c.m_centimos = redondeado.m_cur / 100;
  }
  return c;
}

wxString CeldaLibro::ComoSentencia() const {
  switch (m_tipo) {
    case TipoColumnaLibro::Texto: return m_texto;
    case TipoColumnaLibro::Fecha: return wxString::Format("#%d/%d/%d#", m_mes, m_dia, m_anio);
    case TipoColumnaLibro::Numero: break;
  }
  const long long resto = m_centimos < 0 ? -m_centimos : m_centimos;
  return wxString::Format("%s%lld.%02lld", m_centimos < 0 ? "-" : "", resto / 100, resto % 100);
}

bool LibroExcel::Abrir(const wxString& ruta) {
  m_abierto = false;
  m_tablas.clear();
  if (ruta.empty()) return false;
  m_ruta = ruta;
  m_abierto = true;
  return true;
}

LibroExcel::Tabla* LibroExcel::Buscar(const wxString& tabla) {
  for (Tabla& t : m_tablas)
    if (t.nombre.CmpNoCase(tabla) == 0) return &t;
  return nullptr;
}

void LibroExcel::BorrarTabla(const wxString& tabla) {
  for (auto it = m_tablas.begin(); it != m_tablas.end(); ++it) {
    if (it->nombre.CmpNoCase(tabla) == 0) {
      m_tablas.erase(it);
      return;
    }
  }
}

void LibroExcel::CrearTabla(const wxString& tabla, const std::vector<ColumnaLibro>& columnas) {
  if (!m_abierto) throw ErrorLibroExcel(L"No hay ninguna hoja de cálculo abierta.");
  if (Buscar(tabla)) throw ErrorLibroExcel(wxString::FromUTF8("La tabla ") + tabla + " ya existe.");
  // The rules of sheet names: 1 to 31 characters, none of []:*?/\ .
  if (tabla.empty() || tabla.length() > 31 || tabla.find_first_of("[]:*?/\\") != wxString::npos)
    throw ErrorLibroExcel(wxString::FromUTF8("El nombre de tabla «") + tabla +
                          wxString::FromUTF8("» no sirve para una hoja."));
  m_tablas.push_back(Tabla{tabla, columnas, {}});
}

void LibroExcel::Insertar(const wxString& tabla, const FilaLibro& fila) {
  if (!m_abierto) throw ErrorLibroExcel(L"No hay ninguna hoja de cálculo abierta.");
  Tabla* t = Buscar(tabla);
  if (!t) throw ErrorLibroExcel(wxString::FromUTF8("No existe la tabla ") + tabla + ".");
  if (fila.size() != t->columnas.size())
    throw ErrorLibroExcel(wxString::Format(wxString::FromUTF8("La tabla %s tiene %zu columnas y la fila trae %zu valores."),
                                           tabla, t->columnas.size(), fila.size()));
  if (t->filas.size() + 1 >= kMaxFilas)
    throw ErrorLibroExcel(wxString::FromUTF8("La hoja ") + tabla + wxString::FromUTF8(" no admite más filas."));
  for (size_t c = 0; c < fila.size(); ++c) {
    const ColumnaLibro& col = t->columnas[c];
    const CeldaLibro& v = fila[c];
    bool valido = v.Tipo() == col.tipo;
    if (valido && col.tipo == TipoColumnaLibro::Texto) valido = v.TextoCelda().length() <= kMaxCaracteres;
    // The sheet's dates start in 1900.
    if (valido && col.tipo == TipoColumnaLibro::Fecha) valido = !v.TieneFecha() || v.Anio() >= 1900;
    if (!valido)
      throw ErrorLibroExcel(wxString::FromUTF8("La columna ") + col.nombre + wxString::FromUTF8(" no admite el valor «") +
                            v.ComoSentencia().Left(80) + wxString::FromUTF8("»."));
  }
  t->filas.push_back(fila);
}

void LibroExcel::Escribir(const std::string& rutaTemporal) {
  lxw_workbook_options opciones{};
  std::unique_ptr<lxw_workbook, CerrarLibro> libro(workbook_new_opt(rutaTemporal.c_str(), &opciones));
  if (!libro) throw ErrorLibroExcel(DescribirErrorLibro(LXW_ERROR_MEMORY_MALLOC_FAILED));
  lxw_format* formatoFecha = workbook_add_format(libro.get());
  format_set_num_format(formatoFecha, kFormatoFecha);
  lxw_format* formatoImporte = workbook_add_format(libro.get());
  format_set_num_format(formatoImporte, kFormatoImporte);

  auto comprobar = [](lxw_error error) {
    if (error != LXW_NO_ERROR) throw ErrorLibroExcel(DescribirErrorLibro(error));
  };
  for (const Tabla& t : m_tablas) {
    lxw_worksheet* hoja = workbook_add_worksheet(libro.get(), t.nombre.utf8_string().c_str());
    if (!hoja) throw ErrorLibroExcel(DescribirErrorLibro(LXW_ERROR_MEMORY_MALLOC_FAILED));
    for (size_t c = 0; c < t.columnas.size(); ++c) {
      comprobar(worksheet_write_string(hoja, 0, static_cast<lxw_col_t>(c), t.columnas[c].nombre, nullptr));
      if (t.columnas[c].tipo == TipoColumnaLibro::Fecha)
        comprobar(worksheet_set_column(hoja, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), 11, nullptr));
    }
    lxw_row_t fila = 1;
    for (const FilaLibro& valores : t.filas) {
      for (size_t c = 0; c < valores.size(); ++c) {
        const auto col = static_cast<lxw_col_t>(c);
        const CeldaLibro& v = valores[c];
        switch (v.Tipo()) {
          case TipoColumnaLibro::Texto:
            // An empty text leaves the cell empty.
            if (!v.TextoCelda().empty())
              comprobar(worksheet_write_string(hoja, fila, col, v.TextoCelda().utf8_string().c_str(), nullptr));
            break;
          case TipoColumnaLibro::Fecha:
            if (v.TieneFecha()) {
              lxw_datetime fecha{v.Anio(), v.Mes(), v.Dia(), 0, 0, 0.0};
              comprobar(worksheet_write_datetime(hoja, fila, col, &fecha, formatoFecha));
            }
            break;
          case TipoColumnaLibro::Numero:
            comprobar(worksheet_write_number(hoja, fila, col, static_cast<double>(v.Centimos()) / 100.0,
                                             formatoImporte));
            break;
        }
      }
      ++fila;
    }
  }
  errno = 0;
  const lxw_error error = workbook_close(libro.release());
  if (error != LXW_NO_ERROR) {
    // A failed write of the file leaves errno saying why.
    const int numero = errno;
    wxString causa = DescribirErrorLibro(error);
    if (numero != 0) causa += " (" + DescribirErrorSistema(numero) + ")";
    throw ErrorLibroExcel(causa);
  }
}

void LibroExcel::Cerrar() {
  if (!m_abierto) return;
  m_abierto = false;
  OpcionesReemplazo opciones;
  opciones.prefijo = "hoja-calculo";
  opciones.modo = ModoFicheroUsuario();
  opciones.conservarModo = true;
  FalloReemplazo fallo;
  const bool escrito = ReemplazarFichero(
      m_ruta.utf8_string(), opciones,
      [this](int, const std::string& temporal, wxString& causa) {
        try {
          Escribir(temporal);
        } catch (const ErrorLibroExcel& e) {
          causa = e.m_strError;
          return false;
        }
        return true;
      },
      &fallo);
  m_tablas.clear();
  if (!escrito)
    throw ErrorLibroExcel(wxString::FromUTF8("No se ha podido escribir la hoja de cálculo ") + m_ruta + ": " +
                          fallo.causa);
}
