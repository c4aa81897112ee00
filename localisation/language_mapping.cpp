/*
 * Translates between language names from the settings, Windows language ids and the localisation
 * library's numbers, and builds the keys under which the library keeps each language's display
 * name; matching and key building work on ASCII only.
 */
#include "localisation/language_mapping.h"

#include <cstdio>

#include "common/bounded_text.h"

namespace {

// Primary language ids, as <winnt.h> numbers them.
constexpr LanguageId kLangGerman = 0x07;
constexpr LanguageId kLangEnglish = 0x09;
constexpr LanguageId kLangSpanish = 0x0A;
constexpr LanguageId kLangFrench = 0x0C;
constexpr LanguageId kLangItalian = 0x10;

struct NamedLanguage {
    const char* name;
    LanguageId langId;
};

constexpr NamedLanguage kNamedLanguages[] = {
    {"English", kLangEnglish},
    {"French", kLangFrench},
    {"Italian", kLangItalian},
    {"German", kLangGerman},
    {"Spanish", kLangSpanish},
};

}  // namespace

LanguageId LanguageNameToLangId(const char* name)
{
    if (name) {
        for (const NamedLanguage& language : kNamedLanguages) {
            if (EqualsIgnoringAsciiCase(name, language.name))
                return language.langId;
        }
    }
    return kLangEnglish;
}

int LibraryLanguageFromLangId(LanguageId langId)
{
    // Masking with 0x3FF keeps the primary language only, so 0x040C and 0x080C both give 0x0C and
    // therefore kLibraryFrench, and any unlisted id gives English.
    switch (langId & 0x3FF) {
    case kLangFrench:
        return kLibraryFrench;
    case kLangItalian:
        return kLibraryItalian;
    case kLangGerman:
        return kLibraryGerman;
    case kLangSpanish:
        return kLibrarySpanish;
    default:
        return kLibraryEnglish;
    }
}

void BuildLanguageKey(const char* name, char* key, std::size_t size)
{
    // Without this guard a zero size would let snprintf write nothing, not even the terminating
    // zero, and the loop below would then run over whatever the key buffer held.
    if (size == 0)
        return;
    std::snprintf(key, size, "TW_TXT_LANGUAGE_%s", name ? name : "");
    for (char* c = key; *c; ++c) {
        if (*c >= 'a' && *c <= 'z')
            *c = static_cast<char>(*c - 'a' + 'A');
        else if (!((*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9')))
            *c = '_';
    }
}
