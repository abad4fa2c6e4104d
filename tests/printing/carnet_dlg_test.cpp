// The member card dialog driven as a user does, on the test's own settings
// and data folder, printing to PDF files.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/image.h>
#include <wx/imagjpeg.h>
#include <wx/panel.h>

#include <filesystem>

#include "common/validacion_campos.h"
#include "common/ficheros.h"
#include "prueba_dlg.h"
#include "entorno_prueba.h"
#include "medidas_pdf.h"
#include "platform/impresion/impresion.h"
#include "platform/registro.h"
#include "printing/carnet_dlg.h"
#include "valores_prueba.h"

namespace {

namespace fs = std::filesystem;

using prueba::U;

// A click of a check box, as the user gives it.
void Marcar(CCarnetDlg* d, int id, bool valor) { MarcarCasilla(d, id, valor); }

// A field emptied and typed into.
void Escribir(CCarnetDlg* d, int id, const wxString& texto) {
  d->Campo(id)->Clear();
  Teclear(d->Campo(id), texto);
}

// The hidden "Aceptar", reached by Enter.
void Aceptar(CCarnetDlg* d) {
  wxCommandEvent evento(wxEVT_BUTTON, wxID_OK);
  evento.SetEventObject(d->FindWindow(wxID_OK));
  d->FindWindow(wxID_OK)->HandleWindowEvent(evento);
  prueba::ProcesarEventos();
}

// Opened for the first time: the issuer's titles and conditions, the
// defaults; what the user types and ticks reaches the card at once and is
// stored on leaving, the rotation as soon as it is ticked. The member's
// name and number are never stored.
TEST(CarnetDlg, SalirGuardaElDisenoYNoElSocio) {
  REQUIERE_PANTALLA();
  CCarnetDlg dlg(nullptr, "ANA RUIZ", "CLUB NAUTICO", 42, "0042");
  int resultado = 0;
  wxTEST_DIALOG(resultado = dlg.DoModal(), ExpectGuion<CCarnetDlg>([](CCarnetDlg* d) {
                  EXPECT_EQ(d->GetTitle(), "Carnet");
                  EXPECT_EQ(d->Campo(IDC_CARNET_TITULO1)->GetValue(), "CLUB NAUTICO");
                  EXPECT_EQ(d->Campo(IDC_CARNET_TITULO2)->GetValue(), "Carnet de Socio");
                  EXPECT_EQ(d->Campo(IDC_CARNET_NOMBRE)->GetValue(), "ANA RUIZ");
                  EXPECT_EQ(d->Campo(IDC_CARNET_NUMERO)->GetValue(), U("Nº Socio 0042"));
                  EXPECT_TRUE(
                      d->Campo(IDC_CARNET_CONDICIONES)->GetValue().Contains("intransferible"));
                  for (int id : {IDC_CARNET_BORDE, IDC_CARNET_DOBLE_CARA, IDC_CARNET_GUIAS,
                                 IDC_CARNET_FONDO})
                    EXPECT_TRUE(d->Casilla(id)->GetValue()) << id;
                  EXPECT_FALSE(d->Casilla(IDC_CARNET_ROTAR)->GetValue());
                  EXPECT_EQ(d->Casilla(IDC_CARNET_ROTAR)->GetLabel(), U("Rotar 90º al imprimir"));
                  EXPECT_EQ(d->Campo(IDC_CARNET_MARGEN_IZQUIERDO_REVERSO)->GetValue(), "56");
                  EXPECT_FALSE(d->FindWindow(wxID_OK)->IsShown());
                  EXPECT_EQ(d->FindWindow(wxID_CANCEL)->GetLabel(), "Cancelar / Salir");

                  Escribir(d, IDC_CARNET_TITULO1, "PENYA CICLISTA");
                  Escribir(d, IDC_CARNET_CADUCIDAD, "2026");
                  Escribir(d, IDC_CARNET_NOMBRE, "LUIS PEREZ");
                  EXPECT_EQ(d->m_carnet.titulo1, "PENYA CICLISTA");  // the preview's, at once
                  EXPECT_EQ(d->m_carnet.nombreSocio, "LUIS PEREZ");
                  Marcar(d, IDC_CARNET_BORDE, false);
                  Marcar(d, IDC_CARNET_GUIAS, false);
                  EXPECT_FALSE(d->m_carnet.borde);
                  Marcar(d, IDC_CARNET_ROTAR, true);
                  EXPECT_EQ(LeerRegistroEntero("Carnet", "Rotar", -1), 1);
                  EXPECT_EQ(LeerRegistroCadena("Carnet", "Titulo1", "-"), "-");  // not yet
                  d->Campo(IDC_CARNET_MARGEN_IZQUIERDO_CARA)->ChangeValue("-100");
                  d->Campo(IDC_CARNET_MARGEN_SUPERIOR_REVERSO)->ChangeValue("200");
                  d->VistaPrevia()->Update();
                  PulsarBoton(d, wxID_CANCEL);
                }));
  EXPECT_EQ(resultado, wxID_CANCEL);
  EXPECT_EQ(LeerRegistroCadena("Carnet", "Titulo1", ""), "PENYA CICLISTA");
  EXPECT_EQ(LeerRegistroCadena("Carnet", "Titulo2", ""), "Carnet de Socio");
  EXPECT_EQ(LeerRegistroCadena("Carnet", "Caducidad", ""), "2026");
  EXPECT_TRUE(LeerRegistroCadena("Carnet", "Condiciones", "").StartsWith("- Este carnet"));
  EXPECT_EQ(LeerRegistroEntero("Carnet", "Borde", -1), 0);
  EXPECT_EQ(LeerRegistroEntero("Carnet", "Guias", -1), 0);
  EXPECT_EQ(LeerRegistroEntero("Carnet", "DobleCara", -1), 1);
  EXPECT_EQ(LeerRegistroEntero("Carnet", "isImagenFondo", -1), 1);
  EXPECT_EQ(LeerRegistroEntero("Carnet", "Rotar", -1), 1);
  EXPECT_EQ(LeerRegistroEntero("Carnet", "CentradoX", 0), -100);
  EXPECT_EQ(LeerRegistroEntero("Carnet", "CentradoY", 0), 10);
  EXPECT_EQ(LeerRegistroEntero("Carnet", "CentradoXReverso", 0), 56);
  EXPECT_EQ(LeerRegistroEntero("Carnet", "CentradoYReverso", 0), 200);
  EXPECT_EQ(LeerRegistroCadena("Carnet", "PrimerUso", ""), "FALSE");

  // Opened again for another client: the stored design, the client's own name.
  wxTEST_DIALOG(EjecutarCarnetDlg("EVA", "OTRO CLUB", 7, "7"),
                ExpectGuion<CCarnetDlg>([](CCarnetDlg* d) {
                  EXPECT_EQ(d->Campo(IDC_CARNET_TITULO1)->GetValue(), "PENYA CICLISTA");
                  EXPECT_EQ(d->Campo(IDC_CARNET_NOMBRE)->GetValue(), "EVA");
                  EXPECT_TRUE(d->Casilla(IDC_CARNET_ROTAR)->GetValue());
                  EXPECT_FALSE(d->Casilla(IDC_CARNET_BORDE)->GetValue());
                  EXPECT_EQ(d->Campo(IDC_CARNET_MARGEN_IZQUIERDO_CARA)->GetValue(), "-100");
                  PulsarBoton(d, wxID_CANCEL);
                }));
}

// A margin out of its limits is refused, on leaving as when printing, and
// the dialog stays open with nothing stored; Enter closes without storing.
TEST(CarnetDlg, UnMargenFueraDeLimitesSeRechazaYAceptarNoGuarda) {
  REQUIERE_PANTALLA();
  const auto pdf = prueba::CarpetaTemporal() / "nada.pdf";
  FijarImpresoraPdf(wxString::FromUTF8(pdf.string()));
  CCarnetDlg dlg(nullptr, "ANA", "CLUB", 1, "1");
  int resultado = 0;
  wxTEST_DIALOG(resultado = dlg.DoModal(),
                ExpectGuion<CCarnetDlg>([](CCarnetDlg* d) {
                  d->Campo(IDC_CARNET_MARGEN_SUPERIOR_CARA)->ChangeValue("201");
                  PulsarBoton(d, wxID_CANCEL);
                  EXPECT_TRUE(d->IsShown());
                  PulsarBoton(d, IDC_IMPRIMIR_SOLO_CARA);
                  d->Campo(IDC_CARNET_MARGEN_SUPERIOR_CARA)->ChangeValue("-100");
                  Escribir(d, IDC_CARNET_TITULO2, "OTRO");
                  Aceptar(d);
                }),
                ExpectMensaje(validacion::MensajeEnteroRango(-100, 200)),
                ExpectMensaje(validacion::MensajeEnteroRango(-100, 200)));
  FijarImpresoraPdf(wxString());
  EXPECT_EQ(resultado, wxID_OK);
  EXPECT_FALSE(fs::exists(pdf));
  EXPECT_EQ(LeerRegistroCadena("Carnet", "Titulo2", "-"), "-");
  EXPECT_EQ(LeerRegistroEntero("Carnet", "CentradoY", 99), 99);
}

// A colour is stored as soon as it is chosen; a cancelled choice stores
// nothing.
TEST(CarnetDlg, LosColoresSeGuardanAlElegirlos) {
  REQUIERE_PANTALLA();
  CCarnetDlg dlg(nullptr, "ANA", "CLUB", 1, "1");
  ColorDibujo cara;
  wxTEST_DIALOG(dlg.DoModal(),
                ExpectGuion<CCarnetDlg>([&cara](CCarnetDlg* d) {
                  PulsarBoton(d, IDC_CARNET_COLOR_CARA);
                  cara = d->m_carnet.colorCara;
                  EXPECT_EQ(LeerRegistroEntero("Carnet", "Color_Cara_R", -1), cara.r);
                  EXPECT_EQ(LeerRegistroEntero("Carnet", "Color_Cara_G", -1), cara.g);
                  EXPECT_EQ(LeerRegistroEntero("Carnet", "Color_Cara_B", -1), cara.b);
                  PulsarBoton(d, IDC_CARNET_COLOR_REVERSO);
                  EXPECT_EQ(d->m_carnet.colorReverso, (ColorDibujo{220, 220, 250}));
                  PulsarBoton(d, wxID_CANCEL);
                }),
                ExpectColor(wxColour(10, 20, 30)),
                wxExpectDismissableModal<wxColourDialog>(wxID_CANCEL));
  EXPECT_EQ(LeerRegistroEntero("Carnet", "Color_Reverso_R", -1), -1);
  EXPECT_EQ(DatosCarnet::Leer("", "", 0, "").colorCara, cara);
}

// The chosen picture becomes the front's background; where it cannot be
// put, the user is told.
TEST(CarnetDlg, LaImagenDeFondoElegidaSeCopia) {
  REQUIERE_PANTALLA();
  if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxImage::AddHandler(new wxJPEGHandler);
  const fs::path foto = prueba::CarpetaTemporal() / "fondo.jpg";
  ASSERT_TRUE(wxImage(16, 10).SaveFile(wxString::FromUTF8(foto.string()), wxBITMAP_TYPE_JPEG));
  CCarnetDlg dlg(nullptr, "ANA", "CLUB", 1, "1");
  wxTEST_DIALOG(dlg.DoModal(),
                ExpectGuion<CCarnetDlg>([](CCarnetDlg* d) {
                  PulsarBoton(d, IDC_CARNET_IMAGEN_FONDO);  // no pictures' folder yet
                  EXPECT_FALSE(ExisteFichero(DatosCarnet::RutaImagenFondo()));
                  ASSERT_TRUE(CrearCarpetaDatos());
                  PulsarBoton(d, IDC_CARNET_IMAGEN_FONDO);
                  PulsarBoton(d, wxID_CANCEL);
                }),
                ExpectFichero(foto), ExpectMensaje(U("¡Error al cargar la foto!")),
                ExpectFichero(foto));
  EXPECT_EQ(prueba::LeerFicheroBinario(DatosCarnet::RutaImagenFondo().utf8_string()),
            prueba::LeerFicheroBinario(foto));
}

// The print buttons take what is on screen and print the front, the back,
// or the card on both sides with the box to turn the sheet over.
TEST(CarnetDlg, ImprimeLaCaraElReversoYElCarnet) {
  REQUIERE_PANTALLA();
  const auto pdf = prueba::CarpetaTemporal() / "carnet.pdf";
  FijarImpresoraPdf(wxString::FromUTF8(pdf.string()));
  CCarnetDlg dlg(nullptr, "ANA RUIZ", "CLUB NAUTICO", 42, "0042");
  std::vector<prueba::PalabraPdf> cara, reverso;
  wxTEST_DIALOG(dlg.DoModal(),
                ExpectGuion<CCarnetDlg>([&](CCarnetDlg* d) {
                  d->Campo(IDC_CARNET_MARGEN_IZQUIERDO_CARA)->ChangeValue("20");
                  d->Campo(IDC_CARNET_MARGEN_SUPERIOR_CARA)->ChangeValue("15");
                  d->Campo(IDC_CARNET_NUMERO)->ChangeValue("SOCIO 99");
                  PulsarBoton(d, IDC_IMPRIMIR_SOLO_CARA);
                  cara = prueba::PalabrasPdf(pdf);
                  PulsarBoton(d, IDC_IMPRIMIR_SOLO_REVERSO);
                  reverso = prueba::PalabrasPdf(pdf);
                  PulsarBoton(d, IDC_IMPRIMIR_CARNET);  // on both sides: the back comes last
                  PulsarBoton(d, wxID_CANCEL);
                }),
                ExpectMensaje(L"Cuando termine de imprimirse la primera cara, dé la vuelta a la "
                              L"hoja y pulse Aceptar."));
  FijarImpresoraPdf(wxString());
  auto palabra = [](const std::vector<prueba::PalabraPdf>& w, const std::string& t) {
    for (const auto& p : w)
      if (p.texto == t) return p;
    ADD_FAILURE() << t;
    return prueba::PalabraPdf();
  };
  EXPECT_NEAR(palabra(cara, "ANA").x0, 200 + 100, 6);
  EXPECT_NEAR(palabra(cara, "ANA").y0, 150 + 400, 6);
  EXPECT_NEAR(palabra(cara, "99").y0, 150 + 450, 6);
  EXPECT_NEAR(palabra(reverso, "intransferible.").y0, 100 + 300, 6);
  EXPECT_NEAR(palabra(reverso, "-").x0, 560 + 940, 6);
  EXPECT_EQ(prueba::PalabrasPdf(pdf).size(), reverso.size());
  // What was printed is stored on leaving.
  EXPECT_EQ(LeerRegistroEntero("Carnet", "CentradoX", 0), 20);
}

}  // namespace
