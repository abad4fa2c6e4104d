#include "bank/fichero_sepa.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <future>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "bank/esquema_sepa.h"
#include "common/ficheros.h"
#include "common/moneda.h"
#include "db/emision_recibo_set.h"
#include "platform/fichero_atomico.h"
#include "platform/resumen_sha256.h"

namespace {

constexpr int kSecuencias[2] = {kSecuenciaPrimera, kSecuenciaRecurrente};

int Indice(int secuencia) { return secuencia == kSecuenciaPrimera ? 0 : 1; }

// The text of the group header's <MsgId>.
wxString IdMensajeDe(const std::string& cabecera) {
  const std::string abre = "<MsgId>", cierra = "</MsgId>";
  const size_t desde = cabecera.find(abre);
  if (desde == std::string::npos) return wxString();
  const size_t hasta = cabecera.find(cierra, desde);
  if (hasta == std::string::npos) return wxString();
  return wxString::FromUTF8(cabecera.substr(desde + abre.size(), hasta - desde - abre.size()));
}

// The transactions of a batch are made on one thread and handed to the
// check and the file on another, a run of them at a time, through a few
// buffers that go round: a buffer goes back to be filled again once its run
// is written, so the memory is taken once.
class RondaTandas {
 public:
  struct Tanda {
    std::string bytes;
    // Where each transaction ends in `bytes`, and the line ends it holds.
    std::vector<std::pair<size_t, size_t>> transacciones;
  };

  explicit RondaTandas(size_t buffers) : m_tandas(buffers) {}

  // The next buffer to fill, empty; null once the writing side gave up.
  Tanda* Libre() {
    std::unique_lock<std::mutex> cerrojo(m_mutex);
    m_cambio.wait(cerrojo, [&] { return m_abandonada || m_llenas - m_escritas < m_tandas.size(); });
    if (m_abandonada) return nullptr;
    Tanda& t = m_tandas[m_llenas % m_tandas.size()];
    t.bytes.clear();
    t.transacciones.clear();
    return &t;
  }
  // The buffer Libre gave is full.
  void Llena() {
    Cambiar([&] { ++m_llenas; });
  }
  // Nothing more is coming.
  void Terminar() {
    Cambiar([&] { m_terminada = true; });
  }

  // The next full buffer, in the order they were filled; null once all are
  // taken and nothing more is coming.
  Tanda* Siguiente() {
    std::unique_lock<std::mutex> cerrojo(m_mutex);
    m_cambio.wait(cerrojo, [&] { return m_terminada || m_escritas < m_llenas; });
    if (m_escritas == m_llenas) return nullptr;
    return &m_tandas[m_escritas % m_tandas.size()];
  }
  // The buffer Siguiente gave is written.
  void Escrita() {
    Cambiar([&] { ++m_escritas; });
  }
  // The writing side stops: the filling side is let go.
  void Abandonar() {
    Cambiar([&] { m_abandonada = true; });
  }

 private:
  // Changes the state under the lock and wakes whoever waits on it.
  template <class F>
  void Cambiar(F cambio) {
    {
      std::lock_guard<std::mutex> cerrojo(m_mutex);
      cambio();
    }
    m_cambio.notify_all();
  }

  std::mutex m_mutex;
  std::condition_variable m_cambio;
  std::vector<Tanda> m_tandas;
  size_t m_llenas = 0;
  size_t m_escritas = 0;
  bool m_terminada = false;
  bool m_abandonada = false;
};

// Receipts are checked and made ready on other threads, a run of them at a
// time, while the next ones are read. A run keeps copies of its receipts in
// records used again from run to run, so that copying a receipt takes no
// memory once the first runs are made.
struct ReciboComprobado {
  long ref = 0;
  COleCurrency importe;
  wxString motivo;  // why it stays out; empty when it goes in
  AdeudoPreparado adeudo;
};

struct TandaRecibos {
  std::vector<DatosReciboSepa> recibos;  // the first `n` are this run's
  size_t n = 0;
  std::vector<ReciboComprobado> hechos;
  COleDateTime fechaCobro;

  void Anadir(const DatosReciboSepa& d) {
    if (n < recibos.size()) recibos[n] = d;
    else recibos.push_back(d);
    ++n;
  }
  void Comprobar() {
    hechos.resize(n);
    for (size_t k = 0; k < n; ++k) {
      const DatosReciboSepa& d = recibos[k];
      ReciboComprobado& c = hechos[k];
      c.ref = d.ref;
      c.importe = ImporteAdeudo(d);
      c.motivo = MotivoExclusion(d, fechaCobro);
      if (c.motivo.empty()) c.adeudo = CReciboBancoXML::PrepararAdeudo(d);
    }
  }
};

constexpr size_t kRecibosTanda = 1024;

// What decides which of a client's first collections in a file goes first.
struct PrimerAdeudo {
  long cliente = 0;  // 0: not known, the receipt is its own mandate
  bool conFecha = false;
  double fecha = 0;  // the billing date
  long ref = 0;

  explicit PrimerAdeudo(const DatosReciboSepa& d)
      : cliente(d.ref_inmueble),
        conFecha(d.fecha_facturacion.GetStatus() == COleDateTime::valid),
        fecha(conFecha ? d.fecha_facturacion.m_dt : 0.0),
        ref(d.ref) {}
  // Earlier by billing date (a receipt without one last), then by key.
  bool Antes(const PrimerAdeudo& otro) const {
    if (conFecha != otro.conFecha) return conFecha;
    if (conFecha && fecha != otro.fecha) return fecha < otro.fecha;
    return ref < otro.ref;
  }
};

// A mandate's first collection goes once: of a client's first collections
// in one file (`primeros`, those of the batch `lotes[0]` in its order), the
// earliest stays first and the others go as recurring ones, after the
// file's own; the counts, sums and the refs in file order follow.
void UnPrimeroPorCliente(const std::vector<PrimerAdeudo>& primeros, std::deque<AdeudoPreparado> (&lotes)[2],
                         int (&numero)[2], COleCurrency (&suma)[2], std::vector<long>& refs) {
  std::unordered_map<long, size_t> primero;
  for (size_t j = 0; j < primeros.size(); ++j) {
    const PrimerAdeudo& p = primeros[j];
    if (p.cliente == 0) continue;
    const auto [it, nuevo] = primero.emplace(p.cliente, j);
    if (!nuevo && p.Antes(primeros[it->second])) it->second = j;
  }
  size_t sinCliente = 0;
  for (const PrimerAdeudo& p : primeros) sinCliente += p.cliente == 0;
  if (primero.size() + sinCliente == primeros.size()) return;
  std::deque<AdeudoPreparado> quedan;
  for (size_t j = 0; j < primeros.size(); ++j) {
    AdeudoPreparado& a = lotes[0][j];
    const PrimerAdeudo& p = primeros[j];
    if (p.cliente == 0 || primero[p.cliente] == j) {
      quedan.push_back(std::move(a));
      continue;
    }
    const COleCurrency importe = RedondearCentimos(a.importe);
    --numero[0];
    suma[0] -= importe;
    ++numero[1];
    suma[1] += importe;
    lotes[1].push_back(std::move(a));
  }
  lotes[0] = std::move(quedan);
  refs.clear();
  for (const auto& lote : lotes)
    for (const AdeudoPreparado& a : lote) refs.push_back(a.ref);
}

// A run is about this many bytes of transactions.
constexpr size_t kBytesTanda = 256u << 10;
constexpr size_t kTandasEnRonda = 4;

}  // namespace

// --- receipts of the work table ----------------------------------------------

wxString RecibosTablaTrabajo::ConsultaSecuencia(int secuencia) {
  // A receipt without the mark counts as recurring, so that every row of the
  // table falls in exactly one batch.
  return secuencia == kSecuenciaPrimera
             ? "select * from emision_recibo where iSPrimero <> 0;"
             : "select * from emision_recibo where coalesce(iSPrimero, 0) = 0;";
}

bool RecibosTablaTrabajo::Recorrer(int secuencia, const Cada& cada, wxString& error) {
  CEmisionReciboSet rs(m_pDB, ConsultaSecuencia(secuencia));
  if (!rs.IsOpen()) {
    error = "No hay base abierta";
    return false;
  }
  try {
    while (!rs.IsEOF()) {
      DatosReciboSepa datos = CopiarDatosReciboSepa(rs);
      CompletarDatosReciboSepa(datos);
      if (!cada(datos)) break;
      rs.MoveNext();
    }
  } catch (const CDaoException& e) {
    error = e.GetDescription();
    return false;
  }
  return true;
}

// --- the file ------------------------------------------------------------------

FicheroSepa::FicheroSepa(const DatosAcreedorSepa& acreedor, const COleDateTime& fechaPresentacion,
                         const COleDateTime& fechaCobro, OrigenRecibosSepa& origen)
    : m_acreedor(acreedor),
      m_fechaPresentacion(fechaPresentacion),
      m_fechaCobro(fechaCobro),
      m_origen(origen) {}

FicheroSepa::~FicheroSepa() = default;

std::unique_ptr<FicheroTemporal> FicheroSepa::CrearFichero(const wxString& ruta) {
  return std::make_unique<FicheroTemporal>(ruta);
}

bool FicheroSepa::Comprobar(wxString& error) {
  m_comprobado = false;
  m_excluidos.clear();
  m_refsIncluidos.clear();
  m_ibanIncluidos.clear();
  for (int i = 0; i < 2; ++i) {
    m_adeudos[i].clear();
    m_numero[i] = 0;
    m_suma[i] = COleCurrency();
  }
  const std::vector<wxString> fallos = ComprobarAcreedor(m_acreedor);
  if (!fallos.empty()) {
    error.clear();
    for (const wxString& fallo : fallos) error += (error.empty() ? "" : "\n") + fallo;
    return false;
  }
  if (m_fechaCobro.GetStatus() != COleDateTime::valid) {
    error = "Fecha Cobro Incorrecta";
    return false;
  }

  // The receipts are judged in the order they were read, whichever thread
  // made them ready: what is left out, the repeats, the counts and sums and
  // the file's order are those of a reading one by one.
  std::unordered_set<long> vistos;
  // The client, billing date and key of each first collection taken, in
  // the order of m_adeudos[0].
  std::vector<PrimerAdeudo> primeros;
  using EnCurso = std::pair<std::unique_ptr<TandaRecibos>, std::future<void>>;
  std::deque<EnCurso> enCurso;
  std::vector<std::unique_ptr<TandaRecibos>> libres;
  std::unique_ptr<TandaRecibos> actual;
  const size_t aLaVez = HilosLibres(1, 4);  // the reading thread is busy
  auto recoger = [&](int i) {
    EnCurso hecha = std::move(enCurso.front());
    enCurso.pop_front();
    hecha.second.get();
    TandaRecibos& t = *hecha.first;
    for (size_t k = 0; k < t.n; ++k) {
      ReciboComprobado& c = t.hechos[k];
      // The instruction identifiers are made from the receipt's key.
      if (c.motivo.empty() && !vistos.insert(c.ref).second)
        c.motivo = wxString::FromUTF8("el recibo está repetido en la remesa");
      if (!c.motivo.empty()) {
        m_excluidos.push_back({c.ref, t.recibos[k].nom_arrendatario, c.importe, c.motivo});
        continue;
      }
      ++m_numero[i];
      // The control sums add the amounts as the file writes them, in
      // whole cents, so that they match the transactions to the cent.
      m_suma[i] += RedondearCentimos(c.importe);
      m_refsIncluidos.push_back(c.ref);
      // The prefix of the IBAN as the debit carries it in the file.
      m_ibanIncluidos.push_back(wxString::FromUTF8(std::string(c.adeudo.IbanEscrito().substr(0, 4))));
      m_adeudos[i].push_back(std::move(c.adeudo));
      if (i == 0) primeros.emplace_back(t.recibos[k]);
    }
    libres.push_back(std::move(hecha.first));
  };
  auto enviar = [&](int i) {
    if (!actual || actual->n == 0) return;
    TandaRecibos* t = actual.get();
    // Where no thread can be started the run is made ready here, when it
    // is collected.
    std::future<void> hecho =
        std::async(std::launch::async | std::launch::deferred, [t] { t->Comprobar(); });
    enCurso.emplace_back(std::move(actual), std::move(hecho));
    while (enCurso.size() > aLaVez) recoger(i);
  };
  for (int secuencia : kSecuencias) {
    const int i = Indice(secuencia);
    const bool leidos = m_origen.Recorrer(
        secuencia,
        [&](const DatosReciboSepa& d) {
          if (!actual) {
            if (libres.empty()) {
              actual = std::make_unique<TandaRecibos>();
            } else {
              actual = std::move(libres.back());
              libres.pop_back();
            }
            actual->n = 0;
            actual->fechaCobro = m_fechaCobro;
          }
          actual->Anadir(d);
          if (actual->n == kRecibosTanda) enviar(i);
          return true;
        },
        error);
    if (!leidos) return false;
    enviar(i);
    while (!enCurso.empty()) recoger(i);
  }
  UnPrimeroPorCliente(primeros, m_adeudos, m_numero, m_suma, m_refsIncluidos);
  if (Total().GetStatus() != COleCurrency::valid) {
    error = "La suma de los recibos es demasiado grande para un fichero.";
    return false;
  }
  m_comprobado = true;
  return true;
}

bool FicheroSepa::EscribirLote(int secuencia, ValidacionSepaPorPartes& validacion) {
  const std::deque<AdeudoPreparado>& adeudos = m_adeudos[Indice(secuencia)];
  // A run of transactions from debit k on; where the next run starts.
  auto llenar = [&](RondaTandas::Tanda& t, size_t k) {
    for (; k < adeudos.size() && t.bytes.size() < kBytesTanda; ++k) {
      const size_t desde = t.bytes.size();
      m_escritor->EscribirAdeudo(adeudos[k], t.bytes);
      t.transacciones.emplace_back(t.bytes.size(), LineasDe(std::string_view(t.bytes).substr(desde)));
    }
    return k;
  };
  // Making the transactions' bytes goes on beside the check and the write,
  // on a thread of its own; the writer's listing and clock are then used by
  // that thread alone until it ends. Where no thread can be had, each run
  // is made here before it is written.
  RondaTandas ronda(kTandasEnRonda);
  std::exception_ptr fallo;
  std::thread formador;
  try {
    formador = std::thread([&] {
      try {
        for (size_t k = 0; k < adeudos.size();) {
          RondaTandas::Tanda* t = ronda.Libre();
          if (!t) break;
          k = llenar(*t, k);
          ronda.Llena();
        }
      } catch (...) {
        fallo = std::current_exception();
      }
      ronda.Terminar();
    });
  } catch (const std::system_error&) {
  }
  const bool aparte = formador.joinable();
  // However this ends, the thread is let go and waited for.
  struct AlAcabar {
    RondaTandas& ronda;
    std::thread& hilo;
    ~AlAcabar() {
      ronda.Abandonar();
      if (hilo.joinable()) hilo.join();
    }
  } alAcabar{ronda, formador};
  bool bien = true;
  for (size_t k = 0; bien;) {
    if (!aparte) {
      if (k == adeudos.size()) break;
      k = llenar(*ronda.Libre(), k);
      ronda.Llena();
    }
    RondaTandas::Tanda* t = ronda.Siguiente();
    if (!t) break;
    size_t desde = 0;
    for (const auto& [fin, lineas] : t->transacciones) {
      validacion.AnadirTransaccion(std::string_view(t->bytes).substr(desde, fin - desde), lineas);
      desde = fin;
    }
    bien = m_fichero->Escribir(t->bytes);
    ronda.Escrita();
  }
  ronda.Abandonar();
  if (formador.joinable()) formador.join();
  if (fallo) std::rethrow_exception(fallo);
  return bien && !m_fichero->HayError();
}

bool FicheroSepa::Escribir(const wxString& ruta, wxString& error, const AntesDeEscribir& antes) {
  Descartar();
  m_idMensaje.clear();
  m_rutaTemporal.clear();
  m_resumen.clear();
  m_largo = 0;
  if (!m_comprobado && !Comprobar(error)) return false;
  // A message without any payment block is refused by the schema.
  if (NumeroRecibos() == 0) {
    error = "No hay recibos seleccionados";
    return false;
  }
  const DatosAcreedorSepa& a = m_acreedor;
  m_escritor = std::make_unique<CReciboBancoXML>(
      a.nombre, a.nif, a.banco, a.sucursal, a.dc, a.ccc, a.iban, m_fechaPresentacion, m_fechaCobro,
      a.sufijo, a.calle, a.localidad, a.cp, a.bic, m_suma[0], m_suma[1], m_numero[0], m_numero[1]);
  if (m_reloj) m_escritor->PonerReloj(m_reloj);

  const std::string cabecera = m_escritor->CabeceraGrupo();
  m_idMensaje = IdMensajeDe(cabecera);
  // Should the temporary ever need a name, it is this one, which the caller
  // may note before it exists.
  m_rutaTemporal = ElegirRutaTemporal(ruta.utf8_string());
  if (antes && !antes(m_idMensaje, error)) return false;
  m_fichero = CrearFichero(ruta);
  if (!m_rutaTemporal.empty()) m_fichero->PonerRutaTemporal(m_rutaTemporal);
  // The document is checked against the schema as it goes to the file, by
  // parts, and what reaches the disk is compared with what was checked.
  const std::string cierreBloque = m_escritor->CerrarInformacionPago();
  const std::string final = m_escritor->CerrarDocumento();
  ValidacionSepaPorPartes validacion(cabecera, final, true);
  // The digest of what goes to the disk, so that the file can be known
  // again, byte for byte, after a stop.
  ResumenSha256 resumen;
  m_fichero->AlEscribir([&validacion, &resumen](const char* datos, size_t largo) {
    validacion.Escrito(datos, largo);
    resumen.Anadir(datos, largo);
  });
  auto escribir = [this](const std::string& pieza) { return m_fichero->Escribir(pieza); };
  bool bien = m_fichero->Abrir() && escribir(cabecera);
  for (int secuencia : kSecuencias) {
    if (!bien || m_numero[Indice(secuencia)] == 0) continue;
    std::string apertura = m_escritor->InformacionPago(secuencia);
    bien = escribir(apertura);
    validacion.AbrirBloque(std::move(apertura), cierreBloque);
    bien = bien && EscribirLote(secuencia, validacion) && escribir(cierreBloque);
  }
  bien = bien && escribir(final);
  bien = m_fichero->Cerrar() && bien;
  m_fichero->AlEscribir(nullptr);
  if (!bien) {
    if (error.empty() || m_fichero->HayError())
      error = " Error al escribir el archivo debido a: " + TextoErrorFichero(*m_fichero);
    Descartar();
    return false;
  }
  const wxString invalido = validacion.Terminar();
  if (!invalido.empty()) {
    error = "El fichero no cumple el formato SEPA (" + invalido + ").";
    Descartar();
    return false;
  }
  m_largo = resumen.Largo();
  m_resumen = resumen.Terminar();
  return true;
}

bool FicheroSepa::PonerEnSuSitio(wxString& error) {
  if (!m_fichero || !m_fichero->PonerEnSuSitio()) {
    error = m_fichero ? " Error al escribir el archivo debido a: " + TextoErrorFichero(*m_fichero)
                      : wxString("No hay fichero que guardar.");
    Descartar();
    return false;
  }
  return true;
}

void FicheroSepa::Descartar() {
  if (m_fichero) m_fichero->Descartar();
}
