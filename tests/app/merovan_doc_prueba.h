#pragma once
// A document whose user is the test: messages are recorded and answered,
// file dialogs return prepared paths, and each dialog of another part of the
// program is recorded by name. The issuer form stands for a user who gives
// an empty file its issuer, after leaving the form a given number of times.
// With `ventanasReales`, messages, notices and the issuer form are the
// program's own windows, which the test answers as a user would.
#include <wx/defs.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "app/merovan_doc.h"
#include "platform/dao/dao.h"

class DocPrueba : public CMerovanDoc {
 public:
  std::vector<wxString> mensajes;
  std::vector<std::string> dialogos;
  std::vector<wxString> shell;
  std::vector<int> avisos;
  std::deque<int> respuestas;          // answers to Yes/No questions, wxYES by default
  std::deque<wxString> ficheros;       // what the file dialogs return ("" = cancel)
  int cancelacionesEmisor = 0;         // times the issuer form is left without an issuer
  bool ventanasReales = false;
  bool busquedaDesdeCliente = false;   // the client form asks for the search

  ~DocPrueba() override {
    PonerObservador(nullptr);
    m_fnActualizarAlSalir = nullptr;
  }

  std::vector<long> estilos;            // the style of each message, as asked
  int Mensaje(const wxString& texto, long estilo) override {
    mensajes.push_back(texto);
    estilos.push_back(estilo);
    if (ventanasReales) return CMerovanDoc::Mensaje(texto, estilo);
    if (estilo & wxYES_NO) {
      if (respuestas.empty()) return wxYES;
      const int r = respuestas.front();
      respuestas.pop_front();
      return r;
    }
    return wxOK;
  }
  std::vector<std::string> formularios;  // "abrir" or "guardar", as asked
  std::vector<wxString> nombresPropuestos;  // the name each form proposed
  std::vector<wxString> carpetasPropuestas;  // the folder each form was asked to start in
  bool formulariosReales = false;        // the program's own file forms
  wxString PedirFichero(bool abrir, const wxString& extension, const wxString& nombre,
                        const wxString& carpeta) override {
    formularios.push_back(abrir ? "abrir" : "guardar");
    nombresPropuestos.push_back(nombre);
    carpetasPropuestas.push_back(carpeta);
    if (formulariosReales) return CMerovanDoc::PedirFichero(abrir, extension, nombre, carpeta);
    if (ficheros.empty()) return wxString();
    wxString r = ficheros.front();
    ficheros.pop_front();
    return r;
  }
  std::vector<wxString> sinPrograma;    // what each hand-over would say when nothing opens it
  void AbrirEnShell(const wxString& destino, const wxString& siNoSeAbre) override {
    shell.push_back(destino);
    sinPrograma.push_back(siNoSeAbre);
  }
  std::vector<wxString> librosAyuda;    // the help books shown
  bool libroLegible = true;             // whether the help viewer reads them
  bool MostrarManualEnVentana(const wxString& libro) override {
    librosAyuda.push_back(libro);
    return libroLegible;
  }
  void MostrarAviso(int numero) override {
    avisos.push_back(numero);
    if (ventanasReales) CMerovanDoc::MostrarAviso(numero);
  }

  int EjecutarPropietarioDlg() override {
    dialogos.push_back("CPropietarioDlg");
    if (ventanasReales) return CMerovanDoc::EjecutarPropietarioDlg();
    if (cancelacionesEmisor > 0) {
      --cancelacionesEmisor;
      return wxID_CANCEL;
    }
    // Like the form, it creates the issuer only in a file without one.
    if (m_pBaseDatos && m_pBaseDatos->IsOpen())
      m_pBaseDatos->Execute(
          "INSERT INTO propietario (nombre) SELECT ? WHERE NOT EXISTS (SELECT 1 FROM propietario)",
          {COleVariant(wxString("EMISOR DE PRUEBA"))});
    return wxID_CANCEL;  // the form ends this way whatever it did
  }
  bool EjecutarClienteDlg() override {
    dialogos.push_back("CClienteDlg");
    return busquedaDesdeCliente;
  }
  void EjecutarBuscarInmuebleDlg() override { dialogos.push_back("CBuscarInmuebleDlg"); }
  void EjecutarSelectTipoInformeDlg() override { dialogos.push_back("CSelectTipoInformeDlg"); }
  void EjecutarFacturacionesDlg() override { dialogos.push_back("CFacturacionesDlg"); }
  void EjecutarExportacionFacturacionDlg() override { dialogos.push_back("CExportacionFacturacion"); }
  void EjecutarMailingDlg() override { dialogos.push_back("CMailingDlg"); }
  void EjecutarEditarMailingDlg() override { dialogos.push_back("CDialogEditarMailing"); }
  void EjecutarCobrosDlg() override { dialogos.push_back("CCobrosDlg"); }
  void EjecutarImagenDlg() override { dialogos.push_back("CDlgImagen"); }
  void EjecutarDisenoReciboDlg() override { dialogos.push_back("CDisenoReciboDlg"); }
  void EjecutarTextoCuadroReciboFacturaDlg() override {
    dialogos.push_back("CTextoCuadroReciboFactura");
  }
  void EjecutarHerramientasDlg() override { dialogos.push_back("CHerramientasDlg"); }
  void EjecutarReciboManualDlg() override { dialogos.push_back("CDlgRecibo"); }
  void EjecutarConfigMonedaDlg() override { dialogos.push_back("CConfigMonedaDlg"); }
  void EjecutarImpuestosDlg() override { dialogos.push_back("CImpuestosDlg3"); }
  void EjecutarVencimientoRecibosDlg() override { dialogos.push_back("CDlgVencimientoRecibos"); }
  void EjecutarCalculadoraDlg() override { dialogos.push_back("CCalculadoraDlg"); }
  int sufijoElegido = -1;  // -1: the suffix dialog is cancelled
  bool EjecutarSufijoDlg(int& sufijo) override {
    dialogos.push_back("CDlgSufijo");
    if (sufijoElegido < 0) return false;
    sufijo = sufijoElegido;
    return true;
  }
  bool EjecutarActualizacionesDlg() override {
    dialogos.push_back("CDlgActualizaciones");
    return false;
  }
  int actualizaciones = 0;
  DocPrueba() {
    m_fnActualizarAlSalir = [this] { ++actualizaciones; };
  }

  void Olvidar() {
    mensajes.clear();
    dialogos.clear();
    shell.clear();
    sinPrograma.clear();
    librosAyuda.clear();
    avisos.clear();
    formularios.clear();
    nombresPropuestos.clear();
    estilos.clear();
  }
};
