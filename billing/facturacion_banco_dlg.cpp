/*
 * Asks for the day on which a month's receipts are to be charged and, when there are several
 * issuers, for the one concerned. The constructor proposes a date and splits it into day, month
 * and year; ShowModal then reads the issuers and opens the dialog only if that worked. The
 * transfer methods move those parts to and from the controls, and reading them back also rebuilds
 * both dates. OnOK checks the dates in turn and closes, leaving the result in the public members
 * for the caller.
 */
#include "billing/facturacion_banco_dlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogos/fecha_view_logica.h"
#include "dialogos/solo_lectura.h"
#include "billing/dia_cobro.h"
#include "common/textos.h"
#include "db/propietario_set.h"
#include "db/recordset_tipado.h"
#include "platform/dao/dao.h"
#include "platform/mensajes.h"

CFacturacionBancoDlg::CFacturacionBancoDlg(wxWindow* pParent, CDaoDatabase* pBaseDatos,
                                           const COleDateTime& fechaFacturacion, const COleDateTime& hoy)
    : CDialogoSimple(pParent, wxString::FromUTF8("Emisión Recibos"), wxDEFAULT_DIALOG_STYLE,
                     IDD_FACTURACION_BANCO),
      m_FechaFacturacion(fechaFacturacion),
      m_pBaseDatos(pBaseDatos),
      m_hoy(hoy) {
  // The controls work on the parts set below, not on the dates themselves, and
  // TransferDataFromWindow puts the dates together again. A proposal of 5 March gives day 5, the
  // name of month 3 and its year.
  m_FechaCobro = ProponerFechaCobro(fechaFacturacion, hoy);
  m_nDiaCobro = m_FechaCobro.GetDay();
  m_strMesFacturacion = NumeroAMes(fechaFacturacion.GetMonth());
  m_nAnioFacturacion = fechaFacturacion.GetYear();
  m_strMesCobro = NumeroAMes(m_FechaCobro.GetMonth());
  m_nAnioCobro = m_FechaCobro.GetYear();

  auto* raiz = new wxBoxSizer(wxVERTICAL);
  // Shown only when the file has more than one issuer.
  auto* fila = new wxBoxSizer(wxHORIZONTAL);
  m_pEtiquetaEmisor = new wxStaticText(this, wxID_ANY, "Emisor");
  fila->Add(m_pEtiquetaEmisor, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_pEmisor = new wxChoice(this, IDC_FACTURACION_BANCO_EMISOR, wxDefaultPosition, wxSize(260, -1));
  fila->Add(m_pEmisor, 1);
  raiz->Add(fila, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  // Hidden from the start, so the two controls take no room until LeerPropietario finds a second
  // issuer.
  m_pEtiquetaEmisor->Hide();
  m_pEmisor->Hide();
  auto* grupo = new wxStaticBoxSizer(wxVERTICAL, this, "Fecha");
  wxWindow* caja = grupo->GetStaticBox();
  auto* rejilla = new wxFlexGridSizer(4, 6, 6);
  // The four columns are label, day, month and year. The spacers hold the cells that have no text;
  // without them the later controls would slide to the left.
  rejilla->AddSpacer(0);
  rejilla->AddSpacer(0);
  rejilla->Add(new wxStaticText(caja, wxID_ANY, "Mes"));
  rejilla->Add(new wxStaticText(caja, wxID_ANY, wxString::FromUTF8("Año")));

  rejilla->Add(new wxStaticText(caja, wxID_ANY, wxString::FromUTF8("Facturación")), 0,
               wxALIGN_CENTER_VERTICAL);
  rejilla->AddSpacer(0);
  m_pMesFacturacion = new wxTextCtrl(caja, IDC_FACTURACION_BANCO_MES, wxEmptyString,
                                     wxDefaultPosition, wxSize(130, -1), wxTE_READONLY);
  rejilla->Add(m_pMesFacturacion);
  m_pAnioFacturacion = new wxTextCtrl(caja, IDC_FACTURACION_BANCO_ANIO, wxEmptyString,
                                      wxDefaultPosition, wxSize(64, -1), wxTE_READONLY | wxTE_RIGHT);
  rejilla->Add(m_pAnioFacturacion);

  rejilla->Add(new wxStaticText(caja, IDC_COBRO_ETIQUETA, "Cobro"), 0, wxALIGN_CENTER_VERTICAL);
  m_pDiaCobro = new wxTextCtrl(caja, IDC_COBRO_DIA, wxEmptyString, wxDefaultPosition, wxSize(48, -1),
                               wxTE_RIGHT);
  rejilla->Add(m_pDiaCobro);
  m_pMesCobro = new wxChoice(caja, IDC_COBRO_MES, wxDefaultPosition, wxSize(130, -1),
                             ListaNombresMeses());
  rejilla->Add(m_pMesCobro);
  auto* pasos = new wxBoxSizer(wxHORIZONTAL);
  pasos->Add(new wxButton(caja, IDC_COBRO_ANIO_MENOS, "-", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT));
  m_pAnioCobro = new wxTextCtrl(caja, IDC_COBRO_ANIO, wxEmptyString, wxDefaultPosition,
                                wxSize(64, -1), wxTE_RIGHT);
  pasos->Add(m_pAnioCobro, 0, wxLEFT | wxRIGHT, 2);
  pasos->Add(new wxButton(caja, IDC_COBRO_ANIO_MAS, "+", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT));
  rejilla->Add(pasos);
  grupo->Add(rejilla, 0, wxALL, 6);
  raiz->Add(grupo, 0, wxALL, 10);

  MarcarCamposSoloLectura(this);
  TerminarConBotones(raiz, "Aceptar", "Salir", [this] { OnOK(); });
  // OnInitDialog does not call Skip, so the controls are filled by that method and not a second
  // time by the default handler.
  Bind(wxEVT_INIT_DIALOG, &CFacturacionBancoDlg::OnInitDialog, this);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CambiarAnio(-1); }, IDC_COBRO_ANIO_MENOS);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CambiarAnio(+1); }, IDC_COBRO_ANIO_MAS);
}

// False means the dialog must not open. A table without rows is no failure: the method returns
// true and m_strPropietario keeps what it had.
bool CFacturacionBancoDlg::LeerPropietario() {
  if (!m_pBaseDatos || !m_pBaseDatos->IsOpen()) {
    AfxMessageBox("No hay Base");
    return false;
  }
  CPropietarioSet propietario(m_pBaseDatos);
  if (!propietario.IsOpen()) return false;  // the set has told why
  // Lets ShowModal run again on the same object without listing the issuers twice.
  m_emisores.clear();
  if (!EjecutarMostrandoError([&] {
        for (; !propietario.IsEOF(); propietario.MoveNext()) m_emisores.push_back(propietario.m_nombre);
      }))
    return false;
  if (!m_emisores.empty()) m_strPropietario = m_emisores.front();
  if (m_emisores.size() > 1) {
    m_pEmisor->Clear();
    // Must keep the order of m_emisores, since OnOK uses the selected position as an index into
    // it.
    for (const wxString& nombre : m_emisores) m_pEmisor->Append(nombre);
    m_pEmisor->SetSelection(0);
    m_pEtiquetaEmisor->Show();
    m_pEmisor->Show();
    // The row has just become visible, so the window must be fitted again to hold it.
    GetSizer()->SetSizeHints(this);
  }
  return true;
}

int CFacturacionBancoDlg::ShowModal() {
  if (!LeerPropietario()) return wxID_CANCEL;
  return CDialogoSimple::ShowModal();
}

void CFacturacionBancoDlg::OnInitDialog(wxInitDialogEvent&) { TransferDataToWindow(); }

bool CFacturacionBancoDlg::TransferDataToWindow() {
  m_pMesFacturacion->ChangeValue(m_strMesFacturacion);
  m_pAnioFacturacion->ChangeValue(wxString::Format("%d", m_nAnioFacturacion));
  m_pDiaCobro->ChangeValue(wxString::Format("%d", m_nDiaCobro));
  // SetStringSelection leaves the old choice in place when a name is missing, so an unknown or
  // empty month has to be cleared explicitly.
  if (m_pMesCobro->FindString(m_strMesCobro, true) == wxNOT_FOUND)
    m_pMesCobro->SetSelection(wxNOT_FOUND);
  else
    m_pMesCobro->SetStringSelection(m_strMesCobro);
  m_pAnioCobro->ChangeValue(wxString::Format("%d", m_nAnioCobro));
  return true;
}

bool CFacturacionBancoDlg::TransferDataFromWindow() {
  // The fields are read into copies first: if one is refused, the members keep their values, even
  // for fields already read well.
  int anioFacturacion = m_nAnioFacturacion, dia = m_nDiaCobro, anioCobro = m_nAnioCobro;
  if (!LeerEntero(m_pAnioFacturacion, 0, kAnioMaximo, anioFacturacion) ||
      !LeerEntero(m_pDiaCobro, 1, 31, dia) || !LeerEntero(m_pAnioCobro, 0, kAnioMaximo, anioCobro))
    return false;
  m_nAnioFacturacion = anioFacturacion;
  m_nDiaCobro = dia;
  m_nAnioCobro = anioCobro;
  m_strMesCobro = m_pMesCobro->GetStringSelection();
  // A date that does not exist (31 April, a year the calendar cannot hold)
  // stays invalid; OK tells which.
  m_FechaFacturacion = COleDateTime();
  m_FechaFacturacion.SetDate(m_nAnioFacturacion, MesANumero(m_strMesFacturacion), 1);
  m_FechaCobro = COleDateTime();
  m_FechaCobro.SetDate(m_nAnioCobro, MesANumero(m_strMesCobro), m_nDiaCobro);
  return true;
}

void CFacturacionBancoDlg::OnOK() {
  if (!TransferDataFromWindow()) return;
  if (m_FechaFacturacion.GetStatus() != COleDateTime::valid) {
    AfxMessageBox(L"Fecha Facturación Incorrecta");
    return;
  }
  if (m_FechaCobro.GetStatus() != COleDateTime::valid) {
    AfxMessageBox("Fecha Cobro Incorrecta");
    return;
  }
  // Comes after the validity tests, so this check and the notice after it get a date that exists.
  // A reason given here stops the OK; the notice does not.
  if (const wxString motivo = ComprobarFechaCobro(m_FechaCobro, m_hoy); !motivo.empty()) {
    AfxMessageBox(motivo);
    return;
  }
  // A day the bank moves the collection to another is taken, once the user
  // knows which.
  if (const wxString aviso = AvisoFechaCobro(m_FechaCobro); !aviso.empty())
    AfxMessageBox(aviso, wxOK | wxICON_WARNING);
  // With a single issuer the list was not filled, and the name set by LeerPropietario stands.
  if (m_emisores.size() > 1 && m_pEmisor->GetSelection() != wxNOT_FOUND)
    m_strPropietario = m_emisores[static_cast<size_t>(m_pEmisor->GetSelection())];
  Cerrar(wxID_OK);
}

void CFacturacionBancoDlg::CambiarAnio(int paso) {
  // Takes in what was typed first, since TransferDataToWindow rewrites the fields below and would
  // otherwise undo it. If a field cannot be read, nothing moves.
  if (!TransferDataFromWindow()) return;
  m_nAnioCobro += paso;
  m_FechaCobro = COleDateTime();
  // The day is kept as typed: 29 February 2028 plus one year asks for 29 February 2029, which does
  // not exist, and OnOK refuses it unless the user changes it.
  m_FechaCobro.SetDate(m_nAnioCobro, MesANumero(m_strMesCobro), m_nDiaCobro);
  TransferDataToWindow();
}
