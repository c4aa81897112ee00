// LocalisedStrings.dll: the texts that the launcher shows, by numeric id or by key.

#include <cwchar>

#define LOCALISED_STRINGS_BUILD
#include "localisation/localised_strings_api.h"
#include "localisation/text_ids.h"

namespace {

struct IdText {
    int id;
    const wchar_t* text;
};

constexpr IdText kEnglish[] = {
    {kTextNoGameWindow, L"Tarnwick is already running."},
    {kTextNoGameWindowCaption, L"Tarnwick"},
    {kTextOldWindows, L"Tarnwick needs Windows 2000 or later."},
    {kTextOldWindowsCaption, L"Tarnwick"},
};

int g_language = 0;

// Texts made up for ids and keys that the tables lack. Each stays valid until this ring
// comes round again, long after the caller has shown it.
constexpr int kMadeUpSlots = 8;
constexpr int kMadeUpLength = 96;
wchar_t g_madeUp[kMadeUpSlots][kMadeUpLength];
unsigned g_nextMadeUp = 0;

wchar_t* NextMadeUpSlot()
{
    return g_madeUp[g_nextMadeUp++ % kMadeUpSlots];
}

}  // namespace

extern "C" void __cdecl SetLanguage(int languageNumber)
{
    g_language = languageNumber;
}

extern "C" const wchar_t* __cdecl GetStringById(int id)
{
    for (const IdText& entry : kEnglish) {
        if (entry.id == id)
            return entry.text;
    }
    wchar_t* slot = NextMadeUpSlot();
    std::swprintf(slot, kMadeUpLength, L"<text %d>", id);
    return slot;
}

extern "C" const wchar_t* __cdecl GetStringByStr(const char* key)
{
    wchar_t* slot = NextMadeUpSlot();
    int length = 0;
    slot[length++] = L'<';
    for (const char* c = key ? key : ""; *c && length < kMadeUpLength - 2; ++c)
        slot[length++] = static_cast<unsigned char>(*c);
    slot[length++] = L'>';
    slot[length] = L'\0';
    return slot;
}
