/*
 * Shows a dialog that asks for a client's name, states and a span of months, and makes a receipt
 * query of them. The values live both in the controls and in members, and the two TransferData
 * methods copy them across. OnOK reads the controls, checks the values, stores the two dates and
 * closes. ObtenerSQL works from the members alone, so call it once the dialog has closed with OK.
 */
#include "billing/cobros_busca_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogos/combo_virtual.h"
#include "dialogos/fecha_view_logica.h"
#include "common/fechas.h"
#include "common/textos.h"
#include "db/estados_recibo.h"
#include "platform/dao/dao.h"
#include "platform/mensajes.h"

namespace {

const wchar_t kTodos[] = L"TODOS";

// The position is the state's code, shared with m_pEstados, m_bEstados, NombresEstadoRecibo and
// the flags of ConsultaBusquedaCobros, so reordering one of them alone would search for the wrong
// states.
const int kIdsEstados[6] = {IDC_BUSCA_SIN_ESPECIFICAR, IDC_BUSCA_COBRADO, IDC_BUSCA_ENVIADO,
                            IDC_BUSCA_DEVUELTO,        IDC_BUSCA_PENDIENTE, IDC_BUSCA_DUDOSO};

}  // namespace

CCobrosBuscaDlg::CCobrosBuscaDlg(wxWindow* pParent, CDaoDatabase* pBaseDatos)
    : CDialogoSimple(pParent, "Buscar Recibos", wxDEFAULT_DIALOG_STYLE, IDD_COBROS_BUSCA),
      m_pBaseDatos(pBaseDatos),
      m_strNombre(kTodos),
      m_bEstados{true, false, true, true, true, true} {
  // Opened in May 2024, the dialog offers May 2023 to May 2024. These are only members so far;
  // OnInitDialog puts them into the controls.
  const COleDateTime hoy = COleDateTime::GetCurrentTime();
  m_strMesDesde = NumeroAMes(hoy.GetMonth());
  m_strMesHasta = m_strMesDesde;
  m_nAnioDesde = hoy.GetYear() - 1;
  m_nAnioHasta = hoy.GetYear();

  auto* raiz = new wxBoxSizer(wxVERTICAL);
  auto* nombre = new wxBoxSizer(wxHORIZONTAL);
  nombre->Add(new wxStaticText(this, wxID_ANY, "Nombre"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_pNombre = new CComboVirtual(this, IDC_BUSCA_NOMBRE, 360);
  nombre->Add(m_pNombre, 1, wxEXPAND);
  raiz->Add(nombre, 0, wxEXPAND | wxALL, 10);

  auto* centro = new wxBoxSizer(wxHORIZONTAL);
  auto* estados = new wxStaticBoxSizer(wxVERTICAL, this, "Estados");
  for (int e = 0; e < 6; ++e) {
    m_pEstados[e] = new wxCheckBox(estados->GetStaticBox(), kIdsEstados[e], NombresEstadoRecibo[e]);
    estados->Add(m_pEstados[e], 0, wxALL, 2);
  }
  centro->Add(estados, 0, wxRIGHT, 10);

  auto* fechas = new wxFlexGridSizer(3, 6, 6);
  fechas->Add(new wxStaticText(this, wxID_ANY, "Fecha"));
  fechas->Add(new wxStaticText(this, wxID_ANY, "Mes"));
  fechas->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Año")));
  // Fills one line of the three-column grid: label, month, and the year between its two buttons.
  // The control pointers are taken by reference so that the new controls end up in the members.
  auto fila = [&](const char* etiqueta, int idMes, int idAnio, int idMenos, int idMas,
                  wxChoice*& mes, wxTextCtrl*& anio) {
    fechas->Add(new wxStaticText(this, wxID_ANY, etiqueta), 0, wxALIGN_CENTER_VERTICAL);
    mes = new wxChoice(this, idMes, wxDefaultPosition, wxDefaultSize, ListaNombresMeses());
    fechas->Add(mes);
    auto* caja = new wxBoxSizer(wxHORIZONTAL);
    caja->Add(new wxButton(this, idMenos, "-", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT));
    anio = new wxTextCtrl(this, idAnio, wxEmptyString, wxDefaultPosition, wxSize(64, -1),
                          wxTE_RIGHT);
    caja->Add(anio, 0, wxLEFT | wxRIGHT, 2);
    caja->Add(new wxButton(this, idMas, "+", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT));
    fechas->Add(caja);
  };
  fila("Desde", IDC_BUSCA_MES_DESDE, IDC_BUSCA_ANIO_DESDE, IDC_BUSCA_MENOS_DESDE,
       IDC_BUSCA_MAS_DESDE, m_pMesDesde, m_pAnioDesde);
  fila("Hasta", IDC_BUSCA_MES_HASTA, IDC_BUSCA_ANIO_HASTA, IDC_BUSCA_MENOS_HASTA,
       IDC_BUSCA_MAS_HASTA, m_pMesHasta, m_pAnioHasta);
  centro->Add(fechas, 0);
  raiz->Add(centro, 0, wxLEFT | wxRIGHT, 10);

  TerminarConBotones(raiz, "Buscar", "Cancelar", [this] { OnBnClickedBuscar(); });

  Bind(wxEVT_INIT_DIALOG, &CCobrosBuscaDlg::OnInitDialog, this);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedMenosDesde(); }, IDC_BUSCA_MENOS_DESDE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedMasDesde(); }, IDC_BUSCA_MAS_DESDE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedMenosHasta(); }, IDC_BUSCA_MENOS_HASTA);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedMasHasta(); }, IDC_BUSCA_MAS_HASTA);
  Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnCbnEditchangeNombre(); }, IDC_BUSCA_NOMBRE);
}

// The name must be in the box before CargarNombres, which saves the box's text and puts it back
// after loading. The event is not skipped, so the transfer is called here rather than left to the
// default handling.
void CCobrosBuscaDlg::OnInitDialog(wxInitDialogEvent&) {
  TransferDataToWindow();
  CargarNombres();
  m_pNombre->SetFocus();
}

bool CCobrosBuscaDlg::TransferDataToWindow() {
  m_pNombre->ChangeValue(m_strNombre);
  for (int e = 0; e < 6; ++e) m_pEstados[e]->SetValue(m_bEstados[e]);
  m_pMesDesde->SetStringSelection(m_strMesDesde);
  m_pAnioDesde->ChangeValue(wxString::Format("%d", m_nAnioDesde));
  m_pMesHasta->SetStringSelection(m_strMesHasta);
  m_pAnioHasta->ChangeValue(wxString::Format("%d", m_nAnioHasta));
  return true;
}

bool CCobrosBuscaDlg::TransferDataFromWindow() {
  // The years are read into locals, and the members change only when both are accepted: a refused
  // year leaves all the earlier values in place.
  int desde = m_nAnioDesde, hasta = m_nAnioHasta;
  if (!LeerEntero(m_pAnioDesde, kAnioMinimo, kAnioMaximo, desde)) return false;
  if (!LeerEntero(m_pAnioHasta, kAnioMinimo, kAnioMaximo, hasta)) return false;
  m_strNombre = m_pNombre->GetValue();
  for (int e = 0; e < 6; ++e) m_bEstados[e] = m_pEstados[e]->GetValue();
  m_strMesDesde = m_pMesDesde->GetStringSelection();
  m_strMesHasta = m_pMesHasta->GetStringSelection();
  m_nAnioDesde = desde;
  m_nAnioHasta = hasta;
  return true;
}

void CCobrosBuscaDlg::CargarNombres() {
  // The text in the box stays as typed.
  const wxString escrito = m_pNombre->GetValue();
  // The name source is made once and opened again on later calls.
  if (!m_nombres) m_nombres = std::make_unique<NombresCombo>(m_pNombre);
  m_nombres->Abrir([this] {
    // With no database, or a closed one, there is no list to give.
    return m_pBaseDatos && m_pBaseDatos->IsOpen() ? NombresClientesCobros(m_pBaseDatos) : nullptr;
  });
  m_pNombre->ChangeValue(escrito);
}

void CCobrosBuscaDlg::OnCbnEditchangeNombre() { m_strNombre = m_pNombre->GetValue(); }

// The four year buttons differ only in their field and step; their limits are the ones
// TransferDataFromWindow applies to a typed year.
void CCobrosBuscaDlg::OnBnClickedMenosDesde() {
  CambiarAnioCampo(m_pAnioDesde, kAnioMinimo, kAnioMaximo, m_nAnioDesde, -1);
}
void CCobrosBuscaDlg::OnBnClickedMasDesde() {
  CambiarAnioCampo(m_pAnioDesde, kAnioMinimo, kAnioMaximo, m_nAnioDesde, +1);
}
void CCobrosBuscaDlg::OnBnClickedMenosHasta() {
  CambiarAnioCampo(m_pAnioHasta, kAnioMinimo, kAnioMaximo, m_nAnioHasta, -1);
}
void CCobrosBuscaDlg::OnBnClickedMasHasta() {
  CambiarAnioCampo(m_pAnioHasta, kAnioMinimo, kAnioMaximo, m_nAnioHasta, +1);
}

void CCobrosBuscaDlg::OnBnClickedBuscar() { OnOK(); }

// Each failed check returns before Cerrar, so the dialog stays open for the user to correct the
// value.
void CCobrosBuscaDlg::OnOK() {
  if (!TransferDataFromWindow()) return;
  // A search with no state would find nothing.
  bool algunEstado = false;
  for (bool b : m_bEstados) algunEstado = algunEstado || b;
  if (!algunEstado) {
    Rechazar(m_pEstados[0], "Marque al menos un estado de los recibos.");
    return;
  }
  COleDateTime desde, hasta;
  // Day 1 exists in every month, so the day cannot make the date fail.
  if (!ConstruirFecha(m_strMesDesde, m_nAnioDesde, 1, desde) ||
      !ConstruirFecha(m_strMesHasta, m_nAnioHasta, 1, hasta)) {
    Rechazar(m_pMesDesde, L"Fecha errónea");
    return;
  }
  if (m_strNombre == kTodos) m_strNombre.clear();
  m_FechaDesde = desde;
  // February 2024 gives 29 February; ConsultaBusquedaCobros extends it to the end of that day.
  m_FechaHasta = UltimoDiaDelMes(hasta);
  Cerrar(wxID_OK);
}

ConsultaCobros CCobrosBuscaDlg::ObtenerSQL() const {
  return ConsultaBusquedaCobros(m_strNombre, m_bEstados, m_FechaDesde, m_FechaHasta);
}
