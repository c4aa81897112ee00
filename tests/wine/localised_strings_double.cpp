// Stand-ins for LocalisedStrings.dll, built from this one file with two export lists:
// LocalisedStringsRecorder.dll exports all three functions and appends each language
// selection to .\localisation-calls.log ("SetLanguage 3"); LocalisedStringsIdOnly.dll
// exports GetStringById alone, as a library without the other two would (so its texts
// stay English). Both answer with the real library's texts.

#include <cstdio>

#include "localised_strings/text_tables.h"

static int g_language = 0;

extern "C" void __cdecl SetLanguage(int languageNumber)
{
    g_language = TableLanguage(languageNumber);
    if (FILE* log = std::fopen("localisation-calls.log", "ab")) {
        std::fprintf(log, "SetLanguage %d\n", languageNumber);
        std::fclose(log);
    }
}

extern "C" const wchar_t* __cdecl GetStringById(int id)
{
    const wchar_t* text = FindTextById(g_language, id);
    return text ? text : L"[missing text]";
}

extern "C" const wchar_t* __cdecl GetStringByStr(const char* key)
{
    const wchar_t* text = FindTextByKey(g_language, key);
    return text ? text : L"[missing text]";
}
