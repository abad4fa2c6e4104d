// What a start settles before its first window, at sizes no normal use
// reaches (a file handed over with them, or years of stops):
//   - 30 000 pending bank-file records, one in a hundred with a file of its
//     length and digest in place (goal: a few seconds; one transaction, one
//     text). The records whose file is missing go in batches; a settling
//     reads no more than its share of the files, and the rest wait;
//   - what a crafted file's records can make a start read (goal: no more
//     than a second or two each): 20 000 records naming a large library
//     with its length and digest, and one naming the page map of the
//     process, of length 0, which has no end;
//   - the largest bank file a settling reads, the run's own, read back and
//     its receipts marked (goal: a second or two);
//   - a list of 100 000 lines of copies' temporaries (goal: well under a
//     second: only its end is read, each line once).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/carpetas_copias.h"
#include "billing/remesa_sepa.h"
#include "common/ficheros.h"
#include "db/esquema.h"
#include "db/transaccion.h"
#include "medida.h"
#include "remesa_generada.h"
#include "platform/dao/dao.h"
#include "platform/resumen_sha256.h"

namespace {

constexpr int kRemesas = 30000;
constexpr int kRegistrosBiblioteca = 20000;
constexpr long long kBiblioteca = 64LL << 20;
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

// A file with records made by hand, as a crafted file brings them: `n`
// pending records naming `fichero` with that length and digest. Seconds the
// settling took.
double ResolverAjenos(const char* nombre, int n, const std::string& fichero, long long largo,
                      const std::string& resumen) {
  const std::string ruta = Carpeta() + "/" + nombre;
  std::filesystem::remove(ruta);
  CDaoDatabase db;
  db.Create(wxString::FromUTF8(ruta));
  ErroresBase errores;
  CrearTablas(&db, errores);
  db.Execute("INSERT INTO remesa_sepa (fichero, id_mensaje, numero, estado, resumen, largo) "
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
             "SELECT ?, 'PRE' || i, 1, 0, ?, ? FROM n",
             {COleVariant(static_cast<long long>(n)), COleVariant(wxString::FromUTF8(fichero)),
              COleVariant(wxString::FromUTF8(resumen)), COleVariant(largo)});
  const auto t0 = medida::Reloj::now();
  ResolverRemesasPendientes(&db);
  return medida::Segundos(t0);
}

// 20 000 records naming a large library, its length and digest theirs.
double ResolverBiblioteca() {
  static const std::string biblioteca = [] {
    const std::string ruta = Carpeta() + "/libgrande.so";
    std::string datos(static_cast<size_t>(kBiblioteca), '\x7f');
    for (size_t i = 0; i < datos.size(); i += 4096) datos[i] = static_cast<char>(i / 4096);
    std::ofstream(ruta, std::ios::binary) << datos;
    return ruta;
  }();
  static const std::string resumen = [] {
    std::ifstream f(biblioteca, std::ios::binary);
    return Resumen(std::string(std::istreambuf_iterator<char>(f), {}));
  }();
  return ResolverAjenos("biblioteca.lmb", kRegistrosBiblioteca, biblioteca, kBiblioteca, resumen);
}

// One record naming the process's page map, of length 0.
double ResolverMapaDePaginas() { return ResolverAjenos("mapa.lmb", 1, "/proc/self/pagemap", 0, Resumen("")); }

// The bank file of the most debits whose bytes one settling still reads,
// written by the run and left pending as a stop before its marks leaves
// it. Seconds its settling took; `marcados` the receipts it marked.
double ResolverFicheroGrande(long long& bytes, long& marcados) {
  const COleDateTime cobro(2024, 3, 11, 0, 0, 0);
  const std::string ruta = Carpeta() + "/grande.lmb";
  const std::string fichero = Carpeta() + "/Dom_SEPA_grande.xml";
  std::filesystem::remove(ruta);
  std::filesystem::remove(fichero);
  CDaoDatabase db;
  db.Create(wxString::FromUTF8(ruta));
  ErroresBase errores;
  CrearTablas(&db, errores);
  // About 1 400 bytes a debit; the receipts in the database are the
  // debits' own (medida::Adeudo).
  const int n = static_cast<int>(kBytesPorResolucion / 1500);
  db.Execute("INSERT INTO recibo (ref, nom_arrendatario, renta, iva, estado) "
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
             "SELECT i, 'CLIENTE', 100000 + (i - 1) * 37, 21000, 0 FROM n",
             {COleVariant(static_cast<long long>(n))});
  db.Execute("INSERT INTO emision_recibo (ref, nom_arrendatario) SELECT ref, nom_arrendatario FROM recibo");
  medida::RecibosAlVuelo origen(n);
  FicheroSepa sepa(medida::Acreedor(), cobro - 3.0, cobro, origen);
  wxString error;
  if (!sepa.Comprobar(error) || !sepa.Escribir(wxString::FromUTF8(fichero), error) || !sepa.PonerEnSuSitio(error))
    std::fprintf(stderr, "no se pudo escribir el fichero: %s\n", error.utf8_string().c_str());
  const std::int64_t remesa = AnotarRemesa(&db, wxString::FromUTF8(fichero), sepa.IdMensaje(),
                                           wxString::FromUTF8(sepa.RutaTemporal()), sepa.RefsIncluidos(),
                                           sepa.IbanIncluidos(), sepa.Total(), cobro);
  AnotarResumenRemesa(&db, remesa, sepa.Resumen(), sepa.Largo());
  bytes = sepa.Largo();
  const auto t0 = medida::Reloj::now();
  ResolverRemesasPendientes(&db);
  const double s = medida::Segundos(t0);
  CDaoRecordset rs(&db);
  rs.Open(dbOpenSnapshot, "SELECT count(*) FROM recibo WHERE estado=2", std::vector<COleVariant>{});
  marcados = rs.GetFieldValue(0).ComoLong();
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
BENCHMARK_CAPTURE(Medir, ResolverBiblioteca, ResolverBiblioteca)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(Medir, ResolverMapaDePaginas, ResolverMapaDePaginas)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(Medir, LimpiarLista, LimpiarLista)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  return medida::MedidasGoogle(argc, argv, [] {
    std::printf("%d remesas pendientes resueltas en %.3f s (objetivo: pocos segundos)\n", kRemesas, Resolver());
    std::printf("%d registros de una biblioteca de %lld MB resueltos en %.3f s (objetivo: un segundo o dos)\n",
                kRegistrosBiblioteca, kBiblioteca >> 20, ResolverBiblioteca());
    std::printf("un registro del mapa de paginas del proceso resuelto en %.3f s (objetivo: un segundo o dos)\n",
                medida::Mejor(ResolverMapaDePaginas, 3));
    long long bytes = 0;
    long marcados = 0;
    const double grande = ResolverFicheroGrande(bytes, marcados);
    std::printf("el fichero del banco mayor que se lee (%.1f MB, %ld recibos marcados) resuelto en %.3f s "
                "(objetivo: un segundo o dos)\n",
                bytes / 1048576.0, marcados, grande);
    std::printf("lista de %d lineas de copias limpiada en %.3f s (objetivo < 0,5 s)\n", kLineas,
                medida::Mejor(LimpiarLista, 3));
    std::filesystem::remove_all(Carpeta());
  });
}
