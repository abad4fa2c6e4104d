#pragma once
// "Carnet": designs and prints a client's member card. Both faces are shown
// at real size; the front, the back or both are printed. The texts, choices
// and margins are stored on leaving with "Cancelar / Salir" (or Escape); the
// colours and the rotation as soon as they are chosen.
#include "dialogos/simple_dlg.h"
#include "printing/impresion_carnet.h"

class wxCheckBox;
class wxPanel;
class wxPaintEvent;
class wxTextCtrl;
class Lienzo;

constexpr int IDD_CARNET = 108;
constexpr int IDC_CARNET_TITULO1 = 1062;
constexpr int IDC_CARNET_TITULO2 = 1362;
constexpr int IDC_CARNET_CADUCIDAD = 1570;
constexpr int IDC_CARNET_NOMBRE = 1569;
constexpr int IDC_CARNET_NUMERO = 1572;
constexpr int IDC_CARNET_CONDICIONES = 1571;
constexpr int IDC_CARNET_BORDE = 1577;
constexpr int IDC_CARNET_DOBLE_CARA = 1579;
constexpr int IDC_CARNET_GUIAS = 1578;
constexpr int IDC_CARNET_FONDO = 1580;
constexpr int IDC_CARNET_ROTAR = 1581;
constexpr int IDC_CARNET_MARGEN_IZQUIERDO_CARA = 1573;
constexpr int IDC_CARNET_MARGEN_SUPERIOR_CARA = 1575;
constexpr int IDC_CARNET_MARGEN_IZQUIERDO_REVERSO = 1576;
constexpr int IDC_CARNET_MARGEN_SUPERIOR_REVERSO = 1582;
constexpr int IDC_CARNET_IMAGEN_FONDO = 1267;
constexpr int IDC_CARNET_COLOR_CARA = 1574;
constexpr int IDC_CARNET_COLOR_REVERSO = 1268;
constexpr int IDC_IMPRIMIR_CARNET = 1448;
constexpr int IDC_IMPRIMIR_SOLO_CARA = 1589;
constexpr int IDC_IMPRIMIR_SOLO_REVERSO = 1590;

// Limits of the margins, in millimetres.
constexpr int kMinMargenCarnet = -100;
constexpr int kMaxMargenCarnet = 200;

class CCarnetDlg : public CDialogoSimple {
 public:
  // nombreSocio: the client's name; arrendador: the issuer of the client's
  // record; numeroCliente: the client's number (names the photo);
  // codigo: the client's code (the member number).
  CCarnetDlg(wxWindow* pParent, const wxString& nombreSocio, const wxString& arrendador,
             int numeroCliente, const wxString& codigo);

  // The card as the dialog holds it.
  DatosCarnet m_carnet;

  // Draws `caras` (bits of DatosCarnet::Diseno) with the card's top-left
  // corner at (izquierda, arriba), in 0.1 mm.
  void DibujarCarnet(Lienzo& lienzo, int caras, int izquierda, int arriba, bool vistaPrevia);

  bool TransferDataToWindow() override;
  // Takes every value; a margin out of its limits is refused with a message
  // and the command that asked stops.
  bool TransferDataFromWindow() override;

  wxTextCtrl* Campo(int id) const;
  wxCheckBox* Casilla(int id) const;
  wxPanel* VistaPrevia() const { return m_pVista; }

 protected:
  void OnPaint(wxPaintEvent& event);
  void ActualizarDatos();
  void OnBnClickedRotar();
  void OnBnClickedColorFondoCara();
  void OnBnClickedColorFondoReverso();
  void OnBnClickedImagenFondo();
  void OnBnClickedImprimirCarnet();
  void OnBnClickedImprimirSoloCara();
  void OnBnClickedImprimirSoloReverso();
  void OnBnClickedCancel();
  void OnOK();

 private:
  void Imprimir(ImpresionCarnet cual);
  void ElegirColor(ColorDibujo& color, void (DatosCarnet::*guardar)() const);

  wxPanel* m_pVista = nullptr;
};

// Opens the member card of a client, modally and with no parent, as the
// client form's "Carnet Socio" does once the client has a name and is saved.
void EjecutarCarnetDlg(const wxString& nombreSocio, const wxString& arrendador, int numeroCliente,
                       const wxString& codigo);
