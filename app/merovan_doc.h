#pragma once
// The program's one document: the open database file of one business.
//
// It owns the database object, the path of the file it works on and the
// status text that the main window shows as its title. Every file operation
// (start-up open, new, open, save as, backup, restore, close) lives here as
// plain code that takes paths: the file dialogs are thin wrappers around it,
// so the logic runs without a display. The windows it talks to (the launcher
// form and the main frame) are reached through `ObservadorDocumento`.
#include <wx/defs.h>
#include <wx/string.h>

#include "dialogos/ruta_guardar.h"
#include "platform/ole_datetime.h"

#include <functional>
#include <vector>

class BloqueoArchivo;
class CDaoDatabase;

// Show commands for the launcher's database buttons.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;

// What the document asks of the windows around it.
class ObservadorDocumento {
 public:
  virtual ~ObservadorDocumento() = default;
  // Shows or hides the launcher's database buttons (SW_HIDE means "hide
  // unless a database is open").
  virtual void MostrarBotones(int nComando) = 0;
  // The document's title changed (the frame shows it).
  virtual void TituloCambiado(const wxString& titulo) = 0;
  // The document was closed for good: the windows go and the run ends.
  virtual void CerrarVentanas() = 0;
};

class CMerovanDoc {
 public:
  CMerovanDoc();
  virtual ~CMerovanDoc();
  CMerovanDoc(const CMerovanDoc&) = delete;
  CMerovanDoc& operator=(const CMerovanDoc&) = delete;

  void PonerObservador(ObservadorDocumento* observador) { m_pObservador = observador; }

  // --- file -----------------------------------------------------------
  bool OnNewDocument();  // the framework's new step: touches no database
  bool OnOpenDocument(const wxString& ruta);
  // Closes the file, stores the file that opened last as the last one and
  // ends the run. False when the database could not be closed (then nothing
  // else happens).
  bool OnCloseDocument();
  void AbrirAlInicio();
  void AbrirArchivo();                       // asks for a file
  void AbrirArchivo(const wxString& ruta);   // the same with a path
  void NuevoArchivo();
  void NuevoArchivo(const wxString& ruta);
  void GuardarComo();
  void GuardarComo(const wxString& ruta);
  void CrearCopiaSeguridad();
  void CrearCopiaSeguridad(const wxString& ruta);
  void RestaurarCopiaSeguridad();
  void ImportarCopiaSeguridad();
  // Replaces the open file with a copy of `ruta`, once the user has agreed.
  void ImportarCopiaSeguridad(const wxString& ruta);
  bool CrearBaseDatosNueva();
  bool HayBaseAbierta() const;
  bool HayBaseAbiertaMenu() const;
  void FinalizarSesion();

  // --- commands -------------------------------------------------------
  void MostrarClientes();
  void MostrarDatosEmisor();
  void MostrarListados();
  void MostrarFacturaciones();
  // The export of a range of receipts to a spreadsheet file.
  void MostrarExportacionFacturacion();
  void MostrarMailing();
  void MostrarDocumentos();
  void BuscarClientes();
  void MostrarCobros();
  void MostrarImagenes();
  void MostrarDisenoRecibo();
  void MostrarTextoCuadroRecibo();
  void MostrarHerramientasNifCcc();
  void MostrarReciboManual();
  void MostrarMoneda();
  void MostrarImpuestos();
  void MostrarVencimientoRecibos();
  void MostrarSufijoRecibo();
  void PonerLetraGrande();
  void PonerLetraNormal();
  void PonerLetraPequena();
  void MostrarActualizaciones();
  void AbrirManual();
  void AbrirVideoTutorial();
  void EnviarCorreoSoporte();
  // The launcher's calculator and web buttons (they need no database).
  void MostrarCalculadora() { EjecutarCalculadoraDlg(); }
  void AbrirPaginaPrograma();
  // The getting-started notice (13), shown by the frame while no file is set.
  void MostrarAvisoEmpezar() { MostrarAviso(13); }

  const wxString& GetTitle() const { return m_strTitulo; }
  void SetTitle(const wxString& titulo);

  wxString m_strFichero;
  CDaoDatabase* m_pBaseDatos = nullptr;
  wxString m_strEstado;

 protected:
  // Everything the document shows or runs outside itself goes through these,
  // so that a test can stand in for the user.
  virtual int Mensaje(const wxString& texto, long estilo = wxOK);
  virtual bool ComprobarNivel(unsigned nivel);
  // The form for a database file, started in `carpeta` (empty: the data
  // folder, where the files are kept); a save form proposes `nombre` when
  // one is given.
  virtual wxString PedirFichero(bool abrir, const wxString& extension, const wxString& nombre = wxString(),
                                const wxString& carpeta = wxString());
  // Hands a file or a link to the desktop's program for it; when the
  // desktop has none, the user is told `siNoSeAbre` (when not empty).
  virtual void AbrirEnShell(const wxString& destino, const wxString& siNoSeAbre = wxString());
  // Shows the manual's help book in the program's help viewer; false when
  // the book cannot be read.
  virtual bool MostrarManualEnVentana(const wxString& libro);
  virtual void MostrarAviso(int numero);

  // The dialogs of the other parts of the program, each run modally on the
  // document's database (merovan_doc_dialogos.cpp).
  // The issuer form; its DoModal result (wxID_ABORT: it could not open the
  // issuer table and showed nothing).
  virtual int EjecutarPropietarioDlg();
  virtual bool EjecutarClienteDlg();              // the client form; true = search asked
  virtual void EjecutarBuscarInmuebleDlg();
  virtual void EjecutarSelectTipoInformeDlg();
  virtual void EjecutarFacturacionesDlg();
  virtual void EjecutarExportacionFacturacionDlg();
  virtual void EjecutarMailingDlg();
  virtual void EjecutarEditarMailingDlg();
  virtual void EjecutarCobrosDlg();
  virtual void EjecutarImagenDlg();
  virtual void EjecutarDisenoReciboDlg();
  virtual void EjecutarTextoCuadroReciboFacturaDlg();
  virtual void EjecutarHerramientasDlg();
  virtual void EjecutarReciboManualDlg();
  virtual void EjecutarConfigMonedaDlg();
  virtual void EjecutarImpuestosDlg();
  virtual void EjecutarVencimientoRecibosDlg();
  virtual void EjecutarCalculadoraDlg();
  virtual bool EjecutarSufijoDlg(int& sufijo);    // true = OK, with the chosen suffix
  virtual bool EjecutarActualizacionesDlg();      // true = closed with OK
  virtual bool ActualizacionIniciada();           // the update has run in this run
  // The program update that the end of a session runs when automatic updates
  // are on (ActualizarAlFinalizarSesion). A function object, not a virtual
  // method, because the destructor's end of session runs it too.
  std::function<void()> m_fnActualizarAlSalir;

 private:
  // Database steps; false with the engine's description in `error`.
  bool AbrirBase(const wxString& ruta, wxString& error);
  bool CerrarBase(wxString& error);
  bool ActualizarEsquema(wxString& error);
  bool TablaVacia(const wxString& tabla, bool& vacia, wxString& error);
  void ComprobarPrimerEmisor();
  void MostrarBotones(int nComando);
  // Copies the open file to `destino` and closes the database, showing
  // `textoError` when the copy fails; used by save as and backup. With
  // `copia`, the copy stays held there (see CopiarBaseDatos).
  bool CopiarFicheroAbierto(const wxString& destino, const wxString& textoError,
                            BloqueoArchivo* copia = nullptr);
  // Another share of the hold on the open file (none without one): kept
  // while the file is closed and opened again, so that no other process
  // can take it in between.
  BloqueoArchivo RetenerFichero() const;
  // Whether `ruta` names the file open now (the same file on disk, by
  // whatever path).
  bool EsElFicheroAbierto(const wxString& ruta) const;
  void ReabrirTrasFallo();
  // Whether a file of this program is open for a restore to replace; else
  // the user is told so.
  bool HayArchivoQueSustituir();
  void GuardarUltimo();

  ObservadorDocumento* m_pObservador = nullptr;
  wxString m_strTitulo;
  // The file that opened last (empty when none did since the last close):
  // the only one ever stored as the file to open at the next start, so that
  // a path a failed open left in m_strFichero is never stored.
  wxString m_strFicheroAbierto;
};

// The default name of a new file in `carpeta`: Norvessa.lmb, or the first
// free one of Norvessa_0.lmb, Norvessa_1.lmb and so on.
wxString ObtenerNombrePorDefecto(const wxString& carpeta);

// The name proposed for a backup of `fichero` made on `dia`: the file's name,
// "_" and the date as year-month-day, so that copies sort by date
// ("Norvessa_2026-12-17.lmb").
wxString NombreCopiaSeguridad(const wxString& fichero, const COleDateTime& dia);

// What the user is told when the desktop has no program for the manual's PDF
// at `ruta`, or for the program's web page at `direccion`: where they are, so
// that they can be opened elsewhere.
wxString MensajeManualSinPrograma(const wxString& ruta);
wxString MensajePaginaSinPrograma(const wxString& direccion);
// The same when it has no mail program for the support message: the support
// address `direccion`, to write to from another program or computer.
wxString MensajeCorreoSinPrograma(const wxString& direccion);
// What "Vídeo Tutorial" says when the program has none.
wxString MensajeSinVideoTutorial();

