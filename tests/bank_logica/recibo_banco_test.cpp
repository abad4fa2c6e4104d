// The fixed-width direct-debit file: whole files byte by byte against files
// made by hand from the record layouts, the fields the layouts place, the
// debits the file cannot carry, and the file's safe writing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bank/recibo_banco.h"
#include "common/ficheros.h"
#include "entorno_prueba.h"
#include "mensajes_prueba.h"
#include "platform/registro.h"
#include "remesa_prueba.h"
#include "valores_prueba.h"

namespace fs = std::filesystem;

namespace {

using namespace remesa_prueba;

std::string Dorado(const char* nombre) {
  return prueba::LeerFicheroBinario(fs::path(BRINDEL_SOURCE_DIR) / "tests/bank_logica/cuaderno19" / nombre);
}

fs::path Ruta(const char* nombre) { return prueba::CarpetaTemporal() / nombre; }
using prueba::W;

// The records of a file, without their CR LF.
std::vector<std::string> Registros(const std::string& fichero) {
  std::vector<std::string> r;
  size_t desde = 0;
  for (;;) {
    const size_t fin = fichero.find("\r\n", desde);
    r.push_back(fichero.substr(desde, fin == std::string::npos ? std::string::npos : fin - desde));
    if (fin == std::string::npos) break;
    desde = fin + 2;
  }
  return r;
}

// Positions counted from 1, as the layouts give them.
std::string Campo(const std::string& registro, int desde, int hasta) {
  return registro.substr(static_cast<size_t>(desde - 1), static_cast<size_t>(hasta - desde + 1));
}

// Files that are neither the one written nor left over from writing it.
int FicherosEn(const fs::path& carpeta) {
  int n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(carpeta)) ++n;
  return n;
}

}  // namespace

// No debit, the client form's one debit, and three debits: every byte.
TEST(ReciboBanco, FicherosByteAByte) {
  struct Caso {
    const char* dorado;
    std::vector<DatosReciboBanco> recibos;
    size_t bytes;
  };
  const Caso casos[] = {{"ninguno.pr1", {}, 654}, {"uno.pr1", {Uno()}, 1802}, {"tres.pr1", Tres(), 4098}};
  for (const Caso& c : casos) {
    const fs::path carpeta = prueba::CarpetaTemporal() / c.dorado;
    fs::create_directory(carpeta);
    CReciboBanco remesa = Remesa();
    for (const DatosReciboBanco& d : c.recibos) ASSERT_TRUE(remesa.IncluirRecibo(d)) << remesa.UltimoError();
    wxString error;
    ASSERT_TRUE(remesa.EscribirFichero(W(carpeta / "remesa.pr1"), error)) << error;
    const std::string escrito = prueba::LeerFicheroBinario(carpeta / "remesa.pr1");
    EXPECT_EQ(escrito.size(), c.bytes) << c.dorado;
    EXPECT_EQ(escrito, Dorado(c.dorado)) << c.dorado;
    EXPECT_EQ(FicherosEn(carpeta), 1) << "no temporary file left";
    for (const std::string& registro : Registros(escrito)) EXPECT_EQ(registro.size(), 162u) << c.dorado;
  }
}

// The fields the layouts place, read back from the one-debit file.
TEST(ReciboBanco, CamposDeUnAdeudo) {
  CReciboBanco remesa = Remesa();
  ASSERT_TRUE(remesa.IncluirRecibo(Uno()));
  const std::vector<std::string> r = Registros(TextoEnWindows1252(remesa.TextoFichero()));
  ASSERT_EQ(r.size(), 11u);
  for (const std::string& registro : r) EXPECT_EQ(Campo(registro, 5, 16), "B12345678007");
  EXPECT_EQ(Campo(r[0], 17, 22), "050324");
  EXPECT_EQ(Campo(r[1], 23, 28), "080324");
  EXPECT_EQ(Campo(r[1], 69, 88), "21000418450200051332");
  const std::string& adeudo = r[2];
  EXPECT_EQ(Campo(adeudo, 89, 98), "0000008100");
  EXPECT_EQ(Campo(adeudo, 99, 104), "12345 ");
  EXPECT_EQ(Campo(adeudo, 105, 114), "1234/0    ");
  // The concept lines: the main amount, the withholding, TOTAL, reference.
  EXPECT_EQ(Campo(r[3], 29, 148),
            std::string(30, ' ') + "100,00    " + std::string(40 + 30, ' ') + "-19,00    ");
  EXPECT_EQ(Campo(r[4], 29, 68), "TOTAL" + std::string(35, ' '));
  EXPECT_EQ(Campo(r[4], 69, 108), std::string(30, ' ') + "81,00     ");
  EXPECT_EQ(Campo(r[4], 109, 148), " Numero Recibo=0      |Codigo Cliente=CL");
  EXPECT_EQ(Campo(r[10], 105, 124), "00000000010000000011");
  EXPECT_EQ(remesa.NumeroDomiciliaciones(), 1);
  EXPECT_EQ(remesa.Total(), Euros("81"));
}

// An amount of seven figures or more keeps them all: its room comes out of
// the label, never out of the figures.
TEST(ReciboBanco, ImporteGrandeEntero) {
  const std::string texto(TextoEnWindows1252(CReciboBanco::TextoConcepto(Tres()[1])));
  ASSERT_EQ(texto.size() % 80, 0u);
  EXPECT_EQ(texto.substr(68, 12), "1.250.000,50");
  EXPECT_EQ(texto.substr(0, 68), std::string("ALQUILER DEL LOCAL COMERCIAL DE LA PLANTA BAJA CON SU ALMACEN Y DOS "));
  EXPECT_EQ(texto.substr(160 + 68, 12), "1.250.000,00");
  EXPECT_EQ(texto.substr(80, 80), "DESCUENTO" + std::string(61, ' ') + "-0,50     ");
}

// The suffix: one passed in, or the setting's when the one passed is out
// of range, or 1 when that is too.
TEST(ReciboBanco, Sufijo) {
  struct Caso {
    int pasado;
    int ajuste;
    const char* digitos;
  } casos[] = {{-1, 7, "007"}, {-1, 1000, "001"}, {0, 7, "000"}, {999, 7, "999"}, {1000, -3, "001"}};
  for (const Caso& c : casos) {
    EscribirRegistroEntero("Recibo", "iSufijo", c.ajuste);
    const CReciboBanco remesa = Remesa(c.pasado);
    EXPECT_EQ(std::string(remesa.RegistroPresentador().Mid(13, 3).utf8_string()), c.digitos)
        << c.pasado << " " << c.ajuste;
  }
}

// A text field with a line end inside still makes one record of 162.
TEST(ReciboBanco, CaracteresDeControlNoPartenRegistros) {
  CReciboBanco remesa(U("Linea\r\nPartida"), "B1", "1", "2", "3", "4", COleDateTime(2024, 1, 2, 0, 0, 0),
                      COleDateTime(2024, 1, 3, 0, 0, 0), 0);
  DatosReciboBanco d = Uno();
  d.nom_arrendatario = "Ana\tPaz\n";
  ASSERT_TRUE(remesa.IncluirRecibo(d));
  const std::vector<std::string> r = Registros(TextoEnWindows1252(remesa.TextoFichero()));
  ASSERT_EQ(r.size(), 11u);
  EXPECT_EQ(Campo(r[0], 29, 42), "Linea  Partida");
  EXPECT_EQ(Campo(r[2], 29, 37), "Ana Paz  ");
}

// Debits the file cannot carry are refused with the reason; the remittance
// then writes nothing and the file at the path stays as it was.
TEST(ReciboBanco, AdeudosRechazados) {
  struct Caso {
    const char* nombre;
    std::function<void(DatosReciboBanco&)> cambio;
    const char* motivo;
  };
  const Caso casos[] = {
      {"total cero", [](DatosReciboBanco& d) { d.irpf = Euros("-100"); },
       "El total del recibo es 0,00: sólo se puede domiciliar un recibo cuyo total sea mayor que cero."},
      {"total negativo", [](DatosReciboBanco& d) { d.renta = Euros("0"); },
       "El total del recibo es -19,00: sólo se puede domiciliar un recibo cuyo total sea mayor que cero."},
      {"medio céntimo", [](DatosReciboBanco& d) {
         d.renta = Euros("0,0040");
         d.irpf = Euros("0");
       },
       "El total del recibo es 0,00: sólo se puede domiciliar un recibo cuyo total sea mayor que cero."},
      {"demasiado grande", [](DatosReciboBanco& d) { d.renta = Euros("100.000.019"); },
       "El total del recibo es 100.000.000,00: el fichero del banco admite como máximo 99.999.999,99 "
       "por recibo."},
      {"importe no válido", [](DatosReciboBanco& d) { d.iva.SetStatus(COleCurrency::invalid); },
       "Un importe del recibo no es válido."},
  };
  const fs::path ruta = Ruta("anterior.pr1");
  for (const Caso& c : casos) {
    std::ofstream(ruta, std::ios::binary) << "lo de antes";
    CReciboBanco remesa = Remesa();
    DatosReciboBanco d = Uno();
    c.cambio(d);
    EXPECT_EQ(ComprobarReciboBanco(d).utf8_string(), c.motivo) << c.nombre;
    EXPECT_FALSE(remesa.IncluirRecibo(d)) << c.nombre;
    EXPECT_EQ(remesa.UltimoError().utf8_string(), c.motivo) << c.nombre;
    EXPECT_EQ(remesa.NumeroDomiciliaciones(), 0) << c.nombre;
    Avisos avisos;
    EXPECT_EQ(remesa.GenerarFichero(W(ruta), avisos), 0) << c.nombre;
    EXPECT_EQ(prueba::Textos(avisos), prueba::ListaTextos{c.motivo}) << c.nombre;
    EXPECT_EQ(prueba::LeerFicheroBinario(ruta), "lo de antes") << c.nombre;
  }
  // The largest total fits; one more cent over two debits does not.
  CReciboBanco remesa = Remesa();
  DatosReciboBanco d = Uno();
  d.renta = Euros("99.999.999,99");
  d.irpf = Euros("0");
  ASSERT_TRUE(remesa.IncluirRecibo(d));
  d.renta = Euros("0,01");
  EXPECT_FALSE(remesa.IncluirRecibo(d));
  EXPECT_EQ(remesa.UltimoError().utf8_string(),
            "La suma de los recibos pasaría de 99.999.999,99, el máximo que admite el fichero del banco.");
  EXPECT_FALSE(fs::exists(Ruta("nada.pr1")));
  wxString error;
  EXPECT_FALSE(remesa.EscribirFichero(W(Ruta("nada.pr1")), error));
  EXPECT_FALSE(fs::exists(Ruta("nada.pr1")));
}

// An existing file is replaced whole; a folder that is not there gives the
// cause and no file.
TEST(ReciboBanco, EscrituraDelFichero) {
  const fs::path ruta = Ruta("remesa.pr1");
  std::ofstream(ruta, std::ios::binary) << std::string(5000, 'x');
  CReciboBanco remesa = Remesa();
  ASSERT_TRUE(remesa.IncluirRecibo(Uno()));
  Avisos avisos;
  EXPECT_EQ(remesa.GenerarFichero(W(ruta), avisos), 1);
  EXPECT_TRUE(avisos.empty());
  EXPECT_EQ(prueba::LeerFicheroBinario(ruta), Dorado("uno.pr1"));
  EXPECT_EQ(remesa.NombreFichero(), W(ruta));

  const fs::path falta = Ruta("falta") / "remesa.pr1";
  EXPECT_EQ(remesa.GenerarFichero(W(falta), avisos), 0);
  EXPECT_EQ(prueba::Textos(avisos),
            prueba::ListaTextos{" Error al escribir el archivo debido a:     La ruta no es válida, en todo o en parte."});
  EXPECT_FALSE(fs::exists(falta.parent_path()));
}

// Without a path the file goes to the documents folder, never to a drive.
TEST(ReciboBanco, NombrePorDefecto) {
  CReciboBanco remesa = Remesa();
  const wxString ruta = remesa.NombreFichero();
  EXPECT_TRUE(ruta.EndsWith("/Csb19_80.pr1")) << ruta;
  EXPECT_TRUE(ruta.StartsWith("/")) << ruta;
  EXPECT_TRUE(CReciboBanco::RutaPorDefecto().EndsWith("/DomBancoF19.pr1"));
  fs::create_directories(fs::path(ruta.BeforeLast('/').utf8_string()));
  ASSERT_TRUE(remesa.IncluirRecibo(Uno()));
  Avisos avisos;
  EXPECT_EQ(remesa.GenerarFichero(wxString(), avisos), 1);
  EXPECT_EQ(prueba::LeerFicheroBinario(fs::path(ruta.utf8_string())), Dorado("uno.pr1"));
}

