// Speed of the letter merge and of the rich-text files it makes. A mailing
// merges each copy on its own, so the time grows with the number of letters
// and not with its square: the fits below should come out about O(N).
// Target: 2 000 letters merged in about a second, and their RTF written and
// read back in a tenth of that. Damaged files are refused, or read, at once:
// a thousand copies of a letter with bytes changed at random, a nest of a
// million groups or a number a million digits long, each well under a second.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "db/esquema.h"
#include "db/inmueble_set.h"
#include "db/transaccion.h"
#include "documents/documento_ex.h"
#include "documents/modelo_mailing.h"
#include "documents/rtf_escritor.h"
#include "documents/rtf_lector.h"
#include "medida.h"
#include "platform/dao/dao.h"
#include "rtf_cambiado.h"

namespace {

// A database file with `n` clients of one issuer, all in the work table.
struct Base {
  explicit Base(int n) {
    char plantilla[] = "/tmp/bench-documentos-XXXXXX";
    carpeta = mkdtemp(plantilla);
    db.Create(wxString::FromUTF8((carpeta / "bench.lmb").string()));
    {
      // What the making met goes to standard error, as it would be shown.
      ErroresBase errores;
      CrearTablas(&db, errores);
      MostrarErroresBase(errores);
    }
    db.Execute("INSERT INTO propietario (nombre, direccion, cp) VALUES ('EMISOR', 'Plaza Mayor 1', '28001')");
    Transaccion transaccion(&db);
    std::vector<long> refs;
    for (int i = 0; i < n; ++i) {
      db.Execute("INSERT INTO inmueble (nom_arrendatario, arrendador, direccion, renta, iva, irpf, otro_importe1, "
                 "otro_importe2, otro_importe3, email) VALUES (?, 'EMISOR', 'Calle Sol 3', ?, 0, 0, 0, 0, 0, ?)",
                 {COleVariant(wxString::Format("Cliente %d", i)), COleVariant(COleCurrency(100 + i, 0)),
                  COleVariant(wxString::Format("c%d@example.es", i))});
      refs.push_back(i + 1);
    }
    transaccion.Confirmar();
    wxString error;
    ReconstruirInformeInmueble(&db, refs, error);
  }
  ~Base() {
    db.Close();
    std::error_code ec;
    std::filesystem::remove_all(carpeta, ec);
  }
  std::filesystem::path carpeta;
  CDaoDatabase db;
};

DocumentoTexto Plantilla() {
  DocumentoTexto doc;
  const char* lineas[] = {"_Nombre_Arrendador_, _Direccion_Arrendador_", "Madrid, a _Fecha_Hoy_", "",
                          "Estimado/a _Nombre_Cliente_:", "",
                          "Le comunicamos que el importe de _Concepto_ asciende a _Total_Numero_ "
                          "(_Total_Letra_), que se cargará en su cuenta _Cuenta_Cliente_.",
                          "", "Para cualquier consulta escriba a _Email_Cliente_.", "", "Atentamente,"};
  for (const char* l : lineas) {
    Parrafo p;
    AnadirTexto(p, wxString::FromUTF8(l), FormatoCaracter());
    doc.parrafos.push_back(p);
  }
  Normalizar(doc);
  return doc;
}

void BM_CombinarCartas(benchmark::State& estado) {
  const int n = static_cast<int>(estado.range(0));
  Base base(n);
  const DocumentoTexto plantilla = Plantilla();
  for (auto _ : estado) {
    CInmuebleSet clientes(&base.db, "[informe_inmueble]");
    CDocumentoEx motor(&base.db, &clientes);
    DocumentoTexto texto = plantilla;
    motor.CombinarTodos(texto);
    benchmark::DoNotOptimize(texto);
  }
  estado.SetComplexityN(n);
}
BENCHMARK(BM_CombinarCartas)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_EscribirYLeerRtf(benchmark::State& estado) {
  const int n = static_cast<int>(estado.range(0));
  Base base(n);
  CInmuebleSet clientes(&base.db, "[informe_inmueble]");
  CDocumentoEx motor(&base.db, &clientes);
  DocumentoTexto cartas = Plantilla();
  motor.CombinarTodos(cartas);
  for (auto _ : estado) {
    const std::string rtf = EscribirRtf(cartas);
    DocumentoTexto leido;
    wxString error;
    LeerRtf(rtf, leido, error);
    benchmark::DoNotOptimize(leido);
  }
  estado.SetComplexityN(n);
}
BENCHMARK(BM_EscribirYLeerRtf)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();

// A thousand copies of five letters, each with bytes changed, added or
// removed at random.
void BM_LeerRtfDanado(benchmark::State& estado) {
  std::string base;
  for (int i = 0; i < 5; ++i) base += EscribirRtf(Plantilla());
  std::mt19937 azar(777);
  std::vector<std::string> copias;
  for (int i = 0; i < 1000; ++i) copias.push_back(prueba::CambiarAlAzar(base, azar));
  for (auto _ : estado) {
    for (const std::string& copia : copias) {
      DocumentoTexto doc;
      wxString error;
      benchmark::DoNotOptimize(LeerRtf(copia, doc, error));
    }
  }
}
BENCHMARK(BM_LeerRtfDanado)->Unit(benchmark::kMillisecond);

void BM_LeerRtfExtremo(benchmark::State& estado, std::string rtf) {
  for (auto _ : estado) {
    DocumentoTexto doc;
    wxString error;
    benchmark::DoNotOptimize(LeerRtf(rtf, doc, error));
  }
}
BENCHMARK_CAPTURE(BM_LeerRtfExtremo, anidado, "{\\rtf1" + std::string(1 << 20, '{'))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LeerRtfExtremo, numero_largo, "{\\rtf1\\fs" + std::string(1 << 20, '9') + " x}")
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return medida::MedidasGoogle(argc, argv); }
