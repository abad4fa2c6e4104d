#pragma once
// Command numbers of the menu, the accelerators and the launcher buttons.

// Menu.
constexpr int ID_ARCHIVO_NUEVO = 32774;
constexpr int ID_ARCHIVO_ABRIR = 32772;
constexpr int ID_ARCHIVO_GUARDAR_COMO = 32869;
constexpr int ID_FILE_PRINT_SETUP = 57606;
constexpr int ID_CREAR_COPIA_SEGURIDAD = 32874;
constexpr int ID_RESTAURAR_COPIA_SEGURIDAD = 32875;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_CLIENTES = 32773;
constexpr int ID_DATOS = 32771;
constexpr int ID_LISTADOS = 32794;
constexpr int ID_FACTURACION = 32778;
constexpr int ID_LETRA_GRANDE = 32822;
constexpr int ID_LETRA_NORMAL = 32821;
constexpr int ID_LETRA_PEQUENA = 32823;
constexpr int ID_DISENO_RECIBO = 32816;
constexpr int ID_TIPO_RECIBO_FACTURA = 327;
constexpr int ID_HERRAMIENTAS_NIF_CCC = 32809;
constexpr int ID_HERRAMIENTAS_RECIBO = 32776;
constexpr int ID_MONEDA = 32831;
constexpr int ID_IMPUESTOS = 32871;
constexpr int ID_VENCIMIENTO_RECIBOS = 32866;
constexpr int ID_SUFIJO_RECIBO_BANCO = 32870;
constexpr int ID_ACTUALIZACIONES = 323;
constexpr int ID_MAILING = 32873;
constexpr int ID_AYUDA_MANUAL = 32867;
constexpr int ID_AYUDA_VIDEO_TUTORIAL = 32868;
constexpr int ID_SOPORTE_CORREO = 32828;
constexpr int ID_APP_ABOUT = 57664;

// Accelerators that do not stand on the menu.
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_SAVE = 57603;

// Launcher buttons.
constexpr int ID_BOTON_CLIENTES = 32893;
constexpr int ID_BOTON_DATOS_EMISOR = 32888;
constexpr int ID_BOTON_FACTURACION = 32890;
constexpr int ID_BOTON_INFORMES = 32895;
constexpr int ID_BOTON_MAILING = 32889;
constexpr int ID_BOTON_DOCUMENTOS = 32894;
constexpr int ID_BOTON_BUSCAR = 32886;
constexpr int ID_BOTON_COBROS = 32899;
constexpr int ID_BOTON_IMAGENES = 32900;
constexpr int ID_BOTON_CALCULADORA = 32880;
constexpr int ID_BOTON_WEB = 32885;

// Status bar.
constexpr int ID_VIEW_STATUS_BAR = 59393;
