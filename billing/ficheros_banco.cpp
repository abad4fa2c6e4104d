#include "billing/ficheros_banco.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <new>

#include "dialogos/ruta_guardar.h"
#include "bank/fichero_sepa.h"
#include "billing/dia_cobro.h"
#include "billing/facturacion_banco_dlg.h"
#include "billing/facturaciones.h"
#include "dialogos/copias_listado_dlg.h"
#include "billing/modificaciones_facturacion_banco_dlg.h"
#include "billing/remesa_sepa.h"
#include "db/tabla_trabajo.h"
#include "db/transaccion.h"
#include "common/ficheros.h"
#include "common/moneda.h"
#include "db/estados_recibo.h"
#include "db/emision_recibo_set.h"
#include "db/propietario_set.h"
#include "db/recordset_tipado.h"
#include "db/sql.h"
#include "platform/dao/dao.h"
#include "platform/fichero_atomico.h"
#include "platform/resumen_sha256.h"
#include "platform/mensajes.h"

namespace {

const char* const kErrorFichero = "Error al generar el fichero";

// The words of an error of the file or of its record.
wxString TextoError(const std::exception& e) {
  if (const auto* base = dynamic_cast<const CDaoException*>(&e)) return TextoErrorBase(*base);
  if (dynamic_cast<const std::bad_alloc*>(&e)) return "No queda memoria.";
  return wxString::FromUTF8(e.what());
}

// Removes the file just put in place at `ruta` (links followed) while it is
// still, byte for byte, the one written; false when it is there and cannot
// be removed.
bool QuitarFicheroEscrito(const wxString& ruta, const FicheroSepa& fichero) {
  std::string enSuSitio;
  if (!ResolverEnlaces(ruta.utf8_string(), enSuSitio)) return false;
  if (!FicheroConResumen(enSuSitio, fichero.Resumen(), fichero.Largo())) {
    struct stat st {};
    // Gone, or another file has taken its place: nothing of the run's is left.
    return ::lstat(enSuSitio.c_str(), &st) != 0 || S_ISREG(st.st_mode);
  }
  return ::unlink(enSuSitio.c_str()) == 0;
}

}  // namespace

DatosAcreedorSepa AcreedorDe(const CPropietarioSet& p) {
  DatosAcreedorSepa a;
  a.nombre = p.m_nombre;
  a.nif = p.m_documento_numero;
  a.banco = p.m_banco;
  a.sucursal = p.m_sucursal;
  a.dc = p.m_dc;
  a.ccc = p.m_ccc;
  a.iban = p.m_iban;
  a.bic = p.m_bic;
  a.calle = p.m_via.empty() ? p.m_direccion : p.m_via + " " + p.m_direccion;
  a.localidad = p.m_localidad;
  a.cp = p.m_cp;
  a.sufijo = static_cast<int>(p.m_sufijo);
  return a;
}

FicherosBanco::FicherosBanco(wxWindow* padre, CDaoDatabase* pDB) : m_pPadre(padre), m_pDB(pDB) {}

FicherosBanco::~FicherosBanco() = default;

void FicherosBanco::Mensaje(const wxString& texto) { AfxMessageBox(texto); }

COleDateTime FicherosBanco::Hoy() const { return COleDateTime::GetCurrentTime(); }

bool FicherosBanco::PedirFechaCobro(const COleDateTime& fechaFacturacion, wxString& emisor,
                                    COleDateTime& fechaCobro) {
  CFacturacionBancoDlg dlg(nullptr, m_pDB, fechaFacturacion, Hoy());
  if (dlg.DoModal() != wxID_OK) return false;
  emisor = dlg.m_strPropietario;
  fechaCobro = dlg.m_FechaCobro;
  return true;
}

bool FicherosBanco::RevisarRecibos(const COleDateTime& fechaCobro) {
  CModificacionesFacturacionBancoDlg dlg(nullptr, m_pDB, MODO_LISTADO_BANCO, fechaCobro);
  dlg.EsImpresion = false;
  return dlg.DoModal() == wxID_OK;
}

bool FicherosBanco::AceptarExcluidos(const wxString& texto) {
  return AfxMessageBox(texto, wxOK | wxCANCEL) == wxOK;
}

bool FicherosBanco::PedirFichero(wxString& ruta) {
  // A name typed without extension gets ".xml", and an existing file of
  // that name is replaced only when the user agrees.
  ruta = PedirRutaGuardar("Guardar como", "Facturaciones SEPA (*.xml)|*.xml", {"xml"}, ObtenerCarpetaDocumentos(),
                          "Dom_SEPA.xml", m_pPadre);
  return !ruta.empty();
}

int FicherosBanco::PedirCopias() {
  CInformeFacturacionDlg dlg(nullptr);
  return dlg.DoModal() == wxID_OK ? dlg.m_nCopias : 0;
}

void FicherosBanco::ImprimirListado(CReciboBancoXML& escritor, int copias) {
  escritor.ImprimirListado(copias);
}

std::unique_ptr<FicheroSepa> FicherosBanco::CrearFicheroSepa(const DatosAcreedorSepa& acreedor,
                                                             const COleDateTime& creacion,
                                                             const COleDateTime& fechaCobro,
                                                             OrigenRecibosSepa& origen) {
  return std::make_unique<FicheroSepa>(acreedor, creacion, fechaCobro, origen);
}

bool FicherosBanco::ResolverPendientes() {
  try {
    for (const wxString& texto : ResolverRemesasPendientes(m_pDB)) Mensaje(texto);
    return true;
  } catch (const CDaoException& e) {
    Mensaje(TextoErrorBase(e));
    return false;
  }
}

bool FicherosBanco::GuardarRevision() {
  try {
    Transaccion transaccion(m_pDB);
    EscribirTablaTrabajo(m_pDB, ListaEscritura::C);
    QuitarNoSeleccionados(m_pDB);
    transaccion.Confirmar();
    return true;
  } catch (const CDaoException& e) {
    Mensaje(TextoErrorBase(e));
    return false;
  }
}

void FicherosBanco::Ejecutar(const COleDateTime& fechaFacturacion) {
  CPropietarioSet propietario(m_pDB);
  if (!propietario.IsOpen()) return;  // the set has told why
  if (!ResolverPendientes()) return;
  if (fechaFacturacion.GetStatus() != COleDateTime::valid) {
    Mensaje(wxString::FromUTF8("Seleccione una Facturación"));
    return;
  }

  // However the command ends, the work table is left empty: rows left there
  // would be written back by a later command over whatever changed in the
  // receipts since.
  struct VaciarAlSalir {
    CDaoDatabase* pDB;
    ~VaciarAlSalir() {
      try {
        VaciarTablaTrabajo(pDB);
      } catch (const CDaoException&) {
      }
    }
  } vaciar{m_pDB};

  wxString emisor;
  COleDateTime fechaCobro;
  // Leaving here stores nothing: every review keeps its editor's changes as
  // it ends, so what the work table may still hold is an old copy (of "Ver",
  // say), and writing it back would undo later changes to the receipts.
  if (!PedirFechaCobro(fechaFacturacion, emisor, fechaCobro)) return;
  // Whoever chose the date, the bank takes only a real day still to come.
  const wxString motivo = fechaCobro.GetStatus() == COleDateTime::valid ? ComprobarFechaCobro(fechaCobro, Hoy())
                                                                         : wxString("Fecha Cobro Incorrecta");
  if (!motivo.empty()) {
    Mensaje(motivo);
    return;
  }
  if (!propietario.BuscarPorNombre(emisor)) {
    Mensaje("No encontrado = " + emisor);
    return;
  }
  // What stops the file whatever its receipts (the issuer's tax number, its
  // account) is told before the user reviews them.
  if (const wxString fallos = TextoFallosAcreedor(AcreedorDe(propietario)); !fallos.empty()) {
    Mensaje(fallos);
    return;
  }
  try {
    PrepararTablaTrabajoBanco(m_pDB, emisor, fechaFacturacion);
    // A receipt already sent, collected or returned is left out unless the
    // user takes it in again in the review: sent twice, a member pays twice.
    m_pDB->Execute("UPDATE emision_recibo SET is_recibo_seleccionado=0 WHERE estado IN " +
                   SqlEstadosYaRemesados() + ";");
  } catch (const CDaoException& e) {
    Mensaje(TextoErrorBase(e));
    return;
  }
  {
    CEmisionReciboSet recibos(m_pDB, wxString());
    if (!recibos.IsOpen()) return;
    if (recibos.IsEOF()) {
      Mensaje(wxString::FromUTF8("No hay domiciliaciones bancarias en esta facturación"));
      return;
    }
  }

  const COleDateTime creacion = COleDateTime::GetCurrentTime();
  if (!RevisarRecibos(fechaCobro)) {
    // What the user accepted in the receipt editor is kept all the same.
    try {
      GuardarRevisionFacturacion(m_pDB, ListaEscritura::C);
    } catch (const CDaoException& e) {
      Mensaje(TextoErrorBase(e));
    }
    return;
  }
  // The review's edits are kept whatever happens to the file, those of a
  // receipt left out of it too; the marks of a sent receipt wait for the
  // file.
  if (!GuardarRevision()) return;

  // A receipt collected keeps its state: it does not go; nor does one
  // returned that the user did not take in again.
  std::vector<ReciboExcluido> excluidos;
  try {
    excluidos = ApartarRecibosNoMarcables(m_pDB);
  } catch (const CDaoException& e) {
    Mensaje(TextoErrorBase(e));
    return;
  }

  RecibosTablaTrabajo origen(m_pDB);
  std::unique_ptr<FicheroSepa> fichero =
      CrearFicheroSepa(AcreedorDe(propietario), creacion, fechaCobro, origen);
  wxString error;
  if (!fichero->Comprobar(error)) {
    Mensaje(error);
    return;
  }
  excluidos.insert(excluidos.end(), fichero->Excluidos().begin(), fichero->Excluidos().end());
  if (!excluidos.empty()) {
    const wxString texto = wxString::FromUTF8("Estos recibos no van en el fichero:\n\n") +
                           TextoRecibosExcluidos(excluidos) +
                           wxString::FromUTF8("\n¿Desea generar el fichero con los demás?");
    if (!AceptarExcluidos(texto)) return;
  }
  if (fichero->NumeroRecibos() == 0) {
    Mensaje("No hay recibos seleccionados");
    return;
  }
  wxString ruta;
  if (!PedirFichero(ruta)) return;
  if (ruta.empty()) {
    Mensaje("El fichero debe tener un nombre");
    return;
  }
  if (!GenerarYMarcar(*fichero, ruta, fechaCobro)) return;
  Mensaje(TextoFicheroGenerado(ruta, fichero->NumeroRecibos(), fichero->Total()));

  const int copias = PedirCopias();
  if (copias > 0) ImprimirListado(*fichero->Escritor(), copias);
}

bool FicherosBanco::GenerarYMarcar(FicheroSepa& fichero, const wxString& ruta,
                                   const COleDateTime& fechaCobro) {
  // The file is recorded before it is written and its receipts are marked
  // once it is in place: a stop in between is settled at the next start or
  // run (remesa_sepa.h), so that a file is never in place without its marks
  // nor the marks without the file. Any error on the way, of the database
  // or not, ends it the same way.
  std::int64_t remesa = 0;
  auto olvidar = [&] {
    if (remesa == 0) return;
    try {
      OlvidarRemesa(m_pDB, remesa);
    } catch (const std::exception&) {
      // Its file is not in place: the next run drops the record.
    }
  };
  wxString error;
  bool escrito = false;
  try {
    // The writer hands back, as its error, whatever the record throws.
    escrito = fichero.Escribir(ruta, error, [&](const wxString& idMensaje, wxString&) {
      remesa = AnotarRemesa(m_pDB, ruta, idMensaje, wxString::FromUTF8(fichero.RutaTemporal()),
                            fichero.RefsIncluidos(), fichero.IbanIncluidos(), fichero.Total(), fechaCobro,
                            static_cast<size_t>(fichero.NumeroPrimeros()));
      return true;
    });
    // What the file is, byte for byte, is noted before it takes its name.
    if (escrito) AnotarResumenRemesa(m_pDB, remesa, fichero.Resumen(), fichero.Largo());
    escrito = escrito && fichero.PonerEnSuSitio(error);
  } catch (const std::exception& e) {
    error = TextoError(e);
    escrito = false;
  }
  if (!escrito) {
    fichero.Descartar();
    olvidar();
    Mensaje(wxString(kErrorFichero) + "\n" + error);
    return false;
  }
  try {
    CompletarRemesa(m_pDB, remesa);
  } catch (const std::exception& e) {
    // Without its marks the file must not stay where the user would send it.
    wxString texto = TextoError(e);
    if (!QuitarFicheroEscrito(ruta, fichero))
      texto += wxString::Format(wxString::FromUTF8("\n\nNo se ha podido borrar el fichero del banco %s, cuyos "
                                                   "recibos no constan como enviados: bórrelo antes de enviar "
                                                   "nada al banco."),
                                ruta);
    olvidar();
    Mensaje(texto);
    return false;
  }
  try {
    // The work table keeps the receipts of the file, for the listing.
    QuitarNoSeleccionados(m_pDB);
  } catch (const std::exception&) {
    // The file and its marks are done; the table is refilled by the next command.
  }
  return true;
}

wxString TextoFicheroGenerado(const wxString& ruta, int numero, const COleCurrency& total) {
  return wxString::Format(wxString::FromUTF8("Fichero del banco generado en:\n%s\n\n%d %s por un total de %s."),
                          ruta, numero, numero == 1 ? "adeudo" : "adeudos", FormatearImporteConSimbolo(total));
}
