// Speed of the record-set layer against the same work done with raw
// prepared statements: adding 100 000 clients in one transaction, and
// opening a dynaset over them and walking it. The raw side builds its values
// with plain C strings. Each measure runs program and raw side by turns and
// prints the median of the pairs' ratios. Targets: adding within 1.5x of
// raw, walking within 2x.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "db/esquema.h"
#include "medida.h"
#include "platform/dao/dao.h"

namespace {

constexpr int FILAS = 100000;

// A few columns of the client table, bound the way the program's sets do.
class CClienteBreveSet : public CDaoRecordset {
 public:
  long m_ref = 0;
  wxString m_codref, m_nom_arrendatario, m_direccion, m_localidad;
  COleCurrency m_renta;
  COleDateTime m_fecha;
  int m_is_recibo_banco = 0;
  double m_cuota = 0;
  explicit CClienteBreveSet(CDaoDatabase* db) : CDaoRecordset(db) { m_nFields = 9; }
  void DoFieldExchange(CDaoFieldExchange* pFX) override {
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ref]", m_ref);
    DFX_Text(pFX, "[codref]", m_codref);
    DFX_Text(pFX, "[nom_arrendatario]", m_nom_arrendatario);
    DFX_Text(pFX, "[direccion]", m_direccion);
    DFX_Text(pFX, "[localidad]", m_localidad);
    DFX_Currency(pFX, "[renta]", m_renta);
    DFX_DateTime(pFX, "[fecha]", m_fecha);
    DFX_Bool(pFX, "[is_recibo_banco]", m_is_recibo_banco);
    DFX_Double(pFX, "[cuota]", m_cuota);
  }
};

const char* CONSULTA =
    "SELECT ref, codref, nom_arrendatario, direccion, localidad, renta, fecha, is_recibo_banco, cuota "
    "FROM inmueble";

std::string Carpeta() {
  static const std::string carpeta = medida::CarpetaNueva("bench_dao");
  return carpeta;
}

wxString FicheroNuevo() {
  static int n = 0;
  const std::string ruta = Carpeta() + "/b" + std::to_string(++n) + ".lmb";
  std::filesystem::remove(ruta);
  return wxString::FromUTF8(ruta);
}

// Row i's values as plain C strings and numbers, as a program using SQLite
// directly would hold them.
struct FilaC {
  char codref[16];
  char nombre[32];
  const char* direccion = "CALLE MAYOR 12";
  const char* localidad = "MADRID";
  long long renta;
  int anio, mes, dia;
  char fecha[24];  // "YYYY-MM-DD HH:MM:SS"
};

FilaC Fila(int i) {
  FilaC f;
  std::snprintf(f.codref, sizeof f.codref, "C%06d", i);
  std::snprintf(f.nombre, sizeof f.nombre, "CLIENTE %d", i);
  f.renta = 1000000 + i;
  f.anio = 2024;
  f.mes = 1 + i % 12;
  f.dia = 1 + i % 28;
  std::snprintf(f.fecha, sizeof f.fecha, "%04d-%02d-%02d 00:00:00", f.anio, f.mes, f.dia);
  return f;
}

// The same row as the program holds it: texts as wxString (what its forms
// give), amounts and dates as their value classes.
struct Datos {
  wxString codref, nombre;
  const wxString& direccion;
  const wxString& localidad;
  COleCurrency renta;
  COleDateTime fecha;
};

Datos FilaPrograma(int i) {
  const FilaC f = Fila(i);
  // Street and town are the same on every row: made once and lent, as the
  // raw side binds its constants without copying them.
  static const wxString direccion = wxString::FromAscii(f.direccion), localidad = wxString::FromAscii(f.localidad);
  return {wxString::FromAscii(f.codref), wxString::FromAscii(f.nombre), direccion, localidad,
          COleCurrency::DesdeDiezmilesimas(f.renta), COleDateTime(f.anio, f.mes, f.dia, 0, 0, 0)};
}

using medida::Reloj;
using medida::Segundos;

// Each measure opens its own new file with the program's tables.
double AltaDao() {
  CDaoDatabase db;
  db.Create(FicheroNuevo());
  {
    // What the making met goes to standard error, as it would be shown.
    ErroresBase errores;
    CrearTablas(&db, errores);
    MostrarErroresBase(errores);
  }
  const auto t0 = Reloj::now();
  db.BeginTrans();
  {
    CClienteBreveSet rs(&db);
    rs.Open(dbOpenTable, "inmueble");
    for (int i = 0; i < FILAS; ++i) {
      const Datos d = FilaPrograma(i);
      rs.AddNew();
      rs.m_codref = d.codref;
      rs.m_nom_arrendatario = d.nombre;
      rs.m_direccion = d.direccion;
      rs.m_localidad = d.localidad;
      rs.m_renta = d.renta;
      rs.m_fecha = d.fecha;
      rs.m_is_recibo_banco = i % 2;
      rs.m_cuota = i * 0.5;
      rs.Update();
    }
  }
  db.CommitTrans();
  return Segundos(t0);
}


double AltaCruda() {
  CDaoDatabase db;
  db.Create(FicheroNuevo());
  {
    // What the making met goes to standard error, as it would be shown.
    ErroresBase errores;
    CrearTablas(&db, errores);
    MostrarErroresBase(errores);
  }
  sqlite3* con = db.Conexion();
  const auto t0 = Reloj::now();
  sqlite3_exec(con, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(con,
                     "INSERT INTO inmueble (codref, nom_arrendatario, direccion, localidad, renta, fecha, "
                     "is_recibo_banco, cuota) VALUES (?,?,?,?,?,?,?,?)",
                     -1, &st, nullptr);
  for (int i = 0; i < FILAS; ++i) {
    const FilaC f = Fila(i);
    sqlite3_bind_text(st, 1, f.codref, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, f.nombre, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, f.direccion, -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 4, f.localidad, -1, SQLITE_STATIC);
    sqlite3_bind_int64(st, 5, f.renta);
    sqlite3_bind_text(st, 6, f.fecha, -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 7, i % 2);
    sqlite3_bind_double(st, 8, i * 0.5);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(con, "COMMIT", nullptr, nullptr, nullptr);
  return Segundos(t0);
}

// A file with the rows, made once and walked by both sides.
wxString FicheroLleno() {
  static wxString ruta = [] {
    CDaoDatabase db;
    const wxString r = FicheroNuevo();
    db.Create(r);
    {
      // What the making met goes to standard error, as it would be shown.
      ErroresBase errores;
      CrearTablas(&db, errores);
      MostrarErroresBase(errores);
    }
    db.BeginTrans();
    for (int i = 0; i < FILAS; ++i) {
      const Datos d = FilaPrograma(i);
      db.Execute("INSERT INTO inmueble (codref, nom_arrendatario, direccion, localidad, renta, fecha, "
                 "is_recibo_banco, cuota) VALUES (?,?,?,?,?,?,?,?)",
                 {d.codref, d.nombre, d.direccion, d.localidad, d.renta, d.fecha, i % 2 == 1, i * 0.5});
    }
    db.CommitTrans();
    return r;
  }();
  return ruta;
}

double RecorrerDao(long long* suma) {
  CDaoDatabase db;
  db.Open(FicheroLleno());
  const auto t0 = Reloj::now();
  CClienteBreveSet rs(&db);
  rs.Open(dbOpenDynaset, CONSULTA);
  long long s = 0;
  while (!rs.IsEOF()) {
    s += rs.m_ref + rs.m_codref.length() + rs.m_renta.m_cur + rs.m_fecha.GetDay() + rs.m_is_recibo_banco;
    rs.MoveNext();
  }
  *suma = s;
  return Segundos(t0);
}

double RecorrerCrudo(long long* suma) {
  CDaoDatabase db;
  db.Open(FicheroLleno());
  sqlite3* con = db.Conexion();
  const auto t0 = Reloj::now();
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(con, CONSULTA, -1, &st, nullptr);
  long ref = 0;
  wxString codref, nombre, direccion, localidad;
  COleCurrency renta;
  COleDateTime fecha;
  int banco = 0;
  double cuota = 0;
  long long s = 0;
  auto texto = [&](int i) {
    return wxString::FromUTF8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                              sqlite3_column_bytes(st, i));
  };
  while (sqlite3_step(st) == SQLITE_ROW) {
    ref = sqlite3_column_int(st, 0);
    codref = texto(1);
    nombre = texto(2);
    direccion = texto(3);
    localidad = texto(4);
    renta = COleCurrency::DesdeDiezmilesimas(sqlite3_column_int64(st, 5));
    fecha.LeerIso(texto(6));
    banco = sqlite3_column_int(st, 7);
    cuota = sqlite3_column_double(st, 8);
    s += ref + codref.length() + renta.m_cur + fecha.GetDay() + banco;
  }
  sqlite3_finalize(st);
  *suma = s + static_cast<long long>(cuota * 0);
  return Segundos(t0);
}

void BM_AltaDao(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(AltaDao());
  state.counters["filas/s"] = benchmark::Counter(FILAS, benchmark::Counter::kIsIterationInvariantRate);
}
void BM_AltaCruda(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(AltaCruda());
  state.counters["filas/s"] = benchmark::Counter(FILAS, benchmark::Counter::kIsIterationInvariantRate);
}
void BM_RecorrerDao(benchmark::State& state) {
  long long s = 0;
  for (auto _ : state) state.SetIterationTime(RecorrerDao(&s));
  benchmark::DoNotOptimize(s);
}
void BM_RecorrerCrudo(benchmark::State& state) {
  long long s = 0;
  for (auto _ : state) state.SetIterationTime(RecorrerCrudo(&s));
  benchmark::DoNotOptimize(s);
}

BENCHMARK(BM_AltaDao)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AltaCruda)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RecorrerDao)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RecorrerCrudo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);


}  // namespace

int main(int argc, char** argv) {
  return medida::MedidasGoogle(argc, argv, [] {
    long long s1 = 0, s2 = 0;
    // Program and raw statements by turns; the ratio is the median of the
    // pairs' ratios.
    const medida::Pares alta = medida::MedianaDePares(AltaDao, AltaCruda, 21);
    const medida::Pares recorrido =
        medida::MedianaDePares([&] { return RecorrerDao(&s1); }, [&] { return RecorrerCrudo(&s2); }, 21);
    std::printf("alta de %d filas: conjunto %.3f s, sentencias %.3f s (medianas), razon %.2f (mediana de %d pares; "
                "objetivo <= 1,5)\n",
                FILAS, alta.a, alta.b, alta.razon, alta.pares);
    std::printf("recorrido de %d filas: conjunto %.3f s, sentencias %.3f s (medianas), razon %.2f (mediana de %d "
                "pares; objetivo <= 2)%s\n",
                FILAS, recorrido.a, recorrido.b, recorrido.razon, recorrido.pares, s1 == s2 ? "" : " SUMAS DISTINTAS");
    std::filesystem::remove_all(Carpeta());
  });
}
