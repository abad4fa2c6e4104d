// The client form driven as a user would, under Xvfb, on a real file.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "dialogos/calculadora.h"
#include "dialogos/ficha_cobro_dlg.h"
#include "dialogos/fecha_view.h"
#include "dialogos/iban_dlg.h"
#include "dialogos/select_mes_dlg.h"
#include "common/iban.h"
#include "common/validacion_campos.h"
#include "bank/inmueble_recibo_banco_dlg.h"
#include "billing/cobros_dlg.h"
#include "billing/edicion_recibo.h"
#include "billing/facturacion_mensual.h"
#include "billing/facturaciones_inmueble2_dlg.h"
#include "billing/modificar_recibo_dlg.h"
#include "clients/administrador_dlg.h"
#include "clients/cliente_dlg.h"
#include "avisos_prueba.h"
#include "clientes_prueba.h"
#include "db/inmueble_set.h"
#include "documents/editar_mailing_dlg.h"
#include "documents/mi_rich_edit_ctrl.h"
#include "documents/formularios_editor.h"
#include "prueba_dlg.h"
#include "entorno_prueba.h"
#include "iban_prueba.h"
#include "medidas_pdf.h"
#include "salida_importe_prueba.h"
#include "platform/shell.h"
#include "printing/carnet_dlg.h"

namespace fs = std::filesystem;

namespace {

using prueba::BaseClientes;
using prueba::Euros;

// Gives null when the id is missing or is not a text field. Texto and Escribir use the result
// unchecked, so they must be given ids of text fields on the form.
wxTextCtrl* Campo(wxWindow* d, int id) { return dynamic_cast<wxTextCtrl*>(d->FindWindow(id)); }
wxString Texto(wxWindow* d, int id) { return Campo(d, id)->GetValue(); }
// Replaces a field's text as typing would (the change handlers run).
void Escribir(wxWindow* d, int id, const wxString& texto) {
  // SetValue sends the text event that ChangeValue would not. Pending events are run before
  // returning, so fields that depend on this one, such as the total, can be read at once.
  Campo(d, id)->SetValue(texto);
  prueba::ProcesarEventos();
}
// IsEnabled also takes the parents into account, so a button on a disabled window counts as
// inactive.
bool Activo(wxWindow* d, int id) { return d->FindWindow(id)->IsEnabled(); }

// Runs the form on the file and drives it with `guion`; the form must end.
int Ejecutar(CClienteDlg& dlg, std::function<void(CClienteDlg*)> guion) {
  // DoModal blocks until the form ends, so the script has to run from inside it, and it must press
  // a button that closes the form. Dialogs opened on the way need their own nested wxTEST_DIALOG.
  // The result is the form's own end code.
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(), ExpectGuion<CClienteDlg>(guion));
  return r;
}

// Each test gets its own client file holding one issuer, EMISOR, whose receipt counter stands at
// 41: the first numbered receipt is then 42. Tests drive the form and afterwards check the file
// itself through Cliente, Valor and Contar, which tells what was stored from what was merely
// shown.
class FormularioCliente : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIERE_PANTALLA();
    // Done before any form opens: a notice in the middle of a script would be a dialog that no
    // expectation covers.
    prueba::SilenciarAvisos();
    emisor = base.InsertarEmisor("EMISOR", 41);
  }
  // Reads one column from the file, whatever the form shows. The client is found by its stored
  // name, so a test that renames a client must ask for the new name, and names must differ within
  // a test. The name is bound as a parameter, so quotes in it do no harm; the column is pasted
  // into the SQL and must be a plain column name.
  COleVariant Cliente(const char* columna, const wxString& nombre) {
    return base.Valor(wxString("SELECT ") + columna + " FROM inmueble WHERE nom_arrendatario=?",
                      {COleVariant(nombre)});
  }

  BaseClientes base;
  long emisor = 0;
};

// An empty table opens on a new row, browsing off; cancelled, nothing is stored.
TEST_F(FormularioCliente, TablaVaciaAbreUnaFilaNuevaYCancelarNoGuarda) {
  // Reference 0 asks for no client in particular: the form starts on the first one, or on a new
  // row when the table is empty, as here.
  CClienteDlg dlg(nullptr, base.Db(), 0, wxString());
  const int r = Ejecutar(dlg, [](CClienteDlg* d) {
    EXPECT_EQ(d->GetTitle(), "Cliente");
    // dbEditAdd means the row exists only in the edit buffer; nothing reaches the table until it
    // is stored.
    EXPECT_EQ(d->m_pSet->GetEditMode(), dbEditAdd);
    // There is no stored row to go to, so all four browsing buttons are off.
    for (int id : {IDC_CLI_ANTERIOR, IDC_CLI_SIGUIENTE, IDC_CLI_PRIMERO, IDC_CLI_ULTIMO})
      EXPECT_FALSE(Activo(d, id));
    // The e-mail button depends on the address field, which is empty on a new row.
    EXPECT_FALSE(Activo(d, IDC_CLI_ENVIAR_EMAIL));
    EXPECT_EQ(d->FindWindow(IDC_CLI_IMPUESTO1)->GetLabel(), "IVA 21%");
    EXPECT_EQ(Texto(d, IDC_CLI_RENTA), "0,00");
    EXPECT_FALSE(d->FindWindow(IDC_CLI_NOMBRE_CLIENTE)->IsShown());
    Escribir(d, IDC_CLI_NOMBRE, "ANA");
    PulsarBoton(d, wxID_CANCEL);
  });
  EXPECT_EQ(r, wxID_CANCEL);
  // Stays 0 after a plain cancel; the "Buscar" button sets it to 1.
  EXPECT_EQ(dlg.BusquedaSolicitada, 0);
  EXPECT_EQ(base.Contar("inmueble"), 0);
}

// Created with its amounts and tax lines, a second one after "Nuevo", both
// stored with the issuer, their automatic numbers and their totals.
TEST_F(FormularioCliente, CrearDosClientes) {
  CClienteDlg dlg(nullptr, base.Db(), 0, wxString());
  const int r = Ejecutar(dlg, [](CClienteDlg* d) {
    Escribir(d, IDC_CLI_NOMBRE, wxString::FromUTF8("ANA PEÑA"));
    // The dot groups thousands, so this is 1000,00; with -3,00 in the next amount the total is
    // 997,00.
    Escribir(d, IDC_CLI_RENTA, "1.000");
    Escribir(d, IDC_CLI_IMPORTE1, "-3,00");
    EXPECT_EQ(Texto(d, IDC_CLI_TOTAL), "997,00") << "the total follows each change";
    // The two buttons compute their taxes on the 997,00 base: 21% is 209,37 and 19%, held back, is
    // -189,43. The total is 997,00 + 209,37 - 189,43 = 1.016,94.
    PulsarBoton(d, IDC_CLI_IMPUESTO1);
    PulsarBoton(d, IDC_CLI_IMPUESTO2);
    EXPECT_EQ(Texto(d, IDC_CLI_IVA), "209,37");
    EXPECT_EQ(Texto(d, IDC_CLI_IRPF), "-189,43");
    EXPECT_EQ(Texto(d, IDC_CLI_TOTAL), "1.016,94");
    Escribir(d, IDC_CLI_EMAIL, "ana@correo.es");
    EXPECT_TRUE(Activo(d, IDC_CLI_ENVIAR_EMAIL));
    Escribir(d, IDC_CLI_TELEFONO, "911");
    // "Nuevo" stores ANA before clearing the form. That is why browsing is on just below: there is
    // now a stored row to go to.
    PulsarBoton(d, IDC_CLI_NUEVO);
    EXPECT_EQ(Texto(d, IDC_CLI_NOMBRE), "");
    EXPECT_EQ(Texto(d, IDC_CLI_RENTA), "0,00");
    EXPECT_TRUE(Activo(d, IDC_CLI_SIGUIENTE));
    Escribir(d, IDC_CLI_NOMBRE, "LUIS");
    // One decimal is enough: "1.234,5" is stored as 1234,50, or 123450 cents.
    Escribir(d, IDC_CLI_RENTA, "1.234,5");
    PulsarBoton(d, IDC_CLI_ACEPTAR);
  });
  EXPECT_EQ(r, wxID_OK);
  ASSERT_EQ(base.Contar("inmueble"), 2);
  const wxString ana = wxString::FromUTF8("ANA PEÑA");
  EXPECT_EQ(Cliente("renta", ana).ComoMoneda(), Euros(100000));
  EXPECT_EQ(Cliente("otro_importe1", ana).ComoMoneda(), Euros(-300));
  EXPECT_EQ(Cliente("iva", ana).ComoMoneda(), Euros(20937));
  EXPECT_EQ(Cliente("irpf", ana).ComoMoneda(), Euros(-18943));
  // The issuer, nom_cliente, the street kind and the client number were not typed; storing a new
  // client fills them in. The numbers are kept as text and follow each other, "1" and then "2".
  EXPECT_EQ(Cliente("arrendador", ana).ComoTexto(), "EMISOR");
  EXPECT_EQ(Cliente("nom_cliente", ana).ComoTexto(), ana);
  EXPECT_EQ(Cliente("email", ana).ComoTexto(), "ana@correo.es");
  EXPECT_EQ(Cliente("telefono_casa", ana).ComoTexto(), "911");
  EXPECT_EQ(Cliente("codref", ana).ComoTexto(), "1");
  EXPECT_EQ(Cliente("via", ana).ComoTexto(), "CALLE");
  EXPECT_EQ(Cliente("codref", "LUIS").ComoTexto(), "2");
  EXPECT_EQ(Cliente("renta", "LUIS").ComoMoneda(), Euros(123450));
}

// A new client is a person or a company by the document typed for it
// (what its direct debits tell the bank); a stored client keeps its kind
// when its document changes.
TEST_F(FormularioCliente, UnClienteNuevoEsPersonaOEmpresaPorSuDocumento) {
  // tipoPersona is the value expected in the table: 1 for a person, 0 for a company.
  struct Caso {
    const char* nombre;
    const char* documento;
    long tipoPersona;
  };
  // The first character decides. Digits, X, K, L and M give a person; A and G give a company, also
  // when typed in lower case and followed by a space, as in "g 12345678". With no document the
  // client counts as a person.
  const Caso casos[] = {{"ANA", "12345678Z", 1},     {"OBRAS SA", "A58818504", 0}, {"LUIS", "X1234567L", 1},
                        {"ASOCIACION", "g 12345678", 0}, {"SIN DOCUMENTO", "", 1},
                        {"MENOR", "K1234567L", 1},       {"EN EL EXTRANJERO", "L1234567L", 1},
                        {"SIN NIE", "M1234567L", 1}};
  // Stored as a company with a company's document. The script then types a person's document over
  // it, and the stored 0 must survive that.
  const long guardado = base.InsertarCliente("GUARDADO", {{"arrendador", COleVariant("EMISOR")},
                                                          {"doc_arrendatario_num", COleVariant("B12345678")},
                                                          {"tipoPersona", COleVariant(0L)}});
  CClienteDlg dlg(nullptr, base.Db(), guardado, wxString());
  Ejecutar(dlg, [&](CClienteDlg* d) {
    Escribir(d, IDC_CLI_DOCUMENTO, "12345678Z");
    for (const Caso& c : casos) {
      // Each "Nuevo" stores the row before it: the first one stores GUARDADO with its new
      // document, the next ones the cases in turn. The last case is stored by "Aceptar" after the
      // loop.
      PulsarBoton(d, IDC_CLI_NUEVO);
      Escribir(d, IDC_CLI_NOMBRE, c.nombre);
      Escribir(d, IDC_CLI_DOCUMENTO, c.documento);
    }
    PulsarBoton(d, IDC_CLI_ACEPTAR);
  });
  for (const Caso& c : casos) EXPECT_EQ(Cliente("tipoPersona", c.nombre).ComoLong(), c.tipoPersona) << c.nombre;
  EXPECT_EQ(Cliente("doc_arrendatario_num", "GUARDADO").ComoTexto(), "12345678Z");
  EXPECT_EQ(Cliente("tipoPersona", "GUARDADO").ComoLong(), 0);
}

// The kind of person a client is shows beside its document and can be
// changed: a stored client keeps what the user picks; a new one takes the
// kind its document gives (shown as it is typed) unless the user picks one.
TEST_F(FormularioCliente, ElTipoDePersonaSeVeYSeCambia) {
  const wxString fisica = wxString::FromUTF8("Persona física"), juridica = wxString::FromUTF8("Persona jurídica");
  // Kind and document disagree on purpose: 0 is a company, while the number is a person's. If the
  // form worked the kind out again from the document, the list would show the wrong entry.
  const long empresa = base.InsertarCliente("EMPRESA", {{"arrendador", COleVariant("EMISOR")},
                                                        {"doc_arrendatario_num", COleVariant("12345678Z")},
                                                        {"tipoPersona", COleVariant(0L)}});
  // A kind of 2 is also shown as a person. With no pick by the user it must come back as 2 and not
  // be turned into 1.
  base.InsertarCliente("PERSONA", {{"arrendador", COleVariant("EMISOR")}, {"tipoPersona", COleVariant(2L)}});
  auto tipo = [](wxWindow* d) { return static_cast<wxChoice*>(d->FindWindow(IDC_CLI_TIPO_PERSONA)); };
  // A pick of the list as the user makes it.
  auto elegir = [&](wxWindow* d, const wxString& entrada) {
    // SetStringSelection changes the list without sending an event. The choice event is therefore
    // built by hand and sent to the control, or the form would not learn of the pick.
    wxChoice* lista = tipo(d);
    lista->SetStringSelection(entrada);
    wxCommandEvent evento(wxEVT_CHOICE, IDC_CLI_TIPO_PERSONA);
    evento.SetEventObject(lista);
    evento.SetInt(lista->GetSelection());
    lista->HandleWindowEvent(evento);
    prueba::ProcesarEventos();
  };
  CClienteDlg dlg(nullptr, base.Db(), empresa, wxString());
  Ejecutar(dlg, [&](CClienteDlg* d) {
    ASSERT_EQ(tipo(d)->GetCount(), 2u);
    EXPECT_EQ(tipo(d)->GetStringSelection(), juridica) << "as stored, whatever the document says";
    elegir(d, fisica);
    // Leaving the row stores the pick, so EMPRESA ends as 1 in the table.
    PulsarBoton(d, IDC_CLI_SIGUIENTE);
    EXPECT_EQ(Texto(d, IDC_CLI_NOMBRE), "PERSONA");
    EXPECT_EQ(tipo(d)->GetStringSelection(), fisica);
    PulsarBoton(d, IDC_CLI_NUEVO);
    Escribir(d, IDC_CLI_NOMBRE, "OBRAS");
    // On a new row the kind follows every change of the document: B gives a company, K a person,
    // and B again a company. The last one is what OBRAS is stored with.
    Escribir(d, IDC_CLI_DOCUMENTO, "B12345678");
    EXPECT_EQ(tipo(d)->GetStringSelection(), juridica) << "the new client's document";
    Escribir(d, IDC_CLI_DOCUMENTO, "K1234567L");
    EXPECT_EQ(tipo(d)->GetStringSelection(), fisica);
    Escribir(d, IDC_CLI_DOCUMENTO, "B12345678");
    // Stores OBRAS and starts another row. The kind goes back to a person and does not carry over
    // from the company before it.
    PulsarBoton(d, IDC_CLI_NUEVO);
    EXPECT_EQ(tipo(d)->GetStringSelection(), fisica) << "a new client without document";
    Escribir(d, IDC_CLI_NOMBRE, "COMUNERO");
    Escribir(d, IDC_CLI_DOCUMENTO, "E12345678");
    // The pick is made between two changes of the document. From then on the document no longer
    // moves the kind, and COMUNERO is stored as 1.
    elegir(d, fisica);
    Escribir(d, IDC_CLI_DOCUMENTO, "E12345679");
    EXPECT_EQ(tipo(d)->GetStringSelection(), fisica) << "the user's pick stays";
    PulsarBoton(d, IDC_CLI_ACEPTAR);
  });
  EXPECT_EQ(Cliente("tipoPersona", "EMPRESA").ComoLong(), 1);
  EXPECT_EQ(Cliente("tipoPersona", "PERSONA").ComoLong(), 2) << "a person already; left as stored";
  EXPECT_EQ(Cliente("tipoPersona", "OBRAS").ComoLong(), 0);
  EXPECT_EQ(Cliente("tipoPersona", "COMUNERO").ComoLong(), 1);
}

// A bank client whose account no bank would debit is not stored: an
// account of a country outside SEPA, a BIC of another country than the
// account's, a mandate signed after today. The form says why and stays on
// the row; "Cuenta IBAN", where the account is mended, still opens, and
// without the bank mark the row is stored.
TEST_F(FormularioCliente, UnClienteDelBancoConUnaCuentaQueNoSeCargaNoSeGuarda) {
  // An account that passes the checks, so that in the cases using it the fault lies elsewhere, in
  // the BIC or in the signing date.
  const wxString iban = prueba::IBANValido("0049", "1500", "1234567892");
  // An empty iban stands for the valid account above. motivo is the start of the message expected,
  // since the form may add more text after it.
  struct Caso {
    const char* nombre;
    const char* iban;
    const char* bic;
    COleDateTime firma;
    wxString motivo;
  };
  // Each case has one thing wrong, so the message can be tied to it: the country of the account, a
  // German BIC beside a Spanish account, or the date of the mandate.
  const Caso casos[] = {
      {"SAUDI", "SA0380000000608010167519", "", COleDateTime(2019, 1, 1, 0, 0, 0), iban::MensajeFueraDeSepa("SA")},
      {"ALEMAN", "", "DEUTDEFFXXX", COleDateTime(2019, 1, 1, 0, 0, 0), iban::MensajeBICDeOtroPais("DE", "ES")},
      {"FUTURO", "", "", COleDateTime(2031, 5, 1, 0, 0, 0), iban::kMensajeFirmaFutura},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // An empty string starts with its terminating zero, which selects the valid account.
    const wxString cuenta = *c.iban ? wxString(c.iban) : iban;
    // The table keeps the account in pieces, cut by position: four characters of country and check
    // digits, four of bank, four of branch, two more, and the rest. SA0380000000608010167519
    // becomes SA03, 8000, 0000, 60 and 8010167519. The row is inserted directly, because the form
    // itself would refuse to store it.
    const long ref = base.InsertarCliente(
        c.nombre, {{"arrendador", COleVariant("EMISOR")}, {"is_recibo_banco", COleVariant(true)},
                   {"iban", COleVariant(cuenta.Left(4))}, {"banco", COleVariant(cuenta.Mid(4, 4))},
                   {"sucursal", COleVariant(cuenta.Mid(8, 4))}, {"dc", COleVariant(cuenta.Mid(12, 2))},
                   {"ccc", COleVariant(cuenta.Mid(14))}, {"bic", COleVariant(c.bic)},
                   {"fecha_FirmaSEPA", COleVariant(c.firma)}});
    CClienteDlg dlg(nullptr, base.Db(), ref, wxString());
    Ejecutar(dlg, [&](CClienteDlg* d) {
      // An unrelated change gives the form something to store. While the account is refused the
      // phone must stay out of the table, yet remain in its field.
      Escribir(d, IDC_CLI_TELEFONO, "911");
      wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_ACEPTAR), ExpectMensajeQueEmpieza(c.motivo));
      ASSERT_TRUE(d->IsShown());
      // Browsing stores the row as "Aceptar" does, so it must be refused for the same reason and
      // must not move on.
      wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_SIGUIENTE), ExpectMensajeQueEmpieza(c.motivo));
      EXPECT_EQ(Texto(d, IDC_CLI_NOMBRE), c.nombre) << "still on the row";
      EXPECT_TRUE(Cliente("telefono_casa", c.nombre).ComoTexto().empty()) << "not stored";
      EXPECT_EQ(Texto(d, IDC_CLI_TELEFONO), "911") << "kept to be stored once mended";
      // The account dialog opens on the account as it is, to be mended.
      wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_IBAN),
                    ExpectGuion<CIBANDlg>([](CIBANDlg* b) { PulsarBoton(b, wxID_CANCEL); }));
      // The account is as wrong as before. Without the bank mark it is not checked, and the phone
      // typed at the start is stored at last.
      MarcarCasilla(d, IDC_CLI_RECIBO_BANCO_MARCA, false);
      PulsarBoton(d, IDC_CLI_ACEPTAR);
    });
    EXPECT_EQ(Cliente("telefono_casa", c.nombre).ComoTexto(), "911");
    EXPECT_FALSE(Cliente("is_recibo_banco", c.nombre).ComoBool());
  }
}

// Browsing stores the row first and wraps at both ends, ten at a time too.
TEST_F(FormularioCliente, NavegarGuardaYDaLaVuelta) {
  // Twelve rows make a step of ten land on a row that is neither the start nor the end, and leave
  // too few rows for a second step.
  for (int i = 1; i <= 12; ++i) base.InsertarCliente(wxString::Format("C%02d", i));
  CClienteDlg dlg(nullptr, base.Db(), 0, wxString());
  Ejecutar(dlg, [](CClienteDlg* d) {
    // Each pair is a button and the client it must lead to, starting from C01. A step of ten past
    // an end does not count on round the corner but stops at the opposite end: from C12 ten
    // forward gives C01, not C10, and from C01 ten back gives C12. In between, C01 and C11 are ten
    // apart.
    auto pasos = {std::pair{IDC_CLI_SIGUIENTE, "C02"}, {IDC_CLI_ANTERIOR, "C01"},
                  {IDC_CLI_ANTERIOR, "C12"},  {IDC_CLI_ULTIMO, "C01"},
                  {IDC_CLI_ULTIMO, "C11"},    {IDC_CLI_PRIMERO, "C01"},
                  {IDC_CLI_PRIMERO, "C12"},   {IDC_CLI_SIGUIENTE, "C01"}};
    EXPECT_EQ(Texto(d, IDC_CLI_NOMBRE), "C01");
    // Typed on C01 and stored by the first step away from it. The steps end on C01 again, so the
    // value seen there has been read back from the table.
    Escribir(d, IDC_CLI_MOVIL, "600");
    for (auto [boton, nombre] : pasos) {
      PulsarBoton(d, boton);
      EXPECT_EQ(Texto(d, IDC_CLI_NOMBRE), nombre);
    }
    EXPECT_EQ(Texto(d, IDC_CLI_MOVIL), "600") << "stored when leaving the row";
    // Cancelling does not undo this: the phone was stored when the form first left the row.
    PulsarBoton(d, wxID_CANCEL);
  });
  EXPECT_EQ(Cliente("telefono_movil", "C01").ComoTexto(), "600");
}

// Enter in a one-line field does not end the form; the change is stored
// only by a button.
TEST_F(FormularioCliente, IntroEnUnCampoNoCierraSinGuardar) {
  base.InsertarCliente("ANA", {{"telefono_casa", COleVariant("111")}});
  CClienteDlg dlg(nullptr, base.Db(), 0, wxString());
  const int r = Ejecutar(dlg, [](CClienteDlg* d) {
    wxTextCtrl* telefono = Campo(d, IDC_CLI_TELEFONO);
    telefono->SetFocus();
    telefono->SetValue("222");
    prueba::ProcesarEventos();
    // The key must be seen to arrive before its lack of effect means
    // anything: the form records it on its way, before acting on it.
    bool llegada = false;
    // wxEVT_CHAR_HOOK is offered to the window before the key does its work. Skip lets the key go
    // on; without it the hook would swallow Enter and the form would stay open for the wrong
    // reason.
    d->Bind(wxEVT_CHAR_HOOK, [&](wxKeyEvent& e) {
      if (e.GetKeyCode() == WXK_RETURN) llegada = true;
      e.Skip();
    });
    // Sends real key presses through the display, not events made by hand, so Enter takes the same
    // way as a user's.
    wxUIActionSimulator teclado;
    // Without a window manager the key goes to the window under the pointer.
    for (int vez = 0; vez < 2 && !llegada; ++vez) {
      d->Raise();
      teclado.MouseMove(telefono->GetScreenRect().GetPosition() + wxPoint(5, 5));
      telefono->SetFocus();
      prueba::ProcesarEventos();
      teclado.Char(WXK_RETURN);
      for (int i = 0; i < 300 && !llegada; ++i) {
        prueba::ProcesarEventos();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    // Without this, a key that got lost would pass for a key that does nothing.
    ASSERT_TRUE(llegada) << "Enter did not reach the form";
    // The hook sees the key before the form acts on it. These 20 rounds of 10 ms give a wrongly
    // closing form the time to close.
    for (int i = 0; i < 20; ++i) {
      prueba::ProcesarEventos();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(d->IsShown()) << "Enter ended the form";
    EXPECT_EQ(telefono->GetValue(), "222");
    PulsarBoton(d, IDC_CLI_ACEPTAR);
  });
  // The end code comes from "Aceptar", pressed after the form was seen to survive Enter.
  EXPECT_EQ(r, wxID_OK);
  EXPECT_EQ(Cliente("telefono_casa", "ANA").ComoTexto(), "222");
}

TEST_F(FormularioCliente, SinNombreNoSeGuardaYSigueEnEdicion) {
  base.InsertarCliente("ANA");
  CClienteDlg dlg(nullptr, base.Db(), 0, wxString());
  Ejecutar(dlg, [](CClienteDlg* d) {
    PulsarBoton(d, IDC_CLI_NUEVO);
    // An ASSERT, because on a row that is not new the rest of the script would write over ANA.
    ASSERT_EQ(d->m_pSet->GetEditMode(), dbEditAdd);
    Escribir(d, IDC_CLI_TELEFONO, "999");
    wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_ACEPTAR), ExpectMensaje("El cliente debe tener un nombre."));
    EXPECT_TRUE(d->IsShown());
    // A refused store must not drop the pending new row. If the form fell back to ANA here, the
    // name typed next would rename her.
    EXPECT_EQ(d->m_pSet->GetEditMode(), dbEditAdd) << "the new row stays new";
    Escribir(d, IDC_CLI_NOMBRE, "LUIS");
    PulsarBoton(d, IDC_CLI_ACEPTAR);
  });
  // The phone was typed before the refusal and is stored with the mended row.
  EXPECT_EQ(Cliente("telefono_casa", "LUIS").ComoTexto(), "999");
  EXPECT_TRUE(Cliente("telefono_casa", "ANA").ComoTexto().empty()) << "the earlier row is untouched";
}

// An amount that could be misread is refused on every way out that saves:
// the message, the field keeps its text and the focus, nothing is stored;
// mended, the row is stored with it.
TEST_F(FormularioCliente, ImporteMalEscritoSeRechazaYConservaElFoco) {
  const long ref = base.InsertarCliente("ANA", {{"renta", COleVariant(Euros(5000))}});
  using validacion::MensajeImporte;
  // Each case is a field, a bad text, the button that tries to leave, the message and the mended
  // text. "12.50" has a dot that does not group three digits, and "1,234" could be meant as
  // thousands. Dates are read as day/month/year, so 31/02 and a month 31 do not exist. The rent is
  // "Importe 1", which makes IDC_CLI_IMPORTE2 "Importe 3". The tax button is among the exits
  // because it computes from the amounts.
  const struct {
    int campo;
    const char* texto;
    int boton;
    wxString mensaje;
    const char* arreglo;
  } casos[] = {
      {IDC_CLI_RENTA, "12.50", IDC_CLI_ACEPTAR, MensajeImporte("Importe 1"), "1.250,5"},
      {IDC_CLI_IMPORTE2, "12,5.3", IDC_CLI_SIGUIENTE, MensajeImporte("Importe 3"), "1.250,5"},
      {IDC_CLI_IVA, "abc", IDC_CLI_NUEVO, MensajeImporte("IVA 21%"), "1.250,5"},
      {IDC_CLI_RENTA, "1,234", IDC_CLI_IMPUESTO1, MensajeImporte("Importe 1"), "1.250,5"},
      {IDC_CLI_FECHA, "31/02/2026", IDC_CLI_ACEPTAR, validacion::MensajeFecha(), "05/11/2026"},
      {IDC_CLI_FECHA, "11/31/2026", IDC_CLI_ANTERIOR, validacion::MensajeFecha(), "05/11/2026"},
  };
  for (const auto& c : casos) {
    // Each case opens a new form on the same client, so the mended values add up in one row and
    // can be checked together at the end.
    CClienteDlg dlg(nullptr, base.Db(), ref, wxString());
    Ejecutar(dlg, [&](CClienteDlg* d) {
      Escribir(d, c.campo, c.texto);
      // The focus is put elsewhere first, so that finding it in the bad field afterwards is the
      // work of the refusal.
      Campo(d, IDC_CLI_TELEFONO)->SetFocus();
      wxTEST_DIALOG(PulsarBoton(d, c.boton), ExpectMensaje(c.mensaje));
      EXPECT_TRUE(d->IsShown()) << c.texto;
      EXPECT_EQ(Texto(d, c.campo), c.texto) << "the text is kept to be mended";
      EXPECT_TRUE(TieneFoco(Campo(d, c.campo))) << c.texto;
      // Still the edit of the stored row: in the cases of "Nuevo" and browsing, no new row was
      // begun and no other client was loaded.
      EXPECT_EQ(d->m_pSet->GetEditMode(), dbEditInProgress) << "still on the same row";
      Escribir(d, c.campo, c.arreglo);
      PulsarBoton(d, IDC_CLI_ACEPTAR);
    });
    // A refused "Nuevo" must not leave a second client behind.
    EXPECT_EQ(base.Contar("inmueble"), 1) << c.texto;
  }
  // "1.250,5" is 1250,50, or 125050 cents, in each of the three amounts.
  EXPECT_EQ(Cliente("renta", "ANA").ComoMoneda(), Euros(125050));
  EXPECT_EQ(Cliente("otro_importe2", "ANA").ComoMoneda(), Euros(125050));
  EXPECT_EQ(Cliente("iva", "ANA").ComoMoneda(), Euros(125050));
  // "05/11/2026" is the fifth of November, day first.
  EXPECT_EQ(Cliente("fecha", "ANA").ComoFecha(), COleDateTime(2026, 11, 5, 0, 0, 0));
}

// Each amount is checked as the focus leaves it, named as the form shows
// it: the rows of the "Importe" column by number, the taxes by their
// button; cancelled, nothing of it is stored.
TEST_F(FormularioCliente, CadaImporteSeCompruebaAlSalir) {
  const long ref = base.InsertarCliente("ANA", {{"renta", COleVariant(Euros(5000))}});
  CClienteDlg dlg(nullptr, base.Db(), ref, wxString());
  Ejecutar(dlg, [](CClienteDlg* d) {
    // A sample of the amounts with the names that the messages must use. The rent is number 1 in
    // the column, so IDC_CLI_IMPORTE3 is number 4.
    const struct {
      int campo;
      const char* nombre;
    } casos[] = {{IDC_CLI_RENTA, "Importe 1"},
                 {IDC_CLI_IMPORTE3, "Importe 4"},
                 {IDC_CLI_IVA, "IVA 21%"},
                 {IDC_CLI_IRPF, "- IRPF"}};
    for (const auto& c : casos) {
      SCOPED_TRACE(c.nombre);
      ComprobarSalidaDeImporte(d, Campo(d, c.campo), Campo(d, IDC_CLI_TELEFONO), wxString::FromUTF8(c.nombre),
                               IDC_CLI_ACEPTAR);
      // Leaves a valid amount behind, so that the next field is checked with no other error on the
      // form.
      Campo(d, c.campo)->SetValue("1,00");
    }
    // The four fields hold 1,00 each and are added with the sign they carry, IRPF too: 1 + 1 + 1 +
    // 1.
    EXPECT_EQ(Texto(d, IDC_CLI_TOTAL), "4,00");
    PulsarBoton(d, wxID_CANCEL);
  });
  // The rent was 1,00 on the form when it was cancelled; the table keeps the 50,00 it had.
  EXPECT_EQ(Cliente("renta", "ANA").ComoMoneda(), Euros(5000));
}

// The Tab key goes through the form as it reads: the left column from top
// to bottom, then the amounts, marks and months, then the buttons; every
// stop is a control the user sees on the form. Fields that cannot be typed
// in look it; the street-kind box shows the longest kind whole.
TEST_F(FormularioCliente, TabuladorSigueElFormularioSinParadasOcultas) {
  const long ref = base.InsertarCliente("ANA");
  CClienteDlg dlg(nullptr, base.Db(), ref, wxString());
  Ejecutar(dlg, [](CClienteDlg* d) {
    // The controls whose order matters, not every stop: the second extra concept and its amount,
    // for instance, are left out. The month boxes have consecutive ids, so IDC_CLI_ENERO + 11 is
    // December. A control moved on the form must keep its place in the creation or tab order for
    // this to hold.
    const std::vector<int> orden = {
        IDC_CLI_BOTON_NUMERO, IDC_CLI_NUMERO,    IDC_CLI_FECHA_ALTA, IDC_CLI_FECHA,
        IDC_CLI_NOMBRE,       IDC_CLI_VIA,       IDC_CLI_DIRECCION,  IDC_CLI_PISO,
        IDC_CLI_LOCALIDAD,    IDC_CLI_CP,        IDC_CLI_DOCUMENTO,  IDC_CLI_TIPO_PERSONA,
        IDC_CLI_BOTON_ADMINISTRADOR,
        IDC_CLI_ADMINISTRADOR, IDC_CLI_IBAN,     IDC_CLI_EMAIL,      IDC_CLI_TELEFONO,
        IDC_CLI_FAX,          IDC_CLI_MOVIL,     IDC_CLI_NOTA_RECIBO, IDC_CLI_NOTAS,
        IDC_CLI_CONCEPTO,     IDC_CLI_RENTA,     IDC_CLI_CONCEPTO1,  IDC_CLI_IMPORTE1,
        IDC_CLI_CONCEPTO3,    IDC_CLI_IMPORTE3,  IDC_CLI_IMPUESTO1,  IDC_CLI_IVA,
        IDC_CLI_IMPUESTO2,    IDC_CLI_IRPF,      IDC_CLI_NUMERAR,    IDC_CLI_RECIBO_BANCO_MARCA,
        IDC_CLI_ENERO,        IDC_CLI_ENERO + 11, IDC_CLI_PRIMERO,   IDC_CLI_ULTIMO,
        IDC_CLI_NUEVO,        IDC_CLI_ACEPTAR,   wxID_CANCEL,        IDC_CLI_IMPRIMIR,
        IDC_CLI_CARNET,
    };
    const std::vector<wxWindow*> recorrido = RecorridoTabulador(d);
    EXPECT_EQ(IdsEnRecorrido(recorrido, orden), orden);
    const wxRect formulario = d->GetScreenRect();
    // Checks every stop of the walk, also those absent from the list above: visible, with a size,
    // and wholly inside the form. A hidden control that takes the focus would make Tab seem to do
    // nothing.
    for (wxWindow* w : recorrido) {
      EXPECT_TRUE(w->IsShownOnScreen()) << w->GetId();
      EXPECT_GT(w->GetSize().x, 0) << w->GetId();
      EXPECT_GT(w->GetSize().y, 0) << w->GetId();
      EXPECT_TRUE(formulario.Contains(w->GetScreenRect())) << w->GetId();
    }

    // Read-only fields take the colour of the form behind them, which tells the user they cannot
    // be typed in.
    for (int id : {IDC_CLI_TOTAL, IDC_CLI_CUENTA}) {
      EXPECT_FALSE(Campo(d, id)->IsEditable()) << id;
      EXPECT_EQ(Campo(d, id)->GetBackgroundColour(), d->GetBackgroundColour()) << id;
    }
    // The counterpart: if editable fields had the form's colour as well, the check above would
    // prove nothing.
    EXPECT_NE(Campo(d, IDC_CLI_RENTA)->GetBackgroundColour(), d->GetBackgroundColour());

    auto* via = static_cast<wxComboBox*>(d->FindWindow(IDC_CLI_VIA));
    // The control itself works out the size it needs for a text of that width, which includes its
    // borders and drop-down button. Comparing the text width alone would let the ends of the words
    // be cut off.
    for (const char* texto : {"POLÍGONO", "URBANIZACIÓN"})
      EXPECT_GE(via->GetSize().x, via->GetSizeFromTextSize(via->GetTextExtent(wxString::FromUTF8(texto)).x).x)
          << texto;
    PulsarBoton(d, wxID_CANCEL);
  });
}

// "Facturar": one receipt for the chosen month, numbered from the issuer's
// counter, and the work table holding it.
TEST_F(FormularioCliente, FacturarUnRecibo) {
  // The client has to be marked for numbering and belong to EMISOR, whose counter is at 41, for
  // its receipt to get the number 42.
  const long ref = base.InsertarCliente("ANA", {{"arrendador", COleVariant("EMISOR")},
                                                {"renta", COleVariant(Euros(5000))},
                                                {"is_recibo_numerar", COleVariant(true)}});
  CClienteDlg dlg(nullptr, base.Db(), ref, wxString());
  Ejecutar(dlg, [](CClienteDlg* d) {
    // The expected dialogs are listed in the order in which they open: first the month, then the
    // editor on the new receipt.
    wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_FACTURAR),
                  ExpectGuion<CSelectMesDlg>([](CSelectMesDlg* m) {
                    m->Mes()->SetStringSelection("MARZO");
                    m->Anio()->SetValue("2014");
                    PulsarBoton(m, wxID_OK);
                  }),
                  // The receipt just billed opens in the receipt editor.
                  ExpectGuion<CModificarReciboDlg>([](CModificarReciboDlg* e) {
                    EXPECT_EQ(e->Campo(IDC_RECIBO_CLIENTE)->GetValue(), "ANA");
                    EXPECT_EQ(e->Campo(IDC_RECIBO_NUMERO)->GetValue(), "42");
                    // Accepting the editor must carry this change into `recibo`, where Concepto(1)
                    // is the column otro_concepto1.
                    e->Concepto(1)->ChangeValue("AGUA");
                    PulsarBoton(e, wxID_OK);
                  }));
    // A month not chosen bills nothing.
    wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_FACTURAR),
                  ExpectGuion<CSelectMesDlg>([](CSelectMesDlg* m) { PulsarBoton(m, wxID_CANCEL); }));
    // The rent was the client's one amount, so at 0 there is nothing left to bill. The message
    // comes without asking for a month.
    Escribir(d, IDC_CLI_RENTA, "0");
    wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_FACTURAR),
                  ExpectMensaje(wxString::FromUTF8("Debe haber algún importe: todos los conceptos están a cero.")));
    PulsarBoton(d, wxID_CANCEL);
  });
  // Three presses of "Facturar" give one receipt: the cancelled month and the zero amounts add
  // none.
  ASSERT_EQ(base.Contar("recibo"), 1);
  EXPECT_EQ(base.Valor("SELECT numero_recibo FROM recibo").ComoLong(), 42);
  // The issuer's counter holds the last number used, 42, and the two attempts that billed nothing
  // did not move it.
  EXPECT_EQ(base.Valor("SELECT numero_recibo FROM propietario").ComoLong(), 42);
  // The receipt is dated on the first day of the month chosen.
  EXPECT_EQ(base.Valor("SELECT fecha_facturacion FROM recibo").ComoFecha(),
            COleDateTime(2014, 3, 1, 0, 0, 0));
  // The receipt holds its own copy of the amount: it stays at 50,00 after the client's rent goes
  // to 0.
  EXPECT_EQ(base.Valor("SELECT renta FROM recibo").ComoMoneda(), Euros(5000));
  EXPECT_EQ(base.Valor("SELECT otro_concepto1 FROM recibo").ComoTexto(), "AGUA");
  EXPECT_EQ(base.Contar("emision_recibo"), 1);
  EXPECT_EQ(Cliente("renta", "ANA").ComoMoneda(), Euros(0)) << "stored before the message";
}

// A member who leaves, as the manual tells it: with every billing month
// taken off in the form, the next run bills him nothing, and he and his
// receipts stay.
TEST_F(FormularioCliente, SinMesesNoSeLeFacturaYConservaSusRecibos) {
  static const char* const meses[] = {"is_fac_1", "is_fac_2", "is_fac_3", "is_fac_4",  "is_fac_5",  "is_fac_6",
                                      "is_fac_7", "is_fac_8", "is_fac_9", "is_fac_10", "is_fac_11", "is_fac_12"};
  // Both clients start with the same issuer, the same rent and every month marked. LUIS is left as
  // he is, so a run that billed nobody at all would not pass for a correct one.
  std::vector<prueba::Columna> columnas = {{"arrendador", COleVariant("EMISOR")}, {"renta", COleVariant(Euros(2500))}};
  for (const char* mes : meses) columnas.push_back({mes, COleVariant(true)});
  const long ana = base.InsertarCliente("ANA", columnas);
  base.InsertarCliente("LUIS", columnas);
  // Two earlier receipts in different states, 1 and 3; neither the form nor the monthly run may
  // remove them.
  base.InsertarRecibo(ana, {{"estado", COleVariant(1L)}});
  base.InsertarRecibo(ana, {{"estado", COleVariant(3L)}});
  CClienteDlg dlg(nullptr, base.Db(), ana, wxString());
  Ejecutar(dlg, [](CClienteDlg* d) {
    EXPECT_EQ(Texto(d, IDC_CLI_NOMBRE), "ANA");
    // The twelve month boxes have consecutive ids starting at January.
    for (int mes = 0; mes < 12; ++mes) MarcarCasilla(d, IDC_CLI_ENERO + mes, false);
    PulsarBoton(d, IDC_CLI_ACEPTAR);
  });
  const COleDateTime marzo(2030, 3, 1, 0, 0, 0);
  // The monthly run is called directly, without its window, on the table as the form left it.
  const ResultadoFacturacion r = GenerarFacturacionMensual(base.Db(), marzo, "", marzo, true);
  ASSERT_EQ(r.estado, ResultadoFacturacion::Creada) << r.mensaje.utf8_string();
  EXPECT_EQ(r.recibos, 1);
  // group_concat joins all the names billed on that date, so a receipt for ANA would show up
  // beside LUIS.
  EXPECT_EQ(base.Valor("SELECT group_concat(nom_arrendatario) FROM recibo WHERE fecha_facturacion=?",
                       {COleVariant(marzo)})
                .ComoTexto(),
            "LUIS");
  EXPECT_EQ(base.Contar("recibo", "ref_inmueble=?", {ana}), 2);
  EXPECT_EQ(base.Contar("inmueble", "ref=?", {ana}), 1);
}

// "Borrar" removes the client with its receipts and shows the next one; the
// last client gone, the form stands on a new row.
TEST_F(FormularioCliente, BorrarConSusRecibos) {
  // ANA has two receipts and LUIS one, so each deletion has receipts of its own to take away.
  const long ana = base.InsertarCliente("ANA");
  const long luis = base.InsertarCliente("LUIS");
  base.InsertarRecibo(ana);
  base.InsertarRecibo(ana);
  base.InsertarRecibo(luis);
  CClienteDlg dlg(nullptr, base.Db(), ana, wxString());
  Ejecutar(dlg, [](CClienteDlg* d) {
    const wxString pregunta = wxString::FromUTF8("Va a borrar este cliente y sus recibos. ¿Está seguro?");
    // The expected question is also answered with yes, so the deletion goes ahead.
    wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_BORRAR), ExpectMensaje(pregunta));
    EXPECT_EQ(Texto(d, IDC_CLI_NOMBRE), "LUIS");
    wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_BORRAR), ExpectMensaje(pregunta));
    EXPECT_EQ(Texto(d, IDC_CLI_NOMBRE), "");
    // With the table empty the form must have a row to edit, so it begins a new one. Cancelling it
    // leaves the table empty.
    EXPECT_EQ(d->m_pSet->GetEditMode(), dbEditAdd);
    EXPECT_FALSE(Activo(d, IDC_CLI_SIGUIENTE));
    PulsarBoton(d, wxID_CANCEL);
  });
  EXPECT_EQ(base.Contar("inmueble"), 0);
  EXPECT_EQ(base.Contar("recibo"), 0);
}

// A client that cannot be deleted keeps its receipts; the user is told.
TEST_F(FormularioCliente, BorrarQueFallaNoDejaNada) {
  const long ana = base.InsertarCliente("ANA");
  base.InsertarRecibo(ana);
  // The trigger blocks the deletion of the client but not that of its receipts. If the two were
  // not undone together, the receipt would be lost while the client stayed.
  base.Ejecutar("CREATE TRIGGER no_borrar BEFORE DELETE ON inmueble BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;");
  CClienteDlg dlg(nullptr, base.Db(), ana, wxString());
  Ejecutar(dlg, [](CClienteDlg* d) {
    // Two messages come up: the question, then the error. Every text starts with an empty string,
    // so the second check asks for a message and leaves its words open.
    wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_BORRAR),
                  ExpectMensaje(wxString::FromUTF8("Va a borrar este cliente y sus recibos. ¿Está seguro?")),
                  ExpectMensajeQueEmpieza(""));
    EXPECT_EQ(Texto(d, IDC_CLI_NOMBRE), "ANA");
    PulsarBoton(d, wxID_CANCEL);
  });
  EXPECT_EQ(base.Contar("inmueble"), 1);
  EXPECT_EQ(base.Contar("recibo"), 1);
}

// The form printing to a PDF file instead of the printer.
class FormularioEnPdf : public CClienteDlg {
 public:
  using CClienteDlg::CClienteDlg;
  // Set when the form is built, inside the tests' temporary folder. A test reads the file through
  // this member after printing.
  fs::path pdf = prueba::CarpetaTemporal() / "formulario.pdf";

 protected:
  // The form asks for its destination here, both for the client's sheet and for the paper receipt,
  // so this one override keeps both off the printer. A second print in the same form goes to the
  // same path.
  DestinoImpresion DestinoImpresionCliente() override {
    return DestinoImpresion::Pdf(wxString::FromUTF8(pdf.string()));
  }
};

TEST_F(FormularioCliente, ImprimirLaFichaDelClienteGuardado) {
  base.InsertarCliente("ANA", {{"administrador", COleVariant("FINCAS")}});
  FormularioEnPdf dlg(nullptr, base.Db(), 0, wxString());
  Ejecutar(dlg, [](CClienteDlg* d) {
    // Name and rent are changed and not accepted. Printing has to store the row first, or the
    // sheet would come out with the old name.
    Escribir(d, IDC_CLI_NOMBRE, "ANABEL");
    Escribir(d, IDC_CLI_RENTA, "10");
    PulsarBoton(d, IDC_CLI_IMPRIMIR);
    PulsarBoton(d, wxID_CANCEL);
  });
  const std::string texto = prueba::PdfATexto(dlg.pdf);
  EXPECT_NE(texto.find("FICHA"), std::string::npos);
  // The text taken from the PDF has the label followed by its value, so this also shows that the
  // name stands in its own place.
  EXPECT_NE(texto.find("Nombre ANABEL"), std::string::npos) << texto;
  EXPECT_NE(texto.find("10,00"), std::string::npos);
  // The form was cancelled after printing, but the change was already in the table, where the
  // client is now found as ANABEL.
  EXPECT_EQ(Cliente("renta", "ANABEL").ComoMoneda(), Euros(1000)) << "stored before printing";
}

// The bank account: a changed account number marks the next debit as a
// first one; a failed store is reported and the stored account shown.
TEST_F(FormularioCliente, CuentaBancaria) {
  // The mark starts as false, so the change to 1 can be put down to the new account.
  base.InsertarCliente("ANA", {{"iSPrimero", COleVariant(false)}});
  const wxString iban = prueba::IBANCuentaValida();
  CClienteDlg dlg(nullptr, base.Db(), 0, wxString());
  Ejecutar(dlg, [&](CClienteDlg* d) {
    // Accepting the account dialog writes to the table at once. The form itself is cancelled
    // afterwards, and the account is still there.
    wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_IBAN), ExpectGuion<CIBANDlg>([&](CIBANDlg* b) {
                    b->IBAN()->SetValue(iban);
                    PulsarBoton(b, wxID_OK);
                  }));
    EXPECT_EQ(Texto(d, IDC_CLI_CUENTA), iban);
    PulsarBoton(d, wxID_CANCEL);
  });
  EXPECT_EQ(Cliente("ccc", "ANA").ComoTexto(), "4610000001");
  EXPECT_EQ(Cliente("banco", "ANA").ComoTexto(), "0019");
  // Only the IBAN was typed; the BIC of 11 characters was filled in from it.
  EXPECT_EQ(Cliente("bic", "ANA").ComoTexto().length(), 11u);
  EXPECT_EQ(Cliente("iSPrimero", "ANA").ComoLong(), 1);

  // Only the BIC changed: the first-debit mark keeps its value.
  base.Ejecutar("UPDATE inmueble SET iSPrimero=0");
  CClienteDlg otra(nullptr, base.Db(), 0, wxString());
  Ejecutar(otra, [&](CClienteDlg* d) {
    wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_IBAN), ExpectGuion<CIBANDlg>([&](CIBANDlg* b) {
                    // The account number stays as it was. The bank has then already had a first
                    // debit on it, so the new BIC alone must not start the series again.
                    b->BIC()->SetValue("CAIXESBBXXX");
                    PulsarBoton(b, wxID_OK);
                  }));
    PulsarBoton(d, wxID_CANCEL);
  });
  EXPECT_EQ(Cliente("bic", "ANA").ComoTexto(), "CAIXESBBXXX");
  EXPECT_EQ(Cliente("iSPrimero", "ANA").ComoLong(), 0);

  // Fires on an update that sets the account column, so storing the account fails while the rest
  // of the table can still be read.
  base.Ejecutar("CREATE TRIGGER no_cuenta BEFORE UPDATE OF ccc ON inmueble BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;");
  CClienteDlg tercera(nullptr, base.Db(), 0, wxString());
  Ejecutar(tercera, [&](CClienteDlg* d) {
    wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_IBAN),
                  ExpectGuion<CIBANDlg>([&](CIBANDlg* b) {
                    // An empty IBAN would clear the account, a change clearly different from the
                    // stored one if it got through.
                    b->IBAN()->SetValue("");
                    PulsarBoton(b, wxID_OK);
                  }),
                  ExpectMensajeQueEmpieza("No se ha guardado la cuenta bancaria.\n"));
    // After the failure the form must not show the emptied account, since the table still holds
    // the old one.
    EXPECT_EQ(Texto(d, IDC_CLI_CUENTA), iban) << "the stored account";
    PulsarBoton(d, wxID_CANCEL);
  });
  EXPECT_EQ(Cliente("ccc", "ANA").ComoTexto(), "4610000001");
}

// The commands that hand over to other parts of the program do their own
// steps and harm nothing: the row is stored, the paper receipt printed, the
// work table and the report copy filled, the dialogs they ask for come and
// go.
TEST_F(FormularioCliente, ComandosQueLlevanAOtrasPartes) {
  // A single administrator, so that the form can choose it unasked further down.
  base.Ejecutar("INSERT INTO administrador (nombre) VALUES ('FINCAS SOL')");
  const long ana = base.InsertarCliente("ANA", {{"arrendador", COleVariant("EMISOR")}});
  // Two billed receipts for ANA fill the work table and her history. LUIS has none, to reach the
  // message at the end.
  base.InsertarRecibo(ana, {{"fecha_facturacion", COleVariant(COleDateTime(2014, 1, 1, 0, 0, 0))}});
  base.InsertarRecibo(ana, {{"fecha_facturacion", COleVariant(COleDateTime(2014, 2, 1, 0, 0, 0))}});
  base.InsertarCliente("LUIS", {{"arrendador", COleVariant("EMISOR")}});  // no receipts
  const fs::path rtf = prueba::CarpetaTemporal() / "carta.rtf";
  // A small letter with two merge fields, one filled from the client and the other from its
  // issuer.
  std::ofstream(rtf) << "{\\rtf1 Hola _Nombre_Cliente_ de _Nombre_Arrendador_}";
  FormularioEnPdf dlg(nullptr, base.Db(), ana, wxString());
  Ejecutar(dlg, [&](CClienteDlg* d) {
    // These changes are not accepted by hand; the commands below must work with them all the same.
    Escribir(d, IDC_CLI_TELEFONO, "1");
    Escribir(d, IDC_CLI_RENTA, "75");
    wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_FACTURADO),
                  ExpectGuion<CFacturacionesInmueble2Dlg>([](CFacturacionesInmueble2Dlg* h) {
                    PulsarBoton(h, wxID_CANCEL);
                  }));
    // Opening the history loaded the client's two receipts into the work table, both marked.
    EXPECT_EQ(base.Contar("emision_recibo", "is_recibo_seleccionado<>0"), 2);
    wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_COBROS),
                  ExpectGuion<CCobrosDlg>([](CCobrosDlg* c) { PulsarBoton(c, wxID_CANCEL); }));
    wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_RECIBO_BANCO),
                  ExpectGuion<CInmuebleReciboBancoDlg_2>([](CInmuebleReciboBancoDlg_2* r) {
                    EXPECT_EQ(r->Campo(IDC_RBANCO_NOMBRE)->GetValue(), "ANA");
                    // The bank receipt form takes the rent typed above, not the one the client was
                    // inserted with.
                    EXPECT_EQ(r->Campo(IDC_RBANCO_RENTA)->GetValue(), "75");
                    PulsarBoton(r, wxID_CANCEL);
                  }));
    // The paper receipt asks for a date first, and offers the choice of a normal receipt. It is
    // then printed to the form's PDF file.
    wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_RECIBO_FISICO),
                  ExpectGuion<CFechaView>([](CFechaView* f) {
                    EXPECT_TRUE(f->ReciboNormal()->IsShown());
                    PulsarBoton(f, wxID_OK);
                  }));
    const std::string recibo = prueba::PdfATexto(dlg.pdf);
    EXPECT_NE(recibo.find("ANA"), std::string::npos) << recibo;
    EXPECT_NE(recibo.find("75,00"), std::string::npos) << recibo;
    // The paper receipt is printed from the client's data; ANA still has just the two receipts
    // inserted at the start.
    EXPECT_EQ(base.Contar("recibo"), 2) << "nothing stored";
    // The chosen letter opens in the editor merged with this client alone.
    int pedidos = 0;
    // Replaces the file picker, which a script could not drive. The argument must be true, for
    // opening a file. The function refers to local variables, so it is taken away again once the
    // letter has been opened.
    FijarPedirFicheroRtf([&](bool abrir) {
      ++pedidos;
      EXPECT_TRUE(abrir);
      return wxString::FromUTF8(rtf.string());
    });
    wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_DOCUMENTO_TEXTO),
                  ExpectGuion<CDialogEditarMailing>([](CDialogEditarMailing* e) {
                    const wxString texto = e->Texto()->LeerDocumento().TextoPlano();
                    // Both fields have been replaced, and a form feed ends the page of this
                    // letter.
                    EXPECT_TRUE(texto.StartsWith("Hola ANA de EMISOR\n\f")) << texto;
                    // The search starts at 1 to pass over the greeting at position 0; another one
                    // would mean a letter for LUIS too.
                    EXPECT_EQ(texto.find("Hola", 1), wxString::npos) << "one letter";
                    EXPECT_TRUE(e->Fichero().empty()) << "never saved over the template";
                    PulsarBoton(e, wxID_CANCEL);
                  }));
    FijarPedirFicheroRtf(nullptr);
    // The file is asked for once, and accepting it leads straight to the editor.
    EXPECT_EQ(pedidos, 1);
    // The report copy holds the client on the form, which is where the merge takes its data from.
    EXPECT_EQ(base.Valor("SELECT nom_arrendatario FROM informe_inmueble").ComoTexto(), "ANA");
    wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_CALCULADORA),
                  wxExpectDismissableModal<CCalculadoraDlg>(wxID_CANCEL));
    wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_FECHA_ALTA), ExpectGuion<CFechaView>([](CFechaView* f) {
                    f->Dia()->SetValue("9");
                    f->Mes()->SetStringSelection("DICIEMBRE");
                    f->Anio()->SetValue("2025");
                    PulsarBoton(f, wxID_OK);
                  }));
    // The expected text is produced by the same date format and not written out, so the test does
    // not depend on how the locale writes dates.
    EXPECT_EQ(Texto(d, IDC_CLI_FECHA), COleDateTime(2025, 12, 9, 0, 0, 0).Format(VAR_DATEVALUEONLY));
    // One administrator in the table: it is chosen, without the empty entry.
    wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_BOTON_ADMINISTRADOR),
                  ExpectGuion<CAdministradorDlg>([](CAdministradorDlg* a) {
                    // The client has no administrator yet, so the dialog is opened with an empty
                    // name.
                    EXPECT_EQ(a->m_strAdministrador, "");
                    PulsarBoton(a, wxID_CANCEL);
                  }));
    auto* administradores = dynamic_cast<wxChoice*>(d->FindWindow(IDC_CLI_ADMINISTRADOR));
    EXPECT_EQ(administradores->GetCount(), 1u);
    // The dialog was cancelled, and still the list has been read again and its one name selected.
    // Leaving the row stores it, as the last checks show.
    EXPECT_EQ(administradores->GetStringSelection(), "FINCAS SOL");
    wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_CARNET), ExpectGuion<CCarnetDlg>([&](CCarnetDlg* c) {
                    // The card is filled in with the name of the client on the form.
                    EXPECT_EQ(c->m_carnet.nombreSocio, "ANA");
                    PulsarBoton(c, wxID_CANCEL);
                  }));
    // Stores ANA with her phone, date and administrator before LUIS is shown; the cancel at the
    // end no longer affects them.
    PulsarBoton(d, IDC_CLI_SIGUIENTE);
    EXPECT_EQ(Texto(d, IDC_CLI_NOMBRE), "LUIS");
    wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_FACTURADO),
                  ExpectMensaje(wxString::FromUTF8(
                      "Este cliente no tiene ningún recibo emitido mediante facturación.")));
    // The two receipts of ANA are gone from the work table: it is emptied for the new client even
    // when there is nothing to put in it.
    EXPECT_EQ(base.Contar("emision_recibo"), 0);
    PulsarBoton(d, wxID_CANCEL);
  });
  EXPECT_EQ(Cliente("telefono_casa", "ANA").ComoTexto(), "1");
  EXPECT_EQ(Cliente("administrador", "ANA").ComoTexto(), "FINCAS SOL");
  EXPECT_EQ(Cliente("fecha", "ANA").ComoFecha(), COleDateTime(2025, 12, 9, 0, 0, 0));
  EXPECT_EQ(base.Contar("recibo"), 2);
}

// "Facturado" opens the client's receipt history: an amount edited there
// reaches `recibo` when the history closes, a concept does not, and a
// deleted receipt is gone. "Cobros" lists the client's receipts not
// collected yet, found by name or document, and records a collection.
TEST_F(FormularioCliente, FacturadoYCobrosDelCliente) {
  // The name has a double quote, an apostrophe and an Ñ, each of which would upset a search that
  // pasted it into SQL without care.
  const wxString nombre = wxString::FromUTF8("PEÑA \"O'HARA\"");
  const long cliente = base.InsertarCliente(nombre, {{"arrendador", COleVariant("EMISOR")},
                                                     {"doc_arrendatario_num", COleVariant("12345678Z")}});
  // Adds a receipt of this client. The document is the same on all of them, while the name printed
  // on it can differ from the client's present one.
  auto recibo = [&](int mes, long numero, const wxString& a, long estado) {
    return base.InsertarRecibo(cliente, {{"fecha_facturacion", COleVariant(COleDateTime(2024, mes, 1, 0, 0, 0))},
                                         {"numero_recibo", COleVariant(numero)},
                                         {"nom_arrendatario", COleVariant(a)},
                                         {"doc_arrendatario_num", COleVariant("12345678Z")},
                                         {"estado", COleVariant(estado)},
                                         {"renta", COleVariant(Euros(10000))},
                                         {"concepto", COleVariant("CUOTA")}});
  };
  // January has the highest number and March the lowest, so the list by number runs against the
  // months. February carries an old name, and March is already collected, with state 1.
  const long enero = recibo(1, 3, nombre, 0);
  const long febrero = recibo(2, 2, "NOMBRE ANTIGUO", 4);
  const long marzo = recibo(3, 1, nombre, 1);
  const long otro = base.InsertarCliente("LUIS", {{"arrendador", COleVariant("EMISOR")}});
  // A receipt of another client, which must not show in either list.
  base.InsertarRecibo(otro, {{"nom_arrendatario", COleVariant("LUIS")},
                             {"fecha_facturacion", COleVariant(COleDateTime(2024, 1, 1, 0, 0, 0))}});

  CClienteDlg dlg(nullptr, base.Db(), cliente, wxString());
  Ejecutar(dlg, [&](CClienteDlg* d) {
    // The first script drives the history, and the other two expectations answer the dialogs it
    // opens: the receipt editor for "Modificar", then the question for "Borrar".
    wxTEST_DIALOG(
        PulsarBoton(d, IDC_CLI_FACTURADO),
        ExpectGuion<CFacturacionesInmueble2Dlg>([&](CFacturacionesInmueble2Dlg* h) {
          wxListView* lista = h->Lista();
          ASSERT_EQ(lista->GetItemCount(), 3);  // numbers 3, 2, 1
          // Row 0 is number 3, January's receipt. Row 2, deleted below, is number 1, March's.
          lista->Select(0);
          PulsarBoton(h, IDC_HISTORIAL_MODIFICAR);
          lista->Select(2);
          PulsarBoton(h, IDC_HISTORIAL_BORRAR);
          EXPECT_EQ(lista->GetItemCount(), 2);
          PulsarBoton(h, wxID_CANCEL);
        }),
        ExpectGuion<CModificarReciboDlg>([](CModificarReciboDlg* m) {
          // One amount and one concept are changed together, so that the table shows which of them
          // the history carries over.
          m->Importe(ImpRenta)->ChangeValue("250");
          m->Concepto(0)->ChangeValue("CAMBIADO");
          PulsarBoton(m, wxID_OK);
        }),
        ExpectMensaje(wxString::FromUTF8("¿Quiere borrar este recibo?"), wxID_YES));
    wxTEST_DIALOG(
        PulsarBoton(d, IDC_CLI_COBROS),
        ExpectGuion<CCobrosDlg>([&](CCobrosDlg* c) {
          wxListView* lista = c->Lista();
          // January and February are left. February's name no longer matches the client, so it is
          // found by its document number.
          ASSERT_EQ(lista->GetItemCount(), 2);  // not the collected one, not LUIS's
          EXPECT_EQ(lista->GetItemText(0, 3), "NOMBRE ANTIGUO");
          // The amount edited in the history is already in `recibo` by now, since this list shows
          // 250,00 and not 100,00.
          EXPECT_EQ(lista->GetItemText(1, 4), "250,00");
          lista->Select(1);
          PulsarBoton(c, IDC_COBROS_EDITAR);
          // The receipt stays in the open list after being collected, and its row shows the new
          // state.
          EXPECT_EQ(lista->GetItemText(1, 1), "COBRADO");
          PulsarBoton(c, wxID_CANCEL);
        }),
        ExpectGuion<CFichaCobroDlg>([](CFichaCobroDlg* f) {
          // Option 1 is "collected", the same value that ends up in the column estado.
          f->Estado(1)->SetValue(true);
          f->Fecha()->ChangeValue(COleDateTime(2024, 1, 10, 0, 0, 0).Format());
          PulsarBoton(f, wxID_OK);
        }));
    PulsarBoton(d, wxID_CANCEL);
  });
  auto columna = [&](const char* c, long ref) {
    return base.Valor(wxString("SELECT ") + c + " FROM recibo WHERE ref=?", {COleVariant(ref)});
  };
  // 250,00 is 25000 cents. The concept is still CUOTA, although the editor had changed it to
  // CAMBIADO.
  EXPECT_EQ(columna("renta", enero).ComoMoneda(), Euros(25000));
  EXPECT_EQ(columna("concepto", enero).ComoTexto(), "CUOTA");
  EXPECT_EQ(columna("estado", enero).ComoLong(), 1);
  EXPECT_EQ(columna("fecha_cobro", enero).ComoFecha(), COleDateTime(2024, 1, 10, 0, 0, 0));
  // February was listed in both windows and not edited, so it keeps its 100,00.
  EXPECT_EQ(columna("renta", febrero).ComoMoneda(), Euros(10000));
  EXPECT_EQ(base.Contar("recibo", "ref=?", {COleVariant(marzo)}), 0);
}

TEST_F(FormularioCliente, NumeroDeClienteYDuplicados) {
  // The next number is one more than the highest numeric one: 12 + 1 = 13. "A3" is not a plain
  // number and does not count, and the gap between 7 and 12 is not filled.
  base.InsertarCliente("ANA", {{"codref", COleVariant("7")}});
  base.InsertarCliente("LUIS", {{"codref", COleVariant("12")}});
  base.InsertarCliente("BEA", {{"codref", COleVariant("A3")}});
  CClienteDlg dlg(nullptr, base.Db(), 0, wxString());
  Ejecutar(dlg, [](CClienteDlg* d) {
    const wxString pregunta = wxString::FromUTF8("¿Asignar automáticamente un nuevo número al socio?");
    wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_BOTON_NUMERO), ExpectMensaje(pregunta));
    EXPECT_EQ(Texto(d, IDC_CLI_NUMERO), "13");
    // A number of another client is replaced by the next free one.
    Escribir(d, IDC_CLI_NUMERO, "12");
    // ANA now has the 12 of LUIS. Storing the row finds that out, tells the user and gives her 13
    // again, as the earlier 13 had not been stored.
    wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_SIGUIENTE),
                  ExpectMensaje(wxString::FromUTF8("Duplicidad en \"Nº Cliente\", se asignará automáticamente.")));
    PulsarBoton(d, wxID_CANCEL);
  });
  EXPECT_EQ(Cliente("codref", "ANA").ComoTexto(), "13");
}

// The e-mail goes to the desktop's mail program as a mailto: link, started
// without a shell; an address that is not one is refused.
TEST_F(FormularioCliente, EnviarEmail) {
  const fs::path salida = prueba::CarpetaTemporal() / "enlace";
  // A script standing in for the desktop's mail program: it writes its first argument to a file.
  // It writes to a temporary name and then renames it, so the file is complete from the moment the
  // test can see it.
  const fs::path espia = prueba::CarpetaTemporal() / "espia.sh";
  std::ofstream(espia) << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << salida.string() << ".tmp\" && mv \""
                       << salida.string() << ".tmp\" \"" << salida.string() << "\"\n";
  // The script is started as a program and so needs permission to run.
  fs::permissions(espia, fs::perms::owner_all);
  // From here on links open with the script. The empty string further down puts the setting back,
  // so later tests do not start it.
  FijarProgramaAbrir(wxString::FromUTF8(espia.string()));
  base.InsertarCliente("ANA", {{"email", COleVariant("ana@correo.es")}});
  CClienteDlg dlg(nullptr, base.Db(), 0, wxString());
  Ejecutar(dlg, [](CClienteDlg* d) {
    EXPECT_TRUE(Activo(d, IDC_CLI_ENVIAR_EMAIL));
    PulsarBoton(d, IDC_CLI_ENVIAR_EMAIL);
    Escribir(d, IDC_CLI_EMAIL, "@ana");
    EXPECT_FALSE(Activo(d, IDC_CLI_ENVIAR_EMAIL));
    Escribir(d, IDC_CLI_EMAIL, "ana lopez@x.es");
    wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_ENVIAR_EMAIL),
                  ExpectMensaje(wxString::FromUTF8("La dirección de email no es válida: ana lopez@x.es")));
    PulsarBoton(d, wxID_CANCEL);
  });
  FijarProgramaAbrir("");
  // The program runs on its own and may not have finished yet. The wait lasts at most 500 x 10 ms,
  // about five seconds, and ends once the file is there.
  for (int i = 0; i < 500 && !fs::exists(salida); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The link arrives whole, as a single argument, and is the one for the valid address.
  EXPECT_EQ(prueba::LeerFicheroBinario(salida), "mailto:ana@correo.es");
}

TEST_F(FormularioCliente, BuscarCierraYPideLaBusqueda) {
  base.InsertarCliente("ANA");
  CClienteDlg dlg(nullptr, base.Db(), 0, wxString());
  const int r = Ejecutar(dlg, [](CClienteDlg* d) {
    // The note is stored by "Buscar" itself, with its line break.
    Escribir(d, IDC_CLI_NOTAS, "nota\nsegunda");
    PulsarBoton(d, IDC_CLI_BUSCAR);
  });
  // The form ends as if cancelled. BusquedaSolicitada is what tells the caller to open the search,
  // so the end code alone is not enough.
  EXPECT_EQ(r, wxID_CANCEL);
  EXPECT_EQ(dlg.BusquedaSolicitada, 1);
  EXPECT_EQ(Cliente("notas", "ANA").ComoTexto(), "nota\nsegunda");
}

TEST_F(FormularioCliente, UnClienteQueNoExisteNoAbreElFormulario) {
  base.InsertarCliente("ANA");
  CClienteDlg dlg(nullptr, base.Db(), 999, wxString());
  // With a reference that is not in the table DoModal returns at once, so no dialog is expected
  // here and no script is needed.
  EXPECT_EQ(dlg.DoModal(), wxID_CANCEL);
  int r = 0;
  // The form is built and run inside a lambda because the macro has to watch the whole step.
  // Without a database the user gets a message, and the result is the same as for a cancel.
  wxTEST_DIALOG(r = [] {
    CClienteDlg sinBase(nullptr, nullptr, 0, wxString());
    return sinBase.DoModal();
  }(),
                ExpectMensaje("No hay Base"));
  EXPECT_EQ(r, wxID_CANCEL);
}

}  // namespace
