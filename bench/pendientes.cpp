// What a start settles before its first window, at sizes no normal use
// reaches (a file handed over with them, or years of stops):
//   - 30 000 pending bank-file records, one in a hundred with its file in
//     place, settled at once (goal: a few seconds; one transaction, one
//     text). The records whose file is missing go in batches; each one
//     whose file is there is marked alone, reading the receipts noted for
//     the files still to mark;
//   - a list of 100 000 lines of copies' temporaries (goal: well under a
//     second: only its end is read, each line once).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/carpetas_copias.h"
#include "billing/remesa_sepa.h"
#include "common/ficheros.h"
#include "db/esquema.h"
#include "db/transaccion.h"
#include "medida.h"
#include "platform/dao/dao.h"
#include "platform/resumen_sha256.h"

namespace {

constexpr int kRemesas = 30000;
constexpr int kLineas = 100000;

std::string Carpeta() {
  static const std::string carpeta = medida::CarpetaNueva("bench_pendientes");
  return carpeta;
}

std::string Resumen(const std::string& datos) {
  ResumenSha256 r;
  r.Anadir(datos.data(), datos.size());
  return r.Terminar();
}

// A file with `kRemesas` pending records of one receipt each; seconds it
// took to settle them.
double Resolver() {
  const std::string ruta = Carpeta() + "/pendientes.lmb";
  std::filesystem::remove(ruta);
  CDaoDatabase db;
  db.Create(wxString::FromUTF8(ruta));
  ErroresBase errores;
  CrearTablas(&db, errores);
  {
    Transaccion t(&db);
    for (int i = 0; i < kRemesas; ++i) {
      db.Execute("INSERT INTO recibo (nom_arrendatario, estado) VALUES ('CLIENTE', 0)");
      const long ref = static_cast<long>(db.UltimaClaveInsertada());
      const std::string id = "PRE" + std::to_string(i);
      const std::string documento = "<GrpHdr><MsgId>" + id + "</MsgId></GrpHdr>";
      const std::string fichero = Carpeta() + "/r" + std::to_string(i) + ".xml";
      if (i % 100 == 0) std::ofstream(fichero, std::ios::binary) << documento;
      db.Execute("INSERT INTO emision_recibo (ref, nom_arrendatario) VALUES (?, 'CLIENTE')", {COleVariant(ref)});
      const std::int64_t remesa =
          AnotarRemesa(&db, wxString::FromUTF8(fichero), wxString::FromUTF8(id),
                       wxString::FromUTF8(Carpeta() + "/.r" + std::to_string(i) + ".xml-Ab12Cd"), {ref}, {"ES91"},
                       COleCurrency(10, 0), COleDateTime(2024, 3, 11, 0, 0, 0));
      AnotarResumenRemesa(&db, remesa, Resumen(documento), static_cast<long long>(documento.size()));
      db.Execute("DELETE FROM emision_recibo");
    }
    t.Confirmar();
  }
  const auto t0 = medida::Reloj::now();
  const std::vector<wxString> textos = ResolverRemesasPendientes(&db);
  const double s = medida::Segundos(t0);
  if (textos.size() != 1) std::fprintf(stderr, "se esperaba un texto y hubo %zu\n", textos.size());
  return s;
}

// A list of `kLineas` lines; seconds the clean-up at start took.
double LimpiarLista() {
  setenv("XDG_DATA_HOME", (Carpeta() + "/datos").c_str(), 1);
  CrearCarpetaDatos();
  {
    std::ofstream lista(ObtenerCarpetaDatos("carpetas_copias").utf8_string());
    for (int i = 0; i < kLineas; ++i)
      lista << "T " << Carpeta() << "/.copia" << (i % 5000) << ".lmb.tmp-Ab12Cd\n";
  }
  const auto t0 = medida::Reloj::now();
  LimpiarTemporalesCopiaRecordados();
  return medida::Segundos(t0);
}

void Medir(benchmark::State& state, double (*f)()) {
  for (auto _ : state) state.SetIterationTime(f());
}
BENCHMARK_CAPTURE(Medir, Resolver, Resolver)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Medir, LimpiarLista, LimpiarLista)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  return medida::MedidasGoogle(argc, argv, [] {
    std::printf("%d remesas pendientes resueltas en %.3f s (objetivo: pocos segundos)\n", kRemesas, Resolver());
    std::printf("lista de %d lineas de copias limpiada en %.3f s (objetivo < 0,5 s)\n", kLineas,
                medida::Mejor(LimpiarLista, 3));
    std::filesystem::remove_all(Carpeta());
  });
}
