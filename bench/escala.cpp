// The program on a large file: 100 000 clients and a year of monthly runs
// (made once by fichero_grande.h, or a copy of the file named by BRINDEL_FICHERO_GRANDE
// when it exists). Each measure is printed with its target and, where raw
// SQLite can do the same work, as a ratio against it (the two run by turns,
// the ratio the median of the pairs'):
//   - opening the file with its upgrade                 (target < 1 s)
//   - the first and the next open after a run stopped by a kill
//   - the client search with a wildcard, to its results (target < 0,2 s);
//     and the first search of a session, each side in a new process of its
//     own, against SQLite's own LIKE likewise  (target: ratio <= 1,5)
//   - opening the review list of a run: the work table filled and the first
//     screen of rows read                               (the list shows at once)
//   - the monthly run over the 100 000 clients
//   - the SEPA file of one issuer's month: work table filled, receipts
//     checked, file written, validated and put in place (bench_sepa gives
//     its ratio against libxml2 alone)
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <wx/init.h>

#include "bank/comprobacion_sepa.h"
#include "bank/fichero_sepa.h"
#include "billing/ficheros_banco.h"
#include "billing/revision_recibos.h"
#include "db/tabla_trabajo.h"
#include "clients/busqueda_clientes.h"
#include "db/esquema.h"
#include "db/sql.h"
#include "fichero_grande.h"
#include "medida.h"

namespace {

using medida::Mejor;
using medida::Reloj;
using medida::Segundos;

constexpr int kPrimeraPantalla = 30;
const COleDateTime kMesRevisado(2025, 6, 1, 0, 0, 0);
const COleDateTime kMesNuevo(2026, 1, 1, 0, 0, 0);
const wchar_t* const kBuscado = L"*ORDÓÑEZ*";

std::string Carpeta() {
  static const std::string carpeta = medida::CarpetaNueva("bench_escala");
  return carpeta;
}

// The large file, on a copy in the scratch folder when it was named: the
// review list and the SEPA file fill the work table.
std::string Fichero() {
  static const std::string ruta = [] {
    const std::string fichero = grande::FicheroParaMedir(Carpeta());
    if (std::filesystem::path(fichero).parent_path() == Carpeta()) return fichero;
    return grande::FicherosDeTrabajo(Carpeta(), {fichero}, {}).front();
  }();
  return ruta;
}

// A copy to change, so that the large file stays as made.
std::string Copia() {
  const std::string copia = Carpeta() + "/copia.lmb";
  std::filesystem::copy_file(Fichero(), copia, std::filesystem::copy_options::overwrite_existing);
  return copia;
}

void Sql(sqlite3* con, const wxString& sql, const std::vector<std::string>& textos = {}) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(con, sql.utf8_string().c_str(), -1, &st, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "%s: %s\n", sqlite3_errmsg(con), sql.utf8_string().c_str());
    std::exit(1);
  }
  for (size_t i = 0; i < textos.size(); ++i)
    sqlite3_bind_text(st, static_cast<int>(i + 1), textos[i].data(), static_cast<int>(textos[i].size()),
                      SQLITE_STATIC);
  while (sqlite3_step(st) == SQLITE_ROW) {
    for (int c = 0; c < sqlite3_column_count(st); ++c) sqlite3_column_text(st, c);
  }
  sqlite3_finalize(st);
}

std::string Iso(const COleDateTime& f) { return f.FormatoIso().utf8_string(); }

// --- opening -------------------------------------------------------------

// The document's open: the file, the check for a half-made file, and the
// upgrade (which on a current file only reads).
double Apertura() {
  const auto t0 = Reloj::now();
  CDaoDatabase db;
  db.Open(wxString::FromUTF8(Fichero()));
  ComprobarArchivoCompleto(&db);
  ErroresBase avisos;
  ActualizarTablas(&db, avisos);
  MostrarErroresBase(avisos);
  const double s = Segundos(t0);
  db.Close();
  return s;
}

// The same check and upgrade done directly on a plain connection: the same
// settings, the layout stamp read, the tables looked for, the work table of
// reports looked at (a current file needs nothing more).
double AperturaCruda() {
  const auto t0 = Reloj::now();
  sqlite3* con = nullptr;
  sqlite3_open_v2(Fichero().c_str(), &con, SQLITE_OPEN_READWRITE, nullptr);
  Sql(con, "PRAGMA journal_mode=DELETE; ");
  Sql(con, "PRAGMA synchronous=FULL;");
  Sql(con, "PRAGMA user_version;");
  for (const auto& t : TablasEsquema())
    Sql(con, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE;", {t.nombre});
  Sql(con, "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info('inmueble');");
  Sql(con, "SELECT sql FROM sqlite_master WHERE type='table' AND name='informe_inmueble';");
  Sql(con, "SELECT 1 FROM informe_inmueble LIMIT 1;");
  const double s = Segundos(t0);
  sqlite3_close(con);
  return s;
}

// What the open did before the layout stamp: every page looked at, then
// the upgrade's statements (done directly here, for the cost of the check
// alone, which grows with the file).
double ComprobacionCompletaCruda() {
  const auto t0 = Reloj::now();
  sqlite3* con = nullptr;
  sqlite3_open_v2(Fichero().c_str(), &con, SQLITE_OPEN_READONLY, nullptr);
  Sql(con, "PRAGMA quick_check(1);");
  const double s = Segundos(t0);
  sqlite3_close(con);
  return s;
}

// A monthly or bank run stopped by a kill before it reached the file
// leaves its journal beside it: the first open that may write looks at
// every page and removes that journal; the next one is a plain open again.
// Both opens of a copy with such a journal, in seconds.
std::pair<double, double> AperturasTrasUnaMuerte() {
  const std::string copia = Copia();
  const pid_t hijo = ::fork();
  if (hijo == 0) {
    CDaoDatabase db;
    db.Open(wxString::FromUTF8(copia));
    db.BeginTrans();
    db.Execute("UPDATE inmueble SET direccion = direccion || ' ' WHERE rowid <= 2000");
    ::raise(SIGKILL);
    ::_exit(1);
  }
  int estado = 0;
  ::waitpid(hijo, &estado, 0);
  if (!std::filesystem::exists(copia + "-journal")) {
    std::fprintf(stderr, "la escritura cortada no dejo su diario\n");
    std::exit(1);
  }
  const auto abrir = [&copia] {
    const auto t0 = Reloj::now();
    CDaoDatabase db;
    db.Open(wxString::FromUTF8(copia));
    return Segundos(t0);
  };
  const double primera = abrir();
  return {primera, abrir()};
}

// --- search --------------------------------------------------------------

// The search as the client search makes it, to its first screen: its
// seconds, and the clients found into `encontrados` when given.
double BusquedaPrograma(const std::string& fichero, long* encontrados = nullptr) {
  CDaoDatabase db;
  db.Open(wxString::FromUTF8(fichero));
  const auto t0 = Reloj::now();
  ClientesEncontrados clientes(&db);
  wxString error;
  clientes.Listar(CondicionBusqueda(kBuscado), error);
  for (long i = 0; i < clientes.Cuenta() && i < kPrimeraPantalla; ++i)
    if (const ClienteEncontrado* c = clientes.Cliente(i)) TextoFilaCliente(*c);
  const double s = Segundos(t0);
  if (encontrados) *encontrados = clientes.Cuenta();
  return s;
}

double Busqueda() {
  long encontrados = 0;
  const double s = BusquedaPrograma(Fichero(), &encontrados);
  static bool dicho = false;
  if (!dicho) std::fprintf(stderr, "busqueda: %ld clientes\n", encontrados);
  dicho = true;
  return s;
}

// The same columns searched with SQLite's own LIKE on a plain connection
// (none of the program's text functions).
double BusquedaCruda(const std::string& fichero) {
  sqlite3* con = nullptr;
  sqlite3_open_v2(fichero.c_str(), &con, SQLITE_OPEN_READONLY, nullptr);
  wxString sql = "SELECT ref, nom_arrendatario FROM inmueble WHERE ";
  std::vector<std::string> textos;
  for (size_t i = 0; i < std::size(kColumnasBusqueda); ++i) {
    if (i) sql += " OR ";
    sql += wxString::Format("%s LIKE ?", kColumnasBusqueda[i]);
    textos.push_back(wxString(L"%ORDÓÑEZ%").utf8_string());
  }
  const auto t0 = Reloj::now();
  Sql(con, sql, textos);
  const double s = Segundos(t0);
  sqlite3_close(con);
  return s;
}

// The first search of a session: each side in a new process of its own,
// with nothing of the file yet in its memory (the file itself in the page
// cache, as after any earlier start).
constexpr const char* kPrimera = "--primera-busqueda";

// In the child: the search of `lado` ("programa" or "cruda") on `fichero`,
// its seconds printed.
int PrimeraBusqueda(const std::string& lado, const std::string& fichero) {
  wxInitializer base;
  std::printf("%.6f\n", lado == "programa" ? BusquedaPrograma(fichero) : BusquedaCruda(fichero));
  return 0;
}

double PrimeraBusquedaEnProceso(const char* lado) {
  std::string salida;
  double s = -1;
  if (!medida::SalidaDeHijo({std::filesystem::canonical("/proc/self/exe").string(), kPrimera, lado, Fichero()},
                            salida) ||
      std::sscanf(salida.c_str(), "%lf", &s) != 1)
    return -1;
  return s;
}

// --- review list ---------------------------------------------------------

double Revision() {
  CDaoDatabase db;
  db.Open(wxString::FromUTF8(Fichero()));
  const auto t0 = Reloj::now();
  PrepararTablaTrabajoMes(&db, kMesRevisado);
  RevisionRecibos revision(&db);
  for (long k = 0; k < revision.NumFilas() && k < kPrimeraPantalla; ++k) {
    revision.Fila(k);
    revision.Incluida(k);
  }
  const double s = Segundos(t0);
  static bool dicho = false;
  if (!dicho) std::fprintf(stderr, "revision: %ld recibos\n", revision.NumFilas());
  dicho = true;
  return s;
}

// The program's own statements, run on the connection directly, and the
// first screen read in the receipt order.
double RevisionCruda() {
  CDaoDatabase db;
  db.Open(wxString::FromUTF8(Fichero()));
  sqlite3* con = db.Conexion();
  const std::string desde = Iso(kMesRevisado);
  const std::string hasta = Iso(COleDateTime(2025, 6, 30, 0, 0, 0));
  const auto t0 = Reloj::now();
  Sql(con, "BEGIN");
  Sql(con, SqlVaciarTablaTrabajo());
  Sql(con, SqlLlenarTablaTrabajo(&db, "recibo.fecha_facturacion BETWEEN ? AND ?"), {desde, hasta});
  Sql(con, SqlMarcarTablaTrabajo());
  Sql(con, "COMMIT");
  Sql(con, wxString::Format("SELECT * FROM emision_recibo %s LIMIT %d", ObtenerOrdenRecibos(),
                            kPrimeraPantalla));
  return Segundos(t0);
}

// --- monthly run ---------------------------------------------------------

double FacturacionGrande() {
  const std::string copia = Copia();
  CDaoDatabase db;
  db.Open(wxString::FromUTF8(copia));
  const auto t0 = Reloj::now();
  const ResultadoFacturacion r = GenerarFacturacionMensual(&db, kMesNuevo, "ENERO", kMesNuevo, false);
  const double s = Segundos(t0);
  if (r.estado != ResultadoFacturacion::Creada)
    std::fprintf(stderr, "la facturacion no se hizo: %s\n", r.mensaje.utf8_string().c_str());
  db.Close();
  std::filesystem::remove(copia);
  return s;
}

// --- SEPA file ------------------------------------------------------------

const wchar_t* const kEmisorSepa = L"ASOCIACIÓN CULTURAL PEÑAFIEL";

DatosAcreedorSepa Acreedor(CDaoDatabase* db) {
  CPropietarioSet p(db);
  return p.BuscarPorNombre(kEmisorSepa) ? AcreedorDe(p) : DatosAcreedorSepa();
}

double Sepa() {
  CDaoDatabase db;
  db.Open(wxString::FromUTF8(Fichero()));
  const wxString ruta = wxString::FromUTF8(Carpeta() + "/remesa.xml");
  const auto t0 = Reloj::now();
  Transaccion transaccion(&db);
  VaciarTablaTrabajo(&db);
  LlenarTablaTrabajoBanco(&db, kEmisorSepa, kMesRevisado);
  MarcarTablaTrabajo(&db);
  transaccion.Confirmar();
  RecibosTablaTrabajo origen(&db);
  FicheroSepa fichero(Acreedor(&db), COleDateTime(2025, 6, 2, 0, 0, 0), COleDateTime(2025, 6, 5, 0, 0, 0),
                      origen);
  wxString error;
  const bool hecho = fichero.Comprobar(error) && fichero.Escribir(ruta, error) && fichero.PonerEnSuSitio(error);
  const double s = Segundos(t0);
  static bool dicho = false;
  if (!hecho) {
    std::fprintf(stderr, "fichero SEPA no hecho: %s\n", error.utf8_string().c_str());
  } else if (!dicho) {
    std::fprintf(stderr, "fichero SEPA: %d adeudos, %zu fuera\n", fichero.NumeroRecibos(), fichero.Excluidos().size());
  }
  dicho = true;
  return s;
}

void Medir(benchmark::State& state, double (*f)()) {
  for (auto _ : state) state.SetIterationTime(f());
}
BENCHMARK_CAPTURE(Medir, Apertura, Apertura)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Medir, AperturaCruda, AperturaCruda)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(Medir, Busqueda, Busqueda)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Medir, BusquedaCruda, [] { return BusquedaCruda(Fichero()); })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(Medir, Revision, Revision)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Medir, RevisionCruda, RevisionCruda)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(Medir, Sepa, Sepa)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(Medir, Facturacion, FacturacionGrande)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], kPrimera) == 0) return PrimeraBusqueda(argv[2], argv[3]);
  return medida::MedidasGoogle(argc, argv, [] {
    // Program and raw side by turns; each ratio is the median of the pairs'.
    const medida::Pares apertura = medida::MedianaDePares(Apertura, AperturaCruda, 11);
    const double comprobacion = Mejor(ComprobacionCompletaCruda, 3);
    const auto [trasMuerte, siguiente] = AperturasTrasUnaMuerte();
    const medida::Pares busqueda =
        medida::MedianaDePares(Busqueda, [] { return BusquedaCruda(Fichero()); }, 11);
    const medida::Pares primera = medida::MedianaDePares([] { return PrimeraBusquedaEnProceso("programa"); },
                                                         [] { return PrimeraBusquedaEnProceso("cruda"); }, 11);
    const medida::Pares revision = medida::MedianaDePares(Revision, RevisionCruda, 11);
    const double sepa = Mejor(Sepa, 2);
    const double facturacion = FacturacionGrande();
    std::printf("apertura con actualizacion: %.3f s (objetivo < 1 s); lo mismo con SQLite: %.3f s; razon %.2f "
                "(mediana de %d pares); la comprobacion de todo el archivo sola: %.3f s\n",
                apertura.a, apertura.b, apertura.razon, apertura.pares, comprobacion);
    std::printf("apertura tras una escritura cortada antes de llegar al archivo: la primera %.3f s (mira todo el "
                "archivo y quita el diario que quedo); la siguiente %.3f s\n",
                trasMuerte, siguiente);
    std::printf("busqueda \"%s\": %.3f s (objetivo < 0,2 s); LIKE de SQLite: %.3f s; razon %.2f (mediana de %d "
                "pares)\n",
                wxString(kBuscado).utf8_string().c_str(), busqueda.a, busqueda.b, busqueda.razon, busqueda.pares);
    std::printf("la misma, la primera de un proceso nuevo: %.3f s; LIKE de SQLite, el primero de un proceso nuevo: "
                "%.3f s; razon %.2f (mediana de %d pares; objetivo <= 1,5)\n",
                primera.a, primera.b, primera.razon, primera.pares);
    std::printf("lista de revision de un mes: %.3f s; SQLite: %.3f s; razon %.2f (mediana de %d pares)\n", revision.a,
                revision.b, revision.razon, revision.pares);
    std::printf("fichero SEPA de un emisor y un mes: %.3f s\n", sepa);
    std::printf("facturacion mensual sobre el fichero grande: %.3f s\n", facturacion);
    // The scratch folder holds the copies and the SEPA file, and the large
    // file only when none was named.
    std::filesystem::remove_all(Carpeta());
  });
}
