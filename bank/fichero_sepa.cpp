#include "bank/fichero_sepa.h"

#include <unordered_set>

#include "bank/esquema_sepa.h"
#include "common/ficheros.h"
#include "common/moneda.h"
#include "db/emision_recibo_set.h"
#include "platform/fichero_atomico.h"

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

  std::unordered_set<long> vistos;
  for (int secuencia : kSecuencias) {
    const int i = Indice(secuencia);
    const bool leidos = m_origen.Recorrer(
        secuencia,
        [&](const DatosReciboSepa& d) {
          wxString motivo = MotivoExclusion(d);
          // The instruction identifiers are made from the receipt's key.
          if (motivo.empty() && !vistos.insert(d.ref).second)
            motivo = wxString::FromUTF8("el recibo está repetido en la remesa");
          if (!motivo.empty()) {
            m_excluidos.push_back({d.ref, d.nom_arrendatario, ImporteAdeudo(d), motivo});
            return true;
          }
          ++m_numero[i];
          // The control sums add the amounts as the file writes them, in
          // whole cents, so that they match the transactions to the cent.
          m_suma[i] += RedondearCentimos(ImporteAdeudo(d));
          m_refsIncluidos.push_back(d.ref);
          m_adeudos[i].push_back(CReciboBancoXML::PrepararAdeudo(d));
          return true;
        },
        error);
    if (!leidos) return false;
  }
  if (Total().GetStatus() != COleCurrency::valid) {
    error = "La suma de los recibos es demasiado grande para un fichero.";
    return false;
  }
  m_comprobado = true;
  return true;
}

bool FicheroSepa::EscribirLote(int secuencia, ValidacionSepaPorPartes& validacion) {
  std::string transaccion;  // one buffer for them all
  transaccion.reserve(4096);
  for (const AdeudoPreparado& a : m_adeudos[Indice(secuencia)]) {
    transaccion.clear();
    m_escritor->EscribirAdeudo(a, transaccion);
    validacion.AnadirTransaccion(transaccion);
    if (!m_fichero->Escribir(transaccion)) return false;
  }
  return !m_fichero->HayError();
}

bool FicheroSepa::Escribir(const wxString& ruta, wxString& error, const AntesDeEscribir& antes) {
  Descartar();
  m_idMensaje.clear();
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
  if (antes && !antes(m_idMensaje, error)) return false;
  m_fichero = CrearFichero(ruta);
  // The document is checked against the schema as it goes to the file, by
  // parts, and what reaches the disk is compared with what was checked.
  const std::string cierreBloque = m_escritor->CerrarInformacionPago();
  const std::string final = m_escritor->CerrarDocumento();
  ValidacionSepaPorPartes validacion(cabecera, final, true);
  m_fichero->AlEscribir([&validacion](const char* datos, size_t largo) { validacion.Escrito(datos, largo); });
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
