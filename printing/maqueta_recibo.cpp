// The receipt layout: a bank-style receipt of 203 × 85.9 mm with a coloured
// background, white framed boxes with small captions, up to six amount lines
// with their total, the client's and the issuer's blocks and a box on the
// left for three short texts or a logo.
#include "common/moneda.h"
#include "common/numeros.h"
#include "common/textos.h"
#include "printing/recibo.h"

namespace {

constexpr int kAnchoRecibo = 2030, kAltoRecibo = 859;

// Font heights: captions, values of the top boxes, the client and issuer blocks.
constexpr int kAltoTitulo = 20, kAltoValor = 40, kAltoBloque = 40;

// The rows of the concept box for k amounts other than zero: first row, row
// pitch and font height.
struct FilasConcepto {
  int primera, paso, alto;
};
FilasConcepto FilasPara(int k) {
  switch (k) {
    case 0:
      return {2, 40, 40};
    case 1:
    case 2:
    case 3:
      return {1, 40, 40};
    case 4:
      return {0, 39, 40};
    case 5:
      return {0, 34, 40};
    default:
      return {0, 29, 35};
  }
}

bool NoEsCero(const COleCurrency& importe) {
  return importe.GetStatus() != COleCurrency::null && importe.m_cur != 0;
}

}  // namespace

ListaDibujo CRecibo::DisenoRecibo(const PuntoDibujo& origen, const AjustesRecibo& a,
                                  const ConsultaRecibo& c) const {
  using L = ListaDibujo;
  ListaDibujo d;
  const FuenteDibujo titulo{kCaraRecibo, kAltoTitulo};
  const FuenteDibujo valor{kCaraRecibo, kAltoValor};
  const FuenteDibujo bloque{kCaraRecibo, kAltoBloque};
  // A text "at" a point: its top-left corner there, one line, not clipped.
  auto en = [&d](const wxString& texto, int x, int y, const FuenteDibujo& f) {
    d.Texto(texto, RectanguloDibujo{x, y, 0, 0}, f, kTextoIzquierda | kTextoSinRecorte);
  };

  // Derived texts.
  wxString direccion = m_direccion_cliente;
  if (direccion.empty())
    direccion = c.via.empty() ? c.direccion + " " + c.piso : c.via + " " + c.direccion + " " + c.piso;
  const wxString localidad = m_localidad_cliente.empty() ? c.localidad : m_localidad_cliente;
  const wxString cp = m_cp_cliente.empty() ? c.cp : m_cp_cliente;
  const wxString postal = cp.empty() ? localidad : cp + " " + localidad;
  const wxString lineaEmisor =
      c.cpEmisor.empty() ? c.localidadEmisor : c.localidadEmisor + ", (" + c.cpEmisor + ")";
  const wxString expedicion = FechaEnLetras(m_fecha.GetDay(), m_fecha.GetMonth(), m_fecha.GetYear());
  wxString vencimiento;
  switch (a.vencimientoTipo) {
    case 1:
      vencimiento = FechaEnLetras(a.vencimientoDia, m_fecha.GetMonth(), m_fecha.GetYear());
      break;
    case 2:
      vencimiento = a.vencimientoOtro;
      break;
    default:
      vencimiento = "A   LA   VISTA";
  }
  const COleCurrency total = Total();
  const wxString textoImporte = FormatearImporte(total) + a.simboloMoneda;
  const wxString tituloMoneda = ConvertirMayusculas("IMPORTE " + a.nombreMoneda);

  // The background, in the setting's colour, with a grey outline on colour printers.
  if (a.color != "TRANSPARENTE") {
    const ColorDibujo fondo{static_cast<unsigned char>(a.colorR), static_cast<unsigned char>(a.colorG),
                            static_cast<unsigned char>(a.colorB)};
    TrazoDibujo contorno{m_color == 1, ColorDibujo{200, 200, 200}, 1};
    RellenoDibujo relleno{a.fondo == "SOLIDO" ? RellenoDibujo::Solido : RellenoDibujo::TramaDiagonal,
                          fondo};
    d.Rectangulo(L::Caja(0, 0, kAnchoRecibo, kAltoRecibo), contorno, relleno);
  }

  // The boxes, white with a thin black frame.
  d.Rectangulo(L::Caja(350, 30, 730, 115));
  d.Rectangulo(L::Caja(730, 30, 1600, 115));
  d.Rectangulo(L::Caja(1600, 30, 2000, 115));
  d.Rectangulo(L::Caja(350, 115, 1165, 200));
  d.Rectangulo(L::Caja(1165, 115, 2000, 200));
  d.Rectangulo(L::Caja(350, 200, 2000, 450));
  if (m_refcatastral.empty()) {
    d.Rectangulo(L::Caja(350, 450, 2000, 535));
  } else {
    d.Rectangulo(L::Caja(350, 450, 1550, 535));
    d.Rectangulo(L::Caja(1450, 450, 2000, 535));
  }
  d.Rectangulo(L::Caja(350, 580, 1150, 810));
  d.Rectangulo(L::Caja(1170, 580, 2000, 810));

  en(TituloCuadroNumero(a.reciboFactura, m_numero_recibo), 365, 35, titulo);
  en(L"LOCALIDAD DE EXPEDICIÓN", 775, 35, titulo);
  en(tituloMoneda, 1645, 35, titulo);
  en(L"FECHA DE EXPEDICIÓN", 395, 120, titulo);
  en("VENCIMIENTO", 1210, 120, titulo);
  en("DOMICILIO", 395, 455, titulo);

  d.Texto(m_numero_recibo, L::Caja(420, 65, 680, 110), valor, kTextoDerecha);
  d.Texto(m_localidad, L::Caja(700, 65, 1600, 110), valor, kTextoCentro);
  d.Texto(textoImporte, L::Caja(1400, 65, 1980, 110), valor, kTextoDerecha);
  d.Texto(vencimiento, L::Caja(1050, 155, 2000, 205), valor, kTextoCentro);
  d.Texto(expedicion, L::Caja(350, 150, 1165, 195), valor, kTextoCentro);

  // The concept box: the address line, the amounts other than zero and,
  // from two amounts on, their total.
  const std::pair<const COleCurrency*, const wxString*> importes[] = {
      {&m_renta, &m_concepto},          {&m_otro_importe1, &m_otro_concepto1},
      {&m_otro_importe2, &m_otro_concepto2}, {&m_otro_importe3, &m_otro_concepto3},
      {&m_iva, &m_impuesto1},           {&m_irpf, &m_impuesto2}};
  int k = 0;
  for (const auto& [importe, etiqueta] : importes)
    if (NoEsCero(*importe)) ++k;
  const FilasConcepto filas = FilasPara(k);
  const FuenteDibujo linea{kCaraRecibo, filas.alto};
  int fila = filas.primera;
  auto arriba = [&filas](int i) { return 235 + (i - 1) * filas.paso; };
  auto escribir = [&](const wxString& texto, const COleCurrency* importe) {
    d.Texto(texto, L::Caja(370, arriba(fila), 1630, arriba(fila + 1)), linea, kTextoIzquierda);
    if (importe)
      d.Texto(FormatearImporteConSimbolo(*importe), L::Caja(1630, arriba(fila), 1980, arriba(fila + 1)),
              linea, kTextoDerecha);
    ++fila;
  };
  escribir(direccion, nullptr);
  for (const auto& [importe, etiqueta] : importes)
    if (NoEsCero(*importe)) escribir(*etiqueta, importe);
  if (k >= 2) escribir("TOTAL", &total);

  d.Texto(m_domiciliacion.empty() ? direccion : m_domiciliacion,
          L::Caja(370, 480, m_refcatastral.empty() ? 2000 : 1460, 520), bloque, kTextoIzquierda);
  if (!m_refcatastral.empty())
    d.Texto(m_refcatastral, L::Caja(1460, 480, 2000, 520), bloque, kTextoIzquierda);

  // The note over the two blocks, then the client's block; its texts run
  // past the client box, up to x 1900.
  d.Texto(m_nota_recibo, L::Caja(370, 540, 1900, 590), bloque, kTextoIzquierda);
  d.Texto(wxString::Format("%s:", "Cliente"), L::Caja(370, 590, 1900, 640), bloque, kTextoIzquierda);
  d.Texto(m_nom_arrendatario, L::Caja(370, 630, 1900, 680), bloque, kTextoIzquierda);
  d.Texto(m_documento_cliente, L::Caja(370, 670, 1900, 720), bloque, kTextoIzquierda);
  d.Texto(direccion, L::Caja(370, 710, 1900, 760), bloque, kTextoIzquierda);
  d.Texto(postal, L::Caja(370, 750, 1900, 800), bloque, kTextoIzquierda);

  d.Texto("Emisor", L::Caja(1190, 590, 2000, 640), bloque, kTextoIzquierda);
  d.Texto(m_arrendador, L::Caja(1190, 630, 2000, 680), bloque, kTextoIzquierda);
  d.Texto(m_documento_emisor, L::Caja(1190, 670, 2000, 720), bloque, kTextoIzquierda);
  d.Texto(c.direccionEmisor, L::Caja(1190, 710, 2000, 760), bloque, kTextoIzquierda);
  if (!c.localidadEmisor.empty())
    d.Texto(lineaEmisor, L::Caja(1190, 750, 2000, 800), bloque, kTextoIzquierda);

  // The box on the left.
  if (a.tipoCuadroIzquierdo == 1) {
    // Three lines, one under the other, centred across the box and ending
    // just above its bottom edge; each keeps its line when another is empty.
    d.Rectangulo(L::Caja(20, 30, 320, 780));
    const unsigned centrado = kTextoCentro | kTextoAbajo | kTextoUnaLinea;
    constexpr int kPasoLinea = 45, kAbajoUltima = 770;
    const wxString* textos[] = {&a.texto1, &a.texto2, &a.texto3};
    for (int i = 0; i < 3; ++i) {
      const int abajo = kAbajoUltima - (2 - i) * kPasoLinea;
      if (!textos[i]->empty())
        d.Texto(*textos[i], L::Caja(25, abajo - kPasoLinea, 315, abajo), bloque, centrado);
    }
  } else if (a.tipoCuadroIzquierdo == 2) {
    // One pixel a unit: a picture of 300 × 750 pixels fills the box; a
    // larger one is cropped.
    d.Imagen(a.fileLogo, false, RectanguloDibujo{20, 30, 300, 750});
  }

  d.Desplazar(origen.x, origen.y);
  return d;
}
