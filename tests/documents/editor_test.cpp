// The document editor driven as a user would, on real files and a real
// database file: tokens, formats, the panel, saving and opening, the merge
// and printing to PDF.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/testing.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "base_documentos.h"
#include "common/fechas.h"
#include "db/inmueble_set.h"
#include "prueba_dlg.h"
#include "describir_documento.h"
#include "documents/editar_mailing_dlg.h"
#include "documents/documento_ex.h"
#include "documents/fichero_rtf.h"
#include "documents/font_combo_box.h"
#include "documents/mi_rich_edit_ctrl.h"
#include "documents/modelo_mailing.h"
#include "documents/formularios_editor.h"
#include "formularios_prueba.h"
#include "intro_en_caja.h"
#include "entorno_prueba.h"
#include "medidas_pdf.h"
#include "valores_prueba.h"

namespace fs = std::filesystem;
using prueba::Importe;

namespace {

using prueba::U;
using prueba::W;

// A message box whose text must be exactly `texto`, answered with `respuesta`
// (wxID_YES, wxID_NO, wxID_CANCEL or wxID_OK); `accion` runs before it is
// answered.
class ExpectPregunta : public wxExpectModalBase<wxMessageDialog, ExpectPregunta> {
 public:
  ExpectPregunta(const wxString& texto, int respuesta, std::function<void()> accion = {})
      : m_texto(texto), m_respuesta(respuesta), m_accion(std::move(accion)) {}

 protected:
  int OnInvoked(wxMessageDialog* dlg) const override {
    EXPECT_EQ(dlg->GetMessage().utf8_string(), m_texto.utf8_string());
    if (m_accion) m_accion();
    return m_respuesta;
  }

 private:
  wxString m_texto;
  int m_respuesta;
  std::function<void()> m_accion;
};

const wxString kPregunta = U("¿Desea guardar los cambios del documento actual?");

void Elegir(wxComboBox* lista, const wxString& texto) {
  const int i = lista->FindString(texto);
  ASSERT_NE(i, wxNOT_FOUND) << texto.utf8_string();
  lista->SetSelection(i);
  wxCommandEvent evento(wxEVT_COMBOBOX, lista->GetId());
  evento.SetEventObject(lista);
  evento.SetInt(i);
  lista->HandleWindowEvent(evento);
  prueba::ProcesarEventos();
}

DocumentoTexto Documento(std::initializer_list<Tramo> tramos) {
  DocumentoTexto doc;
  Parrafo p;
  for (const Tramo& t : tramos) AnadirTexto(p, t.texto, t.formato);
  doc.parrafos.push_back(p);
  Normalizar(doc);
  return doc;
}

FormatoCaracter Arial12() {
  FormatoCaracter f;
  f.cara = "Arial";
  f.medioPuntos = 24;
  return f;
}

// A frame holding one text control, for the control's own operations.
struct Marco {
  Marco() : marco(new wxFrame(nullptr, wxID_ANY, "prueba")), texto(new CMiRichEditCtrl(marco, wxID_ANY)) {
    marco->Show();
    prueba::ProcesarEventos();
  }
  ~Marco() { marco->Destroy(); }
  wxFrame* marco;
  CMiRichEditCtrl* texto;
};

}  // namespace

// Opened from the launcher: nothing in it, the panel with its 31 buttons,
// both boxes ticked. A token goes in between two blanks, bold and underlined
// as the boxes say and never struck out, and typing goes on in Arial 12.
TEST(EditorTexto, AbiertoVacioInsertaTokensYMuestraElPanel) {
  REQUIERE_PANTALLA();
  CDialogEditarMailing dlg(nullptr, OpcionesEditor{});
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CDialogEditarMailing>([](CDialogEditarMailing* d) {
    EXPECT_EQ(d->Texto()->LeerDocumento().TextoPlano(), "\n");
    EXPECT_TRUE(d->Fichero().empty());
    for (const BotonVariable& b : kBotonesVariables) EXPECT_TRUE(d->FindWindow(b.id)->IsShown()) << b.id;
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(d->FindWindow(IDC_EDITOR_TOKEN_NEGRITA))->GetValue());
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(d->FindWindow(IDC_EDITOR_TOKEN_SUBRAYADO))->GetValue());
    EXPECT_TRUE(d->FindWindow(IDC_EDITOR_PANEL)->IsShown());

    PulsarBoton(d, IDC_EDITOR_FECHA_ACTUAL);
    FormatoCaracter token = Arial12();
    token.negrita = token.subrayado = true;
    EXPECT_EQ(d->Texto()->LeerDocumento(),
              Documento({{" ", Arial12()}, {"_Fecha_Hoy_", token}, {" ", Arial12()}}));

    // With both boxes clear the token looks like the text at the caret,
    // here struck out and in italics: it loses only the strike-out.
    MarcarCasilla(d, IDC_EDITOR_TOKEN_NEGRITA, false);
    MarcarCasilla(d, IDC_EDITOR_TOKEN_SUBRAYADO, false);
    FormatoCaracter tachado = Arial12();
    tachado.tachado = tachado.cursiva = true;
    d->Texto()->PonerDocumento(Documento({{"Hola", tachado}}));
    d->Texto()->SetInsertionPoint(4);
    d->Texto()->SetDefaultStyle(CMiRichEditCtrl::Atributos(tachado));
    PulsarBoton(d, 1397);
    FormatoCaracter cursiva = Arial12();
    cursiva.cursiva = true;
    EXPECT_EQ(d->Texto()->LeerDocumento(),
              Documento({{"Hola ", tachado}, {"_Nombre_Cliente_", cursiva}, {" ", Arial12()}}));
    d->Texto()->WriteText("x");
    EXPECT_EQ(d->Texto()->LeerDocumento().parrafos[0].tramos.back().formato, Arial12());

    // The panel hides its 39 controls and leaves the text the room.
    const int ancho = d->Texto()->GetSize().x;
    PulsarBoton(d, IDC_EDITOR_PANEL);
    EXPECT_TRUE(d->PanelOculto());
    for (const BotonVariable& b : kBotonesVariables) EXPECT_FALSE(d->FindWindow(b.id)->IsShown());
    for (int id : {IDC_EDITOR_TOKEN_NEGRITA, IDC_EDITOR_TOKEN_SUBRAYADO, IDC_EDITOR_ROTULO_CAMPOS,
                   IDC_EDITOR_GRUPO_FORMATO, IDC_EDITOR_GRUPO_CLIENTE, IDC_EDITOR_GRUPO_CONCEPTOS,
                   IDC_EDITOR_ROTULO_LETRA, IDC_EDITOR_ROTULO_NUMERO})
      EXPECT_FALSE(d->FindWindow(id)->IsShown()) << id;
    EXPECT_GT(d->Texto()->GetSize().x, ancho);
    PulsarBoton(d, IDC_EDITOR_PANEL);
    EXPECT_TRUE(d->FindWindow(1424)->IsShown());
    EXPECT_EQ(d->Texto()->GetSize().x, ancho);

    // Leaving with changes asks; "No" leaves without saving.
    wxTEST_DIALOG(PulsarBoton(d, wxID_CANCEL), ExpectPregunta(kPregunta, wxID_NO));
    EXPECT_FALSE(d->IsShown());
  }));
}

// Bold, italic and underline switch on for a plain selection; switching one
// off clears strike-out too and keeps the other two. Alignment, size, face
// and colour reach the text.
TEST(EditorTexto, FormatosDeCaracterYParrafo) {
  REQUIERE_PANTALLA();
  CDialogEditarMailing dlg(nullptr, OpcionesEditor{});
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CDialogEditarMailing>([](CDialogEditarMailing* d) {
    FormatoCaracter todo = Arial12();
    todo.negrita = todo.cursiva = todo.tachado = true;
    d->Texto()->PonerDocumento(Documento({{"uno", todo}, {" dos", Arial12()}}));
    d->Texto()->SetSelection(0, 3);
    PulsarBoton(d, IDC_EDITOR_NEGRITA);
    FormatoCaracter cursiva = Arial12();
    cursiva.cursiva = true;
    EXPECT_EQ(d->Texto()->LeerDocumento(), Documento({{"uno", cursiva}, {" dos", Arial12()}}));

    d->Texto()->SetSelection(4, 7);
    PulsarBoton(d, IDC_EDITOR_NEGRITA);
    PulsarBoton(d, IDC_EDITOR_SUBRAYADO);
    FormatoCaracter negrita = Arial12();
    negrita.negrita = negrita.subrayado = true;
    EXPECT_EQ(d->Texto()->LeerDocumento(), Documento({{"uno", cursiva}, {" ", Arial12()}, {"dos", negrita}}));

    PulsarBoton(d, IDC_EDITOR_CENTRADO);
    EXPECT_EQ(d->Texto()->LeerDocumento().parrafos[0].alineacion, Alineacion::Centrado);
    PulsarBoton(d, IDC_EDITOR_DERECHA);
    EXPECT_EQ(d->Texto()->LeerDocumento().parrafos[0].alineacion, Alineacion::Derecha);
    PulsarBoton(d, IDC_EDITOR_JUSTIFICADO);
    EXPECT_EQ(d->Texto()->LeerDocumento().parrafos[0].alineacion, Alineacion::Justificado);

    // The size goes to the selection the text had when it lost the focus.
    d->Texto()->SetSelection(0, 3);
    d->Texto()->SetFocus();
    prueba::ProcesarEventos();
    d->ListaTamanos()->SetFocus();
    prueba::ProcesarEventos();
    Elegir(d->ListaTamanos(), "20");
    EXPECT_EQ(d->Texto()->LeerDocumento().parrafos[0].tramos[0].formato.medioPuntos, 40);
    EXPECT_EQ(d->Texto()->LeerDocumento().parrafos[0].tramos[1].formato.medioPuntos, 24);

    // The colour too.
    FijarPedirColor([](wxColour& color) {
      EXPECT_EQ(color, *wxBLACK);
      color = wxColour(200, 0, 0);
      return true;
    });
    PulsarBoton(d, IDC_EDITOR_COLOR);
    FijarPedirColor(nullptr);
    const FormatoCaracter rojo = d->Texto()->LeerDocumento().parrafos[0].tramos[0].formato;
    EXPECT_FALSE(rojo.colorAutomatico);
    EXPECT_EQ(rojo.rojo, 200);

    // The timer shows the selection's face and size, when the lists have them.
    d->ListaFuentes()->LlenarFuentes();
    const int dejavu = d->ListaFuentes()->FindString("DejaVu Sans");
    ASSERT_NE(dejavu, wxNOT_FOUND);
    d->OnTimer();
    EXPECT_EQ(d->ListaTamanos()->GetStringSelection(), "20");
    EXPECT_EQ(d->ListaFuentes()->GetSelection(), wxNOT_FOUND);  // "Arial" stands for Liberation Sans: no family of its own
    Elegir(d->ListaFuentes(), "DejaVu Sans");
    EXPECT_EQ(d->Texto()->LeerDocumento().parrafos[0].tramos[0].formato.cara, "DejaVu Sans");
    d->ListaFuentes()->SetSelection(wxNOT_FOUND);
    d->Texto()->SetSelection(0, 3);
    d->OnTimer();
    EXPECT_EQ(d->ListaFuentes()->GetSelection(), dejavu);

    // "Nuevo" forgets the name and the changes, and keeps the text.
    wxTEST_DIALOG(PulsarBoton(d, IDC_EDITOR_NUEVO), ExpectPregunta(kPregunta, wxID_NO));
    EXPECT_FALSE(d->Texto()->IsModified());
    EXPECT_EQ(d->Texto()->LeerDocumento().TextoPlano(), "uno dos\n");
    PulsarBoton(d, wxID_CANCEL);
  }));
}

TEST(EditorTexto, BuscarElementoEmpiezaEnElSegundo) {
  wxArrayString lista;
  for (const char* t : {"10", "1", "12", "100"}) lista.Add(t);
  EXPECT_EQ(BuscarElementoQueEmpieza(lista, "1"), 1);
  EXPECT_EQ(BuscarElementoQueEmpieza(lista, "10"), 3);
  EXPECT_EQ(BuscarElementoQueEmpieza(lista, "100"), 3);
  EXPECT_EQ(BuscarElementoQueEmpieza(lista, "9"), -1);
  lista.Clear();
  lista.Add("Arial");
  lista.Add("DejaVu Sans");
  EXPECT_EQ(BuscarElementoQueEmpieza(lista, "arial"), 0);
  EXPECT_EQ(BuscarElementoQueEmpieza(wxArrayString(), "x"), -1);
}

// "Guardar" without a name asks for one; a name typed without extension
// gets ".rtf" and then the question about an existing file; what is saved
// reads back as the text.
TEST(EditorTexto, GuardarYGuardarComo) {
  REQUIERE_PANTALLA();
  FormularioFichero formulario;
  const fs::path carpeta = prueba::CarpetaTemporal();
  CDialogEditarMailing dlg(nullptr, OpcionesEditor{});
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CDialogEditarMailing>([&](CDialogEditarMailing* d) {
    d->Texto()->WriteText(U("Señor: 100 €"));
    formulario.respuestas = {wxString()};
    PulsarBoton(d, IDC_EDITOR_GUARDAR);
    EXPECT_TRUE(d->Fichero().empty());
    EXPECT_TRUE(d->Texto()->IsModified());

    formulario.respuestas = {W(carpeta / "carta")};
    PulsarBoton(d, IDC_EDITOR_GUARDAR);
    EXPECT_EQ(d->Fichero(), W(carpeta / "carta.rtf"));
    EXPECT_FALSE(d->Texto()->IsModified());
    DocumentoTexto leido;
    wxString error;
    ASSERT_TRUE(CargarFicheroRtf(d->Fichero(), leido, error));
    EXPECT_EQ(leido, d->Texto()->LeerDocumento());
    const std::string guardado = prueba::LeerFicheroBinario(carpeta / "carta.rtf");
    // The letter names the face every system knows (or stands one in for).
    EXPECT_NE(guardado.find("{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}"), std::string::npos) << guardado;
    EXPECT_EQ(guardado.find("Ariel"), std::string::npos) << guardado;

    // "carta" again becomes the existing "carta.rtf": asked, refused. So is
    // the whole name: the form itself asks nothing.
    d->Texto()->WriteText("X");
    for (const char* escrito : {"carta", "carta.rtf"}) {
      formulario.respuestas = {W(carpeta / escrito)};
      wxTEST_DIALOG(PulsarBoton(d, IDC_EDITOR_GUARDAR_COMO),
                    ExpectPregunta(wxString::Format(U("El archivo %s ya existe.\n¿Desea reemplazarlo?"),
                                                    W(carpeta / "carta.rtf")),
                                   wxID_NO));
      EXPECT_EQ(prueba::LeerFicheroBinario(carpeta / "carta.rtf"), guardado) << escrito;
    }
    formulario.respuestas = {W(carpeta / "otra.txt")};
    PulsarBoton(d, IDC_EDITOR_GUARDAR_COMO);
    EXPECT_EQ(d->Fichero(), W(carpeta / "otra.txt"));
    EXPECT_TRUE(fs::exists(carpeta / "otra.txt"));
    PulsarBoton(d, wxID_CANCEL);  // nothing unsaved: no question
  }));
}

// Changes are asked about before "Nuevo", "Abrir" and "Salir"; "Cancelar"
// keeps everything as it was, "Sí" saves first.
TEST(EditorTexto, LosCambiosSinGuardarSePreguntan) {
  REQUIERE_PANTALLA();
  FormularioFichero formulario;
  const fs::path carpeta = prueba::CarpetaTemporal();
  const fs::path otra = carpeta / "otra.rtf";
  wxString error;
  ASSERT_TRUE(GuardarFicheroRtf(W(otra), Documento({{"Otra carta", FormatoCaracter()}}), error));
  const fs::path carta = carpeta / "carta.rtf";
  ASSERT_TRUE(GuardarFicheroRtf(W(carta), Documento({{"Carta", FormatoCaracter()}}), error));

  CDialogEditarMailing dlg(nullptr, OpcionesEditor{.fichero = W(carta)});
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CDialogEditarMailing>([&](CDialogEditarMailing* d) {
    EXPECT_EQ(d->Texto()->LeerDocumento().TextoPlano(), "Carta\n");
    EXPECT_FALSE(d->Texto()->IsModified());
    d->Texto()->SetInsertionPoint(5);
    d->Texto()->WriteText(" nueva");

    wxTEST_DIALOG(PulsarBoton(d, IDC_EDITOR_NUEVO), ExpectPregunta(kPregunta, wxID_CANCEL));
    EXPECT_EQ(d->Fichero(), W(carta));
    wxTEST_DIALOG(PulsarBoton(d, IDC_EDITOR_ABRIR), ExpectPregunta(kPregunta, wxID_CANCEL));
    EXPECT_EQ(d->Texto()->LeerDocumento().TextoPlano(), "Carta nueva\n");
    wxTEST_DIALOG(PulsarBoton(d, wxID_CANCEL), ExpectPregunta(kPregunta, wxID_CANCEL));
    ASSERT_TRUE(d->IsShown());

    // "Sí" saves over the open file, then the other file opens.
    formulario.respuestas = {W(otra)};
    wxTEST_DIALOG(PulsarBoton(d, IDC_EDITOR_ABRIR), ExpectPregunta(kPregunta, wxID_YES));
    DocumentoTexto guardado;
    ASSERT_TRUE(CargarFicheroRtf(W(carta), guardado, error));
    EXPECT_EQ(guardado.TextoPlano(), "Carta nueva\n");
    EXPECT_EQ(d->Fichero(), W(otra));
    EXPECT_EQ(d->Texto()->LeerDocumento().TextoPlano(), "Otra carta\n");

    // A file that cannot be read leaves the text and the name as they were.
    formulario.respuestas = {W(carpeta / "no_hay.rtf")};
    wxTEST_DIALOG(PulsarBoton(d, IDC_EDITOR_ABRIR),
                  ExpectMensaje("No se puede abrir el archivo " + W(carpeta / "no_hay.rtf") +
                                ":    No se encuentra el archivo."));
    EXPECT_EQ(d->Fichero(), W(otra));
    EXPECT_EQ(d->Texto()->LeerDocumento().TextoPlano(), "Otra carta\n");

    d->Texto()->SetInsertionPoint(0);
    d->Texto()->WriteText("- ");
    wxTEST_DIALOG(PulsarBoton(d, wxID_CANCEL), ExpectPregunta(kPregunta, wxID_YES));
    EXPECT_FALSE(d->IsShown());
  }));
  DocumentoTexto leido;
  ASSERT_TRUE(CargarFicheroRtf(W(otra), leido, error));
  EXPECT_EQ(leido.TextoPlano(), "- Otra carta\n");
}

// Return in the real question, pressed by habit, neither writes over the
// file nor drops the changes: the editor stays as it was.
TEST(EditorTexto, IntroEnLaPreguntaNoGuardaNiDescarta) {
  REQUIERE_PANTALLA();
  FormularioFichero formulario;
  const fs::path carta = prueba::CarpetaTemporal() / "carta.rtf";
  wxString error;
  ASSERT_TRUE(GuardarFicheroRtf(W(carta), Documento({{"Carta", FormatoCaracter()}}), error));
  const std::string antes = prueba::LeerFicheroBinario(carta);
  CDialogEditarMailing dlg(nullptr, OpcionesEditor{.fichero = W(carta)});
  prueba::CajaRespondida caja;
  prueba::ResponderDialogo([&] { dlg.DoModal(); },
                           ExpectGuion<CDialogEditarMailing>([&](CDialogEditarMailing* d) {
                             d->Texto()->SetInsertionPoint(5);
                             d->Texto()->WriteText(" nueva");
                             caja = prueba::PulsarIntroEnCaja([&] { PulsarBoton(d, IDC_EDITOR_NUEVO); });
                             EXPECT_EQ(d->Fichero(), W(carta));
                             EXPECT_TRUE(d->Texto()->IsModified());
                             EXPECT_EQ(d->Texto()->LeerDocumento().TextoPlano(), "Carta nueva\n");
                             d->Texto()->DiscardEdits();
                             PulsarBoton(d, wxID_CANCEL);  // nothing unsaved: no question
                           }));
  EXPECT_EQ(caja.texto, kPregunta);
  EXPECT_TRUE(caja.estilo & wxCANCEL_DEFAULT);
  EXPECT_EQ(caja.respuesta, wxCANCEL);
  EXPECT_EQ(prueba::LeerFicheroBinario(carta), antes);
}

// A template that cannot be read at start-up leaves no name behind, so that
// "Guardar" cannot write an empty text over it.
TEST(EditorTexto, UnaPlantillaIlegibleNoDejaNombre) {
  REQUIERE_PANTALLA();
  FormularioFichero formulario;
  const fs::path plantilla = prueba::CarpetaTemporal() / "plantilla.rtf";
  {
    std::ofstream f(plantilla);
    f << "{\\rtf1 incompleto";
  }
  CDialogEditarMailing dlg(nullptr, OpcionesEditor{.fichero = W(plantilla)});
  wxTEST_DIALOG(dlg.DoModal(),
                ExpectGuion<CDialogEditarMailing>([&](CDialogEditarMailing* d) {
                  EXPECT_TRUE(d->Fichero().empty());
                  formulario.respuestas = {wxString()};
                  PulsarBoton(d, IDC_EDITOR_GUARDAR);
                  PulsarBoton(d, wxID_CANCEL);
                }),
                ExpectMensaje("No se puede abrir el archivo " + W(plantilla) + U(": el documento está incompleto.")));
  EXPECT_EQ(prueba::LeerFicheroBinario(plantilla), "{\\rtf1 incompleto");
}

// The control gives out the document it was given (sizes in whole points),
// page breaks included.
TEST(EditorTexto, ElControlDevuelveElDocumentoQueRecibe) {
  REQUIERE_PANTALLA();
  Marco m;
  std::mt19937 azar(99);
  static const wchar_t kCaracteres[] = L"abc XYZ ñÑáé€\t\v\f{}\\\u4E2D";
  for (int i = 0; i < 60; ++i) {
    DocumentoTexto doc;
    const int parrafos = 1 + static_cast<int>(azar() % 5);
    for (int p = 0; p < parrafos; ++p) {
      Parrafo par;
      par.alineacion = static_cast<Alineacion>(azar() % 4);
      par.marca.medioPuntos = 2 * (4 + static_cast<int>(azar() % 30));
      const int tramos = static_cast<int>(azar() % 4);
      for (int t = 0; t < tramos; ++t) {
        FormatoCaracter f;
        f.cara = azar() % 2 ? "DejaVu Sans" : "Liberation Serif";
        f.medioPuntos = 2 * (4 + static_cast<int>(azar() % 30));
        f.negrita = azar() % 2;
        f.cursiva = azar() % 2;
        f.subrayado = azar() % 2;
        f.tachado = azar() % 2;
        f.colorAutomatico = azar() % 2;
        if (!f.colorAutomatico) f.rojo = azar() % 256;
        wxString texto;
        for (int c = 0; c < 1 + static_cast<int>(azar() % 8); ++c)
          texto += kCaracteres[azar() % (sizeof kCaracteres / sizeof kCaracteres[0] - 1)];
        par.tramos.push_back({texto, f});
      }
      doc.parrafos.push_back(par);
    }
    Normalizar(doc);
    m.texto->PonerDocumento(doc);
    ASSERT_EQ(m.texto->LeerDocumento(), doc) << i;
  }
}

// The page break goes in at the caret as a paragraph end, the break and a
// paragraph end, in Arial at 10 points; the merge on the control gives what
// the merge of the document gives.
TEST(EditorTexto, SaltoDePaginaYCombinacionEnElControl) {
  REQUIERE_PANTALLA();
  Marco m;
  FormatoCaracter f;
  f.negrita = true;
  m.texto->PonerDocumento(Documento({{"Hola mundo", f}}));
  m.texto->SetInsertionPoint(4);
  m.texto->InsertarSaltoPagina();
  DocumentoTexto esperado = Documento({{"Hola mundo", f}});
  InsertarFragmento(esperado, 0, 4, FragmentoSaltoPagina());
  EXPECT_EQ(m.texto->LeerDocumento(), esperado);
  EXPECT_EQ(m.texto->LeerDocumento().TextoPlano(), "Hola\n\f\n mundo\n");
  EXPECT_EQ(m.texto->GetInsertionPoint(), 7);

  prueba::BaseDocumentos base;
  const long ana = base.Insertar("inmueble", {{"nom_arrendatario", U("Ana")}, {"arrendador", U("X")}});
  const long luis = base.Insertar("inmueble", {{"nom_arrendatario", U("Luis")}, {"arrendador", U("X")}});
  base.Insertar("propietario", {{"nombre", U("X")}});
  wxString error;
  ASSERT_TRUE(ReconstruirInformeInmueble(base.Db(), {ana, luis}, error));
  const DocumentoTexto plantilla = Documento({{"Querida _Nombre_Cliente_:", f}});
  DocumentoTexto enDocumento = plantilla;
  {
    CInmuebleSet clientes(base.Db(), "[informe_inmueble]");
    CDocumentoEx motor(base.Db(), &clientes);
    ASSERT_EQ(motor.CombinarTodos(enDocumento), ResultadoCombinacion::Completa);
  }
  m.texto->PonerDocumento(plantilla);
  CInmuebleSet clientes(base.Db(), "[informe_inmueble]");
  CDocumentoEx motor(base.Db(), &clientes);
  ASSERT_EQ(motor.CombinarTodos(m.texto), ResultadoCombinacion::Completa);
  EXPECT_EQ(m.texto->LeerDocumento(), enDocumento);
  EXPECT_EQ(enDocumento.TextoPlano(), "Querida Ana:\n\fQuerida Luis:\n\f\n\n");
}

namespace {

// A file with an issuer, three clients and a letter template.
class EditorCombinado : public ::testing::Test {
 protected:
  void SetUp() override {
    base.Insertar("propietario", {{"nombre", U("EMISOR")}});
    for (const char* nombre : {"Ana", "Luis", "Eva"})
      refs.push_back(base.Insertar("inmueble", {{"nom_arrendatario", U(nombre)},
                                                {"arrendador", U("EMISOR")},
                                                {"renta", Importe(1000000)},
                                                {"iva", Importe(210000)},
                                                {"irpf", Importe(0)},
                                                {"otro_importe1", Importe(0)},
                                                {"otro_importe2", Importe(0)},
                                                {"otro_importe3", Importe(0)}}));
    DocumentoTexto doc;
    for (const char* linea : {"Estimado _Nombre_Cliente_:", "Le recordamos el pago de _Total_Numero_.",
                              "Atentamente"}) {
      Parrafo p;
      AnadirTexto(p, U(linea), FormatoCaracter());
      doc.parrafos.push_back(p);
    }
    Normalizar(doc);
    wxString error;
    ASSERT_TRUE(GuardarFicheroRtf(W(plantilla), doc, error));
    original = prueba::LeerFicheroBinario(plantilla);
  }

  prueba::BaseDocumentos base;
  std::vector<long> refs;
  fs::path plantilla = prueba::CarpetaTemporal() / "plantilla.rtf";
  fs::path pdf = prueba::CarpetaTemporal() / "cartas.pdf";
  std::string original;
};

}  // namespace

// Merged for the clients: one letter per client, no file name (the template
// stays as it was), and "Imprimir" prints one page per letter.
TEST_F(EditorCombinado, CombinaMuestraEImprime) {
  REQUIERE_PANTALLA();
  FormularioFichero formulario;
  wxString error;
  ASSERT_TRUE(ReconstruirInformeInmueble(base.Db(), refs, error));
  CInmuebleSet clientes(base.Db(), "[informe_inmueble]");
  CDialogEditarMailing dlg(nullptr, OpcionesEditor{.fichero = W(plantilla),
                                                   .db = base.Db(),
                                                   .clientes = &clientes,
                                                   .combinar = true});
  ImpresoraPdf impresora(pdf);
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CDialogEditarMailing>([&](CDialogEditarMailing* d) {
    EXPECT_TRUE(d->Fichero().empty());
    EXPECT_FALSE(d->Texto()->IsModified());
    EXPECT_EQ(d->Texto()->LeerDocumento().TextoPlano().utf8_string(),
              "Estimado Ana:\nLe recordamos el pago de 121,00 €.\nAtentamente\n"
              "\fEstimado Luis:\nLe recordamos el pago de 121,00 €.\nAtentamente\n"
              "\fEstimado Eva:\nLe recordamos el pago de 121,00 €.\nAtentamente\n\f\n\n");
    PulsarBoton(d, IDC_EDITOR_IMPRIMIR);
    formulario.respuestas = {wxString()};
    PulsarBoton(d, IDC_EDITOR_GUARDAR);
    PulsarBoton(d, wxID_CANCEL);
  }));
  EXPECT_EQ(prueba::LeerFicheroBinario(plantilla), original);
  EXPECT_EQ(prueba::PaginasPdf(pdf), 3);
  const std::string texto = prueba::PdfATexto(pdf);
  EXPECT_NE(texto.find("Estimado Luis:"), std::string::npos) << texto;
  EXPECT_NE(texto.find("121,00 €"), std::string::npos) << texto;
}

// Asked to print and close, the editor prints without showing itself.
TEST_F(EditorCombinado, ImprimirYCerrarNoMuestraElEditor) {
  REQUIERE_PANTALLA();
  wxString error;
  ASSERT_TRUE(ReconstruirInformeInmueble(base.Db(), {refs[0], refs[2]}, error));
  CInmuebleSet clientes(base.Db(), "[informe_inmueble]");
  CDialogEditarMailing dlg(nullptr, OpcionesEditor{.fichero = W(plantilla),
                                                   .db = base.Db(),
                                                   .clientes = &clientes,
                                                   .combinar = true,
                                                   .imprimirYCerrar = true});
  ImpresoraPdf impresora(pdf);
  EXPECT_EQ(dlg.DoModal(), wxID_CANCEL);
  EXPECT_FALSE(dlg.IsShown());
  EXPECT_EQ(prueba::PaginasPdf(pdf), 2);
}

// A merge that stops half way is told, and its letters are not printed: the
// editor shows what was merged instead.
TEST_F(EditorCombinado, UnaCombinacionInterrumpidaNoSeImprime) {
  REQUIERE_PANTALLA();
  base.Db()->Execute("UPDATE inmueble SET arrendador='NADIE' WHERE ref=?", {COleVariant(refs[0])});
  wxString error;
  ASSERT_TRUE(ReconstruirInformeInmueble(base.Db(), refs, error));
  auto clientes = std::make_unique<CInmuebleSet>(base.Db(), "[informe_inmueble]");
  CDialogEditarMailing dlg(nullptr, OpcionesEditor{.fichero = W(plantilla),
                                                   .db = base.Db(),
                                                   .clientes = clientes.get(),
                                                   .combinar = true,
                                                   .imprimirYCerrar = true});
  ImpresoraPdf impresora(pdf);
  wxString descripcion;
  wxTEST_DIALOG(dlg.DoModal(),
                ExpectPregunta(L"propietario erróneo no encontrado = NADIE", wxID_OK, [&] { base.Db()->Close(); }),
                ExpectErrorBase(&descripcion),
                ExpectGuion<CDialogEditarMailing>([&](CDialogEditarMailing* d) {
                  EXPECT_EQ(d->Texto()->LeerDocumento().TextoPlano().utf8_string(),
                            "Estimado Ana:\nLe recordamos el pago de 121,00 €.\nAtentamente\n\f\n\n");
                  PulsarBoton(d, wxID_CANCEL);
                }));
  EXPECT_TRUE(descripcion.StartsWith(U("La combinación se ha interrumpido y solo contiene las cartas "
                                       "combinadas hasta el error:\n")))
      << descripcion.utf8_string();
  EXPECT_FALSE(fs::exists(pdf));
}
