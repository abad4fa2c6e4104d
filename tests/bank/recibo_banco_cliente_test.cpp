// The direct-debit file of one client, from the client row of a real
// database file: the receipt dialog driven as a user would, the file named,
// written and read back, the paper receipt and the listing printed to PDF.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/validacion_campos.h"
#include "dialogos/avisos.h"
#include "bank/inmueble_recibo_banco_dlg.h"
#include "bank/recibo_banco_cliente.h"
#include "base_prueba.h"
#include "dialogos/copias_listado_dlg.h"
#include "db/inmueble_set.h"
#include "db/propietario_set.h"
#include "prueba_dlg.h"
#include "medidas_pdf.h"
#include "salida_importe_prueba.h"
#include "platform/impresion/trabajo_impresion.h"
#include "platform/registro.h"
#include "valores_prueba.h"

namespace fs = std::filesystem;

namespace {

using prueba::U;
using prueba::W;

// A text that does not parse marks the test as failed but still returns the value, so the caller
// goes on with whatever the currency holds.
COleCurrency Euros(const char* texto) {
  COleCurrency c;
  EXPECT_TRUE(c.ParseCurrency(texto)) << texto;
  return c;
}

// Positions count from 1 and both ends are included, as record layouts are usually written:
// Campo(r, 5, 22) takes 18 characters from index 4. A record shorter than `desde - 1` makes substr
// throw.
std::string Campo(const std::string& registro, int desde, int hasta) {
  return registro.substr(static_cast<size_t>(desde - 1), static_cast<size_t>(hasta - desde + 1));
}

// Each record is 162 characters followed by 2 separator characters, hence the step of 164. The
// separators are dropped, and their content is not checked here. The last record needs none after
// it, since substr stops at the end of the text.
std::vector<std::string> Registros(const std::string& fichero) {
  std::vector<std::string> r;
  for (size_t desde = 0; desde < fichero.size(); desde += 164) r.push_back(fichero.substr(desde, 162));
  return r;
}

// The save form of the bank file, checked and answered with a path.
class ExpectGuardarComo : public wxExpectModalBase<wxFileDialog, ExpectGuardarComo> {
 public:
  // The path is given without the ".pr1" extension, so the test can see that the program adds it.
  explicit ExpectGuardarComo(const fs::path& ruta) : m_ruta(W(ruta)) {}

 protected:
  // Runs in place of showing the file dialog. The checks come first because the answer closes the
  // matter: the flags, the proposed name and the filter are those the program set, not ones
  // changed by the test.
  int OnInvoked(wxFileDialog* dlg) const override {
    EXPECT_TRUE(dlg->HasFlag(wxFD_SAVE));
    EXPECT_FALSE(dlg->HasFlag(wxFD_OVERWRITE_PROMPT)) << "the program asks, No by default";
    EXPECT_EQ(dlg->GetFilename(), "DomBancoF19.pr1");
    EXPECT_EQ(dlg->GetWildcard(), "Facturaciones Cuaderno Folleto 19 (*.pr1)|*.pr1");
    return ResponderRuta(dlg, m_ruta);
  }

 private:
  wxString m_ruta;
};

// Gives each test a database with two issuers and one client. The first issuer exists only to be
// the wrong one: the client row names the second, so a test can tell which of the two the code
// took.
class ReciboBancoCliente : public ::testing::Test {
 protected:
  // Runs before each test, after the members are built, so `base` is already open here.
  void SetUp() override {
    // Every notice is set back to 1, so that a setting left by another test cannot change which
    // dialogs appear; an unforeseen one would upset the expected sequence.
    for (int n = 0; n < CAvisos::kNumeroAvisos; ++n)
      EscribirRegistroEntero("Avisos", CAvisos::ObtenerClave(n), 1);
    // The suffix is read back as three digits: 3 appears as "003" in the file and in the listing.
    EscribirRegistroEntero("Recibo", "iSufijo", 3);
    // Inserted first on purpose: its document is what the receipt dialog shows, while the file
    // must carry the issuer named by the client row.
    base.Ejecutar(
        "INSERT INTO propietario (nombre, documento_tipo, documento_numero, banco, sucursal, dc, ccc) "
        "VALUES ('OTRO EMISOR', 'NIF', '00000001R', '0001', '0002', '03', '0000000004')");
    // The document is stored with its hyphen and dots. The file carries it without them,
    // B12345678, and the listing prints it as stored.
    base.Ejecutar(
        "INSERT INTO propietario (nombre, documento_tipo, documento_numero, banco, sucursal, dc, ccc) "
        "VALUES (?, 'CIF', 'B-12.345.678', '2100', '0418', '45', '0200051332')",
        {COleVariant(U("FINCAS PEÑA SL"))});
    // The amounts add up to 570: 500 of rent, 105 and -95 of taxes and 60 for GARAJE. The
    // withholding is stored with its sign, so the total is a plain sum. `arrendador` holds the
    // name of the second issuer, and that name is the only link between both rows.
    base.Ejecutar(
        "INSERT INTO inmueble (nom_arrendatario, codref, via, direccion, piso, arrendador, "
        "doc_arrendatario_tipo, doc_arrendatario_num, banco, sucursal, dc, ccc, renta, iva, irpf, "
        "otro_importe1, otro_concepto1, concepto) "
        "VALUES (?, 'CLI-7', 'CALLE', 'MAYOR 5', '2B', ?, 'NIF', '12345678Z', '0049', '1500', '05', "
        "'1234567892', ?, ?, ?, ?, 'GARAJE', 'ALQUILER')",
        {COleVariant(U("JOSÉ NÚÑEZ")), COleVariant(U("FINCAS PEÑA SL")), COleVariant(Euros("500")),
         COleVariant(Euros("105")), COleVariant(Euros("-95")), COleVariant(Euros("60"))});
    // The database assigns the key, so it is read back; the row just inserted has the highest one.
    ref = base.Valor("SELECT max(ref) FROM inmueble").ComoLong();
  }

  // GoogleTest builds a new fixture object for each test, so changes made to the rows in one test
  // are made through that test's own member.
  prueba::BasePrueba base{"remesa.lmb"};
  long ref = 0;
};

}  // namespace

// What the dialog starts with: the client row as it stands, number 0, the
// dates of today, the issuer's document of the first issuer row.
TEST_F(ReciboBancoCliente, DatosDelCliente) {
  CInmuebleSet cliente(base.Db(), "SELECT * FROM inmueble WHERE ref = ?", {COleVariant(ref)});
  CPropietarioSet emisores(base.Db());
  const COleDateTime ahora(2024, 3, 5, 10, 0, 0);
  // The time is passed in, which lets the test compare both dates exactly; the command itself,
  // further down, uses the current date.
  const DatosReciboBanco d = DatosReciboDeCliente(cliente, DocumentoPrimerEmisor(emisores), ahora);
  EXPECT_EQ(d.ref, ref);
  EXPECT_EQ(d.codref, "CLI-7");
  EXPECT_EQ(d.direccion, "CALLE MAYOR 5");
  // The issuer's document has the number before the type, the reverse of the client's "NIF
  // 12345678Z" checked below.
  EXPECT_EQ(d.documento_emisor, "00000001R NIF");
  EXPECT_EQ(d.nom_arrendatario, U("JOSÉ NÚÑEZ"));
  EXPECT_EQ(d.fecha_emision, ahora);
  EXPECT_EQ(d.fecha_cobro, ahora);
  EXPECT_EQ(d.numero_recibo, 0);
  // 500 + 105 - 95 + 60 = 570.
  EXPECT_EQ(TotalReciboBanco(d), Euros("570"));
  EXPECT_TRUE(d.concepto_renta.empty() && d.impuesto1.empty() && d.impuesto2.empty());

  const ValoresReciboBanco v = ValoresDeReciboBanco(d);
  EXPECT_EQ(v.documento, "NIF 12345678Z");
  // 105 is 21% of the rent of 500. The label of the other tax carries no percentage, though -95
  // would be 19%.
  EXPECT_EQ(v.impuesto1, "IVA 21%");
  EXPECT_EQ(v.impuesto2, "- IRPF");
  EXPECT_EQ(v.total, Euros("570"));
}

// Each amount is checked as the focus leaves it, named as the dialog shows
// it: the first row by its label, the others by number, the taxes by the
// name beside them.
TEST_F(ReciboBancoCliente, CadaImporteSeCompruebaAlSalir) {
  REQUIERE_PANTALLA();
  CInmuebleSet cliente(base.Db(), "SELECT * FROM inmueble WHERE ref = ?", {COleVariant(ref)});
  CPropietarioSet emisores(base.Db());
  CInmuebleReciboBancoDlg_2 dlg(
      nullptr, DatosReciboDeCliente(cliente, DocumentoPrimerEmisor(emisores), COleDateTime(2024, 3, 5, 10, 0, 0)));
  int r = 0;
  // DoModal blocks until the dialog closes, so the steps are handed over as a script that runs
  // once the dialog is up. The return value is kept in `r` to be checked after the macro.
  wxTEST_DIALOG(r = dlg.DoModal(), ExpectGuion<CInmuebleReciboBancoDlg_2>([](CInmuebleReciboBancoDlg_2* d) {
                  // The names are those the error message must use, which differ from the
                  // identifiers: the first extra amount is "Importe 2" because the rent counts as
                  // row 1.
                  const struct {
                    int campo;
                    const char* nombre;
                  } casos[] = {{IDC_RBANCO_RENTA, "Renta mes en curso"},
                               {IDC_RBANCO_OTRO_IMPORTE1, "Importe 2"},
                               {IDC_RBANCO_IVA, "IVA 21%"},
                               {IDC_RBANCO_IRPF, "- IRPF"}};
                  for (const auto& c : casos) {
                    SCOPED_TRACE(c.nombre);
                    // The concept field is handed over as another control of the dialog, and the
                    // button as the one that generates the file.
                    ComprobarSalidaDeImporte(d, d->Campo(c.campo), d->Campo(IDC_RBANCO_OTRO_CONCEPTO1),
                                             U(c.nombre), IDC_RBANCO_GENERAR_FICHERO);
                    // Leaves a readable amount behind, so the field just tried cannot raise its
                    // own message while the next one is being checked.
                    d->Campo(c.campo)->SetValue("1,00");
                  }
                  // The script has to close the dialog itself, or DoModal would never return.
                  PulsarBoton(d, wxID_CANCEL);
                }));
  EXPECT_EQ(r, wxID_CANCEL);
}

// The whole command as the user goes through it: the amounts and the number
// changed, the receipt printed on paper, a total of zero refused, the file
// generated, named and written, and its listing printed.
TEST_F(ReciboBancoCliente, GeneraElFicheroEImprimeElListado) {
  REQUIERE_PANTALLA();
  const fs::path recibo = prueba::CarpetaTemporal() / "recibo.pdf";
  const fs::path listado = prueba::CarpetaTemporal() / "listado.pdf";
  const fs::path fichero = prueba::CarpetaTemporal() / "remesa";  // ".pr1" is added
  CInmuebleSet cliente(base.Db(), "SELECT * FROM inmueble WHERE ref = ?", {COleVariant(ref)});

  // The expectations are met in the order given: receipt dialog, save dialog, copies dialog. A
  // missing dialog, or another in its place, fails the test. Messages raised inside the first
  // script are taken by nested expectations, so they do not use up this list.
  wxTEST_DIALOG(
      GenerarReciboBancoCliente(base.Db(), cliente),
      ExpectGuion<CInmuebleReciboBancoDlg_2>([&](CInmuebleReciboBancoDlg_2* dlg) {
        EXPECT_EQ(dlg->GetTitle(), "Recibo");
        EXPECT_EQ(dlg->Campo(IDC_RBANCO_NUMERO)->GetValue(), "0");
        EXPECT_EQ(dlg->Campo(IDC_RBANCO_TOTAL)->GetValue(), "570");
        EXPECT_EQ(dlg->Campo(IDC_RBANCO_OTRO_CONCEPTO1)->GetValue(), "GARAJE");
        EXPECT_EQ(dlg->Campo(IDC_RBANCO_DIRECCION)->GetValue(), "CALLE MAYOR 5");
        EXPECT_FALSE(dlg->Campo(IDC_RBANCO_CUENTA)->IsEditable());
        EXPECT_EQ(dlg->Campo(IDC_RBANCO_FECHA_EMISION)->GetValue(),
                  COleDateTime::GetCurrentTime().Format(VAR_DATEVALUEONLY));

        // The number ends up in the file beside the client's key, as "/42".
        dlg->Campo(IDC_RBANCO_NUMERO)->SetValue("42");
        // Fixed dates replace today's, so the file and the listing can be compared with constant
        // text. The two differ, which shows that neither is used in place of the other.
        dlg->Campo(IDC_RBANCO_FECHA_EMISION)->SetValue(COleDateTime(2024, 3, 5, 0, 0, 0).Format());
        dlg->Campo(IDC_RBANCO_FECHA_COBRO)->SetValue(COleDateTime(2024, 3, 8, 0, 0, 0).Format());
        // The field is emptied first so that the typed text is all it holds.
        dlg->Campo(IDC_RBANCO_OTRO_CONCEPTO2)->SetValue("");
        // Typed key by key instead of set, because the change to capitals is part of what is being
        // checked.
        Teclear(dlg->Campo(IDC_RBANCO_OTRO_CONCEPTO2), U("limpieza"));
        EXPECT_EQ(dlg->Campo(IDC_RBANCO_OTRO_CONCEPTO2)->GetValue(), "LIMPIEZA");
        // Raises the total from 570 to 582,50, the amount looked for in the file and in the
        // listing.
        dlg->Campo(IDC_RBANCO_OTRO_IMPORTE2)->SetValue("12,50");

        // The receipt on paper, with the values shown.
        FijarImpresoraPdf(W(recibo));
        PulsarBoton(dlg, IDC_RBANCO_IMPRIMIR);
        // The empty name ends the redirection, so a later print cannot overwrite the receipt PDF.
        FijarImpresoraPdf(wxString());
        EXPECT_TRUE(dlg->IsShown());

        // An amount that does not read, then a total of zero: refused, the
        // dialog stays.
        dlg->Campo(IDC_RBANCO_IVA)->SetValue("diez");
        wxTEST_DIALOG(PulsarBoton(dlg, IDC_RBANCO_GENERAR_FICHERO), ExpectMensaje(validacion::MensajeImporte("IVA 21%")));
        // The tax must be readable again before the next try, or its message would come up and the
        // zero total would not be reached.
        dlg->Campo(IDC_RBANCO_IVA)->SetValue("105");
        // 500 + 60 + 12,50 + 105 - 677,50 = 0, so each amount is valid by itself and only the
        // total can be refused.
        dlg->Campo(IDC_RBANCO_IRPF)->SetValue("-677,5");
        wxTEST_DIALOG(PulsarBoton(dlg, IDC_RBANCO_GENERAR_FICHERO),
                      ExpectMensaje(U("El total del recibo es 0,00: sólo se puede domiciliar un recibo "
                                      "cuyo total sea mayor que cero.")));
        EXPECT_TRUE(dlg->IsShown());
        // With -95 back the total is 582,50 and the same button now leads on to the save dialog.
        dlg->Campo(IDC_RBANCO_IRPF)->SetValue("-95");
        PulsarBoton(dlg, IDC_RBANCO_GENERAR_FICHERO);
      }),
      ExpectGuardarComo(fichero),
      ExpectGuion<CInformeFacturacionDlg>([&](CInformeFacturacionDlg* c) {
        // Set only now, inside the copies dialog, so that the listing goes to its own PDF and not
        // to the one of the receipt.
        FijarImpresoraPdf(W(listado));
        c->Copias()->SetValue("1");
        PulsarBoton(c, wxID_OK);
      }));
  // Clears the redirection once the command has returned; the listing is printed after the copies
  // dialog closes, so clearing it in the script would be too early.
  FijarImpresoraPdf(wxString());

  // The file: the issuer of the client's row, the dialog's dates, number
  // and amounts, the suffix of the settings.
  const std::string texto = prueba::LeerFicheroBinario(fs::path(fichero.string() + ".pr1"));
  // Eleven records: 10 × 164 + 162 = 1802, the last one without separators. It is an ASSERT
  // because the lines below index up to r[10].
  ASSERT_EQ(texto.size(), 1802u);
  const std::vector<std::string> r = Registros(texto);
  // Nine characters of document, the suffix 003 and the issue date as ddmmyy.
  EXPECT_EQ(Campo(r[0], 5, 22), "B12345678003050324");
  // Ñ is the single byte D1, so the field keeps its 15 positions. The literal is split because the
  // following A is a hexadecimal digit and would otherwise be read as part of the escape.
  EXPECT_EQ(Campo(r[0], 29, 43), "FINCAS PE\xD1" "A SL ");
  EXPECT_EQ(Campo(r[1], 23, 28), "080324");
  EXPECT_EQ(Campo(r[1], 69, 88), "21000418450200051332");
  // Two fields of 12 positions filled with spaces: the client's code and the start of the name
  // field. The accented letters take one byte each here too.
  EXPECT_EQ(Campo(r[2], 17, 40), "CLI-7       JOS\xC9 N\xDA\xD1" "EZ  ");
  // The 20 digits of the account, then the amount in cents in 10 positions: 582,50 is 0000058250.
  EXPECT_EQ(Campo(r[2], 69, 98), "004915000512345678920000058250");
  // The key is filled with spaces to four positions before "/42", so a key of 1 gives "1   /42
  // ". The expected text can be built only for keys of up to four digits.
  EXPECT_EQ(Campo(r[2], 105, 114), std::to_string(ref) + std::string(4 - std::to_string(ref).size(), ' ') + "/42   ");
  EXPECT_EQ(Campo(r[3], 69, 108), "GARAJE" + std::string(34, ' '));
  // The amount of a concept takes the 40 positions after its name: 30 spaces, then "60,00" filled
  // to 10.
  EXPECT_EQ(Campo(r[3], 109, 148), std::string(30, ' ') + "60,00     ");
  // The second concept starts at position 29 of the next record, not at 69 like the first.
  EXPECT_EQ(Campo(r[4], 29, 68), "LIMPIEZA" + std::string(32, ' '));
  // The last record repeats the amount as the total, since the file holds a single debit.
  EXPECT_EQ(Campo(r[10], 89, 98), "0000058250");
  // Nothing stored: the client row keeps its amounts.
  EXPECT_EQ(base.Valor("SELECT otro_importe2 FROM inmueble WHERE ref = ?", {COleVariant(ref)}).ComoLong(), 0);
  // Neither printing nor generating the file may leave a receipt in the database.
  EXPECT_EQ(base.Contar("recibo"), 0);

  // Checks that the paper shows what was edited in the dialog: LIMPIEZA and 12,50 were never in
  // the client row.
  const std::string papel = prueba::PdfATexto(recibo);
  for (const char* esperado : {"JOSÉ NÚÑEZ", "LIMPIEZA", "12,50", "0049 1500 05 1234567892"})
    EXPECT_NE(papel.find(esperado), std::string::npos) << esperado << "\n" << papel;

  const std::string hoja = prueba::PdfATexto(listado);
  for (const char* esperado :
       {"LUMBRA DE RECIBOS FOLLETO 19", "Presentador: FINCAS PEÑA SL", "NIF/Sufijo= B-12.345.678 / 003",
        "Fecha Presentación 5/3/2024", "Fecha Facturación 8/3/2024", "Datos Bancarios 2100 0418 45 0200051332",
        "CLI-7", "JOSÉ NÚÑEZ", "582,50", "Total Número de Recibos:", "Página 1"})
    EXPECT_NE(hoja.find(esperado), std::string::npos) << esperado << "\n" << hoja;
}

// The accounts a bank would refuse, named as the file would carry them:
// the issuer's first, then the client's. Parts shorter than their field are
// filled with zeros as the file does.
TEST_F(ReciboBancoCliente, CuentasQueUnBancoRechazaria) {
  CInmuebleSet cliente(base.Db(), "SELECT * FROM inmueble WHERE ref = ?", {COleVariant(ref)});
  CPropietarioSet emisor(base.Db());
  // The lookup loads the issuer's row; the cases then change its members in memory only, and the
  // table is left alone.
  ASSERT_TRUE(emisor.BuscarPorNombre(U("FINCAS PEÑA SL")));
  const DatosReciboBanco buenos = DatosReciboDeCliente(cliente, wxString(), COleDateTime(2024, 3, 5, 0, 0, 0));
  struct Cuenta {
    const char *banco, *sucursal, *dc, *ccc;
  };
  // Both accounts have right control digits. For 1234567892 the weights 1, 2, 4, 8, 5, 10, 9, 7,
  // 3, 6 give 292; 292 mod 11 is 6, and 11 - 6 is the second digit, 5. The first digit covers bank
  // and branch in the same way.
  const Cuenta emisorBien{"2100", "0418", "45", "0200051332"};
  const Cuenta clienteBien{"0049", "1500", "05", "1234567892"};
  struct Caso {
    Cuenta delEmisor, delCliente;
    const char* motivo;
  };
  // Ends each refusal, so the table holds only the part that differs.
  const char* const fin = " No se ha generado el fichero.";
  // The second case has a short bank and control number, 49 and 5, accepted as 0049 and 05. In the
  // fourth both accounts are wrong and only the issuer's is told. "-5" and "12345678X2" have the
  // right length but are not all digits, and an account with every part empty has its own wording.
  const Caso casos[] = {
      {emisorBien, clienteBien, ""},
      {emisorBien, {"49", "1500", "5", "1234567892"}, ""},
      {{"2100", "0418", "44", "0200051332"}, clienteBien,
       "La cuenta bancaria del emisor FINCAS PEÑA SL, 2100 0418 44 0200051332, no es correcta."},
      {{"2100", "0418", "45", "0200051333"}, {"0049", "1500", "06", "1234567892"},
       "La cuenta bancaria del emisor FINCAS PEÑA SL, 2100 0418 45 0200051333, no es correcta."},
      {emisorBien, {"0049", "1500", "06", "1234567892"},
       "La cuenta bancaria del cliente JOSÉ NÚÑEZ, 0049 1500 06 1234567892, no es correcta."},
      {emisorBien, {"0049", "1500", "05", "12345678X2"},
       "La cuenta bancaria del cliente JOSÉ NÚÑEZ, 0049 1500 05 12345678X2, no es correcta."},
      {emisorBien, {"0049", "1500", "-5", "1234567892"},
       "La cuenta bancaria del cliente JOSÉ NÚÑEZ, 0049 1500 -5 1234567892, no es correcta."},
      {emisorBien, {"", "", "", ""}, "El cliente JOSÉ NÚÑEZ no tiene cuenta bancaria."},
      {{"", "", "", ""}, clienteBien, "El emisor FINCAS PEÑA SL no tiene cuenta bancaria."},
  };
  for (const Caso& c : casos) {
    emisor.m_banco = c.delEmisor.banco;
    emisor.m_sucursal = c.delEmisor.sucursal;
    emisor.m_dc = c.delEmisor.dc;
    emisor.m_ccc = c.delEmisor.ccc;
    // A fresh copy for each case, so nothing of the previous account remains.
    DatosReciboBanco d = buenos;
    d.banco = c.delCliente.banco;
    d.sucursal = c.delCliente.sucursal;
    d.dc = c.delCliente.dc;
    d.ccc = c.delCliente.ccc;
    // An empty reason means both accounts are accepted, and then the closing sentence must not
    // appear either.
    const wxString esperado = *c.motivo ? U(c.motivo) + fin : wxString();
    EXPECT_EQ(MotivoCuentasReciboBanco(emisor, d), esperado)
        << c.delEmisor.dc << " " << c.delCliente.banco << " " << c.delCliente.dc << " " << c.delCliente.ccc;
  }
}

// A wrong account of the client or of the issuer: told after "Generar
// Fichero", and no file is asked for or written.
TEST_F(ReciboBancoCliente, UnaCuentaMalaNoGeneraFichero) {
  REQUIERE_PANTALLA();
  struct Caso {
    const char* sql;
    const char* mensaje;
  };
  const Caso casos[] = {
      {"UPDATE inmueble SET dc = '06'",
       "La cuenta bancaria del cliente JOSÉ NÚÑEZ, 0049 1500 06 1234567892, no es correcta. No se ha generado el "
       "fichero."},
      {"UPDATE propietario SET dc = '44' WHERE banco = '2100'",
       "La cuenta bancaria del emisor FINCAS PEÑA SL, 2100 0418 44 0200051332, no es correcta. No se ha generado "
       "el fichero."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sql);
    // The changes add up: in the second round the client's account is still wrong, and the
    // issuer's message appears because the issuer is checked first.
    base.Ejecutar(c.sql);
    // Opened after the update, so that the row read has the changed account.
    CInmuebleSet cliente(base.Db(), "SELECT * FROM inmueble WHERE ref = ?", {COleVariant(ref)});
    // With no save dialog in the list, one that appeared would fail the test.
    wxTEST_DIALOG(GenerarReciboBancoCliente(base.Db(), cliente),
                  ExpectGuion<CInmuebleReciboBancoDlg_2>(
                      [](CInmuebleReciboBancoDlg_2* dlg) { PulsarBoton(dlg, IDC_RBANCO_GENERAR_FICHERO); }),
                  ExpectMensaje(U(c.mensaje)));
  }
  // Counted by extension, so a file written under any name in the temporary folder would be
  // noticed.
  int ficheros = 0;
  for (const auto& e : fs::directory_iterator(prueba::CarpetaTemporal()))
    if (e.path().extension() == ".pr1") ++ficheros;
  EXPECT_EQ(ficheros, 0);
}

// "Salir", or an issuer that is not in the issuer table: no file, nothing
// else asked.
TEST_F(ReciboBancoCliente, SinFichero) {
  REQUIERE_PANTALLA();
  CInmuebleSet cliente(base.Db(), "SELECT * FROM inmueble WHERE ref = ?", {COleVariant(ref)});
  // Leaving the dialog is the only step expected: no message and no request for a file name.
  wxTEST_DIALOG(GenerarReciboBancoCliente(base.Db(), cliente),
                ExpectGuion<CInmuebleReciboBancoDlg_2>(
                    [](CInmuebleReciboBancoDlg_2* dlg) { PulsarBoton(dlg, wxID_CANCEL); }));

  // The name matches no issuer row. The dialog still opens, as it takes its document from the
  // first issuer, and the failure shows only when the file is requested.
  base.Ejecutar("UPDATE inmueble SET arrendador = 'NADIE'");
  // A second set is opened to read the row with the new name.
  CInmuebleSet otro(base.Db(), "SELECT * FROM inmueble WHERE ref = ?", {COleVariant(ref)});
  wxTEST_DIALOG(GenerarReciboBancoCliente(base.Db(), otro),
                ExpectGuion<CInmuebleReciboBancoDlg_2>(
                    [](CInmuebleReciboBancoDlg_2* dlg) { PulsarBoton(dlg, IDC_RBANCO_GENERAR_FICHERO); }),
                ExpectMensaje(L"propietario erróneo no encontrado = NADIE"));
  int ficheros = 0;
  for (const auto& e : fs::directory_iterator(prueba::CarpetaTemporal()))
    if (e.path().extension() == ".pr1") ++ficheros;
  EXPECT_EQ(ficheros, 0);
}
