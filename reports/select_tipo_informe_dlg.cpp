/*
 * Builds a column of four buttons and runs the report behind the one pressed. Lambdas bound in the
 * constructor pass each click to its handler, and the handlers lend m_pDB to the sets and dialogs
 * they open; nothing here deletes it. Reports run modally inside the handler, so the chooser can
 * only close once they have returned.
 */
#include "reports/select_tipo_informe_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "common/textos.h"
#include "db/informe_inmueble_set.h"
#include "db/recordset_tipado.h"
#include "reports/datos_informe.h"
#include "reports/informe_facturacion_dlg.h"
#include "reports/informes_dlg.h"
#include "reports/hoja_calculo_informes.h"
#include "reports/informe_clientes.h"

CSelectTipoInformeDlg::CSelectTipoInformeDlg(wxWindow* pParent, CDaoDatabase* pDB)
    : CDialogoSimple(pParent, "Informes", wxDEFAULT_DIALOG_STYLE, IDD_SELECT_TIPO_INFORME), m_pDB(pDB) {
  auto* raiz = new wxBoxSizer(wxVERTICAL);
  const wxSize tamano(300, -1);
  raiz->Add(new wxButton(this, IDC_SELINF_INFORME_CLIENTES, "Informe Clientes", wxDefaultPosition, tamano), 0,
            wxLEFT | wxRIGHT | wxTOP, 12);
  raiz->Add(new wxButton(this, IDC_SELINF_CLIENTES_HOJA_CALCULO, L"Clientes en Hoja de Cálculo",
                         wxDefaultPosition, tamano),
            0, wxLEFT | wxRIGHT | wxTOP, 12);
  raiz->Add(new wxButton(this, IDC_SELINF_INFORME_FACTURACION, wxString::FromUTF8("Informe Facturación"),
                         wxDefaultPosition, tamano),
            0, wxLEFT | wxRIGHT | wxTOP, 12);
  raiz->Add(new wxButton(this, wxID_CANCEL, "Salir", wxDefaultPosition, tamano), 0, wxALL, 12);
  SetSizerAndFit(raiz);
  Centre();

  Bind(wxEVT_INIT_DIALOG, &CSelectTipoInformeDlg::OnInitDialog, this);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedInformeClientes(); }, IDC_SELINF_INFORME_CLIENTES);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedInformeFacturacion(); },
       IDC_SELINF_INFORME_FACTURACION);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedClientesHojaCalculo(); },
       IDC_SELINF_CLIENTES_HOJA_CALCULO);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
}

void CSelectTipoInformeDlg::OnInitDialog(wxInitDialogEvent&) {
  // These captions replace the constructor's after the sizer was fitted, and nothing fits it
  // again; the billing button keeps its first caption.
  FindWindow(IDC_SELINF_CLIENTES_HOJA_CALCULO)
      ->SetLabel(ConcatenarTextos("Mostrar ", "Clientes", L" en Hoja de Cálculo.", "", "", "", ""));
  FindWindow(IDC_SELINF_INFORME_CLIENTES)->SetLabel(ConcatenarTextos("Informe ", "Clientes", "", "", "", "", ""));
}

void CSelectTipoInformeDlg::OnBnClickedInformeClientes() {
  InformeClientes();
  // Reached also when InformeClientes gave up early, so the chooser closes after a failed report
  // too.
  OnCancel();
}

void CSelectTipoInformeDlg::OnBnClickedInformeFacturacion() {
  CDlgInformeFacturacion dlg(nullptr, m_pDB);
  dlg.DoModal();
  OnCancel();
}

void CSelectTipoInformeDlg::OnBnClickedClientesHojaCalculo() {
  Avisos avisos;
  // The result is not tested: notices gathered before an error are still shown below.
  EjecutarMostrandoError([&] { HojaCalculoClientes(m_pDB, avisos, AvisarConCaja); });
  MostrarAvisos(avisos);
}

void CSelectTipoInformeDlg::OnCancel() { Cerrar(wxID_CANCEL); }

void CSelectTipoInformeDlg::InformeClientes() {
  bool rellenado = false;
  // The flag tells a refill that returned false from one that threw; either stops here. The set is
  // opened afterwards, so that it reads the refilled rows.
  if (!EjecutarMostrandoError([&] { rellenado = RellenarInformeInmueble(m_pDB); }) || !rellenado) return;
  CInformeInmuebleSet clientes(m_pDB);
  // A set that could not open has told why.
  if (!clientes.IsOpen()) return;
  // The window makes the report's text from the set, line by line as it
  // shows it.
  CDlgInformes dlg(this, &clientes);
  // The dialog holds a pointer to the set, which is declared first and so outlives it.
  dlg.DoModal();
}
