// The RTF reader and writer: what word processors write is read as the
// same text and format, what the writer writes reads back as the same
// document, and no input (random, mutated, cut short) makes the reader fail
// other than by refusing it quickly.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "documents/documento_ex.h"
#include "documents/rtf_escritor.h"
#include "documents/rtf_lector.h"
#include "rtf_cambiado.h"
#include "valores_prueba.h"

namespace {


DocumentoTexto Leer(const std::string& rtf) {
  DocumentoTexto doc;
  wxString error;
  EXPECT_TRUE(LeerRtf(rtf, doc, error)) << error.utf8_string() << "\n" << rtf;
  return doc;
}

using prueba::A8;

// A document of random text and formats, in canonical form.
DocumentoTexto DocumentoAzar(std::mt19937& azar) {
  static const wchar_t* const kCaras[] = {L"Arial", L"Times New Roman", L"Ariel", L"Courier New",
                                          L"Fuente {rara}\\ ñ€", L"DejaVu Sans"};
  // Letters, Spanish characters, characters outside code page 1252 (one of
  // them outside the 16-bit range), RTF's own special characters and breaks.
  static const wchar_t kCaracteres[] = L"abcXYZ 019.,;:_-?!\\{}\t\v\fñÑáéíóúüÜ€«»¿¡ç\u2013\u2014\u201C\u0153\u4E2D\u03A9";
  const std::size_t nCaracteres = sizeof kCaracteres / sizeof kCaracteres[0] - 1;
  auto formato = [&] {
    FormatoCaracter f;
    f.cara = kCaras[azar() % 6];
    f.medioPuntos = 2 + static_cast<int>(azar() % 200);
    f.negrita = azar() % 2;
    f.cursiva = azar() % 2;
    f.subrayado = azar() % 2;
    f.tachado = azar() % 4 == 0;
    f.colorAutomatico = azar() % 3 != 0;
    if (!f.colorAutomatico) {
      f.rojo = azar() % 256;
      f.verde = azar() % 256;
      f.azul = azar() % 256;
    }
    return f;
  };
  DocumentoTexto doc;
  const int parrafos = static_cast<int>(azar() % 8);
  for (int p = 0; p < parrafos; ++p) {
    Parrafo parrafo;
    parrafo.alineacion = static_cast<Alineacion>(azar() % 4);
    parrafo.marca = formato();
    const int tramos = static_cast<int>(azar() % 5);
    for (int t = 0; t < tramos; ++t) {
      wxString texto;
      const int largo = static_cast<int>(azar() % 12);
      for (int c = 0; c < largo; ++c) texto += kCaracteres[azar() % nCaracteres];
      if (azar() % 7 == 0) texto += wxUniChar(0x1F600);  // outside the 16-bit range
      parrafo.tramos.push_back({texto, formato()});
    }
    doc.parrafos.push_back(parrafo);
  }
  Normalizar(doc);
  return doc;
}

}  // namespace

TEST(Rtf, LeeLoQueEscribeUnProcesadorDeTextos) {
  // As a word processor saves a short letter: font and colour tables, a
  // style sheet, document information, "\*" groups, Unicode with fallbacks.
  const std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang3082"
      "{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}{\\f1\\froman\\fprq2\\fcharset0 Times New Roman"
      "{\\*\\panose 02020603050405020304};}}\r\n"
      "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
      "{\\stylesheet{\\s0 Normal;}}{\\info{\\author Nadie}}\r\n"
      "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
      "\\pard\\sa200\\sl276\\slmult1\\qc\\f0\\fs22\\lang10 Estimado se\\'f1or:\\par\r\n"
      "\\pard\\qj\\b Negrita\\b0 , \\i cursiva\\i0 , \\ul subrayado\\ulnone , \\strike tachado\\strike0  "
      "y \\cf1 rojo\\cf0 .\\par\r\n"
      "{\\f1\\fs40 Grande} \\u8364\\'80 y \\uc2\\u20013\\'3f\\'3f fin\\tab col\\line l\\'ednea\\par\r\n"
      "\\page\\qr Derecha\\par\r\n"
      "{\\pict\\wmetafile8 0123456789abcdef}{\\header Cabecera}"
      "\\pard\\plain Sencillo\\par\r\n"
      "}\r\n";
  const DocumentoTexto doc = Leer(rtf);
  ASSERT_EQ(doc.parrafos.size(), 5u);
  EXPECT_EQ(A8(doc.parrafos[0].Texto()), "Estimado señor:");
  EXPECT_EQ(doc.parrafos[0].alineacion, Alineacion::Centrado);
  EXPECT_EQ(A8(doc.parrafos[0].tramos[0].formato.cara), "Calibri");
  EXPECT_EQ(doc.parrafos[0].tramos[0].formato.medioPuntos, 22);

  const Parrafo& p1 = doc.parrafos[1];
  EXPECT_EQ(p1.alineacion, Alineacion::Justificado);
  EXPECT_EQ(A8(p1.Texto()), "Negrita, cursiva, subrayado, tachado y rojo.");
  ASSERT_GE(p1.tramos.size(), 9u);
  EXPECT_TRUE(p1.tramos[0].formato.negrita);
  EXPECT_TRUE(p1.tramos[2].formato.cursiva);
  EXPECT_TRUE(p1.tramos[4].formato.subrayado);
  EXPECT_TRUE(p1.tramos[6].formato.tachado);
  EXPECT_EQ(A8(p1.tramos[8].texto), "rojo");
  EXPECT_FALSE(p1.tramos[8].formato.colorAutomatico);
  EXPECT_EQ(p1.tramos[8].formato.rojo, 255);
  EXPECT_TRUE(p1.tramos[9].formato.colorAutomatico);

  const Parrafo& p2 = doc.parrafos[2];
  EXPECT_EQ(A8(p2.Texto()), "Grande € y 中 fin\tcol\vlínea");
  EXPECT_EQ(A8(p2.tramos[0].formato.cara), "Times New Roman");
  EXPECT_EQ(p2.tramos[0].formato.medioPuntos, 40);
  EXPECT_EQ(A8(p2.tramos[1].formato.cara), "Calibri");

  EXPECT_EQ(A8(doc.parrafos[3].Texto()), "\fDerecha");
  EXPECT_EQ(doc.parrafos[3].alineacion, Alineacion::Derecha);
  // Pictures and headers are not text; \plain goes back to the default font.
  EXPECT_EQ(A8(doc.parrafos[4].Texto()), "Sencillo");
  EXPECT_EQ(doc.parrafos[4].tramos[0].formato.medioPuntos, 24);
  EXPECT_EQ(doc.parrafos[4].alineacion, Alineacion::Izquierda);
}

TEST(Rtf, ElFragmentoDeSaltoDePagina) {
  EXPECT_EQ(std::string(kFragmentoSaltoPagina).size(), 168u);
  const DocumentoTexto& f = FragmentoSaltoPagina();
  ASSERT_EQ(f.parrafos.size(), 2u);
  EXPECT_EQ(f.parrafos[0].Texto(), "");
  EXPECT_EQ(A8(f.parrafos[1].Texto()), "\f");
  EXPECT_EQ(A8(f.parrafos[1].tramos[0].formato.cara), "Arial");
  EXPECT_EQ(f.parrafos[1].tramos[0].formato.medioPuntos, 20);
  EXPECT_EQ(f.parrafos[0].marca.medioPuntos, 20);
}

TEST(Rtf, EscribeSoloAsciiYLoQueEscribeSeLeeIgual) {
  std::mt19937 azar(20240611);
  for (int i = 0; i < 400; ++i) {
    const DocumentoTexto doc = DocumentoAzar(azar);
    const std::string rtf = EscribirRtf(doc);
    for (unsigned char c : rtf) ASSERT_LT(c, 0x80) << rtf;
    const DocumentoTexto leido = Leer(rtf);
    ASSERT_EQ(leido, doc) << "documento " << i << ":\n" << rtf;
    ASSERT_EQ(EscribirRtf(leido), rtf);
  }
}

TEST(Rtf, UnDocumentoVacioYUnoSinParrafoFinal) {
  EXPECT_TRUE(Leer(EscribirRtf(DocumentoTexto())).Vacio());
  // Text after the last paragraph end is a paragraph of its own.
  const DocumentoTexto doc = Leer("{\\rtf1 uno\\par dos}");
  ASSERT_EQ(doc.parrafos.size(), 2u);
  EXPECT_EQ(doc.parrafos[1].Texto(), "dos");
  // Fonts used before any font table fall back to the default face.
  EXPECT_EQ(A8(doc.parrafos[0].tramos[0].formato.cara), "Arial");
}

TEST(Rtf, RechazaLoQueNoEsRtfEstaCortadoOEsDemasiado) {
  struct Caso {
    std::string entrada;
    const char* error;
  };
  LimitesRtf limites;
  limites.maxProfundidad = 10;
  limites.maxBytes = 1000;
  const Caso casos[] = {
      {"", "no es un documento de texto enriquecido (RTF)"},
      {"Hola", "no es un documento de texto enriquecido (RTF)"},
      {"{\\rtf1 Hola", "el documento está incompleto"},
      {"{\\rtf1 Hola\\", "el documento está incompleto"},
      {"{\\rtf1 {\\b Hola}", "el documento está incompleto"},
      {"{\\rtf1 \\bin99 abc}", "el documento está incompleto"},
      {"{\\rtf1" + std::string(10, '{') + std::string(11, '}'),
       "el documento tiene más de 10 niveles de grupos"},
      {"{\\rtf1 " + std::string(1000, 'x') + "}", "el documento es demasiado grande"},
  };
  for (const Caso& c : casos) {
    DocumentoTexto doc;
    doc.parrafos.emplace_back();
    wxString error;
    EXPECT_FALSE(LeerRtf(c.entrada, doc, error, limites)) << c.entrada;
    EXPECT_EQ(A8(error), c.error) << c.entrada;
    EXPECT_TRUE(doc.Vacio());
  }
}

TEST(Rtf, NingunaEntradaRompeNiDetieneAlLector) {
  std::mt19937 azar(777);
  std::string base;
  for (int i = 0; i < 5; ++i) base += EscribirRtf(DocumentoAzar(azar));

  // Every cut of a document is refused as incomplete.
  const std::string documento = EscribirRtf(DocumentoAzar(azar));
  for (std::size_t n = 0; n + 3 < documento.size(); ++n) {
    // (the last bytes after the closing brace are only a line end)
    DocumentoTexto doc;
    wxString error;
    ASSERT_FALSE(LeerRtf(documento.substr(0, n), doc, error)) << n;
  }

  // Random bytes are refused.
  for (int i = 0; i < 2000; ++i) {
    std::string bytes(azar() % 200, '\0');
    for (char& c : bytes) c = static_cast<char>(azar());
    DocumentoTexto doc;
    wxString error;
    EXPECT_FALSE(LeerRtf(bytes, doc, error));
  }

  // Documents with random bytes changed, added or removed: read or refused,
  // never anything else.
  for (int i = 0; i < 3000; ++i) {
    const std::string bytes = prueba::CambiarAlAzar(base, azar);
    DocumentoTexto doc;
    wxString error;
    if (LeerRtf(bytes, doc, error))
      EXPECT_TRUE(error.empty());
    else
      EXPECT_FALSE(error.empty());
  }

  // A deep nest and a long run of digits are refused or read at once.
  DocumentoTexto doc;
  wxString error;
  EXPECT_FALSE(LeerRtf("{\\rtf1" + std::string(1 << 20, '{'), doc, error));
  EXPECT_TRUE(LeerRtf("{\\rtf1\\fs" + std::string(1 << 20, '9') + " x}", doc, error));
  EXPECT_EQ(doc.parrafos[0].tramos[0].formato.medioPuntos, kMedioPuntosMaximo);
}
