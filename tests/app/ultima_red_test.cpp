// An error that a command lets out does not end the program: the user is
// told what happened, in Spanish, the program goes on taking commands, and
// what the command had half written in the file is undone.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/testing.h>

#include <functional>
#include <stdexcept>

#include "base_prueba.h"
#include "db/transaccion.h"
#include "prueba_dlg.h"
#include "entorno_prueba.h"

namespace {

constexpr int kOrden = wxID_HIGHEST + 41;

const char* const kMensaje =
    "Se ha producido un error inesperado y la orden no ha terminado:\n"
    "el disco no responde\n\n"
    "Los cambios que la orden no había terminado de guardar en el archivo se han deshecho. El "
    "programa sigue abierto.";

long Emisores(CDaoDatabase& db) { return prueba::Valor(db, "SELECT count(*) FROM propietario").ComoLong(); }

// A command of a window that begins its writes and then fails half way.
void EscribirYFallar(CDaoDatabase* db) {
  Transaccion transaccion(db);
  db->Execute("INSERT INTO propietario (nombre) VALUES (?)", {COleVariant(wxString("A MEDIAS"))});
  throw std::runtime_error("el disco no responde");
}

// A window with one menu command, `kOrden`, that runs EscribirYFallar.
struct Ventana {
  wxFrame* marco = new wxFrame(nullptr, wxID_ANY, "Ventana");
  wxMenu* menu = new wxMenu;
  explicit Ventana(CDaoDatabase* db) {
    menu->Append(kOrden, "Orden");
    auto* barra = new wxMenuBar;
    barra->Append(menu, "Archivo");
    marco->SetMenuBar(barra);
    marco->Bind(wxEVT_MENU, [db](wxCommandEvent&) { EscribirYFallar(db); }, kOrden);
    marco->Show();
  }
  ~Ventana() { marco->Destroy(); }
};

}  // namespace

TEST(UltimaRed, UnaOrdenQueFallaLoDiceYElProgramaSigueConElArchivoComoEstaba) {
  REQUIERE_PANTALLA();
  prueba::BasePrueba base("red.lmb");
  CDaoDatabase& db = *base.Db();
  Ventana ventana(&db);
  // The ways a command reaches its code: a menu choice (as the toolkit
  // hands it on), an event and a call put in the queue for later.
  const struct {
    const char* nombre;
    std::function<void()> dar;
  } casos[] = {
      {"menu", [&] { ventana.menu->SendEvent(kOrden); }},
      {"evento en cola",
       [&] { ventana.marco->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, kOrden)); }},
      {"llamada en cola", [&] { ventana.marco->CallAfter([&db] { EscribirYFallar(&db); }); }},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    bool siguio = false;
    wxGUIEventLoop bucle;
    ventana.marco->CallAfter([&] {
      caso.dar();
      // What comes after the failed command still runs.
      ventana.marco->CallAfter([&] {
        siguio = true;
        bucle.ScheduleExit();
      });
    });
    wxTEST_DIALOG(bucle.Run(), ExpectMensaje(wxString::FromUTF8(kMensaje)));
    EXPECT_TRUE(siguio);
    EXPECT_EQ(db.NivelTransaccion(), 0);
    EXPECT_EQ(Emisores(db), 0);
  }
  // The file takes the next command's work as usual, and another
  // connection sees only that.
  {
    Transaccion transaccion(&db);
    db.Execute("INSERT INTO propietario (nombre) VALUES (?)", {COleVariant(wxString("ENTERO"))});
    transaccion.Confirmar();
  }
  CDaoDatabase otra;
  otra.Open(wxString::FromUTF8((prueba::CarpetaTemporal() / "red.lmb").string()));
  EXPECT_EQ(prueba::Valor(otra, "SELECT group_concat(nombre) FROM propietario").ComoTexto(), "ENTERO");
}

// A database error, or memory running out, is told the same way with its
// own text, and the program goes on.
TEST(UltimaRed, CadaErrorConocidoConSuTexto) {
  REQUIERE_PANTALLA();
  const struct {
    const char* nombre;
    std::function<void()> fallar;
    const char* texto;
  } casos[] = {
      {"base de datos", [] { throw CDaoException(3022, "Valor duplicado en la clave."); },
       "Valor duplicado en la clave."},
      {"memoria", [] { throw std::bad_alloc(); }, "No queda memoria."},
      {"sin texto", [] { throw std::runtime_error(""); }, nullptr},
  };
  wxFrame* marco = new wxFrame(nullptr, wxID_ANY, "Ventana");
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const wxString esperado =
        caso.texto ? wxString::FromUTF8("Se ha producido un error inesperado y la orden no ha terminado:\n") +
                         wxString::FromUTF8(caso.texto)
                   : wxString::FromUTF8("Se ha producido un error inesperado y la orden no ha terminado.");
    bool siguio = false;
    wxGUIEventLoop bucle;
    marco->CallAfter([&] { caso.fallar(); });
    marco->CallAfter([&] {
      siguio = true;
      bucle.ScheduleExit();
    });
    wxTEST_DIALOG(bucle.Run(), ExpectMensajeQueEmpieza(esperado + "\n\nLos cambios"));
    EXPECT_TRUE(siguio);
  }
  marco->Destroy();
}

// Of an exception of unknown kind nothing can be told: it stops the loop
// and goes on to end the program, which says so before it ends.
TEST(UltimaRed, UnErrorDeClaseDesconocidaTerminaElPrograma) {
  REQUIERE_PANTALLA();
  bool siguio = false;
  {
    // What the loop leaves queued goes with the handler.
    wxEvtHandler manejador;
    wxGUIEventLoop bucle;
    manejador.CallAfter([] { throw 42; });
    manejador.CallAfter([&] {
      siguio = true;
      bucle.ScheduleExit();
    });
    EXPECT_THROW(bucle.Run(), int);
  }
  EXPECT_FALSE(siguio);
  const struct {
    const char* nombre;
    std::function<void()> fallar;
    const char* mensaje;
  } finales[] = {
      {"desconocido", [] { throw 42; }, "Se ha producido un error inesperado. El programa tiene que cerrarse."},
      {"al empezar", [] { throw std::runtime_error("no se pudo leer"); },
       "Se ha producido un error inesperado:\nno se pudo leer\n\nEl programa tiene que cerrarse."},
  };
  for (const auto& final : finales) {
    SCOPED_TRACE(final.nombre);
    try {
      final.fallar();
    } catch (...) {
      wxTEST_DIALOG(wxTheApp->OnUnhandledException(), ExpectMensaje(final.mensaje));
    }
  }
}
