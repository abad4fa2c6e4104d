// The document's commands: what each checks, shows and runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "merovan_base_prueba.h"
#include "entorno_prueba.h"
#include "merovan_doc_prueba.h"
#include "platform/registro.h"
#include "platform/shell.h"
#include "precondiciones_prueba.h"
#include "valores_prueba.h"

namespace fs = std::filesystem;
using base_prueba::Contenido;

using prueba::kSinBase;
using prueba::kSinCliente;
using prueba::kSinEmisor;
using prueba::kSinRecibo;
using prueba::W;

// Each command on a file that holds some of the data: which message comes,
// which dialog runs, which notice shows.
TEST(Comandos, ComprobacionesYDialogos) {
  using Orden = std::function<void(CMerovanDoc&)>;
  struct Caso {
    const char* nombre;
    Orden orden;
    int contenido;  // -1 no file; else 0 empty, 1 issuer, 2 issuer + client, 3 + receipt
    const char* mensaje;
    const char* dialogo;
    std::vector<int> avisos;
  };
  const Caso casos[] = {
      {"clientes sin base", &CMerovanDoc::MostrarClientes, -1, kSinBase, nullptr, {}},
      {"clientes sin emisor", &CMerovanDoc::MostrarClientes, 0, kSinEmisor, nullptr, {}},
      {"clientes sin clientes", &CMerovanDoc::MostrarClientes, 1, nullptr, "CClienteDlg", {}},
      {"datos sin base", &CMerovanDoc::MostrarDatosEmisor, -1, "No hay base abierta", nullptr, {}},
      {"datos", &CMerovanDoc::MostrarDatosEmisor, 0, nullptr, "CPropietarioDlg", {}},
      {"listados sin cliente", &CMerovanDoc::MostrarListados, 1, kSinCliente, nullptr, {}},
      {"listados", &CMerovanDoc::MostrarListados, 2, nullptr, "CSelectTipoInformeDlg", {}},
      {"facturacion sin cliente", &CMerovanDoc::MostrarFacturaciones, 1, kSinCliente, nullptr, {}},
      {"facturacion", &CMerovanDoc::MostrarFacturaciones, 2, nullptr, "CFacturacionesDlg", {}},
      {"exportacion sin recibo", &CMerovanDoc::MostrarExportacionFacturacion, 2, kSinRecibo, nullptr, {}},
      {"exportacion", &CMerovanDoc::MostrarExportacionFacturacion, 3, nullptr, "CExportacionFacturacion", {}},
      {"mailing sin cliente", &CMerovanDoc::MostrarMailing, 1, kSinCliente, nullptr, {}},
      {"mailing", &CMerovanDoc::MostrarMailing, 2, nullptr, "CMailingDlg", {19}},
      {"documentos sin base", &CMerovanDoc::MostrarDocumentos, -1,
       "No hay una base abierta.\n\rPrimero pulse en el menú Archivo / Nuevo o Abrir.", nullptr, {20}},
      {"documentos", &CMerovanDoc::MostrarDocumentos, 0, nullptr, "CDialogEditarMailing", {20}},
      {"buscar sin cliente", &CMerovanDoc::BuscarClientes, 1, kSinCliente, nullptr, {}},
      {"buscar", &CMerovanDoc::BuscarClientes, 2, nullptr, "CBuscarInmuebleDlg", {}},
      {"cobros sin recibo", &CMerovanDoc::MostrarCobros, 2, kSinRecibo, nullptr, {}},
      {"cobros", &CMerovanDoc::MostrarCobros, 3, nullptr, "CCobrosDlg", {}},
      {"imagenes sin base", &CMerovanDoc::MostrarImagenes, -1, nullptr, nullptr, {}},
      {"imagenes", &CMerovanDoc::MostrarImagenes, 0, nullptr, "CDlgImagen", {}},
      {"tipo recibo sin base", &CMerovanDoc::MostrarTextoCuadroRecibo, -1, nullptr, nullptr, {}},
      {"tipo recibo", &CMerovanDoc::MostrarTextoCuadroRecibo, 0, nullptr, "CTextoCuadroReciboFactura", {}},
      {"actualizaciones sin base", &CMerovanDoc::MostrarActualizaciones, -1, nullptr, nullptr, {}},
      {"actualizaciones", &CMerovanDoc::MostrarActualizaciones, 0, nullptr, "CDlgActualizaciones", {}},
      {"vencimiento sin recibo", &CMerovanDoc::MostrarVencimientoRecibos, 2, kSinRecibo, nullptr, {}},
      {"vencimiento", &CMerovanDoc::MostrarVencimientoRecibos, 3, nullptr, "CDlgVencimientoRecibos", {}},
      {"diseno sin base", &CMerovanDoc::MostrarDisenoRecibo, -1, nullptr, "CDisenoReciboDlg", {}},
      {"herramientas sin base", &CMerovanDoc::MostrarHerramientasNifCcc, -1, nullptr, "CHerramientasDlg", {}},
      {"recibo manual sin base", &CMerovanDoc::MostrarReciboManual, -1, nullptr, "CDlgRecibo", {}},
      {"moneda sin base", &CMerovanDoc::MostrarMoneda, -1, nullptr, "CConfigMonedaDlg", {}},
      {"impuestos sin base", &CMerovanDoc::MostrarImpuestos, -1, nullptr, "CImpuestosDlg3", {}},
      {"calculadora sin base", &CMerovanDoc::MostrarCalculadora, -1, nullptr, "CCalculadoraDlg", {}},
  };
  const Contenido contenidos[] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}, {1, 1, 1, 0}};
  std::vector<fs::path> ficheros;
  for (int i = 0; i < 4; ++i) {
    ficheros.push_back(prueba::CarpetaTemporal() / ("c" + std::to_string(i) + ".lmb"));
    base_prueba::Crear(ficheros.back(), contenidos[i]);
  }
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    DocPrueba doc;
    if (c.contenido >= 0) {
      // Opened straight on the database, past the issuer sequence, so that a
      // file without issuer stays open.
      doc.m_pBaseDatos->Open(W(ficheros[c.contenido]));
      doc.m_strFichero = W(ficheros[c.contenido]);
    }
    c.orden(doc);
    EXPECT_EQ(doc.mensajes, c.mensaje ? std::vector<wxString>{wxString::FromUTF8(c.mensaje)}
                                      : std::vector<wxString>{});
    EXPECT_EQ(doc.dialogos, c.dialogo ? std::vector<std::string>{c.dialogo} : std::vector<std::string>{});
    EXPECT_EQ(doc.avisos, c.avisos);
  }
}

TEST(Comandos, LaFichaDeClientePideLaBusqueda) {
  const fs::path f = prueba::CarpetaTemporal() / "clientes.lmb";
  base_prueba::Crear(f, Contenido{1, 2, 0, 0});
  DocPrueba doc;
  ASSERT_TRUE(doc.OnOpenDocument(W(f)));
  doc.busquedaDesdeCliente = true;
  doc.MostrarClientes();
  EXPECT_EQ(doc.dialogos, (std::vector<std::string>{"CClienteDlg", "CBuscarInmuebleDlg"}));
  doc.Olvidar();
  doc.busquedaDesdeCliente = false;
  doc.MostrarClientes();
  EXPECT_EQ(doc.dialogos, std::vector<std::string>{"CClienteDlg"});
}

TEST(Comandos, SufijoSoloConAceptar) {
  DocPrueba doc;
  EscribirRegistroEntero("Recibo", "iSufijo", 25);
  doc.sufijoElegido = -1;  // cancelled
  doc.MostrarSufijoRecibo();
  EXPECT_EQ(LeerRegistroEntero("Recibo", "iSufijo", 1), 25);
  doc.sufijoElegido = 0;
  doc.MostrarSufijoRecibo();
  EXPECT_EQ(LeerRegistroEntero("Recibo", "iSufijo", 1), 0);
}

TEST(Comandos, TamanoDeLetra) {
  DocPrueba doc;
  struct Caso {
    void (CMerovanDoc::*orden)();
    int valor;
  };
  for (const Caso& c : {Caso{&CMerovanDoc::PonerLetraGrande, 12}, Caso{&CMerovanDoc::PonerLetraPequena, 7},
                        Caso{&CMerovanDoc::PonerLetraNormal, 10}}) {
    (doc.*c.orden)();
    EXPECT_EQ(LeerRegistroEntero("Contrato", "AltoLetra", 0), c.valor);
  }
}

// The tutorial is looked for in the program's own folder by full path; a
// missing one is said plainly, without a path of the build folder, pointing
// to the manual. The manual's book shows in the help viewer; only when the
// viewer cannot read it is the PDF handed to the desktop, with what to say
// when no program opens it. (The manual always lies there: the build writes
// it beside the programs.)
TEST(Comandos, ManualYTutorial) {
  const fs::path programa = fs::read_symlink("/proc/self/exe").parent_path();
  const fs::path ruta = programa / "tutorial.wmv";
  ASSERT_FALSE(fs::exists(ruta)) << "the test build folder must not hold the tutorial";
  DocPrueba doc;
  doc.AbrirVideoTutorial();
  ASSERT_EQ(doc.mensajes.size(), 1u);
  EXPECT_EQ(doc.mensajes[0], MensajeSinVideoTutorial());
  EXPECT_TRUE(doc.mensajes[0].StartsWith(wxString::FromUTF8("El programa no tiene vídeo tutorial.")));
  EXPECT_TRUE(doc.mensajes[0].Contains("Ayuda / Manual"));
  EXPECT_FALSE(doc.mensajes[0].Contains(W(programa)));
  EXPECT_TRUE(doc.shell.empty());

  base_prueba::EscribirBytes(ruta, "x");
  doc.Olvidar();
  doc.AbrirVideoTutorial();
  fs::remove(ruta);
  EXPECT_TRUE(doc.mensajes.empty());
  EXPECT_EQ(doc.shell, std::vector<wxString>{W(ruta)});

  doc.Olvidar();
  doc.AbrirManual();
  EXPECT_TRUE(doc.mensajes.empty());
  EXPECT_EQ(doc.librosAyuda, std::vector<wxString>{W(programa / "manual.htb")});
  EXPECT_TRUE(doc.shell.empty());

  doc.Olvidar();
  doc.libroLegible = false;
  doc.AbrirManual();
  EXPECT_TRUE(doc.mensajes.empty());
  EXPECT_EQ(doc.shell, std::vector<wxString>{W(programa / "manual.pdf")});
  EXPECT_EQ(doc.sinPrograma, std::vector<wxString>{MensajeManualSinPrograma(W(programa / "manual.pdf"))});
}

// The globe button hands the program's page to the desktop, with what to say
// when no program opens it: the address.
TEST(Comandos, PaginaDelPrograma) {
  DocPrueba doc;
  doc.AbrirPaginaPrograma();
  EXPECT_EQ(doc.shell, std::vector<wxString>{"https://www.example.com/brindel"});
  ASSERT_EQ(doc.sinPrograma.size(), 1u);
  EXPECT_EQ(doc.sinPrograma[0], MensajePaginaSinPrograma("https://www.example.com/brindel"));
  EXPECT_TRUE(doc.sinPrograma[0].EndsWith("\nhttps://www.example.com/brindel"));
}

// "Soporte Técnico por Correo" hands the mail link to the desktop with what
// to say when no mail program opens it: the support address as configured,
// plain, to write to from elsewhere (not the link, which no one can type).
TEST(Comandos, CorreoDeSoporteSinProgramaDaLaDireccion) {
  for (const char* direccion : {"", "ayuda@example.org"}) {
    SCOPED_TRACE(direccion);
    if (*direccion) EscribirRegistroCadena("Fabricante", "CorreoSoporte", direccion);
    const wxString esperada = *direccion ? direccion : "soporte@example.com";
    DocPrueba doc;
    doc.EnviarCorreoSoporte();
    ASSERT_EQ(doc.shell.size(), 1u);
    EXPECT_TRUE(doc.shell[0].StartsWith("mailto:" + esperada + "?"));
    ASSERT_EQ(doc.sinPrograma.size(), 1u);
    EXPECT_EQ(doc.sinPrograma[0], MensajeCorreoSinPrograma(esperada));
    EXPECT_TRUE(
        doc.sinPrograma[0].StartsWith(wxString::FromUTF8("No se ha encontrado ningún programa de correo")));
    EXPECT_TRUE(doc.sinPrograma[0].EndsWith("\n" + esperada));
    EXPECT_FALSE(doc.sinPrograma[0].Contains("mailto:"));
  }
}

TEST(Comandos, CorreoDeSoporteCodificado) {
  DocPrueba doc;
  doc.EnviarCorreoSoporte();
  ASSERT_EQ(doc.shell.size(), 1u);
  EXPECT_EQ(doc.shell[0],
            "mailto:soporte@example.com?subject=Soporte%20Programa%20Lumbra&body=Escriba%20aqu%C3%AD%20su%20duda");
  EXPECT_FALSE(doc.shell[0].Contains(" "));

  EscribirRegistroCadena("Fabricante", "CorreoSoporte", "ayuda@example.org");
  doc.Olvidar();
  doc.EnviarCorreoSoporte();
  ASSERT_EQ(doc.shell.size(), 1u);
  EXPECT_TRUE(doc.shell[0].StartsWith("mailto:ayuda@example.org?subject=Soporte%20Programa%20Lumbra"));
}
