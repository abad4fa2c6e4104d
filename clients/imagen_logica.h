#pragma once
// What the picture dialog does with table `imagen` and the picture files,
// without its window. Each row is a picture with a free reference text, a
// title, a description, notes and a date; its picture is the file
// "imagenes/I_<number>.jpg" in the data folder, whatever the chosen file's
// format was.
//
// The dialog always edits one row, a stored one or a new one not yet stored;
// the model keeps which. A new row has its number from the moment it is
// started, so a picture chosen for it is named after the number it keeps.
#include <cstddef>

#include <wx/string.h>

#include "clients/modelo_registros.h"
#include "common/fichero_imagen.h"
#include "db/imagen_set.h"
#include "platform/ole_datetime.h"

// The dialog's working copy.
struct DatosImagen {
  wxString codref;
  wxString titulo;
  wxString descripcion;
  wxString notas;
  COleDateTime fecha;
};

// Field limits, in characters.
struct LimitesImagen {
  static constexpr std::size_t kCodref = 20, kTitulo = 50, kDescripcion = 150, kNotas = 150;
};

extern const wxString kPreguntaBorrarImagen;  // "Borrar Imagen. ¿Esta seguro?"
extern const wxString kMensajeErrorImagen;    // "¡Error al cargar la imagen!"


// The picture file of row `ref`: "imagenes/I_<ref>.jpg" in the data folder;
// empty for a number below 1.
wxString ObtenerFicheroImagen(long ref);

class ModeloImagen : public ModeloRegistros<CImagenSet> {
 public:
  // Opens the record set (an error is shown by the set).
  explicit ModeloImagen(CDaoDatabase* pDatabase) : ModeloRegistros(pDatabase) {}
  // Stores a pending row, as the dialog's end does.
  ~ModeloImagen() { GuardarAlCerrar(); }

  // The current row as the dialog shows it, and the other way.
  DatosImagen Datos() const;
  void Tomar(const DatosImagen& datos);
  // The current row's number (a new row's too); 0 when there is no row.
  long RefActual() const;
  // ObtenerFicheroImagen of the current row.
  wxString FicheroActual() const;

  // Stores the row being edited and stands on it. FALSE (error shown) with
  // the row still being edited as it was; an edit that cannot be started
  // again raises.
  bool Guardar();
  // Discards the new row, or deletes the stored one with its picture file
  // (the caller has asked), then stands on the first row unless the table
  // is empty. The file goes only once the row is gone. The database errors
  // met go into `errores` (see QuitarFila).
  void Borrar(ErroresBase& errores);
  // Copies `origen` over the current row's picture file (a file of that
  // name is replaced whole, never left half written; the copy is the
  // user's alone, mode 0600). Only what ComprobarFicheroImagen accepts is
  // copied. FALSE when it fails, with the reason in `error` when given.
  bool CopiarImagen(const wxString& origen, wxString* error = nullptr);
  // The end of the dialog: stores the row being edited, as last taken, and
  // closes the set. Runs once; the destructor calls it too.
  void GuardarAlCerrar();
};
