#pragma once
// The character classes of codes, accounts and bank files: the digits and
// the unaccented letters of ASCII only, so that no accented letter, no
// letter of another script and no other kind of digit passes for one. They
// take a code point: a wchar_t or a byte as it is, a wxUniChar through
// GetValue().

constexpr bool EsDigitoAscii(char32_t c) { return c >= U'0' && c <= U'9'; }
constexpr bool EsMayusculaAscii(char32_t c) { return c >= U'A' && c <= U'Z'; }
constexpr bool EsMinusculaAscii(char32_t c) { return c >= U'a' && c <= U'z'; }
constexpr bool EsLetraAscii(char32_t c) { return EsMayusculaAscii(c) || EsMinusculaAscii(c); }
constexpr bool EsAlfanumericoAscii(char32_t c) { return EsDigitoAscii(c) || EsLetraAscii(c); }
