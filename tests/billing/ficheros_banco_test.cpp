// The bank-file run of a billing run on a real database file: the file it
// writes, the receipts and clients it marks, and what it leaves when any
// step fails.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>

#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include "bank/esquema_sepa.h"
#include "bank/fichero_sepa.h"
#include "bank/recibo_banco_xml.h"
#include "base_prueba.h"
#include "billing/facturacion_banco_dlg.h"
#include "billing/facturaciones_dlg.h"
#include "billing/ficheros_banco.h"
#include "billing/informe_facturacion_dlg.h"
#include "billing/modificaciones_facturacion_banco_dlg.h"
#include "common/fichero_temporal.h"
#include "dialogo_prueba.h"
#include "medidas_pdf.h"
#include "platform/impresion/trabajo_impresion.h"

namespace {

namespace fs = std::filesystem;

wxString Wx(const fs::path& p) { return wxString::FromUTF8(p.string()); }

COleCurrency Euros(double e) { return COleCurrency::DesdeDiezmilesimas(static_cast<std::int64_t>(e * 10000 + 0.5)); }

const COleDateTime kMarzo(2024, 3, 1, 0, 0, 0);
const COleDateTime kCobro(2024, 3, 11, 0, 0, 0);

wxString EsquemaRepositorio() { return wxString::FromUTF8(BRINDEL_DATA_DIR) + "/pain.008.001.02.xsd"; }

// A business with its issuer, clients and March receipts.
class BaseRemesa : public ::testing::Test {
 protected:
  void SetUp() override {
    db.Execute(
        "INSERT INTO propietario (nombre, documento_numero, via, direccion, cp, localidad, banco, "
        "sucursal, dc, ccc, bic, sufijo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {COleVariant("ALQUILERES NORTE"), COleVariant("B12345678"), COleVariant("CALLE"),
         COleVariant("MAYOR 5"), COleVariant("28001"), COleVariant("MADRID"), COleVariant("2100"),
         COleVariant("0418"), COleVariant("45"), COleVariant("0200051332"), COleVariant("CAIXESBBXXX"),
         COleVariant(3L)});
  }

  long Cliente(const wxString& nombre, bool primero) {
    db.Execute("INSERT INTO inmueble (nom_arrendatario, iSPrimero) VALUES (?, ?)",
               {COleVariant(nombre), COleVariant(primero)});
    return prueba::Valor(db, "SELECT max(ref) FROM inmueble").ComoLong();
  }

  struct Recibo {
    long cliente;
    wxString nombre;
    double renta;
    bool primero = true;
    bool banco = true;
    wxString dc = "05";
    COleDateTime fecha = kMarzo;
    wxString codref = "MANDATO";
  };

  long AnadirRecibo(const Recibo& r) {
    db.Execute(
        "INSERT INTO recibo (ref_inmueble, codref, arrendador, nom_arrendatario, fecha_facturacion, "
        "renta, iva, irpf, otro_importe1, otro_importe2, otro_importe3, is_recibo_banco, banco, "
        "sucursal, dc, ccc, estado, iSPrimero, direccion, localidad, doc_arrendatario_num, "
        "tipoPersona) VALUES (?, ?, 'ALQUILERES NORTE', ?, ?, ?, 0, 0, 0, 0, 0, ?, '0049', '1500', ?, "
        "'1234567892', 0, ?, 'MAYOR 7', 'MADRID', '12345678Z', 1)",
        {COleVariant(r.cliente), COleVariant(r.codref), COleVariant(r.nombre), COleVariant(r.fecha),
         COleVariant(Euros(r.renta)), COleVariant(r.banco), COleVariant(r.dc), COleVariant(r.primero)});
    return prueba::Valor(db, "SELECT max(ref) FROM recibo").ComoLong();
  }

  long Estado(long ref) {
    return prueba::Valor(db, "SELECT estado FROM recibo WHERE ref=?", {COleVariant(ref)}).ComoLong();
  }
  COleVariant FechaCobro(long ref) {
    return prueba::Valor(db, "SELECT fecha_cobro FROM recibo WHERE ref=?", {COleVariant(ref)});
  }
  bool Primero(long cliente) {
    return prueba::Valor(db, "SELECT iSPrimero FROM inmueble WHERE ref=?", {COleVariant(cliente)}).ComoBool();
  }
  long Enviados() {
    return prueba::Valor(db, "SELECT count(*) FROM recibo WHERE estado=2").ComoLong();
  }

  prueba::BasePrueba base{"remesa.lmb"};
  CDaoDatabase& db = *base.Db();
};

// The user's part of the run, scripted: the collection date, the review
// (which leaves out the receipts of `fuera`), the answers and the file.
class FicherosBancoGuion : public FicherosBanco {
 public:
  using FicherosBanco::FicherosBanco;
  std::set<long> fuera;
  bool aceptarExcluidos = true;
  wxString ruta;
  bool cancelarFichero = false;
  int copias = 1;
  fs::path pdf;
  std::vector<wxString> mensajes;
  wxString textoExcluidos;
  std::function<std::unique_ptr<FicheroSepa>(const DatosAcreedorSepa&, const COleDateTime&,
                                             const COleDateTime&, OrigenRecibosSepa&)>
      crear;

 protected:
  bool PedirFechaCobro(const COleDateTime&, wxString& emisor, COleDateTime& fechaCobro) override {
    emisor = "ALQUILERES NORTE";
    fechaCobro = kCobro;
    return true;
  }
  bool RevisarRecibos(const COleDateTime& fechaCobro) override {
    // What the review writes on OK: every row's mark and the collection date.
    m_pDB->Execute("UPDATE emision_recibo SET is_recibo_seleccionado=1, fecha_cobro=?",
                   {COleVariant(fechaCobro)});
    for (long ref : fuera)
      m_pDB->Execute("UPDATE emision_recibo SET is_recibo_seleccionado=0 WHERE ref=?", {COleVariant(ref)});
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
    escritor.ImprimirListado(n, DestinoImpresion::Pdf(Wx(pdf)));
  }
  void Mensaje(const wxString& texto) override { mensajes.push_back(texto); }
  std::unique_ptr<FicheroSepa> CrearFicheroSepa(const DatosAcreedorSepa& a, const COleDateTime& c,
                                                const COleDateTime& f, OrigenRecibosSepa& o) override {
    return crear ? crear(a, c, f, o) : FicherosBanco::CrearFicheroSepa(a, c, f, o);
  }
};

// Receipts of the file: sent, with the collection date; their clients' first
// collection done, found by key (a namesake keeps his). Receipts left out by
// the user or by the checks, and those of other months or paid otherwise,
// stay as they were.
TEST_F(BaseRemesa, MarcaExactamenteLosRecibosDelFichero) {
  const long ana = Cliente("ANA", true), ana2 = Cliente("ANA", true), luis = Cliente("LUIS", false),
             cero = Cliente("CERO", true), mala = Cliente("MALA", true), otro = Cliente("OTRO", true);
  // The receipt is the second ANA's: the first one, a namesake, is billed in April.
  const long rAna = AnadirRecibo({ana2, "ANA", 100});
  const long rLuis = AnadirRecibo({luis, "LUIS", 50, false});
  const long rCero = AnadirRecibo({cero, "CERO", 0});
  const long rMala = AnadirRecibo({mala, "MALA", 10, true, true, "99"});
  const long rFuera = AnadirRecibo({otro, "OTRO", 20});
  const long rPapel = AnadirRecibo({otro, "OTRO", 20, true, false});
  const long rAbril = AnadirRecibo({otro, "OTRO", 20, true, true, "05", COleDateTime(2024, 4, 1, 0, 0, 0)});
  const long rAna2 = AnadirRecibo({ana, "ANA", 30, true, true, "05", COleDateTime(2024, 4, 1, 0, 0, 0)});

  FicherosBancoGuion run(nullptr, &db);
  run.fuera = {rFuera};
  run.ruta = Wx(prueba::CarpetaTemporal() / "Dom_SEPA.xml");
  run.Ejecutar(kMarzo);

  EXPECT_TRUE(run.mensajes.empty()) << run.mensajes.front().utf8_string();
  const fs::path fichero = prueba::CarpetaTemporal() / "Dom_SEPA.xml";
  ASSERT_TRUE(fs::exists(fichero));
  EXPECT_EQ(ValidarFicheroContraEsquema(Wx(fichero), EsquemaRepositorio()), "");
  const std::string xml = prueba::LeerFicheroBinario(fichero);
  EXPECT_NE(xml.find("<Nm>ANA</Nm>"), std::string::npos);
  EXPECT_NE(xml.find("<Nm>LUIS</Nm>"), std::string::npos);
  EXPECT_EQ(xml.find("<Nm>CERO</Nm>"), std::string::npos);
  EXPECT_EQ(xml.find("<Nm>MALA</Nm>"), std::string::npos);
  EXPECT_EQ(xml.find("<Nm>OTRO</Nm>"), std::string::npos);
  EXPECT_NE(xml.find("<Id>ES97003B12345678</Id>"), std::string::npos);
  EXPECT_NE(xml.find("<AdrLine>CALLE MAYOR 5 28001 MADRID</AdrLine>"), std::string::npos);

  for (long ref : {rAna, rLuis}) {
    EXPECT_EQ(Estado(ref), 2) << ref;
    EXPECT_EQ(FechaCobro(ref).ComoFecha(), kCobro) << ref;
  }
  for (long ref : {rCero, rMala, rFuera, rPapel, rAbril, rAna2}) {
    EXPECT_EQ(Estado(ref), 0) << ref;
    EXPECT_TRUE(FechaCobro(ref).EsNulo()) << ref;
  }
  EXPECT_FALSE(Primero(ana2));
  EXPECT_TRUE(Primero(ana));
  EXPECT_TRUE(Primero(cero));
  EXPECT_TRUE(Primero(mala));
  EXPECT_TRUE(Primero(otro));
  // The work table holds what the file holds.
  EXPECT_EQ(prueba::Valor(db, "SELECT group_concat(ref) FROM (SELECT ref FROM emision_recibo ORDER BY ref)")
                .ComoTexto(),
            wxString::Format("%ld,%ld", rAna, rLuis));

  EXPECT_NE(run.textoExcluidos.find("CERO (0,00): el importe es cero o negativo."), wxString::npos);
  EXPECT_NE(run.textoExcluidos.find("MALA (10,00): la cuenta bancaria (IBAN) no es correcta."), wxString::npos);

  ASSERT_TRUE(fs::exists(run.pdf));
  const std::string listado = prueba::PdfATexto(run.pdf);
  EXPECT_NE(listado.find("ANA"), std::string::npos);
  EXPECT_NE(listado.find("LUIS"), std::string::npos);
  EXPECT_EQ(listado.find("CERO"), std::string::npos);
  EXPECT_NE(listado.find("NIF/Sufijo= B12345678 / 003"), std::string::npos);
}

// Stopping before the file marks nothing: the excluded receipts refused,
// the save dialog cancelled, every receipt left out.
TEST_F(BaseRemesa, SinFicheroNoSeMarcaNada) {
  const long ana = Cliente("ANA", true);
  const long rAna = AnadirRecibo({ana, "ANA", 100});
  AnadirRecibo({ana, "ANA", 0});
  const fs::path ruta = prueba::CarpetaTemporal() / "remesa.xml";

  FicherosBancoGuion rechazo(nullptr, &db);
  rechazo.aceptarExcluidos = false;
  rechazo.ruta = Wx(ruta);
  rechazo.Ejecutar(kMarzo);

  FicherosBancoGuion cancelado(nullptr, &db);
  cancelado.cancelarFichero = true;
  cancelado.ruta = Wx(ruta);
  cancelado.Ejecutar(kMarzo);

  FicherosBancoGuion ninguno(nullptr, &db);
  ninguno.fuera = {rAna, rAna + 1};
  ninguno.ruta = Wx(ruta);
  ninguno.Ejecutar(kMarzo);
  EXPECT_EQ(ninguno.mensajes, std::vector<wxString>{"No hay recibos seleccionados"});

  FicherosBancoGuion sinNombre(nullptr, &db);
  sinNombre.Ejecutar(kMarzo);
  EXPECT_EQ(sinNombre.mensajes, std::vector<wxString>{"El fichero debe tener un nombre"});

  EXPECT_FALSE(fs::exists(ruta));
  EXPECT_EQ(Enviados(), 0);
  EXPECT_TRUE(Primero(ana));

  FicherosBancoGuion otroMes(nullptr, &db);
  otroMes.Ejecutar(COleDateTime(2024, 5, 1, 0, 0, 0));
  EXPECT_EQ(otroMes.mensajes,
            std::vector<wxString>{wxString::FromUTF8("No hay domiciliaciones bancarias en esta facturación")});
  FicherosBancoGuion sinRun(nullptr, &db);
  COleDateTime nula;
  nula.SetStatus(COleDateTime::null);
  sinRun.Ejecutar(nula);
  EXPECT_EQ(sinRun.mensajes, std::vector<wxString>{wxString::FromUTF8("Seleccione una Facturación")});
}

// A temporary file whose n-th write fails as a full disk would.
class FicheroQueFalla : public FicheroTemporal {
 public:
  FicheroQueFalla(const wxString& ruta, int fallo) : FicheroTemporal(ruta), m_fallo(fallo) {}
  bool Escribir(const char* datos, size_t largo) override {
    if (++m_escrituras == m_fallo) {
      Fallo("No queda espacio en el disco");
      return false;
    }
    return FicheroTemporal::Escribir(datos, largo);
  }

 private:
  int m_fallo;
  int m_escrituras = 0;
};

class FicheroSepaQueFalla : public FicheroSepa {
 public:
  FicheroSepaQueFalla(const DatosAcreedorSepa& a, const COleDateTime& c, const COleDateTime& f,
                      OrigenRecibosSepa& o, int fallo)
      : FicheroSepa(a, c, f, o), m_fallo(fallo) {}

 protected:
  std::unique_ptr<FicheroTemporal> CrearFichero(const wxString& ruta) override {
    return std::make_unique<FicheroQueFalla>(ruta, m_fallo);
  }

 private:
  int m_fallo;
};

// A failure at any write of the file leaves no file and no receipt marked.
TEST_F(BaseRemesa, UnFalloEnCualquierEscrituraNoMarcaNada) {
  const long ana = Cliente("ANA", true), luis = Cliente("LUIS", false);
  AnadirRecibo({ana, "ANA", 100});
  AnadirRecibo({ana, "ANA", 40});
  AnadirRecibo({luis, "LUIS", 50, false});
  const fs::path ruta = prueba::CarpetaTemporal() / "remesa.xml";
  // Header, FRST block (open, 2, close), RCUR block (open, 1, close), end.
  const int escrituras = 1 + 4 + 3 + 1;
  for (int n = 1; n <= escrituras; ++n) {
    FicherosBancoGuion run(nullptr, &db);
    run.ruta = Wx(ruta);
    run.crear = [n](const DatosAcreedorSepa& a, const COleDateTime& c, const COleDateTime& f,
                    OrigenRecibosSepa& o) {
      return std::make_unique<FicheroSepaQueFalla>(a, c, f, o, n);
    };
    run.Ejecutar(kMarzo);
    ASSERT_EQ(run.mensajes.size(), 1u) << n;
    EXPECT_EQ(run.mensajes[0],
              "Error al generar el fichero\n Error al escribir el archivo debido a: No queda espacio en el disco");
    EXPECT_EQ(Enviados(), 0) << n;
    EXPECT_TRUE(Primero(ana)) << n;
    EXPECT_TRUE(run.pdf.empty());
    for (const auto& e : fs::directory_iterator(prueba::CarpetaTemporal()))
      EXPECT_NE(e.path().extension(), ".xml") << e.path() << " " << n;
  }
  // The same run without a failure writes and marks.
  FicherosBancoGuion run(nullptr, &db);
  run.ruta = Wx(ruta);
  run.Ejecutar(kMarzo);
  EXPECT_TRUE(run.mensajes.empty());
  EXPECT_EQ(Enviados(), 3);
  EXPECT_FALSE(Primero(ana));
}

// When the marks cannot be made, the file is not put in place; when the
// file cannot be put in place, the marks are undone.
TEST_F(BaseRemesa, MarcasYFicheroVanJuntos) {
  const long ana = Cliente("ANA", true);
  AnadirRecibo({ana, "ANA", 100});
  const fs::path ruta = prueba::CarpetaTemporal() / "remesa.xml";

  db.Execute("CREATE TRIGGER bloqueo BEFORE UPDATE OF iSPrimero ON inmueble "
             "BEGIN SELECT RAISE(ABORT, 'cliente bloqueado'); END;");
  FicherosBancoGuion bloqueado(nullptr, &db);
  bloqueado.ruta = Wx(ruta);
  bloqueado.Ejecutar(kMarzo);
  ASSERT_EQ(bloqueado.mensajes.size(), 1u);
  EXPECT_NE(bloqueado.mensajes[0].find("cliente bloqueado"), wxString::npos);
  EXPECT_FALSE(fs::exists(ruta));
  EXPECT_EQ(Enviados(), 0);
  db.Execute("DROP TRIGGER bloqueo");

  // A folder stands where the file should go: the rename fails.
  fs::create_directory(ruta);
  FicherosBancoGuion ocupado(nullptr, &db);
  ocupado.ruta = Wx(ruta);
  ocupado.Ejecutar(kMarzo);
  ASSERT_EQ(ocupado.mensajes.size(), 1u);
  EXPECT_TRUE(ocupado.mensajes[0].StartsWith("Error al generar el fichero\n"));
  EXPECT_TRUE(fs::is_directory(ruta));
  EXPECT_EQ(Enviados(), 0);
  EXPECT_TRUE(Primero(ana));
  std::size_t ficheros = 0;
  for (const auto& e : fs::directory_iterator(prueba::CarpetaTemporal())) ficheros += e.is_regular_file();
  EXPECT_EQ(ficheros, 1u);  // the database alone
}

// A message box whose text holds `parte`; answered with `respuesta`.
class ExpectMensajeQueContiene : public wxExpectModalBase<wxMessageDialog, ExpectMensajeQueContiene> {
 public:
  ExpectMensajeQueContiene(const wxString& parte, int respuesta) : m_parte(parte), m_respuesta(respuesta) {}

 protected:
  int OnInvoked(wxMessageDialog* dlg) const override {
    EXPECT_NE(dlg->GetMessage().find(m_parte), wxString::npos) << dlg->GetMessage().utf8_string();
    return m_respuesta;
  }

 private:
  wxString m_parte;
  int m_respuesta;
};

// The save form answered with a path.
class ExpectGuardar : public wxExpectModalBase<wxFileDialog, ExpectGuardar> {
 public:
  explicit ExpectGuardar(const fs::path& ruta) : m_ruta(Wx(ruta)) {}

 protected:
  int OnInvoked(wxFileDialog* dlg) const override {
    EXPECT_EQ(dlg->GetFilename(), "Dom_SEPA.xml");
    EXPECT_EQ(dlg->GetWildcard(), "Facturaciones SEPA (*.xml)|*.xml");
    EXPECT_TRUE(dlg->HasFlag(wxFD_SAVE));
    return ResponderRuta(dlg, m_ruta);
  }

 private:
  wxString m_ruta;
};

// The whole run as a user does it from the billing-run list's button: the
// real dialogs, answered on screen; the listing goes to a PDF in place of
// the printer.
TEST_F(BaseRemesa, ComoUnUsuarioDesdeLaListaDeFacturaciones) {
  REQUIERE_PANTALLA();
  const long ana = Cliente("ANA", true), luis = Cliente("LUIS", false);
  const long rAna = AnadirRecibo({ana, "ANA", 100});
  const long rLuis = AnadirRecibo({luis, "LUIS", 50, false});
  const long rCero = AnadirRecibo({luis, "LUIS", 0, false});
  const fs::path ruta = prueba::CarpetaTemporal() / "Dom_SEPA.xml";
  const fs::path pdf = prueba::CarpetaTemporal() / "listado.pdf";
  db.Execute("INSERT INTO facturacion (fecha, notas) VALUES (?, 'MARZO')", {COleVariant(kMarzo)});
  FijarImpresoraPdf(Wx(pdf));
  CFacturacionesDlg lista(nullptr, &db);
  wxTEST_DIALOG(
      lista.DoModal(),
      ExpectGuion<CFacturacionesDlg>([](CFacturacionesDlg* d) {
        PulsarBoton(d, IDC_FACTURACIONES_FICHEROS_BANCO);
        PulsarBoton(d, wxID_CANCEL);
      }),
      ExpectGuion<CFacturacionBancoDlg>([](CFacturacionBancoDlg* d) {
        EXPECT_EQ(d->DiaCobro()->GetValue(), "11");
        PulsarBoton(d, wxID_OK);
      }),
      ExpectGuion<CModificacionesFacturacionBancoDlg>([](CModificacionesFacturacionBancoDlg* r) {
        EXPECT_EQ(r->FindWindow(wxID_OK)->GetLabel(), "Generar Archivo/Disco Banco");
        EXPECT_EQ(r->Lista()->GetNumberRows(), 3);
        PulsarBoton(r, wxID_OK);
      }),
      ExpectMensajeQueContiene("LUIS (0,00): el importe es cero o negativo.", wxID_OK),
      ExpectGuardar(ruta),
      ExpectGuion<CInformeFacturacionDlg>([](CInformeFacturacionDlg* d) {
        d->Copias()->ChangeValue("2");
        PulsarBoton(d, wxID_OK);
      }));
  FijarImpresoraPdf(wxString());

  ASSERT_TRUE(fs::exists(ruta));
  EXPECT_EQ(ValidarFicheroContraEsquema(Wx(ruta), EsquemaRepositorio()), "");
  EXPECT_EQ(Estado(rAna), 2);
  EXPECT_EQ(Estado(rLuis), 2);
  EXPECT_EQ(Estado(rCero), 0);
  EXPECT_EQ(FechaCobro(rAna).ComoFecha(), kCobro);
  EXPECT_FALSE(Primero(ana));
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(prueba::PaginasPdf(pdf), 2);  // two copies of one page
  const std::string listado = prueba::PdfATexto(pdf);
  EXPECT_NE(listado.find("LUMBRA DE RECIBOS FOLLETO 19 SEPA"), std::string::npos);
  EXPECT_NE(listado.find("ANA"), std::string::npos);
}

}  // namespace
