/*
 * Builds placeholder texts for ids and keys the tables lack and keeps each in a fixed slot of this
 * object, so a handed-out pointer stays valid and a repeated request finds its earlier text by
 * comparison.
 */
#include "localised_strings/missing_texts.h"

#include <cwchar>

namespace {

const wchar_t kPrefix[] = L"[missing text ";
const wchar_t kGeneric[] = L"[missing text]";

}  // namespace

const wchar_t* MissingTexts::ForId(int id)
{
    wchar_t text[kTextSize];
    std::swprintf(text, kTextSize, L"%ls%d]", kPrefix, id);
    return Keep(text);
}

const wchar_t* MissingTexts::ForKey(const char* key)
{
    wchar_t text[kTextSize];
    std::size_t length = 0;
    for (const wchar_t* c = kPrefix; *c; ++c)
        text[length++] = *c;
    // Key bytes are shown as Latin-1; room is left for the closing bracket.
    for (const char* c = key ? key : ""; *c && length < kTextSize - 2; ++c)
        text[length++] = static_cast<unsigned char>(*c);
    text[length++] = L']';
    text[length] = L'\0';
    return Keep(text);
}

const wchar_t* MissingTexts::Keep(const wchar_t* text)
{
    for (std::size_t slot = 0; slot < used_; ++slot) {
        if (std::wcscmp(texts_[slot], text) == 0)
            return texts_[slot];
    }
    // Only new texts reach this point; with all 64 slots taken they share the generic text.
    if (used_ == kSlots)
        return kGeneric;
    wchar_t* slot = texts_[used_++];
    std::wcsncpy(slot, text, kTextSize - 1);
    slot[kTextSize - 1] = L'\0';
    return slot;
}
