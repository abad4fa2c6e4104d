#pragma once
// Handing files and links to the desktop: open with the user's program,
// print, compose an e-mail. Programs are started with an argument list,
// never through a command interpreter, and nothing waits for them.
#include <functional>
#include <vector>

#include <wx/string.h>

// Starts a program (searched in PATH when the name has no "/") with its
// arguments, in a working folder when one is given (else the current one).
// True when the program was started; its outcome is not looked at.
bool EjecutarPrograma(const wxString& programa, const std::vector<wxString>& argumentos,
                      const wxString& carpetaTrabajo = wxString());

// Opens a file or a link with the user's program for it ("xdg-open").
bool AbrirConShell(const wxString& ficheroOEnlace, const wxString& carpetaTrabajo = wxString());

// The same, and when nothing opens the file `siNoSeAbre` runs: at once, on
// the calling thread, when the opener cannot be started; otherwise when the
// opener ends with a failure status (as "xdg-open" does when no program
// handles the file), on a thread of its own, so it must be safe to call
// from any thread (the program's messages are); an exception it lets out
// there goes no further than standard error. False when the opener could
// not be started.
bool AbrirConShell(const wxString& fichero, const wxString& carpetaTrabajo,
                   std::function<void()> siNoSeAbre);

// Prints a PDF or text file on the default printer ("lp").
bool ImprimirConShell(const wxString& fichero, const wxString& carpetaTrabajo = wxString());

// The programs the two functions above start; an empty text puts back the
// default. Tests point them at a program of their own.
void FijarProgramaAbrir(const wxString& programa);
void FijarProgramaImprimir(const wxString& programa);

// RFC 3986 percent-encoding of the UTF-8 bytes of a text: everything but
// letters, digits, "-", ".", "_", "~" and the characters in `libres`.
wxString CodificarPorcentaje(const wxString& texto, const wxString& libres = wxString());

// "mailto:" link to an address (several separated by ","), alone or with a
// subject and a body, each percent-encoded as RFC 6068 asks; line breaks in
// the body become CRLF.
wxString CrearEnlaceCorreo(const wxString& direccion);
wxString CrearEnlaceCorreo(const wxString& direccion, const wxString& asunto, const wxString& cuerpo);
