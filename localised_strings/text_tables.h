#pragma once

#include <cstddef>

// The wording of LocalisedStrings.dll: one row per text id or key, one column per library
// language, numbered as localisation/language_mapping.h numbers them. Every text is a
// constant of the library, so a pointer to it stays valid for as long as the library is
// loaded.

constexpr int kTableLanguageCount = 5;

struct IdTextRow {
    int id;
    const wchar_t* text[kTableLanguageCount];
};

struct KeyTextRow {
    const char* key;
    const wchar_t* text[kTableLanguageCount];
};

extern const IdTextRow kIdTexts[];
extern const std::size_t kIdTextCount;
extern const KeyTextRow kKeyTexts[];
extern const std::size_t kKeyTextCount;

// The language number itself when the tables have it, otherwise English.
int TableLanguage(int languageNumber);

// The text of an id or a key (exact, case-sensitive match) in a table language; null when
// the tables lack it.
const wchar_t* FindTextById(int language, int id);
const wchar_t* FindTextByKey(int language, const char* key);
