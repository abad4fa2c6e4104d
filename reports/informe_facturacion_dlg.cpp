/*
 * Lets the user choose a range of months, a client and the report's parts, then shows, prints or
 * exports the result. The values live in m_opciones: they are put into the controls when the
 * dialog opens, and each command copies the controls back before using them, stopping if a year is
 * refused. Viewing and printing share Generar, which upgrades the tables, builds the lines and
 * shows what went wrong; the export upgrades the tables and then works from the options itself. A
 * null list from Generar means the command must end, its messages having been shown.
 */
#include "reports/informe_facturacion_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogos/campos_formulario.h"
#include "dialogos/combo_virtual.h"
#include "dialogos/fecha_view_logica.h"
#include "db/emision_recibo_set.h"
#include "platform/impresion/impresion.h"
#include "reports/informes_dlg.h"
#include "reports/hoja_calculo_informes.h"
#include "reports/impresion_informe_facturacion.h"
#include "reports/informe_facturacion.h"

namespace {

wxString U(const char* s) { return wxString::FromUTF8(s); }

// The month names in a drop-down list, showing `mes` (or nothing when it
// is not one of them).
void PonerMes(wxChoice* lista, const wxString& mes) {
  // The match respects letter case. When nothing matches, FindString gives wxNOT_FOUND, and
  // SetSelection with that value clears the selection.
  const int i = lista->FindString(mes, true);
  lista->SetSelection(i);
}

// The file's tables brought up to date before the report reads them; what
// the upgrade met is shown at once, before anything the report says.
void ActualizarTablasAntes(CDaoDatabase* pDB, const OpcionesInformeFacturacion& opciones) {
  ErroresBase avisos;
  ActualizarTablasInforme(pDB, opciones, avisos);
  MostrarErroresBase(avisos);
}

// The report's lines, or none after a message that stopped it. A database
// error met while the receipts were read is shown before the report.
std::unique_ptr<CListaLineas> Generar(CDaoDatabase* pDB, const OpcionesInformeFacturacion& opciones,
                                      wxString& titulo, wxString& subtitulo, wxString& cabecera) {
  ActualizarTablasAntes(pDB, opciones);
  // Declared outside the lambda so that it stays null if GenerarInforme raises before the
  // assignment; callers treat that the same as a report stopped by a message.
  std::unique_ptr<CListaLineas> lineas;
  Avisos avisos;
  ErroresBase errores;
  EjecutarMostrandoError(
      [&] { lineas = GenerarInforme(pDB, opciones, titulo, subtitulo, cabecera, avisos, errores); });
  // Both lists are shown even when there are no lines, since the reason for stopping may be in
  // them.
  MostrarAvisos(avisos);
  MostrarErroresBase(errores);
  return lineas;
}

}  // namespace

CDlgInformeFacturacion::CDlgInformeFacturacion(wxWindow* pParent, CDaoDatabase* pDB)
    : CDialogoSimple(pParent, "Informe", wxDEFAULT_DIALOG_STYLE, IDD_INFORME_FACTURACION),
      m_opciones(OpcionesInicialesInformeFacturacion(COleDateTime::GetCurrentTime())),
      m_pDB(pDB) {
  auto* rejilla = new wxGridBagSizer(6, 6);
  rejilla->Add(new wxStaticText(this, wxID_ANY, "Fecha"), wxGBPosition(0, 0), wxGBSpan(1, 2));

  // Builds one row of the range. The two control pointers come in by reference, so the calls below
  // fill the dialog's own members, which the transfer methods later use.
  auto filaMes = [&](int fila, const char* rotulo, int idMes, int idAnio, int idMenos, int idMas,
                     wxChoice*& mes, wxTextCtrl*& anio) {
    rejilla->Add(new wxStaticText(this, wxID_ANY, rotulo), wxGBPosition(fila, 0), wxDefaultSpan,
                 wxALIGN_CENTRE_VERTICAL);
    rejilla->Add(new wxStaticText(this, wxID_ANY, "Mes"), wxGBPosition(fila, 1), wxDefaultSpan,
                 wxALIGN_CENTRE_VERTICAL);
    // The names offered here must be spelled like those NumeroAMes puts into m_opciones, because
    // PonerMes finds the month by its text.
    mes = new wxChoice(this, idMes, wxDefaultPosition, wxSize(140, -1), ListaNombresMeses());
    rejilla->Add(mes, wxGBPosition(fila, 2));
    rejilla->Add(new wxStaticText(this, wxID_ANY, U("Año")), wxGBPosition(fila, 3), wxDefaultSpan,
                 wxALIGN_CENTRE_VERTICAL);
    anio = CrearCampoTexto(this, idAnio, 4, 64, kCampoDigitos);
    // The flag is added to the styles the field already has, so those set by CrearCampoTexto are
    // kept.
    anio->SetWindowStyleFlag(anio->GetWindowStyleFlag() | wxTE_RIGHT);
    rejilla->Add(anio, wxGBPosition(fila, 4));
    auto* pasos = new wxBoxSizer(wxHORIZONTAL);
    pasos->Add(new wxButton(this, idMenos, "-", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT));
    pasos->Add(new wxButton(this, idMas, "+", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0, wxLEFT, 2);
    rejilla->Add(pasos, wxGBPosition(fila, 5));
  };
  filaMes(1, "Desde", IDC_INFFAC_MES_DESDE, IDC_INFFAC_ANIO_DESDE, IDC_INFFAC_MENOS_DESDE, IDC_INFFAC_MAS_DESDE,
          m_pMesDesde, m_pAnioDesde);
  filaMes(2, "Hasta", IDC_INFFAC_MES_HASTA, IDC_INFFAC_ANIO_HASTA, IDC_INFFAC_MENOS_HASTA, IDC_INFFAC_MAS_HASTA,
          m_pMesHasta, m_pAnioHasta);

  rejilla->Add(new wxStaticText(this, wxID_ANY, "Cliente"), wxGBPosition(3, 0), wxGBSpan(1, 2),
               wxALIGN_CENTRE_VERTICAL);
  m_pCliente = new CComboVirtual(this, IDC_INFFAC_CLIENTE, 430, kCampoMayusculas);
  rejilla->Add(m_pCliente, wxGBPosition(3, 2), wxGBSpan(1, 4));

  auto* opciones = new wxBoxSizer(wxVERTICAL);
  // The order of this table is the order of m_pOpciones, and the marcas arrays in both transfer
  // methods must follow it. Swapping two entries here alone would tie a box to the wrong option
  // without any compile error.
  const struct {
    int id;
    const char* texto;
  } kOpciones[4] = {{IDC_INFFAC_SUMA_CONCEPTOS, "Suma Conceptos"},
                    {IDC_INFFAC_DETALLE_RECIBOS, "Detalle Recibos"},
                    {IDC_INFFAC_SUMA_CLIENTE, "Suma Cliente"},
                    {IDC_INFFAC_DETALLE_IMPUESTOS, "Detalle Suma Impuestos"}};
  for (int i = 0; i < 4; ++i) {
    m_pOpciones[i] = new wxCheckBox(this, kOpciones[i].id, kOpciones[i].texto);
    opciones->Add(m_pOpciones[i], 0, wxBOTTOM, 4);
  }

  auto* botones = new wxBoxSizer(wxHORIZONTAL);
  botones->Add(new wxButton(this, IDC_INFFAC_IMPRIMIR, "Imprimir Informe"), 0, wxRIGHT, 4);
  botones->Add(new wxButton(this, IDC_INFFAC_VER, "Ver Informe"), 0, wxRIGHT, 4);
  botones->Add(new wxButton(this, IDC_INFFAC_HOJA_CALCULO, L"Hoja de Cálculo"), 0, wxRIGHT, 4);
  botones->Add(new wxButton(this, wxID_CANCEL, "Salir"));

  auto* raiz = new wxBoxSizer(wxVERTICAL);
  raiz->Add(rejilla, 0, wxALL, 10);
  raiz->Add(opciones, 0, wxLEFT | wxRIGHT | wxTOP, 14);
  raiz->Add(botones, 0, wxALL, 10);
  SetSizerAndFit(raiz);
  Centre();

  // The controls exist by now, so the handler can fill them when the dialog is initialised. The
  // buttons are bound on the dialog by identifier, as their command events propagate up to it, so
  // no button pointer has to be kept.
  Bind(wxEVT_INIT_DIALOG, &CDlgInformeFacturacion::OnInitDialog, this);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedMenosDesde(); }, IDC_INFFAC_MENOS_DESDE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedMasDesde(); }, IDC_INFFAC_MAS_DESDE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedMenosHasta(); }, IDC_INFFAC_MENOS_HASTA);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedMasHasta(); }, IDC_INFFAC_MAS_HASTA);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedVerInforme(); }, IDC_INFFAC_VER);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedImprimirInforme(); }, IDC_INFFAC_IMPRIMIR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedSalir(); }, wxID_CANCEL);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedHojaCalculo(); }, IDC_INFFAC_HOJA_CALCULO);
  // Enter ends the dialog once the boxes have been read.
  AlPulsarIntro(this, [this] { OnOK(); });
}

// The event is not skipped, so the default wxWidgets handler, which would transfer the values,
// does not run; the explicit transfer at the end takes its place.
void CDlgInformeFacturacion::OnInitDialog(wxInitDialogEvent&) {
  // A file of a million clients: the names are read when the list is
  // wanted, as it shows them, never all at once.
  m_nombres = std::make_unique<NombresCombo>(m_pCliente);
  // The list goes on reading after this handler returns, which is why m_nombres is a member and
  // not a local.
  m_nombres->Abrir([this] { return NombresClientesInforme(m_pDB); });
  // The box shows its first entry, "TODOS".
  TransferDataToWindow();
}

bool CDlgInformeFacturacion::TransferDataToWindow() {
  PonerMes(m_pMesDesde, m_opciones.mesDesde);
  PonerMes(m_pMesHasta, m_opciones.mesHasta);
  // ChangeValue, unlike SetValue, sends no text event, so filling the boxes does not look like
  // typing.
  m_pAnioDesde->ChangeValue(wxString::Format("%d", m_opciones.anioDesde));
  m_pAnioHasta->ChangeValue(wxString::Format("%d", m_opciones.anioHasta));
  m_pCliente->ChangeValue(m_opciones.cliente);
  // Pointers to the four flags let one loop pair option i with check box i.
  bool* marcas[4] = {&m_opciones.sumaConceptos, &m_opciones.detalleRecibos, &m_opciones.sumaCliente,
                     &m_opciones.detalleSumaImpuestos};
  for (int i = 0; i < 4; ++i) m_pOpciones[i]->SetValue(*marcas[i]);
  return true;
}

bool CDlgInformeFacturacion::TransferDataFromWindow() {
  // Both years are read into locals and stored only once both have passed, so a refusal leaves
  // m_opciones untouched. The end year is checked first: if both are wrong, the first message is
  // about that one.
  int anioHasta = m_opciones.anioHasta, anioDesde = m_opciones.anioDesde;
  if (!LeerEntero(m_pAnioHasta, kAnioMinimo, kAnioMaximo, anioHasta)) return false;
  if (!LeerEntero(m_pAnioDesde, kAnioMinimo, kAnioMaximo, anioDesde)) return false;
  m_opciones.anioHasta = anioHasta;
  m_opciones.anioDesde = anioDesde;
  // With no month selected this stores an empty string, which is left for the report's date check
  // to judge.
  m_opciones.mesDesde = m_pMesDesde->GetStringSelection();
  m_opciones.mesHasta = m_pMesHasta->GetStringSelection();
  m_opciones.cliente = m_pCliente->GetValue();
  bool* marcas[4] = {&m_opciones.sumaConceptos, &m_opciones.detalleRecibos, &m_opciones.sumaCliente,
                     &m_opciones.detalleSumaImpuestos};
  for (int i = 0; i < 4; ++i) *marcas[i] = m_pOpciones[i]->GetValue();
  return true;
}

// The year buttons step from the year in the box; a year out of range is
// told, and the step is made all the same.
void CDlgInformeFacturacion::OnBnClickedMenosDesde() {
  CambiarAnioCampo(m_pAnioDesde, kAnioMinimo, kAnioMaximo, m_opciones.anioDesde, -1);
}
void CDlgInformeFacturacion::OnBnClickedMasDesde() {
  CambiarAnioCampo(m_pAnioDesde, kAnioMinimo, kAnioMaximo, m_opciones.anioDesde, +1);
}
void CDlgInformeFacturacion::OnBnClickedMenosHasta() {
  CambiarAnioCampo(m_pAnioHasta, kAnioMinimo, kAnioMaximo, m_opciones.anioHasta, -1);
}
void CDlgInformeFacturacion::OnBnClickedMasHasta() {
  CambiarAnioCampo(m_pAnioHasta, kAnioMinimo, kAnioMaximo, m_opciones.anioHasta, +1);
}

// The boxes are read first, then the receipts are selected, and only then is the window opened.
void CDlgInformeFacturacion::OnBnClickedVerInforme() {
  if (!TransferDataFromWindow()) return;
  wxString titulo, subtitulo, cabecera;
  auto lineas = Generar(m_pDB, m_opciones, titulo, subtitulo, cabecera);
  if (!lineas) return;
  // The report's text goes to the window line by line, never joined: a
  // month can hold a million lines.
  auto texto = std::make_unique<LineasTextoInformeFacturacion>(titulo, subtitulo, cabecera, std::move(lineas));
  // Created after Generar has refilled the work table. It is also declared before the window that
  // receives its address, so it is destroyed after it.
  CEmisionReciboSet recibos(m_pDB, wxString());
  CDlgInformes dlg(this, &recibos, std::move(texto));
  dlg.DoModal();
}

// Follows the same path as viewing up to the lines, which stay owned here and are lent to the
// printing call. No receipt set is opened for it.
void CDlgInformeFacturacion::OnBnClickedImprimirInforme() {
  if (!TransferDataFromWindow()) return;
  wxString titulo, subtitulo, cabecera;
  const auto lineas = Generar(m_pDB, m_opciones, titulo, subtitulo, cabecera);
  if (!lineas) return;
  ImprimirInformeFacturacion(titulo, subtitulo, cabecera, *lineas, DestinoImpresion::Impresora(this));
}

void CDlgInformeFacturacion::OnBnClickedHojaCalculo() {
  if (!TransferDataFromWindow()) return;
  // Generar does this for the other two commands; the export does not pass through it, so the
  // upgrade is called here, after the years have been accepted.
  ActualizarTablasAntes(m_pDB, m_opciones);
  Avisos avisos;
  // An exception is shown by the wrapper and ends only the export; messages gathered in avisos
  // before it are still shown afterwards.
  EjecutarMostrandoError([&] { HojaCalculoInformeFacturacion(m_pDB, m_opciones, avisos, AvisarConCaja); });
  MostrarAvisos(avisos);
}

// Leaves without reading the boxes, so a bad year cannot hold the user back and m_opciones keeps
// the values last read.
void CDlgInformeFacturacion::OnBnClickedSalir() { Cerrar(wxID_CANCEL); }

// A refused year keeps the dialog open; on success m_opciones holds the final values before it
// closes.
void CDlgInformeFacturacion::OnOK() {
  if (!TransferDataFromWindow()) return;
  Cerrar(wxID_OK);
}
