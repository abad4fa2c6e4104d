#pragma once
// E-mail addresses as the user types them in a client's file.
#include <wx/string.h>

// Whether an address can be handed to the mail program: one "@" with text on
// both sides, and no blank, control character or any of , ; < > " (which
// would make it several addresses or none).
bool DireccionCorreoValida(const wxString& email);
