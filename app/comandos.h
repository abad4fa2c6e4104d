#pragma once
// Command numbers of the menu, the accelerators and the launcher buttons.
//
// The program's command numbers run up to 59393, beyond the window-id range
// of wx (below 32767); each id below is its command number moved into that
// range, one to one.
constexpr int IdComando(int numero) {
  return numero >= 50000 ? numero - 50000 : numero >= 32000 ? numero - 32000 : numero;
}

// Menu.
constexpr int ID_ARCHIVO_NUEVO = IdComando(32774);
constexpr int ID_ARCHIVO_ABRIR = IdComando(32772);
constexpr int ID_ARCHIVO_GUARDAR_COMO = IdComando(32869);
constexpr int ID_FILE_PRINT_SETUP = IdComando(57606);
constexpr int ID_CREAR_COPIA_SEGURIDAD = IdComando(32874);
constexpr int ID_RESTAURAR_COPIA_SEGURIDAD = IdComando(32875);
constexpr int ID_APP_EXIT = IdComando(57665);
constexpr int ID_CLIENTES = IdComando(32773);
constexpr int ID_DATOS = IdComando(32771);
constexpr int ID_LISTADOS = IdComando(32794);
constexpr int ID_FACTURACION = IdComando(32778);
constexpr int ID_EXPORTACION_FACTURACION = IdComando(32878);
constexpr int ID_LETRA_GRANDE = IdComando(32822);
constexpr int ID_LETRA_NORMAL = IdComando(32821);
constexpr int ID_LETRA_PEQUENA = IdComando(32823);
constexpr int ID_DISENO_RECIBO = IdComando(32816);
constexpr int ID_TIPO_RECIBO_FACTURA = 327;
constexpr int ID_HERRAMIENTAS_NIF_CCC = IdComando(32809);
constexpr int ID_HERRAMIENTAS_RECIBO = IdComando(32776);
constexpr int ID_MONEDA = IdComando(32831);
constexpr int ID_IMPUESTOS = IdComando(32871);
constexpr int ID_VENCIMIENTO_RECIBOS = IdComando(32866);
constexpr int ID_SUFIJO_RECIBO_BANCO = IdComando(32870);
constexpr int ID_ACTUALIZACIONES = 323;
constexpr int ID_MAILING = IdComando(32873);
constexpr int ID_AYUDA_MANUAL = IdComando(32867);
constexpr int ID_AYUDA_VIDEO_TUTORIAL = IdComando(32868);
constexpr int ID_SOPORTE_CORREO = IdComando(32828);
constexpr int ID_APP_ABOUT = IdComando(57664);

// Accelerators that do not stand on the menu.
constexpr int ID_FILE_NEW = IdComando(57600);
constexpr int ID_FILE_OPEN = IdComando(57601);
constexpr int ID_FILE_SAVE = IdComando(57603);

// Launcher buttons.
constexpr int ID_BOTON_CLIENTES = IdComando(32893);
constexpr int ID_BOTON_DATOS_EMISOR = IdComando(32888);
constexpr int ID_BOTON_FACTURACION = IdComando(32890);
constexpr int ID_BOTON_INFORMES = IdComando(32895);
constexpr int ID_BOTON_MAILING = IdComando(32889);
constexpr int ID_BOTON_DOCUMENTOS = IdComando(32894);
constexpr int ID_BOTON_BUSCAR = IdComando(32886);
constexpr int ID_BOTON_COBROS = IdComando(32899);
constexpr int ID_BOTON_IMAGENES = IdComando(32900);
constexpr int ID_BOTON_CALCULADORA = IdComando(32880);
constexpr int ID_BOTON_WEB = IdComando(32885);

// Status bar.
constexpr int ID_VIEW_STATUS_BAR = IdComando(59393);
