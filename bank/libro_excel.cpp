#include "bank/libro_excel.h"

#include <sys/stat.h>
#include <xlsxwriter.h>

#include <cerrno>
#include <memory>

#include "platform/error_sistema.h"
#include "platform/fichero_atomico.h"

namespace {

// What the connection text is made of around the path, which stands twice
// in it: quoted after CREATE_DB= and bare after DBQ=.
const char* const kPrincipio = "DRIVER={MICROSOFT EXCEL DRIVER (*.XLS)};READONLY=FALSE;CREATE_DB=\"";
const char* const kEnMedio = "\";DBQ=";
const char* const kFinal = ";  ";

// Limits of a sheet in this format.
constexpr size_t kMaxFilas = 1048576;       // the column names take the first
constexpr size_t kMaxCaracteres = 32767;    // of a text cell

const char* const kFormatoFecha = "dd/mm/yyyy";
const char* const kFormatoImporte = "#,##0.00";

// Reads the digits of `texto` from `i` up to the first character that is
// not one; false when there is none or they do not fit.
bool LeerDigitos(const wxString& texto, size_t& i, long long& valor) {
  const size_t inicio = i;
  valor = 0;
  while (i < texto.length() && texto[i] >= '0' && texto[i] <= '9') {
    if (valor > 99999999999999LL) return false;
    valor = valor * 10 + (texto[i] - '0');
    ++i;
  }
  return i > inicio;
}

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

bool LeerFechaSql(const wxString& valor, int& anio, int& mes, int& dia) {
  if (valor.length() < 7 || valor[0] != '#' || valor.Last() != '#') return false;
  long long partes[3];
  size_t i = 1;
  for (int p = 0; p < 3; ++p) {
    if (!LeerDigitos(valor, i, partes[p])) return false;
    if (i >= valor.length() || valor[i] != (p < 2 ? '/' : '#')) return false;
    ++i;
  }
  if (i != valor.length()) return false;
  mes = static_cast<int>(partes[0]);
  dia = static_cast<int>(partes[1]);
  anio = static_cast<int>(partes[2]);
  static const int kDiasMes[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (partes[2] < 1900 || partes[2] > 9999 || mes < 1 || mes > 12 || dia < 1 || dia > kDiasMes[mes - 1])
    return false;
  const bool bisiesto = (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0;
  return !(mes == 2 && dia == 29 && !bisiesto);
}

bool LeerImporteSql(const wxString& valor, long long& centimos) {
  size_t i = 0;
  const bool negativo = !valor.empty() && valor[0] == '-';
  if (negativo) ++i;
  long long unidades = 0, fraccion = 0;
  if (!LeerDigitos(valor, i, unidades)) return false;
  int cifras = 0;
  if (i < valor.length() && valor[i] == '.') {
    const size_t inicio = ++i;
    if (!LeerDigitos(valor, i, fraccion)) return false;
    cifras = static_cast<int>(i - inicio);
  }
  if (i != valor.length() || cifras > 2) return false;
  if (cifras == 1) fraccion *= 10;
  centimos = unidades * 100 + fraccion;
  if (negativo) centimos = -centimos;
  return true;
}

bool LibroExcel::Conectar(const wxString& cadenaConexion) {
  m_conectado = false;
  m_tablas.clear();
  const wxString principio(kPrincipio), enMedio(kEnMedio), final(kFinal);
  if (!cadenaConexion.StartsWith(principio) || !cadenaConexion.EndsWith(final)) return false;
  const wxString resto = cadenaConexion.Mid(principio.length(),
                                            cadenaConexion.length() - principio.length() - final.length());
  // resto is PATH + kEnMedio + PATH: its length fixes the path's.
  if (resto.length() < enMedio.length() || (resto.length() - enMedio.length()) % 2 != 0) return false;
  const size_t largo = (resto.length() - enMedio.length()) / 2;
  const wxString ruta = resto.Left(largo);
  if (ruta.empty() || resto != ruta + enMedio + ruta) return false;
  m_ruta = ruta;
  m_conectado = true;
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
  if (!m_conectado) throw ErrorLibroExcel(L"No hay ninguna hoja de cálculo abierta.");
  if (Buscar(tabla)) throw ErrorLibroExcel(wxString::FromUTF8("La tabla ") + tabla + " ya existe.");
  // The rules of sheet names: 1 to 31 characters, none of []:*?/\ .
  if (tabla.empty() || tabla.length() > 31 || tabla.find_first_of("[]:*?/\\") != wxString::npos)
    throw ErrorLibroExcel(wxString::FromUTF8("El nombre de tabla «") + tabla +
                          wxString::FromUTF8("» no sirve para una hoja."));
  m_tablas.push_back(Tabla{tabla, columnas, {}});
}

void LibroExcel::Insertar(const wxString& tabla, const std::vector<wxString>& valores) {
  if (!m_conectado) throw ErrorLibroExcel(L"No hay ninguna hoja de cálculo abierta.");
  Tabla* t = Buscar(tabla);
  if (!t) throw ErrorLibroExcel(wxString::FromUTF8("No existe la tabla ") + tabla + ".");
  if (valores.size() != t->columnas.size())
    throw ErrorLibroExcel(wxString::Format(wxString::FromUTF8("La tabla %s tiene %zu columnas y la fila trae %zu valores."),
                                           tabla, t->columnas.size(), valores.size()));
  if (t->filas.size() + 1 >= kMaxFilas)
    throw ErrorLibroExcel(wxString::FromUTF8("La hoja ") + tabla + wxString::FromUTF8(" no admite más filas."));
  for (size_t c = 0; c < valores.size(); ++c) {
    const ColumnaLibro& col = t->columnas[c];
    const wxString& v = valores[c];
    bool valido = true;
    if (col.tipo == TipoColumnaLibro::Texto) {
      valido = v.length() <= kMaxCaracteres;
    } else if (col.tipo == TipoColumnaLibro::Fecha) {
      int a, m, d;
      valido = v == "#-1/-1/-1#" || LeerFechaSql(v, a, m, d);
    } else {
      long long centimos;
      valido = LeerImporteSql(v, centimos);
    }
    if (!valido)
      throw ErrorLibroExcel(wxString::FromUTF8("La columna ") + col.nombre + wxString::FromUTF8(" no admite el valor «") +
                            v.Left(80) + wxString::FromUTF8("»."));
  }
  t->filas.push_back(valores);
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
    for (const std::vector<wxString>& valores : t.filas) {
      for (size_t c = 0; c < valores.size(); ++c) {
        const auto col = static_cast<lxw_col_t>(c);
        const wxString& v = valores[c];
        switch (t.columnas[c].tipo) {
          case TipoColumnaLibro::Texto:
            // An empty text leaves the cell empty.
            if (!v.empty()) comprobar(worksheet_write_string(hoja, fila, col, v.utf8_string().c_str(), nullptr));
            break;
          case TipoColumnaLibro::Fecha: {
            int anio, mes, dia;
            if (LeerFechaSql(v, anio, mes, dia)) {
              lxw_datetime fecha{anio, mes, dia, 0, 0, 0.0};
              comprobar(worksheet_write_datetime(hoja, fila, col, &fecha, formatoFecha));
            }
            break;
          }
          case TipoColumnaLibro::Numero: {
            long long centimos = 0;
            LeerImporteSql(v, centimos);
            comprobar(worksheet_write_number(hoja, fila, col, static_cast<double>(centimos) / 100.0,
                                             formatoImporte));
            break;
          }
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
  if (!m_conectado) return;
  m_conectado = false;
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
