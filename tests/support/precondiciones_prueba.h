#pragma once
// The messages of the checks a command makes before it runs, as the user
// reads them, from the first level to the last.

namespace prueba {

inline const char* const kSinBase = "No hay base abierta: pulse Archivo / Nuevo o Abrir.";
inline const char* const kSinEmisor = "Es necesario que introduzca los datos del emisor de los recibos en datos";
inline const char* const kSinCliente = "Es necesario que introduzca primero un cliente";
inline const char* const kSinRecibo = "Es necesario que introduzca primero un recibo";
inline const char* const kSinEmision = "No hay recibos y/o facturas en la sección actual.";

}  // namespace prueba
