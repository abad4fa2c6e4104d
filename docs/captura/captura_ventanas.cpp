// Draws the windows the manual shows, each on a small sample file made for
// it, and saves a picture of each into a folder:
//
//   captura_ventanas <carpeta>                    every window but the manual's
//   captura_ventanas --ayuda <carpeta> manual.md  the manual in its viewer
//
// The build runs both, on a virtual display, before it makes the manual, so
// that no picture of the manual is older than its window; the second shows
// a draft of the book made of the text and the pictures of the first. The
// names of the pictures made are written, one a line, to capturas.txt (or
// ayuda.txt) in the folder once all of them are saved.
//
// It runs with settings and a data folder of its own, in a temporary folder
// it removes at the end. Each window is opened as the program opens it; a
// script of steps, one per window, waits until the window is drawn, saves
// its picture, presses the buttons that lead to the next window and closes
// it. A window the script does not expect (a notice) is closed at once
// unseen.
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/filefn.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "app/about_dlg.h"
#include "app/ayuda.h"
#include "app/actualizaciones_dlg.h"
#include "app/main_frame.h"
#include "app/manual.h"
#include "app/merovan_app.h"
#include "app/merovan_doc.h"
#include "app/merovan_form.h"
#include "bank/exportacion_facturacion_dlg.h"
#include "bench/fichero_grande.h"
#include "billing/cobros_busca_dlg.h"
#include "billing/cobros_dlg.h"
#include "billing/diseno_recibo_dlg.h"
#include "billing/facturacion_banco_dlg.h"
#include "billing/facturacion_dlg.h"
#include "billing/facturaciones_dlg.h"
#include "billing/facturaciones_inmueble2_dlg.h"
#include "billing/modificaciones_facturacion_banco_dlg.h"
#include "billing/modificar_recibo_dlg.h"
#include "billing/sufijo_dlg.h"
#include "billing/vencimiento_recibos_dlg.h"
#include "clients/buscar_inmueble_dlg.h"
#include "clients/cliente_dlg.h"
#include "clients/propietario_dlg.h"
#include "common/ficheros.h"
#include "db/recordset_tipado.h"
#include "dialogos/config_moneda_dlg.h"
#include "dialogos/ficha_cobro_dlg.h"
#include "dialogos/iban_dlg.h"
#include "dialogos/impuestos_dlg.h"
#include "documents/editar_mailing_dlg.h"
#include "documents/mailing_dlg.h"
#include "printing/texto_cuadro_recibo_factura.h"
#include "reports/informe_facturacion_dlg.h"
#include "reports/select_tipo_informe_dlg.h"

namespace {

wxString g_carpeta;
bool g_bien = true;
std::vector<std::string> g_hechas;  // the pictures saved, by name

// Lets the toolkit draw the window, then saves it, with a plain title bar
// of its caption on top (the virtual display has no window manager), as
// <carpeta>/<nombre>.png.
// Runs the toolkit's events for a while: the window maps, lays out and
// draws.
void Dejar(int milisegundos) {
  for (int t = 0; t < milisegundos; t += 20) {
    wxTheApp->ProcessPendingEvents();
    if (wxEventLoopBase* bucle = wxEventLoopBase::GetActive())
      while (bucle->Pending()) bucle->Dispatch();
    else
      wxTheApp->Yield(true);  // outside any dialog: no loop runs
    wxMilliSleep(20);
  }
}

void Capturar(wxTopLevelWindow* ventana, const char* nombre) {
  bool dibujada = false;
  auto alDibujar = [&dibujada](wxPaintEvent& e) {
    dibujada = true;
    e.Skip();
  };
  ventana->Bind(wxEVT_PAINT, alDibujar);
  ventana->Refresh();
  for (int i = 0; i < 250 && !(dibujada && ventana->IsShownOnScreen()); ++i) Dejar(20);
  Dejar(500);
  ventana->Unbind(wxEVT_PAINT, alDibujar);
  // The picture is taken from the display itself, as it shows the window,
  // by the system's Python, whose picture library scripts/setup installs.
  // The program's windows stay enabled meanwhile, as they look in use.
  const wxRect r = ventana->GetScreenRect();
  const wxString crudo = g_carpeta + "/" + nombre + ".crudo.png";
  const wxString orden = wxString::Format(
      "from PIL import ImageGrab; ImageGrab.grab(bbox=(%d, %d, %d, %d)).save(%s)", r.x, r.y, r.x + r.width,
      r.y + r.height, "__import__('sys').argv[1]");
  const char* argumentos[] = {"/usr/bin/python3", "-c", nullptr, nullptr, nullptr};
  const wxScopedCharBuffer ordenUtf8 = orden.utf8_str(), crudoUtf8 = crudo.utf8_str();
  argumentos[2] = ordenUtf8.data();
  argumentos[3] = crudoUtf8.data();
  wxImage ventanaImagen;
  if (wxExecute(const_cast<char**>(argumentos), wxEXEC_SYNC | wxEXEC_NODISABLE) != 0 || !ventanaImagen.LoadFile(crudo, wxBITMAP_TYPE_PNG)) {
    std::fprintf(stderr, "no se pudo tomar la imagen de %s\n", nombre);
    g_bien = false;
    return;
  }
  wxRemoveFile(crudo);
  constexpr int kBarra = 26;
  wxBitmap imagen(r.width + 2, r.height + kBarra + 1);
  {
    wxMemoryDC dc(imagen);
    dc.SetBackground(wxBrush(wxColour(60, 60, 60)));
    dc.Clear();
    dc.DrawBitmap(wxBitmap(ventanaImagen), 1, kBarra);
    dc.SetFont(wxFontInfo(10).Bold());
    dc.SetTextForeground(*wxWHITE);
    const wxSize texto = dc.GetTextExtent(ventana->GetTitle());
    dc.DrawText(ventana->GetTitle(), 10, (kBarra - texto.y) / 2);
  }
  wxImage png = imagen.ConvertToImage();
  png.SetOption(wxIMAGE_OPTION_PNG_COMPRESSION_LEVEL, 9);
  const wxString ruta = g_carpeta + "/" + nombre + ".png";
  if (!png.SaveFile(ruta, wxBITMAP_TYPE_PNG)) {
    std::fprintf(stderr, "no se pudo guardar %s\n", ruta.utf8_str().data());
    g_bien = false;
    return;
  }
  g_hechas.push_back(std::string(nombre) + ".png");
}

// A window that fills the screen shown at its own size (a page has not the
// room of a screen). Without a window manager a window keeps that size: the
// toolkit is told so, and lays it out again.
void Ventana(wxTopLevelWindow* ventana) {
  ventana->Maximize(false);
  Dejar(300);
  ventana->SetSize(ventana->GetMinSize());
  Dejar(300);
  ventana->SendSizeEvent();
  Dejar(300);
}

// Presses a button of a window, as a click would.
void Pulsar(wxWindow* ventana, int id) {
  wxWindow* boton = ventana->FindWindow(id);
  if (!boton) {
    std::fprintf(stderr, "no hay boton %d en %s\n", id, ventana->GetLabel().utf8_str().data());
    g_bien = false;
    return;
  }
  wxCommandEvent evento(wxEVT_BUTTON, id);
  evento.SetEventObject(boton);
  boton->GetEventHandler()->ProcessEvent(evento);
}

void Escribir(wxWindow* ventana, int id, const wxString& texto) {
  if (auto* campo = dynamic_cast<wxTextEntry*>(ventana->FindWindow(id))) campo->SetValue(texto);
}

// The script: each step waits for one kind of window, then does its work
// on it (which ends it, or leads to the next window).
struct Paso {
  std::function<bool(wxDialog*)> es;
  std::function<void(wxDialog*)> hacer;
};

class Guion : public wxModalDialogHook {
 public:
  std::deque<Paso> pasos;

 protected:
  int Enter(wxDialog* dlg) override {
    if (pasos.empty() || !pasos.front().es(dlg)) {
      std::fprintf(stderr, "ventana fuera del guion, cerrada: %s\n", dlg->GetTitle().utf8_str().data());
      return wxID_CANCEL;
    }
    auto hacer = pasos.front().hacer;
    pasos.pop_front();
    dlg->CallAfter([dlg, hacer] { hacer(dlg); });
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}
};

Guion* g_guion = nullptr;

template <class Ventana>
void Esperar(std::function<void(wxDialog*)> hacer) {
  g_guion->pasos.push_back({[](wxDialog* d) { return dynamic_cast<Ventana*>(d) != nullptr; }, std::move(hacer)});
}

// A step that saves the window's picture and closes it.
template <class Ventana>
void Fotografiar(const char* nombre) {
  Esperar<Ventana>([nombre](wxDialog* d) {
    Capturar(d, nombre);
    d->EndModal(wxID_CANCEL);
  });
}

// The sample: one association with thirty members, most paying through the
// bank, and the runs of the two months before this one, the earlier one
// collected and the later one sent to the bank but for a few receipts.
long Miembros(CDaoDatabase* db, grande::Azar& azar) {
  const wxString emisor = wxString::FromUTF8("ASOCIACIÓN CULTURAL PEÑAFIEL");
  {
    CPropietarioSet p(db);
    p.NuevoRegistro();
    p.m_nombre = emisor;
    p.m_via = "CALLE";
    p.m_direccion = wxString::FromUTF8("ALCALÁ 12");
    p.m_cp = "28014";
    p.m_localidad = "MADRID";
    p.m_documento_tipo = "CIF";
    p.m_documento_numero = "G28123453";
    p.m_banco = "2100";
    grande::Cuenta(azar, "2100", p.m_sucursal, p.m_dc, p.m_ccc);
    p.m_iban = CalcularPrefijoIBAN(p.m_banco, p.m_sucursal, p.m_dc, p.m_ccc);
    p.m_bic = BuscarBIC(p.m_banco);
    p.m_telefono_casa = "915550123";
    p.m_numero_recibo = 0;
    p.m_sufijo = 0;
    p.m_bempresa = CalcularBempresa(p.m_documento_numero);
    p.Update();
  }
  CInmuebleSet c(db, wxString());
  for (int i = 0; i < 30; ++i) {
    c.NuevoRegistro();
    c.m_codref = wxString::Format("%04d", i + 1);
    c.m_nom_arrendatario = wxString::Format(L"%ls %ls, %ls", azar.Uno(grande::kApellidos),
                                            azar.Uno(grande::kApellidos), azar.Uno(grande::kNombres));
    const int numero = azar.Hasta(100000000);
    c.m_doc_arrendatario_tipo = "NIF";
    c.m_doc_arrendatario_num = wxString::Format("%08d", numero) + CalcularLetraNIF(numero);
    c.m_nom_cliente = c.m_nom_arrendatario;
    c.m_tipoPersona = CalcularTipoPersona(c.m_doc_arrendatario_tipo, c.m_doc_arrendatario_num);
    const grande::Pueblo& pueblo = grande::kPueblos[azar.Hasta(3)];
    c.m_via = "CALLE";
    c.m_direccion = wxString::Format(L"%ls %d", azar.Uno(grande::kCalles), 1 + azar.Hasta(120));
    c.m_piso = wxString::Format(L"%dº %c", 1 + azar.Hasta(8), static_cast<wchar_t>(L'A' + azar.Hasta(4)));
    c.m_localidad = pueblo.nombre;
    c.m_cp = pueblo.cp;
    c.m_telefono_movil = wxString::Format("6%08d", azar.Hasta(100000000));
    c.m_arrendador = emisor;
    c.m_ref_arrendador = 1;
    c.m_concepto = "Cuota mensual de socio";
    c.m_renta = COleCurrency(i % 5 == 0 ? 30 : 25, 0);
    c.m_iva = COleCurrency(0, 0);
    c.m_irpf = COleCurrency(0, 0);
    c.m_is_recibo_numerar = true;
    // One in six pays in cash; one member has an account and a mandate
    // but no "Recibo Banco" mark: the bank file leaves it out.
    const bool efectivo = i % 6 == 5;
    c.m_is_recibo_banco = !efectivo && i != 3;
    c.m_is_recibo_fisico = efectivo;
    if (!efectivo) {
      const char* banco = grande::kBancos[azar.Hasta(6)];
      c.m_banco = banco;
      grande::Cuenta(azar, banco, c.m_sucursal, c.m_dc, c.m_ccc);
      c.m_iban = CalcularPrefijoIBAN(c.m_banco, c.m_sucursal, c.m_dc, c.m_ccc);
      c.m_bic = BuscarBIC(c.m_banco);
      c.m_fecha_FirmaSEPA = COleDateTime(2024, 3, 1 + azar.Hasta(28), 0, 0, 0);
    }
    c.m_iSPrimero = false;
    bool* meses[] = {&c.m_is_fac_1, &c.m_is_fac_2, &c.m_is_fac_3, &c.m_is_fac_4,
                     &c.m_is_fac_5, &c.m_is_fac_6, &c.m_is_fac_7, &c.m_is_fac_8,
                     &c.m_is_fac_9, &c.m_is_fac_10, &c.m_is_fac_11, &c.m_is_fac_12};
    for (bool* m : meses) *m = true;
    c.Update();
  }
  return 1;
}

bool HacerMuestra(CDaoDatabase& db, const wxString& ruta) {
  try {
    db.Create(ruta);
    ErroresBase errores;
    CrearTablas(&db, errores);
    MostrarErroresBase(errores);
    grande::Azar azar(20261201);
    Miembros(&db, azar);
    const COleDateTime hoy = COleDateTime::GetCurrentTime();
    COleDateTime mes(hoy.GetYear(), hoy.GetMonth(), 1, 0, 0, 0);
    COleDateTime meses[2];
    for (int i = 1; i >= 0; --i) {
      mes = mes.GetMonth() == 1 ? COleDateTime(mes.GetYear() - 1, 12, 1, 0, 0, 0)
                                : COleDateTime(mes.GetYear(), mes.GetMonth() - 1, 1, 0, 0, 0);
      meses[i] = mes;
    }
    for (int i = 0; i < 2; ++i) {
      const ResultadoFacturacion r = GenerarFacturacionMensual(&db, meses[i], wxString(), meses[i], i == 0);
      if (r.estado != ResultadoFacturacion::Creada) {
        std::fprintf(stderr, "facturacion: %s\n", r.mensaje.utf8_str().data());
        return false;
      }
    }
    // The earlier month collected, one receipt returned; the later one
    // sent to the bank but for two receipts added to the file later.
    const COleDateTime cobro(meses[0].GetYear(), meses[0].GetMonth(), 10, 0, 0, 0);
    db.Execute("UPDATE recibo SET estado=1, fecha_cobro=? WHERE fecha_facturacion=? AND is_recibo_banco<>0",
               {COleVariant(cobro), COleVariant(meses[0])});
    db.Execute("UPDATE recibo SET estado=3 WHERE ref=(SELECT min(ref) FROM recibo WHERE is_recibo_banco<>0)");
    db.Execute("UPDATE recibo SET estado=2 WHERE fecha_facturacion=? AND is_recibo_banco<>0", {COleVariant(meses[1])});
    db.Execute(
        "UPDATE recibo SET estado=0 WHERE ref IN (SELECT ref FROM recibo WHERE fecha_facturacion=? AND "
        "is_recibo_banco<>0 ORDER BY ref DESC LIMIT 2)",
        {COleVariant(meses[1])});
    return true;
  } catch (const CDaoException& e) {
    std::fprintf(stderr, "error: %s\n", e.GetDescription().utf8_str().data());
    return false;
  }
}

void Capturas(CDaoDatabase* db) {
  {
    Fotografiar<CPropietarioDlg>("ventana_emisor");
    CPropietarioDlg(nullptr, db).DoModal();
  }
  {
    Esperar<CClienteDlg>([](wxDialog* d) {
      Capturar(d, "ventana_cliente");
      Pulsar(d, IDC_CLI_IBAN);
      Pulsar(d, IDC_CLI_FACTURADO);
      Pulsar(d, IDC_CLI_COBROS);
      d->EndModal(wxID_CANCEL);
    });
    Esperar<CIBANDlg>([](wxDialog* d) {
      Capturar(d, "ventana_iban");
      d->EndModal(wxID_CANCEL);
    });
    Fotografiar<CFacturacionesInmueble2Dlg>("ventana_recibos_cliente");
    Esperar<CCobrosDlg>([](wxDialog* d) {
      Capturar(d, "ventana_cobros_cliente");
      Pulsar(d, IDC_COBROS_TODOS);
      Capturar(d, "ventana_cobros_cliente_todos");
      d->EndModal(wxID_CANCEL);
    });
    CClienteDlg(nullptr, db, 2, wxString()).DoModal();
  }
  {
    Esperar<CBuscarInmuebleDlg>([](wxDialog* d) {
      Escribir(d, IDC_BUSCADOR_TEXTO, "*MADRID*");
      Pulsar(d, wxID_OK);
      Capturar(d, "ventana_buscador");
      d->EndModal(wxID_CANCEL);
    });
    CBuscarInmuebleDlg(db, nullptr).DoModal();
  }
  {
    Esperar<CFacturacionesDlg>([](wxDialog* d) {
      Capturar(d, "ventana_facturaciones");
      Pulsar(d, IDC_FACTURACIONES_NUEVA);
      Pulsar(d, IDC_FACTURACIONES_MODIFICAR);
      Pulsar(d, IDC_FACTURACIONES_FICHEROS_BANCO);
      d->EndModal(wxID_CANCEL);
    });
    Fotografiar<CFacturacionDlg>("ventana_nueva_facturacion");
    // The review of "Modificar" is wider than the screen lets it be drawn
    // here: the manual shows the bank file's, which is the same window.
    Esperar<CModificacionesFacturacionBancoDlg>([](wxDialog* d) {
      static_cast<CModificacionesFacturacionBancoDlg*>(d)->OnBnClickedModificar(0);
      d->EndModal(wxID_CANCEL);
    });
    Fotografiar<CModificarReciboDlg>("ventana_modificar_recibo");
    Esperar<CFacturacionBancoDlg>([](wxDialog* d) {
      Capturar(d, "ventana_emision_recibos");
      Pulsar(d, wxID_OK);
    });
    Esperar<CModificacionesFacturacionBancoDlg>([](wxDialog* d) {
      Ventana(d);
      Capturar(d, "ventana_revision_banco");
      d->EndModal(wxID_CANCEL);
    });
    CFacturacionesDlg(nullptr, db).DoModal();
  }
  {
    Esperar<CCobrosDlg>([](wxDialog* d) {
      Capturar(d, "ventana_cobros");
      Pulsar(d, IDC_COBROS_BUSCAR);
      Pulsar(d, IDC_COBROS_EDITAR);
      d->EndModal(wxID_CANCEL);
    });
    Fotografiar<CCobrosBuscaDlg>("ventana_buscar_recibos");
    Fotografiar<CFichaCobroDlg>("ventana_ficha_cobro");
    CCobrosDlg(nullptr, db).DoModal();
  }
  Fotografiar<CSelectTipoInformeDlg>("ventana_informes");
  CSelectTipoInformeDlg(nullptr, db).DoModal();
  Fotografiar<CDlgInformeFacturacion>("ventana_informe_facturacion");
  CDlgInformeFacturacion(nullptr, db).DoModal();
  Fotografiar<CExportacionFacturacion>("ventana_exportacion");
  CExportacionFacturacion(nullptr, db).DoModal();
  Fotografiar<CMailingDlg>("ventana_mailing");
  CMailingDlg(nullptr, db).DoModal();
  Fotografiar<CDialogEditarMailing>("ventana_editor");
  CDialogEditarMailing(nullptr, OpcionesEditor{}).DoModal();
  Fotografiar<CDisenoReciboDlg>("ventana_diseno_recibo");
  CDisenoReciboDlg(nullptr).DoModal();
  Fotografiar<CTextoCuadroReciboFactura>("ventana_tipo_recibo");
  CTextoCuadroReciboFactura(nullptr).DoModal();
  Fotografiar<CConfigMonedaDlg>("ventana_moneda");
  CConfigMonedaDlg(nullptr).DoModal();
  Fotografiar<CImpuestosDlg3>("ventana_impuestos");
  CImpuestosDlg3(nullptr).DoModal();
  Fotografiar<CDlgVencimientoRecibos>("ventana_vencimiento");
  CDlgVencimientoRecibos(nullptr).DoModal();
  Fotografiar<CDlgSufijo>("ventana_sufijo");
  CDlgSufijo(nullptr).DoModal();
  Fotografiar<CDlgActualizaciones>("ventana_actualizaciones");
  CDlgActualizaciones(nullptr).DoModal();
  Fotografiar<CAboutDlg>("ventana_acerca_de");
  // The open file where a user's is at first.
  CAboutDlg(nullptr, "/home/tesorera/.local/share/Lumbra/Norvessa.lmb").ShowModal();
  if (!g_guion->pasos.empty()) {
    std::fprintf(stderr, "%zu ventanas del guion no se abrieron\n", g_guion->pasos.size());
    g_bien = false;
  }
}

// The main window on the sample file, as the program opens it.
class DocCaptura : public CMerovanDoc {
 public:
  DocCaptura() { m_fnActualizarAlSalir = nullptr; }  // nothing is downloaded here
};

void CapturarVentanaPrincipal(const wxString& fichero) {
  DocCaptura doc;
  if (!doc.OnOpenDocument(fichero)) {
    std::fprintf(stderr, "no se pudo abrir %s\n", fichero.utf8_str().data());
    g_bien = false;
    return;
  }
  auto* marco = new CMainFrame(&doc);
  marco->GetForm()->OnInitialUpdate();
  marco->SetSize(900, 640);
  marco->Show();
  // The open file where a user's is at first, not in this run's folder.
  wxString titulo = doc.m_strEstado;
  titulo.Replace(ObtenerCarpetaDatos(wxString()), "/home/tesorera/.local/share/Lumbra");
  marco->SetTitle(titulo);
  Capturar(marco, "ventana_principal");
  marco->Destroy();
  wxTheApp->ProcessIdle();  // where a destroyed window is deleted
  Dejar(100);
}

// The manual in its viewer, on a draft of the book made of its text and the
// pictures already in the folder (all but the viewer's own).
void CapturarAyuda(const wxString& manual) {
  std::ifstream f(manual.utf8_string(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (bytes.empty()) {
    std::fprintf(stderr, "no se puede leer %s\n", manual.utf8_str().data());
    g_bien = false;
    return;
  }
  const wxString texto =
      wxString::FromUTF8(std::regex_replace(bytes, std::regex(R"(!\[[^\]]*\]\(ventana_manual\.png\))"), ""));
  const wxString libro = g_carpeta + "/borrador.htb";
  wxString error;
  if (!EscribirLibroAyuda(texto, g_carpeta, libro, error)) {
    std::fprintf(stderr, "%s\n", error.utf8_str().data());
    g_bien = false;
    return;
  }
  if (MostrarLibroAyuda(libro)) {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* marco = dynamic_cast<wxHtmlHelpFrame*>(w)) {
        marco->SetSize(std::max(900, marco->GetSize().GetWidth()), 640);
        // A chapter with a picture, its place shown in the contents.
        marco->GetHelpWindow()->Display("capitulo_03.html");
        Capturar(marco, "ventana_manual");
      }
    CerrarAyuda();
  } else {
    std::fprintf(stderr, "no se pudo abrir %s\n", libro.utf8_str().data());
    g_bien = false;
  }
  wxRemoveFile(libro);
}

// A settings and data folder of the run's own, removed at the end.
class CasaPropia {
 public:
  CasaPropia() {
    char plantilla[] = "/tmp/captura_ventanas-XXXXXX";
    if (const char* c = ::mkdtemp(plantilla)) m_carpeta = c;
    if (m_carpeta.empty()) return;
    for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
      const std::string ruta = m_carpeta + "/" + v;
      std::filesystem::create_directories(ruta);
      ::setenv(v, ruta.c_str(), 1);
    }
  }
  ~CasaPropia() {
    std::error_code e;
    if (!m_carpeta.empty()) std::filesystem::remove_all(m_carpeta, e);
  }
  CasaPropia(const CasaPropia&) = delete;
  CasaPropia& operator=(const CasaPropia&) = delete;
  bool Lista() const { return !m_carpeta.empty(); }

 private:
  std::string m_carpeta;
};

// Writes the names of the pictures made, once all of them are saved.
bool AnotarHechas(const char* lista) {
  std::ofstream f((g_carpeta + "/" + lista).utf8_string(), std::ios::trunc);
  for (const std::string& n : g_hechas) f << n << "\n";
  return static_cast<bool>(f.flush());
}

}  // namespace

int main(int argc, char** argv) {
  const bool ayuda = argc == 4 && std::string(argv[1]) == "--ayuda";
  if (argc != 2 && !ayuda) {
    std::fprintf(stderr, "uso: %s <carpeta>\n     %s --ayuda <carpeta> <manual.md>\n", argv[0], argv[0]);
    return 2;
  }
  CasaPropia casa;
  if (!casa.Lista()) {
    std::fprintf(stderr, "no se pudo crear una carpeta temporal\n");
    return 1;
  }
  // A failed check of the toolkit is said and counted, never shown in a
  // window that nobody would close (the build waits for this program).
  wxSetAssertHandler([](const wxString& fichero, int linea, const wxString& funcion, const wxString& condicion,
                        const wxString& mensaje) {
    std::fprintf(stderr, "%s:%d %s: %s %s\n", fichero.utf8_str().data(), linea, funcion.utf8_str().data(),
                 condicion.utf8_str().data(), mensaje.utf8_str().data());
    g_bien = false;
  });
  wxApp::SetInstance(new wxApp);
  int wargc = 1;
  char* wargv[] = {argv[0], nullptr};
  if (!wxEntryStart(wargc, wargv) || !wxTheApp->CallOnInit()) {
    std::fprintf(stderr, "no se pudo iniciar wxWidgets (hace falta una pantalla)\n");
    return 1;
  }
  delete wxLog::SetActiveTarget(new wxLogStderr);
  // The windows speak as the program's do.
  PrepararIdioma();
  CargarTextosToolkit();
  wxTheApp->SetAppName("Lumbra");
  wxInitAllImageHandlers();
  g_carpeta = wxString::FromUTF8(argv[ayuda ? 2 : 1]);
  Guion guion;
  g_guion = &guion;
  guion.Register();
  if (ayuda) {
    CapturarAyuda(wxString::FromUTF8(argv[3]));
  } else {
    const wxString carpetaDatos = ObtenerCarpetaDatos(wxString());
    wxFileName::Mkdir(carpetaDatos, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString fichero = carpetaDatos + "/Norvessa.lmb";
    CDaoDatabase db;
    if (HacerMuestra(db, fichero)) {
      Capturas(&db);
      // The file is held by one connection at a time: the main window's
      // document opens it once the dialogs are done with it.
      db.Close();
      CapturarVentanaPrincipal(fichero);
    } else {
      g_bien = false;
    }
  }
  guion.Unregister();
  const int resultado = g_bien && AnotarHechas(ayuda ? "ayuda.txt" : "capturas.txt") ? 0 : 1;
  wxTheApp->OnExit();
  wxEntryCleanup();
  return resultado;
}
