// The updater's window and the updater program itself.
#include <gtest/gtest.h>
#include <wx/testing.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "entorno_prueba.h"
#include "updater/actualizando_dlg.h"

namespace {

namespace fs = std::filesystem;

struct Carpeta {
  fs::path dir = prueba::CarpetaTemporal() / "programa";
  Carpeta() {
    fs::create_directories(dir);
    std::ofstream(dir / "new_brindel", std::ios::binary) << "programa nuevo";
    std::ofstream(dir / "brindel", std::ios::binary) << "programa viejo";
    ::chmod((dir / "brindel").c_str(), 0750);
  }
  std::string Programa() const { return prueba::LeerFicheroBinario(dir / "brindel"); }
};

TEST(Actualizando, CopiaEnElSextoTickYTerminaEnElDecimo) {
  REQUIERE_PANTALLA();
  Carpeta c;
  CActualizandoDlg dlg(nullptr, c.dir / "new_brindel", c.dir / "brindel");
  EXPECT_EQ(dlg.GetTitle(), "Actualizando");
  for (int tick = 1; tick <= 10; ++tick) {
    dlg.AvanzarTick();
    EXPECT_EQ(dlg.ObtenerPosicion(), std::min(100, tick * 11));
    EXPECT_EQ(dlg.CopiaIntentada(), tick >= 6) << tick;
    EXPECT_EQ(c.Programa(), tick >= 6 ? "programa nuevo" : "programa viejo") << tick;
    EXPECT_EQ(dlg.Cerrado(), tick == 10) << tick;
  }
  EXPECT_TRUE(dlg.Copiado());
  dlg.AvanzarTick();  // nothing after the end
  EXPECT_EQ(dlg.ObtenerTicks(), 10);
}

TEST(Actualizando, CerradoAntesDelSextoTickNoCopia) {
  REQUIERE_PANTALLA();
  Carpeta c;
  CActualizandoDlg dlg(nullptr, c.dir / "new_brindel", c.dir / "brindel");
  for (int tick = 1; tick <= 5; ++tick) dlg.AvanzarTick();
  dlg.Cerrar();
  dlg.AvanzarTick();
  EXPECT_FALSE(dlg.CopiaIntentada());
  EXPECT_EQ(c.Programa(), "programa viejo");
}

// The window has no buttons: Escape and Enter end it as the close box does.
TEST(Actualizando, EscapeOIntroAntesDelSextoTickTerminanSinCopiar) {
  REQUIERE_PANTALLA();
  for (int tecla : {WXK_ESCAPE, WXK_RETURN, WXK_NUMPAD_ENTER}) {
    SCOPED_TRACE(tecla);
    Carpeta c;
    CActualizandoDlg dlg(nullptr, c.dir / "new_brindel", c.dir / "brindel");
    dlg.Show();
    prueba::ProcesarEventos();
    for (int tick = 1; tick <= 3; ++tick) dlg.AvanzarTick();
    wxKeyEvent evento(wxEVT_CHAR_HOOK);
    evento.m_keyCode = tecla;
    evento.SetEventObject(&dlg);
    dlg.ProcessWindowEvent(evento);
    EXPECT_TRUE(dlg.Cerrado());
    for (int tick = 4; tick <= 10; ++tick) dlg.AvanzarTick();
    EXPECT_FALSE(dlg.CopiaIntentada());
    EXPECT_EQ(c.Programa(), "programa viejo");
    dlg.Hide();
  }
}

TEST(Utilidad, ElProgramaSustituyeBrindelYConservaElBitDeEjecucion) {
  REQUIERE_PANTALLA();
  Carpeta c;
  int codigo = -1;
  prueba::EjecutarYLeer(std::string(BRINDEL_BIN_DIR) + "/utilidad",
                        {(c.dir / "new_brindel").string(), (c.dir / "brindel").string()}, &codigo);
  EXPECT_EQ(codigo, 0);
  EXPECT_EQ(c.Programa(), "programa nuevo");
  struct stat info{};
  ::stat((c.dir / "brindel").c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0750u);
}

}  // namespace
