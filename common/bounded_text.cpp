/*
 * Helpers for fixed-size char buffers and ASCII-only case folding: CopyBounded cuts the text and
 * zero-fills the buffer, and EqualsIgnoringAsciiCase compares two texts through LowerAscii byte by
 * byte.
 */
#include "common/bounded_text.h"

#include <cstring>

bool CopyBounded(char* destination, std::size_t size, const char* source)
{
    // With no room even for the terminator, nothing is written and the copy counts as whole only
    // when source was null or empty.
    if (size == 0)
        return source == nullptr || *source == '\0';
    std::size_t length = source ? std::strlen(source) : 0;
    bool fits = length < size;
    if (!fits)
        length = size - 1;
    if (length > 0)
        std::memcpy(destination, source, length);
    std::memset(destination + length, 0, size - length);
    return fits;
}

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringAsciiCase(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        if (LowerAscii(*a) != LowerAscii(*b))
            return false;
        if (*a == '\0')
            return true;
    }
}
