#include "app/copia_base_datos.h"

#include <filesystem>
#include <string>

#include "app/carpetas_copias.h"
#include "db/copia_motor.h"
#include "platform/fichero_atomico.h"

namespace fs = std::filesystem;

bool MismoFichero(const wxString& a, const wxString& b) {
  std::error_code ec;
  const fs::path pa(a.utf8_string()), pb(b.utf8_string());
  if (!fs::exists(pa, ec) || !fs::exists(pb, ec)) return false;
  return fs::equivalent(pa, pb, ec);
}

std::string PrefijoCopiaBaseDatos(const wxString& destino) { return PrefijoTemporalBaseDatos(destino); }

int BorrarCopiasBaseDatosAbandonadas(const wxString& carpeta) {
  const std::string sufijo = std::string(".lmb") + kSufijoCopiaBaseDatos;
  return BorrarTemporalesAbandonados(carpeta.utf8_string(), [&sufijo](const std::string& prefijo) {
    if (prefijo.size() <= sufijo.size()) return false;
    return wxString::FromUTF8(prefijo.substr(prefijo.size() - sufijo.size())).Lower() == sufijo;
  });
}

bool CopiarBaseDatos(sqlite3* origen, const wxString& destino, wxString& error, BloqueoArchivo* copia) {
  if (origen == nullptr) {
    error = "No hay base abierta";
    return false;
  }
  if (destino.empty()) {
    error = "No se ha indicado el archivo de destino";
    return false;
  }
  OpcionesReemplazo opciones;
  opciones.prefijo = PrefijoCopiaBaseDatos(destino);
  // A file another process works on is not taken from under it: the file
  // replaced stays held here until the copy has its place. One that cannot
  // be held for another reason (not readable here) is replaced as before.
  std::string final;
  BloqueoArchivo reemplazado;
  std::error_code ec;
  if (ResolverEnlaces(destino.utf8_string(), final) && fs::is_regular_file(fs::path(final), ec)) {
    try {
      reemplazado = BloquearArchivo(wxString::FromUTF8(final), UsoArchivo::sustitucion);
    } catch (const CDaoException& e) {
      if (e.GetErrorCode() == DAO_ERROR_ARCHIVO_EN_USO) {
        error = e.GetDescription();
        return false;
      }
    }
  }
  // The temporary's exact path is noted before it is made, and which file
  // it is before the copy goes into it: a crash during the copy leaves it
  // there, and the next start removes that file and nothing else.
  opciones.temporal = ElegirRutaTemporal(destino.utf8_string(), opciones.prefijo);
  if (!opciones.temporal.empty()) RecordarTemporalCopia(opciones.temporal);
  opciones.modo = 0600;
  FalloReemplazo fallo;
  BloqueoArchivo nueva;
  const bool copiado = ReemplazarFichero(
      destino.utf8_string(), opciones,
      [origen, &nueva](int fd, const std::string& temporal, wxString& texto) {
        RecordarIdentidadTemporalCopia(temporal, fd);
        // Held before its first byte: once in place, no other process can
        // have opened it.
        try {
          nueva = BloquearArchivo(wxString::FromUTF8(temporal), UsoArchivo::escritura);
        } catch (const CDaoException& e) {
          texto = e.GetDescription();
          return false;
        }
        return CCopiaMotor(temporal).Copiar(origen, texto);
      },
      &fallo);
  if (copiado) {
    if (copia) *copia = std::move(nueva);
    return true;
  }
  switch (fallo.paso) {
    case FalloReemplazo::crear:
      error = wxString::Format("No se puede escribir en %s: %s", wxString::FromUTF8(fallo.carpeta), fallo.causa);
      break;
    case FalloReemplazo::escribir:
      error = fallo.numero == 0 ? fallo.causa : wxString::Format("No se puede guardar la copia: %s", fallo.causa);
      break;
    default:
      error = wxString::Format("No se puede guardar %s: %s", destino, fallo.causa);
  }
  return false;
}
