#pragma once

#include <cstddef>
#include <cstdint>

typedef uint16_t LanguageId;  // a Windows LANGID: primary language in bits 0-9

// Language numbers of LocalisedStrings.dll. English also stands for every language that
// the library does not have.
enum LibraryLanguage : int {
    kLibraryEnglish = 0,
    kLibraryFrench = 1,
    kLibraryItalian = 2,
    kLibraryGerman = 3,
    kLibrarySpanish = 4,
};

// The Windows language id (sublanguage 0) of a language name, compared without regard to
// ASCII letter case; every other name, "Default OS" and the empty text included, gives
// English (0x09).
LanguageId LanguageNameToLangId(const char* name);

// The library's language number for a Windows language id; the sublanguage is ignored.
int LibraryLanguageFromLangId(LanguageId langId);

// Selects the localisation library's language for a Windows language id.
void SetLanguageFromLangId(LanguageId langId);

// Size of the buffer that holds a language key, terminating zero included.
constexpr std::size_t kLanguageKeySize = 128;

// The localisation key of a language name: "TW_TXT_LANGUAGE_" and the name, upper-cased,
// every character other than an ASCII letter or digit turned into '_' ("Default OS"
// gives "TW_TXT_LANGUAGE_DEFAULT_OS"). A name too long for the buffer is shortened.
void BuildLanguageKey(const char* name, char* key, std::size_t size);
