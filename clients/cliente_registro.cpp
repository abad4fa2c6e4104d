#include "clients/cliente_registro.h"

#include <algorithm>

#include "clients/cliente_comandos_externos.h"
#include "common/bic.h"
#include "common/moneda.h"
#include "common/numeros.h"
#include "common/textos.h"
#include "db/tipos_inmueble.h"

void IgualarNombres(CopiaCliente& copia) {
  if (copia.nom_cliente.empty()) copia.nom_cliente = copia.nom_arrendatario;
  if (copia.nom_arrendatario.empty()) copia.nom_arrendatario = copia.nom_cliente;
}

long CalcularTipoPersona(const wxString& tipoDocumento, const wxString& numeroDocumento) {
  const wxString k = QuitarEspacios(ConvertirMayusculas(tipoDocumento));
  const wxString n = QuitarEspacios(ConvertirMayusculas(numeroDocumento));
  if (k.StartsWith("D") || k.StartsWith("P")) return 1;
  if (k == "NIE" || k == "N.I.E.") return 1;
  if (k.StartsWith("C")) return 0;
  if (!n.empty() && n[0] >= 'A' && n[0] <= 'W') return 0;
  return 1;
}

void FilaACopia(CInmuebleSet& fila, CopiaCliente& c, CBanco& banco) {
  c.direccioninquilino = fila.m_direccioninquilino;
  c.nom_arrendatario = fila.m_nom_arrendatario;
  c.via = fila.m_via;
  c.direccion = fila.m_direccion;
  c.piso = fila.m_piso;
  c.localidad = fila.m_localidad;
  c.cp = fila.m_cp;
  c.administrador = fila.m_administrador;
  c.doc_arrendatario_tipo = fila.m_doc_arrendatario_tipo;
  c.doc_arrendatario_num = fila.m_doc_arrendatario_num;
  c.email = fila.m_email;
  c.telefono_casa = fila.m_telefono_casa;
  c.telefono_fax = fila.m_telefono_fax;
  c.telefono_movil = fila.m_telefono_movil;
  c.nota_recibo = fila.m_nota_recibo;
  c.equipamiento = fila.m_equipamiento;
  c.notas = fila.m_notas;
  c.concepto = fila.m_concepto;
  c.otro_concepto1 = fila.m_otro_concepto1;
  c.otro_concepto2 = fila.m_otro_concepto2;
  c.otro_concepto3 = fila.m_otro_concepto3;
  c.nom_cliente = fila.m_nom_cliente;
  c.refcatastral = fila.m_refcatastral;
  c.nacionalidad_arrendatario = fila.m_nacionalidad_arrendatario;
  c.arrendador = fila.m_arrendador;
  c.numeroCliente = fila.m_codref;
  c.renta = ImporteDeFila(fila.m_renta);
  c.iva = ImporteDeFila(fila.m_iva);
  c.irpf = ImporteDeFila(fila.m_irpf);
  c.otro_importe1 = ImporteDeFila(fila.m_otro_importe1);
  c.otro_importe2 = ImporteDeFila(fila.m_otro_importe2);
  c.otro_importe3 = ImporteDeFila(fila.m_otro_importe3);
  c.tipoInmueble = ObtenerNombreTipoInmueble(static_cast<int>(fila.m_tipo_inmueble));
  c.cuota = DoubleATexto(fila.m_cuota);

  IgualarNombres(c);

  banco.CargarDeInmueble(fila);
  if (!banco.ObtenerIBANFormateado(wxString()).empty() && banco.EsValida() &&
      banco.ObtenerBIC().empty())
    banco.AsignarBIC(BuscarBIC(banco.ObtenerEntidad()));

  c.fecha = fila.m_fecha.Format(VAR_DATEVALUEONLY);

  if (fila.m_tipoPersona == -1)
    fila.m_tipoPersona = CalcularTipoPersona(c.doc_arrendatario_tipo, c.doc_arrendatario_num);
}

COleCurrency CopiaAFila(CopiaCliente& c, CInmuebleSet& fila) {
  c.renta = RedondearCentimos(c.renta);
  c.iva = RedondearCentimos(c.iva);
  c.irpf = RedondearCentimos(c.irpf);
  c.otro_importe1 = RedondearCentimos(c.otro_importe1);
  c.otro_importe2 = RedondearCentimos(c.otro_importe2);
  c.otro_importe3 = RedondearCentimos(c.otro_importe3);
  const COleCurrency total = TotalCopia(c);

  COleDateTime fecha;
  if (fecha.ParseDateTime(c.fecha, VAR_DATEVALUEONLY))
    fila.m_fecha = fecha;
  else
    fila.m_fecha.SetStatus(COleDateTime::null);

  if (c.numeroCliente.empty() || c.numeroCliente == " ")
    fila.m_codref = ConstruirReferenciaAutomatica(c.nom_arrendatario, fila.m_fecha, fila.m_ref);
  else
    fila.m_codref = c.numeroCliente;

  IgualarNombres(c);
  fila.m_tipo_inmueble = ObtenerIndiceTipoInmueble(c.tipoInmueble);

  fila.m_arrendador = c.arrendador;
  fila.m_administrador = c.administrador;
  fila.m_via = c.via;
  fila.m_direccion = c.direccion;
  fila.m_piso = c.piso;
  fila.m_cp = c.cp;
  fila.m_localidad = c.localidad;
  fila.m_nom_arrendatario = c.nom_arrendatario;
  fila.m_doc_arrendatario_num = c.doc_arrendatario_num;
  fila.m_nacionalidad_arrendatario = c.nacionalidad_arrendatario;
  fila.m_renta = c.renta;
  fila.m_iva = c.iva;
  fila.m_irpf = c.irpf;
  fila.m_otro_importe1 = c.otro_importe1;
  fila.m_otro_importe2 = c.otro_importe2;
  fila.m_otro_importe3 = c.otro_importe3;
  fila.m_concepto = c.concepto;
  fila.m_otro_concepto1 = c.otro_concepto1;
  fila.m_otro_concepto2 = c.otro_concepto2;
  fila.m_otro_concepto3 = c.otro_concepto3;
  fila.m_telefono_casa = c.telefono_casa;
  fila.m_telefono_movil = c.telefono_movil;
  fila.m_telefono_fax = c.telefono_fax;
  fila.m_notas = c.notas;
  fila.m_refcatastral = c.refcatastral;
  fila.m_email = c.email;
  fila.m_direccioninquilino = c.direccioninquilino;
  fila.m_equipamiento = c.equipamiento;
  fila.m_nota_recibo = c.nota_recibo;
  fila.m_cuota = TextoADouble(c.cuota);
  fila.m_nom_cliente = c.nom_cliente;
  return total;
}

COleCurrency ImporteDeFila(const COleCurrency& importe) {
  if (importe.GetStatus() == COleCurrency::null) return COleCurrency();
  return RedondearCentimos(importe);
}

COleCurrency SumarImportes(const COleCurrency& renta, const COleCurrency& iva,
                           const COleCurrency& irpf, const COleCurrency& otro1,
                           const COleCurrency& otro2, const COleCurrency& otro3) {
  return RedondearCentimos(renta + iva + irpf + otro1 + otro2 + otro3);
}

COleCurrency TotalCopia(const CopiaCliente& c) {
  return SumarImportes(c.renta, c.iva, c.irpf, c.otro_importe1, c.otro_importe2, c.otro_importe3);
}

COleCurrency TotalFila(const CInmuebleSet& f) {
  return SumarImportes(ImporteDeFila(f.m_renta), ImporteDeFila(f.m_iva), ImporteDeFila(f.m_irpf),
                       ImporteDeFila(f.m_otro_importe1), ImporteDeFila(f.m_otro_importe2),
                       ImporteDeFila(f.m_otro_importe3));
}

COleCurrency BaseImpuestos(const CopiaCliente& c) {
  return RedondearCentimos(c.renta + c.otro_importe1 + c.otro_importe2 + c.otro_importe3);
}

COleCurrency CalcularLineaImpuesto(const COleCurrency& base, int porcentaje) {
  // A base in whole cents times a whole percentage over 100 is exact in
  // ten-thousandths; only the rounding to cents remains.
  return RedondearCentimos(base * porcentaje / 100);
}

bool PuedeEnviarEmail(const wxString& email) {
  return email.find('@', 1) != wxString::npos;
}

bool DireccionCorreoValida(const wxString& email) {
  const size_t arroba = email.find('@');
  if (arroba == wxString::npos || arroba == 0 || arroba + 1 >= email.length()) return false;
  if (email.find('@', arroba + 1) != wxString::npos) return false;
  for (wxUniChar c : email) {
    const wxUniChar::value_type v = c.GetValue();
    if (v <= 0x20 || v == 0x7F || (v >= 0x80 && v < 0xA0)) return false;
    if (wxString(",;<>\"").Find(c) != wxNOT_FOUND) return false;
  }
  return true;
}

NumerosCliente ExaminarNumerosCliente(CDaoDatabase* pDB, long refActual, const wxString& numero) {
  NumerosCliente r;
  try {
    CDaoRecordset rs(pDB);
    rs.Open(dbOpenSnapshot, "SELECT ref, codref FROM inmueble");
    while (!rs.IsEOF()) {
      const long ref = rs.GetFieldValue(0).ComoLong();
      const wxString codref = rs.GetFieldValue(1).ComoTexto();
      r.mayor = std::max(r.mayor, TextoAEntero(codref));
      // Compared exactly, letter case included: "a1" and "A1" are two numbers.
      if (ref != refActual && codref == numero && !numero.empty()) r.duplicado = true;
      rs.MoveNext();
    }
  } catch (const CDaoException&) {
    // What was read counts.
  }
  return r;
}

wxString SiguienteNumeroCliente(const NumerosCliente& numeros) {
  return wxString::Format("%d", numeros.mayor + 1);
}
