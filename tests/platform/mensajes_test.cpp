// Message boxes: title, icon, answers, and calls from a worker thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include <wx/msgdlg.h>
#include <wx/testing.h>

#include "entorno_prueba.h"
#include "platform/mensajes.h"

namespace {

// Checks the box it answers: title, text and icon.
class EsperaMensaje : public wxExpectModalBase<wxMessageDialog, EsperaMensaje> {
 public:
  // respuesta is the id of the button to press, such as wxID_NO. It is not the wxNO flag that
  // AfxMessageBox hands back to its caller.
  EsperaMensaje(int respuesta, wxString titulo, wxString texto, long icono)
      : respuesta_(respuesta), titulo_(std::move(titulo)), texto_(std::move(texto)), icono_(icono) {}

 protected:
  // wxTEST_DIALOG calls this instead of showing the box, and the returned id becomes the result of
  // ShowModal. The checks are EXPECT because ASSERT needs a function that returns void.
  int OnInvoked(wxMessageDialog* dlg) const override {
    EXPECT_EQ(dlg->GetTitle(), titulo_);
    EXPECT_EQ(dlg->GetMessage(), texto_);
    // The mask drops the button flags, so a wrong icon fails here but a wrong set of buttons does
    // not.
    EXPECT_EQ(dlg->GetMessageDialogStyle() & wxICON_MASK, icono_);
    return respuesta_;
  }

 private:
  int respuesta_;
  wxString titulo_, texto_;
  long icono_;
};

// Reads the captions the box gives its buttons.
class EsperaBotones : public wxExpectModalBase<wxMessageDialog, EsperaBotones> {
 public:
  // The four pointers are borrowed from the test, whose strings must outlive the wxTEST_DIALOG
  // call. They are pointers because OnInvoked is const and can only pass results out through them.
  EsperaBotones(int respuesta, wxString* si, wxString* no, wxString* cancelar, wxString* aceptar)
      : respuesta_(respuesta), si_(si), no_(no), cancelar_(cancelar), aceptar_(aceptar) {}

 protected:
  int OnInvoked(wxMessageDialog* dlg) const override {
    *si_ = dlg->GetYesLabel();
    *no_ = dlg->GetNoLabel();
    *cancelar_ = dlg->GetCancelLabel();
    *aceptar_ = dlg->GetOKLabel();
    return respuesta_;
  }

 private:
  int respuesta_;
  wxString *si_, *no_, *cancelar_, *aceptar_;
};

}  // namespace

// EstiloMensaje works on flags alone, so this test needs no display. An icon already asked for is
// kept; otherwise wxYES_NO brings the question mark and plain wxOK the exclamation mark, with or
// without wxCANCEL.
TEST(Mensajes, EstiloConIconoPorDefecto) {
  const struct {
    long pedido, dado;
  } casos[] = {
      {wxOK, wxOK | wxICON_EXCLAMATION},
      {wxYES_NO, wxYES_NO | wxICON_QUESTION},
      {wxYES_NO | wxCANCEL, wxYES_NO | wxCANCEL | wxICON_QUESTION},
      {wxOK | wxCANCEL, wxOK | wxCANCEL | wxICON_EXCLAMATION},
      {wxOK | wxICON_ERROR, wxOK | wxICON_ERROR},
      {wxYES_NO | wxICON_INFORMATION, wxYES_NO | wxICON_INFORMATION},
  };
  for (const auto& c : casos) EXPECT_EQ(EstiloMensaje(c.pedido), c.dado) << c.pedido;
}

// The box ends with a button id and AfxMessageBox must turn it into the matching flag: wxID_YES
// comes back as wxYES, wxID_CANCEL as wxCANCEL.
TEST(Mensajes, AfxMessageBoxDevuelveLaRespuesta) {
  REQUIERE_PANTALLA();
  int r = 0;
  wxTEST_DIALOG(r = AfxMessageBox(wxString::FromUTF8("No hay Base")),
                EsperaMensaje(wxID_OK, "Lumbra", "No hay Base", wxICON_EXCLAMATION));
  EXPECT_EQ(r, wxOK);
  const struct {
    int boton;
    int respuesta;
  } casos[] = {{wxID_YES, wxYES}, {wxID_NO, wxNO}, {wxID_CANCEL, wxCANCEL}};
  for (const auto& c : casos) {
    wxTEST_DIALOG(r = AfxMessageBox(wxString::FromUTF8("¿Borrar el recibo?"), wxYES_NO | wxCANCEL),
                  EsperaMensaje(c.boton, "Lumbra", wxString::FromUTF8("¿Borrar el recibo?"), wxICON_QUESTION));
    EXPECT_EQ(r, c.respuesta);
  }
}

TEST(Mensajes, ErrorDeSockets) {
  REQUIERE_PANTALLA();
  // The title is a wide literal so that its accent does not depend on the narrow encoding of the
  // current locale, which matters under the C locale.
  wxTEST_DIALOG(MostrarErrorSockets("error gethost by Name"),
                EsperaMensaje(wxID_OK, L"Error de conexión", "error gethost by Name", wxICON_ERROR));
}

TEST(Mensajes, DesdeOtroHiloSeMuestraEnElPrincipal) {
  REQUIERE_PANTALLA();
  // The worker sets hecho while the main thread polls it, hence the atomic. r can stay a plain int
  // because it is written before hecho and read after the join.
  std::atomic<bool> hecho{false};
  int r = 0;
  // The main thread keeps handling events until both calls of the worker have returned, and joins
  // it afterwards. Joining first would leave nobody to show the boxes. The expectations are
  // matched in order: the error, then the question.
  wxTEST_DIALOG(
      {
        std::thread trabajador([&] {
          MostrarErrorSockets("error connect");
          r = AfxMessageBox("Seguir?", wxYES_NO);
          hecho = true;
        });
        while (!hecho) prueba::ProcesarEventos();
        trabajador.join();
      },
      EsperaMensaje(wxID_OK, L"Error de conexión", "error connect", wxICON_ERROR),
      EsperaMensaje(wxID_NO, "Lumbra", "Seguir?", wxICON_QUESTION));
  EXPECT_EQ(r, wxNO);
}

// The program's boxes answer in Spanish whatever the desktop's language.
TEST(Mensajes, LosBotonesHablanEspanol) {
  REQUIERE_PANTALLA();
  wxString si, no, cancelar, aceptar;
  int r = 0;
  // The box has no OK button, yet its OK caption is read and checked too, so all four captions
  // must be set whatever buttons are asked for.
  wxTEST_DIALOG(r = AfxMessageBox("Pregunta", wxYES_NO | wxCANCEL),
                EsperaBotones(wxID_NO, &si, &no, &cancelar, &aceptar));
  EXPECT_EQ(r, wxNO);
  EXPECT_EQ(si, wxString::FromUTF8("Sí"));
  EXPECT_EQ(no, "No");
  EXPECT_EQ(cancelar, "Cancelar");
  EXPECT_EQ(aceptar, "Aceptar");
}

// Line breaks written the Windows way show as one break each, not as blank lines.
TEST(Mensajes, LosSaltosDeLineaDeWindowsSonUnSoloSalto) {
  REQUIERE_PANTALLA();
  // A pair counts as one break in either order, \r\n or \n\r. Two \n in a row are two real breaks,
  // so the blank line in the last row must survive.
  const struct {
    const char* escrito;
    const char* mostrado;
  } casos[] = {
      {"Uno.\n\rDos", "Uno.\nDos"},
      {"Uno,\r\nDos\n\rTres", "Uno,\nDos\nTres"},
      {"Sin saltos", "Sin saltos"},
      {"Uno\n\nDos", "Uno\n\nDos"},
  };
  for (const auto& caso : casos) {
    wxTEST_DIALOG(AfxMessageBox(caso.escrito),
                  EsperaMensaje(wxID_OK, "Lumbra", caso.mostrado, wxICON_EXCLAMATION));
  }
}

// Code without a display hands its messages to whoever is in place; with
// nobody, the text goes to standard error and nothing is agreed to.
TEST(Mensajes, SinPantallaPasanAlPresentadorEnSuSitio) {
  struct Visto {
    wxString texto, titulo;
    long estilo;
  };
  std::vector<Visto> vistos;
  // The call returns the presenter that was in place, kept to be put back at the end. The lambda
  // writes to vistos by reference, so it must not stay installed once this test is over.
  PresentadorMensajes anterior = PonerPresentadorMensajes(
      [&vistos](const wxString& texto, const wxString& titulo, long estilo) {
        vistos.push_back({texto, titulo, estilo});
        // A presenter answers with a flag such as wxYES, not with a button id, and AfxMessageBox
        // returns that answer as it is.
        return static_cast<int>(wxYES);
      });
  EXPECT_EQ(AfxMessageBox("Seguir?", wxYES_NO), wxYES);
  MostrarErrorSockets("error connect");
  // ASSERT stops the test here, since the next lines index both entries.
  ASSERT_EQ(vistos.size(), 2u);
  EXPECT_EQ(vistos[0].titulo, "Lumbra");
  // The presenter gets the completed style: wxYES_NO was asked for and the question icon has been
  // added.
  EXPECT_EQ(vistos[0].estilo, wxYES_NO | wxICON_QUESTION);
  EXPECT_EQ(vistos[1].titulo, L"Error de conexión");
  EXPECT_EQ(vistos[1].estilo, wxOK | wxICON_ERROR);

  PonerPresentadorMensajes(nullptr);
  testing::internal::CaptureStderr();
  // With no presenter the answer is wxCANCEL even though the question offers just yes and no, so a
  // caller that tests for wxYES does not go ahead.
  EXPECT_EQ(AfxMessageBox(wxString::FromUTF8("¿Borrar?"), wxYES_NO), wxCANCEL);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Lumbra: ¿Borrar?\n");
  PonerPresentadorMensajes(anterior);
}
