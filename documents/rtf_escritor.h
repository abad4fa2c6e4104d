#pragma once
// Writer of rich-text files (RTF): the document as the RTF reader of this
// program and word processors read it back. Characters of code page 1252
// are written as "\'xx", every other one as "\u" with "?" for readers that
// do not know it; the file itself holds only ASCII.
#include <string>

#include "documents/documento_texto.h"

std::string EscribirRtf(const DocumentoTexto& documento);
