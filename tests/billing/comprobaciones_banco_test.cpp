// What a bank checks, checked by the bank-file run before the bank does: the
// run of "Ficheros Banco" on a real database file made for each case, the
// SEPA file it writes read back (and validated against the repository's
// schema), and the receipts read back from the database file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <wx/choice.h>
#include <wx/textctrl.h>

#include "bank/comprobacion_sepa.h"
#include "bank/esquema_sepa.h"
#include "billing/dia_cobro.h"
#include "billing/facturacion_banco_dlg.h"
#include "billing/ficheros_banco.h"
#include "consulta_prueba.h"
#include "db/esquema.h"
#include "entorno_prueba.h"
#include "guion_ficheros_banco.h"
#include "prueba_dlg.h"
#include "tablas_prueba.h"
#include "valores_prueba.h"
#include "xpath_sepa.h"

namespace {

namespace fs = std::filesystem;
using prueba::U;
using prueba::W;

const COleDateTime kMarzo(2024, 3, 1, 0, 0, 0);
const char* const kEmisor = "ALQUILERES NORTE";
// The Spanish account every receipt has unless the case gives another.
const char* const kCuentaEspanola = "ES6000491500051234567892";

std::string ErrorEsquema(const fs::path& fichero) {
  return ValidarFicheroContraEsquema(W(fichero), wxString::FromUTF8(BRINDEL_DATA_DIR) + "/pain.008.001.02.xsd")
      .utf8_string();
}

// A business in a database file of its own: its issuer, then the clients and
// receipts a case puts in.
class Negocio {
 public:
  struct Recibo {
    wxString nombre = "ANA";
    wxString iban = kCuentaEspanola;  // split into the receipt's five account columns
    wxString bic;
    bool primero = false;
    long cliente = 0;  // 0: a client of its own
    COleDateTime fecha = kMarzo;
    wxString direccion = "MAYOR 7", piso, localidad = "MADRID";
  };

  explicit Negocio(const char* fichero, const char* nif = "B12345674", const char* bic = "CAIXESBBXXX",
                   const char* nombreEmisor = kEmisor)
      : m_emisor(U(nombreEmisor)) {
    m_ruta = prueba::CarpetaTemporal() / fichero;
    m_db.Create(W(m_ruta));
    EXPECT_TRUE(prueba::CrearTablasSinErrores(&m_db));
    m_db.Execute(
        "INSERT INTO propietario (nombre, documento_numero, via, direccion, cp, localidad, banco, sucursal, dc, "
        "ccc, bic, sufijo) VALUES (?, ?, 'CALLE', 'MAYOR 5', '28001', 'MADRID', '2100', '0418', '45', '0200051332', "
        "?, 3)",
        {COleVariant(m_emisor), COleVariant(nif), COleVariant(bic)});
  }

  long Cliente(const wxString& nombre) {
    m_db.Execute("INSERT INTO inmueble (nom_arrendatario, arrendador, iSPrimero) VALUES (?, ?, 1)",
                 {COleVariant(nombre), COleVariant(m_emisor)});
    return static_cast<long>(m_db.UltimaClaveInsertada());
  }

  long Anadir(const Recibo& r) {
    const long cliente = r.cliente ? r.cliente : Cliente(r.nombre);
    const wxString& c = r.iban;
    m_db.Execute(
        "INSERT INTO recibo (ref_inmueble, codref, arrendador, nom_arrendatario, fecha_facturacion, renta, "
        "is_recibo_banco, iban, banco, sucursal, dc, ccc, bic, estado, iSPrimero, direccion, piso, localidad, "
        "doc_arrendatario_num, tipoPersona) VALUES (?, ?, ?, ?, ?, 500000, 1, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, "
        "'12345678Z', 1)",
        {COleVariant(cliente), COleVariant(wxString::Format("MANDATO-%ld", cliente)), COleVariant(m_emisor),
         COleVariant(r.nombre), COleVariant(r.fecha), COleVariant(c.Left(4)), COleVariant(c.Mid(4, 4)),
         COleVariant(c.Mid(8, 4)), COleVariant(c.Mid(12, 2)), COleVariant(c.Mid(14)), COleVariant(r.bic),
         COleVariant(r.primero), COleVariant(r.direccion), COleVariant(r.piso), COleVariant(r.localidad)});
    return static_cast<long>(m_db.UltimaClaveInsertada());
  }

  COleVariant Valor(const wxString& sql, const std::vector<COleVariant>& parametros = {}) {
    return prueba::Valor(m_db, sql, parametros);
  }
  long Estado(long recibo) {
    return Valor("SELECT estado FROM recibo WHERE ref=?", {COleVariant(recibo)}).ComoLong();
  }
  CDaoDatabase* Db() { return &m_db; }
  fs::path Carpeta() const { return m_ruta.parent_path(); }
  const wxString& NombreEmisor() const { return m_emisor; }

 private:
  wxString m_emisor;
  fs::path m_ruta;
  CDaoDatabase m_db;
};

// The run on a business's file, the user's part scripted: every receipt
// kept in the review but those of `fuera`, going on without the receipts
// left out, the file written beside the business's, no listing.
class Remesa : public prueba::GuionFicherosBanco {
 public:
  Remesa(Negocio& negocio, const std::string& fichero) : GuionFicherosBanco(nullptr, negocio.Db()) {
    ruta = W(negocio.Carpeta() / fichero);
    emisor = negocio.NombreEmisor();
    copias = 0;
  }
  fs::path Fichero() const { return fs::path(ruta.utf8_string()); }
};

bool Generado(const Remesa& run) {
  return run.mensajes.size() == 1 && run.mensajes[0].StartsWith("Fichero del banco generado en:");
}

// The debit of a debtor's name in the file.
std::string Adeudo(const char* nombre) { return "//p:DrctDbtTxInf[p:Dbtr/p:Nm='" + std::string(nombre) + "']"; }

// The issuer's tax number makes the creditor identifier: a file is written
// only for a Spanish NIF, NIE or CIF, and a wrong one stops the run before
// the review, naming the issuer and what is wrong; nothing is written or
// marked.
TEST(ComprobacionesBanco, ElNifDelEmisorEsUnNifEspanol) {
  const struct {
    const char* nif;
    const char* motivo;        // empty: the file is written
    const char* identificador;  // the creditor identifier it carries
  } casos[] = {
      {"B12345674", "", "ES11003B12345674"},
      {"12345678Z", "", "ES5800312345678Z"},
      {"X1234567L", "", "ES59003X1234567L"},
      {"B12345678", "el carácter de control (8) no corresponde al número", ""},
      {"FR12345678901", "tiene 13 letras y cifras, y un NIF, NIE o CIF español tiene 9", ""},
      {"12345678A", "la letra de control (A) no corresponde al número", ""},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nif);
    Negocio negocio(("nif" + std::to_string(++n) + ".lmb").c_str(), c.nif);
    const long recibo = negocio.Anadir({});
    Remesa run(negocio, "nif" + std::to_string(n) + ".xml");
    run.Ejecutar(kMarzo);
    if (*c.motivo) {
      EXPECT_EQ(run.mensajes,
                std::vector<wxString>{wxString::Format(
                    U("El NIF del emisor %s (%s) no es un NIF, NIE ni CIF español válido: %s. El identificador de "
                      "acreedor del fichero se calcula con él y el banco lo rechazaría; corríjalo en los datos del "
                      "emisor."),
                    kEmisor, c.nif, U(c.motivo))});
      EXPECT_FALSE(run.revisada);
      EXPECT_FALSE(fs::exists(run.Fichero()));
      EXPECT_EQ(negocio.Estado(recibo), 0);
      continue;
    }
    ASSERT_TRUE(Generado(run)) << (run.mensajes.empty() ? "" : run.mensajes[0].utf8_string());
    EXPECT_EQ(ErrorEsquema(run.Fichero()), "");
    const prueba::XmlLeido xml(run.Fichero());
    EXPECT_EQ(xml.Texto("//p:GrpHdr/p:InitgPty/p:Id/p:OrgId/p:Othr/p:Id"), c.identificador);
    EXPECT_EQ(xml.Texto("//p:CdtrSchmeId/p:Id/p:PrvtId/p:Othr/p:Id"), c.identificador);
    EXPECT_TRUE(ValidarIdentificadorAcreedor(c.identificador));
    EXPECT_EQ(negocio.Estado(recibo), 2);
  }
}

// Accounts of other SEPA countries that the receipts' account columns hold
// (24 characters): those whose national check digits are right go; those
// typed wrong (two digits swapped, the ISO check digits worked out again)
// stay out with that reason and unmarked, as does an account of another
// length than its country's. Where a country has no national rule, nothing
// is refused.
TEST(ComprobacionesBanco, DigitosDeControlNacionales) {
  const struct {
    const char* nombre;
    const char* iban;
    const char* motivo;  // empty: in the file
  } casos[] = {
      {"CHECA", "CZ6508000000192000145399", ""},
      {"CHECA MAL", "CZ3508000000192000145939",
       "los dígitos de control nacionales de la cuenta bancaria (CZ) no son correctos"},
      {"ESLOVACA", "SK3112000000198742637541", ""},
      {"ESLOVACA MAL", "SK3612000000198742637451",
       "los dígitos de control nacionales de la cuenta bancaria (SK) no son correctos"},
      {"CHECA PREFIJO MAL", "CZ6308000000912000145399",
       "los dígitos de control nacionales de la cuenta bancaria (CZ) no son correctos"},
      {"ANDORRANA", "AD1200012030200359100100", ""},
      {"SUECA", "SE4550000000058398257466", ""},
      {"SUECA OTRA", "SE3550000000058398257646", ""},
      {"ESPANOLA MAL", "ES8821000418450200053132", "la cuenta bancaria (IBAN) no es correcta"},
      {"ALEMANA LARGA", "DE7137040044053201300001",
       "la cuenta bancaria (IBAN) tiene 24 caracteres y las de su país (DE) tienen 22"},
  };
  Negocio negocio("nacionales.lmb");
  std::vector<long> recibos;
  for (const auto& c : casos) {
    Negocio::Recibo r;
    r.nombre = c.nombre;
    r.iban = c.iban;
    recibos.push_back(negocio.Anadir(r));
  }
  Remesa run(negocio, "nacionales.xml");
  run.Ejecutar(kMarzo);
  ASSERT_TRUE(Generado(run));
  EXPECT_EQ(ErrorEsquema(run.Fichero()), "");
  const prueba::XmlLeido xml(run.Fichero());
  for (size_t i = 0; i < std::size(casos); ++i) {
    const auto& c = casos[i];
    SCOPED_TRACE(c.nombre);
    const bool dentro = !*c.motivo;
    EXPECT_EQ(xml.Textos(Adeudo(c.nombre) + "/p:DbtrAcct/p:Id/p:IBAN"),
              dentro ? std::vector<std::string>{c.iban} : std::vector<std::string>{});
    EXPECT_EQ(negocio.Estado(recibos[i]), dentro ? 2 : 0);
    if (!dentro) {
      EXPECT_NE(run.textoExcluidos.find(U(c.nombre) + " (50,00): " + U(c.motivo) + "."), wxString::npos)
          << run.textoExcluidos.utf8_string();
    }
  }
}

// One form of each BIC: a BIC of 8 stored by an older version (on the
// issuer, on a client's receipt) goes into the file as its 11, as the
// register's BIC of a receipt without one does; the upgrade of the file
// then stores the 11.
TEST(ComprobacionesBanco, UnaSolaFormaDeCadaBic) {
  Negocio negocio("bic.lmb", "B12345674", "CAIXESBB");
  const struct {
    const char* nombre;
    const char* bic;
    const char* enElFichero;
  } casos[] = {
      {"OCHO", "BSCHESMM", "BSCHESMMXXX"},
      {"ONCE", "BSCHESMMXXX", "BSCHESMMXXX"},
      {"SUCURSAL", "BSCHESMM500", "BSCHESMM500"},
      {"REGISTRO", "", "BSCHESMMXXX"},
  };
  for (const auto& c : casos) {
    Negocio::Recibo r;
    r.nombre = c.nombre;
    r.bic = c.bic;
    negocio.Anadir(r);
  }
  Remesa run(negocio, "bic.xml");
  run.Ejecutar(kMarzo);
  ASSERT_TRUE(Generado(run));
  EXPECT_EQ(ErrorEsquema(run.Fichero()), "");
  const prueba::XmlLeido xml(run.Fichero());
  EXPECT_EQ(xml.Textos("//p:CdtrAgt/p:FinInstnId/p:BIC"), std::vector<std::string>{"CAIXESBBXXX"});
  for (const auto& c : casos)
    EXPECT_EQ(xml.Texto(Adeudo(c.nombre) + "/p:DbtrAgt/p:FinInstnId/p:BIC"), c.enElFichero) << c.nombre;

  // The file, as an older version left it, upgraded as an open does.
  negocio.Db()->Execute("PRAGMA user_version=2;");
  ErroresBase errores;
  ActualizarTablas(negocio.Db(), errores);
  EXPECT_TRUE(errores.empty());
  EXPECT_EQ(negocio.Valor("SELECT bic FROM propietario").ComoTexto(), "CAIXESBBXXX");
  EXPECT_EQ(negocio.Valor("SELECT group_concat(bic, ',') FROM (SELECT bic FROM recibo ORDER BY ref)").ComoTexto(),
            "BSCHESMMXXX,BSCHESMMXXX,BSCHESMM500,");
}

// The collection date and the days banks do not collect: the date the run
// proposes for a month passes over them (Easter Monday 2034-04-10 among
// them), and a date typed on one is taken after a warning that names the
// day the bank will collect. The file asks for the date taken, and the
// receipts carry it.
TEST(ComprobacionesBanco, DiasEnQueLosBancosNoCobran) {
  REQUIERE_PANTALLA();
  const struct {
    COleDateTime mes, hoy;
    int diaTecleado;  // 0: the proposal is taken
    COleDateTime cobro;
    bool aviso;
  } casos[] = {
      {COleDateTime(2034, 4, 1, 0, 0, 0), COleDateTime(2034, 3, 20, 0, 0, 0), 0, COleDateTime(2034, 4, 11, 0, 0, 0),
       false},
      {COleDateTime(2024, 3, 1, 0, 0, 0), COleDateTime(2024, 3, 28, 0, 0, 0), 0, COleDateTime(2024, 4, 2, 0, 0, 0),
       false},
      {COleDateTime(2034, 12, 1, 0, 0, 0), COleDateTime(2034, 11, 20, 0, 0, 0), 25,
       COleDateTime(2034, 12, 25, 0, 0, 0), true},
      {COleDateTime(2024, 3, 1, 0, 0, 0), COleDateTime(2024, 3, 1, 0, 0, 0), 10, COleDateTime(2024, 3, 10, 0, 0, 0),
       true},
      {COleDateTime(2024, 3, 1, 0, 0, 0), COleDateTime(2024, 3, 1, 0, 0, 0), 12, COleDateTime(2024, 3, 12, 0, 0, 0),
       false},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cobro.FormatoIso().utf8_string());
    Negocio negocio(("fecha" + std::to_string(++n) + ".lmb").c_str());
    Negocio::Recibo r;
    r.fecha = c.mes;
    const long recibo = negocio.Anadir(r);
    Remesa run(negocio, "fecha.xml");
    run.dialogoReal = true;
    run.hoy = c.hoy;
    auto guion = ExpectGuion<CFacturacionBancoDlg>([&c](CFacturacionBancoDlg* d) {
      if (c.diaTecleado) d->DiaCobro()->ChangeValue(wxString::Format("%d", c.diaTecleado));
      PulsarBoton(d, wxID_OK);
    });
    if (c.aviso) {
      wxTEST_DIALOG(run.Ejecutar(c.mes), guion, ExpectMensaje(AvisoFechaCobro(c.cobro)));
    } else {
      wxTEST_DIALOG(run.Ejecutar(c.mes), guion);
    }
    ASSERT_TRUE(Generado(run));
    EXPECT_EQ(ErrorEsquema(run.Fichero()), "");
    EXPECT_EQ(prueba::TextoXPath(run.Fichero(), "//p:PmtInf/p:ReqdColltnDt"), c.cobro.FormatoIso().Left(10));
    EXPECT_EQ(negocio.Valor("SELECT fecha_cobro FROM recibo WHERE ref=?", {COleVariant(recibo)}).ComoFecha(),
              c.cobro);
  }
}

// Names and addresses in the SEPA set: letters of other languages become
// their nearest Latin letters as Spanish ones do, and no name or address
// line ends in blanks; the issuer's as the debtors'.
TEST(ComprobacionesBanco, NombresEnElJuegoSepa) {
  Negocio negocio("nombres.lmb", "B12345674", "CAIXESBBXXX", "ALQUILERES NORTE &");
  negocio.Db()->Execute("UPDATE propietario SET localidad='MADRID  '");
  const struct {
    const char* nombre;
    const char* direccion;
    const char* piso;
    const char* localidad;
    const char* enElFichero;
    std::vector<std::string> lineas;
  } casos[] = {
      {"Søren Kierkegård", "Østergade 5", "", "Århus", "Soren Kierkegard", {"Ostergade 5", " Arhus"}},
      {"Weiß & ", "Straße 1", "2º", "Köln", "Weiss", {"Strasse 1 2", " Koln"}},
      {"Łukasz Żółć", "ul. Długa 3  ", "", "", "Lukasz Zolc", {"ul. Dluga 3"}},
      {"Œdipe Lætitia", "", "", "", "OEdipe Laetitia", {}},
      {"Muñoz Ibáñez", "CALLE ESPAÑA", "", "", "Munoz Ibanez", {"CALLE ESPANA"}},
  };
  for (const auto& c : casos) {
    Negocio::Recibo r;
    r.nombre = U(c.nombre);
    r.direccion = U(c.direccion);
    r.piso = U(c.piso);
    r.localidad = U(c.localidad);
    negocio.Anadir(r);
  }
  Remesa run(negocio, "nombres.xml");
  run.Ejecutar(kMarzo);
  ASSERT_TRUE(Generado(run));
  EXPECT_EQ(ErrorEsquema(run.Fichero()), "");
  const prueba::XmlLeido xml(run.Fichero());
  EXPECT_EQ(xml.Texto("//p:GrpHdr/p:InitgPty/p:Nm"), "ALQUILERES NORTE");
  EXPECT_EQ(xml.Texto("//p:Cdtr/p:Nm"), "ALQUILERES NORTE");
  EXPECT_EQ(xml.Texto("//p:Cdtr/p:PstlAdr/p:AdrLine"), "CALLE MAYOR 5 28001 MADRID");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(xml.Textos(Adeudo(c.enElFichero) + "/p:Dbtr/p:PstlAdr/p:AdrLine"), c.lineas);
  }
  for (const std::string& texto : xml.Textos("//p:Nm | //p:AdrLine")) EXPECT_NE(texto.back(), ' ') << texto;
  EXPECT_EQ(negocio.Valor("SELECT count(*) FROM recibo WHERE estado=2").ComoLong(),
            static_cast<long>(std::size(casos)));
}

// A client's two first debits in one file: the earlier goes as FRST, the
// later in the recurring batch, and once the file is in place the later
// one is no longer a first debit. Sent again alone, each goes as it went.
TEST(ComprobacionesBanco, UnPrimerAdeudoMovidoARecurrenteDejaDeSerPrimero) {
  Negocio negocio("primeros.lmb");
  const long ana = negocio.Cliente("ANA");
  Negocio::Recibo r;
  r.cliente = ana;
  r.primero = true;
  const long primero = negocio.Anadir(r);
  r.nombre = "ANA BIS";
  const long segundo = negocio.Anadir(r);

  Remesa run(negocio, "primeros.xml");
  run.Ejecutar(kMarzo);
  ASSERT_TRUE(Generado(run));
  EXPECT_EQ(ErrorEsquema(run.Fichero()), "");
  EXPECT_EQ(prueba::TextoXPath(run.Fichero(), Adeudo("ANA") + "/../p:PmtTpInf/p:SeqTp"), "FRST");
  EXPECT_EQ(prueba::TextoXPath(run.Fichero(), Adeudo("ANA BIS") + "/../p:PmtTpInf/p:SeqTp"), "RCUR");
  auto esPrimero = [&negocio](long ref) {
    return negocio.Valor("SELECT iSPrimero FROM recibo WHERE ref=?", {COleVariant(ref)}).ComoBool();
  };
  EXPECT_TRUE(esPrimero(primero));
  EXPECT_FALSE(esPrimero(segundo));

  const struct {
    long reenviado, apartado;
    const char* nombre;
    const char* secuencia;
  } casos[] = {{segundo, primero, "ANA BIS", "RCUR"}, {primero, segundo, "ANA", "FRST"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Remesa otra(negocio, "otra.xml");
    otra.fuera = {c.apartado};
    otra.Ejecutar(kMarzo);
    ASSERT_TRUE(Generado(otra));
    EXPECT_EQ(ErrorEsquema(otra.Fichero()), "");
    EXPECT_EQ(prueba::TextoXPath(otra.Fichero(), "//p:PmtTpInf/p:SeqTp"), c.secuencia);
    EXPECT_EQ(prueba::TextoXPath(otra.Fichero(), "//p:Dbtr/p:Nm"), c.nombre);
  }
}

}  // namespace
