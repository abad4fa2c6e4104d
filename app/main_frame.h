#pragma once
// The program's main window: the menu, the accelerators, the status bar and
// the launcher form inside. Each command handler calls one method of the
// document; the frame decides which database commands may run, shows the
// letter-size check marks and the document's status text as its title.
#include <wx/frame.h>

#include "app/merovan_doc.h"

class CMerovanForm;
class wxMenuBar;

class CMainFrame : public wxFrame, public ObservadorDocumento {
 public:
  // The frame works on `doc`, which outlives it.
  explicit CMainFrame(CMerovanDoc* doc);
  ~CMainFrame() override;

  CMerovanDoc* GetActiveDocument() const { return m_pDoc; }
  CMerovanForm* GetForm() const { return m_pForm; }

  bool HayBaseAbierta() const;
  void AbrirAlInicio();

  // The menu bar as the program builds it (also for tests).
  static wxMenuBar* CrearMenu();

  // What the update handlers decide, for the menu and for the commands.
  bool ComandoBaseHabilitado();
  static bool LetraMarcada(int idComando);

  // ObservadorDocumento
  void MostrarBotones(int nComando) override;
  void TituloCambiado(const wxString& titulo) override;
  void CerrarVentanas() override;

 private:
  void PonerTituloEstado();
  void OnUpdateBaseAbierta(wxUpdateUIEvent& event);
  void OnUpdateLetra(wxUpdateUIEvent& event);
  void OnShowWindow(wxShowEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnIdle(wxIdleEvent& event);

  // Menu commands.
  void OnArchivoNuevo(wxCommandEvent&);
  void OnArchivoAbrir(wxCommandEvent&);
  void OnArchivoGuardarComo(wxCommandEvent&);
  void OnFilePrintSetup(wxCommandEvent&);
  void OnCrearCopiaSeguridad(wxCommandEvent&);
  void OnRestaurarCopiaSeguridad(wxCommandEvent&);
  void OnAppExit(wxCommandEvent&);
  void OnClientes(wxCommandEvent&);
  void OnDatos(wxCommandEvent&);
  void OnListados(wxCommandEvent&);
  void OnFacturacion(wxCommandEvent&);
  void OnExportacionFacturacion(wxCommandEvent&);
  void OnLetraGrande(wxCommandEvent&);
  void OnLetraNormal(wxCommandEvent&);
  void OnLetraPequena(wxCommandEvent&);
  void OnDisenoRecibo(wxCommandEvent&);
  void OnTipoReciboFactura(wxCommandEvent&);
  void OnHerramientasNifCcc(wxCommandEvent&);
  void OnHerramientasRecibo(wxCommandEvent&);
  void OnMoneda(wxCommandEvent&);
  void OnImpuestos(wxCommandEvent&);
  void OnVencimientoRecibos(wxCommandEvent&);
  void OnSufijoReciboBanco(wxCommandEvent&);
  void OnActualizaciones(wxCommandEvent&);
  void OnMailing(wxCommandEvent&);
  void OnAyudaManual(wxCommandEvent&);
  void OnAyudaVideoTutorial(wxCommandEvent&);
  void OnSoporteCorreo(wxCommandEvent&);
  void OnAppAbout(wxCommandEvent&);
  void OnFileNew(wxCommandEvent&);
  void OnFileSave(wxCommandEvent&);

  CMerovanDoc* m_pDoc;
  CMerovanForm* m_pForm = nullptr;
  bool m_bCerrando = false;
  unsigned m_nIndicadores = ~0u;
};
