// The issuer form: how its working copy goes to and from the row, the
// receipt counter's check, the confirmation that makes the row the issuer of
// the whole file (all or nothing), and the form itself on a real file.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "dialogos/avisos.h"
#include "dialogos/config_moneda_dlg.h"
#include "dialogos/impuestos_dlg.h"
#include "common/validacion_campos.h"
#include "base_clientes_prueba.h"
#include "clients/propietario_dlg.h"
#include "clients/propietario_logica.h"
#include "common/bic.h"
#include "common/identificadores.h"
#include "db/propietario_set.h"
#include "dialogo_prueba.h"
#include "valores_prueba.h"

namespace {

using prueba::U;

// A right Spanish IBAN, without separators.
wxString IBANValido(const wxString& entidad, const wxString& oficina, const wxString& cuenta) {
  const wxString dc = CalcularDigitosControlCuenta(entidad, oficina, cuenta);
  return CalcularPrefijoIBAN(entidad, oficina, dc, cuenta) + entidad + oficina + dc + cuenta;
}

const wxString kCuenta = IBANValido("0019", "0020", "4610000001");  // a bank of the BIC table

wxString EnGrupos(const wxString& iban) {
  wxString s;
  for (size_t i = 0; i < iban.length(); ++i) s << (i && i % 4 == 0 ? " " : "") << iban[i];
  return s;
}

// A file whose issuer "Viejo Emisor" has a wrong account, two clients and
// three receipts naming it, and two rows in the receipt work table.
void Rellenar(BaseClientes& base) {
  base.Sql(
      "INSERT INTO propietario (nombre, documento_numero, iban, banco, sucursal, dc, ccc, bic, "
      "numero_recibo) VALUES ('Viejo Emisor', '12.345.678-Z', 'ES00', '2100', '0001', '00', "
      "'1234567890', 'CAIXESBBXXX', 40)");
  for (const char* cliente : {"Ana", "Bea"})
    base.Sql("INSERT INTO inmueble (nom_arrendatario, arrendador) VALUES (?, 'Viejo Emisor')",
             {COleVariant(wxString(cliente))});
  for (int i = 0; i < 3; ++i)
    base.Sql("INSERT INTO recibo (ref_inmueble, arrendador) VALUES (1, 'Viejo Emisor')");
  for (long i = 1; i <= 2; ++i)
    base.Sql("INSERT INTO emision_recibo (ref, arrendador) VALUES (?, 'Viejo Emisor')",
             {COleVariant(i)});
}

// How many clients and receipts name that issuer.
long Nombrados(BaseClientes& base, const wxString& emisor) {
  return base.Valor("SELECT (SELECT count(*) FROM inmueble WHERE arrendador = ?) + "
                    "(SELECT count(*) FROM recibo WHERE arrendador = ?)",
                    {COleVariant(emisor), COleVariant(emisor)})
      .ComoLong();
}

wxTextCtrl* Campo(wxWindow* dlg, int id) { return static_cast<wxTextCtrl*>(dlg->FindWindow(id)); }

bool Activo(wxWindow* dlg, int id) { return dlg->FindWindow(id)->IsEnabled(); }

// Enter pressed in a box, as the keyboard sends it.
void PulsarIntro(wxWindow* campo) {
  wxKeyEvent tecla(wxEVT_CHAR);
  tecla.m_keyCode = WXK_RETURN;
  tecla.SetEventObject(campo);
  campo->HandleWindowEvent(tecla);
  prueba::ProcesarEventos();
}

void PulsarEscape(wxWindow* dlg) {
  wxKeyEvent tecla(wxEVT_CHAR_HOOK);
  tecla.m_keyCode = WXK_ESCAPE;
  tecla.SetEventObject(dlg);
  dlg->HandleWindowEvent(tecla);
  prueba::ProcesarEventos();
}

TEST(PropietarioLogica, LaFilaSeMuestraConLaCuentaEnUnTextoYElDocumentoLimpio) {
  BaseClientes base;
  Rellenar(base);
  base.Sql("UPDATE propietario SET iban = ?, banco = '0019', sucursal = '0020', dc = ?, "
           "ccc = '4610000001'",
           {COleVariant(kCuenta.Left(4)), COleVariant(kCuenta.Mid(12, 2))});
  CPropietarioSet rs(base.Db());
  DatosPropietario d = LeerDatosPropietario(rs);
  EXPECT_EQ(d.nombre, "Viejo Emisor");
  EXPECT_EQ(d.iban, kCuenta);
  EXPECT_EQ(d.documento_numero, "12345678Z");
  EXPECT_EQ(d.numero_recibo, 40);
  EXPECT_EQ(d.bic, "CAIXESBBXXX");

  // An issuer without account shows an empty box, not a row of marks.
  base.Sql("UPDATE propietario SET iban = NULL, banco = NULL, sucursal = NULL, dc = NULL, "
           "ccc = NULL");
  rs.Requery();
  EXPECT_EQ(LeerDatosPropietario(rs).iban, "");
}

// Only a valid Spanish IBAN replaces the stored account; an empty BIC then
// comes from the bank code, a typed one stays as typed.
TEST(PropietarioLogica, LaCuentaSoloCambiaConUnIBANValido) {
  const wxString bicDeutsche = BuscarBIC("0019");
  ASSERT_EQ(bicDeutsche.length(), 11u);
  struct Caso {
    wxString iban, bic;
    bool cambia;
    wxString bicFinal;
  };
  const Caso casos[] = {
      {EnGrupos(kCuenta).Lower(), "", true, bicDeutsche},
      {kCuenta, "CAIXESBBXXX", true, "CAIXESBBXXX"},
      {kCuenta.Mid(4), "", false, ""},               // a plain account without "ES"
      {"ES00" + kCuenta.Mid(4), "", false, ""},      // wrong IBAN check digits
      {"", "BSCHESMMXXX", false, "BSCHESMMXXX"},     // no account at all
  };
  BaseClientes base;
  Rellenar(base);
  CPropietarioSet rs(base.Db());
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.iban.utf8_string());
    rs.Edit();  // the stored row again, each time
    DatosPropietario d = LeerDatosPropietario(rs);
    d.iban = c.iban;
    d.bic = c.bic;
    d.documento_numero = "X-1234.567/l";
    EscribirDatosPropietario(d, rs);
    EXPECT_EQ(rs.m_bic, c.bicFinal);
    EXPECT_EQ(rs.m_documento_numero, "X1234567l");
    if (c.cambia) {
      EXPECT_EQ(rs.m_iban, kCuenta.Left(4));
      EXPECT_EQ(rs.m_banco + rs.m_sucursal + rs.m_dc + rs.m_ccc, kCuenta.Mid(4));
    } else {
      EXPECT_EQ(rs.m_iban + rs.m_banco + rs.m_sucursal + rs.m_dc + rs.m_ccc,
                "ES0021000001001234567890");
    }
  }
}

TEST(PropietarioLogica, ElContadorDeRecibosNoSeCorrigeSeRechaza) {
  struct Caso {
    const char* texto;
    wxString mensaje;
    long numero;
  };
  const Caso casos[] = {
      {"0", "", 0},
      {"99999999", "", 99999999},
      {" 123 ", "", 123},
      {"100000000", kMensajeNumeroRecibo, 7},
      {"-1", kMensajeNumeroRecibo, 7},
      {"123456789012345678901234567890", kMensajeNumeroRecibo, 7},
      {"", validacion::MensajeEntero(), 7},
      {"12a", validacion::MensajeEntero(), 7},
  };
  for (const Caso& c : casos) {
    long numero = 7;
    EXPECT_EQ(ComprobarNumeroRecibo(c.texto, numero), c.mensaje) << c.texto;
    EXPECT_EQ(numero, c.numero) << c.texto;
  }
}

// Confirms where the database refuses nothing.
bool Confirmar(BaseClientes& base, CPropietarioSet& rs) {
  ErroresBase errores;
  const bool confirmado = ConfirmarEmisor(base.Db(), rs, errores);
  EXPECT_TRUE(errores.empty());
  return confirmado;
}

// Confirming makes the row the issuer of every client and receipt, a name
// with an apostrophe too, and empties the work table.
TEST(PropietarioLogica, ConfirmarHaceDelEmisorElDeTodoElFichero) {
  BaseClientes base;
  Rellenar(base);
  CPropietarioSet rs(base.Db());
  rs.Edit();
  DatosPropietario d = LeerDatosPropietario(rs);
  d.nombre = U("O'Brien & Cía");
  EscribirDatosPropietario(d, rs);
  ASSERT_TRUE(Confirmar(base, rs));
  EXPECT_EQ(base.Contar("propietario"), 1);
  EXPECT_EQ(base.Texto("SELECT nombre FROM propietario"), U("O'Brien & Cía"));
  EXPECT_EQ(Nombrados(base, U("O'Brien & Cía")), 5);
  EXPECT_EQ(base.Contar("emision_recibo"), 0);
  EXPECT_EQ(rs.m_nombre, U("O'Brien & Cía"));  // the stored row is current
  EXPECT_EQ(base.Db()->NivelTransaccion(), 0);
}

// When any step fails, nothing of the confirmation is kept: not the row,
// not the names, not the emptied work table. The row waits to be
// confirmed again, and then everything is stored.
TEST(PropietarioLogica, UnFalloNoDejaNadaAMedias) {
  BaseClientes base;
  Rellenar(base);
  base.Sql("CREATE TRIGGER bloqueo BEFORE UPDATE ON inmueble BEGIN "
           "SELECT RAISE(ABORT, 'fichero bloqueado'); END");
  CPropietarioSet rs(base.Db());
  rs.Edit();
  DatosPropietario d = LeerDatosPropietario(rs);
  d.nombre = "Nuevo Nombre";
  d.numero_recibo = 77;
  EscribirDatosPropietario(d, rs);
  ErroresBase errores;
  EXPECT_FALSE(ConfirmarEmisor(base.Db(), rs, errores));
  ASSERT_EQ(errores.size(), 1u);
  EXPECT_TRUE(TextoErrorBase(errores[0]).Contains("fichero bloqueado")) << TextoErrorBase(errores[0]).utf8_string();
  EXPECT_EQ(base.Texto("SELECT nombre FROM propietario"), "Viejo Emisor");
  EXPECT_EQ(base.Valor("SELECT numero_recibo FROM propietario").ComoLong(), 40);
  EXPECT_EQ(Nombrados(base, "Viejo Emisor"), 5);
  EXPECT_EQ(base.Contar("emision_recibo"), 2);
  EXPECT_EQ(base.Db()->NivelTransaccion(), 0);
  EXPECT_EQ(rs.GetEditMode(), dbEditInProgress);

  base.Sql("DROP TRIGGER bloqueo");
  EscribirDatosPropietario(d, rs);
  ASSERT_TRUE(Confirmar(base, rs));
  EXPECT_EQ(base.Texto("SELECT nombre FROM propietario"), "Nuevo Nombre");
  EXPECT_EQ(base.Valor("SELECT numero_recibo FROM propietario").ComoLong(), 77);
  EXPECT_EQ(Nombrados(base, "Nuevo Nombre"), 5);
  EXPECT_EQ(base.Contar("emision_recibo"), 0);
}

// A new issuer whose confirmation fails leaves the table empty and the new
// row waiting.
TEST(PropietarioLogica, UnEmisorNuevoQueNoSePuedeConfirmarNoQueda) {
  BaseClientes base;
  base.Sql("INSERT INTO recibo (ref_inmueble, arrendador) VALUES (1, 'Otro')");
  base.Sql("CREATE TRIGGER bloqueo BEFORE UPDATE ON recibo BEGIN "
           "SELECT RAISE(ABORT, 'fichero bloqueado'); END");
  CPropietarioSet rs(base.Db());
  rs.NuevoRegistro();
  DatosPropietario d = LeerDatosPropietario(rs);
  d.nombre = "Primer Emisor";
  EscribirDatosPropietario(d, rs);
  ErroresBase errores;
  EXPECT_FALSE(ConfirmarEmisor(base.Db(), rs, errores));
  EXPECT_EQ(errores.size(), 1u);
  EXPECT_EQ(base.Contar("propietario"), 0);
  EXPECT_EQ(rs.GetEditMode(), dbEditAdd);
  EXPECT_EQ(base.Texto("SELECT arrendador FROM recibo"), "Otro");
}

// Viewing, "Modificar", typing as a user would, "Confirmar": the file gets
// the new issuer everywhere and the form ends.
TEST(PropietarioDlg, ModificarYConfirmar) {
  REQUIERE_PANTALLA();
  BaseClientes base;
  Rellenar(base);
  CPropietarioDlg dlg(nullptr, base.Db());
  int r = 0;
  wxTEST_DIALOG(
      r = dlg.DoModal(), ExpectGuion<CPropietarioDlg>([&](CPropietarioDlg* d) {
        EXPECT_EQ(d->GetTitle(), "Datos emisor Recibos y Facturas");
        wxTextCtrl* nombre = Campo(d, IDC_PROP_NOMBRE);
        EXPECT_EQ(nombre->GetValue(), "Viejo Emisor");
        EXPECT_EQ(Campo(d, IDC_PROP_DOCUMENTO_NUMERO)->GetValue(), "12345678Z");
        EXPECT_EQ(Campo(d, IDC_PROP_NUMERO_RECIBO)->GetValue(), "40");
        EXPECT_EQ(Campo(d, IDC_PROP_ESTADO_CUENTA)->GetValue(), "Error en Cuenta");
        EXPECT_EQ(Campo(d, IDC_PROP_BIC)->GetValue(), "CAIXESBBXXX");  // the stored one
        // Viewing: nothing can be typed.
        EXPECT_FALSE(nombre->IsEditable());
        EXPECT_FALSE(Campo(d, IDC_PROP_NOTAS)->IsEditable());
        EXPECT_FALSE(Activo(d, IDC_PROP_VIA));
        EXPECT_FALSE(Activo(d, IDC_PROP_CONFIRMAR));
        EXPECT_TRUE(Activo(d, IDC_PROP_MODIFICAR));
        EXPECT_TRUE(d->FindWindow(wxID_CANCEL)->IsShown());

        // What cannot be typed looks it.
        const wxColour fondoFijo = nombre->GetBackgroundColour();
        EXPECT_EQ(fondoFijo, d->GetBackgroundColour());

        PulsarBoton(d, IDC_PROP_MODIFICAR);
        EXPECT_TRUE(nombre->IsEditable());
        EXPECT_NE(nombre->GetBackgroundColour(), fondoFijo) << "an editable field looks editable";
        EXPECT_EQ(Campo(d, IDC_PROP_ESTADO_CUENTA)->GetBackgroundColour(), fondoFijo);
        EXPECT_TRUE(Activo(d, IDC_PROP_VIA));
        EXPECT_TRUE(Activo(d, IDC_PROP_CONFIRMAR));
        EXPECT_FALSE(Activo(d, IDC_PROP_MODIFICAR));
        EXPECT_FALSE(Campo(d, IDC_PROP_ESTADO_CUENTA)->IsEditable());

        nombre->SetValue("");
        Teclear(nombre, U("O'Brien & Cía"));
        wxTextCtrl* documento = Campo(d, IDC_PROP_DOCUMENTO_NUMERO);
        documento->SetValue("");
        Teclear(documento, "x-12.345 67l");
        EXPECT_EQ(documento->GetValue(), "X-12.345 67L");  // capitals as typed
        // The account in groups and small letters: it checks and brings its BIC.
        wxTextCtrl* iban = Campo(d, IDC_PROP_IBAN);
        iban->SetValue("");
        Teclear(iban, EnGrupos(kCuenta).Lower());
        EXPECT_EQ(iban->GetValue(), EnGrupos(kCuenta));
        EXPECT_EQ(Campo(d, IDC_PROP_ESTADO_CUENTA)->GetValue(), L"Cuenta Válida");
        EXPECT_EQ(Campo(d, IDC_PROP_BIC)->GetValue(), BuscarBIC("0019"));
        Campo(d, IDC_PROP_BIC)->SetValue("");
        auto* via = static_cast<wxComboBox*>(d->FindWindow(IDC_PROP_VIA));
        via->SetValue("paseo");
        PulsarBoton(d, IDC_PROP_CONFIRMAR);
      }));
  EXPECT_EQ(r, wxID_CANCEL);
  EXPECT_EQ(base.Contar("propietario"), 1);
  EXPECT_EQ(base.Texto("SELECT nombre FROM propietario"), U("O'Brien & Cía"));
  EXPECT_EQ(base.Texto("SELECT documento_numero FROM propietario"), "X1234567L");
  EXPECT_EQ(base.Texto("SELECT via FROM propietario"), "PASEO");
  EXPECT_EQ(base.Texto("SELECT iban || banco || sucursal || dc || ccc FROM propietario"), kCuenta);
  EXPECT_EQ(base.Texto("SELECT bic FROM propietario"), BuscarBIC("0019"));
  EXPECT_EQ(base.Valor("SELECT numero_recibo FROM propietario").ComoLong(), 40);
  EXPECT_EQ(Nombrados(base, U("O'Brien & Cía")), 5);
  EXPECT_EQ(base.Contar("emision_recibo"), 0);
}

// A confirmation the database refuses is told with the engine's words; the
// form stays open and editing what was typed, and nothing is stored.
TEST(PropietarioDlg, ConfirmarRechazadoSeDiceYNoGuardaNada) {
  REQUIERE_PANTALLA();
  BaseClientes base;
  Rellenar(base);
  base.Sql("CREATE TRIGGER bloqueo BEFORE UPDATE ON inmueble BEGIN "
           "SELECT RAISE(ABORT, 'fichero bloqueado'); END");
  CPropietarioDlg dlg(nullptr, base.Db());
  wxString error;
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CPropietarioDlg>([&](CPropietarioDlg* d) {
                  PulsarBoton(d, IDC_PROP_MODIFICAR);
                  wxTextCtrl* nombre = Campo(d, IDC_PROP_NOMBRE);
                  nombre->SetValue("Nuevo Nombre");
                  wxTEST_DIALOG(PulsarBoton(d, IDC_PROP_CONFIRMAR), ExpectErrorBase(&error));
                  EXPECT_TRUE(d->IsShown());
                  EXPECT_TRUE(Activo(d, IDC_PROP_CONFIRMAR));
                  EXPECT_EQ(nombre->GetValue(), "Nuevo Nombre");
                  EXPECT_EQ(base.Db()->NivelTransaccion(), 0);
                  PulsarBoton(d, wxID_CANCEL);
                }));
  EXPECT_TRUE(error.Contains("fichero bloqueado")) << error.utf8_string();
  EXPECT_EQ(base.Texto("SELECT nombre FROM propietario"), "Viejo Emisor");
  EXPECT_EQ(Nombrados(base, "Viejo Emisor"), 5);
  EXPECT_EQ(base.Contar("emision_recibo"), 2);
}

// A counter out of range is refused: the message, the form still editing,
// nothing stored; a right one is then stored as typed.
TEST(PropietarioDlg, ContadorFueraDeRango) {
  REQUIERE_PANTALLA();
  BaseClientes base;
  Rellenar(base);
  CPropietarioDlg dlg(nullptr, base.Db());
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CPropietarioDlg>([&](CPropietarioDlg* d) {
                  PulsarBoton(d, IDC_PROP_MODIFICAR);
                  wxTextCtrl* contador = Campo(d, IDC_PROP_NUMERO_RECIBO);
                  contador->SetValue("100000000");
                  wxTEST_DIALOG(PulsarBoton(d, IDC_PROP_CONFIRMAR),
                                ExpectMensaje(kMensajeNumeroRecibo));
                  EXPECT_TRUE(d->IsShown());
                  EXPECT_TRUE(Activo(d, IDC_PROP_CONFIRMAR));
                  EXPECT_EQ(contador->GetValue(), "100000000");
                  EXPECT_EQ(base.Valor("SELECT numero_recibo FROM propietario").ComoLong(), 40);
                  contador->SetValue("41");
                  PulsarBoton(d, IDC_PROP_CONFIRMAR);
                }));
  EXPECT_EQ(base.Valor("SELECT numero_recibo FROM propietario").ComoLong(), 41);
}

// A file without issuer: a new row at once, "Salir" hidden. Enter in a box
// does not end the form; Escape does, storing nothing.
TEST(PropietarioDlg, SinEmisorEmpiezaUnoNuevo) {
  REQUIERE_PANTALLA();
  BaseClientes base;
  CPropietarioDlg dlg(nullptr, base.Db());
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(), ExpectGuion<CPropietarioDlg>([&](CPropietarioDlg* d) {
                  EXPECT_FALSE(d->FindWindow(wxID_CANCEL)->IsShown());
                  EXPECT_TRUE(Campo(d, IDC_PROP_NOMBRE)->IsEditable());
                  EXPECT_TRUE(Activo(d, IDC_PROP_CONFIRMAR));
                  EXPECT_FALSE(Activo(d, IDC_PROP_MODIFICAR));
                  EXPECT_EQ(Campo(d, IDC_PROP_NOTAS_RECIBO)->GetValue(), kAvisoProteccionDatos);
                  EXPECT_EQ(Campo(d, IDC_PROP_NUMERO_RECIBO)->GetValue(), "0");
                  Teclear(Campo(d, IDC_PROP_NOMBRE), "Sin Guardar");
                  PulsarIntro(Campo(d, IDC_PROP_NOMBRE));
                  PulsarIntro(d->FindWindow(IDC_PROP_VIA));
                  EXPECT_TRUE(d->IsShown());
                  EXPECT_EQ(base.Contar("propietario"), 0);
                  PulsarEscape(d);
                  EXPECT_FALSE(d->IsShown());
                }));
  EXPECT_EQ(r, wxID_CANCEL);
  EXPECT_EQ(base.Contar("propietario"), 0);
}

// An empty name is refused; an empty account brings notice 3 and the
// issuer is stored without one; the work table is emptied all the same.
TEST(PropietarioDlg, NombreVacioYCuentaVacia) {
  REQUIERE_PANTALLA();
  BaseClientes base;
  base.Sql("INSERT INTO emision_recibo (ref) VALUES (1)");
  CPropietarioDlg dlg(nullptr, base.Db());
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CPropietarioDlg>([&](CPropietarioDlg* d) {
                  wxTEST_DIALOG(PulsarBoton(d, IDC_PROP_CONFIRMAR),
                                ExpectMensaje(kMensajeSinNombre));
                  EXPECT_TRUE(d->IsShown());
                  Teclear(Campo(d, IDC_PROP_NOMBRE), "Emisor Primero");
                  wxTEST_DIALOG(PulsarBoton(d, IDC_PROP_CONFIRMAR),
                                wxExpectDismissableModal<CAvisos>(wxID_OK).Describe("aviso 3"));
                }));
  EXPECT_EQ(base.Texto("SELECT nombre FROM propietario"), "Emisor Primero");
  EXPECT_EQ(base.Texto("SELECT documento_tipo || '/' || via FROM propietario"), "NIF/CALLE");
  EXPECT_TRUE(base.Valor("SELECT banco FROM propietario").EsNulo());
  EXPECT_EQ(base.Contar("emision_recibo"), 0);
}

// The currency and tax dialogs open from any state.
TEST(PropietarioDlg, MonedaEImpuestos) {
  REQUIERE_PANTALLA();
  BaseClientes base;
  Rellenar(base);
  CPropietarioDlg dlg(nullptr, base.Db());
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CPropietarioDlg>([&](CPropietarioDlg* d) {
                  wxTEST_DIALOG(PulsarBoton(d, IDC_PROP_MONEDA),
                                wxExpectDismissableModal<CConfigMonedaDlg>(wxID_CANCEL));
                  PulsarBoton(d, IDC_PROP_MODIFICAR);
                  wxTEST_DIALOG(PulsarBoton(d, IDC_PROP_IMPUESTOS),
                                wxExpectDismissableModal<CImpuestosDlg3>(wxID_CANCEL));
                  PulsarBoton(d, wxID_CANCEL);
                }));
  EXPECT_EQ(base.Texto("SELECT nombre FROM propietario"), "Viejo Emisor");
}

}  // namespace

// The Tab key goes through the issuer form as it reads, from top left to
// bottom right; the street-kind box shows its longest entry whole.
TEST(PropietarioDlg, TabuladorSigueElFormularioYLaViaSeVeEntera) {
  REQUIERE_PANTALLA();
  BaseClientes base;
  Rellenar(base);
  CPropietarioDlg dlg(nullptr, base.Db());
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CPropietarioDlg>([&](CPropietarioDlg* d) {
    PulsarBoton(d, IDC_PROP_MODIFICAR);
    const std::vector<int> orden = {
        IDC_PROP_NOMBRE,        IDC_PROP_DOCUMENTO_TIPO, IDC_PROP_DOCUMENTO_NUMERO, IDC_PROP_VIA,
        IDC_PROP_DIRECCION,     IDC_PROP_PISO,           IDC_PROP_CP,               IDC_PROP_LOCALIDAD,
        IDC_PROP_TELEFONO_CASA, IDC_PROP_TELEFONO_MOVIL, IDC_PROP_IBAN,             IDC_PROP_BIC,
        IDC_PROP_DATOS_BANCO,   IDC_PROP_NUMERO_RECIBO,  IDC_PROP_NOTAS,            IDC_PROP_NOTAS_RECIBO,
    };
    const std::vector<wxWindow*> recorrido = RecorridoTabulador(d);
    EXPECT_EQ(IdsEnRecorrido(recorrido, orden), orden);

    auto* via = static_cast<wxComboBox*>(d->FindWindow(IDC_PROP_VIA));
    for (const char* texto : {"POLÍGONO", "URBANIZACIÓN"})
      EXPECT_GE(via->GetSize().x, via->GetSizeFromTextSize(via->GetTextExtent(U(texto)).x).x) << texto;
    PulsarBoton(d, wxID_CANCEL);
  }));
}
