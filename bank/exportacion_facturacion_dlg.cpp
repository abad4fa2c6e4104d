/*
 * Lets the user pick a month range and four filters, copies the matching receipts into the work
 * table and writes them to a spreadsheet file. Texts pass between the controls and the members
 * through the two Transfer methods, and the focus handlers reload the dependent lists: town
 * decides the addresses, address decides the floors. OnOK drives the export: LlenarEmisionRecibo
 * must succeed first, since the writers read the selection it opens. Once m_bTerminado is set, the
 * focus handlers do nothing more.
 */
#include "bank/exportacion_facturacion_dlg.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "dialogos/fecha_view_logica.h"
#include "dialogos/ruta_guardar.h"
#include "bank/export_excel.h"
#include "bank/exportacion_facturacion.h"
#include "bank/hoja_calculo_xml.h"
#include "dialogos/campos_formulario.h"
#include "common/textos.h"
#include "db/emision_recibo_set.h"
#include "db/esquema.h"
#include "db/recordset_tipado.h"
#include "platform/dao/dao.h"
#include "platform/dao/texto_jet.h"
#include "platform/mensajes.h"

namespace {

// The same limits serve the - and + buttons and the reading of the typed years, so both ways of
// entering a year accept the same range.
constexpr int kAnioMinimo = 1975, kAnioMaximo = 2100;

const wxString kMensajeFormatosExportacion = wxString::FromUTF8(
    "Solo se puede exportar a un libro de Excel (.xlsx) o a un libro XML de Excel 2003 (.xml): "
    "escriba un nombre que termine en .xlsx o en .xml.");

// Each description is followed by its pattern, three pairs in all; PedirFicheroExportacion passes
// three extensions, and the two lists must be changed together.
const wchar_t* const kFiltroFicheros =
    L"EXCEL (*.xlsx)|*.xlsx|Hoja de Cálculo XML (*.xml)|*.xml|Todos los archivos (*.*)|*.*";

wxArrayString ListaTodos() {
  wxArrayString lista;
  lista.Add(kTodos);
  return lista;
}

// Replaces the entries of a list.
void PonerEntradas(wxComboBox* combo, const std::vector<wxString>& entradas) {
  combo->Clear();
  for (const wxString& e : entradas) combo->Append(e);
}

// The town list keeps its entries in the program's alphabetical order,
// "TODOS" among them.
void OrdenarAlfabeticamente(std::vector<wxString>& entradas) {
  // A stable sort keeps names that compare equal in the order they were read.
  std::stable_sort(entradas.begin(), entradas.end(), [](const wxString& a, const wxString& b) {
    return CompararTexto(a.utf8_string(), b.utf8_string()) < 0;
  });
}

}  // namespace

CExportacionFacturacion::CExportacionFacturacion(wxWindow* pParent, CDaoDatabase* pDatabase)
    : CDialogoSimple(pParent, wxString::FromUTF8("Exportación Facturación")), m_pBaseDatos(pDatabase) {
  const COleDateTime ahora = COleDateTime::GetCurrentTime();
  // Both ends start at the current month, so an untouched dialog opened in May covers 1 to 31 May.
  m_nAnioHasta = m_nAnioDesde = ahora.GetYear();
  m_strMesDesde = m_strMesHasta = NumeroAMes(ahora.GetMonth());
  m_strDireccion = m_strPropietario = m_strPiso = m_strLocalidad = kTodos;

  auto* raiz = new wxBoxSizer(wxVERTICAL);
  auto* fechas = new wxFlexGridSizer(3, 6, 6);
  fechas->Add(new wxStaticText(this, wxID_ANY, "Fecha"));
  fechas->Add(new wxStaticText(this, wxID_ANY, "Mes"));
  fechas->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Año")));
  // The control pointers are taken by reference, so each call fills the members of its own row;
  // the two calls below must pass matching identifiers and members.
  auto filaFecha = [&](const char* rotulo, int idMes, int idAnio, int idMenos, int idMas, wxComboBox*& mes,
                       wxTextCtrl*& anio) {
    fechas->Add(new wxStaticText(this, wxID_ANY, rotulo), 0, wxALIGN_CENTER_VERTICAL);
    mes = CrearComboEditable(this, idMes, ListaNombresMeses(), 0, 150, kCampoMayusculas);
    fechas->Add(mes);
    auto* anios = new wxBoxSizer(wxHORIZONTAL);
    anios->Add(new wxButton(this, idMenos, "-", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT));
    anio = new wxTextCtrl(this, idAnio, wxEmptyString, wxDefaultPosition, wxSize(64, -1));
    anios->Add(anio, 0, wxLEFT | wxRIGHT, 2);
    anios->Add(new wxButton(this, idMas, "+", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT));
    fechas->Add(anios);
  };
  filaFecha("Desde", IDC_EXPFAC_MES_DESDE, IDC_EXPFAC_ANIO_DESDE, IDC_EXPFAC_ANIO_DESDE_MENOS,
            IDC_EXPFAC_ANIO_DESDE_MAS, m_pMesDesde, m_pAnioDesde);
  filaFecha("Hasta", IDC_EXPFAC_MES_HASTA, IDC_EXPFAC_ANIO_HASTA, IDC_EXPFAC_ANIO_HASTA_MENOS,
            IDC_EXPFAC_ANIO_HASTA_MAS, m_pMesHasta, m_pAnioHasta);
  raiz->Add(fechas, 0, wxALL, 10);

  auto* filtros = new wxFlexGridSizer(2, 6, 6);
  auto filtro = [&](const wxString& rotulo, int id, size_t largo) {
    filtros->Add(new wxStaticText(this, wxID_ANY, rotulo), 0, wxALIGN_CENTER_VERTICAL);
    wxComboBox* combo = CrearComboEditable(this, id, ListaTodos(), largo, 300, kCampoMayusculas);
    filtros->Add(combo);
    return combo;
  };
  m_pPropietario = filtro("Propietario", IDC_EXPFAC_PROPIETARIO, 0);
  m_pLocalidad = filtro("Localidad", IDC_EXPFAC_LOCALIDAD, 0);
  // The 50 is the same length limit TransferDataFromWindow uses when it reads the address; change
  // both together.
  m_pDireccion = filtro(wxString::FromUTF8("Dirección"), IDC_EXPFAC_DIRECCION, 50);
  m_pPiso = filtro("Piso", IDC_EXPFAC_PISO, 0);
  raiz->Add(filtros, 0, wxLEFT | wxRIGHT, 10);

  TerminarConBotones(raiz, "Aceptar", "Cancelar", [this] { OnOK(); });
  // Enter in a list exports, as the default button does.
  AlPulsarIntro(this, [this] { OnOK(); });

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CambiarAnioCampo(m_pAnioDesde, kAnioMinimo, kAnioMaximo, m_nAnioDesde, -1); },
       IDC_EXPFAC_ANIO_DESDE_MENOS);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CambiarAnioCampo(m_pAnioDesde, kAnioMinimo, kAnioMaximo, m_nAnioDesde, +1); },
       IDC_EXPFAC_ANIO_DESDE_MAS);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CambiarAnioCampo(m_pAnioHasta, kAnioMinimo, kAnioMaximo, m_nAnioHasta, -1); },
       IDC_EXPFAC_ANIO_HASTA_MENOS);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CambiarAnioCampo(m_pAnioHasta, kAnioMinimo, kAnioMaximo, m_nAnioHasta, +1); },
       IDC_EXPFAC_ANIO_HASTA_MAS);

  // The method pointer lets one binding serve three lists. Skip lets the control do its own focus
  // handling as well.
  auto alPerderFoco = [this](wxComboBox* combo, void (CExportacionFacturacion::*metodo)()) {
    combo->Bind(wxEVT_KILL_FOCUS, [this, metodo](wxFocusEvent& evento) {
      evento.Skip();
      // Focus also leaves as the dialog goes away: nothing is left to do then.
      if (!m_bTerminado && IsShown()) (this->*metodo)();
    });
  };
  alPerderFoco(m_pDireccion, &CExportacionFacturacion::OnKillFocusDireccion);
  alPerderFoco(m_pPropietario, &CExportacionFacturacion::OnKillFocusPropietario);
  alPerderFoco(m_pLocalidad, &CExportacionFacturacion::OnKillFocusLocalidad);
}

CExportacionFacturacion::~CExportacionFacturacion() {
  // Set before the messages below, which may move the focus: a focus handler must not start
  // queries on a dialog being destroyed.
  m_bTerminado = true;
  if (m_pBaseDatos && m_pBaseDatos->IsOpen()) {
    ErroresBase avisos;
    ActualizarTablas(m_pBaseDatos, avisos);
    MostrarErroresBase(avisos);
  }
  m_pSeleccion.reset();
}

int CExportacionFacturacion::DoModal() {
  // The lists are filled before the window is shown, so a failed rebuild ends as a cancel without
  // the dialog ever appearing.
  if (!OnInitDialog()) return wxID_CANCEL;
  return ShowModal();
}

bool CExportacionFacturacion::OnInitDialog() {
  if (!EjecutarMostrandoError([&] { ReconstruirTablasBusqueda(m_pBaseDatos); })) return false;
  // A list whose read failed keeps the rows read until then.
  std::vector<wxString> propietarios{kTodos};
  EjecutarMostrandoError([&] { LeerPropietarios(m_pBaseDatos, propietarios); });
  PonerEntradas(m_pPropietario, propietarios);
  std::vector<wxString> localidades{kTodos};
  EjecutarMostrandoError([&] { LeerLocalidades(m_pBaseDatos, localidades); });
  OrdenarAlfabeticamente(localidades);
  PonerEntradas(m_pLocalidad, localidades);
  std::vector<wxString> direcciones{kTodos};
  EjecutarMostrandoError([&] { LeerDirecciones(m_pBaseDatos, direcciones); });
  PonerEntradas(m_pDireccion, direcciones);
  m_strDireccion = m_strPropietario = m_strPiso = m_strLocalidad = kTodos;
  TransferDataToWindow();
  // The floor list follows the address, which reads "TODOS": only "TODOS".
  OnKillFocusDireccion();
  // Abandonar cannot close a dialog that is not yet shown in the usual way, so the flag it sets is
  // what stops DoModal.
  return !m_bTerminado;
}

bool CExportacionFacturacion::TransferDataToWindow() {
  // ChangeValue, unlike SetValue, sends no text event.
  m_pAnioHasta->ChangeValue(wxString::Format("%d", m_nAnioHasta));
  m_pAnioDesde->ChangeValue(wxString::Format("%d", m_nAnioDesde));
  PonerTextoCombo(m_pMesDesde, m_strMesDesde);
  PonerTextoCombo(m_pMesHasta, m_strMesHasta);
  PonerTextoCombo(m_pDireccion, m_strDireccion);
  PonerTextoCombo(m_pPropietario, m_strPropietario);
  PonerTextoCombo(m_pPiso, m_strPiso);
  PonerTextoCombo(m_pLocalidad, m_strLocalidad);
  return true;
}

// Reads stop at the first refused control: members read before it already hold their new values
// and the later ones keep their old ones. A false result therefore does not mean that nothing
// changed.
bool CExportacionFacturacion::TransferDataFromWindow() {
  int anioHasta = m_nAnioHasta, anioDesde = m_nAnioDesde;
  if (!LeerEntero(m_pAnioHasta, kAnioMinimo, kAnioMaximo, anioHasta)) return false;
  m_nAnioHasta = anioHasta;
  if (!LeerEntero(m_pAnioDesde, kAnioMinimo, kAnioMaximo, anioDesde)) return false;
  m_nAnioDesde = anioDesde;
  auto leer = [](wxComboBox* combo, size_t maximo, wxString& valor) {
    wxString texto;
    if (!LeerCampo(combo, maximo, texto)) return false;
    valor = ConvertirMayusculas(texto);
    return true;
  };
  return leer(m_pMesDesde, 0, m_strMesDesde) && leer(m_pMesHasta, 0, m_strMesHasta) &&
         leer(m_pDireccion, 50, m_strDireccion) && leer(m_pPropietario, 0, m_strPropietario) &&
         leer(m_pPiso, 0, m_strPiso) && leer(m_pLocalidad, 0, m_strLocalidad);
}

void CExportacionFacturacion::Abandonar() {
  // The flag goes up before closing, because closing moves the focus and would call the handlers
  // again.
  m_bTerminado = true;
  Cerrar(wxID_CANCEL);
}

// This refills only the tables. The lists on screen keep their entries, and the issuer narrows the
// addresses the next time the town list loses the focus.
void CExportacionFacturacion::OnKillFocusPropietario() {
  if (!EjecutarMostrandoError([&] { ReconstruirTablasBusqueda(m_pBaseDatos); })) Abandonar();
}

void CExportacionFacturacion::OnKillFocusLocalidad() {
  TransferDataFromWindow();
  m_pDireccion->Clear();
  const wxString localidad = TextoFiltro(m_strLocalidad);
  if (!localidad.empty()) {
    if (!EjecutarMostrandoError(
            [&] { LlenarDireccionesDeLocalidad(m_pBaseDatos, localidad, TextoFiltro(m_strPropietario)); })) {
      Abandonar();
      return;
    }
    std::vector<wxString> direcciones;
    bool leido = false;
    const bool sinError = EjecutarMostrandoError([&] { leido = LeerDirecciones(m_pBaseDatos, direcciones); });
    for (const wxString& d : direcciones) m_pDireccion->Append(d);
    // Two failures are told apart: an exception, already shown, and a set that did not open, which
    // returns false without raising. Rows read before the failure are in the list by then, but the
    // dialog ends either way.
    if (!sinError || !leido) {
      Abandonar();
      return;
    }
  }
  m_pDireccion->Append(kTodos);
  m_strDireccion = kTodos;
  TransferDataToWindow();
}

// Works as the town handler does, one level down, but asks `inmueble` directly, so it does not
// depend on what the look-up tables hold. OnInitDialog also calls it to set the first floor list.
void CExportacionFacturacion::OnKillFocusDireccion() {
  TransferDataFromWindow();
  m_pPiso->Clear();
  const wxString direccion = TextoFiltro(m_strDireccion);
  if (!direccion.empty()) {
    std::vector<wxString> pisos;
    bool leido = false;
    const bool sinError = EjecutarMostrandoError([&] { leido = PisosDeDireccion(m_pBaseDatos, direccion, pisos); });
    for (const wxString& piso : pisos) m_pPiso->Append(piso);
    if (!sinError || !leido) {
      Abandonar();
      return;
    }
  }
  m_pPiso->Append(kTodos);
  m_strPiso = kTodos;
  TransferDataToWindow();
}

bool CExportacionFacturacion::LlenarEmisionRecibo() {
  if (!TransferDataFromWindow()) return false;
  COleDateTime desde, hasta;
  if (!RangoExportacion(m_strMesDesde, m_nAnioDesde, m_strMesHasta, m_nAnioHasta, desde, hasta)) {
    AfxMessageBox(L"Fecha errónea", wxOK);
    return false;
  }
  m_FechaDesde = desde;
  m_FechaHasta = hasta;
  // The values are matched by position, and the four texts share one type: a swapped pair would
  // compile and filter on the wrong column.
  const FiltrosExportacion filtros{desde,
                                   hasta,
                                   TextoFiltro(m_strDireccion),
                                   TextoFiltro(m_strPiso),
                                   TextoFiltro(m_strLocalidad),
                                   TextoFiltro(m_strPropietario)};
  // The previous selection is closed before its table is emptied and refilled. If the copy then
  // fails, Seleccion() gives null and not rows of an earlier choice.
  m_pSeleccion.reset();
  // What the upgrade met on the way is told before an error that stopped
  // the copy.
  ErroresBase errores;
  bool copiado = true;
  try {
    LlenarEmisionReciboExportacion(m_pBaseDatos, filtros, errores);
  } catch (const CDaoException& e) {
    // The error is queued behind the upgrade's notices, which keeps the order in which things
    // happened.
    errores.push_back(e);
    copiado = false;
  }
  MostrarErroresBase(errores);
  if (!copiado) return false;
  m_pSeleccion = std::make_unique<CEmisionReciboSet>(m_pBaseDatos, wxString());
  if (!m_pSeleccion->IsOpen()) return false;
  const bool hecho = EjecutarMostrandoError([&] {
    // An empty selection has no first row: that is what the user is told.
    m_pSeleccion->MoveFirst();
  });
  if (!hecho) return false;
  return true;
}

void CExportacionFacturacion::ExportarFacturacionXls(const wxString& ruta) {
  Avisos avisos;
  // The selection must be open, so LlenarEmisionRecibo has to have returned true before this.
  // Notices gathered up to an error are still shown after it.
  EjecutarMostrandoError([&] { ExportarFacturacionExcel(ruta, m_pSeleccion.get(), avisos); });
  MostrarAvisos(avisos);
}

void CExportacionFacturacion::ExportarFacturacionXml(const wxString& ruta) {
  Avisos avisos;
  // The leading :: picks the free function; without it the name would find this method, which
  // takes only the path.
  EjecutarMostrandoError([&] { ::ExportarFacturacionXml(ruta, m_pSeleccion.get(), avisos); });
  MostrarAvisos(avisos);
}

wxString CExportacionFacturacion::PedirFicheroExportacion() {
  return PedirRutaGuardar("Guardar como", kFiltroFicheros, {"xlsx", "xml", "xlsx"});
}

void CExportacionFacturacion::OnOK() {
  // The receipts are copied before a file name is asked for, so an empty selection is reported
  // first. Cancelling the file prompt leaves the dialog open with the work table already refilled.
  if (!LlenarEmisionRecibo()) return;
  const wxString ruta = PedirFicheroExportacion();
  if (ruta.empty()) return;
  // Lower case makes a name ending in .XLSX or .Xml count like its small-letter form.
  const wxString extension = wxFileName(ruta).GetExt().Lower();
  if (extension == "xml") {
    ExportarFacturacionXml(ruta);
  } else if (extension == "xlsx") {
    ExportarFacturacionXls(ruta);
  } else {
    // Another name would close the dialog with no file written; the user
    // is told which names give a workbook and may choose again.
    AfxMessageBox(kMensajeFormatosExportacion);
    return;
  }
  if (!TransferDataFromWindow()) return;
  // Raised before Cerrar for the same reason as in Abandonar.
  m_bTerminado = true;
  Cerrar(wxID_OK);
}
