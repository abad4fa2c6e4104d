// The mailing list: its rows and marks, the copy of the marked clients into
// the work table, the e-mail links, and the dialog driven as a user would.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "base_documentos.h"
#include "consulta_prueba.h"
#include "db/inmueble_set.h"
#include "prueba_dlg.h"
#include "documents/editar_mailing_dlg.h"
#include "documents/email_asunto_body_dlg.h"
#include "documents/fichero_rtf.h"
#include "documents/formularios_editor.h"
#include "formularios_prueba.h"
#include "documents/mailing_dlg.h"
#include "documents/mi_rich_edit_ctrl.h"
#include "documents/modelo_mailing.h"
#include "entorno_prueba.h"
#include "medidas_pdf.h"
#include "platform/shell.h"
#include "valores_prueba.h"

namespace fs = std::filesystem;
using prueba::Importe;

namespace {

using prueba::U;
using prueba::W;

class Mailing : public ::testing::Test {
 protected:
  void SetUp() override {
    base.Insertar("propietario", {{"nombre", U("EMISOR")}});
    auto cliente = [&](const char* nombre, const char* direccion, const char* piso, const char* email,
                       long long renta, long long irpf) {
      return base.Insertar("inmueble", {{"nom_arrendatario", U(nombre)},
                                        {"arrendador", U("EMISOR")},
                                        {"direccion", U(direccion)},
                                        {"piso", U(piso)},
                                        {"email", U(email)},
                                        {"renta", Importe(renta)},
                                        {"iva", Importe(0)},
                                        {"irpf", Importe(irpf)},
                                        {"otro_importe1", Importe(0)},
                                        {"otro_importe2", Importe(0)},
                                        {"otro_importe3", Importe(0)}});
    };
    refs.push_back(cliente("Ana", "Mayor 3", U("2º").utf8_string().c_str(), "ana@example.es", 12345000, 0));
    refs.push_back(cliente("Luis", "Sol 1", "", "   ", 1000000, -2000000));
    refs.push_back(cliente("Eva", "Luna 9", "1", "", 0, 0));
    refs.push_back(cliente("Pepe", "Mar 2", "B", "pepe en casa", 0, 0));
  }

  prueba::BaseDocumentos base;
  std::vector<long> refs;
};

std::vector<bool> Marcas(ModeloMailing& m) {
  std::vector<bool> r;
  for (std::size_t i = 0; i < m.Contar(); ++i) {
    FilaMailing f;
    EXPECT_TRUE(m.Fila(i, f)) << i;
    r.push_back(f.seleccionada);
  }
  return r;
}

}  // namespace

// One row per client in the table's order, all marked: street and floor
// (an empty floor leaves its blank), name, the total as the program writes
// amounts (a negative one with its sign) and the e-mail as stored.
TEST_F(Mailing, FilasYMarcas) {
  CInmuebleSet clientes(base.Db(), wxString());
  ModeloMailing m;
  wxString error;
  ASSERT_TRUE(m.Cargar(clientes, error));
  ASSERT_EQ(m.Contar(), 4u);
  FilaMailing ana, luis;
  ASSERT_TRUE(m.Fila(0, ana));
  ASSERT_TRUE(m.Fila(1, luis));
  EXPECT_FALSE(m.Fila(4, luis));
  EXPECT_EQ(ana.ref, refs[0]);
  EXPECT_EQ(ana.direccion, U("Mayor 3 2º"));
  EXPECT_EQ(ana.nombre, "Ana");
  EXPECT_EQ(ana.importe, "1.234,50");
  EXPECT_EQ(luis.direccion, "Sol 1 ");
  EXPECT_EQ(luis.importe, "-100,00");
  EXPECT_EQ(luis.email, "   ");
  EXPECT_EQ(Marcas(m), (std::vector<bool>{true, true, true, true}));

  m.Ninguno();
  EXPECT_EQ(Marcas(m), (std::vector<bool>{false, false, false, false}));
  EXPECT_TRUE(m.RefsSeleccionadas().empty());
  m.Alternar(2);
  EXPECT_EQ(Marcas(m), (std::vector<bool>{false, false, true, false}));
  m.Invertir();
  EXPECT_EQ(Marcas(m), (std::vector<bool>{true, true, false, true}));
  EXPECT_EQ(m.RefsSeleccionadas(), (std::vector<long>{refs[0], refs[1], refs[3]}));
  m.Alternar(0);
  m.Alternar(0);
  m.Invertir();
  EXPECT_EQ(Marcas(m), (std::vector<bool>{false, false, true, false}));
  // Blanks alone are no address.
  m.ConEmail();
  EXPECT_EQ(Marcas(m), (std::vector<bool>{true, false, false, true}));
  EXPECT_EQ(m.RefsSeleccionadas(), (std::vector<long>{refs[0], refs[3]}));
  const std::vector<FilaMailing> conCorreo = m.MarcadasConCorreo();
  ASSERT_EQ(conCorreo.size(), 2u);
  EXPECT_EQ(conCorreo[1].nombre, "Pepe");
  EXPECT_EQ(conCorreo[1].email, "pepe en casa");
  EXPECT_TRUE(conCorreo[1].seleccionada);
  m.Alternar(3);
  EXPECT_EQ(m.MarcadasConCorreo().size(), 1u);
  m.Todos();
  EXPECT_EQ(m.RefsSeleccionadas(), refs);
  m.Alternar(99);  // no such row: nothing changes
  EXPECT_EQ(m.RefsSeleccionadas(), refs);
  EXPECT_TRUE(m.TomarErrores().empty());
}

// Many clients, read a page at a time: each row where it belongs, asked in
// any order, with its mark; a row that cannot be read is empty and its
// error handed over once.
TEST_F(Mailing, MuchasFilasLeidasPorPaginas) {
  base.Db()->BeginTrans();
  for (int i = 0; i < 700; ++i)
    base.Insertar("inmueble", {{"nom_arrendatario", wxString::Format("C%03d", i)}, {"email", i % 3 ? "" : "c@x.es"}});
  base.Db()->CommitTrans();
  CInmuebleSet clientes(base.Db(), wxString());
  ModeloMailing m;
  wxString error;
  ASSERT_TRUE(m.Cargar(clientes, error));
  ASSERT_EQ(m.Contar(), 704u);
  m.ConEmail();
  for (std::size_t i : {703u, 4u, 400u, 67u, 68u, 5u}) {
    FilaMailing f;
    ASSERT_TRUE(m.Fila(i, f)) << i;
    EXPECT_EQ(f.nombre, wxString::Format("C%03d", static_cast<int>(i - 4))) << i;
    EXPECT_EQ(f.seleccionada, (i - 4) % 3 == 0) << i;
  }
  EXPECT_EQ(m.RefsSeleccionadas().size(), 2u + 234u);  // Ana, Pepe and every third
  ASSERT_EQ(sqlite3_exec(base.Db()->Conexion(), "ALTER TABLE inmueble RENAME TO otra", nullptr, nullptr, nullptr),
            SQLITE_OK);
  FilaMailing f;
  EXPECT_FALSE(m.Fila(300, f));
  EXPECT_EQ(m.TomarErrores().size(), 1u);
  EXPECT_TRUE(m.TomarErrores().empty());
  EXPECT_THROW(m.ConEmail(), CDaoException);
  ASSERT_EQ(sqlite3_exec(base.Db()->Conexion(), "ALTER TABLE otra RENAME TO inmueble", nullptr, nullptr, nullptr),
            SQLITE_OK);
}

// The work table holds exactly the marked clients, in order, with every
// column; a failure changes nothing and says why.
TEST_F(Mailing, LaTablaDeTrabajoSeRehaceEnUnaTransaccion) {
  wxString error;
  ASSERT_TRUE(ReconstruirInformeInmueble(base.Db(), {refs[2], refs[0]}, error));
  EXPECT_EQ(base.Contar("informe_inmueble"), 2);
  {
    CInmuebleSet copia(base.Db(), "[informe_inmueble]");
    ASSERT_TRUE(copia.IsOpen());
    EXPECT_EQ(copia.m_nom_arrendatario, "Eva");
    copia.MoveNext();
    EXPECT_EQ(copia.m_nom_arrendatario, "Ana");
    EXPECT_EQ(copia.m_email, "ana@example.es");
    EXPECT_EQ(copia.m_renta, COleCurrency::DesdeDiezmilesimas(12345000));

    // While a set reads the table it cannot be made again.
    EXPECT_FALSE(ReconstruirInformeInmueble(base.Db(), refs, error));
    EXPECT_FALSE(error.empty());
  }
  EXPECT_EQ(base.Contar("informe_inmueble"), 2);
  EXPECT_EQ(base.Db()->NivelTransaccion(), 0);
  ASSERT_TRUE(ReconstruirInformeInmueble(base.Db(), {}, error));
  EXPECT_EQ(base.Contar("informe_inmueble"), 0);
}

TEST(CorreoMailing, DireccionesValidas) {
  const std::pair<const char*, const char*> casos[] = {
      {"ana@example.es", "ana@example.es"},
      {"  ana@example.es ", "ana@example.es"},
      {"ana.perez+recibos@correo.example.es", "ana.perez+recibos@correo.example.es"},
      // What a link would read as more than its address is percent-encoded.
      {"ana@example.es&body=x", "ana@example.es&body=x"},
      {"   ", ""},
      {"", ""},
      {"pepe en casa", ""},
      {"sin-arroba", ""},
      {"@example.es", ""},
      {"ana@", ""},
      {"ana@@example.es", ""},
      {"ana@example.es?cc=otro@example.es", ""},
      {"ana@example.es, luis@example.com", ""},
      {"ana@example.es;luis@example.es", ""},
      {"Ana <ana@example.es>", ""},
  };
  for (const auto& [entrada, esperada] : casos) EXPECT_EQ(DireccionCorreoEnlace(U(entrada)), U(esperada)) << entrada;
  EXPECT_FALSE(TieneDireccionCorreo(" \t "));
  EXPECT_TRUE(TieneDireccionCorreo(" x "));
}

// One link per marked row with an address: address, subject and body
// percent-encoded; blanks alone are no address; an address that is not one
// is reported instead of handed over.
TEST(CorreoMailing, EnlacesDeLasFilasMarcadas) {
  std::vector<FilaMailing> filas(5);
  filas[0].nombre = "Ana";
  filas[0].email = "ana@example.es";
  filas[1].nombre = "Luis";
  filas[1].email = "   ";
  filas[2].nombre = "Eva";
  filas[2].email = "eva@example.es";
  filas[2].seleccionada = false;
  filas[3].nombre = "Pepe";
  filas[3].email = "pepe en casa";
  filas[4].nombre = U("Íñigo");
  filas[4].email = " inigo@example.es&cc=x ";
  const EnlacesMailing e = CrearEnlacesMailing(filas, U("Recibo de € año"), "Hola, 50% pagado");
  EXPECT_EQ(e.enlaces,
            (std::vector<wxString>{
                "mailto:ana@example.es?subject=Recibo%20de%20%E2%82%AC%20a%C3%B1o&body=Hola%2C%2050%25%20pagado",
                "mailto:inigo@example.es%26cc%3Dx?subject=Recibo%20de%20%E2%82%AC%20a%C3%B1o&body=Hola%2C%2050%25%20pagado"}));
  EXPECT_EQ(e.rechazados, std::vector<wxString>{"Pepe: pepe en casa"});
  EXPECT_TRUE(CrearEnlacesMailing(filas, "", "").enlaces.size() == 2);
  EXPECT_EQ(CrearEnlacesMailing(filas, "", "").enlaces[0], "mailto:ana@example.es?subject=&body=");
}

// The subject and body boxes refuse what passes their limits; OK turns
// every character outside the allowed set into a blank.
TEST(CorreoMailing, AsuntoYTextoFiltrados) {
  REQUIERE_PANTALLA();
  CDlgEmailAsuntoBody dlg;
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(), ExpectGuion<CDlgEmailAsuntoBody>([](CDlgEmailAsuntoBody* d) {
    EXPECT_EQ(d->GetTitle(), "Asunto texto del email");
    EXPECT_EQ(d->Asunto()->GetValue(), "");
    Teclear(d->Asunto(), wxString('a', 29) + U("ñ!"));
    EXPECT_EQ(d->Asunto()->GetValue(), wxString('a', 29) + U("ñ"));
    Teclear(d->Cuerpo(), U("¿Pagó? 5€ & más: \"sí\" #1 @ ;") + wxString('x', 120));
    EXPECT_EQ(d->Cuerpo()->GetValue().length(), 100u);
    PulsarBoton(d, wxID_OK);
  }));
  EXPECT_EQ(r, wxID_OK);
  EXPECT_EQ(dlg.m_strAsunto, wxString('a', 29) + U("ñ"));
  EXPECT_EQ(dlg.m_strCuerpo, U(" Pagó  5€   más:  sí   1    ") + wxString('x', 72));

  CDlgEmailAsuntoBody cancelado;
  wxTEST_DIALOG(r = cancelado.DoModal(), ExpectGuion<CDlgEmailAsuntoBody>([](CDlgEmailAsuntoBody* d) {
    Teclear(d->Asunto(), "x");
    PulsarBoton(d, wxID_CANCEL);
  }));
  EXPECT_EQ(r, wxID_CANCEL);
  EXPECT_EQ(cancelado.m_strAsunto, "");
}

namespace {

// The lines a program of the test wrote, once there are `n` of them.
std::vector<std::string> EsperarLineas(const fs::path& fichero, std::size_t n) {
  std::vector<std::string> lineas;
  for (int i = 0; i < 100 && lineas.size() < n; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    lineas.clear();
    std::ifstream f(fichero);
    std::string l;
    while (std::getline(f, l)) lineas.push_back(l);
  }
  return lineas;
}

}  // namespace

// The whole mailing as a user does it: the list, the marks, "Ver" (which
// first asks for the template), "Imprimir" to PDF, and "Enviar Email".
TEST_F(Mailing, DialogoCompleto) {
  REQUIERE_PANTALLA();
  const fs::path carpeta = prueba::CarpetaTemporal();
  const fs::path plantilla = carpeta / "plantilla.rtf";
  {
    DocumentoTexto doc;
    Parrafo p;
    AnadirTexto(p, "Hola _Nombre_Cliente_", FormatoCaracter());
    doc.parrafos.push_back(p);
    wxString error;
    ASSERT_TRUE(GuardarFicheroRtf(W(plantilla), doc, error));
  }
  const fs::path pdf = carpeta / "mailing.pdf";
  const fs::path enlaces = carpeta / "enlaces.txt";
  const fs::path abridor = carpeta / "abrir.sh";
  {
    std::ofstream f(abridor);
    f << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << enlaces.string() << "'\n";
  }
  fs::permissions(abridor, fs::perms::owner_all);
  FijarProgramaAbrir(W(abridor));
  FormularioFichero formulario;

  CMailingDlg dlg(nullptr, base.Db());
  ImpresoraPdf impresora(pdf);
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CMailingDlg>([&](CMailingDlg* d) {
    EXPECT_EQ(d->FindWindow(wxID_CANCEL)->GetLabel(), "Cancelar");
    CListaMailing* lista = d->Lista();
    ASSERT_EQ(lista->GetItemCount(), 4);
    EXPECT_EQ(lista->GetItemText(0, 0), L"Sí");
    EXPECT_EQ(lista->GetItemText(0, 1), U("Mayor 3 2º"));
    EXPECT_EQ(lista->GetItemText(0, 2), "Ana");
    EXPECT_EQ(lista->GetItemText(1, 3), "-100,00");
    EXPECT_EQ(lista->GetItemText(0, 4), "ana@example.es");

    // "Ninguno", then the third row's mark and "Ver": the template is asked
    // for first; cancelled, nothing happens.
    PulsarBoton(d, IDC_MAILING_NINGUNO);
    EXPECT_EQ(lista->GetItemText(3, 0), "No");
    d->OnBnClickedFila(2);
    EXPECT_EQ(lista->GetItemText(2, 0), L"Sí");
    formulario.respuestas = {wxString()};
    PulsarBoton(d, IDC_MAILING_VER);
    EXPECT_TRUE(d->Plantilla().empty());

    formulario.respuestas = {W(plantilla)};
    PulsarBoton(d, IDC_MAILING_DOCUMENTO);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(d->FindWindow(IDC_MAILING_PLANTILLA))->GetValue(), W(plantilla));
    d->OnBnClickedFila(0);
    wxTEST_DIALOG(PulsarBoton(d, IDC_MAILING_VER), ExpectGuion<CDialogEditarMailing>([](CDialogEditarMailing* e) {
      EXPECT_EQ(e->Texto()->LeerDocumento().TextoPlano(), "Hola Ana\n\fHola Eva\n\f\n\n");
      EXPECT_TRUE(e->Fichero().empty());
      PulsarBoton(e, wxID_CANCEL);
    }));

    // "Invertir" and "Imprimir": the other two print, one page each, and
    // the editor closes by itself.
    PulsarBoton(d, IDC_MAILING_INVERTIR);
    PulsarBoton(d, IDC_MAILING_IMPRIMIR);
    EXPECT_EQ(prueba::PaginasPdf(pdf), 2);
    const std::string texto = prueba::PdfATexto(pdf);
    EXPECT_NE(texto.find("Hola Luis"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Hola Pepe"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("Hola Ana"), std::string::npos) << texto;

    // A work table that cannot be made again stops the letters with the
    // reason.
    {
      CInmuebleSet ocupada(base.Db(), "[informe_inmueble]");
      wxString motivo;
      wxTEST_DIALOG(PulsarBoton(d, IDC_MAILING_VER), ExpectErrorBase(&motivo));
      EXPECT_FALSE(motivo.empty());
    }

    // "Seleccionar con email" and "Enviar Email": one message per address;
    // an address that is not one is told.
    PulsarBoton(d, IDC_MAILING_CON_EMAIL);
    EXPECT_EQ(lista->GetItemText(1, 0), "No");
    EXPECT_EQ(lista->GetItemText(3, 0), L"Sí");
    wxString aviso;
    wxTEST_DIALOG(PulsarBoton(d, IDC_MAILING_ENVIAR_EMAIL),
                  ExpectGuion<CDlgEmailAsuntoBody>([](CDlgEmailAsuntoBody* e) {
                    Teclear(e->Asunto(), "Recibo");
                    Teclear(e->Cuerpo(), U("Pagado & gracias"));
                    PulsarBoton(e, wxID_OK);
                  }),
                  ExpectErrorBase(&aviso));
    EXPECT_EQ(aviso, U("No se ha preparado el correo de estos clientes porque su dirección de correo no es "
                       "válida:\nPepe: pepe en casa"));
    PulsarBoton(d, wxID_CANCEL);
  }));
  FijarProgramaAbrir(wxString());
  EXPECT_EQ(EsperarLineas(enlaces, 1),
            std::vector<std::string>{"mailto:ana@example.es?subject=Recibo&body=Pagado%20%20%20gracias"});
  EXPECT_EQ(prueba::Valor(*base.Db(), "SELECT count(*) FROM informe_inmueble").ComoLong(), 2);
}
