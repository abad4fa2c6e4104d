// A client's direct-debit mandate, followed from the client form through
// the monthly run and "Facturar" into the SEPA files of the bank run: the
// signature date, the BIC typed by hand and the kind of person reach the
// bank as the user gave them, on a real database file.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dialogos/avisos.h"
#include "dialogos/campo_fecha.h"
#include "dialogos/iban_dlg.h"
#include "common/iban.h"
#include "dialogos/select_mes_dlg.h"
#include "bank/esquema_sepa.h"
#include "base_prueba.h"
#include "billing/facturacion_mensual.h"
#include "billing/ficheros_banco.h"
#include "billing/modificar_recibo_dlg.h"
#include "clients/cliente_dlg.h"
#include "common/bic.h"
#include "common/identificadores.h"
#include "prueba_dlg.h"
#include "platform/registro.h"
#include "xpath_sepa.h"
#include "valores_prueba.h"

namespace fs = std::filesystem;

namespace {

using prueba::U;

// A Spanish account (bank, branch, number) as an IBAN without separators.
wxString Iban(const wxString& banco, const wxString& oficina, const wxString& numero) {
  const wxString dc = CalcularDigitosControlCuenta(banco, oficina, numero);
  return CalcularPrefijoIBAN(banco, oficina, dc, numero) + banco + oficina + dc + numero;
}

// The bank run with the user's part scripted: the issuer and collection
// date, the review that keeps every receipt, the file name, no listing.
class FicherosBancoDe : public FicherosBanco {
 public:
  FicherosBancoDe(CDaoDatabase* pDB, const COleDateTime& cobro, const fs::path& ruta)
      : FicherosBanco(nullptr, pDB), m_cobro(cobro), m_ruta(ruta) {}
  std::vector<wxString> mensajes;

 protected:
  bool PedirFechaCobro(const COleDateTime&, wxString& emisor, COleDateTime& fechaCobro) override {
    emisor = "FINCAS OLMEDA SL";
    fechaCobro = m_cobro;
    return true;
  }
  bool RevisarRecibos(const COleDateTime& fechaCobro) override {
    m_pDB->Execute("UPDATE emision_recibo SET is_recibo_seleccionado=1, fecha_cobro=?", {COleVariant(fechaCobro)});
    return true;
  }
  bool AceptarExcluidos(const wxString& texto) override {
    mensajes.push_back(texto);
    return false;
  }
  bool PedirFichero(wxString& ruta) override {
    ruta = wxString::FromUTF8(m_ruta.string());
    return true;
  }
  int PedirCopias() override { return 0; }
  void Mensaje(const wxString& texto) override { mensajes.push_back(texto); }
  // The run is made a week before its collection date, whatever the clock says.
  COleDateTime Hoy() const override { return m_cobro - 7; }

 private:
  COleDateTime m_cobro;
  fs::path m_ruta;
};

// A client as the user enters it in the form, with the account given in
// the IBAN dialog.
struct ClienteTecleado {
  const char* nombre;
  const char* documento;
  wxString iban;
  const char* bicTecleado;  // empty: the register's, which the dialog puts
  COleDateTime firma;       // null: no date given
};

class MandatoHastaElFichero : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIERE_PANTALLA();
    for (int n = 0; n < CAvisos::kNumeroAvisos; ++n) EscribirRegistroEntero("Avisos", CAvisos::ObtenerClave(n), 1);
    base.Ejecutar(
        "INSERT INTO propietario (nombre, documento_tipo, documento_numero, via, direccion, cp, localidad, "
        "banco, sucursal, dc, ccc, iban, bic, sufijo, numero_recibo) VALUES ('FINCAS OLMEDA SL', 'CIF', "
        "'B12345674', 'CALLE', 'ALCALA 40', '28014', 'MADRID', '2100', '0418', '45', '0200051332', '', "
        "?, 0, 0)",
        {COleVariant(BuscarBIC("2100"))});
  }

  // Enters the clients through the form, one after another, and stores them.
  void Alta(const std::vector<ClienteTecleado>& clientes) {
    CClienteDlg dlg(nullptr, base.Db(), 0, wxString());
    wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CClienteDlg>([&](CClienteDlg* d) {
                    for (size_t i = 0; i < clientes.size(); ++i) {
                      const ClienteTecleado& c = clientes[i];
                      if (i > 0) PulsarBoton(d, IDC_CLI_NUEVO);
                      Escribir(d, IDC_CLI_NOMBRE, U(c.nombre));
                      Escribir(d, IDC_CLI_DOCUMENTO, c.documento);
                      Escribir(d, IDC_CLI_DIRECCION, "MAYOR 5");
                      Escribir(d, IDC_CLI_LOCALIDAD, "MADRID");
                      Escribir(d, IDC_CLI_RENTA, "45,5");
                      MarcarCasilla(d, IDC_CLI_RECIBO_BANCO_MARCA, true);
                      wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_IBAN), ExpectGuion<CIBANDlg>([&](CIBANDlg* b) {
                                      b->IBAN()->SetValue(c.iban);
                                      prueba::ProcesarEventos();
                                      if (c.firma.GetStatus() == COleDateTime::valid)
                                        b->Fecha()->Texto()->SetValue(wxString::Format(
                                            "%02d/%02d/%04d", c.firma.GetDay(), c.firma.GetMonth(),
                                            c.firma.GetYear()));
                                      if (*c.bicTecleado) {
                                        // A bank the register lacks: the dialog asks for the BIC.
                                        wxTEST_DIALOG(PulsarBoton(b, wxID_OK), ExpectMensaje(iban::kMensajeSinBIC));
                                        b->BIC()->SetValue(c.bicTecleado);
                                      }
                                      PulsarBoton(b, wxID_OK);
                                    }));
                    }
                    PulsarBoton(d, IDC_CLI_ACEPTAR);
                  }));
  }

  static void Escribir(wxWindow* d, int id, const wxString& texto) {
    static_cast<wxTextCtrl*>(d->FindWindow(id))->SetValue(texto);
    prueba::ProcesarEventos();
  }

  // The bank run of the month into `fichero`, which must then exist and
  // follow the schema.
  void FicheroDelMes(const COleDateTime& mes, const COleDateTime& cobro, const fs::path& fichero) {
    FicherosBancoDe run(base.Db(), cobro, fichero);
    run.Ejecutar(mes);
    // The one message is where the file went.
    for (const wxString& m : run.mensajes)
      if (!m.StartsWith("Fichero del banco generado en:")) ADD_FAILURE() << m.utf8_string();
    ASSERT_TRUE(fs::exists(fichero));
    EXPECT_EQ(ValidarFicheroContraEsquema(wxString::FromUTF8(fichero.string()),
                                          wxString::FromUTF8(BRINDEL_DATA_DIR) + "/pain.008.001.02.xsd"),
              "");
  }

  COleVariant DeRecibo(const char* columna, const char* cliente, const COleDateTime& mes) {
    return base.Valor(wxString("SELECT ") + columna + " FROM recibo WHERE nom_arrendatario=? AND fecha_facturacion=?",
                      {COleVariant(U(cliente)), COleVariant(mes)});
  }

  prueba::BasePrueba base{"mandato.lmb"};
};

const COleDateTime kMarzo(2027, 3, 1, 0, 0, 0), kAbril(2027, 4, 1, 0, 0, 0);
const char* const kPersona = "MARÍA PEÑA LÓPEZ";
const char* const kEmpresa = "CONSTRUCCIONES ÑANDÚ, S.A.";

// What the bank must read for each client: the debit found by its IBAN.
struct Esperado {
  const char* nombre;
  wxString iban;
  std::string firma, bic, identificacion;  // identificacion: "PrvtId" or "OrgId"
  std::string documento;
};

void ComprobarAdeudos(const fs::path& fichero, const std::vector<Esperado>& esperados, const char* secuencia) {
  for (const Esperado& e : esperados) {
    SCOPED_TRACE(e.nombre);
    const std::string de = "//p:PmtInf[p:PmtTpInf/p:SeqTp='" + std::string(secuencia) +
                           "']/p:DrctDbtTxInf[p:DbtrAcct/p:Id/p:IBAN='" + e.iban.utf8_string() + "']";
    ASSERT_EQ(prueba::TextosXPath(fichero, de).size(), 1u) << "no debit of " << secuencia;
    EXPECT_EQ(prueba::TextoXPath(fichero, de + "/p:DrctDbtTx/p:MndtRltdInf/p:DtOfSgntr"), e.firma);
    EXPECT_EQ(prueba::TextoXPath(fichero, de + "/p:DbtrAgt/p:FinInstnId/p:BIC"), e.bic);
    EXPECT_EQ(prueba::TextoXPath(fichero, de + "/p:Dbtr/p:Id/p:" + e.identificacion + "/p:Othr/p:Id"), e.documento);
  }
}

}  // namespace

// A natural person with a mandate signed on 14 May 2019 at a bank the BIC
// register lacks (the BIC typed by hand), and a company whose bank is in
// the register and whose mandate date was never given: the March run and
// its bank file carry each one's own data; "Facturar" in April takes the
// mandate and the first-debit mark as they stand then, and so does the
// April file. A receipt keeps what it was billed with.
TEST_F(MandatoHastaElFichero, LaFirmaElBicYLaPersonaLleganAlBanco) {
  const wxString ibanPersona = Iban("1234", "0001", "0123456789");
  const wxString ibanEmpresa = Iban("0049", "1500", "0512345678");
  ASSERT_TRUE(BuscarBIC("1234").empty()) << "the bank must be one the register lacks";
  COleDateTime sinFirma;
  sinFirma.SetStatus(COleDateTime::null);
  Alta({{kPersona, "12345678Z", ibanPersona, "CAJRESMMXXX", COleDateTime(2019, 5, 14, 0, 0, 0)},
        {kEmpresa, "A58818504", ibanEmpresa, "", sinFirma}});
  ASSERT_EQ(base.Contar("inmueble"), 2);

  // The clients as stored: the kind of person from the document.
  struct Cliente {
    const char* nombre;
    long tipoPersona;
    const char* bic;
    bool firmado;
  };
  for (const Cliente& c : {Cliente{kPersona, 1, "CAJRESMMXXX", true}, Cliente{kEmpresa, 0, "", false}}) {
    SCOPED_TRACE(c.nombre);
    auto columna = [&](const char* col) {
      return base.Valor(wxString("SELECT ") + col + " FROM inmueble WHERE nom_arrendatario=?",
                        {COleVariant(U(c.nombre))});
    };
    EXPECT_EQ(columna("tipoPersona").ComoLong(), c.tipoPersona);
    EXPECT_EQ(columna("iSPrimero").ComoLong(), 1);
    EXPECT_EQ(columna("fecha_FirmaSEPA").EsNulo(), !c.firmado);
    if (*c.bic) {
      EXPECT_EQ(columna("bic").ComoTexto(), c.bic);
    }
  }

  // The March run: each receipt a snapshot of its client's mandate.
  const PropuestaFacturacion p = ProponerFechaFacturacion(base.Db(), kMarzo);
  ASSERT_EQ(GenerarFacturacionMensual(base.Db(), kMarzo, "", p.fecha, p.primera).estado,
            ResultadoFacturacion::Creada);
  EXPECT_EQ(DeRecibo("fecha_FirmaSEPA", kPersona, kMarzo).ComoFecha(), COleDateTime(2019, 5, 14, 0, 0, 0));
  EXPECT_EQ(DeRecibo("bic", kPersona, kMarzo).ComoTexto(), "CAJRESMMXXX");
  EXPECT_EQ(DeRecibo("iban", kPersona, kMarzo).ComoTexto(), ibanPersona.Left(4));
  EXPECT_EQ(DeRecibo("tipoPersona", kPersona, kMarzo).ComoLong(), 1);
  EXPECT_TRUE(DeRecibo("fecha_FirmaSEPA", kEmpresa, kMarzo).EsNulo());
  EXPECT_EQ(DeRecibo("tipoPersona", kEmpresa, kMarzo).ComoLong(), 0);

  const fs::path marzo = prueba::CarpetaTemporal() / "marzo.xml";
  FicheroDelMes(kMarzo, COleDateTime(2027, 3, 8, 0, 0, 0), marzo);
  if (HasFatalFailure()) return;
  // The company's mandate date was never given: the date every such
  // mandate takes. Its BIC is the register's.
  ComprobarAdeudos(marzo,
                   {{kPersona, ibanPersona, "2019-05-14", "CAJRESMMXXX", "PrvtId", "12345678Z"},
                    {kEmpresa, ibanEmpresa, "2009-10-31", BuscarBIC("0049").utf8_string(), "OrgId", "A58818504"}},
                   "FRST");

  // The March receipt keeps what it was billed with when the client's BIC
  // changes later.
  base.Ejecutar("UPDATE inmueble SET bic='CAIXESBBXXX' WHERE nom_arrendatario=?", {COleVariant(U(kPersona))});
  EXPECT_EQ(DeRecibo("bic", kPersona, kMarzo).ComoTexto(), "CAJRESMMXXX");

  // April, from her form: "Facturar". The March file made her next debit a
  // recurring one, and the receipt says so.
  const long ref = base.Valor("SELECT ref FROM inmueble WHERE nom_arrendatario=?", {COleVariant(U(kPersona))}).ComoLong();
  CClienteDlg dlg(nullptr, base.Db(), ref, wxString());
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CClienteDlg>([](CClienteDlg* d) {
                  EXPECT_EQ(static_cast<wxTextCtrl*>(d->FindWindow(IDC_CLI_NOMBRE))->GetValue(), U(kPersona));
                  PulsarBoton(d, IDC_CLI_FACTURAR);
                  PulsarBoton(d, wxID_CANCEL);
                }),
                ExpectGuion<CSelectMesDlg>([](CSelectMesDlg* m) {
                  m->Mes()->SetStringSelection("ABRIL");
                  m->Anio()->SetValue("2027");
                  PulsarBoton(m, wxID_OK);
                }),
                ExpectGuion<CModificarReciboDlg>([](CModificarReciboDlg* e) { PulsarBoton(e, wxID_OK); }));
  ASSERT_EQ(base.Contar("recibo", "fecha_facturacion=?", {COleVariant(kAbril)}), 1);
  EXPECT_EQ(DeRecibo("iSPrimero", kPersona, kAbril).ComoLong(), 0);
  EXPECT_EQ(DeRecibo("bic", kPersona, kAbril).ComoTexto(), "CAIXESBBXXX");
  EXPECT_EQ(DeRecibo("fecha_FirmaSEPA", kPersona, kAbril).ComoFecha(), COleDateTime(2019, 5, 14, 0, 0, 0));
  EXPECT_EQ(DeRecibo("tipoPersona", kPersona, kAbril).ComoLong(), 1);

  const fs::path abril = prueba::CarpetaTemporal() / "abril.xml";
  FicheroDelMes(kAbril, COleDateTime(2027, 4, 8, 0, 0, 0), abril);
  if (HasFatalFailure()) return;
  EXPECT_EQ(prueba::TextosXPath(abril, "//p:PmtInf").size(), 1u);
  ComprobarAdeudos(abril, {{kPersona, ibanPersona, "2019-05-14", "CAIXESBBXXX", "PrvtId", "12345678Z"}}, "RCUR");
}
