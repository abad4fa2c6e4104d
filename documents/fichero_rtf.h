#pragma once
// Letters on disk: a rich-text file read whole into a document, and a
// document written whole to a file, replacing the old one in one step.
#include <wx/string.h>

#include "documents/documento_texto.h"

// False, with the message for the user in `error`, when the file cannot be
// read or is not a rich-text file the program can read.
bool CargarFicheroRtf(const wxString& ruta, DocumentoTexto& documento, wxString& error);

// False, with the message for the user in `error`, when the file cannot be
// written; the file then is as it was before.
bool GuardarFicheroRtf(const wxString& ruta, const DocumentoTexto& documento, wxString& error);
