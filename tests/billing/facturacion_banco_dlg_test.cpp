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
      // Easter Monday, 1 April 2024, is passed over too.
      {COleDateTime(2024, 3, 30, 9, 0, 0), COleDateTime(2024, 4, 2, 0, 0, 0)},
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

// The days the euro payment system (TARGET2) is closed, Easter's two among
// them, and the day a bank collects instead.
TEST(DiaCobro, CierresDeTarget2) {
  const struct {
    COleDateTime dia;
    const char* cierre;
    COleDateTime cobra;  // the day the bank collects
  } casos[] = {
      {COleDateTime(2034, 4, 7, 0, 0, 0), "Viernes Santo", COleDateTime(2034, 4, 11, 0, 0, 0)},
      {COleDateTime(2034, 4, 10, 0, 0, 0), "Lunes de Pascua", COleDateTime(2034, 4, 11, 0, 0, 0)},
      {COleDateTime(2024, 3, 29, 0, 0, 0), "Viernes Santo", COleDateTime(2024, 4, 2, 0, 0, 0)},
      {COleDateTime(2025, 4, 21, 0, 0, 0), "Lunes de Pascua", COleDateTime(2025, 4, 22, 0, 0, 0)},
      {COleDateTime(2038, 4, 26, 0, 0, 0), "Lunes de Pascua", COleDateTime(2038, 4, 27, 0, 0, 0)},
      {COleDateTime(2008, 3, 21, 0, 0, 0), "Viernes Santo", COleDateTime(2008, 3, 25, 0, 0, 0)},
      {COleDateTime(2024, 1, 1, 0, 0, 0), "Año Nuevo", COleDateTime(2024, 1, 2, 0, 0, 0)},
      {COleDateTime(2024, 5, 1, 10, 30, 0), "Primero de Mayo", COleDateTime(2024, 5, 2, 0, 0, 0)},
      {COleDateTime(2024, 12, 25, 0, 0, 0), "Navidad", COleDateTime(2024, 12, 27, 0, 0, 0)},
      {COleDateTime(2027, 12, 26, 0, 0, 0), "San Esteban", COleDateTime(2027, 12, 27, 0, 0, 0)},
      // A weekend, and days the system is open though holidays in Spain.
      {COleDateTime(2033, 12, 31, 0, 0, 0), "", COleDateTime(2034, 1, 2, 0, 0, 0)},
      {COleDateTime(2024, 3, 10, 0, 0, 0), "", COleDateTime(2024, 3, 11, 0, 0, 0)},
      {COleDateTime(2024, 3, 28, 0, 0, 0), "", COleDateTime(2024, 3, 28, 0, 0, 0)},
      {COleDateTime(2024, 1, 6, 0, 0, 0), "", COleDateTime(2024, 1, 8, 0, 0, 0)},
      {COleDateTime(2025, 1, 6, 0, 0, 0), "", COleDateTime(2025, 1, 6, 0, 0, 0)},
      {COleDateTime(2024, 12, 24, 0, 0, 0), "", COleDateTime(2024, 12, 24, 0, 0, 0)},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.dia.FormatoIso().utf8_string());
    EXPECT_EQ(CierreTarget2(c.dia).utf8_string(), c.cierre);
    EXPECT_EQ(DiaDeCobroDelBanco(c.dia), c.cobra);
    EXPECT_EQ(AvisoFechaCobro(c.dia).empty(), c.cobra == COleDateTime(c.dia.GetYear(), c.dia.GetMonth(),
                                                                       c.dia.GetDay(), 0, 0, 0));
  }
  EXPECT_EQ(AvisoFechaCobro(COleDateTime(2024, 3, 10, 0, 0, 0)).utf8_string(),
            "El domingo 10/03/2024 es fin de semana: los bancos no cobran adeudos ese día, y el banco cobrará los "
            "recibos el lunes 11/03/2024.");
  EXPECT_EQ(AvisoFechaCobro(COleDateTime(2034, 4, 10, 0, 0, 0)).utf8_string(),
            "El lunes 10/04/2034 es Lunes de Pascua y el sistema de pagos en euros (TARGET2) está cerrado: los "
            "bancos no cobran adeudos ese día, y el banco cobrará los recibos el martes 11/04/2034.");
}

// The proposal passes over the days banks do not collect: the month's own
// day and the day after today move on to the next Monday to Thursday the
// system is open, the fixed day of the settings to the next day banks
// collect (a Friday too).
TEST(DiaCobro, LaPropuestaSaltaLosCierres) {
  const struct {
    COleDateTime mes;
    int diaFijo;  // 0: the month's own day
    COleDateTime hoy;
    COleDateTime propuesta;
  } casos[] = {
      {COleDateTime(2034, 4, 1, 0, 0, 0), 0, COleDateTime(2034, 3, 20, 0, 0, 0), COleDateTime(2034, 4, 11, 0, 0, 0)},
      {COleDateTime(2023, 4, 1, 0, 0, 0), 0, COleDateTime(2023, 3, 20, 0, 0, 0), COleDateTime(2023, 4, 11, 0, 0, 0)},
      {COleDateTime(2024, 4, 1, 0, 0, 0), 0, COleDateTime(2024, 3, 28, 0, 0, 0), COleDateTime(2024, 4, 8, 0, 0, 0)},
      {COleDateTime(2024, 12, 1, 0, 0, 0), 25, COleDateTime(2024, 11, 20, 0, 0, 0), COleDateTime(2024, 12, 27, 0, 0, 0)},
      {COleDateTime(2024, 1, 1, 0, 0, 0), 1, COleDateTime(2023, 12, 20, 0, 0, 0), COleDateTime(2024, 1, 2, 0, 0, 0)},
      {COleDateTime(2024, 4, 1, 0, 0, 0), 6, COleDateTime(2024, 3, 20, 0, 0, 0), COleDateTime(2024, 4, 8, 0, 0, 0)},
      {COleDateTime(2033, 12, 1, 0, 0, 0), 31, COleDateTime(2033, 12, 1, 0, 0, 0), COleDateTime(2034, 1, 2, 0, 0, 0)},
      {COleDateTime(2024, 3, 1, 0, 0, 0), 29, COleDateTime(2024, 3, 1, 0, 0, 0), COleDateTime(2024, 4, 2, 0, 0, 0)},
      // The month's day past: from tomorrow on, over Easter.
      {COleDateTime(2025, 4, 1, 0, 0, 0), 0, COleDateTime(2025, 4, 17, 9, 0, 0), COleDateTime(2025, 4, 22, 0, 0, 0)},
      {COleDateTime(2024, 12, 1, 0, 0, 0), 0, COleDateTime(2024, 12, 24, 9, 0, 0), COleDateTime(2024, 12, 30, 0, 0, 0)},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mes.FormatoIso().utf8_string() + " " + std::to_string(c.diaFijo));
    GuardarAjustesVencimiento(c.diaFijo ? AjustesVencimiento{VENCIMIENTO_DIA_DEL_MES, c.diaFijo, ""}
                                        : AjustesVencimiento{VENCIMIENTO_TEXTO, 0, ""});
    const COleDateTime propuesta = ProponerFechaCobro(c.mes, c.hoy);
    EXPECT_EQ(propuesta, c.propuesta);
    EXPECT_EQ(AvisoFechaCobro(propuesta), "");
  }
  GuardarAjustesVencimiento({VENCIMIENTO_TEXTO, 0, ""});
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
                  // The 25th of February 2024 is a Sunday: the day after.
                  EXPECT_EQ(d->DiaCobro()->GetValue(), "26");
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

// A date typed on a day banks do not collect is taken after a warning that
// names the day the bank will collect.
TEST_F(BaseEmisor, UnDiaSinCobrosSeAceptaConAviso) {
  REQUIERE_PANTALLA();
  CFacturacionBancoDlg dlg(nullptr, &db, COleDateTime(2034, 12, 1, 0, 0, 0), COleDateTime(2034, 11, 20, 0, 0, 0));
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(), ExpectGuion<CFacturacionBancoDlg>([](CFacturacionBancoDlg* d) {
                  d->DiaCobro()->ChangeValue("25");
                  PulsarBoton(d, wxID_OK);
                }),
                ExpectMensaje(AvisoFechaCobro(COleDateTime(2034, 12, 25, 0, 0, 0))));
  EXPECT_EQ(r, wxID_OK);
  EXPECT_EQ(dlg.m_FechaCobro, COleDateTime(2034, 12, 25, 0, 0, 0));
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
