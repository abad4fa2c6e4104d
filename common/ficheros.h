#pragma once
// Text files, file tests and the per-user data folder.
//
// No function lets an error out, and none shows one: failures are a false
// result or an empty text, and the two writers hand back what the user is
// to be told.
#include <wx/string.h>

#include <cstddef>
#include <string>

class FicheroTemporal;

// How a text is turned into bytes. Files are UTF-8 without a byte-order
// mark; the Spanish banks' fixed-width file is single-byte Windows-1252,
// one byte per character (see AdaptarAWindows1252).
enum class CodificacionTexto { Utf8, Windows1252 };

// Windows-1252 one byte at a time: the character of a byte (NUL for the five
// bytes the code page leaves unused), and the byte of a character (-1 when
// the code page has none).
wxUniChar CaracterWindows1252(unsigned char byte);
int ByteWindows1252(wxUniChar caracter);

// The text with only characters of the Windows-1252 code page, one for one:
// a Latin letter the code page lacks becomes the plain letter nearest to it
// (ł l, Č C, ș s), a combining accent joins the letter before it when the
// code page has the pair (e + U+0301 gives é) and is dropped otherwise, any
// other character becomes "?". Its length is the number of bytes it takes.
wxString AdaptarAWindows1252(const wxString& texto);
// AdaptarAWindows1252 as the bytes of the code page.
std::string TextoEnWindows1252(const wxString& texto);

// Creates the file, or replaces an existing one keeping its permission bits,
// with the text: the path holds either the old file or the whole new one
// (see FicheroTemporal). A device such as /dev/null is written where it
// stands. False for an empty path (with `mensaje` untouched) or when the
// file cannot be created or written; `mensaje` then says so to the user:
// " Error al escribir el archivo debido a: " and the cause.
bool EscribirFicheroTexto(const wxString& ruta, const wxString& texto, wxString& mensaje,
                          CodificacionTexto codificacion = CodificacionTexto::Utf8);
// Writes the text at the end of an existing file; never creates one. When the
// file cannot be opened, false with " Error al abrir el archivo para
// escribir." in `mensaje`; a failed write gives the cause as
// EscribirFicheroTexto does.
bool AnadirFicheroTexto(const wxString& ruta, const wxString& texto, wxString& mensaje,
                        CodificacionTexto codificacion = CodificacionTexto::Utf8);

// Reads a whole file as bytes. False, with a cause of CausaErrorFichero in
// `causa`, when it cannot be opened or read; a file longer than `maximo`
// bytes is not read and gives cause -1.
bool LeerFicheroBinario(const wxString& ruta, std::string& bytes, size_t maximo, int& causa);

// True when a file or folder of that name exists.
bool ExisteFichero(const wxString& ruta);
// True when the file was deleted.
bool BorrarFichero(const wxString& ruta);

// The folder of the running program, "/" and `nombre` (the folder and "/"
// for an empty name); `nombre` alone when the program's path cannot be read.
wxString ObtenerRutaCarpetaPrograma(const wxString& nombre);

// The data folder, or `sub` inside it ("/" or "\" may separate the parts of
// `sub`). Chosen afresh at every call, the first that qualifies of:
//   $XDG_DATA_HOME/Lumbra, ~/.local/share/Lumbra (their base folder must be
//   writable; a missing base folder inside the existing home folder is
//   created with mode 0700 as the XDG rules ask), then /tmp/Lumbra-<uid> ($TMPDIR in place of /tmp when it is
//   set to an absolute path; a folder of this user only: created
//   with mode 0700 when missing, refused when it is a link, another user's or
//   open to others), and last the relative path "Lumbra".
// The Lumbra folder itself is not created here: see CrearCarpetaDatos.
wxString ObtenerCarpetaDatos(const wxString& sub = wxString());

// The user's documents folder (the desktop's, as XDG names it), or the home
// folder when that does not exist: where the forms for files other than
// database files start.
wxString ObtenerCarpetaDocumentos();

// Creates the data folder and its "imagenes" and "logos" subfolders with mode
// 0700, leaving any that exist as they are. True when all three exist after.
bool CrearCarpetaDatos();

// Expands the environment variables ($NAME or ${NAME}) of a text such as
// "$XDG_DATA_HOME"; the expanded folder when something was expanded, it is
// an absolute path and ComprobarCarpetaEscribible accepts it, else empty.
wxString ExpandirCarpetaEscribible(const wxString& variable);

// True when a probe file "Temp_Valtoria.tmp" (or "Temp_Valtoria_N.tmp" while
// older probes cannot be deleted) can be created in the folder and deleted
// again. The probe is created exclusively and never through a link.
bool ComprobarCarpetaEscribible(const wxString& carpeta);

// A path in the data folder for a temporary output file: BASE.EXT after
// deleting an old file of that name, or BASE_N.EXT (N = 1, 2 ...) while the
// names before it cannot be freed. The name is taken by creating an empty
// file there exclusively (never through a link) with mode 0600, which the
// caller then overwrites.
wxString ObtenerNombreFicheroLibre(const wxString& base, const wxString& extension);

// Cause numbers of file errors and their (English) texts.
int CausaErrorFichero(int numeroError);  // from an errno value
wxString TextoCausaFichero(int causa);   // " Error desconocido " beyond 0..14

// What the user is told of a FicheroTemporal that failed: the cause of its
// system error in the words of TextoCausaFichero, else its own text.
wxString TextoErrorFichero(const FicheroTemporal& fichero);
