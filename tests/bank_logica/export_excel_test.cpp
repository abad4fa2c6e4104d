// The spreadsheet exports on real database files, read back cell by cell
// with openpyxl and compared with the rows of the database.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>

#include <sqlite3.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>

#include "bank/export_excel.h"
#include "base_banco.h"
#include "db/emision_recibo_set.h"
#include "db/inmueble_set.h"
#include "lectura_fallida.h"
#include "libro_leido.h"
#include "limite_fichero.h"
#include "mensajes_prueba.h"
#include "platform/fichero_atomico.h"
#include "sin_privilegios.h"
#include "valores_prueba.h"

namespace fs = std::filesystem;
using prueba::Euros;
using prueba::Fila;

namespace {

using prueba::W;
using prueba::A8;

// Cents of an amount, rounded half away from zero.
long long CentimosRedondeados(long long diezmilesimas) {
  // Working on the magnitude makes negative amounts round like positive ones: -19950 becomes 199
  // cents plus 1 for the remaining 50, and then -200.
  const long long magnitud = std::llabs(diezmilesimas);
  const long long c = magnitud / 100 + (magnitud % 100 >= 50 ? 1 : 0);
  return diezmilesimas < 0 ? -c : c;
}

// An amount cell: a number shown with two decimals, worth the rounded amount.
void ComprobarImporte(const prueba::CeldaLeida& celda, long long diezmilesimas) {
  EXPECT_EQ(celda.tipo, 'n') << celda.valor;
  // std::stod throws on empty text, which would end the test before the remaining checks, so an
  // empty cell is read as "nan" instead. Rounding after the multiplication removes the small error
  // of a decimal held in binary.
  EXPECT_EQ(std::llround(std::stod(celda.valor.empty() ? "nan" : celda.valor) * 100),
            CentimosRedondeados(diezmilesimas));
  EXPECT_EQ(celda.formato, "#,##0.00");
}

// A text cell; an empty text leaves the cell empty.
void ComprobarTexto(const prueba::CeldaLeida& celda, const wxString& texto) {
  if (texto.empty()) {
    // The return is needed because an empty cell has type 'b', and the checks below would fail on
    // it.
    EXPECT_EQ(celda.tipo, 'b') << celda.valor;
    return;
  }
  EXPECT_EQ(celda.tipo, 's');
  EXPECT_EQ(celda.valor, A8(texto));
}

// Googletest builds this fixture anew for each test, so a test starts with its own database object
// and no messages. Within one test the rows and messages pile up unless the test clears them.
class ExportacionExcel : public ::testing::Test {
 protected:
  prueba::BaseBanco base;
  fs::path ruta = prueba::CarpetaTemporal() / "recibos.xlsx";
  // What an export hands back for the user to be told.
  Avisos avisos;

  // Columns left out of `fila` keep the defaults of the table, which is how the tests obtain
  // receipts without a date, a number or an account.
  void Recibo(const Fila& fila) { base.Insertar("emision_recibo", fila); }

  // Three receipts with the cases that matter: Spanish letters, a quote,
  // a receipt without number, a withholding, amounts that round, no
  // account, and the billing dates of two months.
  void TresRecibos() {
    // Euros counts cents while DesdeDiezmilesimas counts ten-thousandths: the rent is 100.0049,
    // the extras 0.0049 and 9.995, the iva 21.00 and the irpf -19.00. The exact total is 112.0048.
    Recibo({{"ref", 1L}, {"numero_recibo", 1234L}, {"fecha_facturacion", COleDateTime(2024, 3, 5, 0, 0, 0)},
            {"nom_arrendatario", wxString::FromUTF8("José Peñalver O'Brien")},
            {"doc_arrendatario_tipo", "NIF"}, {"doc_arrendatario_num", "12345678Z"},
            {"direccion", wxString::FromUTF8("Calle Añil 3")}, {"piso", "2º B"}, {"localidad", wxString::FromUTF8("Ávila")},
            {"concepto", wxString::FromUTF8("Cuota de socio €")}, {"renta", COleCurrency::DesdeDiezmilesimas(1000049)},
            {"otro_concepto1", "Extra"}, {"otro_importe1", COleCurrency::DesdeDiezmilesimas(49)},
            {"otro_importe2", COleCurrency::DesdeDiezmilesimas(99950)}, {"otro_importe3", Euros(0)},
            {"iva", Euros(2100)}, {"irpf", Euros(-1900)}, {"iban", "ES91"}, {"banco", "2100"},
            {"sucursal", "0418"}, {"dc", "45"}, {"ccc", "0200051332"}, {"notas", "primera\nlinea"}});
    // Number 0 stands for a receipt without number. The rent is a million euros and the irpf
    // -1.995, so the exact total, 999998.005, ends in half a cent.
    Recibo({{"ref", 2L}, {"numero_recibo", 0L}, {"fecha_facturacion", COleDateTime(2024, 2, 1, 0, 0, 0)},
            {"nom_arrendatario", "Ana"}, {"renta", Euros(100000000)}, {"iva", Euros(0)},
            {"irpf", COleCurrency::DesdeDiezmilesimas(-19950)}, {"otro_importe1", Euros(0)},
            {"otro_importe2", Euros(0)}, {"otro_importe3", Euros(0)}});
    // The billing date is left out, so its cell must be blank.
    Recibo({{"ref", 3L}, {"numero_recibo", 7L}, {"nom_arrendatario", "Sin fecha"}, {"renta", Euros(1)},
            {"iva", Euros(0)}, {"irpf", Euros(0)}, {"otro_importe1", Euros(0)},
            {"otro_importe2", Euros(0)}, {"otro_importe3", Euros(0)}});
  }

  // Every row of the work table against its row of the sheets, in the
  // order the receipt set gives them: `filasPorHoja` - 1 receipts a sheet
  // under the column names, the sheets after the first named
  // facturacion_2, facturacion_3 ...
  void ComprobarContraLaBase(const prueba::LibroLeido& libro, int filasPorHoja = 1048576) {
    // A set of its own is opened because an export leaves the one it was given at its end.
    CEmisionReciboSet r(base.Db(), wxString());
    std::vector<std::string> hojas;
    // `recibos` counts receipts over the whole workbook and decides where a sheet starts; `fila`
    // is the row within the current sheet and goes back to 2 under each heading.
    int fila = 0, recibos = 0;
    std::string hoja;
    for (; !r.IsEOF(); r.MoveNext(), ++fila, ++recibos) {
      // With 3 rows a sheet, a new one starts at receipts 0, 2, 4 and so on. `filasPorHoja` must
      // be at least 2, or this would divide by zero.
      if (recibos % (filasPorHoja - 1) == 0) {
        if (!hoja.empty()) {
          // On a change of sheet `fila` is already one past the last row written, so the sheet
          // just finished must end at `fila` - 1 and hold nothing below it.
          EXPECT_EQ(libro.UltimaFila(hoja), fila - 1) << hoja;
        }
        // The name is built before the sheet joins the list: with one sheet in it, the next is
        // number 2.
        hojas.push_back(hojas.empty() ? std::string("facturacion") : "facturacion_" + std::to_string(hojas.size() + 1));
        hoja = hojas.back();
        EXPECT_EQ(libro.Textos(hoja, 1, 19),
                  (std::vector<std::string>{"Numero", "Fecha", "Nombre", "NIF", "Direccion", "Localidad",
                                            "Concepto_1", "Importe_1", "Concepto_2", "Importe_2", "Concepto_3",
                                            "Importe_3", "Concepto_4", "Importe_4", "IVA", "IRPF", "TOTAL",
                                            "Banco", "Notas"}))
            << hoja;
        fila = 2;
      }
      SCOPED_TRACE(hoja + ", fila " + std::to_string(fila));
      auto celda = [&](int c) { return libro.Celda(hoja, fila, c); };
      // A receipt numbered 0 must have an empty cell, not a 0.
      ComprobarTexto(celda(1), r.m_numero_recibo ? wxString::Format("%ld", r.m_numero_recibo) : wxString());
      if (r.m_fecha_facturacion.GetStatus() == COleDateTime::valid) {
        EXPECT_EQ(celda(2).tipo, 'd');
        // The first ten characters of the ISO text are the date, without the time.
        EXPECT_EQ(celda(2).valor, A8(r.m_fecha_facturacion.FormatoIso().Left(10)));
        EXPECT_EQ(celda(2).formato, "dd/mm/yyyy");
      } else {
        EXPECT_EQ(celda(2).tipo, 'b');
      }
      ComprobarTexto(celda(3), r.m_nom_arrendatario);
      // The joining blank is written even when both parts are empty, so this is then a text cell
      // with one blank and not an empty cell. The address and account cells work the same way.
      ComprobarTexto(celda(4), r.m_doc_arrendatario_tipo + " " + r.m_doc_arrendatario_num);
      ComprobarTexto(celda(5), r.m_direccion + " " + r.m_piso);
      ComprobarTexto(celda(6), r.m_localidad);
      ComprobarTexto(celda(7), r.m_concepto);
      ComprobarImporte(celda(8), r.m_renta.m_cur);
      ComprobarTexto(celda(9), r.m_otro_concepto1);
      ComprobarImporte(celda(10), r.m_otro_importe1.m_cur);
      ComprobarTexto(celda(11), r.m_otro_concepto2);
      ComprobarImporte(celda(12), r.m_otro_importe2.m_cur);
      ComprobarTexto(celda(13), r.m_otro_concepto3);
      ComprobarImporte(celda(14), r.m_otro_importe3.m_cur);
      ComprobarImporte(celda(15), r.m_iva.m_cur);
      ComprobarImporte(celda(16), r.m_irpf.m_cur);
      // The exact amounts are added and rounded once. For the second receipt of TresRecibos,
      // 1000000.00 - 1.995 = 999998.005 gives 999998.01, while adding the rounded cells would give
      // 999998.00.
      ComprobarImporte(celda(17), r.m_renta.m_cur + r.m_otro_importe1.m_cur + r.m_otro_importe2.m_cur +
                                      r.m_otro_importe3.m_cur + r.m_iva.m_cur + r.m_irpf.m_cur);
      ComprobarTexto(celda(18), r.m_iban + " " + r.m_banco + " " + r.m_sucursal + " " + r.m_dc + " " + r.m_ccc);
      ComprobarTexto(celda(19), r.m_notas);
    }
    // The whole list is compared, so a sheet too many, one missing or one out of place fails; with
    // no receipts the list must be empty.
    EXPECT_EQ(libro.hojas, hojas);
    // The loop checks the last row of a sheet when the next one begins, so the final sheet has to
    // be checked here.
    if (!hoja.empty()) {
      EXPECT_EQ(libro.UltimaFila(hoja), fila - 1) << hoja;
    }
  }

  // `n` receipts told apart by their number, name and amount.
  void Recibos(int n) {
    // Numbers start at 101 and are all different, which fixes the order in which the set gives the
    // receipts. The rent of receipt i is i euros.
    for (int i = 1; i <= n; ++i)
      Recibo({{"ref", long(i)}, {"numero_recibo", long(100 + i)}, {"fecha_facturacion", COleDateTime(2024, 3, 1, 0, 0, 0)},
              {"nom_arrendatario", wxString::Format(L"Cliente %d, Peña", i)}, {"renta", Euros(i * 100)},
              {"iva", Euros(0)}, {"irpf", Euros(0)}, {"otro_importe1", Euros(0)}, {"otro_importe2", Euros(0)},
              {"otro_importe3", Euros(0)}});
  }
};

}  // namespace

TEST_F(ExportacionExcel, RecibosCeldaACeldaComoEnLaBase) {
  TresRecibos();
  CEmisionReciboSet recibos(base.Db(), wxString());
  // The result 1 means that the workbook was written; the set is then at its end, having been read
  // through.
  ASSERT_EQ(ExportarFacturacionExcel(W(ruta), &recibos, avisos), 1);
  EXPECT_TRUE(recibos.IsEOF());
  const prueba::LibroLeido libro = prueba::LeerXlsx(ruta);
  ComprobarContraLaBase(libro);
  // The receipts came in number order, highest first: 1234, 7, 0.
  EXPECT_EQ(libro.Celda("facturacion", 2, 1).valor, "1234");
  EXPECT_EQ(libro.Celda("facturacion", 3, 1).valor, "7");
  EXPECT_EQ(libro.Celda("facturacion", 2, 3).valor, A8(wxString::FromUTF8("José Peñalver O'Brien")));
  // The values are read as text in the form openpyxl gives to decimals, so a whole amount ends in
  // ".0".
  EXPECT_EQ(libro.Celda("facturacion", 2, 17).valor, "112.0");           // 100.00 + 0.00 + 10.00 + 21 - 19, unrounded
  EXPECT_EQ(libro.Celda("facturacion", 4, 8).valor, "1000000.0");       // a million to the cent
  EXPECT_EQ(libro.Celda("facturacion", 4, 16).valor, "-2.0");           // -1.995
  EXPECT_EQ(libro.Celda("facturacion", 4, 18).valor, "    ");           // no account, four blanks
  // A new file of the user gets the user's usual permissions.
  struct stat st {};
  ASSERT_EQ(::stat(ruta.c_str(), &st), 0);
  // The mask keeps the permission bits and drops the file type, which stat returns in the same
  // field.
  EXPECT_EQ(st.st_mode & 0777, ModoFicheroUsuario());
}

TEST_F(ExportacionExcel, UnaSegundaExportacionSustituyeLaPrimera) {
  TresRecibos();
  {
    // The inner block closes the first set before rows are deleted from the table it reads.
    CEmisionReciboSet recibos(base.Db(), wxString());
    ASSERT_EQ(ExportarFacturacionExcel(W(ruta), &recibos, avisos), 1);
  }
  // One receipt is left, so rows of the first workbook that survived the second export would show
  // below row 2.
  base.Ejecutar("DELETE FROM emision_recibo WHERE ref <> 2");
  CEmisionReciboSet recibos(base.Db(), wxString());
  ASSERT_EQ(ExportarFacturacionExcel(W(ruta), &recibos, avisos), 1);
  const prueba::LibroLeido libro = prueba::LeerXlsx(ruta);
  EXPECT_EQ(libro.UltimaFila("facturacion"), 2);
  ComprobarContraLaBase(libro);
}

// Rows beyond what a sheet holds go on as many sheets as they need, each
// with the column names and the rows in their order; rows that fill the
// last sheet exactly leave no empty sheet after it.
TEST_F(ExportacionExcel, LasFilasQueNoCabenSiguenEnOtrasHojas) {
  // Each sheet gives one row to the headings. Seven receipts at 3 rows go two to a sheet and need
  // 4 sheets, the last half full; six at 3 fill 3 exactly, six at 7 fill one, and five at 2 take a
  // sheet each.
  const struct {
    int recibos;
    int filasPorHoja;
    size_t hojas;
  } casos[] = {{7, 3, 4}, {6, 3, 3}, {1, 2, 1}, {6, 7, 1}, {5, 2, 5}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.recibos) + " recibos, " + std::to_string(c.filasPorHoja) + " filas por hoja");
    // The cases share one database, so the receipts of the one before have to go first.
    base.Ejecutar("DELETE FROM emision_recibo");
    Recibos(c.recibos);
    CEmisionReciboSet recibos(base.Db(), wxString());
    // This list hides the fixture's own, so each case starts without messages.
    Avisos avisos;
    ASSERT_EQ(ExportarFacturacionExcel(W(ruta), &recibos, avisos, c.filasPorHoja), 1);
    EXPECT_TRUE(avisos.empty());
    const prueba::LibroLeido libro = prueba::LeerXlsx(ruta);
    EXPECT_EQ(libro.hojas.size(), c.hojas);
    ComprobarContraLaBase(libro, c.filasPorHoja);
  }
  // The clients the same way.
  for (int i = 1; i <= 3; ++i) base.Insertar("inmueble", {{"nom_arrendatario", wxString::Format("C%d", i)}});
  CInmuebleSet clientes(base.Db(), wxString());
  Avisos avisos;
  // Three rows a sheet leave room for two clients, so the third goes on to Clientes_2 under a
  // repeated heading.
  ASSERT_EQ(ExportarClientesExcel(W(ruta), &clientes, avisos, 3), 1);
  const prueba::LibroLeido libro = prueba::LeerXlsx(ruta);
  EXPECT_EQ(libro.hojas, (std::vector<std::string>{"Clientes", "Clientes_2"}));
  for (const auto& [hoja, fila, nombre] : {std::tuple{"Clientes", 2, "C1"}, std::tuple{"Clientes", 3, "C2"},
                                           std::tuple{"Clientes_2", 2, "C3"}}) {
    EXPECT_EQ(libro.Celda(hoja, 1, 2).valor, "Nombre") << hoja;
    EXPECT_EQ(libro.Celda(hoja, fila, 2).valor, nombre) << hoja;
  }
  EXPECT_EQ(libro.UltimaFila("Clientes_2"), 2);
}

// The names of the sheets after a table's first keep to the 31 characters
// a name may have and never take the name of another sheet; the sheets
// stand in the order their tables were made.
TEST_F(ExportacionExcel, NombresDeLasHojasQueSiguen) {
  // A name of 31 characters has no room for a suffix, so it must be shortened for its second
  // sheet.
  const wxString larga(wxString('A', 31));
  // Two rows a sheet: the heading and one value, so each further value needs a new sheet.
  LibroExcel libro(2);
  ASSERT_TRUE(libro.Abrir(W(ruta)));
  for (const wxString& tabla : {wxString("t"), wxString("t_2"), larga})
    libro.CrearTabla(tabla, {{"Nombre", TipoColumnaLibro::Texto}});
  for (const char* valor : {"uno", "dos", "tres"}) libro.Insertar("t", {CeldaLibro::Texto(valor)});
  for (const char* valor : {"a1", "a2"}) libro.Insertar(larga, {CeldaLibro::Texto(valor)});
  libro.Cerrar();
  const prueba::LibroLeido leido = prueba::LeerXlsx(ruta);
  const std::string a31(31, 'A'), a29(29, 'A');
  // The second sheet of "t" cannot be t_2, which is a table already, so it becomes t_3 and the
  // third t_4. The long name is cut to 29 characters to make room for "_2", 31 in all. Sheets
  // added later stand after those of the three tables.
  EXPECT_EQ(leido.hojas, (std::vector<std::string>{"t", "t_2", a31, "t_3", "t_4", a29 + "_2"}));
  for (const auto& [hoja, valor] : {std::pair{std::string("t"), "uno"}, std::pair{std::string("t_3"), "dos"},
                                    std::pair{std::string("t_4"), "tres"}, std::pair{a31, "a1"},
                                    std::pair{a29 + "_2", "a2"}}) {
    EXPECT_EQ(leido.Celda(hoja, 1, 1).valor, "Nombre") << hoja;
    EXPECT_EQ(leido.Celda(hoja, 2, 1).valor, valor) << hoja;
  }
  // The table t_2 received no rows, so it has its heading alone: the rows of "t" did not spill
  // into it.
  EXPECT_EQ(leido.UltimaFila("t_2"), 1);

  // A table cannot take the name of a sheet that follows another's.
  ASSERT_TRUE(libro.Abrir(W(ruta)));
  libro.CrearTabla("t", {{"Nombre", TipoColumnaLibro::Texto}});
  for (const char* valor : {"uno", "dos"}) libro.Insertar("t", {CeldaLibro::Texto(valor)});
  // "dos" has already made the sheet t_2, and names that differ only in capitals count as the
  // same. The refusal leaves the workbook usable: it closes below with its two sheets.
  EXPECT_THROW(libro.CrearTabla("T_2", {{"Nombre", TipoColumnaLibro::Texto}}), ErrorLibroExcel);
  libro.Cerrar();
  EXPECT_EQ(prueba::LeerXlsx(ruta).hojas, (std::vector<std::string>{"t", "t_2"}));
}

// A workbook left unfinished (a row that cannot be read) holds nothing
// open: neither its temporary nor the scratch files of its sheets, whose
// disk space would stay taken until the program ends.
TEST_F(ExportacionExcel, UnLibroAbandonadoNoDejaFicherosAbiertos) {
  Recibos(20);
  // Counts the descriptors this process has open, as Linux lists them. The one used to read the
  // folder is counted both before and after, so it cancels out.
  auto abiertos = [] {
    return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
  };
  const auto antes = abiertos();
  // Three rounds let anything left open add up. At 4 rows a sheet there are three receipts on
  // each, so several sheets have been started when the read fails.
  for (int i = 0; i < 3; ++i) {
    prueba::LecturaFallida<CEmisionReciboSet> recibos(10, base.Db(), wxString());
    Avisos avisos;
    EXPECT_THROW(ExportarFacturacionExcel(W(ruta), &recibos, avisos, 4), CDaoException);
  }
  // The set of each round has gone out of scope by now, so a difference can only come from what
  // the export left open.
  EXPECT_EQ(abiertos(), antes);
  EXPECT_FALSE(fs::exists(ruta));
  // The temporaries have names starting with a dot; rfind with position 0 looks for it at the
  // start of the name alone.
  for (const auto& e : fs::directory_iterator(ruta.parent_path()))
    EXPECT_NE(e.path().filename().string().rfind(".", 0), 0u) << e.path();
}

TEST_F(ExportacionExcel, SinRecibosNiConjuntoNoHayFichero) {
  CEmisionReciboSet vacio(base.Db(), wxString());
  // An empty set and a missing one both return 0 but give different messages.
  EXPECT_EQ(ExportarFacturacionExcel(W(ruta), &vacio, avisos), 0);
  EXPECT_EQ(prueba::Textos(avisos), prueba::ListaTextos{"No hay recibos o facturas para este rango de fechas."});
  // Exports add to the list, so it is emptied before the next message is compared.
  avisos.clear();
  EXPECT_EQ(ExportarFacturacionExcel(W(ruta), nullptr, avisos), 0);
  EXPECT_EQ(prueba::Textos(avisos), prueba::ListaTextos{"No hay recibos que exportar."});
  EXPECT_FALSE(fs::exists(ruta));
}

// A row that cannot be read stops either export with no message of its
// own: the engine's error goes on to the window, and no workbook is left,
// a file already at the path staying as it was.
TEST_F(ExportacionExcel, UnaLecturaFallidaNoDejaLibro) {
  TresRecibos();
  for (int i = 0; i < 3; ++i) base.Insertar("inmueble", {{"nom_arrendatario", wxString::Format("C%d", i)}});
  // A file with known contents shows whether a failed export touched the path.
  std::ofstream(ruta) << "anterior";
  for (bool clientes : {false, true}) {
    wxString error;
    // The set is built inside the try and is gone by the time the folder is looked at. If the
    // export returned normally, ADD_FAILURE would report it.
    try {
      if (clientes) {
        prueba::LecturaFallida<CInmuebleSet> set(1, base.Db(), wxString());
        ExportarClientesExcel(W(ruta), &set, avisos);
      } else {
        prueba::LecturaFallida<CEmisionReciboSet> set(1, base.Db(), wxString());
        ExportarFacturacionExcel(W(ruta), &set, avisos);
      }
      ADD_FAILURE() << "the failed read did not raise";
    } catch (const CDaoException& e) {
      error = e.GetDescription();
    }
    // The description must be the reader's own text, not reworded on the way, and the list of
    // messages stays empty so that the user is not told twice.
    EXPECT_EQ(error, prueba::kTextoLecturaFallida) << clientes;
    EXPECT_TRUE(avisos.empty()) << clientes;
    EXPECT_EQ(prueba::LeerFicheroBinario(ruta), "anterior") << clientes;
    for (const auto& e : fs::directory_iterator(ruta.parent_path()))
      EXPECT_NE(e.path().filename().string().rfind(".", 0), 0u) << e.path();
  }
}

TEST_F(ExportacionExcel, SinRutaNingunaExportacionDiceQueHaEscrito) {
  TresRecibos();
  base.Insertar("inmueble", {{"nom_arrendatario", "Ana"}});
  CEmisionReciboSet recibos(base.Db(), wxString());
  CInmuebleSet clientes(base.Db(), wxString());
  // There are rows to write, so the missing path is the one thing that can stop the export. Both
  // exports give the same message, hence the clearing in between.
  EXPECT_EQ(ExportarFacturacionExcel(wxString(), &recibos, avisos), 0);
  EXPECT_EQ(prueba::Textos(avisos), prueba::ListaTextos{"Error al crear la hoja de cálculo."});
  avisos.clear();
  EXPECT_EQ(ExportarClientesExcel(wxString(), &clientes, avisos), 0);
  EXPECT_EQ(prueba::Textos(avisos), prueba::ListaTextos{"Error al crear la hoja de cálculo."});
}

TEST_F(ExportacionExcel, CarpetaSinPermisoUnMensajeYNingunFichero) {
  TresRecibos();
  const fs::path carpeta = prueba::CarpetaTemporal() / "cerrada";
  fs::create_directories(carpeta);
  // Without write permission the folder can be listed and entered, but no file can be made in it.
  fs::permissions(carpeta, fs::perms::owner_read | fs::perms::owner_exec);
  CEmisionReciboSet recibos(base.Db(), wxString());
  // The exports return 0 or 1, so -1 shows that the call was never reached.
  int resultado = -1;
  {
    // Root is not held back by folder permissions, so the export has to run without that privilege
    // for the refusal to happen. The block ends it before the permissions are given back.
    prueba::SinPrivilegios sin;
    REQUIERE_PERMISOS(sin);
    resultado = ExportarFacturacionExcel(W(carpeta / "r.xlsx"), &recibos, avisos);
  }
  EXPECT_EQ(resultado, 0);
  EXPECT_EQ(prueba::Textos(avisos), prueba::ListaTextos{A8(L"No se ha podido escribir la hoja de cálculo " +
                                                         W(carpeta / "r.xlsx") + ": permiso denegado")});
  // Permissions are restored so that the folder can be removed afterwards; it must still be empty.
  fs::permissions(carpeta, fs::perms::owner_all);
  EXPECT_TRUE(fs::is_empty(carpeta));
}

TEST_F(ExportacionExcel, ErrorDeEscrituraUnMensajeYElFicheroAnteriorIntacto) {
  // Three hundred rows with long notes make a workbook that does not fit in the 4096 bytes allowed
  // below.
  for (int i = 0; i < 300; ++i)
    Recibo({{"ref", long(i + 1)}, {"nom_arrendatario", wxString::Format("Cliente %d", i)},
            {"renta", Euros(i)}, {"notas", wxString('x', 200)}});
  std::ofstream(ruta) << "anterior";
  CEmisionReciboSet recibos(base.Db(), wxString());
  int resultado = -1;
  {
    // The limit lasts for this block alone, so the checks and the reading back that follow run
    // without it.
    prueba::LimiteFichero limite(4096);
    // Without the limit in force the export would succeed and the test would prove nothing.
    ASSERT_TRUE(limite.Activo());
    resultado = ExportarFacturacionExcel(W(ruta), &recibos, avisos);
  }
  EXPECT_EQ(resultado, 0);
  ASSERT_EQ(avisos.size(), 1u);
  const wxString texto = avisos[0];
  // The start of the message is compared and the reason after the colon is left open.
  EXPECT_TRUE(texto.StartsWith(L"No se ha podido escribir la hoja de cálculo " + W(ruta) + ": ")) << A8(texto);
  EXPECT_EQ(prueba::LeerFicheroBinario(ruta), "anterior");
  // No temporary file is left beside it.
  for (const auto& e : fs::directory_iterator(ruta.parent_path()))
    EXPECT_NE(e.path().filename().string().rfind(".", 0), 0u) << e.path();
}

TEST_F(ExportacionExcel, UnaNotaDemasiadoLargaNoSeEscribe) {
  // An .xlsx cell holds at most 32767 characters, so a note of 40000 must be refused and not cut
  // short.
  Recibo({{"ref", 1L}, {"nom_arrendatario", "Ana"}, {"notas", wxString('n', 40000)}});
  CEmisionReciboSet recibos(base.Db(), wxString());
  EXPECT_EQ(ExportarFacturacionExcel(W(ruta), &recibos, avisos), 0);
  ASSERT_EQ(avisos.size(), 1u);
  const wxString texto = avisos[0];
  // The message quotes the refused value, so its opening letters are enough to recognise it.
  EXPECT_TRUE(texto.StartsWith(wxString::FromUTF8("La columna Notas no admite el valor «nnn"))) << A8(texto);
  EXPECT_FALSE(fs::exists(ruta));
}

TEST_F(ExportacionExcel, ClientesCeldaACelda) {
  // The first client has amounts but no account: the rent of 9.995 shows as 10.00 and the exact
  // total, 9.995 + 2.10 - 1.90 = 10.195, as 10.20. The second has an account but no amounts of its
  // own.
  base.Insertar("inmueble", {{"codref", "REF1"}, {"nom_arrendatario", "O'Brien"}, {"doc_arrendatario_tipo", "NIF"},
                             {"doc_arrendatario_num", "1X"}, {"direccion", wxString::FromUTF8("Plaza Mayor")},
                             {"piso", "1"}, {"localidad", wxString::FromUTF8("Logroño")},
                             {"concepto", "Cuota"}, {"renta", COleCurrency::DesdeDiezmilesimas(99950)},
                             {"iva", Euros(210)}, {"irpf", Euros(-190)}, {"otro_importe1", Euros(0)},
                             {"otro_importe2", Euros(0)}, {"otro_importe3", Euros(0)},
                             {"telefono_casa", "941000000"}, {"email", "a@b.es"}});
  base.Insertar("inmueble", {{"nom_arrendatario", "Sin cuenta"}, {"banco", "2100"}, {"sucursal", "0418"},
                             {"dc", "45"}, {"ccc", "0200051332"}, {"telefono_fax", "1"}, {"telefono_movil", "2"}});
  CInmuebleSet clientes(base.Db(), wxString());
  ASSERT_EQ(ExportarClientesExcel(W(ruta), &clientes, avisos), 1);
  const prueba::LibroLeido libro = prueba::LeerXlsx(ruta);
  ASSERT_EQ(libro.hojas, std::vector<std::string>{"Clientes"});
  EXPECT_EQ(libro.Textos("Clientes", 1, 21),
            (std::vector<std::string>{"Referencia", "Nombre", "NIF", "Direccion", "Localidad", "Concepto_1",
                                      "Importe_1", "Concepto_2", "Importe_2", "Concepto_3", "Importe_3",
                                      "Concepto_4", "Importe_4", "IVA", "IRPF", "TOTAL", "Banco",
                                      "telefono_casa", "telefono_movil", "telefono_fax", "email"}));
  // As with the receipts, a second set is read for the comparison, since the export used up the
  // first.
  CInmuebleSet c(base.Db(), wxString());
  int fila = 2;
  for (c.MoveFirst(); !c.IsEOF(); c.MoveNext(), ++fila) {
    SCOPED_TRACE("fila " + std::to_string(fila));
    auto celda = [&](int n) { return libro.Celda("Clientes", fila, n); };
    ComprobarTexto(celda(1), c.m_codref);
    ComprobarTexto(celda(2), c.m_nom_arrendatario);
    ComprobarTexto(celda(3), c.m_doc_arrendatario_tipo + " " + c.m_doc_arrendatario_num);
    ComprobarTexto(celda(4), c.m_direccion + " " + c.m_piso);
    ComprobarTexto(celda(5), c.m_localidad);
    ComprobarTexto(celda(6), c.m_concepto);
    ComprobarImporte(celda(7), c.m_renta.m_cur);
    ComprobarImporte(celda(9), c.m_otro_importe1.m_cur);
    ComprobarImporte(celda(14), c.m_iva.m_cur);
    ComprobarImporte(celda(15), c.m_irpf.m_cur);
    ComprobarImporte(celda(16), c.m_renta.m_cur + c.m_otro_importe1.m_cur + c.m_otro_importe2.m_cur +
                                    c.m_otro_importe3.m_cur + c.m_iva.m_cur + c.m_irpf.m_cur);
    // The account of a client leaves out the IBAN prefix, unlike that of a receipt, so four empty
    // parts give three blanks.
    ComprobarTexto(celda(17), c.m_banco + " " + c.m_sucursal + " " + c.m_dc + " " + c.m_ccc);
    ComprobarTexto(celda(18), c.m_telefono_casa);
    ComprobarTexto(celda(19), c.m_telefono_movil);
    ComprobarTexto(celda(20), c.m_telefono_fax);
    ComprobarTexto(celda(21), c.m_email);
  }
  // Row 2 plus two clients gives 4; a set that came back empty would skip the loop and leave 2.
  EXPECT_EQ(fila, 4);
  EXPECT_EQ(libro.Celda("Clientes", 2, 2).valor, "O'Brien");
  EXPECT_EQ(libro.Celda("Clientes", 2, 17).valor, "   ");
  EXPECT_EQ(libro.Celda("Clientes", 2, 7).valor, "10.0");
  EXPECT_EQ(libro.Celda("Clientes", 3, 17).valor, "2100 0418 45 0200051332");
}

TEST_F(ExportacionExcel, ClientesSinFilasOCerradosNadaYSinMensaje) {
  // No rows, no set and a closed set all give 0 without a message, where the export of receipts
  // does explain itself when it has nothing to write.
  CInmuebleSet vacio(base.Db(), wxString());
  EXPECT_EQ(ExportarClientesExcel(W(ruta), &vacio, avisos), 0);
  EXPECT_EQ(ExportarClientesExcel(W(ruta), nullptr, avisos), 0);
  vacio.Close();
  EXPECT_EQ(ExportarClientesExcel(W(ruta), &vacio, avisos), 0);
  EXPECT_FALSE(fs::exists(ruta));
  EXPECT_TRUE(avisos.empty());
}

// A client row the workbook refuses: the user is told that the clients
// could not be written, and why; the statement the row would have been is
// no business of the user's and is never shown.
TEST_F(ExportacionExcel, UnClienteQueNoSePuedeEscribirSeDiceSinSentencias) {
  // A value longer than its column, as a file written by another tool,
  // which heeds no checks of the table, may bring.
  base.Insertar("inmueble", {{"nom_arrendatario", "O'Brien"}});
  // SQLite is told to skip the table's checks for one update and then to apply them again. The
  // update has no condition because there is a single client.
  const std::string sql = "PRAGMA ignore_check_constraints=ON; UPDATE inmueble SET email='" +
                          std::string(40000, 'e') + "'; PRAGMA ignore_check_constraints=OFF;";
  // The statements go straight to the SQLite connection and must succeed, or the client would keep
  // an email that fits.
  ASSERT_EQ(sqlite3_exec(base.Db()->Conexion(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  CInmuebleSet clientes(base.Db(), wxString());
  EXPECT_EQ(ExportarClientesExcel(W(ruta), &clientes, avisos), 0);
  // The first message says what could not be done and the second why.
  ASSERT_EQ(avisos.size(), 2u) << ::testing::PrintToString(prueba::Textos(avisos));
  EXPECT_EQ(A8(avisos[0]), "Error al escribir los clientes en la hoja de cálculo.");
  EXPECT_TRUE(avisos[1].StartsWith(wxString::FromUTF8("La columna email no admite el valor «eee"))) << A8(avisos[1]);
  // The name is in the refused row but not in the refused column, so finding it would mean that
  // the whole row had leaked into a message.
  for (const wxString& aviso : avisos) {
    EXPECT_FALSE(aviso.Upper().Contains("INSERT")) << A8(aviso);
    EXPECT_FALSE(aviso.Contains("O'Brien")) << A8(aviso);
  }
  EXPECT_FALSE(fs::exists(ruta));
}

TEST_F(ExportacionExcel, ClientesQueNoSePuedenEscribirUnSoloMensaje) {
  base.Insertar("inmueble", {{"nom_arrendatario", "Ana"}});
  CInmuebleSet clientes(base.Db(), wxString());
  // The folder "no" is never created, so the file cannot be made in it.
  EXPECT_EQ(ExportarClientesExcel(W(prueba::CarpetaTemporal() / "no" / "c.xlsx"), &clientes, avisos), 0);
  // One message here, against two for a refused row: the failure to write already says what went
  // wrong and where.
  ASSERT_EQ(avisos.size(), 1u);
  const wxString texto = avisos[0];
  EXPECT_TRUE(texto.EndsWith(": no existe el fichero o la carpeta")) << A8(texto);
}
