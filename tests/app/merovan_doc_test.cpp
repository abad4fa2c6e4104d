// The document's file logic on real database files: start-up naming, opens
// of good and bad files, the first-issuer sequence, save as, backup and
// restore.
#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "merovan_base_prueba.h"
#include "common/ficheros.h"
#include "consulta_prueba.h"
#include "db/sql.h"
#include "entorno_prueba.h"
#include "merovan_doc_prueba.h"
#include "intro_en_caja.h"
#include "prueba_dlg.h"
#include "sin_privilegios.h"
#include "platform/registro.h"
#include "tests/billing_logica/fichero_remesa_prueba.h"
#include "valores_prueba.h"

namespace fs = std::filesystem;
using base_prueba::Contenido;

namespace {

using prueba::W;

fs::path Carpeta() { return prueba::CarpetaTemporal(); }

const char* const kAviso = "Aviso: Abra o Cree un archivo";
const char* const kMensajeEmisor =
    "Vamos a crear un archivo nuevo.\n\rPrimero debe introducir los datos de la persona o "
    "empresa emisora de los recibos o facturas.";

}  // namespace

TEST(NombrePorDefecto, PrimerNombreLibre) {
  struct Caso {
    std::vector<std::string> ocupados;
    std::string esperado;
  };
  const Caso casos[] = {
      {{}, "Norvessa.lmb"},
      {{"Norvessa.lmb"}, "Norvessa_0.lmb"},
      {{"Norvessa.lmb", "Norvessa_0.lmb"}, "Norvessa_1.lmb"},
      {{"Norvessa.lmb", "Norvessa_0.lmb", "Norvessa_1.lmb", "Norvessa_2.lmb"}, "Norvessa_3.lmb"},
      // A gap is not filled before the plain name is taken.
      {{"Norvessa_0.lmb"}, "Norvessa.lmb"},
  };
  int n = 0;
  for (const Caso& c : casos) {
    const fs::path carpeta = Carpeta() / ("caso" + std::to_string(n++));
    fs::create_directories(carpeta);
    for (const auto& o : c.ocupados) base_prueba::EscribirBytes(carpeta / o, "x");
    EXPECT_EQ(ObtenerNombrePorDefecto(W(carpeta)).utf8_string(), (carpeta / c.esperado).string());
  }
  // A folder of that name takes the name too.
  const fs::path carpeta = Carpeta() / "con_carpeta";
  fs::create_directories(carpeta / "Norvessa.lmb");
  EXPECT_EQ(ObtenerNombrePorDefecto(W(carpeta)).utf8_string(), (carpeta / "Norvessa_0.lmb").string());
}

TEST(AbrirAlInicio, SinUltimoCreaElFicheroPorDefectoYPideElEmisor) {
  DocPrueba doc;
  doc.AbrirAlInicio();
  const fs::path esperado = fs::path(ObtenerCarpetaDatos(wxString()).utf8_string()) / "Norvessa.lmb";
  ASSERT_TRUE(fs::exists(esperado));
  EXPECT_EQ(doc.m_strFichero.utf8_string(), esperado.string());
  EXPECT_TRUE(doc.HayBaseAbierta());
  EXPECT_EQ(doc.m_strEstado.utf8_string(), "Fichero: " + esperado.string());
  EXPECT_EQ(LeerRegistroCadena("Archivos recientes", "Ultimo", "").utf8_string(), esperado.string());
  ASSERT_EQ(doc.mensajes.size(), 1u);
  EXPECT_EQ(doc.mensajes[0], wxString::FromUTF8(kMensajeEmisor));
  EXPECT_EQ(doc.dialogos, (std::vector<std::string>{"CPropietarioDlg", "CClienteDlg"}));
  EXPECT_EQ(base_prueba::Filas(esperado, "propietario"), 1);
  EXPECT_EQ(base_prueba::Filas(esperado, "conceptos_recibos"), 5);
}

TEST(AbrirAlInicio, UltimoBorradoYNombreOcupadoDanNorvessa0) {
  const fs::path datos(ObtenerCarpetaDatos(wxString()).utf8_string());
  fs::create_directories(datos);
  base_prueba::EscribirBytes(datos / "Norvessa.lmb", "ocupado");
  EscribirRegistroCadena("Archivos recientes", "Ultimo", W(Carpeta() / "borrado.lmb"));
  DocPrueba doc;
  doc.AbrirAlInicio();
  EXPECT_EQ(doc.m_strFichero.utf8_string(), (datos / "Norvessa_0.lmb").string());
  EXPECT_TRUE(doc.HayBaseAbierta());
  EXPECT_EQ(prueba::LeerFicheroBinario(datos / "Norvessa.lmb"), "ocupado");
}

TEST(AbrirAlInicio, AbreElUltimoFichero) {
  const fs::path f = Carpeta() / "negocio.lmb";
  base_prueba::Crear(f, Contenido{1, 2, 0, 0});
  EscribirRegistroCadena("Archivos recientes", "Ultimo", W(f));
  DocPrueba doc;
  doc.AbrirAlInicio();
  EXPECT_TRUE(doc.HayBaseAbierta());
  EXPECT_EQ(doc.m_strFichero, W(f));
  EXPECT_TRUE(doc.mensajes.empty());
  EXPECT_TRUE(doc.dialogos.empty());
  EXPECT_FALSE(fs::exists(fs::path(ObtenerCarpetaDatos(wxString()).utf8_string()) / "Norvessa.lmb"));
}

// An issuer form left without an issuer is offered again, with the message
// before it, until the file has its issuer; then the client form follows.
TEST(PrimerEmisor, SalirDelFormularioVuelveAPedirElEmisor) {
  const fs::path f = Carpeta() / "nuevo.lmb";
  base_prueba::Crear(f);
  DocPrueba doc;
  doc.cancelacionesEmisor = 2;
  EXPECT_TRUE(doc.OnOpenDocument(W(f)));
  EXPECT_EQ(doc.dialogos, (std::vector<std::string>{"CPropietarioDlg", "CPropietarioDlg",
                                                    "CPropietarioDlg", "CClienteDlg"}));
  EXPECT_EQ(doc.mensajes, std::vector<wxString>(3, wxString::FromUTF8(kMensajeEmisor)));
  EXPECT_TRUE(doc.HayBaseAbierta());
  EXPECT_EQ(doc.m_strEstado, "Fichero: " + W(f));
  EXPECT_EQ(base_prueba::Filas(f, "propietario"), 1);
}

// A form that cannot read the issuer table ends the sequence: asking again
// could never give the file its issuer. The file stays open.
class DocSinTablaEmisor : public DocPrueba {
 public:
  int EjecutarPropietarioDlg() override {
    dialogos.push_back("CPropietarioDlg");
    return wxID_ABORT;
  }
};

TEST(PrimerEmisor, UnFormularioQueNoPuedeLeerLaTablaNoSeRepite) {
  const fs::path f = Carpeta() / "sin_lectura.lmb";
  base_prueba::Crear(f);
  DocSinTablaEmisor doc;
  EXPECT_TRUE(doc.OnOpenDocument(W(f)));
  EXPECT_EQ(doc.dialogos, std::vector<std::string>{"CPropietarioDlg"});
  EXPECT_EQ(doc.mensajes, (std::vector<wxString>{wxString::FromUTF8(kMensajeEmisor),
                                                 "No es posible encontrar datos."}));
  EXPECT_TRUE(doc.HayBaseAbierta());
}

TEST(PrimerEmisor, ConEmisorNoSeMuestraNingunFormulario) {
  const fs::path f = Carpeta() / "con_emisor.lmb";
  base_prueba::Crear(f, Contenido{1, 0, 0, 0});
  DocPrueba doc;
  EXPECT_TRUE(doc.OnOpenDocument(W(f)));
  EXPECT_TRUE(doc.dialogos.empty());
  EXPECT_TRUE(doc.mensajes.empty());
}

TEST(PrimerEmisor, BusquedaPedidaDesdeLaFichaDeCliente) {
  const fs::path f = Carpeta() / "busqueda.lmb";
  base_prueba::Crear(f);
  DocPrueba doc;
  doc.busquedaDesdeCliente = true;
  EXPECT_TRUE(doc.OnOpenDocument(W(f)));
  // The search needs a client: the level-4 message stops it.
  EXPECT_EQ(doc.dialogos, (std::vector<std::string>{"CPropietarioDlg", "CClienteDlg"}));
  ASSERT_EQ(doc.mensajes.size(), 2u);
  EXPECT_EQ(doc.mensajes[1], "Es necesario que introduzca primero un cliente");
}

// Good, older-layout, old-engine and garbage files.
TEST(AbrirDocumento, FicherosBuenosYMalos) {
  const fs::path bueno = Carpeta() / "bueno.lmb";
  base_prueba::Crear(bueno, Contenido{1, 3, 2, 0});

  const fs::path antiguo = Carpeta() / "antiguo.lmb";
  base_prueba::Crear(antiguo, Contenido{1, 1, 0, 0});
  // An older version made it: no stamp of its layout.
  ASSERT_TRUE(base_prueba::Sql(antiguo,
                               "PRAGMA user_version=0;"
                               "ALTER TABLE propietario DROP COLUMN bempresa;"
                               "ALTER TABLE recibo DROP COLUMN is_recibo_seleccionado;"
                               "DROP TABLE imagen;"));
  ASSERT_FALSE(base_prueba::TieneColumna(antiguo, "propietario", "bempresa"));

  const fs::path jet = Carpeta() / "jet.lmb";
  base_prueba::EscribirBytes(jet, base_prueba::CabeceraJet());
  const fs::path basura = Carpeta() / "basura.lmb";
  base_prueba::EscribirBytes(basura, "esto no es una base de datos\n");
  const fs::path vacio = Carpeta() / "vacio.lmb";
  base_prueba::EscribirBytes(vacio, "");
  const fs::path falta = Carpeta() / "no_existe.lmb";

  struct Caso {
    fs::path ruta;
    bool abre;
  };
  for (const Caso& c : {Caso{bueno, true}, Caso{antiguo, true}, Caso{jet, false},
                        Caso{basura, false}, Caso{vacio, false}, Caso{falta, false}}) {
    SCOPED_TRACE(c.ruta.filename().string());
    const std::string antes = prueba::LeerFicheroBinario(c.ruta);
    DocPrueba doc;
    EXPECT_EQ(doc.OnOpenDocument(W(c.ruta)), c.abre);
    EXPECT_EQ(doc.HayBaseAbierta(), c.abre);
    EXPECT_EQ(doc.m_strFichero, W(c.ruta));  // kept even when the open fails
    if (c.abre) {
      EXPECT_EQ(doc.m_strEstado, "Fichero: " + W(c.ruta));
      EXPECT_TRUE(doc.mensajes.empty());
    } else {
      EXPECT_EQ(doc.m_strEstado, kAviso);
      ASSERT_EQ(doc.mensajes.size(), 1u);
      EXPECT_FALSE(doc.mensajes[0].empty());
      // A file that is not ours is never written.
      EXPECT_EQ(prueba::LeerFicheroBinario(c.ruta), antes);
      EXPECT_EQ(fs::exists(c.ruta), c.ruta != falta);
    }
  }
  // The older file got the current layout and kept its rows.
  EXPECT_TRUE(base_prueba::TieneColumna(antiguo, "propietario", "bempresa"));
  EXPECT_TRUE(base_prueba::TieneColumna(antiguo, "recibo", "is_recibo_seleccionado"));
  EXPECT_GE(base_prueba::Filas(antiguo, "imagen"), 0);
  EXPECT_EQ(base_prueba::Filas(antiguo, "inmueble"), 1);
}

TEST(CerrarDocumento, GuardaElUltimoYVaciaLaRuta) {
  const fs::path f = Carpeta() / "cerrar.lmb";
  base_prueba::Crear(f, Contenido{1, 0, 0, 0});
  DocPrueba doc;
  ASSERT_TRUE(doc.OnOpenDocument(W(f)));
  EXPECT_TRUE(doc.OnCloseDocument());
  EXPECT_FALSE(doc.HayBaseAbierta());
  EXPECT_TRUE(doc.m_strFichero.empty());
  EXPECT_EQ(doc.m_strEstado, "No hay archivo abierto");
  EXPECT_EQ(LeerRegistroCadena("Archivos recientes", "Ultimo", ""), W(f));

  // With no file nothing is stored.
  EscribirRegistroCadena("Archivos recientes", "Ultimo", "antes");
  DocPrueba otro;
  EXPECT_TRUE(otro.OnCloseDocument());
  EXPECT_EQ(LeerRegistroCadena("Archivos recientes", "Ultimo", ""), "antes");
}

TEST(NuevoArchivo, ReemplazaElFicheroElegido) {
  const fs::path f = Carpeta() / "viejo.lmb";
  base_prueba::Crear(f, Contenido{1, 4, 0, 0});
  DocPrueba doc;
  doc.NuevoArchivo(W(f));
  EXPECT_TRUE(doc.HayBaseAbierta());
  EXPECT_EQ(doc.m_strEstado, "Fichero: " + W(f));
  EXPECT_EQ(base_prueba::Filas(f, "inmueble"), 0);
  EXPECT_EQ(base_prueba::Filas(f, "propietario"), 1);  // the one the issuer form stored
  EXPECT_EQ(LeerRegistroCadena("Archivos recientes", "Ultimo", ""), W(f));
}

TEST(GuardarComo, SobreSiMismoFallaSinTocarLosDatos) {
  const fs::path f = Carpeta() / "propio.lmb";
  base_prueba::Crear(f, Contenido{1, 3, 2, 0});
  DocPrueba doc;
  ASSERT_TRUE(doc.OnOpenDocument(W(f)));
  doc.GuardarComo(W(f));
  EXPECT_EQ(doc.mensajes, std::vector<wxString>{"Error al guardar"});
  EXPECT_TRUE(doc.HayBaseAbierta());
  EXPECT_EQ(doc.m_strFichero, W(f));
  EXPECT_EQ(base_prueba::Filas(f, "inmueble"), 3);
  EXPECT_EQ(base_prueba::Filas(f, "recibo"), 2);
}

TEST(GuardarComo, ElDocumentoPasaALaCopia) {
  const fs::path f = Carpeta() / "origen.lmb";
  const fs::path copia = Carpeta() / "sub" / "copia.lmb";
  fs::create_directories(copia.parent_path());
  base_prueba::EscribirBytes(copia, "lo que hubiera");
  base_prueba::Crear(f, Contenido{1, 3, 2, 0});
  DocPrueba doc;
  ASSERT_TRUE(doc.OnOpenDocument(W(f)));
  doc.GuardarComo(W(copia));
  EXPECT_TRUE(doc.mensajes.empty());
  EXPECT_TRUE(doc.HayBaseAbierta());
  EXPECT_EQ(doc.m_strFichero, W(copia));
  EXPECT_EQ(doc.m_strEstado, "Fichero: " + W(copia));
  EXPECT_EQ(base_prueba::Filas(copia, "inmueble"), 3);
  EXPECT_EQ(base_prueba::Filas(copia, "recibo"), 2);
  EXPECT_EQ(base_prueba::Filas(f, "inmueble"), 3);
  // Only the copy takes later changes.
  doc.m_pBaseDatos->Execute("DELETE FROM inmueble");
  EXPECT_EQ(base_prueba::Filas(copia, "inmueble"), 0);
  EXPECT_EQ(base_prueba::Filas(f, "inmueble"), 3);
  // No temporary file is left behind.
  for (const auto& e : fs::directory_iterator(copia.parent_path()))
    EXPECT_EQ(e.path().filename(), "copia.lmb");
}

TEST(GuardarComo, SinBaseAbiertaMuestraElNivel1) {
  DocPrueba doc;
  doc.GuardarComo(W(Carpeta() / "x.lmb"));
  EXPECT_EQ(doc.mensajes, std::vector<wxString>{"No hay base abierta: pulse Archivo / Nuevo o Abrir."});
  EXPECT_FALSE(fs::exists(Carpeta() / "x.lmb"));
}

TEST(GuardarComo, CarpetaInexistenteReabreElFichero) {
  const fs::path f = Carpeta() / "queda.lmb";
  base_prueba::Crear(f, Contenido{1, 1, 0, 0});
  DocPrueba doc;
  ASSERT_TRUE(doc.OnOpenDocument(W(f)));
  doc.GuardarComo(W(Carpeta() / "no" / "hay" / "copia.lmb"));
  ASSERT_EQ(doc.mensajes.size(), 1u);
  EXPECT_TRUE(doc.mensajes[0].StartsWith("Error al guardar"));
  EXPECT_TRUE(doc.HayBaseAbierta());
  EXPECT_EQ(doc.m_strFichero, W(f));
}

// Backup, change, restore: the data are those of the backup, the document
// is on its own file again, opened the normal way.
TEST(CopiaSeguridad, IdaYVueltaConservaLosDatos) {
  const fs::path f = Carpeta() / "trabajo.lmb";
  const fs::path copia = Carpeta() / "copia.lmb";
  base_prueba::Crear(f, Contenido{1, 3, 2, 0});
  DocPrueba doc;
  ASSERT_TRUE(doc.OnOpenDocument(W(f)));

  doc.CrearCopiaSeguridad(W(copia));
  EXPECT_EQ(doc.mensajes, std::vector<wxString>{wxString::FromUTF8("Copia de seguridad guardada en «") + W(copia) + wxString::FromUTF8("».")});
  EXPECT_TRUE(doc.HayBaseAbierta());
  EXPECT_EQ(doc.m_strFichero, W(f));
  EXPECT_EQ(doc.m_strEstado, "Fichero: " + W(f));
  EXPECT_EQ(base_prueba::Filas(copia, "inmueble"), 3);

  doc.m_pBaseDatos->Execute("DELETE FROM inmueble");
  doc.m_pBaseDatos->Execute("DELETE FROM recibo");
  doc.m_pBaseDatos->Execute("INSERT INTO inmueble (nom_arrendatario, nom_cliente) VALUES ('N', 'N')");
  ASSERT_EQ(base_prueba::Filas(f, "inmueble"), 1);

  doc.Olvidar();
  doc.respuestas = {wxYES};
  doc.ficheros = {W(copia)};
  doc.RestaurarCopiaSeguridad();
  ASSERT_EQ(doc.mensajes.size(), 2u);  // the question, then what was done
  EXPECT_TRUE(doc.mensajes[0].StartsWith("Si importa o restaura una copia de seguridad, "));
  // A question whose Yes overwrites the data has No as its default answer.
  EXPECT_EQ(doc.estilos[0] & (wxYES_NO | wxNO_DEFAULT), wxYES_NO | wxNO_DEFAULT);
  EXPECT_EQ(doc.mensajes[1], wxString::FromUTF8("Copia de seguridad «") + W(copia) + wxString::FromUTF8("» restaurada."));
  EXPECT_TRUE(doc.HayBaseAbierta());
  EXPECT_EQ(doc.m_strFichero, W(f));
  EXPECT_EQ(doc.m_strEstado, "Fichero: " + W(f));
  EXPECT_EQ(base_prueba::Filas(f, "inmueble"), 3);
  EXPECT_EQ(base_prueba::Filas(f, "recibo"), 2);
  EXPECT_EQ(base_prueba::Filas(copia, "inmueble"), 3);  // the backup is untouched
  EXPECT_TRUE(doc.dialogos.empty());                    // it has an issuer
}

TEST(CopiaSeguridad, RestaurarUnFicheroAjenoNoTocaNada) {
  const fs::path f = Carpeta() / "trabajo.lmb";
  base_prueba::Crear(f, Contenido{1, 2, 0, 0});
  const fs::path jet = Carpeta() / "jet.lmb";
  base_prueba::EscribirBytes(jet, base_prueba::CabeceraJet());
  const fs::path basura = Carpeta() / "basura.lmb";
  base_prueba::EscribirBytes(basura, std::string(3000, 'z'));
  for (const fs::path& mala : {jet, basura}) {
    SCOPED_TRACE(mala.filename().string());
    const std::string antes = prueba::LeerFicheroBinario(f);
    DocPrueba doc;
    ASSERT_TRUE(doc.OnOpenDocument(W(f)));
    doc.ImportarCopiaSeguridad(W(mala));
    ASSERT_EQ(doc.mensajes.size(), 1u);
    EXPECT_FALSE(doc.mensajes[0].empty());
    EXPECT_TRUE(doc.HayBaseAbierta());
    EXPECT_EQ(doc.m_strFichero, W(f));
    EXPECT_EQ(base_prueba::Filas(f, "inmueble"), 2);
  }
}

TEST(CopiaSeguridad, RestaurarRespondiendoNoOCancelandoNoCambiaNada) {
  const fs::path f = Carpeta() / "trabajo.lmb";
  const fs::path copia = Carpeta() / "copia.lmb";
  base_prueba::Crear(f, Contenido{1, 2, 0, 0});
  base_prueba::Crear(copia, Contenido{1, 5, 0, 0});
  DocPrueba doc;
  ASSERT_TRUE(doc.OnOpenDocument(W(f)));
  doc.respuestas = {wxNO};
  doc.ficheros = {W(copia)};
  doc.RestaurarCopiaSeguridad();
  doc.respuestas = {wxYES};
  doc.ficheros = {wxString()};
  doc.RestaurarCopiaSeguridad();
  EXPECT_EQ(doc.mensajes.size(), 2u);  // the two questions, and nothing done
  EXPECT_EQ(base_prueba::Filas(f, "inmueble"), 2);
  EXPECT_TRUE(doc.HayBaseAbierta());
}

// With no file open there is nothing a copy could take the place of: the
// user is told so at once, before any question or file form, and nothing
// changes.
TEST(CopiaSeguridad, RestaurarSinFicheroAbierto) {
  const fs::path copia = Carpeta() / "copia.lmb";
  base_prueba::Crear(copia, Contenido{1, 5, 0, 0});
  const std::string antes = prueba::LeerFicheroBinario(copia);
  for (const bool conFormulario : {false, true}) {
    SCOPED_TRACE(conFormulario ? "desde el menú" : "con la copia elegida");
    DocPrueba doc;
    doc.ficheros = {W(copia)};
    if (conFormulario) {
      doc.RestaurarCopiaSeguridad();
    } else {
      doc.ImportarCopiaSeguridad(W(copia));
    }
    ASSERT_EQ(doc.mensajes.size(), 1u);
    EXPECT_TRUE(doc.mensajes[0].StartsWith(wxString::FromUTF8("No hay ningún archivo abierto"))) << doc.mensajes[0];
    EXPECT_NE(doc.mensajes[0].Find("Abra (o cree) primero el archivo"), wxNOT_FOUND) << doc.mensajes[0];
    EXPECT_EQ(doc.estilos[0], wxOK);
    EXPECT_TRUE(doc.formularios.empty());
    EXPECT_FALSE(doc.HayBaseAbierta());
  }
  EXPECT_TRUE(prueba::LeerFicheroBinario(copia) == antes);
}

TEST(CopiaSeguridad, CopiaQueFallaDejaElFicheroAbierto) {
  const fs::path f = Carpeta() / "trabajo.lmb";
  base_prueba::Crear(f, Contenido{1, 2, 0, 0});
  DocPrueba doc;
  ASSERT_TRUE(doc.OnOpenDocument(W(f)));
  doc.CrearCopiaSeguridad(W(Carpeta() / "no_hay" / "copia.lmb"));
  ASSERT_EQ(doc.mensajes.size(), 1u);
  EXPECT_TRUE(doc.mensajes[0].StartsWith("Error al guardar"));
  EXPECT_TRUE(doc.HayBaseAbierta());
  EXPECT_EQ(doc.m_strFichero, W(f));
}

TEST(FinalizarSesion, DosVecesSinBaseYGuardaLaRuta) {
  const fs::path f = Carpeta() / "fin.lmb";
  base_prueba::Crear(f, Contenido{1, 0, 0, 0});
  DocPrueba doc;
  ASSERT_TRUE(doc.OnOpenDocument(W(f)));
  doc.FinalizarSesion();
  EXPECT_EQ(doc.m_pBaseDatos, nullptr);
  EXPECT_FALSE(doc.HayBaseAbierta());
  EXPECT_EQ(LeerRegistroCadena("Archivos recientes", "Ultimo", ""), W(f));
  doc.FinalizarSesion();
  EXPECT_EQ(doc.m_pBaseDatos, nullptr);
}

// The update at exit is asked for at each end of session while automatic
// updates are on; the update routine itself runs it once per run.
TEST(FinalizarSesion, ActualizacionAutomaticaSoloSiEstaPuesta) {
  for (int valor : {0, 1, 2}) {
    SCOPED_TRACE(valor);
    EscribirRegistroEntero("Actualizaciones", "Actualizacion_automatica", valor);
    DocPrueba doc;
    doc.FinalizarSesion();
    doc.FinalizarSesion();
    EXPECT_EQ(doc.actualizaciones, valor == 1 ? 2 : 0);
  }
  EscribirRegistroEntero("Actualizaciones", "Actualizacion_automatica", 0);
}

// Only a file that opened is ever stored as the last one: a failed open
// leaves the stored name as it was, whichever way the document ends.
TEST(UltimoFichero, UnaAperturaFallidaNoSustituyeElUltimo) {
  const fs::path bueno = Carpeta() / "bueno.lmb";
  base_prueba::Crear(bueno, Contenido{1, 1, 0, 0});
  const fs::path malo = Carpeta() / "malo.lmb";
  base_prueba::EscribirBytes(malo, "esto no es una base de datos\n");
  const struct {
    const char* caso;
    bool abrirAntesElBueno;
    bool cerrarElDocumento;  // else the end of the session
  } casos[] = {
      {"cerrar", false, true},
      {"fin de sesión", false, false},
      {"tras el bueno, cerrar", true, true},
      {"tras el bueno, fin de sesión", true, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    EscribirRegistroCadena("Archivos recientes", "Ultimo", W(bueno));
    DocPrueba doc;
    if (c.abrirAntesElBueno) {
      ASSERT_TRUE(doc.OnOpenDocument(W(bueno)));
    }
    EXPECT_FALSE(doc.OnOpenDocument(W(malo)));
    if (c.cerrarElDocumento) {
      EXPECT_TRUE(doc.OnCloseDocument());
    }
    doc.FinalizarSesion();
    EXPECT_EQ(LeerRegistroCadena("Archivos recientes", "Ultimo", ""), W(bueno));
  }
}

// A restore needs a file of this program open: the path a failed open left
// behind is never written over.
TEST(CopiaSeguridad, RestaurarTrasUnaAperturaFallidaNoTocaEseFichero) {
  const fs::path copia = Carpeta() / "copia.lmb";
  base_prueba::Crear(copia, Contenido{1, 5, 0, 0});
  const fs::path ajeno = Carpeta() / "ajeno.lmb";
  base_prueba::EscribirBytes(ajeno, base_prueba::CabeceraJet());
  // A file of this program that is refused too: one left half made.
  const fs::path aMedias = Carpeta() / "a_medias.lmb";
  {
    CDaoDatabase db;
    db.Create(W(aMedias));
    db.Execute(SqlCrearTabla(TablasEsquema()[0]));
  }
  for (const fs::path& f : {ajeno, aMedias}) {
    SCOPED_TRACE(f.filename().string());
    DocPrueba doc;
    EXPECT_FALSE(doc.OnOpenDocument(W(f)));
    ASSERT_FALSE(doc.HayBaseAbierta());
    ASSERT_EQ(doc.m_strFichero, W(f));
    const std::string antes = prueba::LeerFicheroBinario(f);
    doc.Olvidar();
    doc.ImportarCopiaSeguridad(W(copia));
    ASSERT_EQ(doc.mensajes.size(), 1u);
    EXPECT_TRUE(doc.mensajes[0].StartsWith(wxString::FromUTF8("No hay ningún archivo abierto"))) << doc.mensajes[0];
    EXPECT_TRUE(prueba::LeerFicheroBinario(f) == antes);
    EXPECT_FALSE(doc.HayBaseAbierta());
  }
}

// A file that may be read but not written: one short message, no statement
// of the upgrade in front of the user, the file as it was.
TEST(AbrirDocumento, FicheroDeSoloLecturaDaUnMensajeBreve) {
  const fs::path f = Carpeta() / "solo_lectura.lmb";
  base_prueba::Crear(f, Contenido{1, 1, 0, 0});
  const std::string antes = prueba::LeerFicheroBinario(f);
  fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  prueba::SinPrivilegios sinPrivilegios;
  REQUIERE_PERMISOS(sinPrivilegios);
  DocPrueba doc;
  EXPECT_FALSE(doc.OnOpenDocument(W(f)));
  ASSERT_EQ(doc.mensajes.size(), 1u);  // one message
  const std::string mensaje = doc.mensajes[0].utf8_string();
  EXPECT_NE(mensaje.find("sólo lectura"), std::string::npos) << mensaje;
  EXPECT_EQ(mensaje.find("CREATE"), std::string::npos) << mensaje;
  EXPECT_LT(mensaje.size(), 200u) << mensaje;
  EXPECT_EQ(prueba::LeerFicheroBinario(f), antes);
}

// A backup is proposed under the file's name and the day's date, year first,
// so that copies sort by date, in the documents folder.
TEST(CopiaSeguridad, NombrePropuestoConLaFecha) {
  const COleDateTime dia(2026, 12, 7, 18, 30, 0);
  const struct {
    const char* fichero;
    const char* propuesto;
  } casos[] = {
      {"/home/ana/.local/share/Lumbra/Norvessa.lmb", "Norvessa_2026-12-07.lmb"},
      {"/datos/Club de tenis.LMB", "Club de tenis_2026-12-07.lmb"},
      {"/datos/sin_extension", "sin_extension_2026-12-07.lmb"},
      {"", "Copia_2026-12-07.lmb"},
  };
  for (const auto& c : casos) EXPECT_EQ(NombreCopiaSeguridad(c.fichero, dia), c.propuesto) << c.fichero;

  const fs::path f = Carpeta() / "Norvessa.lmb";
  base_prueba::Crear(f, Contenido{1, 1, 0, 0});
  DocPrueba doc;
  ASSERT_TRUE(doc.OnOpenDocument(W(f)));
  doc.CrearCopiaSeguridad();  // cancelled
  ASSERT_EQ(doc.nombresPropuestos.size(), 1u);
  EXPECT_EQ(doc.nombresPropuestos[0], NombreCopiaSeguridad(W(f), COleDateTime::GetCurrentTime()));
  EXPECT_EQ(doc.carpetasPropuestas[0], ObtenerCarpetaDocumentos());  // not the hidden data folder
  EXPECT_TRUE(doc.mensajes.empty());  // nothing done, nothing said
}

namespace {

// A file form checked for the folder it starts in (and, for a save form, the
// name it proposes), then cancelled, or answered with `ruta` when given.
class ExpectFormularioEn : public wxExpectModalBase<wxFileDialog, ExpectFormularioEn> {
 public:
  ExpectFormularioEn(const wxString& carpeta, const wxString& nombre, const wxString& ruta = wxString())
      : m_carpeta(carpeta), m_nombre(nombre), m_ruta(ruta) {}

 protected:
  int OnInvoked(wxFileDialog* dlg) const override {
    EXPECT_EQ(dlg->GetDirectory(), m_carpeta);
    if (!m_nombre.empty()) {
      EXPECT_EQ(dlg->GetFilename(), m_nombre);
    }
    return m_ruta.empty() ? wxID_CANCEL : ResponderRuta(dlg, m_ruta);
  }

 private:
  wxString m_carpeta, m_nombre, m_ruta;
};

}  // namespace

// The forms that open a database file start in the data folder, where the
// files are kept; a backup, made to be copied off the computer, and every
// other file start in the user's documents folder, which the desktop shows
// (home without one): never in the folder the program was started from. A
// restore looks first where the last backup went.
TEST(FormulariosFichero, EmpiezanEnLosDatosOEnLosDocumentos) {
  REQUIERE_PANTALLA();
  ASSERT_TRUE(CrearCarpetaDatos());
  const wxString datos = ObtenerCarpetaDatos(wxString());
  const fs::path f = fs::path(datos.utf8_string()) / "Norvessa.lmb";
  base_prueba::Crear(f, Contenido{1, 1, 0, 0});
  const fs::path documentos = fs::path(wxGetHomeDir().utf8_string()) / "Mis documentos";
  fs::create_directories(documentos);
  const char* config = std::getenv("XDG_CONFIG_HOME");
  ASSERT_TRUE(config);
  fs::create_directories(config);
  const fs::path dirs = fs::path(config) / "user-dirs.dirs";
  std::ofstream(dirs) << "XDG_DOCUMENTS_DIR=\"$HOME/Mis documentos\"\n";
  EXPECT_EQ(ObtenerCarpetaDocumentos(), W(documentos));

  DocPrueba doc;
  doc.formulariosReales = true;
  ASSERT_TRUE(doc.OnOpenDocument(W(f)));
  const wxString copia = NombreCopiaSeguridad(W(f), COleDateTime::GetCurrentTime());
  wxTEST_DIALOG(doc.CrearCopiaSeguridad(), ExpectFormularioEn(W(documentos), copia));
  wxTEST_DIALOG(doc.AbrirArchivo(), ExpectFormularioEn(datos, wxString()));
  doc.respuestas = {wxYES};
  wxTEST_DIALOG(doc.RestaurarCopiaSeguridad(), ExpectFormularioEn(W(documentos), wxString()));
  EXPECT_TRUE(doc.HayBaseAbierta());
  const fs::path llave = Carpeta() / "llave";
  fs::create_directories(llave);
  doc.CrearCopiaSeguridad(W(llave / "copia.lmb"));
  doc.respuestas = {wxYES};
  wxTEST_DIALOG(doc.RestaurarCopiaSeguridad(), ExpectFormularioEn(W(llave), wxString()));
  // The disk taken away: the documents folder again.
  fs::remove_all(llave);
  doc.respuestas = {wxYES};
  wxTEST_DIALOG(doc.RestaurarCopiaSeguridad(), ExpectFormularioEn(W(documentos), wxString()));
  EXPECT_TRUE(doc.HayBaseAbierta());
  wxTEST_DIALOG(PedirRutaGuardar("Guardar como", "Libro (*.xlsx)|*.xlsx", {"xlsx"}),
                ExpectFormularioEn(W(documentos), wxString()));

  // Without a documents folder, home.
  fs::remove(documentos);
  EXPECT_EQ(ObtenerCarpetaDocumentos(), wxGetHomeDir());
  wxTEST_DIALOG(doc.CrearCopiaSeguridad(), ExpectFormularioEn(wxGetHomeDir(), copia));
  fs::remove(dirs);
}

namespace {

// The restore question as the user sees it: a Yes/No box whose default
// (Enter) is No; answered No.
class ExpectNoPorDefecto : public wxExpectModalBase<wxMessageDialog, ExpectNoPorDefecto> {
 protected:
  int OnInvoked(wxMessageDialog* dlg) const override {
    EXPECT_TRUE(dlg->GetMessage().StartsWith("Si importa o restaura una copia de seguridad, "));
    EXPECT_EQ(dlg->GetMessageDialogStyle() & (wxYES_NO | wxNO_DEFAULT), wxYES_NO | wxNO_DEFAULT);
    return wxID_NO;
  }
};

}  // namespace

// Yes overwrites the data: the box proposes No, and No changes nothing.
TEST(CopiaSeguridad, LaPreguntaDeRestaurarProponeNo) {
  REQUIERE_PANTALLA();
  const fs::path f = Carpeta() / "trabajo.lmb";
  base_prueba::Crear(f, Contenido{1, 2, 0, 0});
  DocPrueba doc;
  ASSERT_TRUE(doc.OnOpenDocument(W(f)));
  doc.ventanasReales = true;
  wxTEST_DIALOG(doc.RestaurarCopiaSeguridad(), ExpectNoPorDefecto());
  EXPECT_TRUE(doc.formularios.empty());  // no file was asked for
  EXPECT_EQ(base_prueba::Filas(f, "inmueble"), 2);
  EXPECT_TRUE(doc.HayBaseAbierta());
}

// Return pressed by habit in the real question before the open file is
// replaced by a backup, or another file by "Nuevo", "Guardar como" or a
// backup, answers No: every file keeps its rows, the work goes on in the
// file that was open.
TEST(CopiaSeguridad, IntroNoReemplazaNingunArchivo) {
  REQUIERE_PANTALLA();
  ASSERT_TRUE(CrearCarpetaDatos());
  const fs::path f = Carpeta() / "trabajo.lmb";
  const fs::path otro = Carpeta() / "otro.lmb";
  const wxString reemplazar =
      wxString::Format(wxString::FromUTF8("El archivo %s ya existe.\n¿Desea reemplazarlo?"), W(otro));
  const struct Caso {
    const char* orden;
    std::function<void(CMerovanDoc&)> ejecutar;
    wxString carpeta;  // where its file form starts; empty: it shows none
    wxString pregunta;
  } casos[] = {
      {"Nuevo", [](CMerovanDoc& d) { d.NuevoArchivo(); }, ObtenerCarpetaDatos(wxString()), reemplazar},
      {"Guardar como", [](CMerovanDoc& d) { d.GuardarComo(); }, ObtenerCarpetaDatos(wxString()), reemplazar},
      {"Crear copia de seguridad", [](CMerovanDoc& d) { d.CrearCopiaSeguridad(); }, ObtenerCarpetaDocumentos(),
       reemplazar},
      {"Restaurar", [](CMerovanDoc& d) { d.RestaurarCopiaSeguridad(); }, wxString(),
       wxString::FromUTF8("Si importa o restaura una copia de seguridad, perderá sus datos actuales.\n¿Desea "
                          "continuar?\nSi no está seguro, pulse No.")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.orden);
    base_prueba::Crear(f, Contenido{1, 3, 2, 0});
    base_prueba::Crear(otro, Contenido{1, 5, 0, 0});
    DocPrueba doc;
    ASSERT_TRUE(doc.OnOpenDocument(W(f)));
    doc.ventanasReales = true;
    doc.formulariosReales = true;
    prueba::CajaRespondida caja;
    if (c.carpeta.empty()) {
      caja = prueba::PulsarIntroEnCaja([&] { c.ejecutar(doc); });
    } else {
      caja = prueba::PulsarIntroEnCaja([&] {
        prueba::ResponderDialogo([&] { c.ejecutar(doc); }, ExpectFormularioEn(c.carpeta, wxString(), W(otro)));
      });
    }
    EXPECT_EQ(caja.texto, c.pregunta);
    EXPECT_TRUE(caja.estilo & wxNO_DEFAULT);
    EXPECT_EQ(caja.respuesta, wxNO);
    EXPECT_TRUE(doc.HayBaseAbierta());
    EXPECT_EQ(doc.m_strFichero, W(f));
    EXPECT_EQ(base_prueba::Filas(f, "inmueble"), 3);
    EXPECT_EQ(base_prueba::Filas(f, "recibo"), 2);
    EXPECT_EQ(base_prueba::Filas(otro, "inmueble"), 5);
  }
}

// The open file chosen as its own backup, by whatever path leads to it, is
// refused with a message that says so, before anything is touched; nothing
// is said to be restored.
TEST(CopiaSeguridad, ElArchivoAbiertoNoSeRestauraSobreSiMismo) {
  const fs::path carpeta = Carpeta() / "datos";
  fs::create_directories(carpeta / "sub");
  const fs::path f = carpeta / "Norvessa.lmb";
  base_prueba::Crear(f, Contenido{1, 3, 2, 0});
  fs::create_symlink(f, Carpeta() / "enlace.lmb");
  fs::create_hard_link(f, Carpeta() / "otro_nombre.lmb");
  const fs::path caminos[] = {f, Carpeta() / "enlace.lmb", Carpeta() / "otro_nombre.lmb", carpeta / "." / "Norvessa.lmb",
                              carpeta / "sub" / ".." / "Norvessa.lmb"};
  DocPrueba doc;
  ASSERT_TRUE(doc.OnOpenDocument(W(f)));
  const std::string antes = prueba::LeerFicheroBinario(f);
  for (const fs::path& camino : caminos) {
    SCOPED_TRACE(camino.string());
    doc.Olvidar();
    doc.respuestas = {wxYES};
    doc.ficheros = {W(camino)};
    doc.RestaurarCopiaSeguridad();
    ASSERT_EQ(doc.mensajes.size(), 2u);  // the question, then the refusal
    EXPECT_EQ(doc.mensajes[1], wxString::FromUTF8("«") + W(camino) +
                                   wxString::FromUTF8("» es el archivo que tiene abierto ahora, no una copia de "
                                                      "seguridad: no se ha restaurado nada.\nElija el archivo de "
                                                      "una copia de seguridad."));
    EXPECT_TRUE(doc.HayBaseAbierta());
    EXPECT_EQ(doc.m_strFichero, W(f));
    EXPECT_EQ(prueba::LeerFicheroBinario(f), antes);
  }
  // A copy of it, another file with the same rows, is restored as any other.
  const fs::path copia = Carpeta() / "copia.lmb";
  fs::copy_file(f, copia);
  doc.Olvidar();
  doc.ImportarCopiaSeguridad(W(copia));
  EXPECT_EQ(doc.mensajes, std::vector<wxString>{wxString::FromUTF8("Copia de seguridad «") + W(copia) +
                                                wxString::FromUTF8("» restaurada.")});
  EXPECT_EQ(base_prueba::Filas(f, "inmueble"), 3);
}

// A bank file whose run was stopped before its receipts were marked is
// settled when its database file opens: the file in place (byte for byte
// the one written) gets its marks, the one never put in place drops its
// record, and the temporary its run noted goes; the user is told both at
// once.
TEST(AbrirAlInicio, ResuelveLosFicherosDelBancoAMedias) {
  const fs::path carpeta = fs::canonical(Carpeta());
  const fs::path f = carpeta / "negocio.lmb";
  base_prueba::Crear(f, Contenido{1, 2, 2, 0});
  const fs::path hecho = carpeta / "hecho.xml", perdido = carpeta / "perdido.xml";
  base_prueba::EscribirBytes(carpeta / ".perdido.xml-Ab12Cd", "<GrpHdr><MsgId>PRE2</MsgId><Nm>ANA</Nm>");
  {
    CDaoDatabase db;
    db.Open(W(f));
    db.Execute("UPDATE recibo SET renta=125000");
    const long primero = prueba::Valor(db, "SELECT min(ref) FROM recibo").ComoLong();
    const COleDateTime cobro(2024, 3, 11, 0, 0, 0);
    // The run wrote its file, whole, and was stopped before its marks.
    const prueba::FicheroRemesa escrito =
        prueba::EscribirFicheroRemesa(hecho, {{primero, prueba::Euros(1250)}}, cobro);
    db.Execute("INSERT INTO remesa_sepa (fichero, id_mensaje, numero, total, fecha_cobro, estado, resumen, largo) "
               "VALUES (?, ?, 1, ?, ?, 0, ?, ?)",
               {COleVariant(W(hecho)), COleVariant(escrito.idMensaje), COleVariant(escrito.total),
                ValorFechaSQL(cobro), COleVariant(wxString(escrito.resumen)), COleVariant(escrito.largo)});
    db.Execute("INSERT INTO remesa_sepa (fichero, id_mensaje, numero, estado, temporal) VALUES (?, 'PRE2', 1, 0, ?)",
               {COleVariant(W(perdido)), COleVariant(W(carpeta / ".perdido.xml-Ab12Cd"))});
    db.Execute("INSERT INTO remesa_sepa_recibo (ref_remesa, ref_recibo) SELECT 1, min(ref) FROM recibo");
    db.Execute("INSERT INTO remesa_sepa_recibo (ref_remesa, ref_recibo) SELECT 2, max(ref) FROM recibo");
  }
  EscribirRegistroCadena("Archivos recientes", "Ultimo", W(f));
  DocPrueba doc;
  doc.AbrirAlInicio();
  ASSERT_TRUE(doc.HayBaseAbierta());
  ASSERT_EQ(doc.mensajes.size(), 1u);
  EXPECT_NE(doc.mensajes[0].find(wxString::FromUTF8("«") + W(hecho) + wxString::FromUTF8("»")), wxString::npos);
  EXPECT_NE(doc.mensajes[0].find("ENVIADO AL COBRO"), wxString::npos);
  EXPECT_NE(doc.mensajes[0].find(wxString::FromUTF8("«") + W(perdido) + wxString::FromUTF8("»")), wxString::npos);
  EXPECT_NE(doc.mensajes[0].find(wxString::FromUTF8("no llegó a generarse")), wxString::npos);
  EXPECT_FALSE(fs::exists(carpeta / ".perdido.xml-Ab12Cd"));
  doc.FinalizarSesion();
  EXPECT_EQ(base_prueba::Filas(f, "remesa_sepa"), 1);
  EXPECT_EQ(base_prueba::Filas(f, "remesa_sepa_recibo"), 0);
  CDaoDatabase db;
  db.Open(W(f));
  CDaoRecordset rs(&db);
  rs.Open(dbOpenSnapshot, "SELECT group_concat(coalesce(estado, 0)) FROM (SELECT estado FROM recibo ORDER BY ref)");
  EXPECT_EQ(rs.GetFieldValue(0).ComoTexto(), "2,0");
}

namespace {

struct Huella {
  std::string bytes;
  fs::file_time_type cambio;
  bool operator==(const Huella&) const = default;
};

Huella HuellaDe(const fs::path& f) { return {prueba::LeerFicheroBinario(f), fs::last_write_time(f)}; }

}  // namespace

// A file of the current layout is only read at its open: not a byte, not
// its time, no journal; an older one is converted once and then is current.
TEST(AbrirDocumento, UnArchivoAlDiaSeAbreSinEscribirYUnoAntiguoSeConvierteUnaVez) {
  const fs::path actual = Carpeta() / "actual.lmb";
  base_prueba::CrearGrande(actual);
  const fs::path antiguo = Carpeta() / "antiguo.lmb";
  base_prueba::CrearGrande(antiguo);
  ASSERT_TRUE(base_prueba::Sql(antiguo, "PRAGMA user_version=0; DROP INDEX idx_recibo_fecha_facturacion;"));
  for (const fs::path& f : {actual, antiguo}) {
    SCOPED_TRACE(f.filename().string());
    const bool eraAntiguo = f == antiguo;
    for (int vez = 0; vez < 2; ++vez) {
      SCOPED_TRACE(vez);
      const Huella antes = HuellaDe(f);
      {
        DocPrueba doc;
        ASSERT_TRUE(doc.OnOpenDocument(W(f)));
        EXPECT_TRUE(doc.mensajes.empty());
      }
      EXPECT_FALSE(fs::exists(f.string() + "-journal"));
      EXPECT_EQ(HuellaDe(f) == antes, !(eraAntiguo && vez == 0));
      EXPECT_EQ(base_prueba::Version(f), kVersionEsquema);
    }
  }
  // The conversion gave the older file the index of the billing month.
  EXPECT_TRUE(base_prueba::Sql(antiguo, "SELECT * FROM recibo INDEXED BY idx_recibo_fecha_facturacion"));
  EXPECT_EQ(base_prueba::Filas(antiguo, "inmueble"), 3000);
}

// A damaged file is refused where it could do harm, and nothing is written
// into it: an older file before its conversion, any file whose last write
// was cut short.
TEST(AbrirDocumento, UnArchivoDanadoSeRechazaAntesDeConvertirloOTrasUnaEscrituraCortada) {
  const struct {
    const char* caso;
    bool antiguo;
    bool escrituraCortada;
  } casos[] = {
      {"antiguo", true, false},
      {"al día, escritura cortada", false, true},
      {"antiguo, escritura cortada", true, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const fs::path f = Carpeta() / "danado.lmb";
    fs::remove(f.string() + "-journal");
    base_prueba::CrearGrande(f);
    if (c.antiguo) {
      ASSERT_TRUE(base_prueba::Sql(f, "PRAGMA user_version=0;"));
    }
    base_prueba::Danar(f);
    if (c.escrituraCortada) {
      ASSERT_TRUE(base_prueba::CortarUnaEscritura(f));
    }
    const std::string antes = prueba::LeerFicheroBinario(f);
    DocPrueba doc;
    EXPECT_FALSE(doc.OnOpenDocument(W(f)));
    EXPECT_FALSE(doc.HayBaseAbierta());
    ASSERT_EQ(doc.mensajes.size(), 1u);
    EXPECT_NE(doc.mensajes[0].utf8_string().find("dañado"), std::string::npos) << doc.mensajes[0];
    if (!c.escrituraCortada) {  // never written
      EXPECT_EQ(prueba::LeerFicheroBinario(f), antes);
    }
    EXPECT_EQ(base_prueba::Version(f), c.antiguo ? 0 : kVersionEsquema);
  }
}

// Every copy is looked at before it is kept: a damaged file gives no
// backup and replaces nothing.
TEST(CopiaSeguridad, UnArchivoDanadoNoSeCopiaNiSeRestaura) {
  const fs::path danado = Carpeta() / "danado.lmb";
  base_prueba::CrearGrande(danado);
  base_prueba::Danar(danado);
  const fs::path bueno = Carpeta() / "bueno.lmb";
  base_prueba::Crear(bueno, Contenido{1, 2, 0, 0});
  const fs::path copia = Carpeta() / "copia.lmb";
  const fs::path previa = Carpeta() / "previa.lmb";
  base_prueba::Crear(previa, Contenido{1, 4, 0, 0});
  const struct {
    const char* caso;
    fs::path abierto, destino;
    bool restaurar;
  } casos[] = {
      {"copia de seguridad nueva", danado, copia, false},
      {"copia de seguridad sobre otra", danado, previa, false},
      {"restaurar", bueno, danado, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const std::string abiertoAntes = prueba::LeerFicheroBinario(c.abierto);
    const bool destinoExistia = fs::exists(c.destino);
    const std::string destinoAntes = destinoExistia ? prueba::LeerFicheroBinario(c.destino) : std::string();
    DocPrueba doc;
    ASSERT_TRUE(doc.OnOpenDocument(W(c.abierto)));
    if (c.restaurar) {
      doc.ImportarCopiaSeguridad(W(c.destino));
    } else {
      doc.CrearCopiaSeguridad(W(c.destino));
    }
    ASSERT_EQ(doc.mensajes.size(), 1u);
    EXPECT_NE(doc.mensajes[0].utf8_string().find("dañado"), std::string::npos) << doc.mensajes[0];
    EXPECT_TRUE(doc.HayBaseAbierta());
    EXPECT_EQ(doc.m_strFichero, W(c.abierto));
    EXPECT_EQ(fs::exists(c.destino), destinoExistia);
    if (destinoExistia) {
      EXPECT_EQ(prueba::LeerFicheroBinario(c.destino), destinoAntes);
    }
    doc.OnCloseDocument();
    EXPECT_EQ(prueba::LeerFicheroBinario(c.abierto), abiertoAntes);
    // No half copy is left beside the target.
    for (const auto& e : fs::directory_iterator(Carpeta()))
      EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
  }
}
