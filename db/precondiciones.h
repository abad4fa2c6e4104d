#pragma once
// The shared check made before a command works on the open file: by level,
// the first missing thing (an open file, issuer data, a client, a receipt,
// rows in the receipt work table) is told to the user in one message box.
#include <wx/string.h>

class CDaoDatabase;

// Levels: at least 1 database open, at least 2 issuer, at least 4 client;
// bit 8 receipt, bit 16 work-table rows.
constexpr unsigned NIVEL_BASE_ABIERTA = 1;
constexpr unsigned NIVEL_EMISOR = 2;
constexpr unsigned NIVEL_CLIENTE = 4;
constexpr unsigned NIVEL_RECIBO = 8;
constexpr unsigned NIVEL_EMISION = 16;

// TRUE when every test of the level passes; otherwise shows the first
// failure's message and returns FALSE.
bool ComprobarPrecondiciones(unsigned nivel, CDaoDatabase* pDB);

// The message ComprobarPrecondiciones would show, empty when all tests pass.
wxString MensajePrecondiciones(unsigned nivel, CDaoDatabase* pDB);
