// The month and collection date of a bank-file run, driven as a user would
// on a real database file.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include "billing/dia_cobro.h"
#include "billing/facturacion_banco_dlg.h"
#include "billing/vencimiento_recibos.h"
#include "db/esquema.h"
#include "prueba_dlg.h"
#include "entorno_prueba.h"
#include "platform/dao/dao.h"
#include "platform/registro.h"
#include "tablas_prueba.h"

namespace {

TEST(DiaCobro, PrimerLunesAJuevesDesdeElOcho) {
  // 1 Sunday .. 7 Saturday.
  const int dias[] = {9, 8, 8, 8, 8, 11, 10};
  for (int semana = 1; semana <= 7; ++semana) EXPECT_EQ(CalcularDiaCobro(semana), dias[semana - 1]);
  GuardarAjustesVencimiento({VENCIMIENTO_DIA_DEL_MES, 25, ""});
  for (int semana = 1; semana <= 7; ++semana) EXPECT_EQ(CalcularDiaCobro(semana), 25);
  GuardarAjustesVencimiento({VENCIMIENTO_TEXTO, 25, ""});
  EXPECT_EQ(CalcularDiaCobro(6), 11);
}

class BaseEmisor : public ::testing::Test {
 protected:
  void SetUp() override {
    db.Create(wxString::FromUTF8((prueba::CarpetaTemporal() / "emision.lmb").string()));
    ASSERT_TRUE(prueba::CrearTablasSinErrores(&db));
    db.Execute("INSERT INTO propietario (nombre) VALUES (?)", {COleVariant("ALQUILERES NORTE")});
  }
  CDaoDatabase db;
};

const COleDateTime kFebrero2024(2024, 2, 20, 10, 30, 0);

// The proposal is the month's own day while it is still ahead; once it is
// today or past, the first Monday to Thursday from tomorrow on. A date is
// taken from tomorrow on.
TEST(DiaCobro, SeProponeYSeAceptaSoloUnDiaPorVenir) {
  const COleDateTime marzo(2024, 3, 1, 0, 0, 0);  // a Friday: its day is the 11th
  const struct {
    COleDateTime hoy;
    COleDateTime propuesta;
  } casos[] = {
      {COleDateTime(2024, 2, 20, 10, 0, 0), COleDateTime(2024, 3, 11, 0, 0, 0)},
      {COleDateTime(2024, 3, 10, 23, 59, 0), COleDateTime(2024, 3, 11, 0, 0, 0)},
      // The 11th itself and later: tomorrow when it is Monday to Thursday.
      {COleDateTime(2024, 3, 11, 9, 0, 0), COleDateTime(2024, 3, 12, 0, 0, 0)},
      {COleDateTime(2024, 3, 19, 9, 0, 0), COleDateTime(2024, 3, 20, 0, 0, 0)},
      // Thursday 21: Friday to Sunday are passed over.
      {COleDateTime(2024, 3, 21, 9, 0, 0), COleDateTime(2024, 3, 25, 0, 0, 0)},
      {COleDateTime(2024, 3, 30, 9, 0, 0), COleDateTime(2024, 4, 1, 0, 0, 0)},
      {COleDateTime(2026, 12, 17, 9, 0, 0), COleDateTime(2026, 12, 21, 0, 0, 0)},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.hoy.FormatoIso().utf8_string());
    EXPECT_EQ(ProponerFechaCobro(marzo, c.hoy), c.propuesta);
    EXPECT_EQ(ComprobarFechaCobro(c.propuesta, c.hoy), "");
  }
  // A fixed day of the month that is past, or that the month lacks, gives way too.
  GuardarAjustesVencimiento({VENCIMIENTO_DIA_DEL_MES, 5, ""});
  EXPECT_EQ(ProponerFechaCobro(marzo, COleDateTime(2024, 2, 1, 0, 0, 0)), COleDateTime(2024, 3, 5, 0, 0, 0));
  EXPECT_EQ(ProponerFechaCobro(marzo, COleDateTime(2024, 3, 5, 8, 0, 0)), COleDateTime(2024, 3, 6, 0, 0, 0));
  GuardarAjustesVencimiento({VENCIMIENTO_DIA_DEL_MES, 31, ""});
  EXPECT_EQ(ProponerFechaCobro(COleDateTime(2024, 4, 1, 0, 0, 0), COleDateTime(2024, 4, 2, 0, 0, 0)),
            COleDateTime(2024, 4, 3, 0, 0, 0));
  GuardarAjustesVencimiento({VENCIMIENTO_TEXTO, 0, ""});

  const COleDateTime hoy(2024, 3, 11, 18, 0, 0);
  for (const COleDateTime& mala : {COleDateTime(2024, 3, 11, 0, 0, 0), COleDateTime(2024, 3, 8, 0, 0, 0),
                                   COleDateTime(2023, 12, 31, 0, 0, 0)})
    EXPECT_EQ(ComprobarFechaCobro(mala, hoy),
              wxString::FromUTF8("La fecha de cobro no puede ser anterior a mañana (12/03/2024): el banco no "
                                 "acepta un cobro con fecha de hoy o pasada."))
        << mala.FormatoIso().utf8_string();
  EXPECT_EQ(ComprobarFechaCobro(COleDateTime(2024, 3, 12, 0, 0, 0), hoy), "");
}

// A run of March 2024 (the 1st is a Friday) proposes the 11th; the year
// buttons move the collection year; the issuer is the first one, and with
// one issuer there is no choice of issuer on screen.
TEST_F(BaseEmisor, ProponeElDiaYAceptaUnaFecha) {
  REQUIERE_PANTALLA();
  CFacturacionBancoDlg dlg(nullptr, &db, COleDateTime(2024, 3, 1, 0, 0, 0), kFebrero2024);
  EXPECT_EQ(dlg.m_FechaCobro, COleDateTime(2024, 3, 11, 0, 0, 0));
  EXPECT_EQ(dlg.m_nInstrumentoLocal, 2);
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(), ExpectGuion<CFacturacionBancoDlg>([](CFacturacionBancoDlg* d) {
                  EXPECT_EQ(d->GetTitle(), wxString::FromUTF8("Emisión Recibos"));
                  EXPECT_EQ(d->MesFacturacion()->GetValue(), "MARZO");
                  EXPECT_EQ(d->AnioFacturacion()->GetValue(), "2024");
                  EXPECT_FALSE(d->MesFacturacion()->IsEditable());
                  EXPECT_EQ(d->DiaCobro()->GetValue(), "11");
                  EXPECT_EQ(d->MesCobro()->GetStringSelection(), "MARZO");
                  EXPECT_EQ(d->AnioCobro()->GetValue(), "2024");
                  EXPECT_FALSE(d->Emisor()->IsShown());
                  PulsarBoton(d, IDC_COBRO_ANIO_MAS);
                  EXPECT_EQ(d->AnioCobro()->GetValue(), "2025");
                  PulsarBoton(d, IDC_COBRO_ANIO_MENOS);
                  PulsarBoton(d, IDC_COBRO_ANIO_MENOS);
                  EXPECT_EQ(d->AnioCobro()->GetValue(), "2023");
                  d->AnioCobro()->ChangeValue("2024");
                  d->MesCobro()->SetStringSelection("ABRIL");
                  d->DiaCobro()->ChangeValue("5");
                  PulsarBoton(d, wxID_OK);
                }));
  EXPECT_EQ(r, wxID_OK);
  EXPECT_EQ(dlg.m_strPropietario, "ALQUILERES NORTE");
  EXPECT_EQ(dlg.m_FechaFacturacion, COleDateTime(2024, 3, 1, 0, 0, 0));
  EXPECT_EQ(dlg.m_FechaCobro, COleDateTime(2024, 4, 5, 0, 0, 0));
}

// A collection day the month does not have is refused and the dialog stays;
// "Salir" leaves it.
TEST_F(BaseEmisor, UnaFechaQueNoExisteSeRechaza) {
  REQUIERE_PANTALLA();
  GuardarAjustesVencimiento({VENCIMIENTO_DIA_DEL_MES, 25, ""});
  CFacturacionBancoDlg dlg(nullptr, &db, COleDateTime(2024, 2, 1, 0, 0, 0), COleDateTime(2024, 1, 15, 0, 0, 0));
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(),
                ExpectGuion<CFacturacionBancoDlg>([](CFacturacionBancoDlg* d) {
                  EXPECT_EQ(d->DiaCobro()->GetValue(), "25");
                  d->MesCobro()->SetStringSelection("ABRIL");
                  d->DiaCobro()->ChangeValue("31");
                  PulsarBoton(d, wxID_OK);
                  ASSERT_TRUE(d->IsShown());
                  d->DiaCobro()->ChangeValue("32");
                  PulsarBoton(d, wxID_OK);
                  ASSERT_TRUE(d->IsShown());
                  PulsarBoton(d, wxID_CANCEL);
                }),
                ExpectMensaje("Fecha Cobro Incorrecta"),
                ExpectMensaje(L"Introduzca un número entero entre 1 y 31."));
  EXPECT_EQ(r, wxID_CANCEL);
}

// A date that is past, or today, is refused with the reason and the dialog
// stays; a run whose own day is past proposes one to come.
TEST_F(BaseEmisor, UnaFechaPasadaSeRechaza) {
  REQUIERE_PANTALLA();
  const COleDateTime hoy(2024, 3, 20, 12, 0, 0);  // a Wednesday
  CFacturacionBancoDlg dlg(nullptr, &db, COleDateTime(2024, 3, 1, 0, 0, 0), hoy);
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(),
                ExpectGuion<CFacturacionBancoDlg>([](CFacturacionBancoDlg* d) {
                  EXPECT_EQ(d->DiaCobro()->GetValue(), "21");
                  EXPECT_EQ(d->MesCobro()->GetStringSelection(), "MARZO");
                  d->DiaCobro()->ChangeValue("11");
                  PulsarBoton(d, wxID_OK);
                  ASSERT_TRUE(d->IsShown());
                  d->DiaCobro()->ChangeValue("20");
                  PulsarBoton(d, wxID_OK);
                  ASSERT_TRUE(d->IsShown());
                  d->DiaCobro()->ChangeValue("21");
                  PulsarBoton(d, wxID_OK);
                }),
                ExpectMensaje(ComprobarFechaCobro(COleDateTime(2024, 3, 11, 0, 0, 0), hoy)),
                ExpectMensaje(ComprobarFechaCobro(COleDateTime(2024, 3, 20, 0, 0, 0), hoy)));
  EXPECT_EQ(r, wxID_OK);
  EXPECT_EQ(dlg.m_FechaCobro, COleDateTime(2024, 3, 21, 0, 0, 0));
}

// With several issuers the user chooses whose receipts go: the first one
// unless another is picked.
TEST_F(BaseEmisor, ConVariosEmisoresSeEligeUno) {
  REQUIERE_PANTALLA();
  db.Execute("INSERT INTO propietario (nombre) VALUES (?)", {COleVariant("BETA RENTAS")});
  db.Execute("INSERT INTO propietario (nombre) VALUES (?)", {COleVariant("GAMMA")});
  for (const int elegido : {-1, 1, 2}) {
    SCOPED_TRACE(elegido);
    CFacturacionBancoDlg dlg(nullptr, &db, COleDateTime(2024, 3, 1, 0, 0, 0), kFebrero2024);
    int r = 0;
    wxTEST_DIALOG(r = dlg.DoModal(), ExpectGuion<CFacturacionBancoDlg>([elegido](CFacturacionBancoDlg* d) {
                    ASSERT_TRUE(d->Emisor()->IsShown());
                    ASSERT_EQ(d->Emisor()->GetCount(), 3u);
                    EXPECT_EQ(d->Emisor()->GetStringSelection(), "ALQUILERES NORTE");
                    EXPECT_EQ(d->Emisor()->GetString(1), "BETA RENTAS");
                    if (elegido >= 0) d->Emisor()->SetSelection(elegido);
                    PulsarBoton(d, wxID_OK);
                  }));
    EXPECT_EQ(r, wxID_OK);
    const char* const nombres[] = {"ALQUILERES NORTE", "BETA RENTAS", "GAMMA"};
    EXPECT_EQ(dlg.m_strPropietario, nombres[elegido < 0 ? 0 : elegido]);
  }
}

TEST(FacturacionBancoDlg, SinBaseNoSeMuestra) {
  REQUIERE_PANTALLA();
  CDaoDatabase cerrada;
  CFacturacionBancoDlg dlg(nullptr, &cerrada, COleDateTime(2024, 3, 1, 0, 0, 0));
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(), ExpectMensaje("No hay Base"));
  EXPECT_EQ(r, wxID_CANCEL);
}

}  // namespace
