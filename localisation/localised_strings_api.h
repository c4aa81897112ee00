#pragma once

// The three functions of LocalisedStrings.dll: cdecl, undecorated names. The launcher
// imports GetStringById at load time (so Windows refuses to start it without the
// library) and binds all three by name on the first language selection.
extern "C" {
typedef void(__cdecl* SetLanguageFn)(int languageNumber);
typedef const wchar_t*(__cdecl* GetStringByIdFn)(int id);
typedef const wchar_t*(__cdecl* GetStringByStrFn)(const char* key);

#ifdef LOCALISED_STRINGS_BUILD
#define LOCALISED_STRINGS_API __declspec(dllexport)
#else
#define LOCALISED_STRINGS_API __declspec(dllimport)
#endif

LOCALISED_STRINGS_API void __cdecl SetLanguage(int languageNumber);
LOCALISED_STRINGS_API const wchar_t* __cdecl GetStringById(int id);
LOCALISED_STRINGS_API const wchar_t* __cdecl GetStringByStr(const char* key);
}
