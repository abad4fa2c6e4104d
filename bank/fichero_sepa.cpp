#include "bank/fichero_sepa.h"

#include <exception>
#include <new>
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

// Where a receipt read goes: out of the file, into its own batch, or (a
// client's later first collection) after the recurring ones.
constexpr std::uint8_t kFuera = 0;
constexpr std::uint8_t kEnSuLote = 1;
constexpr std::uint8_t kAlFinal = 2;

// Transactions are gathered up to about this many bytes per write.
constexpr size_t kBytesTanda = 256u << 10;

// The text of the group header's <MsgId>.
wxString IdMensajeDe(const std::string& cabecera) {
  const std::string abre = "<MsgId>", cierra = "</MsgId>";
  const size_t desde = cabecera.find(abre);
  if (desde == std::string::npos) return wxString();
  const size_t hasta = cabecera.find(cierra, desde);
  if (hasta == std::string::npos) return wxString();
  return wxString::FromUTF8(cabecera.substr(desde + abre.size(), hasta - desde - abre.size()));
}

// The words of the exception being handled; one of a kind nobody knows
// goes on its way.
wxString TextoExcepcion() {
  try {
    throw;
  } catch (const CDaoException& e) {
    return e.GetDescription();
  } catch (const std::bad_alloc&) {
    return "No queda memoria.";
  } catch (const std::exception& e) {
    return wxString::FromUTF8(e.what());
  }
}

// What decides which of a client's first collections in a file goes first.
struct PrimerAdeudo {
  long cliente = 0;  // 0: not known, the receipt is its own mandate
  bool conFecha = false;
  double fecha = 0;  // the billing date
  long ref = 0;
  COleCurrency importe;  // as the file adds it up

  PrimerAdeudo(const DatosReciboSepa& d, const COleCurrency& importe)
      : cliente(d.ref_inmueble),
        conFecha(d.fecha_facturacion.GetStatus() == COleDateTime::valid),
        fecha(conFecha ? d.fecha_facturacion.m_dt : 0.0),
        ref(d.ref),
        importe(importe) {}
  // Earlier by billing date (a receipt without one last), then by key.
  bool Antes(const PrimerAdeudo& otro) const {
    if (conFecha != otro.conFecha) return conFecha;
    if (conFecha && fecha != otro.fecha) return fecha < otro.fecha;
    return ref < otro.ref;
  }
};

// Of each client's first collections in one file (`primeros`, in reading
// order), which go after the recurring ones: all but the earliest.
std::vector<bool> PrimerosQueEsperan(const std::vector<PrimerAdeudo>& primeros) {
  std::unordered_map<long, size_t> primero;
  for (size_t j = 0; j < primeros.size(); ++j) {
    const PrimerAdeudo& p = primeros[j];
    if (p.cliente == 0) continue;
    const auto [it, nuevo] = primero.emplace(p.cliente, j);
    if (!nuevo && p.Antes(primeros[it->second])) it->second = j;
  }
  std::vector<bool> esperan(primeros.size());
  for (size_t j = 0; j < primeros.size(); ++j)
    esperan[j] = primeros[j].cliente != 0 && primero[primeros[j].cliente] != j;
  return esperan;
}

// The first `mover.size()` values of `v`, those marked taken to its end,
// each part in its order.
template <class T>
void LlevarAlFinal(std::vector<T>& v, const std::vector<bool>& mover) {
  std::vector<T> movidos;
  size_t quedan = 0;
  for (size_t k = 0; k < mover.size(); ++k) {
    if (mover[k]) movidos.push_back(std::move(v[k]));
    else v[quedan++] = std::move(v[k]);
  }
  v.erase(v.begin() + static_cast<std::ptrdiff_t>(quedan), v.begin() + static_cast<std::ptrdiff_t>(mover.size()));
  v.insert(v.end(), std::make_move_iterator(movidos.begin()), std::make_move_iterator(movidos.end()));
}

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
  try {
    return Juzgar(error);
  } catch (...) {
    m_comprobado = false;
    error = TextoExcepcion();
    return false;
  }
}

bool FicheroSepa::Juzgar(wxString& error) {
  m_comprobado = false;
  m_excluidos.clear();
  m_refsIncluidos.clear();
  m_ibanIncluidos.clear();
  m_huellas.clear();
  for (int i = 0; i < 2; ++i) {
    m_lugar[i].clear();
    m_numero[i] = 0;
    m_suma[i] = COleCurrency();
  }
  if (const wxString fallos = TextoFallosAcreedor(m_acreedor); !fallos.empty()) {
    error = fallos;
    return false;
  }
  if (m_fechaCobro.GetStatus() != COleDateTime::valid) {
    error = "Fecha Cobro Incorrecta";
    return false;
  }

  std::unordered_set<long> vistos;
  // The first collections taken, in reading order.
  std::vector<PrimerAdeudo> primeros;
  for (int i = 0; i < 2; ++i) {
    const bool leidos = m_origen.Recorrer(
        kSecuencias[i],
        [&](const DatosReciboSepa& d) {
          wxString motivo = MotivoExclusion(d, m_fechaCobro);
          // The instruction identifiers are made from the receipt's key.
          if (motivo.empty() && !vistos.insert(d.ref).second)
            motivo = wxString::FromUTF8("el recibo está repetido en la remesa");
          m_lugar[i].push_back(motivo.empty() ? kEnSuLote : kFuera);
          if (!motivo.empty()) {
            m_excluidos.push_back({d.ref, d.nom_arrendatario, ImporteAdeudo(d), motivo});
            return true;
          }
          const AdeudoPreparado a = CReciboBancoXML::PrepararAdeudo(d);
          // The control sums add the amounts as the file writes them, in
          // whole cents, so that they match the transactions to the cent.
          const COleCurrency importe = RedondearCentimos(a.importe);
          ++m_numero[i];
          m_suma[i] += importe;
          m_refsIncluidos.push_back(d.ref);
          // The prefix of the IBAN as the debit carries it in the file.
          m_ibanIncluidos.push_back(wxString::FromUTF8(std::string(a.IbanEscrito().substr(0, 4))));
          m_huellas.push_back(a.Huella());
          if (i == 0) primeros.emplace_back(d, importe);
          return true;
        },
        error);
    if (!leidos) return false;
  }

  // A mandate's first collection goes once: of a client's first
  // collections in one file the earliest stays first, and the others go as
  // recurring ones, after the file's own.
  const std::vector<bool> esperan = PrimerosQueEsperan(primeros);
  size_t j = 0;
  for (std::uint8_t& lugar : m_lugar[0]) {
    if (lugar != kEnSuLote) continue;
    if (esperan[j]) {
      lugar = kAlFinal;
      --m_numero[0];
      m_suma[0] -= primeros[j].importe;
      ++m_numero[1];
      m_suma[1] += primeros[j].importe;
    }
    ++j;
  }
  LlevarAlFinal(m_refsIncluidos, esperan);
  LlevarAlFinal(m_ibanIncluidos, esperan);
  LlevarAlFinal(m_huellas, esperan);

  if (Total().GetStatus() != COleCurrency::valid) {
    error = "La suma de los recibos es demasiado grande para un fichero.";
    return false;
  }
  m_comprobado = true;
  return true;
}

// The debits on their way to the file: those written so far, and the run
// of transactions not yet handed to it.
struct FicheroSepa::Escritura {
  size_t escritos = 0;
  std::string tanda;
  bool cambiados = false;  // a receipt read is not the one checked

  bool Volcar(FicheroTemporal& fichero) {
    const bool bien = tanda.empty() || fichero.Escribir(tanda);
    tanda.clear();
    return bien;
  }
};

bool FicheroSepa::EscribirAdeudos(int lote, std::uint8_t lugar, Escritura& e, wxString& error) {
  const std::vector<std::uint8_t>& lugares = m_lugar[lote];
  size_t fila = 0;
  bool escrito = true;
  const bool leidos = m_origen.Recorrer(
      kSecuencias[lote],
      [&](const DatosReciboSepa& d) {
        if (fila == lugares.size()) {
          e.cambiados = true;
          return false;
        }
        if (lugares[fila++] != lugar) return true;
        const AdeudoPreparado a = CReciboBancoXML::PrepararAdeudo(d);
        if (e.escritos == m_huellas.size() || a.ref != m_refsIncluidos[e.escritos] ||
            a.Huella() != m_huellas[e.escritos]) {
          e.cambiados = true;
          return false;
        }
        ++e.escritos;
        m_escritor->EscribirAdeudo(a, e.tanda);
        if (e.tanda.size() >= kBytesTanda) escrito = e.Volcar(*m_fichero);
        return escrito;
      },
      error);
  if (!leidos || !escrito) return false;
  if (fila != lugares.size()) e.cambiados = true;
  return !e.cambiados;
}

bool FicheroSepa::Escribir(const wxString& ruta, wxString& error, const AntesDeEscribir& antes) {
  try {
    if (EscribirDocumento(ruta, error, antes)) return true;
  } catch (...) {
    Descartar();
    error = TextoExcepcion();
    return false;
  }
  Descartar();
  return false;
}

bool FicheroSepa::EscribirDocumento(const wxString& ruta, wxString& error, const AntesDeEscribir& antes) {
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

  // The check and the digest read the very bytes that reach the disk, as
  // they go: what is validated is what the file holds, byte for byte.
  ValidacionSepaEnCurso validacion;
  ResumenSha256 resumen;
  struct Copia {
    FicheroTemporal& fichero;
    ~Copia() { fichero.AlEscribir(nullptr); }
  } copia{*m_fichero};
  m_fichero->AlEscribir([&validacion, &resumen](const char* datos, size_t largo) {
    validacion.Anadir(datos, largo);
    resumen.Anadir(datos, largo);
  });
  FicheroTemporal& fichero = *m_fichero;
  auto escribir = [&fichero](const std::string& pieza) { return fichero.Escribir(pieza); };
  const std::string cierreBloque = m_escritor->CerrarInformacionPago();
  Escritura e;
  bool bien = fichero.Abrir() && escribir(cabecera);
  for (int lote = 0; lote < 2 && bien; ++lote) {
    if (m_numero[lote] == 0) continue;
    bien = escribir(m_escritor->InformacionPago(kSecuencias[lote])) && EscribirAdeudos(lote, kEnSuLote, e, error);
    // A client's later first collections close the recurring batch.
    if (bien && lote == 1 && e.escritos < m_huellas.size()) bien = EscribirAdeudos(0, kAlFinal, e, error);
    bien = bien && e.Volcar(fichero) && escribir(cierreBloque);
  }
  if (bien && e.escritos != m_huellas.size()) e.cambiados = true;
  bien = bien && !e.cambiados && escribir(m_escritor->CerrarDocumento());
  bien = bien && fichero.Cerrar();
  if (e.cambiados) {
    error = wxString::FromUTF8(
        "Los recibos de la remesa han cambiado mientras se generaba el fichero. Vuelva a generarlo.");
    return false;
  }
  if (!bien) {
    if (error.empty() || fichero.HayError())
      error = " Error al escribir el archivo debido a: " + TextoErrorFichero(fichero);
    return false;
  }
  const wxString invalido = validacion.Terminar();
  if (!invalido.empty()) {
    error = "El fichero no cumple el formato SEPA (" + invalido + ").";
    return false;
  }
  m_largo = resumen.Largo();
  m_resumen = resumen.Terminar();
  return true;
}

bool FicheroSepa::PonerEnSuSitio(wxString& error) {
  try {
    if (m_fichero && m_fichero->PonerEnSuSitio()) return true;
    error = m_fichero ? " Error al escribir el archivo debido a: " + TextoErrorFichero(*m_fichero)
                      : wxString("No hay fichero que guardar.");
  } catch (...) {
    error = TextoExcepcion();
  }
  Descartar();
  return false;
}

void FicheroSepa::Descartar() {
  if (m_fichero) m_fichero->Descartar();
}
