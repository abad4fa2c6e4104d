// Speed of the monthly billing run: 100 000 clients, every one due and
// numbered, billed by two issuers, against raw prepared SQLite inserts of
// the same 100 000 receipt rows in one transaction, their texts already
// plain UTF-8 C strings. The two run by turns and the ratio printed is the
// median of the pairs'. Target: within 2x.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "billing/facturacion_mensual.h"
#include "db/esquema.h"
#include "db/transaccion.h"
#include "medida.h"
#include "platform/dao/dao.h"

namespace {

// Both sides start from the same database file, filled once with rows that follow from a client
// number alone. A measure copies that file, opens the copy, times just the billing or the raw
// inserts, and deletes the copy, so neither side meets receipts left by an earlier run. The raw
// side makes its strings from the same numbers before its clock starts. The seconds returned go to
// Google Benchmark as manual time, and main then calls the same two functions again for the paired
// ratio. The scratch folder must outlive all of this and is removed last.
constexpr int CLIENTES = 100000;
const COleDateTime kFecha(2024, 3, 1, 0, 0, 0);

// The static matters: CarpetaNueva makes another folder at each call, and the shared file, the
// copies and the final removal must all meet in one.
std::string Carpeta() {
  static const std::string carpeta = medida::CarpetaNueva("bench_facturacion");
  return carpeta;
}

struct Cliente {
  wxString codref, nombre, direccion, piso, localidad, cp, emisor, documento;
  COleCurrency renta, iva, irpf;
  wxString banco, sucursal, dc, ccc;
};

// Depends on nothing but i, so the rows put in the file and the values bound by the raw inserts
// agree without being stored together.
Cliente DatosCliente(int i) {
  Cliente c;
  c.codref = wxString::Format("C%06d", i);
  c.nombre = wxString::Format(L"CLIENTE NÚMERO %d, PEÑA", i);
  c.direccion = wxString::Format("CALLE MAYOR %d", i % 300);
  // Floor 0 to 8 and door A to D: i = 13 gives 13 % 9 = 4 and 13 % 4 = 1, so "4º B".
  c.piso = wxString::Format(L"%dº %c", i % 9, static_cast<wchar_t>(L'A' + i % 4));
  c.localidad = "MADRID";
  c.cp = "28001";
  // Odd clients go to the first issuer; the raw inserts choose their receipt counter by the same
  // parity, so the two must change together.
  c.emisor = i % 2 ? "EMISOR UNO" : "EMISOR DOS";
  c.documento = wxString::Format("%08dZ", i);
  // Amounts are in ten-thousandths: i = 250 gives 525000, that is 52.50. The withholding below is
  // negative, -9.50.
  c.renta = COleCurrency::DesdeDiezmilesimas(500000 + i * 100);
  c.iva = COleCurrency::DesdeDiezmilesimas(105000);
  c.irpf = COleCurrency::DesdeDiezmilesimas(-95000);
  c.banco = "2100";
  c.sucursal = "0418";
  c.dc = "45";
  c.ccc = wxString::Format("%010d", i);
  return c;
}

// A file with the two issuers and the clients, made once; every measure
// works on a fresh copy of it.
std::string FicheroClientes() {
  // The lambda runs at the first call and its database is closed when it returns, so the file is
  // complete before it is copied.
  static std::string ruta = [] {
    const std::string r = Carpeta() + "/clientes.lmb";
    CDaoDatabase db;
    db.Create(wxString::FromUTF8(r));
    {
      // What the making met goes to standard error, as it would be shown.
      ErroresBase errores;
      CrearTablas(&db, errores);
      MostrarErroresBase(errores);
    }
    // The raw inserts start their two counters at these same numbers, 0 and 100.
    db.Execute("INSERT INTO propietario (nombre, numero_recibo) VALUES ('EMISOR UNO', 0), ('EMISOR DOS', 100)");
    // One transaction for all the rows; otherwise SQLite would commit after each insert.
    Transaccion transaccion(&db);
    for (int i = 0; i < CLIENTES; ++i) {
      const Cliente c = DatosCliente(i);
      // The values fill the question marks by position, with 'NIF' and the other constants in
      // between. All twelve is_fac flags are 1, so the clients are due whatever the month of
      // kFecha.
      db.Execute(
          "INSERT INTO inmueble (codref, nom_arrendatario, direccion, piso, localidad, cp, arrendador, "
          "doc_arrendatario_tipo, doc_arrendatario_num, renta, iva, irpf, otro_importe1, otro_importe2, "
          "otro_importe3, concepto, is_recibo_banco, is_recibo_fisico, is_recibo_numerar, banco, sucursal, "
          "dc, ccc, iSPrimero, is_fac_1, is_fac_2, is_fac_3, is_fac_4, is_fac_5, is_fac_6, is_fac_7, "
          "is_fac_8, is_fac_9, is_fac_10, is_fac_11, is_fac_12) VALUES (?,?,?,?,?,?,?,'NIF',?,?,?,?,0,0,0,"
          "'Servicios',1,1,1,?,?,?,?,1,1,1,1,1,1,1,1,1,1,1,1,1)",
          {c.codref, c.nombre, c.direccion, c.piso, c.localidad, c.cp, c.emisor, c.documento, c.renta,
           c.iva, c.irpf, c.banco, c.sucursal, c.dc, c.ccc});
    }
    transaccion.Confirmar();
    return r;
  }();
  return ruta;
}

wxString CopiaNueva() {
  // Numbers the copies, so that two measures do not share a file name.
  static int n = 0;
  const std::string copia = Carpeta() + "/copia" + std::to_string(++n) + ".lmb";
  std::filesystem::copy_file(FicheroClientes(), copia, std::filesystem::copy_options::overwrite_existing);
  return wxString::FromUTF8(copia);
}

using medida::Reloj;
using medida::Segundos;

// Copying and opening stay outside the clock. The inner block closes the database before its file
// is removed, which is why s is declared outside it.
double Facturacion() {
  const wxString ruta = CopiaNueva();
  double s = 0;
  {
    CDaoDatabase db;
    db.Open(ruta);
    const auto t0 = Reloj::now();
    const ResultadoFacturacion r = GenerarFacturacionMensual(&db, kFecha, "MARZO", kFecha, true);
    s = Segundos(t0);
    // The time is already taken here, so neither this check nor its message counts in it.
    if (r.estado != ResultadoFacturacion::Creada || r.recibos != CLIENTES)
      std::fprintf(stderr, "la facturacion no se hizo: %s\n", r.mensaje.utf8_string().c_str());
  }
  std::filesystem::remove(ruta.utf8_string());
  return s;
}

// A client's texts as plain UTF-8 C strings, as a program using SQLite
// directly would hold them.
struct ClienteC {
  std::string codref, nombre, direccion, piso, localidad, cp, emisor, documento;
  long long renta, iva, irpf;
  std::string banco, sucursal, dc, ccc;
};

ClienteC DatosClienteC(int i) {
  const Cliente c = DatosCliente(i);
  // Filled by position, so the order must follow the fields of ClienteC. Money passes as the
  // integer m_cur, ready for sqlite3_bind_int64.
  return {c.codref.utf8_string(),   c.nombre.utf8_string(),    c.direccion.utf8_string(), c.piso.utf8_string(),
          c.localidad.utf8_string(), c.cp.utf8_string(),       c.emisor.utf8_string(),    c.documento.utf8_string(),
          c.renta.m_cur,             c.iva.m_cur,              c.irpf.m_cur,              c.banco.utf8_string(),
          c.sucursal.utf8_string(),  c.dc.utf8_string(),       c.ccc.utf8_string()};
}

// Parameters count from 1. SQLITE_STATIC makes SQLite keep the pointer without copying the text,
// so s must stay alive and unchanged until the row is stepped; a temporary would not do.
void Vincular(sqlite3_stmt* st, int i, const std::string& s) {
  sqlite3_bind_text(st, i, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
}

// The same receipts, their values already at hand as C strings (made
// before the clock starts), inserted with one prepared statement in one
// transaction.
double InsercionCruda() {
  const wxString ruta = CopiaNueva();
  std::vector<ClienteC> clientes;
  clientes.reserve(CLIENTES);
  for (int i = 0; i < CLIENTES; ++i) clientes.push_back(DatosClienteC(i));
  const std::string fecha = kFecha.FormatoIso().utf8_string();
  double s = 0;
  {
    CDaoDatabase db;
    db.Open(ruta);
    sqlite3* con = db.Conexion();
    const auto t0 = Reloj::now();
    // BEGIN, the preparation and COMMIT all fall within the time, as the cost of a whole
    // transaction.
    sqlite3_exec(con, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        con,
        "INSERT INTO recibo (ref_inmueble, codref, direccion, piso, localidad, cp, arrendador, "
        "nom_arrendatario, doc_arrendatario_tipo, doc_arrendatario_num, fecha_facturacion, renta, iva, "
        "irpf, otro_importe1, otro_importe2, otro_importe3, concepto, impuesto1, impuesto2, "
        "is_recibo_banco, is_recibo_fisico, is_recibo_numerar, is_recibo_seleccionado, banco, sucursal, "
        "dc, ccc, notas, numero_recibo, estado, iSPrimero, tipoPersona) VALUES "
        "(?,?,?,?,?,?,?,?,'NIF',?,?,?,?,?,0,0,0,'Servicios','IVA 21%','- IRPF',1,1,1,0,?,?,?,?,'MARZO',?,0,1,0)",
        -1, &st, nullptr);
    // Last number given by each issuer, the first one at index 0. Client 0 is even and gets 101,
    // client 1 gets 1, client 2 gets 102.
    long numeros[2] = {0, 100};
    for (int i = 0; i < CLIENTES; ++i) {
      const ClienteC& c = clientes[i];
      sqlite3_bind_int(st, 1, i + 1);
      Vincular(st, 2, c.codref);
      Vincular(st, 3, c.direccion);
      Vincular(st, 4, c.piso);
      Vincular(st, 5, c.localidad);
      Vincular(st, 6, c.cp);
      Vincular(st, 7, c.emisor);
      Vincular(st, 8, c.nombre);
      Vincular(st, 9, c.documento);
      Vincular(st, 10, fecha);
      sqlite3_bind_int64(st, 11, c.renta);
      sqlite3_bind_int64(st, 12, c.iva);
      sqlite3_bind_int64(st, 13, c.irpf);
      Vincular(st, 14, c.banco);
      Vincular(st, 15, c.sucursal);
      Vincular(st, 16, c.dc);
      Vincular(st, 17, c.ccc);
      sqlite3_bind_int(st, 18, ++numeros[i % 2 ? 0 : 1]);
      sqlite3_step(st);
      // A stepped statement must be reset before it takes new values. The old bindings remain, but
      // the next round replaces all 18.
      sqlite3_reset(st);
    }
    // Must come before the database closes, since SQLite does not close a connection that still
    // has open statements.
    sqlite3_finalize(st);
    sqlite3_exec(con, "COMMIT", nullptr, nullptr, nullptr);
    s = Segundos(t0);
  }
  std::filesystem::remove(ruta.utf8_string());
  return s;
}

void BM_Facturacion(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(Facturacion());
  // The count is multiplied by the iterations before dividing by the time, which gives receipts
  // per second.
  state.counters["recibos/s"] = benchmark::Counter(CLIENTES, benchmark::Counter::kIsIterationInvariantRate);
}
void BM_InsercionCruda(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(InsercionCruda());
  state.counters["recibos/s"] = benchmark::Counter(CLIENTES, benchmark::Counter::kIsIterationInvariantRate);
}

// Manual time makes the library use the seconds handed to SetIterationTime, leaving out the
// copying and the making of the first file.
BENCHMARK(BM_Facturacion)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_InsercionCruda)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);


}  // namespace

int main(int argc, char** argv) {
  return medida::MedidasGoogle(argc, argv, [] {
    // The run and the raw inserts by turns; the ratio is the median of the
    // pairs'.
    const medida::Pares p = medida::MedianaDePares(Facturacion, InsercionCruda, 7);
    std::printf("facturacion de %d clientes: %.3f s; insercion cruda de los mismos recibos (textos ya en UTF-8): "
                "%.3f s (medianas); razon %.2f (mediana de %d pares; objetivo <= 2)\n",
                CLIENTES, p.a, p.b, p.razon, p.pares);
    std::filesystem::remove_all(Carpeta());
  });
}
