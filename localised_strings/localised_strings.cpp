// LocalisedStrings.dll: the texts that the launcher shows, by numeric id or by key, in the
// language chosen last.

#define LOCALISED_STRINGS_BUILD
#include "localisation/localised_strings_api.h"
#include "localised_strings/missing_texts.h"
#include "localised_strings/text_tables.h"

namespace {

int g_language = 0;
MissingTexts g_missingTexts;

}  // namespace

// A number the tables do not have selects English.
extern "C" void __cdecl SetLanguage(int languageNumber)
{
    g_language = TableLanguage(languageNumber);
}

extern "C" const wchar_t* __cdecl GetStringById(int id)
{
    const wchar_t* text = FindTextById(g_language, id);
    return text ? text : g_missingTexts.ForId(id);
}

extern "C" const wchar_t* __cdecl GetStringByStr(const char* key)
{
    const wchar_t* text = FindTextByKey(g_language, key);
    return text ? text : g_missingTexts.ForKey(key);
}
