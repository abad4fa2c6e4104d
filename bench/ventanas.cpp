// How soon each window that reads a table answers on large files, opened
// through its real path as a user opens it (the document's command, the
// button that leads to it), each in a process of its own on the display:
// the time from the user's click until the window is shown and the toolkit
// has nothing left to do (its first paint made, the rows on screen read),
// and the peak memory of the process (its largest resident set, the
// toolkit's own included). The windows:
//   informe            the billing report dialog, from the report chooser
//   informe_lista      in it, its list of clients dropped down
//   ver_informe        its "Ver Informe" (June 2025, every option on)
//   informe_clientes   the client report, from the report chooser
//   facturaciones      the list of billing runs
//   ver_facturacion    its "Ver" of June 2025
//   cobros             the collections (every receipt not collected)
//   cobros_buscar      their search ("Buscar"), from a client's collections
//   cobros_lista       in it, its list of names dropped down
//   buscar_clientes    the client search, which opens listing every client
//   buscar_ordonez     in it, the search *ORDÓÑEZ* (the first of the process)
//   mailing            the mailing's client list
//   clientes           the client form
//   exportacion        the billing export dialog
// Goal: each within 1 s at 100 000 clients and 3 s at 1 000 000, under
// 300 MB, the time growing no faster than the clients.
//
//   xvfb-run -a build/bin/bench_ventanas [--benchmark_filter=regex] [--clientes n,n,...] [fichero.lmb ...]
//
// Google Benchmark's flags apply: each window on each file is one
// benchmark, "ventana/clientes" (--benchmark_filter=ver_ picks the report
// windows), timed in three new processes (the reading printed at the end is
// their median; --benchmark_repetitions repeats the three,
// --benchmark_format and --benchmark_out write the readings elsewhere). Each file named is measured on a copy in a scratch folder
// (the windows write their work tables); without files, files of 1 000,
// 100 000 and 1 000 000 clients (or those of --clientes) and a year of runs
// are made there (the largest 3.4 GB and half an hour: check `df -h /tmp`).
// A window that has not answered after 10 minutes counts as failed. The
// machine's load is printed beside each reading.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/checkbox.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "app/merovan_app.h"
#include "app/merovan_doc.h"
#include "bank/exportacion_facturacion_dlg.h"
#include "billing/cobros_busca_dlg.h"
#include "billing/cobros_dlg.h"
#include "billing/facturaciones.h"
#include "billing/facturaciones_dlg.h"
#include "clients/buscar_inmueble_dlg.h"
#include "clients/cliente_dlg.h"
#include "dialogos/combo_virtual.h"
#include "documents/mailing_dlg.h"
#include "fichero_grande.h"
#include "medida.h"
#include "platform/ventanas/cajas_mensaje.h"
#include "reports/informe_facturacion_dlg.h"
#include "reports/informes_dlg.h"
#include "reports/select_tipo_informe_dlg.h"

namespace {

using medida::Carga;
using medida::Reloj;
using medida::Segundos;

constexpr const char* kHijo = "--ventana";
constexpr unsigned kPlazoSegundos = 600;
constexpr double kObjetivoCien = 1.0, kObjetivoMillon = 3.0;
constexpr long kObjetivoMB = 300;

// --- in the child: one window through its path ------------------------------

// Runs the toolkit's pending work (events, paints) until none is left.
void Asentar(wxWindow* ventana) {
  for (int vuelta = 0; vuelta < 4; ++vuelta) {
    wxTheApp->ProcessPendingEvents();
    if (wxEventLoopBase* bucle = wxEventLoopBase::GetActive()) {
      while (bucle->Pending()) bucle->Dispatch();
    } else {
      wxTheApp->Yield(true);
    }
    if (ventana) ventana->Update();
  }
}

// A click of the button `id` of `ventana`, as the user gives it.
void Pulsar(wxWindow* ventana, int id) {
  wxWindow* boton = ventana->FindWindow(id);
  if (!boton) {
    std::fprintf(stderr, "  no hay boton %d\n", id);
    return;
  }
  wxCommandEvent evento(wxEVT_BUTTON, id);
  evento.SetEventObject(boton);
  boton->HandleWindowEvent(evento);
}

// What the hook does with a modal dialog: its answer once done, or
// wxID_NONE to leave it to the next step.
using Paso = std::function<int(wxDialog*)>;

// The time from the click to the window that answers.
Reloj::time_point g_inicio;
double g_segundos = -1;

void Empezar() { g_inicio = Reloj::now(); }

// The dialog answered: shown, painted, nothing left to do.
int Medir(wxDialog* dlg) {
  dlg->Show();
  Asentar(dlg);
  g_segundos = Segundos(g_inicio);
  dlg->Hide();
  return wxID_CANCEL;
}

// Every modal dialog of the path comes here: the step of the window being
// measured takes those it knows; a message or a notice is told and
// answered, so that nothing waits for a person.
class Guion : public wxModalDialogHook {
 public:
  explicit Guion(Paso paso) : m_paso(std::move(paso)) {}

 protected:
  int Enter(wxDialog* dlg) override {
    if (auto* mensaje = dynamic_cast<wxMessageDialog*>(dlg)) {
      std::fprintf(stderr, "  mensaje: %s\n", mensaje->GetMessage().utf8_string().c_str());
      return wxID_OK;
    }
    const int r = m_paso(dlg);
    if (r != wxID_NONE) return r;
    std::fprintf(stderr, "  respondido: %s\n", dlg->GetTitle().utf8_string().c_str());
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}

 private:
  Paso m_paso;
};

// A dialog on the way: shown, then `accion` (which clicks what leads on).
template <class T>
int Pasar(wxDialog* dlg, const std::function<void(T*)>& accion) {
  auto* d = dynamic_cast<T*>(dlg);
  if (!d) return wxID_NONE;
  d->Show();
  Asentar(d);
  accion(d);
  d->Hide();
  return wxID_CANCEL;
}

template <class T>
int Final(wxDialog* dlg) {
  return dynamic_cast<T*>(dlg) ? Medir(dlg) : wxID_NONE;
}

// A client box's list dropped down, as with a click on its button: the
// time until it shows its first entries.
void Desplegar(CComboVirtual* combo) {
  Empezar();
  combo->Popup();
  Asentar(combo->Lista());
  g_segundos = Segundos(g_inicio);
  combo->Dismiss();
}

// The billing report dialog's months and options for "Ver Informe".
void JunioTodo(CDlgInformeFacturacion* d) {
  for (int id : {IDC_INFFAC_MES_DESDE, IDC_INFFAC_MES_HASTA})
    dynamic_cast<wxChoice*>(d->FindWindow(id))->SetStringSelection("JUNIO");
  for (int id : {IDC_INFFAC_ANIO_DESDE, IDC_INFFAC_ANIO_HASTA})
    dynamic_cast<wxTextCtrl*>(d->FindWindow(id))->ChangeValue("2025");
  for (int id : {IDC_INFFAC_SUMA_CONCEPTOS, IDC_INFFAC_DETALLE_RECIBOS, IDC_INFFAC_SUMA_CLIENTE,
                 IDC_INFFAC_DETALLE_IMPUESTOS})
    dynamic_cast<wxCheckBox*>(d->FindWindow(id))->SetValue(true);
}

struct Ventana {
  const char* nombre;
  const char* descripcion;
  void (*orden)(CMerovanDoc& doc);  // the document's command that starts the path
  Paso paso;
  bool relojAlEmpezar;  // the clock starts with the command (else with a click on the way)
};

const std::vector<Ventana>& Ventanas() {
  static const std::vector<Ventana> ventanas = {
      {"informe", "dialogo Informe Facturacion desde el selector de informes",
       [](CMerovanDoc& d) { d.MostrarListados(); },
       [](wxDialog* dlg) {
         const int r = Pasar<CSelectTipoInformeDlg>(dlg, [](CSelectTipoInformeDlg* s) {
           Empezar();
           Pulsar(s, IDC_SELINF_INFORME_FACTURACION);
         });
         return r != wxID_NONE ? r : Final<CDlgInformeFacturacion>(dlg);
       },
       false},
      {"informe_lista", "en el, la lista de clientes desplegada",
       [](CMerovanDoc& d) { d.MostrarListados(); },
       [](wxDialog* dlg) {
         int r = Pasar<CSelectTipoInformeDlg>(
             dlg, [](CSelectTipoInformeDlg* s) { Pulsar(s, IDC_SELINF_INFORME_FACTURACION); });
         if (r == wxID_NONE) r = Pasar<CDlgInformeFacturacion>(dlg, [](CDlgInformeFacturacion* i) {
           Desplegar(i->Cliente());
         });
         return r;
       },
       false},
      {"ver_informe", "su Ver Informe de junio, todas las opciones",
       [](CMerovanDoc& d) { d.MostrarListados(); },
       [](wxDialog* dlg) {
         int r = Pasar<CSelectTipoInformeDlg>(
             dlg, [](CSelectTipoInformeDlg* s) { Pulsar(s, IDC_SELINF_INFORME_FACTURACION); });
         if (r == wxID_NONE) r = Pasar<CDlgInformeFacturacion>(dlg, [](CDlgInformeFacturacion* i) {
           JunioTodo(i);
           Empezar();
           Pulsar(i, IDC_INFFAC_VER);
         });
         return r != wxID_NONE ? r : Final<CDlgInformes>(dlg);
       },
       false},
      {"informe_clientes", "informe de clientes desde el selector de informes",
       [](CMerovanDoc& d) { d.MostrarListados(); },
       [](wxDialog* dlg) {
         const int r = Pasar<CSelectTipoInformeDlg>(dlg, [](CSelectTipoInformeDlg* s) {
           Empezar();
           Pulsar(s, IDC_SELINF_INFORME_CLIENTES);
         });
         return r != wxID_NONE ? r : Final<CDlgInformes>(dlg);
       },
       false},
      {"facturaciones", "lista de facturaciones", [](CMerovanDoc& d) { d.MostrarFacturaciones(); },
       Final<CFacturacionesDlg>, true},
      {"ver_facturacion", "su Ver de junio", [](CMerovanDoc& d) { d.MostrarFacturaciones(); },
       [](wxDialog* dlg) {
         const int r = Pasar<CFacturacionesDlg>(dlg, [](CFacturacionesDlg* f) {
           for (unsigned i = 0; i < f->Lista()->GetCount(); ++i) {
             const COleDateTime fecha = FechaDeLineaFacturacion(f->Lista()->GetString(i));
             if (fecha.GetMonth() == 6 && fecha.GetYear() == 2025) f->Lista()->SetSelection(static_cast<int>(i));
           }
           Empezar();
           Pulsar(f, IDC_FACTURACIONES_VER);
         });
         return r != wxID_NONE ? r : Final<CDlgInformes>(dlg);
       },
       false},
      {"cobros", "cobros (todos los recibos pendientes)", [](CMerovanDoc& d) { d.MostrarCobros(); },
       Final<CCobrosDlg>, true},
      {"cobros_buscar", "su busqueda (Buscar), desde los cobros de un cliente",
       [](CMerovanDoc& d) { d.MostrarClientes(); },
       [](wxDialog* dlg) {
         int r = Pasar<CClienteDlg>(dlg, [](CClienteDlg* c) { Pulsar(c, IDC_CLI_COBROS); });
         if (r == wxID_NONE) r = Pasar<CCobrosDlg>(dlg, [](CCobrosDlg* c) {
           Empezar();
           Pulsar(c, IDC_COBROS_BUSCAR);
         });
         return r != wxID_NONE ? r : Final<CCobrosBuscaDlg>(dlg);
       },
       false},
      {"cobros_lista", "en ella, la lista de nombres desplegada",
       [](CMerovanDoc& d) { d.MostrarClientes(); },
       [](wxDialog* dlg) {
         int r = Pasar<CClienteDlg>(dlg, [](CClienteDlg* c) { Pulsar(c, IDC_CLI_COBROS); });
         if (r == wxID_NONE) r = Pasar<CCobrosDlg>(dlg, [](CCobrosDlg* c) { Pulsar(c, IDC_COBROS_BUSCAR); });
         if (r == wxID_NONE) r = Pasar<CCobrosBuscaDlg>(dlg, [](CCobrosBuscaDlg* b) { Desplegar(b->Nombre()); });
         return r;
       },
       false},
      {"buscar_clientes", "buscador de clientes (abre con todos)", [](CMerovanDoc& d) { d.BuscarClientes(); },
       Final<CBuscarInmuebleDlg>, true},
      {"buscar_ordonez", "en el, la busqueda *ORDÓÑEZ*", [](CMerovanDoc& d) { d.BuscarClientes(); },
       [](wxDialog* dlg) {
         return Pasar<CBuscarInmuebleDlg>(dlg, [](CBuscarInmuebleDlg* b) {
           b->Texto()->ChangeValue(wxString::FromUTF8("*ORDÓÑEZ*"));
           Empezar();
           Pulsar(b, wxID_OK);
           Asentar(b);
           g_segundos = Segundos(g_inicio);
         });
       },
       false},
      {"mailing", "lista de clientes del mailing", [](CMerovanDoc& d) { d.MostrarMailing(); }, Final<CMailingDlg>,
       true},
      {"clientes", "ficha de clientes", [](CMerovanDoc& d) { d.MostrarClientes(); }, Final<CClienteDlg>, true},
      {"exportacion", "exportacion de la facturacion", [](CMerovanDoc& d) { d.MostrarExportacionFacturacion(); },
       Final<CExportacionFacturacion>, true},
  };
  return ventanas;
}

class AplicacionMedida : public wxApp {
 public:
  bool OnInit() override {
    UsarCajasDeMensaje();
    PrepararIdioma();
    wxInitAllImageHandlers();
    return true;
  }
};

// In the child: the file opened as the document opens it, then the path.
// Prints the seconds and the peak memory in kB.
int UnaVentana(const char* nombre, const char* fichero) {
  // A window that never answers would otherwise never report.
  ::alarm(kPlazoSegundos);
  const Ventana* ventana = nullptr;
  for (const Ventana& v : Ventanas())
    if (std::strcmp(v.nombre, nombre) == 0) ventana = &v;
  if (!ventana) return 2;
  wxApp::SetInstance(new AplicacionMedida);
  int argc = 1;
  char programa[] = "brindel";
  char* argv[] = {programa, nullptr};
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
    std::fprintf(stderr, "  no se pudo iniciar la pantalla\n");
    return 1;
  }
  int rc = 1;
  try {
    CMerovanDoc doc;
    if (!doc.OnOpenDocument(wxString::FromUTF8(fichero))) {
      std::fprintf(stderr, "  no se abrio %s\n", fichero);
    } else {
      Guion guion(ventana->paso);
      guion.Register();
      if (ventana->relojAlEmpezar) Empezar();
      ventana->orden(doc);
      guion.Unregister();
      if (g_segundos >= 0) {
        std::printf("%.3f %ld\n", g_segundos, medida::MemoriaMaximaPropiaKb());
        rc = 0;
      } else {
        std::fprintf(stderr, "  la ventana no llego a mostrarse\n");
      }
    }
  } catch (const CDaoException& e) {
    std::fprintf(stderr, "  error: %s\n", e.GetDescription().utf8_string().c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "  error: %s\n", e.what());
  }
  std::fflush(stdout);
  // Closing the program is not what is measured.
  _exit(rc);
}

// --- the parent ---------------------------------------------------------------

struct Lectura {
  std::vector<double> segundos;
  long kb = 0;
  std::string carga;
  bool fallida = false;
};
std::map<std::string, Lectura> g_lecturas;

void MedirVentana(benchmark::State& estado, const std::string& programa, const Ventana* ventana,
                  const std::string& fichero, const std::string& clave) {
  Lectura& lectura = g_lecturas[clave];
  for (auto _ : estado) {
    std::string salida;
    double segundos = 0;
    long kb = 0;
    lectura.carga = Carga();
    if (!medida::SalidaDeHijo({programa, kHijo, ventana->nombre, fichero}, salida) ||
        std::sscanf(salida.c_str(), "%lf %ld", &segundos, &kb) != 2) {
      lectura.fallida = true;
      estado.SkipWithError("la ventana no respondio");
      break;
    }
    estado.SetIterationTime(segundos);
    lectura.segundos.push_back(segundos);
    lectura.kb = std::max(lectura.kb, kb);
  }
  estado.counters["MB"] = lectura.kb / 1024.0;
  estado.SetLabel("carga " + lectura.carga);
}

std::vector<int> Tamanos(const std::string& lista) {
  std::vector<int> r;
  std::stringstream s(lista);
  for (std::string t; std::getline(s, t, ',');) r.push_back(std::atoi(t.c_str()));
  return r;
}

int Principal(int argc, char** argv) {
  const char* uso =
      "xvfb-run -a bench_ventanas [--benchmark_filter=expresion] [--benchmark_repetitions=n] "
      "[--clientes n,n,...] [fichero.lmb ...]";
  std::vector<std::string> propios, dados;
  if (!medida::LeerArgumentos(argc, argv, uso, propios)) return 2;
  std::vector<int> tamanos = {1000, 100000, 1000000};
  for (size_t i = 0; i < propios.size(); ++i) {
    if (propios[i] == "--clientes" && i + 1 < propios.size()) {
      tamanos = Tamanos(propios[++i]);
    } else if (propios[i].rfind("-", 0) == 0) {
      std::fprintf(stderr, "opcion desconocida: %s\nuso: %s\n", propios[i].c_str(), uso);
      return 2;
    } else {
      dados.push_back(propios[i]);
    }
  }
  const char* pantalla = std::getenv("DISPLAY");
  if (!pantalla || !*pantalla) {
    std::fprintf(stderr, "bench_ventanas necesita una pantalla: %s\n", uso);
    return 2;
  }
  const medida::CarpetaDeTrabajo trabajo("bench_ventanas");
  const std::string& carpeta = trabajo.Ruta();
  // Settings and data of a user of its own, so that nothing of the real
  // user's is read or changed.
  setenv("XDG_CONFIG_HOME", (carpeta + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (carpeta + "/datos").c_str(), 1);
  const std::vector<std::string> ficheros = grande::FicherosDeTrabajo(carpeta, dados, tamanos);
  if (ficheros.empty()) return 1;
  const std::string programa = std::filesystem::canonical("/proc/self/exe").string();
  std::vector<long> clientes;
  for (const std::string& f : ficheros) clientes.push_back(grande::Clientes(f));
  for (const Ventana& v : Ventanas())
    for (size_t f = 0; f < ficheros.size(); ++f) {
      const std::string clave = std::string(v.nombre) + "/" + std::to_string(clientes[f]);
      benchmark::RegisterBenchmark(clave.c_str(), MedirVentana, programa, &v, ficheros[f], clave)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(3);
    }
  std::printf("carga al empezar: %s\n", Carga().c_str());
  benchmark::RunSpecifiedBenchmarks();
  std::printf("carga al acabar: %s\n", Carga().c_str());

  // The readings side by side: the median of each window's tries, its peak
  // memory, and how the time grew from the first file to the last.
  std::printf("\n%-18s", "ventana");
  for (long n : clientes) std::printf(" %24ld", n);
  std::printf("  crecimiento (exponente)\n");
  for (const Ventana& v : Ventanas()) {
    bool alguna = false;
    for (long n : clientes) alguna = alguna || g_lecturas.count(std::string(v.nombre) + "/" + std::to_string(n));
    if (!alguna) continue;
    std::printf("%-18s", v.nombre);
    std::vector<double> medianas;
    for (size_t f = 0; f < clientes.size(); ++f) {
      const auto it = g_lecturas.find(std::string(v.nombre) + "/" + std::to_string(clientes[f]));
      if (it == g_lecturas.end() || it->second.segundos.empty()) {
        std::printf(" %24s", it != g_lecturas.end() && it->second.fallida ? "FALLIDA" : "-");
        medianas.push_back(-1);
        continue;
      }
      const double s = medida::Mediana(it->second.segundos);
      const long mb = it->second.kb / 1024;
      const double objetivo = clientes[f] >= 1000000 ? kObjetivoMillon : kObjetivoCien;
      const bool fuera = (clientes[f] >= 100000 && s > objetivo) || mb >= kObjetivoMB;
      char celda[64];
      std::snprintf(celda, sizeof celda, "%.3f s %ld MB%s", s, mb, fuera ? " (!)" : "");
      std::printf(" %24s", celda);
      medianas.push_back(s);
    }
    if (clientes.size() > 1 && medianas.front() > 0 && medianas.back() > 0 && clientes.back() > clientes.front()) {
      const double veces = medianas.back() / medianas.front();
      std::printf("  x%.1f (%.2f)", veces,
                  std::log(veces) / std::log(static_cast<double>(clientes.back()) / clientes.front()));
    }
    std::printf("\n");
  }
  std::printf("(!) fuera del objetivo: %.0f s a 100 000 clientes, %.0f s a 1 000 000, menos de %ld MB\n", kObjetivoCien,
              kObjetivoMillon, kObjetivoMB);
  benchmark::Shutdown();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], kHijo) == 0) return UnaVentana(argv[2], argv[3]);
  return medida::SinExcepciones([&] { return Principal(argc, argv); });
}
