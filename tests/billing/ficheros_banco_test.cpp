// The bank-file run of a billing run on a real database file: the file it
// writes, the receipts and clients it marks, and what it leaves when any
// step fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <thread>

#include <csignal>
#include <sys/wait.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include "bank/esquema_sepa.h"
#include "bank/fichero_sepa.h"
#include "interrupcion_prueba.h"
#include "bank/recibo_banco_xml.h"
#include "base_prueba.h"
#include "common/ficheros.h"
#include "common/textos.h"
#include "billing/dia_cobro.h"
#include "billing/facturacion_mensual.h"
#include "billing/facturacion_banco_dlg.h"
#include "billing/facturaciones_dlg.h"
#include "billing/ficheros_banco.h"
#include "guion_ficheros_banco.h"
#include "dialogos/copias_listado_dlg.h"
#include "billing/modificaciones_facturacion_banco_dlg.h"
#include "billing/modificar_recibo_dlg.h"
#include "billing/remesa_sepa.h"
#include "clients/cliente_operaciones.h"
#include "db/inmueble_set.h"
#include "db/tabla_trabajo.h"
#include "fichero_remesa_prueba.h"
#include "xpath_sepa.h"
#include "platform/registro.h"
#include "platform/fichero_atomico.h"
#include "platform/resumen_sha256.h"
#include "prueba_dlg.h"
#include "medidas_pdf.h"
#include "platform/impresion/trabajo_impresion.h"
#include "valores_prueba.h"

namespace {

namespace fs = std::filesystem;

using prueba::W;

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
        {COleVariant("ALQUILERES NORTE"), COleVariant("B12345674"), COleVariant("CALLE"),
         COleVariant("MAYOR 5"), COleVariant("28001"), COleVariant("MADRID"), COleVariant("2100"),
         COleVariant("0418"), COleVariant("45"), COleVariant("0200051332"), COleVariant("CAIXESBBXXX"),
         COleVariant(3L)});
    EscribirRegistroCadena("Recibo", "Simbolo Moneda", wxString::FromUTF8("€"));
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
    long estado = 0;
    wxString emisor = "ALQUILERES NORTE";
    long ref = 0;  // the key it is given; 0: the next of the counter
  };

  long AnadirRecibo(const Recibo& r) {
    db.Execute(
        "INSERT INTO recibo (ref, ref_inmueble, codref, arrendador, nom_arrendatario, fecha_facturacion, "
        "renta, iva, irpf, otro_importe1, otro_importe2, otro_importe3, is_recibo_banco, banco, "
        "sucursal, dc, ccc, estado, iSPrimero, direccion, localidad, doc_arrendatario_num, "
        "tipoPersona) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, ?, '0049', '1500', ?, "
        "'1234567892', ?, ?, 'MAYOR 7', 'MADRID', '12345678Z', 1)",
        {r.ref ? COleVariant(r.ref) : COleVariant(), COleVariant(r.cliente), COleVariant(r.codref),
         COleVariant(r.emisor), COleVariant(r.nombre), COleVariant(r.fecha), COleVariant(Euros(r.renta)),
         COleVariant(r.banco), COleVariant(r.dc), COleVariant(r.estado), COleVariant(r.primero)});
    return static_cast<long>(db.UltimaClaveInsertada());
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

using FicherosBancoGuion = prueba::GuionFicherosBanco;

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
  run.ruta = W(prueba::CarpetaTemporal() / "Dom_SEPA.xml");
  run.Ejecutar(kMarzo);

  // The user is told where the file went, how many debits and their total.
  ASSERT_EQ(run.mensajes.size(), 1u);
  EXPECT_EQ(run.mensajes[0], wxString::FromUTF8("Fichero del banco generado en:\n") + run.ruta +
                                 wxString::FromUTF8("\n\n2 adeudos por un total de 150,00 €."));
  const fs::path fichero = prueba::CarpetaTemporal() / "Dom_SEPA.xml";
  ASSERT_TRUE(fs::exists(fichero));
  EXPECT_EQ(ValidarFicheroContraEsquema(W(fichero), EsquemaRepositorio()), "");
  const std::string xml = prueba::LeerFicheroBinario(fichero);
  EXPECT_NE(xml.find("<Nm>ANA</Nm>"), std::string::npos);
  EXPECT_NE(xml.find("<Nm>LUIS</Nm>"), std::string::npos);
  EXPECT_EQ(xml.find("<Nm>CERO</Nm>"), std::string::npos);
  EXPECT_EQ(xml.find("<Nm>MALA</Nm>"), std::string::npos);
  EXPECT_EQ(xml.find("<Nm>OTRO</Nm>"), std::string::npos);
  EXPECT_NE(xml.find("<Id>ES11003B12345674</Id>"), std::string::npos);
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
  // Once the file and its listing are done, nothing is left in the work
  // table for a later command to write back.
  EXPECT_EQ(prueba::Valor(db, "SELECT count(*) FROM emision_recibo").ComoLong(), 0);

  EXPECT_NE(run.textoExcluidos.find("CERO (0,00): el importe es cero o negativo."), wxString::npos);
  EXPECT_NE(run.textoExcluidos.find("MALA (10,00): la cuenta bancaria (IBAN) no es correcta."), wxString::npos);

  ASSERT_TRUE(fs::exists(run.pdf));
  const std::string listado = prueba::PdfATexto(run.pdf);
  EXPECT_NE(listado.find("ANA"), std::string::npos);
  EXPECT_NE(listado.find("LUIS"), std::string::npos);
  EXPECT_EQ(listado.find("CERO"), std::string::npos);
  EXPECT_NE(listado.find("NIF/Sufijo= B12345674 / 003"), std::string::npos);
}

// "Salir" of the first dialog stores nothing: a copy of the receipts that
// another command left in the work table (here the month's, as "Ver" leaves
// it) would otherwise undo what changed in the receipts since.
TEST_F(BaseRemesa, SalirSinFechaNoGuardaLoQueQuedoEnLaTablaDeTrabajo) {
  const long ana = Cliente("ANA", true);
  const long rAna = AnadirRecibo({ana, "ANA", 100});
  PrepararTablaTrabajoMes(&db, kMarzo);
  ASSERT_GT(prueba::Valor(db, "SELECT count(*) FROM emision_recibo").ComoLong(), 0);
  db.Execute("UPDATE recibo SET renta=777 WHERE ref=?", {COleVariant(rAna)});

  FicherosBancoGuion run(nullptr, &db);
  run.salirSinFecha = true;
  run.Ejecutar(kMarzo);

  EXPECT_TRUE(run.mensajes.empty());
  EXPECT_EQ(prueba::Valor(db, "SELECT renta=777 FROM recibo WHERE ref=?", {COleVariant(rAna)}).ComoLong(), 1);
  EXPECT_EQ(prueba::Valor(db, "SELECT count(*) FROM emision_recibo").ComoLong(), 0);
  EXPECT_EQ(Enviados(), 0);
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
  rechazo.ruta = W(ruta);
  rechazo.Ejecutar(kMarzo);

  FicherosBancoGuion cancelado(nullptr, &db);
  cancelado.cancelarFichero = true;
  cancelado.ruta = W(ruta);
  cancelado.Ejecutar(kMarzo);

  FicherosBancoGuion ninguno(nullptr, &db);
  ninguno.fuera = {rAna, rAna + 1};
  ninguno.ruta = W(ruta);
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

// The bank takes a collection from the day after the run on: a date the
// run is handed that is today or past is refused with its reason, whoever
// chose it, before any receipt is looked at; nothing is written or marked.
TEST_F(BaseRemesa, LaFechaDeCobroSeCompruebaAlHacerLaRemesa) {
  const long ana = Cliente("ANA", true);
  const long rAna = AnadirRecibo({ana, "ANA", 100});
  const fs::path ruta = prueba::CarpetaTemporal() / "remesa.xml";
  COleDateTime invalida;
  invalida.SetStatus(COleDateTime::invalid);
  struct Caso {
    COleDateTime hoy, cobro;
    wxString mensaje;  // empty: the file is made
  };
  const Caso casos[] = {
      {kCobro, kCobro, ComprobarFechaCobro(kCobro, kCobro)},
      {kCobro + 30, kCobro, ComprobarFechaCobro(kCobro, kCobro + 30)},
      {kCobro - 1, invalida, "Fecha Cobro Incorrecta"},
      {COleDateTime(2024, 3, 10, 23, 59, 0), kCobro, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensaje.utf8_string());
    FicherosBancoGuion run(nullptr, &db);
    run.ruta = W(ruta);
    run.hoy = c.hoy;
    run.cobro = c.cobro;
    run.copias = 0;
    run.Ejecutar(kMarzo);
    if (!c.mensaje.empty()) {
      EXPECT_NE(c.mensaje, "");
      EXPECT_EQ(run.mensajes, std::vector<wxString>{c.mensaje});
      EXPECT_FALSE(run.revisada);
      EXPECT_FALSE(fs::exists(ruta));
      EXPECT_EQ(Estado(rAna), 0);
      EXPECT_TRUE(Primero(ana));
    } else {
      ASSERT_EQ(run.mensajes.size(), 1u);
      EXPECT_TRUE(run.mensajes[0].StartsWith("Fichero del banco generado en:"));
      EXPECT_TRUE(fs::exists(ruta));
      EXPECT_EQ(Estado(rAna), 2);
    }
  }
}

// A mandate's first debit goes as FRST once, every later one as RCUR,
// however many receipts were billed before the first file went: two clients
// billed by the monthly run in March and April before March's file, one of
// them billed again for March by "Facturar" (two receipts in one file), and
// a client billed by "Facturar" alone for both months. When March's file is
// in place, the clients' receipts not yet sent lose the first-debit mark;
// those already sent keep theirs, and so do the receipts of a client the
// file did not reach, whose first debit goes in April.
TEST_F(BaseRemesa, UnPrimerAdeudoPorMandatoAunqueSeFactureAntes) {
  auto cliente = [this](const char* nombre, const char* mandato, bool marzo, bool abril) {
    db.Execute(
        "INSERT INTO inmueble (nom_arrendatario, codref, arrendador, renta, is_recibo_banco, banco, sucursal, dc, "
        "ccc, iSPrimero, is_fac_3, is_fac_4, doc_arrendatario_num, direccion, localidad, tipoPersona) VALUES "
        "(?, ?, 'ALQUILERES NORTE', ?, 1, '0049', '1500', '05', '1234567892', 1, ?, ?, '12345678Z', 'MAYOR 7', "
        "'MADRID', 1)",
        {COleVariant(nombre), COleVariant(mandato), COleVariant(Euros(40)), COleVariant(marzo), COleVariant(abril)});
    return prueba::Valor(db, "SELECT max(ref) FROM inmueble").ComoLong();
  };
  const long ana = cliente("ANA", "M-ANA", true, true);
  const long luis = cliente("LUIS", "M-LUIS", true, true);
  const long eva = cliente("EVA", "M-EVA", false, false);
  const long paco = cliente("PACO", "M-PACO", false, true);
  const COleDateTime abril(2024, 4, 1, 0, 0, 0);

  // The monthly runs of March and April.
  for (const COleDateTime& mes : {kMarzo, abril}) {
    const PropuestaFacturacion p = ProponerFechaFacturacion(&db, mes);
    ASSERT_EQ(GenerarFacturacionMensual(&db, mes, "", p.fecha, p.primera).estado, ResultadoFacturacion::Creada);
  }
  // "Facturar": ANA once more for March, EVA for March and April.
  auto facturar = [this](long ref, const COleDateTime& mes) {
    CInmuebleSet fila(&db, wxString());
    ASSERT_TRUE(fila.MoverARef(ref));
    ASSERT_EQ(FacturarCliente(&db, fila, mes).resultado, ResultadoFacturar::Facturado);
  };
  facturar(ana, kMarzo);
  facturar(eva, kMarzo);
  facturar(eva, abril);
  // A receipt of LUIS sent in an older file keeps its mark.
  Recibo viejo{luis, "LUIS", 40};
  viejo.fecha = COleDateTime(2024, 1, 1, 0, 0, 0);
  viejo.estado = 2;
  viejo.codref = "M-LUIS";
  const long rViejo = AnadirRecibo(viejo);
  ASSERT_EQ(prueba::Valor(db, "SELECT count(*) FROM recibo WHERE iSPrimero<>0").ComoLong(), 9);

  auto primeroDe = [this](long ref) {
    return prueba::Valor(db, "SELECT iSPrimero FROM recibo WHERE ref=?", {COleVariant(ref)}).ComoBool();
  };
  auto recibosDe = [this](long cliente, const COleDateTime& mes) {
    std::vector<long> refs;
    CDaoRecordset rs(&db);
    rs.Open(dbOpenSnapshot, "SELECT ref FROM recibo WHERE ref_inmueble=? AND fecha_facturacion=? ORDER BY ref",
            {COleVariant(cliente), COleVariant(mes)});
    for (; !rs.IsEOF(); rs.MoveNext()) refs.push_back(rs.GetFieldValue(0).ComoLong());
    return refs;
  };
  // The file of a month, every receipt kept; the mandates of each batch.
  std::map<std::string, int> primeros;
  auto fichero = [&](const COleDateTime& mes, const COleDateTime& cobro, const char* nombre,
                     std::vector<std::string>& frst, std::vector<std::string>& rcur) {
    FicherosBancoGuion run(nullptr, &db);
    run.ruta = W(prueba::CarpetaTemporal() / nombre);
    run.cobro = cobro;
    run.hoy = cobro - 7;
    run.copias = 0;
    run.Ejecutar(mes);
    ASSERT_EQ(run.mensajes.size(), 1u);
    ASSERT_TRUE(run.mensajes[0].StartsWith("Fichero del banco generado en:")) << run.mensajes[0];
    const fs::path ruta = prueba::CarpetaTemporal() / nombre;
    EXPECT_EQ(ValidarFicheroContraEsquema(W(ruta), EsquemaRepositorio()), "");
    frst = prueba::TextosXPath(ruta, "//p:PmtInf[p:PmtTpInf/p:SeqTp='FRST']//p:MndtId");
    rcur = prueba::TextosXPath(ruta, "//p:PmtInf[p:PmtTpInf/p:SeqTp='RCUR']//p:MndtId");
    std::sort(frst.begin(), frst.end());
    std::sort(rcur.begin(), rcur.end());
    for (const std::string& m : frst) ++primeros[m];
  };

  std::vector<std::string> frst, rcur;
  fichero(kMarzo, kCobro, "marzo.xml", frst, rcur);
  EXPECT_EQ(frst, (std::vector<std::string>{"M-ANA", "M-EVA", "M-LUIS"}));
  EXPECT_EQ(rcur, std::vector<std::string>{"M-ANA"}) << "ANA's second March receipt";
  for (long c : {ana, eva})
    for (long ref : recibosDe(c, abril)) EXPECT_FALSE(primeroDe(ref)) << ref;
  for (long ref : recibosDe(luis, abril)) EXPECT_FALSE(primeroDe(ref)) << ref;
  EXPECT_TRUE(primeroDe(rViejo)) << "a receipt already sent is not rewritten";
  for (long ref : recibosDe(paco, abril)) EXPECT_TRUE(primeroDe(ref)) << "the file did not reach PACO";
  EXPECT_TRUE(Primero(paco));

  fichero(abril, COleDateTime(2024, 4, 8, 0, 0, 0), "abril.xml", frst, rcur);
  EXPECT_EQ(frst, std::vector<std::string>{"M-PACO"});
  EXPECT_EQ(rcur, (std::vector<std::string>{"M-ANA", "M-EVA", "M-LUIS"}));
  EXPECT_EQ(primeros, (std::map<std::string, int>{{"M-ANA", 1}, {"M-EVA", 1}, {"M-LUIS", 1}, {"M-PACO", 1}}));
  for (long c : {ana, luis, eva, paco}) EXPECT_FALSE(Primero(c)) << c;
}

// A temporary file whose n-th write fails as a full disk would, or throws.
class FicheroQueFalla : public FicheroTemporal {
 public:
  FicheroQueFalla(const wxString& ruta, int fallo, bool lanzar)
      : FicheroTemporal(ruta), m_fallo(fallo), m_lanzar(lanzar) {}
  bool Escribir(const char* datos, size_t largo) override {
    if (++m_escrituras == m_fallo) {
      if (m_lanzar) throw std::runtime_error("el disco se ha soltado");
      Fallo("No queda espacio en el disco");
      return false;
    }
    return FicheroTemporal::Escribir(datos, largo);
  }

 private:
  int m_fallo;
  bool m_lanzar;
  int m_escrituras = 0;
};

class FicheroSepaQueFalla : public FicheroSepa {
 public:
  FicheroSepaQueFalla(const DatosAcreedorSepa& a, const COleDateTime& c, const COleDateTime& f,
                      OrigenRecibosSepa& o, int fallo, bool lanzar = false)
      : FicheroSepa(a, c, f, o), m_fallo(fallo), m_lanzar(lanzar) {}

 protected:
  std::unique_ptr<FicheroTemporal> CrearFichero(const wxString& ruta) override {
    return std::make_unique<FicheroQueFalla>(ruta, m_fallo, m_lanzar);
  }

 private:
  int m_fallo;
  bool m_lanzar;
};

// A failure at any write of the file, an error it reports or an exception,
// leaves no file, no record and no receipt marked, and is told.
TEST_F(BaseRemesa, UnFalloEnCualquierEscrituraNoMarcaNada) {
  const long ana = Cliente("ANA", true), luis = Cliente("LUIS", false);
  AnadirRecibo({ana, "ANA", 100});
  AnadirRecibo({ana, "ANA", 40});
  AnadirRecibo({luis, "LUIS", 50, false});
  const fs::path ruta = prueba::CarpetaTemporal() / "remesa.xml";
  // Header, FRST block (open, ANA's first debit, close), RCUR block (open,
  // ANA's second and LUIS's in one write, close), end.
  const int escrituras = 1 + 3 + 3 + 1;
  for (bool lanzar : {false, true}) {
    for (int n = 1; n <= escrituras; ++n) {
      SCOPED_TRACE(testing::Message() << (lanzar ? "excepción" : "disco lleno") << " en la escritura " << n);
      FicherosBancoGuion run(nullptr, &db);
      run.ruta = W(ruta);
      run.crear = [n, lanzar](const DatosAcreedorSepa& a, const COleDateTime& c, const COleDateTime& f,
                              OrigenRecibosSepa& o) {
        return std::make_unique<FicheroSepaQueFalla>(a, c, f, o, n, lanzar);
      };
      ASSERT_NO_THROW(run.Ejecutar(kMarzo));
      ASSERT_EQ(run.mensajes.size(), 1u);
      EXPECT_EQ(run.mensajes[0], lanzar ? wxString("Error al generar el fichero\nel disco se ha soltado")
                                        : wxString("Error al generar el fichero\n Error al escribir el archivo "
                                                   "debido a: No queda espacio en el disco"));
      EXPECT_EQ(Enviados(), 0);
      EXPECT_TRUE(Primero(ana));
      EXPECT_TRUE(run.pdf.empty());
      for (const auto& e : fs::directory_iterator(prueba::CarpetaTemporal()))
        EXPECT_NE(e.path().extension(), ".xml") << e.path();
      EXPECT_EQ(prueba::Valor(db, "SELECT count(*) FROM remesa_sepa").ComoLong(), 0);
    }
  }
  // No record of a file is left behind either.
  EXPECT_EQ(prueba::Valor(db, "SELECT count(*) FROM remesa_sepa").ComoLong(), 0);
  EXPECT_EQ(prueba::Valor(db, "SELECT count(*) FROM remesa_sepa_recibo").ComoLong(), 0);
  // The same run without a failure writes and marks.
  FicherosBancoGuion run(nullptr, &db);
  run.ruta = W(ruta);
  run.Ejecutar(kMarzo);
  ASSERT_EQ(run.mensajes.size(), 1u);
  EXPECT_NE(run.mensajes[0].find(wxString::FromUTF8("3 adeudos por un total de 190,00 €")), wxString::npos);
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
  bloqueado.ruta = W(ruta);
  bloqueado.Ejecutar(kMarzo);
  ASSERT_EQ(bloqueado.mensajes.size(), 1u);
  EXPECT_NE(bloqueado.mensajes[0].find("cliente bloqueado"), wxString::npos);
  EXPECT_FALSE(fs::exists(ruta));
  EXPECT_EQ(Enviados(), 0);
  db.Execute("DROP TRIGGER bloqueo");

  // A folder stands where the file should go: the rename fails.
  fs::create_directory(ruta);
  FicherosBancoGuion ocupado(nullptr, &db);
  ocupado.ruta = W(ruta);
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
    // A question whose "Yes" would charge again defaults to "No".
    if (dlg->GetMessageDialogStyle() & wxYES_NO) {
      EXPECT_TRUE(dlg->GetMessageDialogStyle() & wxNO_DEFAULT);
    }
    return m_respuesta;
  }

 private:
  wxString m_parte;
  int m_respuesta;
};

// A click on a cell of the review list.
void PulsarCelda(wxGrid* grid, int fila, int col) {
  wxGridEvent evento(grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, grid, fila, col);
  grid->GetEventHandler()->ProcessEvent(evento);
  prueba::ProcesarEventos();
}

// The save form answered with a path.
class ExpectGuardar : public wxExpectModalBase<wxFileDialog, ExpectGuardar> {
 public:
  explicit ExpectGuardar(const fs::path& ruta) : m_ruta(W(ruta)) {}

 protected:
  int OnInvoked(wxFileDialog* dlg) const override {
    EXPECT_EQ(dlg->GetFilename(), "Dom_SEPA.xml");
    // A bank file is a document the user hands on, not data of the program.
    EXPECT_EQ(dlg->GetDirectory(), ObtenerCarpetaDocumentos());
    EXPECT_EQ(dlg->GetWildcard(), "Facturaciones SEPA (*.xml)|*.xml");
    EXPECT_TRUE(dlg->HasFlag(wxFD_SAVE));
    return ResponderRuta(dlg, m_ruta);
  }

 private:
  wxString m_ruta;
};

// The billing-run list: its "Ficheros Banco" on the selected run, then out.
ExpectGuion<CFacturacionesDlg> FicherosBancoDesdeLaLista() {
  return ExpectGuion<CFacturacionesDlg>([](CFacturacionesDlg* d) {
    PulsarBoton(d, IDC_FACTURACIONES_FICHEROS_BANCO);
    PulsarBoton(d, wxID_CANCEL);
  });
}

// The collection date accepted as proposed; the date goes to `cobro`.
ExpectGuion<CFacturacionBancoDlg> FechaDeCobroPropuesta(COleDateTime& cobro) {
  return ExpectGuion<CFacturacionBancoDlg>([&cobro](CFacturacionBancoDlg* d) {
    cobro.SetDate(wxAtoi(d->AnioCobro()->GetValue()), MesANumero(d->MesCobro()->GetStringSelection()),
                  wxAtoi(d->DiaCobro()->GetValue()));
    PulsarBoton(d, wxID_OK);
  });
}

// The whole run as a user does it from the billing-run list's button: the
// real dialogs, answered on screen; the listing goes to a PDF in place of
// the printer.
TEST_F(BaseRemesa, ComoUnUsuarioDesdeLaListaDeFacturaciones) {
  REQUIERE_PANTALLA();
  const long ana = Cliente("ANA", true), luis = Cliente("LUIS", false), eva = Cliente("EVA", false);
  const long rAna = AnadirRecibo({ana, "ANA", 100});
  const long rLuis = AnadirRecibo({luis, "LUIS", 50, false});
  const long rCero = AnadirRecibo({luis, "LUIS", 0, false});
  // Sent in an earlier file of the month.
  Recibo enviado{eva, "EVA", 80, false};
  enviado.estado = 2;
  const long rEva = AnadirRecibo(enviado);
  const fs::path ruta = prueba::CarpetaTemporal() / "Dom_SEPA.xml";
  const fs::path pdf = prueba::CarpetaTemporal() / "listado.pdf";
  db.Execute("INSERT INTO facturacion (fecha, notas) VALUES (?, 'MARZO')", {COleVariant(kMarzo)});
  FijarImpresoraPdf(W(pdf));
  COleDateTime cobro;
  CFacturacionesDlg lista(nullptr, &db);
  wxTEST_DIALOG(
      lista.DoModal(),
      FicherosBancoDesdeLaLista(), FechaDeCobroPropuesta(cobro),
      ExpectGuion<CModificacionesFacturacionBancoDlg>([](CModificacionesFacturacionBancoDlg* r) {
        EXPECT_EQ(r->FindWindow(wxID_OK)->GetLabel(), "Generar Archivo/Disco Banco");
        wxGrid* g = r->Lista();
        ASSERT_EQ(g->GetNumberRows(), 4);
        ASSERT_EQ(g->GetNumberCols(), 8);
        EXPECT_EQ(g->GetColLabelValue(CModificacionesFacturacionBancoDlg::ColEstado), "Estado");
        int filaEva = -1;
        for (int f = 0; f < 4; ++f) {
          const bool esEva = g->GetCellValue(f, CModificacionesFacturacionBancoDlg::ColCliente) == "EVA";
          if (esEva) filaEva = f;
          EXPECT_EQ(g->GetCellValue(f, CModificacionesFacturacionBancoDlg::ColEstado),
                    esEva ? "ENVIADO AL COBRO" : "SIN ESPECIFICAR");
          EXPECT_EQ(g->GetCellValue(f, CModificacionesFacturacionBancoDlg::ColSeleccion), esEva ? "No" : "Si");
        }
        ASSERT_GE(filaEva, 0);
        // Taking it in asks first; "No" (the default) leaves it out.
        PulsarCelda(g, filaEva, CModificacionesFacturacionBancoDlg::ColSeleccion);
        EXPECT_EQ(g->GetCellValue(filaEva, CModificacionesFacturacionBancoDlg::ColSeleccion), "No");
        PulsarBoton(r, wxID_OK);
      }),
      ExpectMensajeQueContiene("El recibo de EVA (80,00) ya consta como ENVIADO AL COBRO", wxID_NO),
      ExpectMensajeQueContiene("LUIS (0,00): el importe es cero o negativo.", wxID_OK),
      ExpectGuardar(ruta),
      ExpectMensajeQueContiene(wxString::FromUTF8("2 adeudos por un total de 150,00 €."), wxID_OK),
      ExpectGuion<CInformeFacturacionDlg>([](CInformeFacturacionDlg* d) {
        d->Copias()->ChangeValue("2");
        PulsarBoton(d, wxID_OK);
      }));
  FijarImpresoraPdf(wxString());
  // March 2024 is past: the proposal is a day to come.
  EXPECT_EQ(ComprobarFechaCobro(cobro, COleDateTime::GetCurrentTime()), "");
  EXPECT_GE(cobro.GetDayOfWeek(), 2);
  EXPECT_LE(cobro.GetDayOfWeek(), 5);

  ASSERT_TRUE(fs::exists(ruta));
  EXPECT_EQ(ValidarFicheroContraEsquema(W(ruta), EsquemaRepositorio()), "");
  EXPECT_EQ(prueba::LeerFicheroBinario(ruta).find("<Nm>EVA</Nm>"), std::string::npos);
  EXPECT_EQ(Estado(rAna), 2);
  EXPECT_EQ(Estado(rLuis), 2);
  EXPECT_EQ(Estado(rCero), 0);
  EXPECT_TRUE(FechaCobro(rEva).EsNulo());
  EXPECT_EQ(FechaCobro(rAna).ComoFecha(), cobro);
  EXPECT_FALSE(Primero(ana));
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(prueba::PaginasPdf(pdf), 2);  // two copies of one page
  const std::string listado = prueba::PdfATexto(pdf);
  EXPECT_NE(listado.find("LUMBRA DE RECIBOS FOLLETO 19 SEPA"), std::string::npos);
  EXPECT_NE(listado.find("ANA"), std::string::npos);
}

// A treasurer sends a returned debit again the way the review offers it:
// ticking the returned receipt asks, "Sí" takes it in, and the file holds
// it, as the first debit it went as, beside the new one; both are then
// sent. A collected receipt cannot be ticked: the program says at once why
// and how to change its state, and the tick stays off.
TEST_F(BaseRemesa, UnDevueltoVuelveAlBancoDesdeLaRevision) {
  REQUIERE_PANTALLA();
  // Their first debits went in an earlier file.
  const long ana = Cliente("ANA", false), luis = Cliente("LUIS", false), eva = Cliente("EVA", false);
  Recibo devuelto{ana, "ANA", 100};  // went as a first debit, and came back
  devuelto.estado = 3;
  Recibo cobrado{luis, "LUIS", 50, false};
  cobrado.estado = 1;
  const long rAna = AnadirRecibo(devuelto), rLuis = AnadirRecibo(cobrado);
  const long rEva = AnadirRecibo({eva, "EVA", 80, false});
  const fs::path ruta = prueba::CarpetaTemporal() / "Remesa.xml";
  db.Execute("INSERT INTO facturacion (fecha, notas) VALUES (?, 'MARZO')", {COleVariant(kMarzo)});
  COleDateTime cobro;
  CFacturacionesDlg lista(nullptr, &db);
  wxTEST_DIALOG(
      lista.DoModal(),
      FicherosBancoDesdeLaLista(), FechaDeCobroPropuesta(cobro),
      ExpectGuion<CModificacionesFacturacionBancoDlg>([](CModificacionesFacturacionBancoDlg* r) {
        wxGrid* g = r->Lista();
        ASSERT_EQ(g->GetNumberRows(), 3);
        std::map<wxString, int> filas;
        for (int f = 0; f < 3; ++f) filas[g->GetCellValue(f, CModificacionesFacturacionBancoDlg::ColCliente)] = f;
        using D = CModificacionesFacturacionBancoDlg;
        EXPECT_EQ(g->GetCellValue(filas["ANA"], D::ColEstado), "DEVUELTO");
        EXPECT_EQ(g->GetCellValue(filas["ANA"], D::ColSeleccion), "No");
        EXPECT_EQ(g->GetCellValue(filas["LUIS"], D::ColSeleccion), "No");
        EXPECT_EQ(g->GetCellValue(filas["EVA"], D::ColSeleccion), "Si");
        PulsarCelda(g, filas["LUIS"], D::ColSeleccion);
        EXPECT_EQ(g->GetCellValue(filas["LUIS"], D::ColSeleccion), "No");
        PulsarCelda(g, filas["ANA"], D::ColSeleccion);
        EXPECT_EQ(g->GetCellValue(filas["ANA"], D::ColSeleccion), "Si");
        PulsarBoton(r, wxID_OK);
      }),
      ExpectMensaje(wxString::FromUTF8("El recibo de LUIS (50,00) consta como COBRADO: ya está cobrado y no puede ir "
                                       "en el fichero del banco.\nSi no llegó a cobrarse, cambie antes su estado en "
                                       "«Cobros», con «Editar».")),
      ExpectMensajeQueContiene(wxString::FromUTF8("El recibo de ANA (100,00) consta como DEVUELTO: el banco no lo "
                                                  "cobró.\n¿Desea incluirlo otra vez en el fichero del banco? Se "
                                                  "presentará de nuevo al cobro y quedará como ENVIADO AL COBRO."),
                               wxID_YES),
      ExpectGuardar(ruta),
      ExpectMensajeQueContiene(wxString::FromUTF8("2 adeudos por un total de 180,00 €."), wxID_OK),
      ExpectGuion<CInformeFacturacionDlg>([](CInformeFacturacionDlg* d) { PulsarBoton(d, wxID_CANCEL); }));

  // The file, read back: the returned debit goes again as the first debit
  // of its mandate, the new one as a recurring one, the collected one not.
  ASSERT_TRUE(fs::exists(ruta));
  EXPECT_EQ(ValidarFicheroContraEsquema(W(ruta), EsquemaRepositorio()), "");
  const prueba::XmlLeido xml(ruta);
  EXPECT_EQ(xml.Textos("//p:PmtInf[p:PmtTpInf/p:SeqTp='FRST']/p:DrctDbtTxInf/p:Dbtr/p:Nm"),
            std::vector<std::string>{"ANA"});
  EXPECT_EQ(xml.Textos("//p:PmtInf[p:PmtTpInf/p:SeqTp='RCUR']/p:DrctDbtTxInf/p:Dbtr/p:Nm"),
            std::vector<std::string>{"EVA"});
  EXPECT_EQ(xml.Texto("//p:PmtInf[p:PmtTpInf/p:SeqTp='FRST']/p:DrctDbtTxInf/p:InstdAmt"), "100.00");
  // The database, read back: both sent on the chosen day, the collected
  // one as it was, nothing left pending.
  EXPECT_EQ(Estado(rAna), 2);
  EXPECT_EQ(FechaCobro(rAna).ComoFecha(), cobro);
  EXPECT_EQ(Estado(rEva), 2);
  EXPECT_EQ(Estado(rLuis), 1);
  EXPECT_TRUE(FechaCobro(rLuis).EsNulo());
  EXPECT_EQ(prueba::Valor(db, "SELECT count(*) FROM remesa_sepa WHERE estado=?", {COleVariant(kRemesaPendiente)})
                .ComoLong(),
            0);
}

// What a user accepts in the receipt editor of the bank review is in the
// receipt as soon as the command ends, however the review is left and
// whether or not a file is written, even for a receipt left out of the
// file; leaving it out changes nothing else in the receipt. Nothing stays
// in the work table: a later "Salir" of "Ficheros Banco" writes nothing
// over a change made to the receipt since.
TEST_F(BaseRemesa, LoAceptadoEnElEditorDelBancoSeGuardaComoSeaQueSeSalga) {
  REQUIERE_PANTALLA();
  enum class Salida { Salir, CierreVentana, GenerarSinGuardarFichero };
  const long ana = Cliente("ANA", false), luis = Cliente("LUIS", false);
  const long rAna = AnadirRecibo({ana, "ANA", 100, false});
  const long rLuis = AnadirRecibo({luis, "LUIS", 50, false});
  db.Execute("INSERT INTO facturacion (fecha, notas) VALUES (?, 'MARZO')", {COleVariant(kMarzo)});
  auto renta = [this](long ref) {
    return prueba::Valor(db, "SELECT renta FROM recibo WHERE ref=?", {COleVariant(ref)}).ComoTexto();
  };
  for (const Salida salida : {Salida::Salir, Salida::CierreVentana, Salida::GenerarSinGuardarFichero}) {
    SCOPED_TRACE(static_cast<int>(salida));
    db.Execute("UPDATE recibo SET renta=? WHERE ref=?", {COleVariant(Euros(100)), COleVariant(rAna)});
    CFacturacionesDlg lista(nullptr, &db);
    wxTEST_DIALOG(
        lista.DoModal(),
        ExpectGuion<CFacturacionesDlg>([&](CFacturacionesDlg* d) {
          PulsarBoton(d, IDC_FACTURACIONES_FICHEROS_BANCO);
          EXPECT_EQ(renta(rAna), "12,5");
          EXPECT_EQ(prueba::Valor(db, "SELECT count(*) FROM emision_recibo").ComoLong(), 0);
          // The receipt changes afterwards, as from the client's history.
          db.Execute("UPDATE recibo SET renta=? WHERE ref=?", {COleVariant(Euros(300)), COleVariant(rAna)});
          PulsarBoton(d, IDC_FACTURACIONES_FICHEROS_BANCO);
          PulsarBoton(d, wxID_CANCEL);
        }),
        ExpectGuion<CFacturacionBancoDlg>([](CFacturacionBancoDlg* d) { PulsarBoton(d, wxID_OK); }),
        ExpectGuion<CModificacionesFacturacionBancoDlg>([salida](CModificacionesFacturacionBancoDlg* r) {
          wxGrid* g = r->Lista();
          ASSERT_EQ(g->GetNumberRows(), 2);
          const int fila = g->GetCellValue(0, CModificacionesFacturacionBancoDlg::ColCliente) == "ANA" ? 0 : 1;
          PulsarCelda(g, fila, CModificacionesFacturacionBancoDlg::ColModificar);
          EXPECT_EQ(g->GetCellValue(fila, CModificacionesFacturacionBancoDlg::ColImporte), "12,50");
          PulsarCelda(g, fila, CModificacionesFacturacionBancoDlg::ColSeleccion);  // ANA out
          EXPECT_EQ(g->GetCellValue(fila, CModificacionesFacturacionBancoDlg::ColSeleccion), "No");
          switch (salida) {
            case Salida::Salir: PulsarBoton(r, wxID_CANCEL); break;
            case Salida::GenerarSinGuardarFichero: PulsarBoton(r, wxID_OK); break;
            case Salida::CierreVentana:
              r->Close();
              prueba::ProcesarEventos();
              break;
          }
        }),
        ExpectGuion<CModificarReciboDlg>([](CModificarReciboDlg* e) {
          EXPECT_EQ(e->Campo(IDC_RECIBO_CLIENTE)->GetValue(), "ANA");
          e->Importe(ImpRenta)->ChangeValue("12,50");
          PulsarBoton(e, wxID_OK);
        }),
        wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL).Optional(),
        ExpectGuion<CFacturacionBancoDlg>([](CFacturacionBancoDlg* d) { PulsarBoton(d, wxID_CANCEL); }));
    EXPECT_EQ(renta(rAna), "300");
    EXPECT_EQ(renta(rLuis), "50");
    EXPECT_EQ(Enviados(), 0);
    EXPECT_TRUE(FechaCobro(rAna).EsNulo());
    EXPECT_EQ(prueba::Valor(db, "SELECT is_recibo_banco FROM recibo WHERE ref=?", {COleVariant(rAna)}).ComoBool(),
              true);
    EXPECT_EQ(prueba::Valor(db, "SELECT count(*) FROM emision_recibo").ComoLong(), 0);
  }
}

// "Todos" in the review of a bank file asks before it takes in what was
// sent or returned; "Si" takes it in, "No" the rest only. A collected
// receipt stays out either way, and the question says so.
TEST_F(BaseRemesa, TodosPreguntaPorLoYaEnviado) {
  REQUIERE_PANTALLA();
  for (long estado : {0L, 1L, 2L, 3L, 4L}) {
    Recibo r{Cliente(wxString::Format("C%ld", estado), false), wxString::Format("C%ld", estado), 10, false};
    r.estado = estado;
    AnadirRecibo(r);
  }
  for (const int respuesta : {wxID_NO, wxID_YES}) {
    SCOPED_TRACE(respuesta);
    PrepararTablaTrabajoBanco(&db, "ALQUILERES NORTE", kMarzo);
    db.Execute("UPDATE emision_recibo SET is_recibo_seleccionado=0");
    CModificacionesFacturacionBancoDlg dlg(nullptr, &db, MODO_LISTADO_BANCO, kCobro);
    dlg.EsImpresion = false;
    wxTEST_DIALOG(dlg.DoModal(),
                  ExpectGuion<CModificacionesFacturacionBancoDlg>([](CModificacionesFacturacionBancoDlg* r) {
                    PulsarBoton(r, ID_REVISION_TODOS);
                    PulsarBoton(r, wxID_OK);
                  }),
                  ExpectMensajeQueContiene(wxString::FromUTF8("2 recibos ya constan como enviados al cobro o "
                                                              "devueltos.\n¿Desea incluirlos también en el fichero "
                                                              "del banco? Se cobrarían de nuevo.\nEl recibo "
                                                              "cobrado no se incluye."),
                                           respuesta));
    EXPECT_EQ(prueba::Valor(db, "SELECT group_concat(nom_arrendatario) FROM (SELECT nom_arrendatario FROM "
                                "emision_recibo WHERE is_recibo_seleccionado<>0 ORDER BY nom_arrendatario)")
                  .ComoTexto(),
              respuesta == wxID_YES ? "C0,C2,C3,C4" : "C0,C4");
  }
  // The review of a print run neither shows the state nor asks.
  CModificacionesFacturacionBancoDlg impresion(nullptr, &db, 3, kCobro);
  impresion.EsImpresion = true;
  wxTEST_DIALOG(impresion.DoModal(),
                ExpectGuion<CModificacionesFacturacionBancoDlg>([](CModificacionesFacturacionBancoDlg* r) {
                  EXPECT_EQ(r->Lista()->GetNumberCols(), 7);
                  PulsarBoton(r, ID_REVISION_TODOS);
                  PulsarBoton(r, wxID_CANCEL);
                }));
}

// A second file of the same month does not charge again what has already
// gone to the bank: receipts sent, collected or returned start left out of
// the review, the rest go.
TEST_F(BaseRemesa, LoYaEnviadoNoVuelveAlBanco) {
  struct Caso {
    long estado;
    bool va;
  };
  const Caso casos[] = {{0, true}, {1, false}, {2, false}, {3, false}, {4, true}, {5, true}};
  std::vector<long> refs;
  for (const Caso& c : casos) {
    const long cliente = Cliente(wxString::Format("CLIENTE %ld", c.estado), false);
    Recibo r{cliente, wxString::Format("CLIENTE %ld", c.estado), 10.0 + c.estado, false};
    r.estado = c.estado;
    refs.push_back(AnadirRecibo(r));
  }
  FicherosBancoGuion primera(nullptr, &db);
  primera.marcasComoEmpiezan = true;
  primera.ruta = W(prueba::CarpetaTemporal() / "primera.xml");
  primera.Ejecutar(kMarzo);
  const std::string xml = prueba::LeerFicheroBinario(prueba::CarpetaTemporal() / "primera.xml");
  for (size_t i = 0; i < refs.size(); ++i) {
    SCOPED_TRACE(casos[i].estado);
    EXPECT_EQ(xml.find(wxString::Format("<Nm>CLIENTE %ld</Nm>", casos[i].estado).utf8_string()) != std::string::npos,
              casos[i].va);
    EXPECT_EQ(Estado(refs[i]), casos[i].va ? 2 : casos[i].estado);
    EXPECT_EQ(FechaCobro(refs[i]).EsNulo(), !casos[i].va);
  }
  ASSERT_EQ(primera.mensajes.size(), 1u);
  EXPECT_NE(primera.mensajes[0].find("3 adeudos"), wxString::npos);

  // Everything has gone now: a second file of March has nothing to send.
  FicherosBancoGuion segunda(nullptr, &db);
  segunda.marcasComoEmpiezan = true;
  segunda.ruta = W(prueba::CarpetaTemporal() / "segunda.xml");
  segunda.Ejecutar(kMarzo);
  EXPECT_EQ(segunda.mensajes, std::vector<wxString>{"No hay recibos seleccionados"});
  EXPECT_FALSE(fs::exists(prueba::CarpetaTemporal() / "segunda.xml"));
  // A receipt added to the month later goes alone.
  const long nuevo = AnadirRecibo({Cliente("NUEVO", false), "NUEVO", 7, false});
  FicherosBancoGuion tercera(nullptr, &db);
  tercera.marcasComoEmpiezan = true;
  tercera.ruta = W(prueba::CarpetaTemporal() / "tercera.xml");
  tercera.Ejecutar(kMarzo);
  const std::string otro = prueba::LeerFicheroBinario(prueba::CarpetaTemporal() / "tercera.xml");
  EXPECT_NE(otro.find("<NbOfTxs>1</NbOfTxs>"), std::string::npos);
  EXPECT_NE(otro.find("<Nm>NUEVO</Nm>"), std::string::npos);
  EXPECT_EQ(Estado(nuevo), 2);
}

// The receipts of a second issuer go in a file of that issuer.
TEST_F(BaseRemesa, ElFicheroDeOtroEmisor) {
  db.Execute(
      "INSERT INTO propietario (nombre, documento_numero, banco, sucursal, dc, ccc, sufijo) "
      "VALUES ('BETA RENTAS', 'A58818501', '0049', '1500', '05', '1234567892', 1)");
  const long ana = Cliente("ANA", true), luis = Cliente("LUIS", true);
  const long rAna = AnadirRecibo({ana, "ANA", 100});
  Recibo deBeta{luis, "LUIS", 60};
  deBeta.emisor = "BETA RENTAS";
  const long rLuis = AnadirRecibo(deBeta);
  FicherosBancoGuion run(nullptr, &db);
  run.emisor = "BETA RENTAS";
  run.ruta = W(prueba::CarpetaTemporal() / "beta.xml");
  run.Ejecutar(kMarzo);
  const std::string xml = prueba::LeerFicheroBinario(prueba::CarpetaTemporal() / "beta.xml");
  EXPECT_NE(xml.find("<Nm>BETA RENTAS</Nm>"), std::string::npos);
  EXPECT_NE(xml.find("<Nm>LUIS</Nm>"), std::string::npos);
  EXPECT_EQ(xml.find("<Nm>ANA</Nm>"), std::string::npos);
  EXPECT_EQ(Estado(rLuis), 2);
  EXPECT_EQ(Estado(rAna), 0);
}

// A path that is a symbolic link: the file it names gets the new file and
// the link stays.
TEST_F(BaseRemesa, SeEscribeATravesDeUnEnlace) {
  AnadirRecibo({Cliente("ANA", true), "ANA", 100});
  const fs::path carpeta = prueba::CarpetaTemporal() / "banco";
  fs::create_directory(carpeta);
  std::ofstream(carpeta / "remesa.xml") << "ANTERIOR";
  const fs::path enlace = prueba::CarpetaTemporal() / "Dom_SEPA.xml";
  fs::create_symlink("banco/remesa.xml", enlace);
  FicherosBancoGuion run(nullptr, &db);
  run.ruta = W(enlace);
  run.Ejecutar(kMarzo);
  ASSERT_EQ(run.mensajes.size(), 1u) << run.mensajes[0].utf8_string();
  EXPECT_TRUE(fs::is_symlink(enlace));
  EXPECT_EQ(fs::read_symlink(enlace), "banco/remesa.xml");
  EXPECT_EQ(ValidarFicheroContraEsquema(W(carpeta / "remesa.xml"), EsquemaRepositorio()), "");
  EXPECT_EQ(Enviados(), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(carpeta), fs::directory_iterator()), 1);
}

// What a stop between the record of a file and its marks leaves is settled
// at the next start: the file in place gets its marks, a file that is not
// there (or another file in its place) drops the record, and what was left
// beside the file goes.
TEST_F(BaseRemesa, UnaRemesaAMediasSeResuelveAlVolver) {
  enum class Fichero { ninguno, suyo, otro };
  for (const Fichero caso : {Fichero::ninguno, Fichero::suyo, Fichero::otro}) {
    SCOPED_TRACE(static_cast<int>(caso));
    db.Execute("DELETE FROM recibo");
    db.Execute("DELETE FROM inmueble");
    const long ana = Cliente("ANA", true), luis = Cliente("LUIS", true);
    const long rAna = AnadirRecibo({ana, "ANA", 100}), rLuis = AnadirRecibo({luis, "LUIS", 50});
    const long rFuera = AnadirRecibo({luis, "LUIS", 20});
    PrepararTablaTrabajoBanco(&db, "ALQUILERES NORTE", kMarzo);
    db.Execute("UPDATE emision_recibo SET iban='ES91' WHERE ref=?", {COleVariant(rAna)});
    fs::remove_all(prueba::CarpetaTemporal() / "salida");
    fs::create_directory(prueba::CarpetaTemporal() / "salida");
    const fs::path carpeta = fs::canonical(prueba::CarpetaTemporal() / "salida");
    const fs::path ruta = carpeta / "remesa.xml";
    // The file the run wrote (put in place only in its own case); the run
    // noted its temporary, then the digest of the whole file.
    const fs::path escrito = carpeta / "escrito.xml";
    const prueba::FicheroRemesa f =
        prueba::EscribirFicheroRemesa(escrito, {{rAna, Euros(100)}, {rLuis, Euros(50)}}, kCobro);
    const std::string documento = prueba::LeerFicheroBinario(escrito);
    fs::remove(escrito);
    const std::string msgId = f.idMensaje.utf8_string();
    const fs::path temporal = carpeta / ".remesa.xml-Ab12Cd";
    const std::int64_t remesa =
        AnotarRemesa(&db, W(ruta), f.idMensaje, W(temporal), {rAna, rLuis}, {"ES91", "ES22"}, f.total, kCobro);
    AnotarResumenRemesa(&db, remesa, f.resumen, f.largo);
    // The temporary it noted, and one of another file.
    std::ofstream(temporal) << documento.substr(0, 1000);
    std::ofstream(carpeta / ".otro.xml-Ab12Cd") << "otro";
    if (caso == Fichero::suyo) std::ofstream(ruta) << documento;
    if (caso == Fichero::otro) std::ofstream(ruta) << "<GrpHdr><MsgId>" + msgId + "</MsgId>";
    EXPECT_EQ(Enviados(), 0);
    const wxString ibans = prueba::Valor(db, "SELECT group_concat(coalesce(iban, '-')) FROM recibo").ComoTexto();

    std::vector<wxString> textos;
    {
      CDaoDatabase siguiente;
      siguiente.Open(W(prueba::CarpetaTemporal() / "remesa.lmb"));
      textos = ResolverRemesasPendientes(&siguiente);
      EXPECT_TRUE(ResolverRemesasPendientes(&siguiente).empty());
    }
    ASSERT_EQ(textos.size(), 1u);
    EXPECT_FALSE(fs::exists(carpeta / ".remesa.xml-Ab12Cd"));
    EXPECT_TRUE(fs::exists(carpeta / ".otro.xml-Ab12Cd"));
    EXPECT_EQ(prueba::Valor(db, "SELECT count(*) FROM remesa_sepa_recibo").ComoLong(), 0);
    if (caso == Fichero::suyo) {
      EXPECT_NE(textos[0].find("2 recibos (150,00)"), wxString::npos) << textos[0].utf8_string();
      EXPECT_EQ(Estado(rAna), 2);
      EXPECT_EQ(Estado(rLuis), 2);
      EXPECT_EQ(Estado(rFuera), 0);
      EXPECT_EQ(FechaCobro(rAna).ComoFecha(), kCobro);
      // The prefixes a record notes are its own say: each receipt keeps its own.
      EXPECT_EQ(prueba::Valor(db, "SELECT group_concat(coalesce(iban, '-')) FROM recibo").ComoTexto(), ibans);
      EXPECT_FALSE(Primero(ana));
      EXPECT_FALSE(Primero(luis));
      EXPECT_EQ(prueba::Valor(db, "SELECT estado FROM remesa_sepa WHERE ref=?", {COleVariant(remesa)}).ComoLong(),
                kRemesaHecha);
    } else {
      EXPECT_NE(textos[0].find(wxString::FromUTF8("no llegó a generarse")), wxString::npos);
      EXPECT_EQ(Enviados(), 0);
      EXPECT_TRUE(Primero(ana));
      EXPECT_EQ(prueba::Valor(db, "SELECT count(*) FROM remesa_sepa").ComoLong(), 0);
      if (caso == Fichero::otro) {
        EXPECT_EQ(prueba::LeerFicheroBinario(ruta), "<GrpHdr><MsgId>" + msgId + "</MsgId>");
      }
    }
    db.Execute("DELETE FROM remesa_sepa");
  }
}

// The file a whole run wrote (first and recurring debits, amounts with
// cents) settles its record when the run is stopped between putting it in
// place and marking its receipts: read back, it carries every receipt of
// the record with its amount, under the record's message identifier,
// count, sum and collection date.
TEST_F(BaseRemesa, ElFicheroDeUnaRemesaEnteraResuelveSuRegistro) {
  db.BeginTrans();
  for (int i = 0; i < 40; ++i) {
    const wxString nombre = wxString::Format("CLIENTE %d", i);
    AnadirRecibo({Cliente(nombre, i % 2 == 0), nombre, 10.37 + i, i % 2 == 0});
  }
  db.CommitTrans();
  const fs::path fichero = prueba::CarpetaTemporal() / "Dom_SEPA.xml";
  FicherosBancoGuion run(nullptr, &db);
  run.ruta = W(fichero);
  run.copias = 0;
  run.Ejecutar(kMarzo);
  ASSERT_EQ(Enviados(), 40);
  const std::string bytes = prueba::LeerFicheroBinario(fichero);
  // As a stop just before the marks leaves it.
  const long remesa = prueba::Valor(db, "SELECT max(ref) FROM remesa_sepa").ComoLong();
  db.Execute("INSERT INTO remesa_sepa_recibo (ref_remesa, ref_recibo, iban) SELECT ?, ref, iban FROM recibo "
             "WHERE estado=2",
             {COleVariant(remesa)});
  db.Execute("UPDATE recibo SET estado=0, fecha_cobro=NULL");
  db.Execute("UPDATE remesa_sepa SET estado=0");
  const std::vector<wxString> textos = ResolverRemesasPendientes(&db);
  ASSERT_EQ(textos.size(), 1u);
  EXPECT_NE(textos[0].find("Ahora sus 40 recibos"), wxString::npos) << textos[0].utf8_string();
  EXPECT_EQ(Enviados(), 40);
  EXPECT_EQ(prueba::LeerFicheroBinario(fichero), bytes);
}

// The whole command in a child process, killed at moments spread over its
// length; after each kill and the next start, the output folder holds
// either the old file and no receipt marked, or the new file with exactly
// its receipts marked, and nothing else (no temporary with names and
// accounts).
TEST_F(BaseRemesa, UnaMuerteEnCualquierPuntoDejaElFicheroConSusMarcasONada) {
  constexpr int kRecibos = 800;
  std::vector<long> clientes;
  db.BeginTrans();
  for (int i = 0; i < 50; ++i) clientes.push_back(Cliente(wxString::Format("CLIENTE %d", i), i % 2 == 0));
  for (int i = 0; i < kRecibos; ++i) {
    const long c = clientes[static_cast<size_t>(i) % clientes.size()];
    AnadirRecibo({c, wxString::Format("CLIENTE %zu", static_cast<size_t>(i) % clientes.size()), 10.0 + i % 7,
                  i % 2 == 0});
  }
  db.CommitTrans();
  const fs::path base = prueba::CarpetaTemporal() / "remesa.lmb";
  const fs::path carpeta = prueba::CarpetaTemporal() / "salida";
  fs::create_directory(carpeta);
  const fs::path ruta = carpeta / "Dom_SEPA.xml";

  // The command, killed `espera` after it began (never, with a negative wait).
  auto interrumpido = [&](std::chrono::microseconds espera) {
    return prueba::EjecutarInterrumpido(espera, [&](const std::function<void()>& listo) {
      CDaoDatabase hijo;
      hijo.Open(W(base));
      FicherosBancoGuion run(nullptr, &hijo);
      run.ruta = W(ruta);
      run.copias = 0;
      listo();
      run.Ejecutar(kMarzo);
      return run.mensajes.size() == 1 ? 0 : 1;
    });
  };
  auto empezar = [&](bool anterior) {
    db.Execute("UPDATE recibo SET estado=0, fecha_cobro=NULL");
    db.Execute("UPDATE inmueble SET iSPrimero=(ref % 2)");
    db.Execute("DELETE FROM remesa_sepa");
    db.Execute("DELETE FROM remesa_sepa_recibo");
    fs::remove_all(carpeta);
    fs::create_directory(carpeta);
    if (anterior) std::ofstream(ruta) << "ANTERIOR";
  };

  empezar(false);
  const auto entero = interrumpido(std::chrono::microseconds(-1));
  ASSERT_EQ(Enviados(), kRecibos);
  // The kills spread over twice the time the uninterrupted run took: on a
  // busy machine a run may go slower than the one measured.
  constexpr int kMuertes = 40;
  int conFichero = 0, sinFichero = 0;
  for (int i = 0; i <= kMuertes; ++i) {
    SCOPED_TRACE(i);
    const bool anterior = i % 2 == 0;
    empezar(anterior);
    const std::string primerosAntes =
        prueba::Valor(db, "SELECT group_concat(iSPrimero) FROM inmueble").ComoTexto().utf8_string();
    interrumpido(entero * 2 * i / kMuertes);
    // The next start.
    {
      CDaoDatabase siguiente;
      siguiente.Open(W(base));
      ResolverRemesasPendientes(&siguiente);
    }
    std::string sobrantes;
    for (const auto& e : fs::directory_iterator(carpeta))
      if (e.path() != ruta) sobrantes += e.path().filename().string() + " ";
    EXPECT_EQ(sobrantes, "");
    const bool nuevo = fs::exists(ruta) && prueba::LeerFicheroBinario(ruta) != "ANTERIOR";
    if (nuevo) {
      ++conFichero;
      EXPECT_EQ(ValidarFicheroContraEsquema(W(ruta), EsquemaRepositorio()), "");
      const std::string xml = prueba::LeerFicheroBinario(ruta);
      long transacciones = 0;
      for (size_t p = xml.find("<DrctDbtTxInf>"); p != std::string::npos; p = xml.find("<DrctDbtTxInf>", p + 1))
        ++transacciones;
      EXPECT_EQ(transacciones, kRecibos);
      EXPECT_EQ(Enviados(), kRecibos);
      EXPECT_EQ(prueba::Valor(db, "SELECT count(*) FROM inmueble WHERE iSPrimero<>0").ComoLong(), 0);
      EXPECT_EQ(prueba::Valor(db, "SELECT count(*) FROM remesa_sepa WHERE estado=?", {COleVariant(kRemesaHecha)})
                    .ComoLong(),
                1);
    } else {
      ++sinFichero;
      EXPECT_EQ(fs::exists(ruta), anterior);
      EXPECT_EQ(Enviados(), 0);
      EXPECT_EQ(prueba::Valor(db, "SELECT group_concat(iSPrimero) FROM inmueble").ComoTexto().utf8_string(),
                primerosAntes);
      EXPECT_EQ(prueba::Valor(db, "SELECT count(*) FROM remesa_sepa").ComoLong(), 0);
    }
    EXPECT_EQ(prueba::Valor(db, "SELECT count(*) FROM remesa_sepa_recibo").ComoLong(), 0);
  }
  // The kills fell before the file was there and after.
  EXPECT_GT(conFichero, 0);
  EXPECT_GT(sinFichero, 0);
  RecordProperty("con_fichero", conFichero);
  RecordProperty("sin_fichero", sinFichero);
}

// The IBAN prefix noted on a sent receipt is the one its debit carries in
// the file (computed from the account when the receipt had none), not the
// work table's.
TEST_F(BaseRemesa, ElPrefijoIbanAnotadoEsElDelFichero) {
  const long rAna = AnadirRecibo({Cliente("ANA", true), "ANA", 100});
  const long rLuis = AnadirRecibo({Cliente("LUIS", false), "LUIS", 50, false});
  db.Execute("UPDATE recibo SET iban=NULL WHERE ref=?", {COleVariant(rAna)});
  db.Execute("UPDATE recibo SET iban='' WHERE ref=?", {COleVariant(rLuis)});
  FicherosBancoGuion run(nullptr, &db);
  run.ruta = W(prueba::CarpetaTemporal() / "Dom_SEPA.xml");
  run.Ejecutar(kMarzo);
  ASSERT_EQ(Enviados(), 2);
  const std::string xml = prueba::LeerFicheroBinario(prueba::CarpetaTemporal() / "Dom_SEPA.xml");
  const size_t deudor = xml.find("<DbtrAcct>");
  ASSERT_NE(deudor, std::string::npos);
  const size_t iban = xml.find("<IBAN>", deudor) + 6;
  const std::string prefijo = xml.substr(iban, 4);
  EXPECT_TRUE(prefijo.starts_with("ES")) << prefijo;
  for (long ref : {rAna, rLuis})
    EXPECT_EQ(prueba::Valor(db, "SELECT iban FROM recibo WHERE ref=?", {COleVariant(ref)}).ComoTexto().utf8_string(),
              prefijo);
}

// A receipt collected keeps its state even when the user takes it into the
// file, and so does one returned after the review showed it otherwise: each
// is left out with its reason. One returned that the user took in again
// goes, and is marked as sent with the rest.
TEST_F(BaseRemesa, LoCobradoNoVaLoDevueltoTomadoOtraVezSi) {
  Recibo cobrado{Cliente("COBRADO", false), "COBRADO", 10, false};
  cobrado.estado = 1;
  Recibo devuelto{Cliente("DEVUELTO", false), "DEVUELTO", 20, false};
  devuelto.estado = 3;
  const long rCobrado = AnadirRecibo(cobrado), rDevuelto = AnadirRecibo(devuelto);
  const long rNuevo = AnadirRecibo({Cliente("NUEVO", false), "NUEVO", 30, false});
  const long rTarde = AnadirRecibo({Cliente("TARDE", false), "TARDE", 40, false});
  FicherosBancoGuion run(nullptr, &db);  // the review takes every receipt in
  run.ruta = W(prueba::CarpetaTemporal() / "Dom_SEPA.xml");
  // Returned while the review was open: the review showed it unsent.
  run.trasRevisar = [&] { db.Execute("UPDATE recibo SET estado=3 WHERE ref=?", {COleVariant(rTarde)}); };
  run.Ejecutar(kMarzo);
  EXPECT_NE(run.textoExcluidos.find(wxString::FromUTF8("COBRADO (10,00): el recibo consta como COBRADO: ya está "
                                                       "cobrado; si no llegó a cobrarse, cambie antes su estado en "
                                                       "«Cobros», con «Editar».\n")),
            wxString::npos)
      << run.textoExcluidos.utf8_string();
  EXPECT_NE(run.textoExcluidos.find(wxString::FromUTF8("TARDE (40,00): el recibo consta como DEVUELTO desde que se "
                                                       "revisó; para enviarlo otra vez, márquelo en la revisión.\n")),
            wxString::npos);
  EXPECT_EQ(run.textoExcluidos.find("DEVUELTO (20,00)"), wxString::npos);
  EXPECT_EQ(run.textoExcluidos.find(".."), wxString::npos);
  ASSERT_EQ(run.mensajes.size(), 1u);
  EXPECT_NE(run.mensajes[0].find("2 adeudos por un total de 50,00"), wxString::npos) << run.mensajes[0].utf8_string();
  const fs::path xml = prueba::CarpetaTemporal() / "Dom_SEPA.xml";
  std::vector<std::string> nombres = prueba::TextosXPath(xml, "//p:DrctDbtTxInf/p:Dbtr/p:Nm");
  std::sort(nombres.begin(), nombres.end());
  EXPECT_EQ(nombres, (std::vector<std::string>{"DEVUELTO", "NUEVO"}));
  EXPECT_EQ(Estado(rCobrado), 1);
  EXPECT_EQ(Estado(rDevuelto), 2);
  EXPECT_EQ(FechaCobro(rDevuelto).ComoFecha(), kCobro);
  EXPECT_EQ(Estado(rNuevo), 2);
  EXPECT_EQ(Estado(rTarde), 3);
  EXPECT_TRUE(FechaCobro(rCobrado).EsNulo());
  EXPECT_TRUE(FechaCobro(rTarde).EsNulo());
}

// Keys are 64-bit along the whole run: with the record's counter at the top
// of 32 bits and receipts keyed beyond 2^32, every debit written is marked,
// none is taken for a repeat, and the next open has nothing to settle.
TEST_F(BaseRemesa, ClavesDeMasDe32BitsEnTodaLaRemesa) {
  db.Execute("INSERT INTO remesa_sepa (fichero, estado) VALUES ('/x', 1)");
  db.Execute("UPDATE sqlite_sequence SET seq=2147483647 WHERE name='remesa_sepa'");
  std::vector<long> refs;
  for (long i = 0; i < 4; ++i) {
    Recibo r{Cliente(wxString::Format("CLIENTE %ld", i), i == 0), wxString::Format("CLIENTE %ld", i), 10.0 + i,
             i == 0};
    r.ref = 4294967296L + i;  // 2^32 and on
    refs.push_back(AnadirRecibo(r));
  }
  refs.push_back(AnadirRecibo({Cliente("ULTIMO", false), "ULTIMO", 5, false}));
  FicherosBancoGuion run(nullptr, &db);
  run.ruta = W(prueba::CarpetaTemporal() / "Dom_SEPA.xml");
  run.Ejecutar(kMarzo);
  EXPECT_EQ(run.textoExcluidos, "");
  ASSERT_EQ(run.mensajes.size(), 1u);
  EXPECT_NE(run.mensajes[0].find("5 adeudos"), wxString::npos) << run.mensajes[0].utf8_string();
  for (long ref : refs) EXPECT_EQ(Estado(ref), 2) << ref;
  const std::string xml = prueba::LeerFicheroBinario(prueba::CarpetaTemporal() / "Dom_SEPA.xml");
  EXPECT_NE(xml.find("<InstrId>0000004294967299"), std::string::npos);
  EXPECT_EQ(prueba::Valor(db, "SELECT count(*) FROM remesa_sepa WHERE estado=? AND ref=2147483648",
                          {COleVariant(kRemesaHecha)})
                .ComoLong(),
            1);
  EXPECT_TRUE(ResolverRemesasPendientes(&db).empty());
}

// Keeps a file from being removed, as a disk that refuses it would: the
// file made immutable (for the superuser) or its folder read-only; false
// where neither can be done.
bool ImpedirBorrado(const fs::path& ruta, bool impedir) {
  if (::geteuid() != 0)
    return ::chmod(ruta.parent_path().c_str(), impedir ? 0555 : 0755) == 0;
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int banderas = 0;
  bool bien = ::ioctl(fd, FS_IOC_GETFLAGS, &banderas) == 0;
  banderas = impedir ? (banderas | FS_IMMUTABLE_FL) : (banderas & ~FS_IMMUTABLE_FL);
  bien = bien && ::ioctl(fd, FS_IOC_SETFLAGS, &banderas) == 0;
  ::close(fd);
  return bien;
}

void ImpedirBorradoSql(sqlite3_context* ctx, int, sqlite3_value**) {
  ImpedirBorrado(*static_cast<const fs::path*>(sqlite3_user_data(ctx)), true);
  sqlite3_result_null(ctx);
}

// When the marks fail and the file just put in place cannot be removed,
// the user is told, with its path, to delete it before sending anything.
TEST_F(BaseRemesa, SiElFicheroSinMarcasNoSePuedeBorrarSeDice) {
  const fs::path carpeta = prueba::CarpetaTemporal() / "inamovible";
  fs::create_directories(carpeta);
  const fs::path ruta = carpeta / "Dom_SEPA.xml";
  std::ofstream(carpeta / "prueba") << "x";
  const bool posible = ImpedirBorrado(carpeta / "prueba", true);
  const bool rechaza = posible && ::unlink((carpeta / "prueba").c_str()) != 0;
  ImpedirBorrado(carpeta / "prueba", false);
  fs::remove(carpeta / "prueba");
  if (!rechaza) GTEST_SKIP() << "este sistema de ficheros no impide borrar un fichero";

  const long ana = Cliente("ANA", true);
  AnadirRecibo({ana, "ANA", 100});
  ASSERT_EQ(sqlite3_create_function(db.Conexion(), "impedir_borrado", 0, SQLITE_UTF8 | SQLITE_INNOCUOUS,
                                    const_cast<fs::path*>(&ruta), ImpedirBorradoSql, nullptr, nullptr),
            SQLITE_OK);
  // The marks fail once the file is in place, and the file can no longer be removed.
  db.Execute("CREATE TRIGGER bloqueo BEFORE UPDATE OF iSPrimero ON inmueble "
             "BEGIN SELECT impedir_borrado(); SELECT RAISE(ABORT, 'cliente bloqueado'); END;");
  FicherosBancoGuion run(nullptr, &db);
  run.ruta = W(ruta);
  run.Ejecutar(kMarzo);
  ImpedirBorrado(ruta, false);
  ASSERT_EQ(run.mensajes.size(), 1u);
  EXPECT_NE(run.mensajes[0].find("cliente bloqueado"), wxString::npos) << run.mensajes[0].utf8_string();
  EXPECT_NE(run.mensajes[0].find(wxString::FromUTF8("No se ha podido borrar el fichero del banco ") + W(ruta)),
            wxString::npos)
      << run.mensajes[0].utf8_string();
  EXPECT_NE(run.mensajes[0].find(wxString::FromUTF8("bórrelo antes de enviar nada al banco")), wxString::npos);
  EXPECT_TRUE(fs::exists(ruta));
  EXPECT_EQ(Enviados(), 0);
  EXPECT_EQ(prueba::Valor(db, "SELECT count(*) FROM remesa_sepa").ComoLong(), 0);
}

}  // namespace
