#include "bank/libro_excel.h"

#include <sys/stat.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "common/moneda.h"
#include "platform/error_sistema.h"
#include "platform/fichero_atomico.h"
#include "platform/ole_currency.h"
#include "platform/ole_datetime.h"

namespace {

// The longest text a cell holds.
constexpr size_t kMaxCaracteres = 32767;
// The rows written between two looks at the writer's scratch file of a
// sheet, which says nothing of its own when the disk fills up.
constexpr long kFilasEntreComprobaciones = 65536;

const char* const kFormatoFecha = "dd/mm/yyyy";
const char* const kFormatoImporte = "#,##0.00";

// The workbook writer's own error in words, for what no system error says.
wxString DescribirErrorLibro(lxw_error error) {
  switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return "no queda memoria";
    case LXW_ERROR_CREATING_XLSX_FILE: return wxString::FromUTF8("no se puede crear el archivo");
    case LXW_ERROR_CREATING_TMPFILE: return wxString::FromUTF8("no se puede escribir el archivo provisional");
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

// A sheet's name: the table's, then the table's with "_2", "_3" ... for
// the sheets after the first, cut to the 31 characters a name may have.
wxString NombreHoja(const wxString& tabla, int numero) {
  if (numero == 1) return tabla;
  const wxString sufijo = wxString::Format("_%d", numero);
  return tabla.Left(31 - sufijo.length()) + sufijo;
}

// Whether the writer's scratch file of a sheet took every row; why not in
// `causa`.
bool TemporalDeHojaBien(lxw_worksheet* hoja, wxString& causa) {
  FILE* f = hoja->optimize_tmpfile;
  if (!f) return true;
  errno = 0;
  if (std::fflush(f) == 0 && !std::ferror(f)) return true;
  causa = DescribirErrorLibro(LXW_ERROR_CREATING_TMPFILE);
  if (errno != 0) causa += " (" + DescribirErrorSistema(errno) + ")";
  return false;
}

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

// The file being written: the temporary that takes the target's place, the
// workbook writer on it and the sheets it has made.
struct LibroExcel::Escritura {
  std::unique_ptr<FicheroTemporal> fichero;
  std::string carpeta;  // of the writer's scratch files; the writer keeps a pointer to it
  lxw_workbook* libro = nullptr;
  lxw_format* formatoFecha = nullptr;
  lxw_format* formatoImporte = nullptr;
  std::vector<lxw_worksheet*> hojas;
  std::vector<wxString> nombres;  // of the sheets
  wxString fallo;  // why the file cannot be written; empty while it can

  ~Escritura() {
    if (!libro) return;
    // The writer frees a workbook it did not finish without closing the
    // scratch files of its sheets, which would hold their disk space.
    for (lxw_worksheet* hoja : hojas) {
      if (hoja->optimize_tmpfile) std::fclose(hoja->optimize_tmpfile);
      hoja->optimize_tmpfile = nullptr;
    }
    lxw_workbook_free(libro);
  }

  bool NombreEnUso(const wxString& nombre) const {
    for (const wxString& n : nombres)
      if (n.CmpNoCase(nombre) == 0) return true;
    return false;
  }
};

LibroExcel::LibroExcel(long filasPorHoja) : m_filasPorHoja(std::max(2L, filasPorHoja)) {}

LibroExcel::~LibroExcel() = default;

bool LibroExcel::Abrir(const wxString& ruta) {
  m_abierto = false;
  m_tablas.clear();
  m_escritura.reset();
  if (ruta.empty()) return false;
  m_ruta = ruta;
  m_abierto = true;
  return true;
}

bool LibroExcel::Fallido() const { return m_escritura && !m_escritura->fallo.empty(); }

void LibroExcel::Empezar() {
  if (m_escritura) return;
  m_escritura = std::make_unique<Escritura>();
  Escritura& e = *m_escritura;
  OpcionesReemplazo opciones;
  opciones.prefijo = "hoja-calculo";
  opciones.modo = ModoFicheroUsuario();
  opciones.conservarModo = true;
  // A workbook of many rows takes a while: a stop meanwhile leaves nothing.
  opciones.sinNombre = true;
  e.fichero = std::make_unique<FicheroTemporal>(m_ruta.utf8_string(), opciones);
  if (!e.fichero->Abrir()) {
    e.fallo = e.fichero->UltimoError();
    return;
  }
  // The scratch files go beside the workbook, on the disk that is to hold
  // it, rather than in a temporary folder that may live in memory.
  e.carpeta = e.fichero->DatosFallo().carpeta;
  lxw_workbook_options opcionesLibro{};
  opcionesLibro.constant_memory = LXW_TRUE;
  opcionesLibro.tmpdir = e.carpeta.data();
  e.libro = workbook_new_opt(e.fichero->RutaTemporal().c_str(), &opcionesLibro);
  if (!e.libro) {
    e.fallo = DescribirErrorLibro(LXW_ERROR_MEMORY_MALLOC_FAILED);
    return;
  }
  e.formatoFecha = workbook_add_format(e.libro);
  format_set_num_format(e.formatoFecha, kFormatoFecha);
  e.formatoImporte = workbook_add_format(e.libro);
  format_set_num_format(e.formatoImporte, kFormatoImporte);
}

LibroExcel::Tabla* LibroExcel::Buscar(const wxString& tabla) {
  for (Tabla& t : m_tablas)
    if (t.nombre.CmpNoCase(tabla) == 0) return &t;
  return nullptr;
}

void LibroExcel::BorrarTabla(const wxString& tabla) {
  for (auto it = m_tablas.begin(); it != m_tablas.end(); ++it) {
    if (it->nombre.CmpNoCase(tabla) == 0) {
      // A sheet on its way to the file cannot be taken back.
      if (!it->hoja) m_tablas.erase(it);
      return;
    }
  }
}

void LibroExcel::CrearTabla(const wxString& tabla, const std::vector<ColumnaLibro>& columnas) {
  if (!m_abierto) throw ErrorLibroExcel(L"No hay ninguna hoja de cálculo abierta.");
  // The sheet that follows another table's first may have the name too.
  if (Buscar(tabla) || (m_escritura && m_escritura->NombreEnUso(tabla)))
    throw ErrorLibroExcel(wxString::FromUTF8("La tabla ") + tabla + " ya existe.");
  // The rules of sheet names: 1 to 31 characters, none of []:*?/\ .
  if (tabla.empty() || tabla.length() > 31 || tabla.find_first_of("[]:*?/\\") != wxString::npos)
    throw ErrorLibroExcel(wxString::FromUTF8("El nombre de tabla «") + tabla +
                          wxString::FromUTF8("» no sirve para una hoja."));
  m_tablas.push_back(Tabla{tabla, columnas});
  Empezar();
}

void LibroExcel::Insertar(const wxString& tabla, const FilaLibro& fila) {
  if (!m_abierto) throw ErrorLibroExcel(L"No hay ninguna hoja de cálculo abierta.");
  Tabla* t = Buscar(tabla);
  if (!t) throw ErrorLibroExcel(wxString::FromUTF8("No existe la tabla ") + tabla + ".");
  if (fila.size() != t->columnas.size())
    throw ErrorLibroExcel(wxString::Format(wxString::FromUTF8("La tabla %s tiene %zu columnas y la fila trae %zu valores."),
                                           tabla, t->columnas.size(), fila.size()));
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
  if (Fallido() || !PonerHojasHasta(static_cast<size_t>(t - m_tablas.data()))) return;
  if (t->filasHoja >= m_filasPorHoja && !NuevaHoja(*t)) return;
  Escribir(*t, fila);
}

bool LibroExcel::PonerHojasHasta(size_t tabla) {
  // The sheets stand in the order their tables were made, whichever table
  // has its first row first.
  for (size_t i = 0; i <= tabla && i < m_tablas.size(); ++i)
    if (!m_tablas[i].hoja && !NuevaHoja(m_tablas[i])) return false;
  return true;
}

bool LibroExcel::NuevaHoja(Tabla& t) {
  Escritura& e = *m_escritura;
  if (!e.fallo.empty()) return false;
  // Every table made has its first sheet, in the order they were made,
  // before any sheet that follows one.
  if (t.hoja && !PonerHojasHasta(m_tablas.size())) return false;
  int numero = t.hojas + 1;
  wxString nombre = NombreHoja(t.nombre, numero);
  // Another table may have a name like a continuation's.
  while (e.NombreEnUso(nombre)) nombre = NombreHoja(t.nombre, ++numero);
  lxw_worksheet* hoja = workbook_add_worksheet(e.libro, nombre.utf8_string().c_str());
  if (!hoja) {
    e.fallo = DescribirErrorLibro(LXW_ERROR_CREATING_TMPFILE);
    return false;
  }
  e.hojas.push_back(hoja);
  e.nombres.push_back(nombre);
  t.hoja = hoja;
  t.hojas = numero;
  t.filasHoja = 1;
  for (size_t c = 0; c < t.columnas.size(); ++c) {
    const auto col = static_cast<lxw_col_t>(c);
    lxw_error error = worksheet_write_string(hoja, 0, col, t.columnas[c].nombre, nullptr);
    if (error == LXW_NO_ERROR && t.columnas[c].tipo == TipoColumnaLibro::Fecha)
      error = worksheet_set_column(hoja, col, col, 11, nullptr);
    if (error != LXW_NO_ERROR) {
      e.fallo = DescribirErrorLibro(error);
      return false;
    }
  }
  return true;
}

bool LibroExcel::Escribir(Tabla& t, const FilaLibro& valores) {
  Escritura& e = *m_escritura;
  const auto fila = static_cast<lxw_row_t>(t.filasHoja);
  lxw_error error = LXW_NO_ERROR;
  for (size_t c = 0; c < valores.size() && error == LXW_NO_ERROR; ++c) {
    const auto col = static_cast<lxw_col_t>(c);
    const CeldaLibro& v = valores[c];
    switch (v.Tipo()) {
      case TipoColumnaLibro::Texto:
        // An empty text leaves the cell empty.
        if (!v.TextoCelda().empty())
          error = worksheet_write_string(t.hoja, fila, col, v.TextoCelda().utf8_str().data(), nullptr);
        break;
      case TipoColumnaLibro::Fecha:
        if (v.TieneFecha()) {
          lxw_datetime fecha{v.Anio(), v.Mes(), v.Dia(), 0, 0, 0.0};
          error = worksheet_write_datetime(t.hoja, fila, col, &fecha, e.formatoFecha);
        }
        break;
      case TipoColumnaLibro::Numero:
        error = worksheet_write_number(t.hoja, fila, col, static_cast<double>(v.Centimos()) / 100.0,
                                       e.formatoImporte);
        break;
    }
  }
  if (error != LXW_NO_ERROR) {
    e.fallo = DescribirErrorLibro(error);
    return false;
  }
  ++t.filasHoja;
  // A full disk would otherwise be found only at the end.
  if (t.filasHoja % kFilasEntreComprobaciones == 0 && !TemporalDeHojaBien(t.hoja, e.fallo)) return false;
  return true;
}

void LibroExcel::Cerrar() {
  if (!m_abierto) return;
  m_abierto = false;
  Empezar();
  // Tables without rows still get their sheet, with the column names.
  PonerHojasHasta(m_tablas.size());
  m_tablas.clear();
  // The workbook ends here whatever happens; its temporary goes with it
  // unless it took the target's place.
  const std::unique_ptr<Escritura> e = std::move(m_escritura);
  for (lxw_worksheet* hoja : e->hojas)
    if (e->fallo.empty()) TemporalDeHojaBien(hoja, e->fallo);
  if (e->fallo.empty()) {
    errno = 0;
    const lxw_error error = workbook_close(e->libro);
    // Closing frees the workbook whatever it says.
    e->libro = nullptr;
    if (error != LXW_NO_ERROR) {
      // A failed write of the file leaves errno saying why.
      const int numero = errno;
      e->fallo = DescribirErrorLibro(error);
      if (numero != 0) e->fallo += " (" + DescribirErrorSistema(numero) + ")";
    }
  }
  if (e->fallo.empty() && !(e->fichero->Cerrar() && e->fichero->PonerEnSuSitio())) e->fallo = e->fichero->UltimoError();
  if (!e->fallo.empty())
    throw ErrorLibroExcel(wxString::FromUTF8("No se ha podido escribir la hoja de cálculo ") + m_ruta + ": " +
                          e->fallo);
}
