// Letters written by the editor open in LibreOffice Writer as the same
// text: a template typed with tokens, formats and Spanish characters, and
// the letters merged from it, each converted to plain text by Writer.
#include <gtest/gtest.h>

#include <filesystem>

#include "base_documentos.h"
#include "db/inmueble_set.h"
#include "prueba_dlg.h"
#include "documents/editar_mailing_dlg.h"
#include "formularios_prueba.h"
#include "documents/mi_rich_edit_ctrl.h"
#include "documents/modelo_mailing.h"
#include "entorno_prueba.h"
#include "valores_prueba.h"

namespace fs = std::filesystem;

namespace {

using prueba::U;
using prueba::W;

// What Writer's plain text of a document is: each paragraph and line on a
// line of its own, page breaks left out.
std::string TextoEsperado(const DocumentoTexto& doc) {
  wxString t = doc.TextoPlano();
  t.Replace(wxString(kSaltoLinea), "\n");
  t.Replace(wxString(kSaltoPagina), "");
  return t.utf8_string();
}

// The files converted to UTF-8 text by Writer in one run, with a profile of
// its own in the test's folder. Without a display Writer starts in a third
// less time, which counts on a loaded machine. How long Writer takes is
// none of the test's business (on a busy machine it took two minutes): a
// Writer that never ends is stopped by the test's own time limit.
std::vector<std::string> TextosDeWriter(const fs::path& primero, const fs::path& segundo) {
  const fs::path carpeta = prueba::CarpetaTemporal();
  const fs::path salida = carpeta / "writer";
  int codigo = -1;
  prueba::EjecutarYLeer("env",
                        {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "soffice",
                         "-env:UserInstallation=file://" + (carpeta / "perfil").string(), "--headless",
                         "--convert-to", "txt:Text (encoded):UTF8", "--outdir", salida.string(),
                         primero.string(), segundo.string()},
                        &codigo);
  EXPECT_EQ(codigo, 0) << "soffice no convirtió los ficheros";
  std::vector<std::string> textos;
  for (const fs::path& rtf : {primero, segundo}) {
    std::string texto = prueba::LeerFicheroBinario(salida / (rtf.stem().string() + ".txt"));
    if (texto.rfind("\xEF\xBB\xBF", 0) == 0) texto.erase(0, 3);  // byte-order mark
    textos.push_back(texto);
  }
  return textos;
}

}  // namespace

TEST(LibreOffice, WriterLeeLasCartasDelEditorComoElMismoTexto) {
  REQUIERE_PANTALLA();
  ASSERT_EQ(system("command -v soffice >/dev/null"), 0) << "falta LibreOffice Writer (scripts/setup lo instala)";
  const fs::path carpeta = prueba::CarpetaTemporal();
  const fs::path plantilla = carpeta / "plantilla.rtf";
  const fs::path cartas = carpeta / "cartas.rtf";
  FormularioFichero formulario;

  // The template, typed: accents, the euro sign, a character outside the
  // code page, a tab, formats, alignments and tokens.
  DocumentoTexto escrita;
  {
    CDialogEditarMailing dlg(nullptr, OpcionesEditor{});
    wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CDialogEditarMailing>([&](CDialogEditarMailing* d) {
      CMiRichEditCtrl* t = d->Texto();
      t->WriteText(U("Madrid, a"));
      PulsarBoton(d, IDC_EDITOR_FECHA_ACTUAL);
      PulsarBoton(d, IDC_EDITOR_DERECHA);
      t->Newline();
      PulsarBoton(d, IDC_EDITOR_IZQUIERDA);
      t->WriteText(U("Estimado/a"));
      PulsarBoton(d, 1397);
      t->WriteText(U(":"));
      t->Newline();
      t->Newline();
      t->WriteText(U("Le comunicamos que el importe de «"));
      PulsarBoton(d, 1405);
      t->WriteText(U("» asciende a"));
      PulsarBoton(d, 1419);
      t->WriteText(U("(ñ, Ñ, ü, ç, € y 中)\tcon {llaves} y \\barra\\."));
      PulsarBoton(d, IDC_EDITOR_JUSTIFICADO);
      t->Newline();
      t->SetSelection(0, 6);
      PulsarBoton(d, IDC_EDITOR_NEGRITA);
      t->SetInsertionPoint(t->GetLastPosition());
      t->WriteText(U("Atentamente,"));
      PulsarBoton(d, IDC_EDITOR_CENTRADO);
      escrita = t->LeerDocumento();
      formulario.respuestas = {W(plantilla)};
      PulsarBoton(d, IDC_EDITOR_GUARDAR);
      PulsarBoton(d, wxID_CANCEL);
    }));
  }
  ASSERT_TRUE(fs::exists(plantilla));

  // The letters merged from it for two clients, saved from the editor.
  prueba::BaseDocumentos base;
  base.Insertar("propietario", {{"nombre", U("EMISOR")}});
  std::vector<long> refs;
  for (const char* nombre : {"Ana Núñez", "Luis Peña"})
    refs.push_back(base.Insertar("inmueble", {{"nom_arrendatario", U(nombre)},
                                              {"arrendador", U("EMISOR")},
                                              {"concepto", U("Alquiler")},
                                              {"renta", prueba::Importe(5005000)},
                                              {"iva", prueba::Importe(0)},
                                              {"irpf", prueba::Importe(0)},
                                              {"otro_importe1", prueba::Importe(0)},
                                              {"otro_importe2", prueba::Importe(0)},
                                              {"otro_importe3", prueba::Importe(0)}}));
  wxString error;
  ASSERT_TRUE(ReconstruirInformeInmueble(base.Db(), refs, error));
  CInmuebleSet clientes(base.Db(), "[informe_inmueble]");
  DocumentoTexto combinadas;
  CDialogEditarMailing dlg(nullptr, OpcionesEditor{.fichero = W(plantilla),
                                                   .db = base.Db(),
                                                   .clientes = &clientes,
                                                   .combinar = true});
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CDialogEditarMailing>([&](CDialogEditarMailing* d) {
    combinadas = d->Texto()->LeerDocumento();
    formulario.respuestas = {W(cartas)};
    PulsarBoton(d, IDC_EDITOR_GUARDAR);
    PulsarBoton(d, wxID_CANCEL);
  }));
  const std::string texto = TextoEsperado(combinadas);
  EXPECT_NE(texto.find("Estimado/a Ana Núñez :"), std::string::npos) << texto;
  EXPECT_NE(texto.find("Estimado/a Luis Peña :"), std::string::npos) << texto;
  EXPECT_NE(texto.find("500,50 €"), std::string::npos) << texto;
  const std::vector<std::string> writer = TextosDeWriter(plantilla, cartas);
  EXPECT_EQ(writer[0], TextoEsperado(escrita));
  EXPECT_EQ(writer[1], texto);
}
