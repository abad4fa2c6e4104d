// The SEPA direct-debit file of 100 000 debits as the program makes it
// (checked, written, validated against the schema and digested as it is
// written, forced to disk and put in place), against, by turns:
//   - a plain writer of the same bytes: each debit's values, made
//     beforehand, escaped and laid out as the program lays them, written in
//     blocks, forced to disk and renamed into place as the program does
//     (the group header and the blocks' openings, a few lines, it is handed
//     made);
//   - libxml2 validating those bytes alone, from the written file.
// The receipts the program reads and the plain writer's values are made
// before any clock starts. Program, plain writer, validation, program ...:
// each ratio is the median of the rounds'. Goal: the program within 1.5
// times the validation alone.
//
// Then the peak memory of the program making files of 10 000, 100 000 and
// 1 000 000 debits, each in a process of its own that makes its receipts
// as they are read and keeps none, and reads its own peak (goal: < 150 MB
// at 100 000). The machine's load is printed before and after.
//
//   build/bin/bench_sepa [--rondas n] [--adeudos n] [--memoria n ...]
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <wx/init.h>

#include "bank/esquema_sepa.h"
#include "bank/fichero_sepa.h"
#include "medida.h"
#include "remesa_generada.h"
#include "platform/registro.h"
#include "platform/resumen_sha256.h"


namespace {

using medida::Acreedor;
using medida::Adeudo;
using medida::Carga;
using medida::RecibosAlVuelo;
using medida::Reloj;
using medida::Segundos;

const COleDateTime kMomento(2024, 3, 5, 10, 30, 0);
const COleDateTime kCobro(2024, 3, 8, 0, 0, 0);

std::string Carpeta() {
  static const std::string carpeta = medida::CarpetaNueva("bench_sepa");
  return carpeta;
}

// The first half are first collections.
class RecibosHechos : public OrigenRecibosSepa {
 public:
  explicit RecibosHechos(int n) {
    for (int i = 0; i < n; ++i) m_recibos.push_back(Adeudo(i));
  }
  bool Recorrer(int secuencia, const Cada& cada, wxString&) override {
    const size_t mitad = m_recibos.size() / 2;
    const size_t desde = secuencia == kSecuenciaPrimera ? 0 : mitad;
    const size_t hasta = secuencia == kSecuenciaPrimera ? mitad : m_recibos.size();
    for (size_t i = desde; i < hasta; ++i)
      if (!cada(m_recibos[i])) break;
    return true;
  }

 private:
  std::vector<DatosReciboSepa> m_recibos;
};

// The program's way, from receipts made beforehand. Every run gives the
// same bytes: the clock and the counter of identifiers are fixed.
bool FicheroPrograma(OrigenRecibosSepa& origen, const std::string& ruta, std::string* error = nullptr) {
  EscribirRegistroEntero("Domiciliaciones", "Referencia", 1000);
  FicheroSepa fichero(Acreedor(), kMomento, kCobro, origen);
  fichero.PonerReloj([] { return kMomento; });
  wxString e;
  const bool hecho = fichero.Comprobar(e) && fichero.Escribir(wxString::FromUTF8(ruta), e) && fichero.PonerEnSuSitio(e);
  if (!hecho && error) *error = e.utf8_string();
  return hecho;
}

// --- the plain writer ----------------------------------------------------

// One debit's values, as they go in the file before escaping.
struct Registro {
  long ref = 0;
  long long centimos = 0;
  bool personaFisica = false;
  std::string mandato, firma, bic, nombre, direccion, localidad, identificacion, iban, remesa;
};

// What the plain writer is handed: the file's fixed pieces and every
// debit's values, block by block.
struct Entrada {
  std::string cabecera, aperturas[2], cierre, final;
  std::string acreedor;  // the creditor identifier, escaped
  std::string hora;      // the time part of the instruction identifiers
  std::vector<Registro> lotes[2];
};

std::string Desescapar(std::string_view v) {
  static const std::pair<std::string_view, char> entidades[] = {
      {"&apos;", '\''}, {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}};
  std::string r;
  for (size_t i = 0; i < v.size();) {
    bool hecho = false;
    for (const auto& [entidad, c] : entidades)
      if (v.substr(i, entidad.size()) == entidad) {
        r += c;
        i += entidad.size();
        hecho = true;
        break;
      }
    if (!hecho) r += v[i++];
  }
  return r;
}

// The text between `abre` and the next "<" from `desde` on in `t`; empty
// when `abre` is not there.
std::string_view Entre(std::string_view t, std::string_view abre, size_t desde = 0) {
  const size_t i = t.find(abre, desde);
  if (i == std::string_view::npos) return {};
  const size_t inicio = i + abre.size();
  return t.substr(inicio, t.find('<', inicio) - inicio);
}

// The plain writer's input, read from a file the program wrote: its values
// are the ones the program's receipts carry, and the writer's bytes can be
// compared with the program's.
Entrada LeerEntrada(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  const std::string texto = ss.str();
  const std::string_view t(texto);
  Entrada e;
  const size_t bloque1 = t.find(" <PmtInf>"), bloque2 = t.find(" <PmtInf>", bloque1 + 1);
  e.cabecera = t.substr(0, bloque1);
  e.cierre = "    </PmtInf>\r\n";
  e.final = t.substr(t.rfind("</CstmrDrctDbtInitn>"));
  for (int b = 0; b < 2; ++b) {
    const size_t desde = b == 0 ? bloque1 : bloque2;
    const size_t primera = t.find("  <DrctDbtTxInf>", desde);
    e.aperturas[b] = t.substr(desde, primera - desde);
    const size_t fin = b == 0 ? bloque2 : t.size();
    for (size_t i = primera; i < fin;) {
      const size_t cierre = t.find("</DrctDbtTxInf>", i);
      if (cierre == std::string_view::npos || cierre > fin) break;
      const std::string_view x = t.substr(i, cierre - i);
      Registro r;
      const std::string_view id = Entre(x, "<InstrId>");
      r.ref = std::stol(std::string(id.substr(0, 16)));
      e.hora = id.substr(16);
      const std::string importe(Entre(x, "Ccy=\"EUR\">"));
      r.centimos = std::stoll(importe.substr(0, importe.find('.'))) * 100 + std::stoll(importe.substr(importe.find('.') + 1));
      r.mandato = Desescapar(Entre(x, "<MndtId>"));
      r.firma = Desescapar(Entre(x, "<DtOfSgntr>"));
      e.acreedor = Entre(x, "<Id>", x.find("<PrvtId>"));
      const size_t agente = x.find("<DbtrAgt>");
      r.bic = Desescapar(Entre(x.substr(agente, x.find("</DbtrAgt>") - agente), "<BIC>"));
      const std::string_view deudor = x.substr(x.find("<Dbtr>"), x.find("</Dbtr>") - x.find("<Dbtr>"));
      r.nombre = Desescapar(Entre(deudor, "<Nm>"));
      for (size_t l = deudor.find("<AdrLine>"); l != std::string_view::npos; l = deudor.find("<AdrLine>", l + 1)) {
        const std::string linea = Desescapar(Entre(deudor, "<AdrLine>", l));
        (linea[0] == ' ' ? r.localidad : r.direccion) = linea;
      }
      r.personaFisica = deudor.find("<PrvtId>") != std::string_view::npos;
      const size_t tipo = deudor.find(r.personaFisica ? "<PrvtId>" : "<OrgId>");
      if (tipo != std::string_view::npos) r.identificacion = Desescapar(Entre(deudor, "<Id>", tipo));
      r.iban = Desescapar(Entre(x, "<IBAN>"));
      r.remesa = Desescapar(Entre(x, "<Ustrd>"));
      e.lotes[b].push_back(std::move(r));
      i = cierre + std::strlen("</DrctDbtTxInf>\r\n");
    }
  }
  return e;
}

// The values' five characters the syntax reserves, as entities.
void Escapado(std::string& s, const std::string& v) {
  for (char c : v) {
    switch (c) {
      case '&': s += "&amp;"; break;
      case '<': s += "&lt;"; break;
      case '>': s += "&gt;"; break;
      case '"': s += "&quot;"; break;
      case '\'': s += "&apos;"; break;
      default: s += c;
    }
  }
}

void Linea(std::string& s, int blancos, const char* texto) {
  s.append(static_cast<size_t>(blancos), ' ');
  s += texto;
  s += "\r\n";
}

void Elemento(std::string& s, int blancos, const char* etiqueta, const std::string& valor) {
  s.append(static_cast<size_t>(blancos), ' ');
  s += '<';
  s += etiqueta;
  s += '>';
  Escapado(s, valor);
  s += "</";
  s += etiqueta;
  s += ">\r\n";
}

void Transaccion(std::string& s, const Entrada& e, const Registro& r) {
  char texto[64];
  std::snprintf(texto, sizeof texto, "%016ld%s", r.ref, e.hora.c_str());
  const std::string id = texto;
  Linea(s, 2, "<DrctDbtTxInf>");
  Linea(s, 3, "<PmtId>");
  Elemento(s, 4, "InstrId", id);
  Elemento(s, 4, "EndToEndId", id);
  Linea(s, 3, "</PmtId>");
  std::snprintf(texto, sizeof texto, "   <InstdAmt  Ccy=\"EUR\">%lld.%02lld</InstdAmt>\r\n", r.centimos / 100,
                r.centimos % 100);
  s += texto;
  Linea(s, 3, "<DrctDbtTx>");
  Linea(s, 4, "<MndtRltdInf>");
  Elemento(s, 5, "MndtId", r.mandato);
  Elemento(s, 5, "DtOfSgntr", r.firma);
  Linea(s, 5, "<AmdmntInd>false</AmdmntInd>");
  Linea(s, 4, "</MndtRltdInf>");
  Linea(s, 4, "<CdtrSchmeId>");
  Linea(s, 5, "<Id>");
  Linea(s, 6, "<PrvtId>");
  Linea(s, 7, "<Othr>");
  Elemento(s, 6, "Id", e.acreedor);
  Linea(s, 8, "<SchmeNm>");
  Linea(s, 9, "<Prtry>SEPA</Prtry>");
  Linea(s, 8, "</SchmeNm>");
  Linea(s, 7, "</Othr>");
  Linea(s, 6, "</PrvtId>");
  Linea(s, 5, "</Id>");
  Linea(s, 4, "</CdtrSchmeId>");
  Linea(s, 3, "</DrctDbtTx>");
  Linea(s, 3, "<DbtrAgt>");
  Linea(s, 4, "<FinInstnId>");
  if (r.bic.empty()) {
    Linea(s, 5, "<Othr>");
    Linea(s, 6, "<Id>NOTPROVIDED</Id>");
    Linea(s, 5, "</Othr>");
  } else {
    Elemento(s, 5, "BIC", r.bic);
  }
  Linea(s, 4, "</FinInstnId>");
  Linea(s, 3, "</DbtrAgt>");
  Linea(s, 3, "<Dbtr>");
  Elemento(s, 4, "Nm", r.nombre);
  Linea(s, 4, "<PstlAdr>");
  Linea(s, 5, "<Ctry>ES</Ctry>");
  if (!r.direccion.empty()) Elemento(s, 5, "AdrLine", r.direccion);
  if (!r.localidad.empty()) Elemento(s, 5, "AdrLine", r.localidad);
  Linea(s, 4, "</PstlAdr>");
  if (!r.identificacion.empty()) {
    Linea(s, 4, "<Id>");
    Linea(s, 5, r.personaFisica ? "<PrvtId>" : "<OrgId>");
    Linea(s, 6, "<Othr>");
    Elemento(s, 7, "Id", r.identificacion);
    Linea(s, 7, "<SchmeNm>");
    Linea(s, 8, "<Prtry>SEPA</Prtry>");
    Linea(s, 7, "</SchmeNm>");
    Linea(s, 6, "</Othr>");
    Linea(s, 5, r.personaFisica ? "</PrvtId>" : "</OrgId>");
    Linea(s, 4, "</Id>");
  }
  Linea(s, 3, "</Dbtr>");
  Linea(s, 3, "<DbtrAcct>");
  Linea(s, 4, "<Id>");
  Elemento(s, 5, "IBAN", r.iban);
  Linea(s, 4, "</Id>");
  Linea(s, 3, "</DbtrAcct>");
  Linea(s, 3, "<Purp>");
  Linea(s, 4, "<Cd>RENT</Cd>");
  Linea(s, 3, "</Purp>");
  Linea(s, 3, "<RmtInf>");
  Elemento(s, 4, "Ustrd", r.remesa);
  Linea(s, 3, "</RmtInf>");
  Linea(s, 2, "</DrctDbtTxInf>");
}

bool EscribirTodo(int fd, const std::string& s) {
  for (size_t hecho = 0; hecho < s.size();) {
    const ssize_t n = ::write(fd, s.data() + hecho, s.size() - hecho);
    if (n <= 0) return false;
    hecho += static_cast<size_t>(n);
  }
  return true;
}

// The plain writer: the debits' bytes in blocks to a temporary beside the
// file, forced to disk, renamed over it, the folder forced to disk.
bool FicheroSencillo(const Entrada& e, const std::string& ruta) {
  const std::string temporal = ruta + ".tmp";
  const int fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::string s;
  s.reserve(512u << 10);
  bool bien = true;
  auto volcar = [&] {
    bien = bien && EscribirTodo(fd, s);
    s.clear();
  };
  s += e.cabecera;
  for (int b = 0; b < 2; ++b) {
    s += e.aperturas[b];
    for (const Registro& r : e.lotes[b]) {
      Transaccion(s, e, r);
      if (s.size() >= (256u << 10)) volcar();
    }
    s += e.cierre;
  }
  s += e.final;
  volcar();
  bien = bien && ::fsync(fd) == 0;
  ::close(fd);
  bien = bien && ::rename(temporal.c_str(), ruta.c_str()) == 0;
  const int carpeta = ::open(Carpeta().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (carpeta >= 0) {
    ::fsync(carpeta);
    ::close(carpeta);
  }
  return bien;
}

std::string Resumen(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  ResumenSha256 r;
  std::string bloque(1u << 20, '\0');
  while (f.read(bloque.data(), static_cast<std::streamsize>(bloque.size())) || f.gcount() > 0)
    r.Anadir(bloque.data(), static_cast<size_t>(f.gcount()));
  return r.Terminar();
}

// The seconds of processor time this process has used.
double Procesador() {
  struct rusage uso {};
  ::getrusage(RUSAGE_SELF, &uso);
  return uso.ru_utime.tv_sec + uso.ru_stime.tv_sec + (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
}

// What one side of a round took: wall-clock seconds and processor seconds.
struct Vez {
  double reloj = 0, procesador = 0;
};
template <class F>
Vez Medir(F f) {
  const double p0 = Procesador();
  const auto t0 = Reloj::now();
  f();
  return {Segundos(t0), Procesador() - p0};
}

// --- memory, in a process of its own ----------------------------------------

constexpr const char* kHijo = "--hijo";

int Hijo(int adeudos, const std::string& carpeta) {
  wxInitializer base;
  RecibosAlVuelo origen(adeudos);
  const std::string ruta = carpeta + "/memoria.xml";
  const auto t0 = Reloj::now();
  std::string error;
  if (!FicheroPrograma(origen, ruta, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const double segundos = Segundos(t0);
  std::printf("%.3f %.0f %ld\n", segundos, std::filesystem::file_size(ruta) / 1e6,
              medida::MemoriaMaximaPropiaKb());
  std::filesystem::remove(ruta);
  return 0;
}

// The child's seconds, file size in MB and peak memory in kB; false when it failed.
bool MedirMemoria(int adeudos, double& segundos, double& mb, long& kb) {
  std::string salida;
  if (!medida::SalidaDeHijo({std::filesystem::canonical("/proc/self/exe").string(), kHijo,
                             std::to_string(adeudos), Carpeta()},
                            salida))
    return false;
  return std::sscanf(salida.c_str(), "%lf %lf %ld", &segundos, &mb, &kb) == 3 && kb > 0;
}

int Principal(int argc, char** argv) {
  int rondas = 7, adeudos = 100000;
  std::vector<int> memoria;
  std::vector<std::string> propios;
  if (!medida::LeerArgumentos(argc, argv, "bench_sepa [--rondas n] [--adeudos n] [--memoria n ...]", propios))
    return 2;
  for (size_t i = 0; i < propios.size(); i += 2) {
    const int valor = i + 1 < propios.size() ? std::atoi(propios[i + 1].c_str()) : 0;
    if (propios[i] == "--rondas" && valor > 0) {
      rondas = valor;
    } else if (propios[i] == "--adeudos" && valor > 0) {
      adeudos = valor;
    } else if (propios[i] == "--memoria" && valor > 0) {
      memoria.push_back(valor);
    } else {
      std::fprintf(stderr, "opcion desconocida o sin valor: %s\nuso: bench_sepa [--rondas n] [--adeudos n] "
                   "[--memoria n ...]\n", propios[i].c_str());
      return 2;
    }
  }
  if (memoria.empty()) memoria = {10000, 100000, 1000000};
  // The counter of message identifiers is a user setting: keep it off the
  // user's own file.
  setenv("XDG_CONFIG_HOME", Carpeta().c_str(), 1);
  wxInitializer base;

  std::printf("carga al empezar: %s\n", Carga().c_str());
  // Made before any clock starts: the program's receipts, and from the
  // program's own file the plain writer's values.
  RecibosHechos recibos(adeudos);
  const std::string programa = Carpeta() + "/programa.xml", sencillo = Carpeta() + "/sencillo.xml";
  std::string error;
  if (!FicheroPrograma(recibos, programa, &error)) {
    std::fprintf(stderr, "el programa no hizo el fichero: %s\n", error.c_str());
    return 1;
  }
  const Entrada entrada = LeerEntrada(programa);
  const std::string resumen = Resumen(programa);
  if (!FicheroSencillo(entrada, sencillo)) return 1;
  const bool mismos = Resumen(sencillo) == resumen;
  const double megas = std::filesystem::file_size(programa) / 1e6;

  std::vector<double> tp, ts, tv, cp, cs, cv, razonSencillo, razonValidacion;
  bool bien = true;
  for (int i = 0; i < rondas; ++i) {
    const Vez p = Medir([&] { bien = FicheroPrograma(recibos, programa) && bien; });
    const Vez s = Medir([&] { bien = FicheroSencillo(entrada, sencillo) && bien; });
    wxString invalido;
    const Vez v = Medir([&] { invalido = ValidarFicheroSepa(wxString::FromUTF8(programa)); });
    bien = bien && invalido.empty();
    tp.push_back(p.reloj);
    ts.push_back(s.reloj);
    tv.push_back(v.reloj);
    cp.push_back(p.procesador);
    cs.push_back(s.procesador);
    cv.push_back(v.procesador);
    razonSencillo.push_back(p.reloj / s.reloj);
    razonValidacion.push_back(p.reloj / v.reloj);
  }
  bien = bien && Resumen(programa) == resumen;
  using medida::Mediana;
  std::printf("fichero SEPA de %d adeudos (%.0f MB), mediana de %d rondas%s\n", adeudos, megas, rondas,
              bien ? "" : " FICHERO NO VALIDO O DISTINTO");
  std::printf("  programa (comprobado, escrito, validado, forzado al disco): %.3f s, procesador %.3f s\n",
              Mediana(tp), Mediana(cp));
  std::printf("  libxml2 validando esos bytes solo: %.3f s, procesador %.3f s; razon %.2f (objetivo <= 1,5)\n",
              Mediana(tv), Mediana(cv), Mediana(razonValidacion));
  std::printf("  escritor sencillo de los mismos bytes (%s), forzado al disco: %.3f s, procesador %.3f s; razon "
              "%.2f\n",
              mismos ? "identicos" : "DISTINTOS", Mediana(ts), Mediana(cs), Mediana(razonSencillo));
  std::filesystem::remove(programa);
  std::filesystem::remove(sencillo);
  std::fflush(stdout);

  for (int n : memoria) {
    if (n <= 0) continue;
    double segundos = 0, mb = 0;
    long kb = 0;
    if (MedirMemoria(n, segundos, mb, kb))
      std::printf("  %d adeudos (%.0f MB): %.3f s, memoria maxima %.0f MB%s\n", n, mb, segundos, kb / 1024.0,
                  n == 100000 && kb / 1024 >= 150 ? " SOBRE EL OBJETIVO (< 150 MB)" : "");
    else
      std::printf("  %d adeudos: FALLIDO\n", n);
    std::fflush(stdout);
  }
  std::printf("carga al acabar: %s\n", Carga().c_str());
  std::filesystem::remove_all(Carpeta());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The child inherits the settings folder and is given the scratch one.
  if (argc == 4 && std::strcmp(argv[1], kHijo) == 0) return Hijo(std::atoi(argv[2]), argv[3]);
  return medida::SinExcepciones([&] { return Principal(argc, argv); });
}
