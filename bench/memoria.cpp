// Every job of the program on large files, each run in a process of its
// own so that the peak memory printed (the largest resident set the child
// itself saw) is that job's alone, with the time the job took:
//   - the billing report of one month, every option on (one line per
//     receipt); and its "Ver Informe" window paged through from top to
//     bottom (every line of the text view, every cell of the grid of the
//     month's receipts, each read as the window reads it)
//   - the billing run's "Ver" window of a month, and the client report's
//     window, paged through the same way
//   - the spreadsheet of one month (the run's "Ver en Hoja de Cálculo"), and
//     of two months (the report's "Hoja de Cálculo")
//   - the client search with a wildcard, to its results; and one that finds
//     almost every client
//   - the backup of the whole file
//   - the monthly run of the month after the last
// Goal: each under 300 MB at 1 000 000 clients and a year of runs.
//
//   build/bin/bench_memoria [--benchmark_filter=expresion] [--solo trabajo ...] [fichero.lmb ...]
//
// Google Benchmark's flags are taken as every benchmark takes them:
// --benchmark_filter picks the jobs by name, as --solo does; the others do
// not apply (each job runs once). Each file named is measured on a copy in
// a scratch folder, never written itself; with none, files of 100 000 and
// 1 000 000 clients are made there (about 3.3 GB for the larger; check the
// free space of /tmp first). The scratch folder goes at the end. The
// windows themselves, the dialogs that lead to them included, are measured
// by bench_ventanas. After the files, the growth from the first to the
// last: how many times the time and the memory grew, and the exponent of
// that growth against the number of clients (1 is linear).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/init.h>

#include "app/copia_base_datos.h"
#include "bank/export_excel.h"
#include "billing/facturacion_mensual.h"
#include "clients/busqueda_clientes.h"
#include "db/emision_recibo_set.h"
#include "db/informe_inmueble_set.h"
#include "db/tabla_trabajo.h"
#include "fichero_grande.h"
#include "medida.h"
#include "platform/dao/dao.h"
#include "reports/informe_clientes.h"
#include "reports/informe_facturacion.h"
#include "reports/lineas_informe_facturacion.h"
#include "reports/listado_en_base.h"
#include "reports/listados.h"

namespace {

using medida::Reloj;
using medida::Segundos;

constexpr const char* kHijo = "--trabajo";
constexpr long kObjetivoMB = 300;

// The month of the file the jobs look at, and the one the run makes.
const COleDateTime kMes(2025, 6, 1, 0, 0, 0);
const COleDateTime kMesNuevo(2026, 1, 1, 0, 0, 0);

OpcionesInformeFacturacion Meses(const char* desde, const char* hasta, bool todo) {
  OpcionesInformeFacturacion o;
  o.mesDesde = desde;
  o.anioDesde = 2025;
  o.mesHasta = hasta;
  o.anioHasta = 2025;
  o.cliente = "TODOS";
  o.sumaConceptos = o.detalleRecibos = o.sumaCliente = o.detalleSumaImpuestos = todo;
  return o;
}

// --- the jobs, each on the open file; what they say goes to stderr --------

void Informe(CDaoDatabase* db, const std::string&) {
  wxString titulo, subtitulo, cabecera;
  Avisos avisos;
  ErroresBase errores;
  const auto lineas =
      GenerarInforme(db, Meses("JUNIO", "JUNIO", true), titulo, subtitulo, cabecera, avisos, errores);
  std::fprintf(stderr, "  informe: %d lineas\n", lineas ? lineas->NumeroLineas() : -1);
}

// Every line of a text and every cell and line of a listing read once, in
// order, as a window paged through from top to bottom reads them; and the
// texts its columns are sized by.
void Recorrer(FuenteLineas* texto, Listado& listado, const char* nombre) {
  std::size_t caracteres = 0;
  if (texto)
    for (int i = 0; i < texto->NumeroLineas(); ++i) caracteres += texto->Linea(i).length();
  for (int c = 0; c < listado.Columnas(); ++c) listado.TextosParaAncho(c);
  for (int f = 0; f < listado.Filas(); ++f)
    for (int c = 0; c < listado.Columnas(); ++c) caracteres += listado.TextoCelda(f, c).length();
  for (int i = 0; i < listado.NumeroLineas(); ++i) caracteres += listado.Linea(i).length();
  const std::size_t errores = listado.TomarErrores().size();
  std::fprintf(stderr, "  %s: %d lineas de texto, %d filas, %zu caracteres%s\n", nombre,
               texto ? texto->NumeroLineas() : 0, listado.Filas(), caracteres,
               errores ? " (CON ERRORES DE LECTURA)" : "");
}

// "Ver Informe": the report's lines, its window's text view over them, and
// the grid of the receipts of the selection read from their set.
void VerInforme(CDaoDatabase* db, const std::string&) {
  wxString titulo, subtitulo, cabecera;
  Avisos avisos;
  ErroresBase errores;
  auto lineas = GenerarInforme(db, Meses("JUNIO", "JUNIO", true), titulo, subtitulo, cabecera, avisos, errores);
  if (!lineas) return;
  LineasTextoInformeFacturacion texto(titulo, subtitulo, cabecera, std::move(lineas));
  CEmisionReciboSet recibos(db, wxString());
  ListadoEnBase<CamposRecibo> listado(recibos, DefinicionListadoRecibos(), AnchosLetras());
  Recorrer(&texto, listado, "ver informe");
}

// The billing run's "Ver": the month's receipts in the work table, the
// grid and the text lines of the month billing read from their set.
void VerFacturacion(CDaoDatabase* db, const std::string&) {
  PrepararTablaTrabajoMes(db, kMes);
  CEmisionReciboSet recibos(db, wxString());
  ListadoEnBase<CamposRecibo> listado(recibos, DefinicionListadoFacturacion(kMes), AnchosLetras());
  Recorrer(nullptr, listado, "ver facturacion");
}

// The client report: the work table filled with every client, its grid
// and its seven lines a client read from the same set.
void VerClientes(CDaoDatabase* db, const std::string&) {
  if (!RellenarInformeInmueble(db)) return;
  CInformeInmuebleSet clientes(db);
  ListadoEnBase<CamposInmueble> listado(clientes, DefinicionListadoClientes(), AnchosLetras());
  LineasInformeClientes texto(clientes, std::max(0, listado.Filas() - 2));
  Recorrer(&texto, listado, "ver clientes");
}

// The receipts now in the work table written as a workbook at `ruta`.
void Libro(CDaoDatabase* db, const std::string& ruta) {
  CEmisionReciboSet recibos(db, wxString());
  Avisos avisos;
  const int hecho = ExportarFacturacionExcel(wxString::FromUTF8(ruta), &recibos, avisos);
  std::fprintf(stderr, "  hoja de calculo: %s, %.0f MB\n", hecho == 1 ? "escrita" : "NO ESCRITA",
               hecho == 1 ? std::filesystem::file_size(ruta) / 1e6 : 0.0);
}

void HojaMes(CDaoDatabase* db, const std::string& carpeta) {
  PrepararTablaTrabajoMes(db, kMes);
  Libro(db, carpeta + "/mes.xlsx");
  std::filesystem::remove(carpeta + "/mes.xlsx");
}

void HojaDosMeses(CDaoDatabase* db, const std::string& carpeta) {
  Avisos avisos;
  SeleccionarRecibosInforme(db, Meses("MAYO", "JUNIO", false), avisos);
  Libro(db, carpeta + "/dos_meses.xlsx");
  std::filesystem::remove(carpeta + "/dos_meses.xlsx");
}

void Buscar(CDaoDatabase* db, const wchar_t* texto) {
  ClientesEncontrados clientes(db);
  wxString error;
  clientes.Listar(CondicionBusqueda(texto), error);
  for (long i = 0; i < clientes.Cuenta() && i < 30; ++i)
    if (const ClienteEncontrado* c = clientes.Cliente(i)) TextoFilaCliente(*c);
  std::fprintf(stderr, "  busqueda: %ld clientes\n", clientes.Cuenta());
}

void Busqueda(CDaoDatabase* db, const std::string&) { Buscar(db, L"*ORDÓÑEZ*"); }
// A text almost every client has somewhere: the longest list a search
// gives.
void BusquedaAmplia(CDaoDatabase* db, const std::string&) { Buscar(db, L"*A*"); }

void Copia(CDaoDatabase* db, const std::string& carpeta) {
  const std::string destino = carpeta + "/copia_seguridad.lmb";
  wxString error;
  if (!CopiarBaseDatos(db->Conexion(), wxString::FromUTF8(destino), error))
    std::fprintf(stderr, "  copia: %s\n", error.utf8_string().c_str());
  std::filesystem::remove(destino);
}

void Facturacion(CDaoDatabase* db, const std::string&) {
  const ResultadoFacturacion r = GenerarFacturacionMensual(db, kMesNuevo, "ENERO", kMesNuevo, false);
  std::fprintf(stderr, "  facturacion: %ld recibos%s\n", r.recibos,
               r.estado == ResultadoFacturacion::Creada ? "" : " (NO CREADA)");
}

struct Trabajo {
  const char* nombre;
  const char* descripcion;
  void (*hacer)(CDaoDatabase* db, const std::string& carpeta);
  bool cambiaElFichero;
};
// The SEPA file of one issuer's month joins this list once it is measured
// the same way.
const Trabajo kTrabajos[] = {
    {"informe", "informe de facturacion de un mes, todas las opciones", Informe, false},
    {"ver_informe", "Ver Informe: lineas, texto y rejilla recorridos", VerInforme, false},
    {"ver_facturacion", "Ver de la facturacion de un mes: rejilla y lineas", VerFacturacion, false},
    {"ver_clientes", "informe de clientes: rejilla y texto recorridos", VerClientes, true},
    {"hoja_mes", "hoja de calculo de un mes", HojaMes, false},
    {"hoja_dos_meses", "hoja de calculo de dos meses", HojaDosMeses, false},
    {"busqueda", "busqueda *ORDÓÑEZ* hasta sus resultados", Busqueda, false},
    {"busqueda_amplia", "busqueda *A* (casi todos los clientes)", BusquedaAmplia, false},
    {"copia", "copia de seguridad de todo el fichero", Copia, false},
    {"facturacion", "facturacion mensual del mes siguiente", Facturacion, true},
};

// In the child: opens the file, runs the job and prints its seconds.
int UnTrabajo(const char* nombre, const char* fichero, const char* carpeta) {
  wxInitializer base;
  for (const Trabajo& t : kTrabajos) {
    if (std::strcmp(t.nombre, nombre) != 0) continue;
    try {
      CDaoDatabase db;
      db.Open(wxString::FromUTF8(fichero));
      const auto t0 = Reloj::now();
      t.hacer(&db, carpeta);
      const double segundos = Segundos(t0);
      // Its peak read here, by itself: see MemoriaMaximaPropiaKb.
      std::printf("%.3f %ld\n", segundos, medida::MemoriaMaximaPropiaKb());
      db.Close();
      return 0;
    } catch (const CDaoException& e) {
      std::fprintf(stderr, "  error: %s\n", e.GetDescription().utf8_string().c_str());
      return 1;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "  error: %s\n", e.what());
      return 1;
    }
  }
  return 2;
}

// --- the parent ---------------------------------------------------------

struct Medida {
  double segundos = -1;
  long kb = 0;  // peak resident set of the child
};

// Runs one job in a new process: its seconds, and its peak memory.
Medida Medir(const std::string& programa, const char* trabajo, const std::string& fichero,
             const std::string& carpeta) {
  Medida m;
  std::string salida;
  double segundos = 0;
  long kb = 0;
  if (medida::SalidaDeHijo({programa, kHijo, trabajo, fichero, carpeta}, salida) &&
      std::sscanf(salida.c_str(), "%lf %ld", &segundos, &kb) == 2) {
    m.segundos = segundos;
    m.kb = kb;
  }
  return m;
}

int Principal(int argc, char** argv) {
  const char* uso = "bench_memoria [--benchmark_filter=expresion] [--solo trabajo ...] [fichero.lmb ...]";
  std::vector<std::string> propios, ficheros, solo;
  if (!medida::LeerArgumentos(argc, argv, uso, propios)) return 2;
  for (size_t i = 0; i < propios.size(); ++i) {
    if (propios[i] == "--solo" && i + 1 < propios.size()) {
      solo.push_back(propios[++i]);
    } else if (propios[i].rfind("-", 0) == 0) {
      std::fprintf(stderr, "opcion desconocida: %s\nuso: %s\n", propios[i].c_str(), uso);
      return 2;
    } else {
      ficheros.push_back(propios[i]);
    }
  }
  auto medido = [&solo](const Trabajo& t) {
    return medida::Elegido(t.nombre) &&
           (solo.empty() || std::find(solo.begin(), solo.end(), std::string(t.nombre)) != solo.end());
  };
  const medida::CarpetaDeTrabajo trabajo("bench_memoria");
  const std::string& carpeta = trabajo.Ruta();
  // Settings of a user of its own, so that nothing of the real user's is
  // read or changed.
  setenv("XDG_CONFIG_HOME", (carpeta + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (carpeta + "/datos").c_str(), 1);
  // Every job works on a copy of a file named: the report windows fill their
  // work tables.
  ficheros = grande::FicherosDeTrabajo(carpeta, ficheros, {100000, 1000000});
  if (ficheros.empty()) return 1;
  const std::string programa = std::filesystem::canonical("/proc/self/exe").string();
  std::vector<long> clientes;
  std::vector<std::vector<Medida>> medidas;
  std::printf("carga al empezar: %s\n", medida::Carga().c_str());
  for (size_t f = 0; f < ficheros.size(); ++f) {
    clientes.push_back(grande::Clientes(ficheros[f]));
    std::printf("%s: %ld clientes, %.0f MB\n", ficheros[f].c_str(), clientes.back(),
                std::filesystem::file_size(ficheros[f]) / 1e6);
    std::fflush(stdout);
    medidas.emplace_back();
    for (const Trabajo& t : kTrabajos) {
      if (!medido(t)) {
        medidas.back().emplace_back();
        continue;
      }
      // A job that changes more than the work tables starts from the file
      // as it was.
      std::string fichero = ficheros[f];
      if (t.cambiaElFichero) {
        fichero = carpeta + "/trabajo.lmb";
        std::filesystem::copy_file(ficheros[f], fichero, std::filesystem::copy_options::overwrite_existing);
      }
      const Medida m = Medir(programa, t.nombre, fichero, carpeta);
      if (fichero != ficheros[f]) std::filesystem::remove(fichero);
      medidas.back().push_back(m);
      std::printf("  %-55s %8.3f s %7.0f MB  carga %s%s\n", t.descripcion, m.segundos, m.kb / 1024.0,
                  medida::Carga().c_str(),
                  m.segundos < 0 ? "  FALLIDO" : (m.kb / 1024 >= kObjetivoMB ? "  SOBRE EL OBJETIVO" : ""));
      std::fflush(stdout);
    }
  }
  if (ficheros.size() > 1 && clientes.front() > 0 && clientes.back() > clientes.front()) {
    const double veces = static_cast<double>(clientes.back()) / clientes.front();
    std::printf("crecimiento de %ld a %ld clientes (x%.1f): veces (exponente)\n", clientes.front(),
                clientes.back(), veces);
    for (size_t j = 0; j < std::size(kTrabajos); ++j) {
      const Medida& a = medidas.front()[j];
      const Medida& b = medidas.back()[j];
      if (a.segundos <= 0 || b.segundos <= 0 || a.kb <= 0) continue;
      const double t = b.segundos / a.segundos, m = static_cast<double>(b.kb) / a.kb;
      std::printf("  %-55s tiempo x%.1f (%.2f), memoria x%.1f (%.2f)\n", kTrabajos[j].descripcion, t,
                  std::log(t) / std::log(veces), m, std::log(m) / std::log(veces));
    }
  }
  std::printf("carga al acabar: %s\n", medida::Carga().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], kHijo) == 0) return UnTrabajo(argv[2], argv[3], argv[4]);
  return medida::SinExcepciones([&] { return Principal(argc, argv); });
}
