// The billing export dialog driven as a user does, on a real database file:
// its lists, the lists that follow one another as the focus leaves them,
// and the files it writes.
#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <deque>
#include <filesystem>
#include <memory>

#include "bank/exportacion_facturacion_dlg.h"
#include "base_banco.h"
#include "common/textos.h"
#include "prueba_dlg.h"
#include "libro_leido.h"
#include "mensajes_prueba.h"

namespace fs = std::filesystem;

namespace {

// The dialog with the file the user names given by the test.
class ExportacionPrueba : public CExportacionFacturacion {
 public:
  using CExportacionFacturacion::CExportacionFacturacion;
  std::deque<fs::path> ficheros;  // "" = the user cancels
  int preguntas = 0;

 protected:
  wxString PedirFicheroExportacion() override {
    ++preguntas;
    if (ficheros.empty()) return wxString();
    const fs::path f = ficheros.front();
    ficheros.pop_front();
    return wxString::FromUTF8(f.string());
  }
};

wxComboBox* Combo(wxWindow* d, int id) { return static_cast<wxComboBox*>(d->FindWindow(id)); }

std::vector<std::string> Entradas(wxComboBox* c) {
  std::vector<std::string> r;
  for (unsigned i = 0; i < c->GetCount(); ++i) r.push_back(c->GetString(i).utf8_string());
  return r;
}

// Gives a control the keyboard focus and waits until it has it.
void Enfocar(wxWindow* ventana) {
  ventana->SetFocus();
  for (int i = 0; i < 100 && wxWindow::FindFocus() != ventana; ++i) {
    prueba::ProcesarEventos();
    wxMilliSleep(5);
  }
  EXPECT_EQ(wxWindow::FindFocus(), ventana);
  prueba::ProcesarEventos();
}

// The user goes into a list and then on to the year box: the list loses
// the focus.
void SalirDe(wxComboBox* combo) {
  Enfocar(combo);
  Enfocar(wxGetTopLevelParent(combo)->FindWindow(IDC_EXPFAC_ANIO_DESDE));
}

// Picks an entry of a list: the list puts it into the box, which tells its
// change as typing does.
void Elegir(wxComboBox* combo, unsigned entrada) {
  combo->SetValue(combo->GetString(entrada));
  prueba::ProcesarEventos();
}

// Types a text into a list's box, key by key.
void Escribir(wxComboBox* combo, const wxString& texto) {
  combo->ChangeValue(wxString());
  for (wxUniChar c : texto) combo->WriteText(wxString(c));
  prueba::ProcesarEventos();
}

class DialogoExportacion : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIERE_PANTALLA();
    const COleDateTime ahora = COleDateTime::GetCurrentTime();
    esteMes = COleDateTime(ahora.GetYear(), ahora.GetMonth(), 1, 0, 0, 0);
    base.Insertar("propietario", {{"nombre", "EMISOR UNO"}});
    base.Insertar("propietario", {{"nombre", "EMISOR DOS"}});
    Cliente("Soria", "Calle Soria", "1", "EMISOR UNO");
    Cliente("Madrid", "Calle Mayor", "1A", "EMISOR UNO");
    Cliente("Madrid", "Calle Mayor", "2B", "EMISOR UNO");
    Cliente("Madrid", "Gran Via", "3", "EMISOR DOS");
    Cliente(wxString::FromUTF8("Ávila"), "Plaza", "", "EMISOR DOS");
    Recibo(1, esteMes, "EMISOR UNO", "Madrid", "Calle Mayor", "1A");
    Recibo(2, esteMes, "EMISOR UNO", "Madrid", "Calle Mayor", "2B");
    Recibo(3, esteMes, "EMISOR DOS", "Madrid", "Gran Via", "3");
    Recibo(4, esteMes + 40, "EMISOR UNO", "Madrid", "Calle Mayor", "1A");
  }

  void Cliente(const wxString& localidad, const wxString& direccion, const wxString& piso, const wxString& emisor) {
    base.Insertar("inmueble", {{"nom_arrendatario", "C"}, {"localidad", localidad}, {"direccion", direccion},
                               {"piso", piso}, {"arrendador", emisor}});
  }
  void Recibo(long ref, const COleDateTime& fecha, const wxString& emisor, const wxString& localidad,
              const wxString& direccion, const wxString& piso) {
    base.Insertar("recibo", {{"ref", ref}, {"numero_recibo", ref}, {"fecha_facturacion", fecha},
                             {"arrendador", emisor}, {"localidad", localidad}, {"direccion", direccion},
                             {"piso", piso}, {"nom_arrendatario", wxString::Format("Cliente %ld", ref)},
                             {"renta", prueba::Euros(1000 * ref)}});
  }
  std::vector<std::string> RefsCopiadas() {
    std::vector<std::string> r;
    CDaoRecordset rs(base.Db());
    rs.Open(dbOpenSnapshot, "SELECT ref FROM emision_recibo ORDER BY ref");
    for (; !rs.IsEOF(); rs.MoveNext()) r.push_back(rs.GetFieldValue(0).ComoTexto().utf8_string());
    return r;
  }

  prueba::BaseBanco base;
  COleDateTime esteMes;
};

}  // namespace

TEST_F(DialogoExportacion, AbreConTodosYElMesEnCursoYExportaUnLibroExcel) {
  const fs::path ruta = prueba::CarpetaTemporal() / "mes.xlsx";
  ExportacionPrueba dlg(nullptr, base.Db());
  dlg.ficheros = {ruta};
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(), ExpectGuion<CExportacionFacturacion>([&](CExportacionFacturacion* d) {
                  EXPECT_EQ(d->GetTitle(), wxString::FromUTF8("Exportación Facturación"));
                  EXPECT_EQ(Combo(d, IDC_EXPFAC_MES_DESDE)->GetValue(), NumeroAMes(esteMes.GetMonth()));
                  EXPECT_EQ(Combo(d, IDC_EXPFAC_MES_HASTA)->GetValue(), NumeroAMes(esteMes.GetMonth()));
                  EXPECT_EQ(static_cast<wxTextCtrl*>(d->FindWindow(IDC_EXPFAC_ANIO_DESDE))->GetValue(),
                            wxString::Format("%d", esteMes.GetYear()));
                  EXPECT_EQ(Entradas(Combo(d, IDC_EXPFAC_PROPIETARIO)),
                            (std::vector<std::string>{"TODOS", "EMISOR UNO", "EMISOR DOS"}));
                  // Only the town list is in alphabetical order, "TODOS" among the towns.
                  EXPECT_EQ(Entradas(Combo(d, IDC_EXPFAC_LOCALIDAD)),
                            (std::vector<std::string>{"Ávila", "Madrid", "Soria", "TODOS"}));
                  EXPECT_EQ(Combo(d, IDC_EXPFAC_DIRECCION)->GetCount(), 5u);
                  EXPECT_EQ(Entradas(Combo(d, IDC_EXPFAC_PISO)), std::vector<std::string>{"TODOS"});
                  for (int id : {IDC_EXPFAC_PROPIETARIO, IDC_EXPFAC_LOCALIDAD, IDC_EXPFAC_DIRECCION, IDC_EXPFAC_PISO})
                    EXPECT_EQ(Combo(d, id)->GetValue(), "TODOS") << id;
                  PulsarBoton(d, wxID_OK);
                }));
  EXPECT_EQ(r, wxID_OK);
  EXPECT_EQ(dlg.preguntas, 1);
  // The month's receipts, and they stay in the work table.
  EXPECT_EQ(RefsCopiadas(), (std::vector<std::string>{"1", "2", "3"}));
  const prueba::LibroLeido libro = prueba::LeerXlsx(ruta);
  EXPECT_EQ(libro.UltimaFila("facturacion"), 4);
  EXPECT_EQ(libro.Celda("facturacion", 2, 3).valor, "Cliente 3");  // highest number first
  EXPECT_EQ(libro.Celda("facturacion", 2, 8).valor, "30.0");
}

TEST_F(DialogoExportacion, LasListasSeSiguenYElLibroXmlLlevaLaSeleccion) {
  const fs::path ruta = prueba::CarpetaTemporal() / "seleccion.XML";
  ExportacionPrueba dlg(nullptr, base.Db());
  dlg.ficheros = {ruta};
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(), ExpectGuion<CExportacionFacturacion>([&](CExportacionFacturacion* d) {
                  d->Raise();
                  wxComboBox* localidad = Combo(d, IDC_EXPFAC_LOCALIDAD);
                  wxComboBox* direccion = Combo(d, IDC_EXPFAC_DIRECCION);
                  wxComboBox* piso = Combo(d, IDC_EXPFAC_PISO);
                  // Typed text shows in capitals.
                  Escribir(localidad, "madrid");
                  EXPECT_EQ(localidad->GetValue(), "MADRID");
                  SalirDe(localidad);
                  EXPECT_EQ(Entradas(direccion), (std::vector<std::string>{"Calle Mayor", "Gran Via", "TODOS"}));
                  EXPECT_EQ(direccion->GetValue(), "TODOS");
                  // With an issuer the addresses are that issuer's.
                  Escribir(Combo(d, IDC_EXPFAC_PROPIETARIO), "emisor uno");
                  SalirDe(Combo(d, IDC_EXPFAC_PROPIETARIO));
                  SalirDe(localidad);
                  EXPECT_EQ(Entradas(direccion), (std::vector<std::string>{"Calle Mayor", "TODOS"}));
                  Elegir(direccion, 0);
                  EXPECT_EQ(direccion->GetValue(), "CALLE MAYOR");
                  // The address in capitals still finds its floors.
                  SalirDe(direccion);
                  EXPECT_EQ(Entradas(piso), (std::vector<std::string>{"1A", "2B", "TODOS"}));
                  Elegir(piso, 1);
                  // Two months: this one and the next.
                  Combo(d, IDC_EXPFAC_MES_HASTA)->SetValue(NumeroAMes((esteMes + 40).GetMonth()));
                  static_cast<wxTextCtrl*>(d->FindWindow(IDC_EXPFAC_ANIO_HASTA))
                      ->ChangeValue(wxString::Format("%d", (esteMes + 40).GetYear()));
                  PulsarBoton(d, wxID_OK);
                }));
  EXPECT_EQ(r, wxID_OK);
  EXPECT_EQ(RefsCopiadas(), std::vector<std::string>{"2"});
  EXPECT_EQ(dlg.m_strPiso, "2B");
  // A name ending in XML in capitals gives the XML workbook.
  const std::string bytes = prueba::LeerFicheroBinario(ruta);
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE", 2));
}

// A cancelled file form, or a name that is neither a workbook nor an XML
// workbook (the old ".xls" among them): nothing written, the user told
// which names do, the dialog still open to choose again.
TEST_F(DialogoExportacion, SinFicheroOConOtraExtensionElDialogoSigueYNoSeEscribeNada) {
  const fs::path carpeta = prueba::CarpetaTemporal();
  const std::vector<fs::path> malos = {carpeta / "x.xls", carpeta / "recibos.txt", carpeta / "libro.xlsx.bak",
                                       carpeta / "sin_extension"};
  const fs::path bueno = carpeta / "x.xlsx";
  ExportacionPrueba dlg(nullptr, base.Db());
  dlg.ficheros = {fs::path()};
  for (const fs::path& f : malos) dlg.ficheros.push_back(f);
  dlg.ficheros.push_back(bueno);
  const wxString formatos = wxString::FromUTF8(
      "Solo se puede exportar a un libro de Excel (.xlsx) o a un libro XML de Excel 2003 (.xml): "
      "escriba un nombre que termine en .xlsx o en .xml.");
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(), ExpectGuion<CExportacionFacturacion>([&](CExportacionFacturacion* d) {
                  PulsarBoton(d, wxID_OK);
                  // Cancelled file form: still open, the selection made.
                  EXPECT_TRUE(d->IsShown());
                  EXPECT_EQ(RefsCopiadas(), (std::vector<std::string>{"1", "2", "3"}));
                  for (const fs::path& f : malos) {
                    SCOPED_TRACE(f.filename().string());
                    ESPERAR_MENSAJES(PulsarBoton(d, wxID_OK), prueba::MensajeExacto(formatos));
                    EXPECT_TRUE(d->IsShown());
                    EXPECT_FALSE(fs::exists(f));
                  }
                  PulsarBoton(d, wxID_OK);
                }));
  EXPECT_EQ(r, wxID_OK);
  EXPECT_EQ(dlg.preguntas, 6);
  for (const fs::path& f : malos) EXPECT_FALSE(fs::exists(f)) << f;
  EXPECT_EQ(prueba::LeerXlsx(bueno).UltimaFila("facturacion"), 4);
}

TEST_F(DialogoExportacion, UnaSeleccionVaciaOUnAnoFueraDeRangoNoExporta) {
  ExportacionPrueba dlg(nullptr, base.Db());
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(), ExpectGuion<CExportacionFacturacion>([&](CExportacionFacturacion* d) {
                  auto* anio = static_cast<wxTextCtrl*>(d->FindWindow(IDC_EXPFAC_ANIO_DESDE));
                  // The year buttons go past the range; the next read tells.
                  anio->ChangeValue("2100");
                  PulsarBoton(d, IDC_EXPFAC_ANIO_DESDE_MAS);
                  EXPECT_EQ(anio->GetValue(), "2101");
                  ESPERAR_MENSAJES(PulsarBoton(d, wxID_OK), prueba::MensajeDeError());
                  EXPECT_TRUE(d->IsShown());
                  // A month range without receipts: told, nothing asked.
                  anio->ChangeValue("1990");
                  static_cast<wxTextCtrl*>(d->FindWindow(IDC_EXPFAC_ANIO_HASTA))->ChangeValue("1990");
                  ESPERAR_MENSAJES(PulsarBoton(d, wxID_OK), prueba::MensajeExacto("No hay registro activo."));
                  EXPECT_TRUE(d->IsShown());
                  EXPECT_EQ(base.Contar("emision_recibo"), 0);
                  // A month that is no month.
                  Escribir(Combo(d, IDC_EXPFAC_MES_DESDE), "MAYOS");
                  ESPERAR_MENSAJES(PulsarBoton(d, wxID_OK), prueba::MensajeExacto(L"Fecha errónea"));
                  PulsarBoton(d, wxID_CANCEL);
                }));
  EXPECT_EQ(r, wxID_CANCEL);
  EXPECT_EQ(dlg.preguntas, 0);
}

TEST_F(DialogoExportacion, UnaTablaQueFallaCierraElDialogoComoCancelado) {
  // At opening: the look-up tables cannot be rebuilt; the dialog never shows.
  base.Ejecutar("ALTER TABLE localidad RENAME TO localidad_fuera");
  {
    ExportacionPrueba dlg(nullptr, base.Db());
    int r = 0;
    ESPERAR_MENSAJES(r = dlg.DoModal(), prueba::MensajeDeError());
    EXPECT_EQ(r, wxID_CANCEL);
  }
  base.Ejecutar("ALTER TABLE localidad_fuera RENAME TO localidad");

  // As the focus leaves the town list: the address table is gone.
  ExportacionPrueba dlg(nullptr, base.Db());
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(), ExpectGuion<CExportacionFacturacion>([&](CExportacionFacturacion* d) {
                  d->Raise();
                  Escribir(Combo(d, IDC_EXPFAC_LOCALIDAD), "MADRID");
                  base.Ejecutar("ALTER TABLE direccion RENAME TO direccion_fuera");
                  ESPERAR_MENSAJES(SalirDe(Combo(d, IDC_EXPFAC_LOCALIDAD)), prueba::MensajeDeError());
                  EXPECT_FALSE(d->IsShown());
                }));
  EXPECT_EQ(r, wxID_CANCEL);
  EXPECT_EQ(dlg.preguntas, 0);
}

// As the focus leaves the address list and its floors cannot be read: the
// engine's words, and the dialog closes as cancelled, having copied nothing.
TEST_F(DialogoExportacion, UnosPisosQueNoSeLeenCierranElDialogoComoCancelado) {
  ExportacionPrueba dlg(nullptr, base.Db());
  int r = 0;
  wxString error;
  wxTEST_DIALOG(r = dlg.DoModal(), ExpectGuion<CExportacionFacturacion>([&](CExportacionFacturacion* d) {
                  d->Raise();
                  Escribir(Combo(d, IDC_EXPFAC_DIRECCION), "CALLE MAYOR");
                  base.Ejecutar("ALTER TABLE inmueble RENAME COLUMN piso TO piso_fuera");
                  ESPERAR_MENSAJES(SalirDe(Combo(d, IDC_EXPFAC_DIRECCION)), prueba::MensajeDeError(&error));
                  EXPECT_FALSE(d->IsShown());
                }));
  EXPECT_EQ(r, wxID_CANCEL);
  EXPECT_TRUE(error.Contains("piso")) << error;
  EXPECT_EQ(dlg.preguntas, 0);
  EXPECT_TRUE(RefsCopiadas().empty());
}

// "Aceptar" brings the file's tables up to date before it copies: what the
// upgrade met (here the report table held open, so that it can be neither
// dropped nor made anew) is told first, in order, then the error that
// stopped the copy. Nothing is copied, nothing is asked, the report table
// keeps its row and the dialog stays open.
TEST_F(DialogoExportacion, LoQueEncuentraLaActualizacionSeDiceAntesQueUnaCopiaRechazada) {
  base.Ejecutar("INSERT INTO informe_inmueble (ref, nom_arrendatario) VALUES (1, 'ANA')");
  base.Ejecutar("CREATE TRIGGER no_copiar BEFORE INSERT ON emision_recibo "
                "BEGIN SELECT RAISE(ABORT, 'copia rechazada'); END");
  auto abierto = std::make_unique<CDaoRecordset>(base.Db());
  abierto->Open(dbOpenTable, "[informe_inmueble]");
  ExportacionPrueba dlg(nullptr, base.Db());
  int r = 0;
  wxString segundo, copia;
  wxTEST_DIALOG(r = dlg.DoModal(), ExpectGuion<CExportacionFacturacion>([&](CExportacionFacturacion* d) {
                  ESPERAR_MENSAJES(
                      PulsarBoton(d, wxID_OK),
                      prueba::MensajeExacto(wxString::FromUTF8(
                          "Error Sql: DROP TABLE informe_inmueble;\nLa tabla 'informe_inmueble' está en uso: "
                          "un conjunto de registros la tiene abierta.")),
                      prueba::MensajeCualquiera(&segundo), prueba::MensajeDeError(&copia));
                  EXPECT_TRUE(d->IsShown());
                  EXPECT_TRUE(RefsCopiadas().empty());
                  EXPECT_EQ(base.Contar("informe_inmueble"), 1);
                  EXPECT_EQ(base.Db()->NivelTransaccion(), 0);
                  // Once the table is free, leaving upgrades it without a word.
                  abierto.reset();
                  PulsarBoton(d, wxID_CANCEL);
                }));
  EXPECT_EQ(r, wxID_CANCEL);
  EXPECT_EQ(dlg.preguntas, 0);
  EXPECT_TRUE(segundo.StartsWith("Error Sql: CREATE TABLE \"informe_inmueble\" (")) << segundo;
  EXPECT_TRUE(segundo.EndsWith("\nLa tabla 'informe_inmueble' ya existe.")) << segundo;
  EXPECT_TRUE(copia.Contains("copia rechazada")) << copia;
}

// A workbook that cannot be written: the window tells the user why, once,
// with the exclamation icon, and nothing else (no statement of any kind);
// no file is left.
TEST_F(DialogoExportacion, UnLibroQueNoSePuedeEscribirSeDiceUnaVezAlUsuario) {
  const fs::path falta = prueba::CarpetaTemporal() / "falta";
  const struct {
    const char* nombre;
    fs::path ruta;
    wxString texto;
  } casos[] = {
      {"xlsx", falta / "mes.xlsx",
       wxString::FromUTF8("No se ha podido escribir la hoja de cálculo " + (falta / "mes.xlsx").string() +
                          ": no existe el fichero o la carpeta")},
      {"xml", falta / "mes.xml", wxString::FromUTF8("Error al crear el archivo:    No se encuentra el archivo.")},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    ExportacionPrueba dlg(nullptr, base.Db());
    dlg.ficheros = {caso.ruta};
    prueba::MensajeMostrado visto;
    int r = 0;
    wxTEST_DIALOG(r = dlg.DoModal(), ExpectGuion<CExportacionFacturacion>([&](CExportacionFacturacion* d) {
                    ESPERAR_MENSAJES(PulsarBoton(d, wxID_OK), [&](const prueba::MensajeMostrado& m) {
                      visto = m;
                      return static_cast<int>(wxOK);
                    });
                  }));
    EXPECT_EQ(visto.texto.utf8_string(), caso.texto.utf8_string());
    EXPECT_TRUE(visto.estilo & wxICON_EXCLAMATION);
    EXPECT_EQ(r, wxID_OK);
    EXPECT_FALSE(fs::exists(falta));
  }
}
