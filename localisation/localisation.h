#pragma once

#include "common/win_handles.h"
#include "localisation/localised_strings_api.h"

// The binding of LocalisedStrings.dll: loaded and resolved once, on the first language
// selection, and kept until the process ends.
extern HINSTANCE g_localisedStrings;
extern SetLanguageFn g_pfnSetLanguage;
extern GetStringByIdFn g_pfnGetStringById;
extern GetStringByStrFn g_pfnGetStringByStr;

namespace Localisation {

// Binds the library on the first call, then selects its language (0 English, 1 French,
// 2 Italian, 3 German, 4 Spanish).
void SetLanguage(int languageNumber);

// The library's text for an id or a key in the current language, unchanged. It belongs
// to the library and stays valid at least until the next SetLanguage. The empty text
// when the library lacks the function, so that callers never see a null text from here.
const wchar_t* GetStringById(int id);
const wchar_t* GetStringByStr(const char* key);

}  // namespace Localisation
