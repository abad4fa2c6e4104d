// A first month of work on a new file, lived as a user lives it: the program
// starts under a virtual display, and every step goes through its own menu,
// windows and buttons. After each step the file is read back (rows, states,
// numbers, amounts to the cent) and each output is checked as a file. Every
// failure says in which step it happened.
#include <gtest/gtest.h>
#include <wx/eventfilter.h>
#include <wx/anybutton.h>
#include <wx/toplevel.h>
#include <wx/stockitem.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include "xpath_sepa.h"
#include "dialogos/avisos.h"
#include "app/comandos.h"
#include "dialogos/ficha_cobro_dlg.h"
#include "dialogos/campo_fecha.h"
#include "dialogos/iban_dlg.h"
#include "dialogos/select_mes_dlg.h"
#include "common/iban.h"
#include "app/main_frame.h"
#include "app/merovan_form.h"
#include "app/merovan_app.h"
#include "app/merovan_doc.h"
#include "bank/esquema_sepa.h"
#include "billing/cobros_dlg.h"
#include "billing/edicion_recibo.h"
#include "billing/facturacion_banco_dlg.h"
#include "billing/facturacion_dlg.h"
#include "billing/facturaciones_dlg.h"
#include "billing/facturaciones_inmueble2_dlg.h"
#include "dialogos/copias_listado_dlg.h"
#include "billing/modificaciones_facturacion_banco_dlg.h"
#include "billing/modificar_recibo_dlg.h"
#include "clients/cliente_dlg.h"
#include "clients/propietario_dlg.h"
#include "common/bic.h"
#include "documents/editar_mailing_dlg.h"
#include "documents/mi_rich_edit_ctrl.h"
#include "reports/informes_dlg.h"
#include "common/ficheros.h"
#include "common/identificadores.h"
#include "consulta_prueba.h"
#include "prueba_dlg.h"
#include "entorno_prueba.h"
#include "medidas_pdf.h"
#include "platform/dao/dao.h"
#include "platform/impresion/impresion.h"
#include "platform/registro.h"
#include "valores_prueba.h"

namespace fs = std::filesystem;

// Amounts in failure messages as the program writes them, with their state.
void PrintTo(const COleCurrency& c, std::ostream* os) {
  *os << c.Format().utf8_string() << (c.GetStatus() == COleCurrency::valid ? "" : " (no válido)");
}

namespace {

using prueba::Euros;
using prueba::U;
using prueba::W;

// A Spanish account (bank, branch, number) as an IBAN without separators.
wxString Iban(const wxString& banco, const wxString& oficina, const wxString& numero) {
  const wxString dc = CalcularDigitosControlCuenta(banco, oficina, numero);
  return CalcularPrefijoIBAN(banco, oficina, dc, numero) + banco + oficina + dc + numero;
}

// Runs the events and the idle work, where destroyed windows are deleted.
void Vaciar() {
  prueba::ProcesarEventos();
  if (wxTheApp) wxTheApp->ProcessIdle();
}

// A text box or an editable combo of a window, replaced as typing would.
void Escribir(wxWindow* ventana, int id, const wxString& texto) {
  wxWindow* control = ventana->FindWindow(id);
  ASSERT_TRUE(control) << "no hay control " << id;
  auto* entrada = dynamic_cast<wxTextEntry*>(control);
  ASSERT_TRUE(entrada) << "el control " << id << " no es un campo de texto";
  entrada->SetValue(texto);
  prueba::ProcesarEventos();
}
wxString Leer(wxWindow* ventana, int id) {
  auto* entrada = dynamic_cast<wxTextEntry*>(ventana->FindWindow(id));
  return entrada ? entrada->GetValue() : wxString("<sin control>");
}
void Marcar(wxWindow* ventana, int id, bool marca) {
  auto* casilla = dynamic_cast<wxCheckBox*>(ventana->FindWindow(id));
  ASSERT_TRUE(casilla) << "no hay casilla " << id;
  casilla->SetValue(marca);
  wxCommandEvent evento(wxEVT_CHECKBOX, id);
  evento.SetEventObject(casilla);
  evento.SetInt(marca);
  casilla->HandleWindowEvent(evento);
  prueba::ProcesarEventos();
}

// A click on a cell of the review list.
void PulsarCelda(wxGrid* grid, int fila, int col) {
  wxGridEvent evento(grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, grid, fila, col);
  grid->GetEventHandler()->ProcessEvent(evento);
  prueba::ProcesarEventos();
}
// The row of the review list that shows the client, -1 when none does.
int FilaDe(wxGrid* grid, const wxString& cliente) {
  for (int f = 0; f < grid->GetNumberRows(); ++f)
    if (grid->GetCellValue(f, CModificacionesFacturacionBancoDlg::ColCliente) == cliente) return f;
  return -1;
}

// The row of a list that shows the client in column `columna`, -1 when none does.
long FilaDeLista(wxListView* lista, int columna, const wxString& cliente) {
  for (long f = 0; f < lista->GetItemCount(); ++f)
    if (lista->GetItemText(f, columna) == cliente) return f;
  return -1;
}
void SeleccionarFila(wxListView* lista, long fila) {
  lista->Select(fila);
  lista->Focus(fila);
  prueba::ProcesarEventos();
}

// The billing-run list, where the user presses one command on the newest
// run and then "Salir".
ExpectGuion<CFacturacionesDlg> EnFacturaciones(int boton) {
  return ExpectGuion<CFacturacionesDlg>([=](CFacturacionesDlg* d) {
    PulsarBoton(d, boton);
    PulsarBoton(d, wxID_CANCEL);
  });
}

// A notice read by the user, who may tick "don't show again".
ExpectGuion<CAvisos> ExpectAviso(int numero, bool noMostrarMas) {
  return ExpectGuion<CAvisos>([=](CAvisos* a) {
    EXPECT_EQ(a->m_nAviso, numero);
    wxString texto = CAvisos::ObtenerTexto(numero);
    texto.Replace("\r\n", "\n");
    EXPECT_EQ(a->Texto()->GetValue(), texto);
    a->CasillaNoMostrar()->SetValue(noMostrarMas);
    PulsarBoton(a, wxID_OK);
  });
}

// A file form answered with a path (a save form or an open form).
class ExpectRuta : public wxExpectModalBase<wxFileDialog, ExpectRuta> {
 public:
  // With `carpeta`, the form must start there.
  ExpectRuta(const fs::path& ruta, bool guardar, const fs::path& carpeta = fs::path())
      : m_ruta(W(ruta)), m_guardar(guardar), m_carpeta(W(carpeta)) {}

 protected:
  int OnInvoked(wxFileDialog* dlg) const override {
    EXPECT_EQ(dlg->HasFlag(wxFD_SAVE), m_guardar);
    if (!m_carpeta.empty()) {
      EXPECT_EQ(dlg->GetDirectory(), m_carpeta);
    }
    return ResponderRuta(dlg, m_ruta);
  }

 private:
  wxString m_ruta;
  bool m_guardar;
  wxString m_carpeta;
};

// The program's document as it runs for the user; only the update at the
// end of a session is left out (there is no update server here).
class Documento : public CMerovanDoc {
 public:
  Documento() { m_fnActualizarAlSalir = nullptr; }
};

// A process list holding only this program, so that the check for another
// copy finds none whatever else runs on the machine.
fs::path ProcesosSoloEste() {
  const fs::path raiz = prueba::CarpetaTemporal() / "proc";
  const fs::path carpeta = raiz / "100";
  fs::create_directories(carpeta);
  fs::create_symlink("/opt/Lumbra/brindel", carpeta / "exe");
  std::ofstream(carpeta / "comm") << "brindel\n";
  const long uid = static_cast<long>(getuid());
  std::ofstream(carpeta / "status") << "Name:\tbrindel\nState:\tS (sleeping)\nTgid:\t100\nUid:\t" << uid
                                    << "\t" << uid << "\t" << uid << "\t" << uid << "\n";
  fs::create_directory_symlink("100", raiz / "self");
  return raiz;
}

// The business of the month.
const char* const kEmisor = "FINCAS Y SERVICIOS OLMEDA, S.L.";
const char* const kEmpresa = "CONSTRUCCIONES ÑANDÚ, S.A.";
const char* const kPersona = "MARÍA PEÑA LÓPEZ";
const char* const kSinNumero = "JUAN GÓMEZ RUIZ";
const char* const kNueva = "LUCÍA MARTÍN SANZ";
// A bank code the BIC register does not know: the user types the BIC.
const char* const kBancoSinBic = "1234";
const char* const kBicTecleado = "CAJRESMMXXX";

class Escenario : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIERE_PANTALLA();
    opciones.raizProcesos = W(ProcesosSoloEste());
    opciones.dormir = [](int) {};
    opciones.carpetaPrograma = W(prueba::CarpetaTemporal() / "programa");
    fs::create_directories(prueba::CarpetaTemporal() / "programa");
    salidas = prueba::CarpetaTemporal() / "salidas";
    fs::create_directories(salidas);
    pdf = salidas / "impresora.pdf";
    // Whatever the program sends to the printer lands in this file.
    FijarImpresoraPdf(W(pdf));
  }
  void TearDown() override {
    FijarImpresoraPdf(wxString());
    Cerrar();
  }

  // Runs one step: a failure inside names it; false when it failed so badly
  // that the month cannot go on.
  bool Paso(const std::string& nombre, const std::function<void()>& pasos) {
    SCOPED_TRACE("paso: " + nombre);
    pasos();
    return !HasFatalFailure();
  }

  void Cerrar() {
    if (marco) {
      marco->Destroy();
      marco = nullptr;
      Vaciar();
    }
    doc.reset();
  }

  // A button of the launcher form, as the user presses it.
  void Boton(int indice) {
    ASSERT_TRUE(marco);
    marco->GetForm()->GetBoton(indice)->Pulsar();
    prueba::ProcesarEventos();
  }

  // A menu command of the main window, as the user picks it.
  void Orden(int id) {
    ASSERT_TRUE(marco);
    wxCommandEvent ev(wxEVT_MENU, id);
    ev.SetEventObject(marco);
    marco->ProcessWindowEvent(ev);
    prueba::ProcesarEventos();
  }

  // Reads of the open file, on a connection of the test's own.
  COleVariant Valor(const wxString& sql, const std::vector<COleVariant>& parametros = {}) {
    CDaoDatabase db;
    db.Open(W(fichero));
    COleVariant v = prueba::Valor(db, sql, parametros);
    db.Close();
    return v;
  }
  long Contar(const wxString& tabla, const wxString& condicion = wxString(),
              const std::vector<COleVariant>& parametros = {}) {
    return Valor("SELECT count(*) FROM " + tabla + (condicion.empty() ? wxString() : " WHERE " + condicion),
                 parametros)
        .ComoLong();
  }
  COleVariant DeRecibo(const wxString& columna, const char* cliente, const char* tabla = "recibo") {
    return Valor("SELECT " + columna + " FROM " + tabla + " WHERE nom_arrendatario=?",
                 {COleVariant(U(cliente))});
  }
  COleVariant DeCliente(const wxString& columna, const char* cliente) {
    return Valor("SELECT " + columna + " FROM inmueble WHERE nom_arrendatario=?",
                 {COleVariant(U(cliente))});
  }

  // The steps of the month.
  void PrimerArranque();
  void FacturacionMensual();
  void RevisionDeRecibos();
  void RecibosImpresos();
  void FicheroSepa();
  void Cobros();
  void Historial();
  void InformeImpreso();
  void CartaCombinada();
  void CopiaDeSeguridad();
  void CambioTrasLaCopia();
  void Restaurar();
  void Reabrir();
  void DosMesesAntesDelPrimerFichero();

  // The receipts as the month leaves them, checked after every later step.
  void RecibosDelMes();
  // Every row of the receipts and clients in one text, to compare a file
  // with the copy it was restored from.
  wxString Instantanea() {
    return Valor("SELECT group_concat(fila, ';') FROM (SELECT nom_arrendatario || '|' || numero_recibo || "
                 "'|' || estado || '|' || ifnull(fecha_cobro, '') || '|' || renta || '|' || iva || '|' || "
                 "irpf || '|' || otro_importe1 || '|' || otro_concepto1 AS fila FROM recibo ORDER BY ref)")
               .ComoTexto() +
           "#" +
           Valor("SELECT group_concat(fila, ';') FROM (SELECT nom_arrendatario || '|' || iSPrimero || '|' || "
                 "codref || '|' || renta AS fila FROM inmueble ORDER BY ref)")
               .ComoTexto();
  }
  wxString copiaEsperada;  // the file's rows when the copy was made

  OpcionesArranque opciones;
  std::unique_ptr<Documento> doc;
  CMainFrame* marco = nullptr;
  fs::path salidas, pdf, fichero, copia;
  const wxString ibanEmisor = Iban("2100", "0418", "0200051332");
  const wxString ibanEmpresa = Iban("0049", "1500", "0512345678");
  const wxString ibanPersona = Iban(kBancoSinBic, "0001", "0123456789");
  const COleDateTime mes = COleDateTime(2027, 3, 1, 0, 0, 0);
};

// The first start on a machine: the getting-started notice, the message
// that leads to the issuer, the issuer form, then the client form with the
// three clients of the business.
void Escenario::PrimerArranque() {
  doc = std::make_unique<Documento>();
  auto empresa = [&](CClienteDlg* d) {
    EXPECT_EQ(d->m_pSet->GetEditMode(), dbEditAdd) << "an empty table opens on a new row";
    Escribir(d, IDC_CLI_NOMBRE, U(kEmpresa));
    Escribir(d, IDC_CLI_DOCUMENTO, "A58818504");
    Escribir(d, IDC_CLI_DIRECCION, "GRAN VIA 12");
    Escribir(d, IDC_CLI_LOCALIDAD, "MADRID");
    Escribir(d, IDC_CLI_CP, "28013");
    Escribir(d, IDC_CLI_CONCEPTO, U("ASESORÍA MENSUAL"));
    Escribir(d, IDC_CLI_RENTA, "1.000");
    PulsarBoton(d, IDC_CLI_IMPUESTO1);
    PulsarBoton(d, IDC_CLI_IMPUESTO2);
    EXPECT_EQ(Leer(d, IDC_CLI_IVA), "210,00");
    EXPECT_EQ(Leer(d, IDC_CLI_IRPF), "-190,00");
    EXPECT_EQ(Leer(d, IDC_CLI_TOTAL), "1.020,00");
    Marcar(d, IDC_CLI_RECIBO_BANCO_MARCA, true);
    // Its bank is in the register: the BIC comes by itself.
    wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_IBAN), ExpectGuion<CIBANDlg>([&](CIBANDlg* b) {
                    b->IBAN()->SetValue(ibanEmpresa);
                    prueba::ProcesarEventos();
                    EXPECT_EQ(b->Estado()->GetLabel(), iban::kCuentaValida);
                    EXPECT_EQ(b->BIC()->GetValue(), BuscarBIC("0049"));
                    PulsarBoton(b, wxID_OK);
                  }));
    EXPECT_EQ(Leer(d, IDC_CLI_CUENTA), ibanEmpresa);
  };
  auto persona = [&](CClienteDlg* d) {
    Escribir(d, IDC_CLI_NOMBRE, U(kPersona));
    Escribir(d, IDC_CLI_DOCUMENTO, "12345678Z");
    Escribir(d, IDC_CLI_DIRECCION, U("PLAZA DE ESPAÑA 3"));
    Escribir(d, IDC_CLI_PISO, "2º B");
    Escribir(d, IDC_CLI_LOCALIDAD, U("LEÓN"));
    Escribir(d, IDC_CLI_CP, "24001");
    Escribir(d, IDC_CLI_CONCEPTO, "CUOTA");
    Escribir(d, IDC_CLI_RENTA, "45,5");
    EXPECT_EQ(Leer(d, IDC_CLI_TOTAL), "45,50");
    Marcar(d, IDC_CLI_RECIBO_BANCO_MARCA, true);
    Marcar(d, IDC_CLI_RECIBO_FISICO_MARCA, false);
    // Her bank is not in the register: the form asks for the BIC, which
    // the user then types, with the day she signed the mandate.
    wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_IBAN), ExpectGuion<CIBANDlg>([&](CIBANDlg* b) {
                    b->IBAN()->SetValue(ibanPersona);
                    b->Fecha()->Texto()->SetValue("14/05/2019");
                    prueba::ProcesarEventos();
                    EXPECT_EQ(b->Estado()->GetLabel(), iban::kCuentaValida);
                    EXPECT_EQ(b->BIC()->GetValue(), "");
                    wxTEST_DIALOG(PulsarBoton(b, wxID_OK), ExpectMensaje(iban::kMensajeSinBIC));
                    EXPECT_TRUE(b->IsShown());
                    b->BIC()->SetValue(kBicTecleado);
                    PulsarBoton(b, wxID_OK);
                  }));
  };
  auto sinNumero = [&](CClienteDlg* d) {
    Escribir(d, IDC_CLI_NOMBRE, U(kSinNumero));
    Escribir(d, IDC_CLI_DOCUMENTO, "00000023T");
    Escribir(d, IDC_CLI_DIRECCION, "LA FUENTE 1");
    Escribir(d, IDC_CLI_LOCALIDAD, "SORIA");
    Escribir(d, IDC_CLI_CP, "42001");
    Escribir(d, IDC_CLI_CONCEPTO, "ALQUILER TRASTERO");
    Escribir(d, IDC_CLI_RENTA, "30");
    Escribir(d, IDC_CLI_CONCEPTO1, "AGUA");
    Escribir(d, IDC_CLI_IMPORTE1, "12,35");
    EXPECT_EQ(Leer(d, IDC_CLI_TOTAL), "42,35");
    Marcar(d, IDC_CLI_NUMERAR, false);
  };

  wxTEST_DIALOG(
      marco = ArrancarPrograma(*doc, wxArrayString(), opciones),
      ExpectAviso(13, false),
      ExpectMensaje(U("Vamos a crear un archivo nuevo.\nPrimero debe introducir los datos de la persona o "
                      "empresa emisora de los recibos o facturas.")),
      ExpectGuion<CPropietarioDlg>([&](CPropietarioDlg* d) {
        EXPECT_FALSE(d->FindWindow(wxID_CANCEL)->IsShown()) << "no way out without an issuer";
        Escribir(d, IDC_PROP_NOMBRE, U(kEmisor));
        Escribir(d, IDC_PROP_DOCUMENTO_NUMERO, "B12345674");
        Escribir(d, IDC_PROP_DIRECCION, "ALCALA 40");
        Escribir(d, IDC_PROP_LOCALIDAD, "MADRID");
        Escribir(d, IDC_PROP_CP, "28014");
        Escribir(d, IDC_PROP_IBAN, ibanEmisor);
        EXPECT_EQ(Leer(d, IDC_PROP_ESTADO_CUENTA), iban::kCuentaValida);
        EXPECT_EQ(Leer(d, IDC_PROP_BIC), BuscarBIC("2100"));
        Escribir(d, IDC_PROP_NUMERO_RECIBO, "100");
        PulsarBoton(d, IDC_PROP_CONFIRMAR);
      }),
      ExpectGuion<CClienteDlg>([&](CClienteDlg* d) {
        empresa(d);
        if (::testing::Test::HasFatalFailure()) return PulsarBoton(d, wxID_CANCEL);
        // The first "Nuevo" brings its notice; the user silences it.
        wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_NUEVO), ExpectAviso(0, true));
        persona(d);
        if (::testing::Test::HasFatalFailure()) return PulsarBoton(d, wxID_CANCEL);
        PulsarBoton(d, IDC_CLI_NUEVO);  // silenced now
        sinNumero(d);
        PulsarBoton(d, IDC_CLI_ACEPTAR);
      }));
  ASSERT_NE(marco, nullptr);
  ASSERT_TRUE(doc->HayBaseAbierta());

  fichero = fs::path(ObtenerCarpetaDatos(wxString()).utf8_string()) / "Norvessa.lmb";
  EXPECT_EQ(doc->m_strFichero, W(fichero));
  EXPECT_EQ(marco->GetTitle(), "Fichero: " + W(fichero));
  EXPECT_EQ(LeerRegistroCadena("Instalacion", "Primer Uso", ""), "False");
  EXPECT_EQ(LeerRegistroEntero("Avisos", CAvisos::ObtenerClave(0), 0), 1) << "the notice silenced";
  EXPECT_EQ(LeerRegistroEntero("Avisos", CAvisos::ObtenerClave(13), 0), 0);

  ASSERT_EQ(Contar("propietario"), 1);
  EXPECT_EQ(Valor("SELECT nombre FROM propietario").ComoTexto(), U(kEmisor));
  EXPECT_EQ(Valor("SELECT documento_numero FROM propietario").ComoTexto(), "B12345674");
  EXPECT_EQ(Valor("SELECT iban || banco || sucursal || dc || ccc FROM propietario").ComoTexto(), ibanEmisor);
  EXPECT_EQ(Valor("SELECT bic FROM propietario").ComoTexto(), BuscarBIC("2100"));
  EXPECT_EQ(Valor("SELECT numero_recibo FROM propietario").ComoLong(), 100);

  ASSERT_EQ(Contar("inmueble"), 3);
  struct Esperado {
    const char* nombre;
    long long renta, iva, irpf, otro1;
    bool banco, fisico, numerar;
    const char* bic;
    wxString iban;
  };
  const Esperado clientes[] = {
      {kEmpresa, 100000, 21000, -19000, 0, true, true, true, "", ibanEmpresa},
      {kPersona, 4550, 0, 0, 0, true, false, true, kBicTecleado, ibanPersona},
      {kSinNumero, 3000, 0, 0, 1235, false, true, false, "", ""},
  };
  for (const Esperado& c : clientes) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(DeCliente("arrendador", c.nombre).ComoTexto(), U(kEmisor));
    EXPECT_EQ(DeCliente("renta", c.nombre).ComoMoneda(), Euros(c.renta));
    EXPECT_EQ(DeCliente("iva", c.nombre).ComoMoneda(), Euros(c.iva));
    EXPECT_EQ(DeCliente("irpf", c.nombre).ComoMoneda(), Euros(c.irpf));
    EXPECT_EQ(DeCliente("otro_importe1", c.nombre).ComoMoneda(), Euros(c.otro1));
    EXPECT_EQ(DeCliente("is_recibo_banco", c.nombre).ComoLong() != 0, c.banco);
    EXPECT_EQ(DeCliente("is_recibo_fisico", c.nombre).ComoLong() != 0, c.fisico);
    EXPECT_EQ(DeCliente("is_recibo_numerar", c.nombre).ComoLong() != 0, c.numerar);
    EXPECT_EQ(DeCliente("iSPrimero", c.nombre).ComoLong() != 0, true);
    EXPECT_EQ(DeCliente("iban || banco || sucursal || dc || ccc", c.nombre).ComoTexto(), c.iban);
    if (*c.bic) {
      EXPECT_EQ(DeCliente("bic", c.nombre).ComoTexto(), c.bic);
    }
  }
  // A company by its document, the others persons; only María's mandate
  // has its signature date.
  EXPECT_EQ(DeCliente("tipoPersona", kEmpresa).ComoLong(), 0);
  EXPECT_EQ(DeCliente("tipoPersona", kPersona).ComoLong(), 1);
  EXPECT_EQ(DeCliente("tipoPersona", kSinNumero).ComoLong(), 1);
  EXPECT_EQ(DeCliente("fecha_FirmaSEPA", kPersona).ComoFecha(), COleDateTime(2019, 5, 14, 0, 0, 0));
  EXPECT_TRUE(DeCliente("fecha_FirmaSEPA", kEmpresa).EsNulo());
  EXPECT_EQ(DeCliente("bic", kEmpresa).ComoTexto(), BuscarBIC("0049"));
  // The client numbers are given in the order of entry.
  EXPECT_EQ(DeCliente("codref", kEmpresa).ComoTexto(), "1");
  EXPECT_EQ(DeCliente("codref", kPersona).ComoTexto(), "2");
  EXPECT_EQ(DeCliente("codref", kSinNumero).ComoTexto(), "3");
  EXPECT_EQ(Contar("recibo"), 0);
}

// "Facturación", "Nueva": March 2027 with its notes.
void Escenario::FacturacionMensual() {
  wxTEST_DIALOG(Orden(ID_FACTURACION),
                ExpectGuion<CFacturacionesDlg>([](CFacturacionesDlg* d) {
                  ASSERT_EQ(d->Lista()->GetCount(), 1u);
                  EXPECT_EQ(d->Lista()->GetString(0), "");
                  PulsarBoton(d, IDC_FACTURACIONES_NUEVA);
                  ASSERT_EQ(d->Lista()->GetCount(), 1u);
                  EXPECT_EQ(d->Lista()->GetString(0), "MARZO       2027  MARZO 2027");
                  EXPECT_EQ(d->Lista()->GetSelection(), 0);
                  PulsarBoton(d, wxID_CANCEL);
                }),
                ExpectGuion<CFacturacionDlg>([](CFacturacionDlg* f) {
                  f->Mes()->SetStringSelection("MARZO");
                  f->Anio()->SetValue("2027");
                  Teclear(f->Notas(), "marzo 2027");
                  PulsarBoton(f, wxID_OK);
                }),
                ExpectMensajeQueEmpieza(
                    wxString::FromUTF8("Facturación creada: 3 recibos por un total de 1.107,85")));
  ASSERT_EQ(Contar("facturacion"), 1);
  EXPECT_EQ(Valor("SELECT fecha FROM facturacion").ComoFecha(), mes);
  EXPECT_EQ(Valor("SELECT notas FROM facturacion").ComoTexto(), "MARZO 2027");
  ASSERT_EQ(Contar("recibo"), 3);
  EXPECT_EQ(Contar("recibo", "fecha_facturacion=? AND estado=0 AND fecha_cobro IS NULL AND notas='MARZO 2027'",
                   {COleVariant(mes)}),
            3);
  // Numbered in the order of the client table, from the issuer's counter.
  EXPECT_EQ(DeRecibo("numero_recibo", kEmpresa).ComoLong(), 101);
  EXPECT_EQ(DeRecibo("numero_recibo", kPersona).ComoLong(), 102);
  EXPECT_EQ(DeRecibo("numero_recibo", kSinNumero).ComoLong(), 0);
  EXPECT_EQ(Valor("SELECT numero_recibo FROM propietario").ComoLong(), 102);
  EXPECT_EQ(DeRecibo("impuesto1", kEmpresa).ComoTexto(), "IVA 21%");
  EXPECT_EQ(DeRecibo("impuesto2", kEmpresa).ComoTexto(), "- IRPF");
  EXPECT_EQ(DeRecibo("iSPrimero", kEmpresa).ComoLong(), 1);
  // Each receipt carries its client's mandate as it stood.
  EXPECT_EQ(DeRecibo("bic", kPersona).ComoTexto(), kBicTecleado);
  EXPECT_EQ(DeRecibo("fecha_FirmaSEPA", kPersona).ComoFecha(), COleDateTime(2019, 5, 14, 0, 0, 0));
  EXPECT_EQ(DeRecibo("tipoPersona", kPersona).ComoLong(), 1);
  EXPECT_EQ(DeRecibo("bic", kEmpresa).ComoTexto(), BuscarBIC("0049"));
  EXPECT_TRUE(DeRecibo("fecha_FirmaSEPA", kEmpresa).EsNulo());
  EXPECT_EQ(DeRecibo("tipoPersona", kEmpresa).ComoLong(), 0);
  RecibosDelMes();
}

// The six amounts of each receipt of the month, to the cent: the run's
// copy of each client, with the edit of the review.
void Escenario::RecibosDelMes() {
  auto total = [&](const char* cliente) {
    COleCurrency suma = Euros(0);
    for (const char* columna : {"renta", "iva", "irpf", "otro_importe1", "otro_importe2", "otro_importe3"})
      suma += DeRecibo(columna, cliente).ComoMoneda();
    return suma;
  };
  EXPECT_EQ(total(kEmpresa), Euros(102000));
  EXPECT_EQ(DeRecibo("iva", kEmpresa).ComoMoneda(), Euros(21000));
  EXPECT_EQ(DeRecibo("irpf", kEmpresa).ComoMoneda(), Euros(-19000));
  EXPECT_EQ(total(kSinNumero), Euros(4235));
  EXPECT_EQ(DeRecibo("otro_concepto1", kSinNumero).ComoTexto(), "AGUA");
  const bool editado = DeRecibo("otro_importe1", kPersona).ComoMoneda() != Euros(0);
  EXPECT_EQ(total(kPersona), Euros(editado ? 4875 : 4550));
}

// "Modificar": the user adds a charge to María's receipt and leaves Juan's
// out of the review (which only the review's own prints heed).
void Escenario::RevisionDeRecibos() {
  wxTEST_DIALOG(
      Orden(ID_FACTURACION),
      EnFacturaciones(IDC_FACTURACIONES_MODIFICAR),
      ExpectGuion<CModificacionesFacturacionBancoDlg>([](CModificacionesFacturacionBancoDlg* r) {
        using C = CModificacionesFacturacionBancoDlg;
        wxGrid* g = r->Lista();
        ASSERT_EQ(g->GetNumberRows(), 3);
        const int empresa = FilaDe(g, U(kEmpresa)), persona = FilaDe(g, U(kPersona)),
                  juan = FilaDe(g, U(kSinNumero));
        ASSERT_TRUE(empresa >= 0 && persona >= 0 && juan >= 0);
        EXPECT_EQ(g->GetCellValue(empresa, C::ColNum), "101");
        EXPECT_EQ(g->GetCellValue(empresa, C::ColImporte), "1.020,00");
        EXPECT_EQ(g->GetCellValue(empresa, C::ColNif), "A58818504");
        EXPECT_EQ(g->GetCellValue(persona, C::ColImporte), "45,50");
        EXPECT_EQ(g->GetCellValue(juan, C::ColImporte), "42,35");
        for (int f : {empresa, persona, juan}) EXPECT_EQ(g->GetCellValue(f, C::ColSeleccion), "Si");
        PulsarCelda(g, persona, C::ColModificar);
        EXPECT_EQ(g->GetCellValue(persona, C::ColImporte), "48,75");
        EXPECT_EQ(g->GetCellValue(persona, C::ColConceptos), "CUOTA,MATERIAL");
        PulsarCelda(g, juan, C::ColSeleccion);
        EXPECT_EQ(g->GetCellValue(juan, C::ColSeleccion), "No");
        PulsarBoton(r, wxID_OK);
      }),
      ExpectGuion<CModificarReciboDlg>([](CModificarReciboDlg* e) {
        EXPECT_EQ(e->Campo(IDC_RECIBO_CLIENTE)->GetValue(), U(kPersona));
        EXPECT_EQ(e->Campo(IDC_RECIBO_NUMERO)->GetValue(), "102");
        e->Concepto(1)->ChangeValue("MATERIAL");
        e->Importe(ImpOtro1)->ChangeValue("3,25");
        PulsarBoton(e, wxID_OK);
      }));
  EXPECT_EQ(DeRecibo("otro_concepto1", kPersona).ComoTexto(), "MATERIAL");
  EXPECT_EQ(DeRecibo("otro_importe1", kPersona).ComoMoneda(), Euros(325));
  EXPECT_EQ(Contar("recibo"), 3) << "a receipt left out stays in the run";
  EXPECT_EQ(Contar("emision_recibo"), 0) << "nothing of the review is left for another command";
  EXPECT_EQ(Contar("recibo", "estado=0"), 3);
  RecibosDelMes();
}

// "Imprimir": the review starts with the receipts meant for paper; they
// come out on the printer, one to a page, with their numbers and amounts.
void Escenario::RecibosImpresos() {
  const fs::path facturas = salidas / "facturas.pdf";
  fs::remove(pdf);
  wxTEST_DIALOG(
      Orden(ID_FACTURACION),
      EnFacturaciones(IDC_FACTURACIONES_IMPRIMIR),
      ExpectGuion<CModificacionesFacturacionBancoDlg>([&](CModificacionesFacturacionBancoDlg* r) {
        using C = CModificacionesFacturacionBancoDlg;
        wxGrid* g = r->Lista();
        ASSERT_EQ(g->GetNumberRows(), 3);
        EXPECT_EQ(g->GetCellValue(FilaDe(g, U(kPersona)), C::ColSeleccion), "No") << "not for paper";
        EXPECT_EQ(g->GetCellValue(FilaDe(g, U(kEmpresa)), C::ColSeleccion), "Si");
        EXPECT_EQ(g->GetCellValue(FilaDe(g, U(kSinNumero)), C::ColSeleccion), "Si");
        EXPECT_EQ(g->GetCellValue(FilaDe(g, U(kPersona)), C::ColImporte), "48,75") << "the edit kept";
        // First the A4 invoices of the rows included, then the receipts.
        PulsarBoton(r, IDC_REVISION_FACTURA_A4);
        EXPECT_TRUE(r->IsShown());
        ASSERT_TRUE(fs::exists(pdf));
        fs::rename(pdf, facturas);  // kept aside from the receipts' job
        PulsarBoton(r, wxID_OK);
      }));
  ASSERT_TRUE(fs::exists(facturas)) << "no invoice printed";
  EXPECT_EQ(prueba::PaginasPdf(facturas), 2);
  const std::string textoFacturas = prueba::PdfATexto(facturas);
  for (const char* esperado : {kEmpresa, kSinNumero, kEmisor, "1.020,00", "42,35", "210,00", "1.000,00"})
    EXPECT_NE(textoFacturas.find(esperado), std::string::npos) << esperado << " no está en:\n" << textoFacturas;
  EXPECT_EQ(textoFacturas.find(kPersona), std::string::npos);
  ASSERT_TRUE(fs::exists(pdf)) << "nothing printed";
  EXPECT_EQ(prueba::PaginasPdf(pdf), 2);
  const std::string texto = prueba::PdfATexto(pdf);
  for (const char* esperado : {kEmpresa, kSinNumero, kEmisor, "1.020,00", "42,35", "210,00", "-190,00",
                               "ASESORÍA MENSUAL", "AGUA", "12,35", "B12345674", "A58818504"})
    EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << " no está en:\n" << texto;
  EXPECT_EQ(texto.find(kPersona), std::string::npos) << "a receipt not for paper was printed";
  EXPECT_NE(texto.find("101"), std::string::npos);
  EXPECT_NE(texto.find("Domiciliación bancaria: 0049 1500"), std::string::npos) << texto;
  // Printing changes no receipt.
  EXPECT_EQ(Contar("recibo"), 3);
  EXPECT_EQ(Contar("recibo", "estado=0"), 3);
  RecibosDelMes();
}

// "Ficheros Banco": the collection date the dialog proposes, the review of
// the bank-paid receipts, the file the user names, one copy of the
// listing. The file follows the schema and holds the two debits expected;
// their receipts are sent to the bank and their clients' first debit done.
void Escenario::FicheroSepa() {
  const fs::path sepa = salidas / "Dom_SEPA.xml";
  const COleDateTime cobro(2027, 3, 8, 0, 0, 0);
  fs::remove(pdf);
  wxTEST_DIALOG(
      Orden(ID_FACTURACION),
      EnFacturaciones(IDC_FACTURACIONES_FICHEROS_BANCO),
      ExpectGuion<CFacturacionBancoDlg>([](CFacturacionBancoDlg* d) {
        EXPECT_EQ(d->MesFacturacion()->GetValue(), "MARZO");
        EXPECT_EQ(d->AnioFacturacion()->GetValue(), "2027");
        // 1 March 2027 is a Monday: the 8th.
        EXPECT_EQ(d->DiaCobro()->GetValue(), "8");
        EXPECT_EQ(d->MesCobro()->GetStringSelection(), "MARZO");
        EXPECT_EQ(d->AnioCobro()->GetValue(), "2027");
        PulsarBoton(d, wxID_OK);
      }),
      ExpectGuion<CModificacionesFacturacionBancoDlg>([](CModificacionesFacturacionBancoDlg* r) {
        using C = CModificacionesFacturacionBancoDlg;
        EXPECT_EQ(r->FindWindow(wxID_OK)->GetLabel(), "Generar Archivo/Disco Banco");
        wxGrid* g = r->Lista();
        ASSERT_EQ(g->GetNumberRows(), 2) << "the bank-paid receipts only";
        ASSERT_GE(FilaDe(g, U(kEmpresa)), 0);
        ASSERT_GE(FilaDe(g, U(kPersona)), 0);
        EXPECT_EQ(g->GetCellValue(FilaDe(g, U(kEmpresa)), C::ColImporte), "1.020,00");
        EXPECT_EQ(g->GetCellValue(FilaDe(g, U(kPersona)), C::ColImporte), "48,75");
        PulsarBoton(r, wxID_OK);
      }),
      ExpectRuta(sepa, true),
      // Where the file went, its debits and their total.
      ExpectMensaje(U("Fichero del banco generado en:\n") + wxString::FromUTF8(sepa.string()) +
                    U("\n\n2 adeudos por un total de 1.068,75 €.")),
      ExpectGuion<CInformeFacturacionDlg>([](CInformeFacturacionDlg* d) {
        EXPECT_EQ(d->Copias()->GetValue(), "2");
        PulsarBoton(d, IDC_INFORME_COPIAS_MENOS);
        EXPECT_EQ(d->Copias()->GetValue(), "1");
        PulsarBoton(d, wxID_OK);
      }));
  ASSERT_TRUE(fs::exists(sepa)) << "no SEPA file";

  // Checked against the schema by libxml2's own checker.
  int codigo = -1;
  prueba::EjecutarYLeer("xmllint",
                        {"--noout", "--nonet", "--schema", std::string(BRINDEL_DATA_DIR) + "/pain.008.001.02.xsd",
                         sepa.string()},
                        &codigo);
  EXPECT_EQ(codigo, 0) << "the file does not follow pain.008.001.02";

  prueba::XmlLeido xml(sepa);
  ASSERT_TRUE(xml.Leido());
  EXPECT_EQ(xml.Texto("//p:GrpHdr/p:NbOfTxs"), "2");
  EXPECT_EQ(xml.Texto("//p:GrpHdr/p:CtrlSum"), "1068.75");
  // Both clients are debited for the first time: one FRST batch.
  ASSERT_EQ(xml.Textos("//p:PmtInf").size(), 1u);
  EXPECT_EQ(xml.Texto("//p:PmtInf/p:PmtTpInf/p:SeqTp"), "FRST");
  EXPECT_EQ(xml.Texto("//p:PmtInf/p:PmtTpInf/p:LclInstrm/p:Cd"), "CORE");
  EXPECT_EQ(xml.Texto("//p:PmtInf/p:ReqdColltnDt"), "2027-03-08");
  EXPECT_EQ(xml.Texto("//p:PmtInf/p:NbOfTxs"), "2");
  EXPECT_EQ(xml.Texto("//p:PmtInf/p:CtrlSum"), "1068.75");
  EXPECT_EQ(xml.Texto("//p:PmtInf/p:CdtrAcct/p:Id/p:IBAN"), ibanEmisor.utf8_string());
  EXPECT_EQ(xml.Texto("//p:PmtInf/p:CdtrAgt/p:FinInstnId/p:BIC"), BuscarBIC("2100").utf8_string());
  EXPECT_NE(xml.Texto("//p:PmtInf/p:Cdtr/p:Nm").find("FINCAS Y SERVICIOS OLMEDA"), std::string::npos);
  // The creditor identifier: country, check digits, business code 000 and
  // the issuer's tax number; in the header and in every debit.
  EXPECT_EQ(xml.Texto("//p:GrpHdr/p:InitgPty/p:Id/p:OrgId/p:Othr/p:Id"), "ES11000B12345674");
  const auto acreedor = xml.Textos("//p:CdtrSchmeId/p:Id/p:PrvtId/p:Othr/p:Id");
  EXPECT_EQ(acreedor, std::vector<std::string>(2, "ES11000B12345674"));
  // Each debtor's mandate as its client gave it: the company's bank from
  // the register by its bank code and, with no signature date given, the
  // date every such mandate takes; María's BIC typed for a bank the
  // register lacks, the day she signed, and she is a person.
  struct Adeudo {
    wxString iban;
    std::string importe, agente, nombre, mandato, firma, identificacion, documento;
  };
  const Adeudo adeudos[] = {
      {ibanEmpresa, "1020.00", "p:BIC='" + BuscarBIC("0049").utf8_string() + "'", "CONSTRUCCIONES NANDU, S.A.", "1",
       "2009-10-31", "OrgId", "A58818504"},
      {ibanPersona, "48.75", std::string("p:BIC='") + kBicTecleado + "'", "MARIA PENA LOPEZ", "2", "2019-05-14",
       "PrvtId", "12345678Z"}};
  for (const Adeudo& a : adeudos) {
    SCOPED_TRACE(a.iban.utf8_string());
    const std::string de = "//p:DrctDbtTxInf[p:DbtrAcct/p:Id/p:IBAN='" + a.iban.utf8_string() + "']";
    ASSERT_EQ(xml.Textos(de).size(), 1u);
    EXPECT_EQ(xml.Texto(de + "/p:InstdAmt"), a.importe);
    EXPECT_EQ(xml.Texto(de + "/p:InstdAmt/@Ccy"), "EUR");
    EXPECT_EQ(xml.Textos(de + "/p:DbtrAgt/p:FinInstnId[" + a.agente + "]").size(), 1u) << a.agente;
    EXPECT_EQ(xml.Texto(de + "/p:Dbtr/p:Nm"), a.nombre);
    EXPECT_EQ(xml.Texto(de + "//p:MndtRltdInf/p:MndtId"), a.mandato);
    EXPECT_EQ(xml.Texto(de + "//p:MndtRltdInf/p:DtOfSgntr"), a.firma);
    EXPECT_EQ(xml.Texto(de + "/p:Dbtr/p:Id/p:" + a.identificacion + "/p:Othr/p:Id"), a.documento);
  }

  // The receipts of the file are sent to the bank on the collection date;
  // the paper one stays as it was.
  for (const char* cliente : {kEmpresa, kPersona}) {
    SCOPED_TRACE(cliente);
    EXPECT_EQ(DeRecibo("estado", cliente).ComoLong(), 2);
    EXPECT_EQ(DeRecibo("fecha_cobro", cliente).ComoFecha(), cobro);
    EXPECT_EQ(DeCliente("iSPrimero", cliente).ComoLong(), 0) << "the next debit is a recurring one";
  }
  EXPECT_EQ(DeRecibo("estado", kSinNumero).ComoLong(), 0);
  EXPECT_EQ(DeCliente("iSPrimero", kSinNumero).ComoLong(), 1);
  RecibosDelMes();

  // One copy of the bank listing.
  ASSERT_TRUE(fs::exists(pdf)) << "no listing printed";
  EXPECT_EQ(prueba::PaginasPdf(pdf), 1);
  const std::string listado = prueba::PdfATexto(pdf);
  for (const char* esperado : {"CONSTRUCCIONES", "1.020,00", "48,75", "1.068,75"})
    EXPECT_NE(listado.find(esperado), std::string::npos) << esperado << " no está en:\n" << listado;
}

// "Ver" on the billing-run list: the month's report, printed as the grid
// the window shows.
void Escenario::InformeImpreso() {
  fs::remove(pdf);
  wxTEST_DIALOG(Orden(ID_FACTURACION),
                EnFacturaciones(IDC_FACTURACIONES_VER),
                ExpectGuion<CDlgInformes>([](CDlgInformes* d) {
                  wxGrid* rejilla = d->Rejilla();
                  ASSERT_TRUE(rejilla);
                  EXPECT_EQ(rejilla->GetNumberRows(), 4) << "three receipts and the totals";
                  PulsarBoton(d, IDC_INFORMES_IMPRIMIR);
                  PulsarBoton(d, wxID_OK);
                }));
  ASSERT_TRUE(fs::exists(pdf)) << "no report printed";
  const std::string texto = prueba::PdfATexto(pdf);
  for (const char* esperado : {kEmpresa, kPersona, kSinNumero, "1.020,00", "48,75", "42,35", "1.111,10"})
    EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << " no está en:\n" << texto;
  EXPECT_EQ(Contar("recibo"), 3);
  RecibosDelMes();
}

// The launcher's "Cobros": the company's debit was paid; María's came back
// from the bank. Each card shows the state the bank run left.
void Escenario::Cobros() {
  constexpr int kBotonCobros = 7;
  constexpr int kColEstado = 1, kColFechaCobro = 2, kColCliente = 3;
  const COleDateTime cobro(2027, 3, 8, 0, 0, 0);
  wxTEST_DIALOG(
      Boton(kBotonCobros),
      ExpectGuion<CCobrosDlg>([&](CCobrosDlg* d) {
        wxListView* lista = d->Lista();
        ASSERT_EQ(lista->GetItemCount(), 3);
        const long empresa = FilaDeLista(lista, kColCliente, U(kEmpresa));
        ASSERT_GE(empresa, 0);
        EXPECT_EQ(lista->GetItemText(empresa, kColEstado), "ENVIADO AL COBRO");
        EXPECT_EQ(lista->GetItemText(empresa, kColFechaCobro), "08/03/2027");
        SeleccionarFila(lista, empresa);
        PulsarBoton(d, IDC_COBROS_EDITAR);
        EXPECT_EQ(lista->GetItemText(FilaDeLista(lista, kColCliente, U(kEmpresa)), kColEstado), "COBRADO");
        const long persona = FilaDeLista(lista, kColCliente, U(kPersona));
        ASSERT_GE(persona, 0);
        SeleccionarFila(lista, persona);
        PulsarBoton(d, IDC_COBROS_EDITAR);
        EXPECT_EQ(lista->GetItemText(FilaDeLista(lista, kColCliente, U(kPersona)), kColEstado), "DEVUELTO");
        const long juan = FilaDeLista(lista, kColCliente, U(kSinNumero));
        EXPECT_EQ(lista->GetItemText(juan, kColEstado), "SIN ESPECIFICAR");
        PulsarBoton(d, wxID_CANCEL);
      }),
      ExpectGuion<CFichaCobroDlg>([&](CFichaCobroDlg* f) {
        EXPECT_TRUE(f->Estado(2)->GetValue());
        EXPECT_EQ(f->Fecha()->GetValue(), cobro.Format());
        f->Estado(1)->SetValue(true);
        PulsarBoton(f, wxID_OK);
      }),
      ExpectGuion<CFichaCobroDlg>([&](CFichaCobroDlg* f) {
        EXPECT_TRUE(f->Estado(2)->GetValue());
        f->Estado(3)->SetValue(true);
        PulsarBoton(f, wxID_OK);
      }));
  EXPECT_EQ(DeRecibo("estado", kEmpresa).ComoLong(), 1);
  EXPECT_EQ(DeRecibo("fecha_cobro", kEmpresa).ComoFecha(), cobro);
  EXPECT_EQ(DeRecibo("estado", kPersona).ComoLong(), 3);
  EXPECT_EQ(DeRecibo("fecha_cobro", kPersona).ComoFecha(), cobro);
  EXPECT_EQ(DeRecibo("estado", kSinNumero).ComoLong(), 0);
  RecibosDelMes();
}

// "Clientes": the form opens on the first client; the user goes to María
// and asks for her receipts ("Facturado"): the month's receipt, as edited.
void Escenario::Historial() {
  wxTEST_DIALOG(
      Orden(ID_CLIENTES),
      ExpectGuion<CClienteDlg>([](CClienteDlg* d) {
        EXPECT_EQ(Leer(d, IDC_CLI_NOMBRE), U(kEmpresa));
        PulsarBoton(d, IDC_CLI_SIGUIENTE);
        EXPECT_EQ(Leer(d, IDC_CLI_NOMBRE), U(kPersona));
        PulsarBoton(d, IDC_CLI_FACTURADO);
        PulsarBoton(d, wxID_CANCEL);
      }),
      ExpectGuion<CFacturacionesInmueble2Dlg>([](CFacturacionesInmueble2Dlg* h) {
        using H = CFacturacionesInmueble2Dlg;
        wxListView* lista = h->Lista();
        ASSERT_EQ(lista->GetItemCount(), 1);
        EXPECT_EQ(lista->GetItemText(0, H::ColFecha), "03/2027");
        EXPECT_EQ(lista->GetItemText(0, H::ColNumero), "102");
        EXPECT_EQ(lista->GetItemText(0, H::ColCliente), U(kPersona));
        EXPECT_EQ(lista->GetItemText(0, H::ColImporte), "48,75");
        PulsarBoton(h, wxID_CANCEL);
      }),
      // Leaving the client form brings its notice; the user silences it.
      ExpectAviso(21, true));
  EXPECT_EQ(Contar("recibo"), 3) << "looking changes nothing";
  EXPECT_EQ(DeRecibo("estado", kPersona).ComoLong(), 3);
  RecibosDelMes();
}

// A letter: written once in the launcher's "Documentos" with two merge
// fields and saved; then, from the company's form, "Documento" merges it
// with that client and the user prints it.
void Escenario::CartaCombinada() {
  constexpr int kBotonDocumentos = 5;
  // The merge fields of the client's name and of the total in words and
  // in figures.
  constexpr int kCampoNombre = 1397, kCampoTotalLetra = 1412, kCampoTotalNumero = 1419;
  const fs::path carta = salidas / "recordatorio.rtf";
  wxTEST_DIALOG(Boton(kBotonDocumentos), ExpectAviso(20, true),
                ExpectGuion<CDialogEditarMailing>([&](CDialogEditarMailing* e) {
                  e->Texto()->WriteText("Estimado cliente");
                  PulsarBoton(e, kCampoNombre);
                  e->Texto()->WriteText(U(": le recordamos el recibo de"));
                  PulsarBoton(e, kCampoTotalLetra);
                  e->Texto()->WriteText("(");
                  PulsarBoton(e, kCampoTotalNumero);
                  e->Texto()->WriteText(").");
                  wxTEST_DIALOG(PulsarBoton(e, IDC_EDITOR_GUARDAR), ExpectRuta(carta, true));
                  PulsarBoton(e, wxID_CANCEL);
                }));
  ASSERT_TRUE(fs::exists(carta)) << "the letter was not saved";
  EXPECT_NE(prueba::LeerFicheroBinario(carta).find("_Nombre_Cliente_"), std::string::npos);

  fs::remove(pdf);
  wxTEST_DIALOG(Orden(ID_CLIENTES),
                ExpectGuion<CClienteDlg>([&](CClienteDlg* d) {
                  EXPECT_EQ(Leer(d, IDC_CLI_NOMBRE), U(kEmpresa));
                  PulsarBoton(d, IDC_CLI_DOCUMENTO_TEXTO);
                  PulsarBoton(d, wxID_CANCEL);
                }),
                ExpectRuta(carta, false),
                ExpectGuion<CDialogEditarMailing>([&](CDialogEditarMailing* e) {
                  const wxString texto = e->Texto()->LeerDocumento().TextoPlano();
                  EXPECT_TRUE(texto.StartsWith(U("Estimado cliente CONSTRUCCIONES ÑANDÚ, S.A. : le recordamos "
                                                 "el recibo de  mil veinte Euros")))
                      << texto.utf8_string();
                  EXPECT_NE(texto.find("1.020,00"), wxString::npos) << texto.utf8_string();
                  PulsarBoton(e, IDC_EDITOR_IMPRIMIR);
                  PulsarBoton(e, wxID_CANCEL);
                }));
  ASSERT_TRUE(fs::exists(pdf)) << "no letter printed";
  EXPECT_EQ(prueba::PaginasPdf(pdf), 1);
  const std::string texto = prueba::PdfATexto(pdf);
  for (const char* esperado : {"Estimado cliente", kEmpresa, "mil veinte Euros", "1.020,00"})
    EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << " no está en:\n" << texto;
  EXPECT_EQ(texto.find(kPersona), std::string::npos);
  EXPECT_EQ(Contar("inmueble"), 3) << "a letter changes no client";
  RecibosDelMes();
}

// "Crear copia de seguridad" to a file the user names.
void Escenario::CopiaDeSeguridad() {
  copia = salidas / "copia marzo.lmb";
  wxTEST_DIALOG(Orden(ID_CREAR_COPIA_SEGURIDAD), ExpectRuta(copia, true),
                ExpectMensaje(U("Copia de seguridad guardada en «") + W(copia) + U("».")));
  ASSERT_TRUE(fs::exists(copia));
  copiaEsperada = Instantanea();
  EXPECT_TRUE(doc->HayBaseAbierta());
  EXPECT_EQ(doc->m_strFichero, W(fichero)) << "the work goes on in the same file";
  CDaoDatabase db;
  db.Open(W(copia));
  EXPECT_EQ(prueba::Valor(db, "SELECT count(*) FROM recibo").ComoLong(), 3);
  EXPECT_EQ(prueba::Valor(db, "SELECT count(*) FROM inmueble").ComoLong(), 3);
  EXPECT_EQ(prueba::Valor(db, "SELECT otro_importe1 FROM recibo WHERE nom_arrendatario=?",
                          {COleVariant(U(kPersona))})
                .ComoMoneda(),
            Euros(325));
  db.Close();
}

// After the copy, a mistake: the April run made too early.
void Escenario::CambioTrasLaCopia() {
  wxTEST_DIALOG(Orden(ID_FACTURACION),
                ExpectGuion<CFacturacionesDlg>([](CFacturacionesDlg* d) {
                  PulsarBoton(d, IDC_FACTURACIONES_NUEVA);
                  EXPECT_EQ(d->Lista()->GetCount(), 2u);
                  PulsarBoton(d, wxID_CANCEL);
                }),
                ExpectGuion<CFacturacionDlg>([](CFacturacionDlg* f) {
                  EXPECT_EQ(f->Mes()->GetStringSelection(), "ABRIL");
                  EXPECT_EQ(f->Anio()->GetValue(), "2027");
                  PulsarBoton(f, wxID_OK);
                }),
                ExpectMensajeQueEmpieza(U("Facturación creada: 3 recibos por un total de ")));
  EXPECT_EQ(Contar("facturacion"), 2);
  EXPECT_EQ(Contar("recibo"), 6);
  EXPECT_EQ(Valor("SELECT numero_recibo FROM propietario").ComoLong(), 104);
}

// "Restaurar copia de seguridad": the form starts where the backup went.
// The open file itself, picked by mistake, is refused and nothing changes;
// then the user agrees to lose the present data and picks the copy; the
// file is the copy again, and stays open.
void Escenario::Restaurar() {
  const wxString pregunta = U("Si importa o restaura una copia de seguridad, perderá sus datos "
                              "actuales.\n¿Desea continuar?\nSi no está seguro, pulse No.");
  const wxString antes = Instantanea();
  wxTEST_DIALOG(Orden(ID_RESTAURAR_COPIA_SEGURIDAD), ExpectMensaje(pregunta, wxID_YES),
                ExpectRuta(fichero, false, copia.parent_path()),
                ExpectMensaje(U("«") + W(fichero) +
                              U("» es el archivo que tiene abierto ahora, no una copia de seguridad: no se ha "
                                "restaurado nada.\nElija el archivo de una copia de seguridad.")));
  ASSERT_TRUE(doc->HayBaseAbierta());
  EXPECT_EQ(Instantanea(), antes);
  wxTEST_DIALOG(Orden(ID_RESTAURAR_COPIA_SEGURIDAD), ExpectMensaje(pregunta, wxID_YES), ExpectRuta(copia, false),
                ExpectMensaje(U("Copia de seguridad «") + W(copia) + U("» restaurada.")));
  ASSERT_TRUE(doc->HayBaseAbierta());
  EXPECT_EQ(doc->m_strFichero, W(fichero));
  EXPECT_EQ(marco->GetTitle(), "Fichero: " + W(fichero));
  EXPECT_EQ(Contar("facturacion"), 1);
  EXPECT_EQ(Contar("recibo"), 3);
  EXPECT_EQ(Valor("SELECT numero_recibo FROM propietario").ComoLong(), 102);
  EXPECT_EQ(Instantanea(), copiaEsperada);
  RecibosDelMes();
}

// The program ends and starts again: the file used last opens by itself,
// with nothing asked, and holds the month.
void Escenario::Reabrir() {
  Orden(ID_APP_EXIT);
  Vaciar();
  marco = nullptr;  // closed with the document
  doc.reset();
  EXPECT_EQ(LeerRegistroCadena("Archivos recientes", "Ultimo", ""), W(fichero));

  // The window shows before the file opens: the getting-started notice
  // comes again, and this time the user silences it.
  doc = std::make_unique<Documento>();
  wxTEST_DIALOG(marco = ArrancarPrograma(*doc, wxArrayString(), opciones), ExpectAviso(13, true));
  ASSERT_NE(marco, nullptr);
  EXPECT_EQ(LeerRegistroEntero("Avisos", CAvisos::ObtenerClave(13), 0), 1);
  ASSERT_TRUE(doc->HayBaseAbierta());
  EXPECT_EQ(doc->m_strFichero, W(fichero));
  EXPECT_EQ(Contar("propietario"), 1);
  EXPECT_EQ(Contar("inmueble"), 3);
  EXPECT_EQ(Contar("facturacion"), 1);
  EXPECT_EQ(Contar("recibo"), 3);
  EXPECT_EQ(Instantanea(), copiaEsperada);
  RecibosDelMes();
  // The billing list shows the month again.
  wxTEST_DIALOG(Orden(ID_FACTURACION), ExpectGuion<CFacturacionesDlg>([](CFacturacionesDlg* d) {
                  ASSERT_EQ(d->Lista()->GetCount(), 1u);
                  EXPECT_EQ(d->Lista()->GetString(0), "MARZO       2027  MARZO 2027");
                  PulsarBoton(d, wxID_CANCEL);
                }));
}

// A new member: her document begins with K (a Spaniard without DNI), so she
// is a person. "Facturar" bills her March and April from her form before
// any bank file of hers. March's file carries her first debit; the April
// run bills her once more, and April's file carries both April receipts as
// recurring ones: her mandate's first debit went once.
void Escenario::DosMesesAntesDelPrimerFichero() {
  const wxString ibanNueva = Iban("2100", "0418", "1234567890");
  const fs::path marzo = salidas / "Dom_SEPA_marzo.xml", abril = salidas / "Dom_SEPA_abril.xml";
  auto facturar = [](CClienteDlg* d, const char* mes, bool aviso) {
    auto elegirMes = ExpectGuion<CSelectMesDlg>([=](CSelectMesDlg* m) {
      m->Mes()->SetStringSelection(mes);
      m->Anio()->SetValue("2027");
      PulsarBoton(m, wxID_OK);
    });
    auto editor = ExpectGuion<CModificarReciboDlg>([](CModificarReciboDlg* e) { PulsarBoton(e, wxID_OK); });
    if (aviso) {
      wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_FACTURAR), ExpectAviso(15, true), elegirMes, editor);
    } else {
      wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_FACTURAR), elegirMes, editor);
    }
  };
  wxTEST_DIALOG(Orden(ID_CLIENTES), ExpectGuion<CClienteDlg>([&](CClienteDlg* d) {
                  PulsarBoton(d, IDC_CLI_NUEVO);
                  Escribir(d, IDC_CLI_NOMBRE, U(kNueva));
                  Escribir(d, IDC_CLI_DOCUMENTO, "K1234567L");
                  EXPECT_EQ(static_cast<wxChoice*>(d->FindWindow(IDC_CLI_TIPO_PERSONA))->GetStringSelection(),
                            U("Persona física"));
                  Escribir(d, IDC_CLI_DIRECCION, "MAYOR 1");
                  Escribir(d, IDC_CLI_LOCALIDAD, "MADRID");
                  Escribir(d, IDC_CLI_CONCEPTO, "CUOTA");
                  Escribir(d, IDC_CLI_RENTA, "30");
                  Marcar(d, IDC_CLI_RECIBO_BANCO_MARCA, true);
                  wxTEST_DIALOG(PulsarBoton(d, IDC_CLI_IBAN), ExpectGuion<CIBANDlg>([&](CIBANDlg* b) {
                                  b->IBAN()->SetValue(ibanNueva);
                                  b->Fecha()->Texto()->SetValue("10/12/2026");
                                  prueba::ProcesarEventos();
                                  PulsarBoton(b, wxID_OK);
                                }));
                  facturar(d, "MARZO", true);
                  facturar(d, "ABRIL", false);
                  PulsarBoton(d, wxID_CANCEL);
                }));
  ASSERT_EQ(Contar("recibo", "nom_arrendatario=?", {COleVariant(U(kNueva))}), 2);
  EXPECT_EQ(Contar("recibo", "nom_arrendatario=? AND iSPrimero<>0", {COleVariant(U(kNueva))}), 2)
      << "both billed while her first debit is still to go";
  EXPECT_EQ(DeCliente("tipoPersona", kNueva).ComoLong(), 1);
  const wxString mandato = DeCliente("codref", kNueva).ComoTexto();
  EXPECT_EQ(mandato, "4");

  // A bank file of the month on the newest run, every receipt as the review
  // starts, no listing.
  auto fichero = [&](const char* mes, int filas, const fs::path& ruta) {
    wxTEST_DIALOG(
        Orden(ID_FACTURACION), EnFacturaciones(IDC_FACTURACIONES_FICHEROS_BANCO),
        ExpectGuion<CFacturacionBancoDlg>([=](CFacturacionBancoDlg* d) {
          EXPECT_EQ(d->MesFacturacion()->GetValue(), mes);
          PulsarBoton(d, wxID_OK);
        }),
        ExpectGuion<CModificacionesFacturacionBancoDlg>([=](CModificacionesFacturacionBancoDlg* r) {
          EXPECT_EQ(r->Lista()->GetNumberRows(), filas);
          PulsarBoton(r, wxID_OK);
        }),
        ExpectRuta(ruta, true), ExpectMensajeQueEmpieza(U("Fichero del banco generado en:\n") + W(ruta)),
        ExpectGuion<CInformeFacturacionDlg>([](CInformeFacturacionDlg* d) { PulsarBoton(d, wxID_CANCEL); }));
    ASSERT_TRUE(fs::exists(ruta));
    EXPECT_EQ(ValidarFicheroContraEsquema(W(ruta), wxString::FromUTF8(BRINDEL_DATA_DIR) + "/pain.008.001.02.xsd"),
              "");
  };
  // March: the company's and María's receipts went in the first file (one
  // collected, one returned) and start left out; hers goes alone, first.
  fichero("MARZO", 3, marzo);
  if (HasFatalFailure()) return;
  prueba::XmlLeido xmlMarzo(marzo);
  EXPECT_EQ(xmlMarzo.Textos("//p:DrctDbtTxInf").size(), 1u);
  EXPECT_EQ(xmlMarzo.Texto("//p:PmtInf[p:PmtTpInf/p:SeqTp='FRST']//p:MndtId"), mandato.utf8_string());
  EXPECT_EQ(xmlMarzo.Texto("//p:DrctDbtTxInf/p:Dbtr/p:Id/p:PrvtId/p:Othr/p:Id"), "K1234567L");
  EXPECT_EQ(Contar("recibo", "nom_arrendatario=? AND iSPrimero<>0 AND estado=0", {COleVariant(U(kNueva))}), 0)
      << "her April receipt is a recurring one now";

  wxTEST_DIALOG(Orden(ID_FACTURACION),
                ExpectGuion<CFacturacionesDlg>([](CFacturacionesDlg* d) {
                  PulsarBoton(d, IDC_FACTURACIONES_NUEVA);
                  PulsarBoton(d, wxID_CANCEL);
                }),
                ExpectGuion<CFacturacionDlg>([](CFacturacionDlg* f) {
                  EXPECT_EQ(f->Mes()->GetStringSelection(), "ABRIL");
                  PulsarBoton(f, wxID_OK);
                }),
                ExpectMensajeQueEmpieza(U("Facturación creada: 4 recibos")));
  // April: the company, María and her two receipts, all recurring.
  fichero("ABRIL", 4, abril);
  if (HasFatalFailure()) return;
  prueba::XmlLeido xmlAbril(abril);
  EXPECT_TRUE(xmlAbril.Textos("//p:PmtInf[p:PmtTpInf/p:SeqTp='FRST']").empty());
  EXPECT_EQ(xmlAbril.Textos("//p:PmtInf[p:PmtTpInf/p:SeqTp='RCUR']//p:MndtId[.='" + mandato.utf8_string() + "']")
                .size(),
            2u);
  // Over every file of the business, her first debit went once.
  int primeros = 0;
  for (const fs::path& f : {salidas / "Dom_SEPA.xml", marzo, abril})
    primeros += static_cast<int>(prueba::TextosXPath(f, "//p:PmtInf[p:PmtTpInf/p:SeqTp='FRST']//p:MndtId[.='" +
                                                            mandato.utf8_string() + "']")
                                     .size());
  EXPECT_EQ(primeros, 1);
  EXPECT_EQ(DeCliente("iSPrimero", kNueva).ComoLong(), 0);
}

// Every window the month shows (frames, and dialogs as their scripts show
// them): a button whose caption is one of the toolkit's English words is
// noted, with the window's title.
class BotonesEnIngles : public wxEventFilter {
 public:
  BotonesEnIngles() { wxEvtHandler::AddFilter(this); }
  ~BotonesEnIngles() override { wxEvtHandler::RemoveFilter(this); }
  BotonesEnIngles(const BotonesEnIngles&) = delete;
  BotonesEnIngles& operator=(const BotonesEnIngles&) = delete;

  int FilterEvent(wxEvent& e) override {
    if (e.GetEventType() == wxEVT_SHOW && static_cast<wxShowEvent&>(e).IsShown())
      if (auto* v = dynamic_cast<wxTopLevelWindow*>(e.GetEventObject())) {
        ++ventanas;
        Revisar(v, v->GetTitle());
      }
    return Event_Skip;
  }

  int ventanas = 0;
  std::vector<std::string> vistos;

 private:
  void Revisar(wxWindow* w, const wxString& titulo) {
    if (auto* b = dynamic_cast<wxAnyButton*>(w)) {
      const wxString texto = wxStripMenuCodes(b->GetLabel());
      for (const char* ingles : {"OK", "Cancel", "Close", "Yes", "Apply", "Help", "Save", "Open", "Print"})
        if (texto == ingles) vistos.push_back((titulo + ": " + texto).utf8_string());
    }
    for (wxWindow* hijo : w->GetChildren()) Revisar(hijo, titulo);
  }
};

TEST_F(Escenario, UnMesDeTrabajo) {
  // As the program starts: Spanish windows, with the toolkit's own texts.
  PrepararIdioma();
  CargarTextosToolkit();
  EXPECT_EQ(wxGetStockLabel(wxID_CANCEL, wxSTOCK_NOFLAGS), "Cancelar");
  BotonesEnIngles ingles;
  Paso("primer arranque: avisos, emisor y tres clientes", [&] { PrimerArranque(); }) &&
      Paso("facturación mensual de marzo", [&] { FacturacionMensual(); }) &&
      Paso("revisión: un recibo editado y otro fuera", [&] { RevisionDeRecibos(); }) &&
      Paso("recibos impresos", [&] { RecibosImpresos(); }) &&
      Paso("fichero SEPA", [&] { FicheroSepa(); }) &&
      Paso("cobros: uno cobrado, otro devuelto", [&] { Cobros(); }) &&
      Paso("historial de recibos de un cliente", [&] { Historial(); }) &&
      Paso("informe del mes impreso", [&] { InformeImpreso(); }) &&
      Paso("carta combinada impresa", [&] { CartaCombinada(); }) &&
      Paso("copia de seguridad", [&] { CopiaDeSeguridad(); }) &&
      Paso("un cambio tras la copia", [&] { CambioTrasLaCopia(); }) &&
      Paso("restaurar la copia", [&] { Restaurar(); }) &&
      Paso("reabrir el archivo", [&] { Reabrir(); }) &&
      Paso("dos meses de un mandato antes de su primer fichero", [&] { DosMesesAntesDelPrimerFichero(); });
  EXPECT_GT(ingles.ventanas, 10);
  EXPECT_EQ(ingles.vistos, std::vector<std::string>());
}

}  // namespace
