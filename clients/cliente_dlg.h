#pragma once
// The client form: one row of the client table at a time, edited in place,
// browsed, added and deleted, with the commands that lead from the client to
// billing, printing, the bank account and the other forms.
//
// The form works on its own client set, opened when it is built and released
// when it ends. While it is on screen the current row is being edited or
// added, so that any command can store it first. Enter in a one-line field
// does nothing: the form stores only through its buttons.
#include <vector>

#include "dialogos/mi_dlg.h"
#include "clients/cliente_registro.h"
#include "platform/dao/dao.h"
#include "platform/impresion/impresion.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxTextCtrl;
class wxTextEntry;
class CBanco;
class CInmuebleSet;

// Fields.
constexpr int IDC_CLI_DIRECCION_SERVICIOS = 1055;
constexpr int IDC_CLI_NOMBRE = 1040;
constexpr int IDC_CLI_VIA = 1095;
constexpr int IDC_CLI_DIRECCION = 1362;
constexpr int IDC_CLI_PISO = 1029;
constexpr int IDC_CLI_LOCALIDAD = 1097;
constexpr int IDC_CLI_CP = 1033;
constexpr int IDC_CLI_ADMINISTRADOR = 1063;
constexpr int IDC_CLI_CUENTA = 1064;
constexpr int IDC_CLI_DOCUMENTO = 1034;
constexpr int IDC_CLI_TIPO_PERSONA = 1598;  // "Persona física" / "Persona jurídica"
constexpr int IDC_CLI_FECHA = 1041;
constexpr int IDC_CLI_EMAIL = 1054;
constexpr int IDC_CLI_TELEFONO = 1032;
constexpr int IDC_CLI_FAX = 1058;
constexpr int IDC_CLI_MOVIL = 1031;
constexpr int IDC_CLI_NOTA_RECIBO = 1542;
constexpr int IDC_CLI_SERVICIOS = 1056;
constexpr int IDC_CLI_NOTAS = 1027;
constexpr int IDC_CLI_NUMERO = 1062;
constexpr int IDC_CLI_NUMERAR = 1087;
constexpr int IDC_CLI_RECIBO_FISICO_MARCA = 1085;
constexpr int IDC_CLI_RECIBO_BANCO_MARCA = 1086;
constexpr int IDC_CLI_CONCEPTO = 1057;
constexpr int IDC_CLI_RENTA = 1043;
constexpr int IDC_CLI_CONCEPTO1 = 1042;
constexpr int IDC_CLI_IMPORTE1 = 1044;
constexpr int IDC_CLI_CONCEPTO2 = 1045;
constexpr int IDC_CLI_IMPORTE2 = 1046;
constexpr int IDC_CLI_CONCEPTO3 = 1047;
constexpr int IDC_CLI_IMPORTE3 = 1048;
constexpr int IDC_CLI_IVA = 1049;
constexpr int IDC_CLI_IRPF = 1050;
constexpr int IDC_CLI_TOTAL = 1051;
constexpr int IDC_CLI_ENERO = 1551;  // "Enero" .. "Diciembre" are 1551 .. 1562
// Hidden fields that carry a column through every exchange.
constexpr int IDC_CLI_NOMBRE_CLIENTE = 1001;
constexpr int IDC_CLI_ETIQUETA_NOMBRE_CLIENTE = 1586;
constexpr int IDC_CLI_REFCATASTRAL = 1030;
constexpr int IDC_CLI_NACIONALIDAD = 1060;
constexpr int IDC_CLI_CUOTA = 1059;
constexpr int IDC_CLI_EMISOR = 1061;
constexpr int IDC_CLI_TIPO_INMUEBLE = 1379;
// Labels whose texts the form sets.
constexpr int IDC_CLI_ETIQUETA_DIRECCION_SERVICIOS = 1563;
constexpr int IDC_CLI_ETIQUETA_SERVICIOS = 1564;
constexpr int IDC_CLI_ETIQUETA_NOTAS = 1565;
constexpr int IDC_CLI_ETIQUETA_FAX = 1597;
constexpr int IDC_CLI_ETIQUETA_NOMBRE = 1587;
// Buttons.
constexpr int IDC_CLI_PRIMERO = 1052;   // "<<"
constexpr int IDC_CLI_ANTERIOR = 1022;  // "<"
constexpr int IDC_CLI_SIGUIENTE = 1023; // ">"
constexpr int IDC_CLI_ULTIMO = 1053;    // ">>"
constexpr int IDC_CLI_NUEVO = 1024;
constexpr int IDC_CLI_BORRAR = 1167;
constexpr int IDC_CLI_ACEPTAR = 1026;
constexpr int IDC_CLI_IMPUESTO1 = 1225;
constexpr int IDC_CLI_IMPUESTO2 = 1226;
constexpr int IDC_CLI_IMPRIMIR = 1166;
constexpr int IDC_CLI_BUSCAR = 1272;
constexpr int IDC_CLI_RECIBO_BANCO = 1228;
constexpr int IDC_CLI_FACTURAR = 1089;
constexpr int IDC_CLI_FACTURADO = 1180;
constexpr int IDC_CLI_RECIBO_FISICO = 1088;
constexpr int IDC_CLI_CALCULADORA = 1271;
constexpr int IDC_CLI_DOCUMENTO_TEXTO = 1092;
constexpr int IDC_CLI_COBROS = 1269;
constexpr int IDC_CLI_ENVIAR_EMAIL = 1090;
constexpr int IDC_CLI_BOTON_ADMINISTRADOR = 1448;
constexpr int IDC_CLI_IBAN = 1593;
constexpr int IDC_CLI_BOTON_NUMERO = 1589;
constexpr int IDC_CLI_FECHA_ALTA = 1091;
constexpr int IDC_CLI_CARNET = 1268;

class CClienteDlg : public CMiDialog {
 public:
  // The form over the whole client table (an empty query) or over the
  // clients a query selects, whose `?` stand for `parametros`; standing on
  // the client `ref` when it is above 0. A form that cannot work (no open
  // database, no set, an unknown client) has told the user why and ends at
  // once in DoModal.
  CClienteDlg(wxWindow* pParent, CDaoDatabase* pDB, long ref, const wxString& consulta,
              const std::vector<COleVariant>& parametros = {});
  ~CClienteDlg() override;

  // wxID_OK after "Aceptar", wxID_CANCEL otherwise.
  int DoModal() override;

  // 1 when the form ended through "Buscar": the caller opens the search.
  int BusquedaSolicitada = 0;

  CDaoDatabase* m_pBaseDatos;
  CInmuebleSet* m_pSet = nullptr;
  CBanco* m_pBanco;
  CopiaCliente m_Copia;
  COleCurrency m_Total;
  wxString m_strConsulta;

  // Moves the row to the fields (false) or the fields to the row (true).
  // False when a field holds more than its column takes (the user has been
  // told, the focus is on that field, the rest was not taken).
  bool DoDataExchange(bool bSaveAndValidate);
  // Stores the row; true when stored. A bank client whose account no bank
  // would debit (a country outside SEPA, a BIC of another country, a
  // mandate signed after today) is not stored unless `comprobarCuenta` is
  // false: the account is mended through "Cuenta IBAN", whose save does not
  // ask for it.
  bool GuardarCliente(bool comprobarCuenta = true);
  bool ComprobarNombre();
  // Every amount field holds an amount and the date field a date (or
  // nothing); the first that does not is refused with a message and given
  // the focus, its text kept for the user to mend.
  bool ComprobarImportes();
  void ComprobarNumeroCliente();
  void EditarRegistro();
  void ActivarBotones();
  // Draws the client's card on a page.
  void ImprimirFicha(Lienzo& lienzo);

 protected:
  bool OnInitDialog();
  void OnCancel();
  // Where the card and the paper receipt are printed: the printer, through
  // its dialog.
  virtual DestinoImpresion DestinoImpresionCliente();

  // Record handlers.
  void OnBnClickedAnterior();
  void OnBnClickedSiguiente();
  void OnBnClickedRetroceder();
  void OnBnClickedAvanzar();
  void OnBnClickedNuevo();
  void OnBnClickedAceptar();
  void OnBnClickedCancelar();
  void OnBnClickedBorrar();
  void OnBnClickedIva();
  void OnBnClickedIrpf();
  void OnEnChangeImporte();
  void OnEnKillfocusNombre();
  void OnEnKillfocusCliente();
  // Commands.
  void OnBnClickedFacturar();
  void OnBnClickedReciboFisico();
  void OnBnClickedFacturado();
  void OnBnClickedCobros();
  void OnBnClickedEnviarEmail();
  void OnEnChangeEmail();
  void OnBnClickedDocumento();
  void OnBnClickedIban();
  void OnBnClickedReferenciaCliente();
  void OnBnClickedCalculadora();
  void OnBnClickedFechaAlta();
  void OnBnClickedBuscar();
  void OnBnClickedAdministrador();
  void OnCbnSelchangeAdministrador();
  void OnBnClickedImprimir();
  void OnBnClickedReciboBanco();
  void OnBnClickedCarnet();

 private:
  void CrearControles();
  void EnlazarEventos();
  void Abandonar(bool conAviso);
  // A new client row in add mode, shown; false when it could not be started.
  bool EmpezarClienteNuevo();
  // The save step of the commands: the name check and the account check
  // (unless told otherwise) and the save, then the row shown again and
  // edited. False when the command must end.
  bool PasoGuardar(bool comprobarNombre = true, bool comprobarCuenta = true);
  // Browsing: the save, the move, the row shown and edited.
  template <class Movimiento> void Mover(Movimiento mover);
  // The six amount fields read into the working copy, each rewritten.
  void LeerImportes();
  void MostrarTotal(const COleCurrency& total);
  void AplicarImpuesto(bool primero);
  bool IntercambiarCampos(bool bSaveAndValidate);
  void LlenarAdministradores(const std::vector<wxString>& nombres);
  // The person type shown: that of the row, or, for a new row whose type
  // the user has not chosen, the one its document gives.
  void MostrarTipoPersona();
  // The person type chosen into the row; a new row whose type the user has
  // not chosen gets it from its document when it is first stored.
  void LeerTipoPersona();
  wxString TextoCampo(int id) const;
  void PonerTextoCampo(int id, const wxString& texto);

  bool m_bTipoPersonaElegido = false;  // the user chose the type of the new row
};
