// Return pressed by habit in a question whose yes deletes stored data (a
// client and its receipts, an administrator, a picture) chooses the answer
// that deletes nothing: the real box on the screen, the real key, and the
// rows counted after.
#include <gtest/gtest.h>
#include <wx/msgdlg.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "avisos_prueba.h"
#include "clientes_prueba.h"
#include "clients/administrador_dlg.h"
#include "clients/administrador_logica.h"
#include "clients/cliente_dlg.h"
#include "clients/imagen_dlg.h"
#include "clients/imagen_logica.h"
#include "common/ficheros.h"
#include "entorno_prueba.h"
#include "intro_en_caja.h"
#include "prueba_dlg.h"

namespace fs = std::filesystem;

namespace {

using prueba::BaseClientes;
using prueba::CajaRespondida;

fs::path P(const wxString& s) { return fs::path(s.utf8_string()); }

// Opens the form on `base` (the client form on `cliente`), presses its
// "Borrar" and Return in the question, then leaves the form; what the
// question was.
using Borrado = std::function<CajaRespondida(BaseClientes& base, long cliente)>;

template <class Dlg>
CajaRespondida PulsarBorrarEIntro(Dlg& dlg, int borrar) {
  CajaRespondida caja;
  prueba::ResponderDialogo([&] { dlg.DoModal(); }, ExpectGuion<Dlg>([&](Dlg* d) {
                             caja = prueba::PulsarIntroEnCaja([&] { PulsarBoton(d, borrar); });
                             PulsarBoton(d, wxID_CANCEL);
                           }));
  return caja;
}

TEST(RespuestaSegura, IntroNoBorraNiClientesNiAdministradoresNiImagenes) {
  REQUIERE_PANTALLA();
  prueba::SilenciarAvisos();
  const struct Caso {
    const char* nombre;
    wxString pregunta;
    Borrado borrar;
    const char* tabla;
  } casos[] = {
      {"cliente", wxString::FromUTF8("Va a borrar este cliente y sus recibos. ¿Está seguro?"),
       [](BaseClientes& base, long cliente) {
         CClienteDlg dlg(nullptr, base.Db(), cliente, wxString());
         return PulsarBorrarEIntro(dlg, IDC_CLI_BORRAR);
       },
       "inmueble"},
      {"administrador", kPreguntaBorrarAdministrador,
       [](BaseClientes& base, long) {
         base.Ejecutar("INSERT INTO administrador (nombre) VALUES ('ANA')");
         CAdministradorDlg dlg(nullptr, base.Db(), "ANA");
         return PulsarBorrarEIntro(dlg, IDC_ADMIN_BORRAR);
       },
       "administrador"},
      {"imagen", kPreguntaBorrarImagen,
       [](BaseClientes& base, long) {
         base.Ejecutar("INSERT INTO imagen (titulo) VALUES ('FACHADA')");
         CDlgImagen dlg(nullptr, base.Db());
         return PulsarBorrarEIntro(dlg, IDC_IMAGEN_BORRAR);
       },
       "imagen"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    BaseClientes base(c.nombre);
    base.InsertarEmisor("EMISOR");
    // A member with two receipts not paid yet, and a picture's file.
    const long ana = base.InsertarCliente("ANA");
    base.InsertarRecibo(ana);
    base.InsertarRecibo(ana);
    ASSERT_TRUE(CrearCarpetaDatos());
    std::ofstream(P(ObtenerFicheroImagen(1))) << "imagen";
    const CajaRespondida caja = c.borrar(base, ana);
    EXPECT_EQ(caja.texto, c.pregunta);
    EXPECT_TRUE(caja.estilo & wxCANCEL_DEFAULT);
    EXPECT_EQ(caja.respuesta, wxCANCEL) << "Return chose the answer that deletes";
    EXPECT_EQ(base.Contar(c.tabla), 1);
    EXPECT_EQ(base.Contar("inmueble"), 1);
    EXPECT_EQ(base.Contar("recibo"), 2);
    EXPECT_TRUE(fs::exists(P(ObtenerFicheroImagen(1))));
  }
}

}  // namespace
