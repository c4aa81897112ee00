#pragma once

#include <cstddef>

// Copies at most size - 1 bytes of source into destination, always terminates it and
// fills the rest of destination with zero bytes. A null source counts as the empty text.
// Returns false when source had to be shortened.
bool CopyBounded(char* destination, std::size_t size, const char* source);

// c with an ASCII capital turned into its small letter; every other byte unchanged.
char LowerAscii(char c);

// Case-insensitive comparison of ASCII letters (what _stricmp does in the "C" locale).
// Returns true when both texts are equal but for the case of their ASCII letters.
bool EqualsIgnoringAsciiCase(const char* a, const char* b);
