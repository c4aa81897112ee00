/*
 * Builds the Play button's countdown caption; the seconds suffix is formatted first, so the prefix
 * only gets the bytes the suffix and the zero leave.
 */
#include "launcher/countdown_text.h"

#include <cstdio>
#include <cstring>

namespace {

bool IsHighSurrogate(wchar_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(wchar_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Latin-1 characters keep their value, as "%S" writes them in the "C" locale.
char EightBitForm(wchar_t c)
{
    return static_cast<unsigned long>(c) <= 0xFF ? static_cast<char>(c) : '?';
}

}  // namespace

void FormatCountdownText(const wchar_t* prefix, int seconds, char* text, std::size_t size)
{
    if (size == 0)
        return;
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, "...%d", seconds);
    std::size_t suffixLength = std::strlen(suffix);
    // Size 32 with "...7" leaves 27 prefix bytes; a size too small for the suffix leaves none.
    std::size_t room = size - 1 > suffixLength ? size - 1 - suffixLength : 0;

    std::size_t length = 0;
    for (const wchar_t* c = prefix ? prefix : L""; *c && length < room; ++c) {
        text[length++] = EightBitForm(*c);
        // A full surrogate pair is skipped as one '?'.
        if (IsHighSurrogate(c[0]) && IsLowSurrogate(c[1]))
            ++c;
    }
    std::snprintf(text + length, size - length, "%s", suffix);
}
