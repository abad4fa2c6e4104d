/*
 * Edits a client's member card beside a live preview, prints it and keeps its design. The handlers
 * share one DatosCarnet, m_carnet: it is loaded from the settings at construction, copied into the
 * controls by TransferDataToWindow, and updated by ActualizarDatos as the bound controls change,
 * so that OnPaint can redraw it. Printing and closing by either button first go through
 * TransferDataFromWindow, which takes the longer texts and reads the margins against their limits.
 * Colours, rotation and the background picture are stored as soon as they are chosen; the rest
 * waits for "Cancelar / Salir".
 */
#include "printing/carnet_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogos/imagen_fichero.h"
#include "common/ficheros.h"
#include "common/numeros.h"
#include "platform/impresion/impresion.h"
#include "platform/mensajes.h"
#include "printing/renderizar_dibujo.h"

namespace {

// The preview stands where the dialog shows the cards: its corner is the
// dialog's point (840, 0) in 0.1 mm. The front is shown at (860, 20), the back
// face under it at (860, 560); both at real size.
constexpr int kOrigenVistaX = 840;
// Room for both faces with a 2 mm edge: 20 + 840 + 20 = 880 across, and 560 + 520 + 20 = 1100
// down. A change to the card's size or to the two positions below must be carried over here.
constexpr int kAnchoVista = 880, kAltoVista = 1100;
const wxPoint kVistaCara(860, 20);
// Diseno already puts the back 840 to the right of its origin, so x is 860 - 840 = 20 here.
const wxPoint kVistaReverso(20, 560);

// What the live update takes of each text, as the preview shows it.
constexpr size_t kVistaTitulo = 49, kVistaCaducidad = 29, kVistaNombre = 59,
                 kVistaCondiciones = 998;
// Characters of a margin read by the live update.
constexpr size_t kVistaMargen = 4;

// Length limits of the member's name and number.
constexpr int kMaxNombre = 70, kMaxNumero = 50;

}  // namespace

// Builds the controls empty; TransferDataToWindow gives them their values later. Loading the card
// can also write to the settings: on the very first use DatosCarnet::Leer clears the first-use
// mark and supplies the starting texts.
CCarnetDlg::CCarnetDlg(wxWindow* pParent, const wxString& nombreSocio, const wxString& arrendador,
                       int numeroCliente, const wxString& codigo)
    : CDialogoSimple(pParent, "Carnet", wxDEFAULT_DIALOG_STYLE, IDD_CARNET),
      m_carnet(DatosCarnet::Leer(nombreSocio, arrendador, numeroCliente, codigo)) {
  auto* raiz = new wxBoxSizer(wxVERTICAL);
  auto* columnas = new wxBoxSizer(wxHORIZONTAL);
  auto* izquierda = new wxBoxSizer(wxVERTICAL);

  auto* textos = new wxFlexGridSizer(2, 6, 6);
  textos->AddGrowableCol(1);
  auto campo = [&](const wxString& etiqueta, int id, long estilo = 0,
                   wxSize tamano = wxSize(300, -1)) {
    // The two flags belong to different enumerations, hence the casts to int. The border of 4
    // takes effect only with wxTOP, where it lowers the label to the first line of a multi-line
    // field; other labels are centred on their field.
    textos->Add(new wxStaticText(this, wxID_ANY, etiqueta), 0,
                (estilo & wxTE_MULTILINE) ? int(wxTOP) : int(wxALIGN_CENTER_VERTICAL), 4);
    auto* c = new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, tamano, estilo);
    textos->Add(c, 1, wxEXPAND);
    return c;
  };
  campo(L"Título 1", IDC_CARNET_TITULO1);
  campo(L"Título 2", IDC_CARNET_TITULO2);
  campo("Caducidad", IDC_CARNET_CADUCIDAD);
  campo("Nombre", IDC_CARNET_NOMBRE)->SetMaxLength(kMaxNombre);
  campo(wxString::FromUTF8("Nº Socio"), IDC_CARNET_NUMERO)->SetMaxLength(kMaxNumero);
  campo("Reverso / Condiciones", IDC_CARNET_CONDICIONES, wxTE_MULTILINE, wxSize(300, 110));
  izquierda->Add(textos, 0, wxEXPAND | wxBOTTOM, 10);

  auto* casillas = new wxGridSizer(2, 4, 12);
  const struct {
    int id;
    const char* texto;
  } opciones[] = {
      {IDC_CARNET_BORDE, "Borde Carnet"},
      {IDC_CARNET_DOBLE_CARA, "Imprimir a Doble Cara"},
      {IDC_CARNET_GUIAS, "Guías"},
      {IDC_CARNET_FONDO, "Poner Fondo"},
      {IDC_CARNET_ROTAR, "Rotar 90\xC2\xBA al imprimir"},
  };
  // These captions hold UTF-8 bytes beyond ASCII, so they need an explicit conversion.
  for (const auto& o : opciones)
    casillas->Add(new wxCheckBox(this, o.id, wxString::FromUTF8(o.texto)));
  izquierda->Add(casillas, 0, wxBOTTOM, 10);

  auto* centrados = new wxBoxSizer(wxHORIZONTAL);
  // The fields are children of the static box rather than of the dialog. Campo still finds them by
  // id, because FindWindow also searches the children of children.
  auto grupo = [&](const char* titulo, int idIzquierdo, int idSuperior) {
    auto* caja = new wxStaticBoxSizer(wxVERTICAL, this, titulo);
    auto* tabla = new wxFlexGridSizer(3, 4, 6);
    for (const auto& [etiqueta, id] :
         {std::pair{"Margen Izquierdo", idIzquierdo}, std::pair{"Margen Superior", idSuperior}}) {
      tabla->Add(new wxStaticText(caja->GetStaticBox(), wxID_ANY, etiqueta), 0,
                 wxALIGN_CENTER_VERTICAL);
      tabla->Add(new wxTextCtrl(caja->GetStaticBox(), id, wxEmptyString, wxDefaultPosition,
                                wxSize(60, -1), wxTE_RIGHT));
      tabla->Add(new wxStaticText(caja->GetStaticBox(), wxID_ANY, "mm"), 0,
                 wxALIGN_CENTER_VERTICAL);
    }
    caja->Add(tabla, 0, wxALL, 4);
    centrados->Add(caja, 0, wxRIGHT, 10);
  };
  grupo("Centrado Cara", IDC_CARNET_MARGEN_IZQUIERDO_CARA, IDC_CARNET_MARGEN_SUPERIOR_CARA);
  grupo("Centrado Reverso", IDC_CARNET_MARGEN_IZQUIERDO_REVERSO,
        IDC_CARNET_MARGEN_SUPERIOR_REVERSO);
  izquierda->Add(centrados, 0, wxBOTTOM, 10);

  auto* botones = new wxGridSizer(3, 6, 6);
  const struct {
    int id;
    const char* texto;
  } acciones[] = {
      {IDC_CARNET_IMAGEN_FONDO, "Imagen Fondo"},
      {IDC_CARNET_COLOR_CARA, "Color Fondo Cara"},
      {IDC_CARNET_COLOR_REVERSO, "Color Fondo Reverso"},
      {IDC_IMPRIMIR_CARNET, "Imprimir Carnet"},
      {IDC_IMPRIMIR_SOLO_CARA, "Imprimir Solo Cara"},
      {IDC_IMPRIMIR_SOLO_REVERSO, "Imprimir Solo Reverso"},
  };
  // These captions are plain ASCII and go in directly; one with an accent would need FromUTF8, as
  // the check boxes use.
  for (const auto& a : acciones) botones->Add(new wxButton(this, a.id, a.texto), 0, wxEXPAND);
  izquierda->Add(botones, 0, wxEXPAND);

  // The cards at real size: as many pixels to the millimetre as the screen has.
  const wxSize ppp = wxGetDisplayPPI();
  // An inch is 254 tenths of a millimetre: at 96 dots per inch the width is 880 * 96 / 254 = 332
  // pixels, the fraction dropped. OnPaint scales with the same density, so the two calculations
  // must stay in step.
  m_pVista = new wxPanel(this, wxID_ANY, wxDefaultPosition,
                         wxSize(static_cast<int>(kAnchoVista * ppp.x / 254.0),
                                static_cast<int>(kAltoVista * ppp.y / 254.0)));
  // With this style the toolkit does not erase the panel before painting, so OnPaint must cover
  // the whole area itself.
  m_pVista->SetBackgroundStyle(wxBG_STYLE_PAINT);
  // Paint events do not climb to the parent window, so this one is bound on the panel; the button,
  // text and check box events below do climb and are bound on the dialog by id.
  m_pVista->Bind(wxEVT_PAINT, &CCarnetDlg::OnPaint, this);

  columnas->Add(izquierda, 0, wxALL, 10);
  columnas->Add(m_pVista, 0, wxTOP | wxRIGHT | wxBOTTOM, 10);
  raiz->Add(columnas);

  // "Aceptar" stays hidden: Enter in a one-line field reaches it.
  auto* pie = new wxBoxSizer(wxHORIZONTAL);
  auto* aceptar = new wxButton(this, wxID_OK, "Aceptar");
  aceptar->SetDefault();
  aceptar->Hide();
  pie->Add(aceptar);
  pie->Add(new wxButton(this, wxID_CANCEL, "Cancelar / Salir"));
  raiz->Add(pie, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  // Fitting needs the finished tree of sizers, and centring needs the size that results from it.
  SetSizerAndFit(raiz);
  Centre();

  // Adapts methods without parameters to button events. The lambda keeps the dialog's pointer,
  // which is valid for as long as the dialog's own bindings exist.
  auto boton = [this](int id, void (CCarnetDlg::*metodo)()) {
    Bind(wxEVT_BUTTON, [this, metodo](wxCommandEvent&) { (this->*metodo)(); }, id);
  };
  boton(IDC_IMPRIMIR_CARNET, &CCarnetDlg::OnBnClickedImprimirCarnet);
  boton(wxID_CANCEL, &CCarnetDlg::OnBnClickedCancel);
  boton(IDC_CARNET_COLOR_CARA, &CCarnetDlg::OnBnClickedColorFondoCara);
  boton(IDC_CARNET_COLOR_REVERSO, &CCarnetDlg::OnBnClickedColorFondoReverso);
  for (int id : {IDC_CARNET_TITULO1, IDC_CARNET_TITULO2, IDC_CARNET_CADUCIDAD, IDC_CARNET_NOMBRE,
                 IDC_CARNET_CONDICIONES})
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ActualizarDatos(); }, id);
  for (int id : {IDC_CARNET_BORDE, IDC_CARNET_DOBLE_CARA, IDC_CARNET_GUIAS, IDC_CARNET_FONDO})
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ActualizarDatos(); }, id);
  boton(IDC_CARNET_IMAGEN_FONDO, &CCarnetDlg::OnBnClickedImagenFondo);
  boton(IDC_IMPRIMIR_SOLO_CARA, &CCarnetDlg::OnBnClickedImprimirSoloCara);
  boton(IDC_IMPRIMIR_SOLO_REVERSO, &CCarnetDlg::OnBnClickedImprimirSoloReverso);
  // Kept out of the loop above because this box has its own handler, which stores the choice and
  // leaves the preview alone.
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnBnClickedRotar(); }, IDC_CARNET_ROTAR);
  boton(wxID_OK, &CCarnetDlg::OnOK);
}

// The cast is not checked: the id must be that of a text field made in the constructor. The same
// holds for check boxes in Casilla.
wxTextCtrl* CCarnetDlg::Campo(int id) const { return static_cast<wxTextCtrl*>(FindWindow(id)); }

wxCheckBox* CCarnetDlg::Casilla(int id) const { return static_cast<wxCheckBox*>(FindWindow(id)); }

// The drawing list is built anew from m_carnet on each call, so a repaint is enough to show any
// change made there.
void CCarnetDlg::DibujarCarnet(Lienzo& lienzo, int caras, int izquierda, int arriba,
                               bool vistaPrevia) {
  RenderizarDibujo(lienzo, m_carnet.Diseno(caras, izquierda, arriba, vistaPrevia));
}

// ChangeValue sends no text event, unlike SetValue on a text field. With an event, filling the
// first field would run ActualizarDatos, which would read the fields still empty and overwrite
// m_carnet before they were filled. Setting a check box from code sends no event either.
bool CCarnetDlg::TransferDataToWindow() {
  Campo(IDC_CARNET_TITULO1)->ChangeValue(m_carnet.titulo1);
  Campo(IDC_CARNET_TITULO2)->ChangeValue(m_carnet.titulo2);
  Campo(IDC_CARNET_CADUCIDAD)->ChangeValue(m_carnet.caducidad);
  Campo(IDC_CARNET_NOMBRE)->ChangeValue(m_carnet.nombreSocio);
  Campo(IDC_CARNET_NUMERO)->ChangeValue(m_carnet.numeroSocio);
  Campo(IDC_CARNET_CONDICIONES)->ChangeValue(m_carnet.condiciones);
  Casilla(IDC_CARNET_BORDE)->SetValue(m_carnet.borde);
  Casilla(IDC_CARNET_DOBLE_CARA)->SetValue(m_carnet.dobleCara);
  Casilla(IDC_CARNET_GUIAS)->SetValue(m_carnet.guias);
  Casilla(IDC_CARNET_FONDO)->SetValue(m_carnet.imagenFondo);
  // Only 1 means turned, as in Diseno. Any other stored number shows as unticked and becomes 0
  // when the box is read back.
  Casilla(IDC_CARNET_ROTAR)->SetValue(m_carnet.rotar == 1);
  Campo(IDC_CARNET_MARGEN_IZQUIERDO_CARA)
      ->ChangeValue(FormatearEntero(m_carnet.margenIzquierdoCara));
  Campo(IDC_CARNET_MARGEN_SUPERIOR_CARA)->ChangeValue(FormatearEntero(m_carnet.margenSuperiorCara));
  Campo(IDC_CARNET_MARGEN_IZQUIERDO_REVERSO)
      ->ChangeValue(FormatearEntero(m_carnet.margenIzquierdoReverso));
  Campo(IDC_CARNET_MARGEN_SUPERIOR_REVERSO)
      ->ChangeValue(FormatearEntero(m_carnet.margenSuperiorReverso));
  return true;
}

// Replaces the shortened preview texts in m_carnet with those of the fields, then reads the
// margins. The result is that of the margins alone; by the time one is refused, the texts and
// choices have already been taken.
bool CCarnetDlg::TransferDataFromWindow() {
  m_carnet.titulo1 = Campo(IDC_CARNET_TITULO1)->GetValue();
  m_carnet.titulo2 = Campo(IDC_CARNET_TITULO2)->GetValue();
  m_carnet.caducidad = Campo(IDC_CARNET_CADUCIDAD)->GetValue();
  m_carnet.nombreSocio = Campo(IDC_CARNET_NOMBRE)->GetValue().Left(kMaxNombre);
  m_carnet.numeroSocio = Campo(IDC_CARNET_NUMERO)->GetValue().Left(kMaxNumero);
  m_carnet.condiciones = Campo(IDC_CARNET_CONDICIONES)->GetValue();
  m_carnet.borde = Casilla(IDC_CARNET_BORDE)->GetValue();
  m_carnet.dobleCara = Casilla(IDC_CARNET_DOBLE_CARA)->GetValue();
  m_carnet.guias = Casilla(IDC_CARNET_GUIAS)->GetValue();
  m_carnet.imagenFondo = Casilla(IDC_CARNET_FONDO)->GetValue();
  m_carnet.rotar = Casilla(IDC_CARNET_ROTAR)->GetValue() ? 1 : 0;
  // The && chain stops at the first margin refused, so the ones after it are not read and keep
  // their earlier values.
  return LeerEntero(Campo(IDC_CARNET_MARGEN_IZQUIERDO_CARA), kMinMargenCarnet, kMaxMargenCarnet,
                    m_carnet.margenIzquierdoCara) &&
         LeerEntero(Campo(IDC_CARNET_MARGEN_SUPERIOR_CARA), kMinMargenCarnet, kMaxMargenCarnet,
                    m_carnet.margenSuperiorCara) &&
         LeerEntero(Campo(IDC_CARNET_MARGEN_IZQUIERDO_REVERSO), kMinMargenCarnet, kMaxMargenCarnet,
                    m_carnet.margenIzquierdoReverso) &&
         LeerEntero(Campo(IDC_CARNET_MARGEN_SUPERIOR_REVERSO), kMinMargenCarnet, kMaxMargenCarnet,
                    m_carnet.margenSuperiorReverso);
}

void CCarnetDlg::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(m_pVista);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  const wxSize ppp = wxGetDisplayPPI();
  const wxSize area(kAnchoVista, kAltoVista);
  // The scale is in pixels per millimetre, about 3.78 at 96 dots per inch, while the area is in
  // tenths of a millimetre like the card's layout.
  Lienzo lienzo(dc, ppp.x / 25.4, ppp.y / 25.4, area, wxRect(wxPoint(0, 0), area));
  // Never turned, and without guides.
  DibujarCarnet(lienzo, kCarnetCara | kCarnetBordePermitido, kVistaCara.x - kOrigenVistaX,
                kVistaCara.y, true);
  // The origin is 20 - 840 = -820; Diseno adds 840 for the back, which lands at x = 20, right
  // under the front.
  DibujarCarnet(lienzo, kCarnetReverso | kCarnetBordePermitido, kVistaReverso.x - kOrigenVistaX,
                kVistaReverso.y, true);
}

// Leaves shortened texts in m_carnet: of 1200 characters of conditions it holds 998. Code that
// prints or stores the card must therefore call TransferDataFromWindow first. No limits are
// applied to the margins here, so a half-typed number does not interrupt the user.
void CCarnetDlg::ActualizarDatos() {
  m_carnet.titulo1 = Campo(IDC_CARNET_TITULO1)->GetValue().Left(kVistaTitulo);
  m_carnet.titulo2 = Campo(IDC_CARNET_TITULO2)->GetValue().Left(kVistaTitulo);
  m_carnet.caducidad = Campo(IDC_CARNET_CADUCIDAD)->GetValue().Left(kVistaCaducidad);
  m_carnet.nombreSocio = Campo(IDC_CARNET_NOMBRE)->GetValue().Left(kVistaNombre);
  m_carnet.condiciones = Campo(IDC_CARNET_CONDICIONES)->GetValue().Left(kVistaCondiciones);
  m_carnet.borde = Casilla(IDC_CARNET_BORDE)->GetValue();
  m_carnet.dobleCara = Casilla(IDC_CARNET_DOBLE_CARA)->GetValue();
  m_carnet.guias = Casilla(IDC_CARNET_GUIAS)->GetValue();
  m_carnet.imagenFondo = Casilla(IDC_CARNET_FONDO)->GetValue();
  m_carnet.rotar = Casilla(IDC_CARNET_ROTAR)->GetValue() ? 1 : 0;
  m_carnet.margenIzquierdoCara =
      TextoAEntero(Campo(IDC_CARNET_MARGEN_IZQUIERDO_CARA)->GetValue().Left(kVistaMargen));
  m_carnet.margenSuperiorCara =
      TextoAEntero(Campo(IDC_CARNET_MARGEN_SUPERIOR_CARA)->GetValue().Left(kVistaMargen));
  m_pVista->Refresh();
}

void CCarnetDlg::OnBnClickedRotar() {
  // Stored at once; the preview is never turned, so nothing is repainted.
  m_carnet.rotar = Casilla(IDC_CARNET_ROTAR)->GetValue() ? 1 : 0;
  // Writes this one setting only, so texts still being edited are not stored with it.
  m_carnet.GuardarRotar();
}

// `color` refers to a face's colour inside m_carnet and `guardar` must be the method that stores
// that same face. DatosCarnet::Guardar leaves the colours out, so a choice not stored here would
// be lost on closing.
void CCarnetDlg::ElegirColor(ColorDibujo& color, void (DatosCarnet::*guardar)() const) {
  // The colour dialog starts from no colour; the choice is stored at once.
  wxColourDialog dlg(this);
  if (dlg.ShowModal() == wxID_OK) {
    const wxColour elegido = dlg.GetColourData().GetColour();
    // Set before storing, because `guardar` writes what m_carnet holds. Cancelling the colour
    // dialog leaves both the card and the settings as they were.
    color = {elegido.Red(), elegido.Green(), elegido.Blue()};
    (m_carnet.*guardar)();
  }
  m_pVista->Refresh();
}

void CCarnetDlg::OnBnClickedColorFondoCara() {
  ElegirColor(m_carnet.colorCara, &DatosCarnet::GuardarColorCara);
}

void CCarnetDlg::OnBnClickedColorFondoReverso() {
  ElegirColor(m_carnet.colorReverso, &DatosCarnet::GuardarColorReverso);
}

void CCarnetDlg::OnBnClickedImagenFondo() {
  const wxString ruta = SeleccionarFicheroJpg("*.JPG", this);
  // An empty path or a missing file passes in silence; the message appears only when the copy
  // fails. The copy replaces the stored background at once, without waiting for the dialog to
  // close.
  if (!ruta.empty() && ExisteFichero(ruta) && !CopiarImagenFondoCarnet(ruta))
    AfxMessageBox(wxString::FromUTF8("¡Error al cargar la foto!"));
  m_pVista->Refresh();
}

// A refused margin stops here, before anything is printed. Two destinations are handed over, and
// `cual` tells ImprimirCarnet which printing was asked for.
void CCarnetDlg::Imprimir(ImpresionCarnet cual) {
  if (!TransferDataFromWindow()) return;
  ImprimirCarnet(m_carnet, cual, DestinoImpresion::Impresora(this),
                 DestinoImpresion::ImpresoraElegida(this));
}

void CCarnetDlg::OnBnClickedImprimirCarnet() { Imprimir(ImpresionCarnet::Carnet); }

void CCarnetDlg::OnBnClickedImprimirSoloCara() { Imprimir(ImpresionCarnet::SoloCara); }

void CCarnetDlg::OnBnClickedImprimirSoloReverso() { Imprimir(ImpresionCarnet::SoloReverso); }

// Despite its id this button saves: it stores the texts, choices and margins before closing. If a
// margin is refused, nothing is stored and the dialog stays open.
void CCarnetDlg::OnBnClickedCancel() {
  if (!TransferDataFromWindow()) return;
  m_carnet.Guardar();
  Cerrar(wxID_CANCEL);
}

void CCarnetDlg::OnOK() {
  // Takes the values and closes; nothing is stored.
  if (TransferDataFromWindow()) Cerrar(wxID_OK);
}

// The dialog and its card live only for this call, so whatever must last has to be stored by the
// handlers before it returns.
void EjecutarCarnetDlg(const wxString& nombreSocio, const wxString& arrendador, int numeroCliente,
                       const wxString& codigo) {
  CCarnetDlg dlg(nullptr, nombreSocio, arrendador, numeroCliente, codigo);
  dlg.DoModal();
}
