#pragma once
// The bank-file run with the user's part scripted, for the tests that run
// "Ficheros Banco" on a real database file.
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "bank/fichero_sepa.h"
#include "bank/recibo_banco_xml.h"
#include "billing/ficheros_banco.h"
#include "entorno_prueba.h"
#include "platform/dao/dao.h"
#include "platform/impresion/trabajo_impresion.h"
#include "valores_prueba.h"

namespace prueba {

// The user's part of the run, scripted: the collection date (or the real
// dialog, which the test then drives), the review (which leaves out the
// receipts of `fuera`), the answers and the file.
class GuionFicherosBanco : public FicherosBanco {
 public:
  using FicherosBanco::FicherosBanco;
  std::set<long> fuera;
  // The review confirmed with the marks the list starts with.
  bool marcasComoEmpiezan = false;
  wxString emisor = "ALQUILERES NORTE";
  bool aceptarExcluidos = true;
  wxString ruta;
  bool cancelarFichero = false;
  bool salirSinFecha = false;
  int copias = 1;
  std::filesystem::path pdf;
  std::vector<wxString> mensajes;
  wxString textoExcluidos;
  std::function<std::unique_ptr<FicheroSepa>(const DatosAcreedorSepa&, const COleDateTime&,
                                             const COleDateTime&, OrigenRecibosSepa&)>
      crear;
  COleDateTime cobro = COleDateTime(2024, 3, 11, 0, 0, 0);
  // The day of the run: a week before the collection date.
  COleDateTime hoy = cobro - 7;
  bool dialogoReal = false;
  bool revisada = false;
  // What happens to the receipts once the review is confirmed.
  std::function<void()> trasRevisar;

 protected:
  bool PedirFechaCobro(const COleDateTime& fechaFacturacion, wxString& emisor, COleDateTime& fechaCobro) override {
    if (dialogoReal) return FicherosBanco::PedirFechaCobro(fechaFacturacion, emisor, fechaCobro);
    if (salirSinFecha) return false;
    emisor = this->emisor;
    fechaCobro = cobro;
    return true;
  }
  COleDateTime Hoy() const override { return hoy; }
  bool RevisarRecibos(const COleDateTime& fechaCobro) override {
    revisada = true;
    // What the review writes on OK: every row's mark and the collection date.
    m_pDB->Execute("UPDATE emision_recibo SET fecha_cobro=?", {COleVariant(fechaCobro)});
    if (!marcasComoEmpiezan) m_pDB->Execute("UPDATE emision_recibo SET is_recibo_seleccionado=1");
    for (long ref : fuera)
      m_pDB->Execute("UPDATE emision_recibo SET is_recibo_seleccionado=0 WHERE ref=?", {COleVariant(ref)});
    if (trasRevisar) trasRevisar();
    return true;
  }
  bool AceptarExcluidos(const wxString& texto) override {
    textoExcluidos = texto;
    return aceptarExcluidos;
  }
  bool PedirFichero(wxString& r) override {
    r = ruta;
    return !cancelarFichero;
  }
  int PedirCopias() override { return copias; }
  void ImprimirListado(CReciboBancoXML& escritor, int n) override {
    pdf = prueba::CarpetaTemporal() / "listado.pdf";
    escritor.ImprimirListado(n, DestinoImpresion::Pdf(W(pdf)));
  }
  void Mensaje(const wxString& texto) override { mensajes.push_back(texto); }
  std::unique_ptr<FicheroSepa> CrearFicheroSepa(const DatosAcreedorSepa& a, const COleDateTime& c,
                                                const COleDateTime& f, OrigenRecibosSepa& o) override {
    return crear ? crear(a, c, f, o) : FicherosBanco::CrearFicheroSepa(a, c, f, o);
  }
};

}  // namespace prueba
