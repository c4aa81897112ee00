/*
 * Binds LocalisedStrings.dll lazily through the process-wide pointers and forwards language
 * selection and text lookups to it; until the first SetLanguage binds the library, both lookups
 * give the empty text.
 */
#include "localisation/localisation.h"

#include <windows.h>

#include "common/find_export.h"
#include "localisation/language_mapping.h"

HINSTANCE g_localisedStrings = nullptr;
SetLanguageFn g_pfnSetLanguage = nullptr;
GetStringByIdFn g_pfnGetStringById = nullptr;
GetStringByStrFn g_pfnGetStringByStr = nullptr;

void Localisation::SetLanguage(int languageNumber)
{
    // The guard makes the load and the three lookups happen once; a failed load leaves the handle
    // null, so the next call tries again.
    if (!g_localisedStrings) {
        // Already in the process through the launcher's import, so this only takes a
        // reference to it.
        g_localisedStrings = LoadLibraryA("LocalisedStrings.dll");
        if (g_localisedStrings) {
            g_pfnSetLanguage = FindExport<SetLanguageFn>(g_localisedStrings, "SetLanguage");
            g_pfnGetStringById = FindExport<GetStringByIdFn>(g_localisedStrings, "GetStringById");
            g_pfnGetStringByStr = FindExport<GetStringByStrFn>(g_localisedStrings, "GetStringByStr");
        }
    }
    if (g_pfnSetLanguage)
        g_pfnSetLanguage(languageNumber);
}

const wchar_t* Localisation::GetStringById(int id)
{
    return g_pfnGetStringById ? g_pfnGetStringById(id) : L"";
}

const wchar_t* Localisation::GetStringByStr(const char* key)
{
    return g_pfnGetStringByStr ? g_pfnGetStringByStr(key) : L"";
}

void SetLanguageFromLangId(LanguageId langId)
{
    // For example 0x0407 masks to 0x07 and becomes library number 3, German.
    Localisation::SetLanguage(LibraryLanguageFromLangId(langId));
}
