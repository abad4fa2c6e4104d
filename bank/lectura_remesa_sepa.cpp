/*
 * Collects a few values from a SEPA direct-debit document while the schema check walks through it.
 * LeerRemesaSepa hands ValidarDocumentoSepa an ElementosRemesa, which keeps the path of open
 * elements and stores a text when its element closes at one of the known paths. The two converters
 * at the end turn identifiers and amounts into integers, with -1 for what does not read.
 */
#include "bank/lectura_remesa_sepa.h"

#include <array>
#include <limits>

namespace {

// Where the values read stand: their elements' names from the document's
// root down.
constexpr std::array<std::string_view, 4> kIdMensaje = {"Document", "CstmrDrctDbtInitn", "GrpHdr", "MsgId"};
// Whole paths are needed because a batch (PmtInf) may carry its own NbOfTxs and CtrlSum, which
// must not replace those of the group header.
constexpr std::array<std::string_view, 4> kNumero = {"Document", "CstmrDrctDbtInitn", "GrpHdr", "NbOfTxs"};
constexpr std::array<std::string_view, 4> kSuma = {"Document", "CstmrDrctDbtInitn", "GrpHdr", "CtrlSum"};
constexpr std::array<std::string_view, 4> kFechaCobro = {"Document", "CstmrDrctDbtInitn", "PmtInf", "ReqdColltnDt"};
constexpr std::array<std::string_view, 4> kAdeudo = {"Document", "CstmrDrctDbtInitn", "PmtInf", "DrctDbtTxInf"};
constexpr std::array<std::string_view, 6> kExtremo = {"Document", "CstmrDrctDbtInitn", "PmtInf",
                                                      "DrctDbtTxInf", "PmtId", "EndToEndId"};
constexpr std::array<std::string_view, 5> kImporte = {"Document", "CstmrDrctDbtInitn", "PmtInf", "DrctDbtTxInf",
                                                      "InstdAmt"};

class ElementosRemesa : public ElementosDocumento {
 public:
  explicit ElementosRemesa(RemesaSepaLeida& remesa) : m_remesa(remesa) {}

  bool Abrir(std::string_view nombre) override {
    m_ruta.emplace_back(nombre);
    // The entry is added when the debit opens, so its identifier and amount find it at the back of
    // the list. One that lacks either keeps -1 there.
    if (En(kAdeudo)) m_remesa.adeudos.emplace_back();
    // True for exactly the elements whose text Cerrar stores.
    return En(kIdMensaje) || En(kNumero) || En(kSuma) || En(kFechaCobro) || En(kExtremo) || En(kImporte);
  }

  void Cerrar(std::string_view texto) override {
    if (En(kIdMensaje)) {
      m_remesa.idMensaje = texto;
    } else if (En(kNumero)) {
      m_remesa.numero = Entero(texto);
    } else if (En(kSuma)) {
      m_remesa.centimos = CentimosDeImporteSepa(texto);
    } else if (En(kFechaCobro)) {
      m_remesa.fechasCobro.emplace_back(texto);
    } else if (En(kExtremo) && !m_remesa.adeudos.empty()) {
      m_remesa.adeudos.back().ref = RefDeIdentificadorSepa(texto);
    } else if (En(kImporte) && !m_remesa.adeudos.empty()) {
      m_remesa.adeudos.back().centimos = CentimosDeImporteSepa(texto);
    }
    // Removed only after the comparisons above, which need the closing element still on the path.
    if (!m_ruta.empty()) m_ruta.pop_back();
  }

 private:
  // The depth must match too, so neither a parent nor a child of the element counts.
  template <size_t N>
  bool En(const std::array<std::string_view, N>& ruta) const {
    if (m_ruta.size() != N) return false;
    for (size_t i = 0; i < N; ++i)
      if (m_ruta[i] != ruta[i]) return false;
    return true;
  }

  static long long Entero(std::string_view texto) {
    // At most 15 digits, which cannot overflow; a sign or a space gives -1.
    if (texto.empty() || texto.size() > 15) return -1;
    long long n = 0;
    for (char c : texto) {
      if (c < '0' || c > '9') return -1;
      n = n * 10 + (c - '0');
    }
    return n;
  }

  RemesaSepaLeida& m_remesa;
  // Holds copies of the names, so it does not depend on the views passed to Abrir staying valid.
  std::vector<std::string> m_ruta;
};

}  // namespace

bool LeerRemesaSepa(const LeerDocumento& leer, RemesaSepaLeida& remesa, wxString& error) {
  // Clears what an earlier reading left. After a false result the object may hold part of the
  // document.
  remesa = RemesaSepaLeida();
  ElementosRemesa elementos(remesa);
  error = ValidarDocumentoSepa(leer, elementos);
  return error.empty();
}

long long RefDeIdentificadorSepa(std::string_view identificador) {
  constexpr size_t kCifras = 16;
  if (identificador.size() < kCifras) return -1;
  long long ref = 0;
  for (size_t i = 0; i < kCifras; ++i) {
    const char c = identificador[i];
    if (c < '0' || c > '9') return -1;
    // Sixteen digits stay far below the limit; this matters only if kCifras grows past 18.
    if (ref > (std::numeric_limits<long long>::max() - (c - '0')) / 10) return -1;
    ref = ref * 10 + (c - '0');
  }
  return ref;
}

// "1234.5" gives 1234, then 12345, and the padding makes it 123450. "1.230" gives 123, but "1.234"
// gives -1. A minus sign is not a digit, so no negative amount is read and -1 stays unambiguous.
std::int64_t CentimosDeImporteSepa(std::string_view texto) {
  // The schema's decimals hold at most 18 digits; cents of 16 whole
  // digits fit.
  if (!texto.empty() && texto[0] == '+') texto.remove_prefix(1);
  const size_t punto = texto.find('.');
  const std::string_view enteros = texto.substr(0, punto);
  const std::string_view fraccion = punto == std::string_view::npos ? std::string_view() : texto.substr(punto + 1);
  if ((enteros.empty() && fraccion.empty()) || enteros.size() > 16 || fraccion.size() > 17) return -1;
  std::int64_t centimos = 0;
  for (char c : enteros) {
    if (c < '0' || c > '9') return -1;
    centimos = centimos * 10 + (c - '0');
  }
  for (size_t i = 0; i < fraccion.size(); ++i) {
    const char c = fraccion[i];
    if (c < '0' || c > '9') return -1;
    if (i < 2)
      centimos = centimos * 10 + (c - '0');
    else if (c != '0')
      return -1;
  }
  // Fills in the missing decimals: "7" becomes 700.
  for (size_t i = fraccion.size(); i < 2; ++i) centimos *= 10;
  return centimos;
}
