/*
 * Tests three mappings. An English language name maps to a primary-language id, matched whole and
 * without letter case, with English for anything else. A language id maps to one of five library
 * language numbers, decided by its primary language. A language name maps to an upper-case text
 * key.
 */
#include "localisation/language_mapping.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct NameCase {
    const char* name;
    LanguageId expected;
    const char* why;
};

// German gives 0x07 and Spanish 0x0A. English, 0x09, is also the result for every unknown, empty
// or null name.
const NameCase kNames[] = {
    {"English", 0x09, "English"},
    {"French", 0x0C, "French"},
    {"Italian", 0x10, "Italian"},
    {"German", 0x07, "German"},
    {"Spanish", 0x0A, "Spanish"},
    {"german", 0x07, "letter case does not matter"},
    {"GERMAN", 0x07, "letter case does not matter"},
    {"sPaNiSh", 0x0A, "letter case does not matter"},
    {"German ", 0x09, "a trailing blank makes another name"},
    {"Germa", 0x09, "the whole name must match, not its start"},
    {"Germany", 0x09, "nor a longer text"},
    {"Deutsch", 0x09, "names are English names"},
    {"Default OS", 0x09, "\"Default OS\" is no language name here"},
    {"", 0x09, "the empty text"},
    {nullptr, 0x09, "no name at all"},
};

TEST(LanguageNameToLangId, KnownNamesGiveTheirPrimaryLanguageAndAllOthersEnglish)
{
    for (const NameCase& c : kNames)
        EXPECT_EQ(c.expected, LanguageNameToLangId(c.name)) << (c.name ? c.name : "(null)") << ": " << c.why;
}

struct LangIdCase {
    LanguageId langId;
    int expected;
    const char* why;
};

// The primary language is the low ten bits: 0x0C0C and 0x040C both give 0x0C, French, while 0x0107
// keeps 0x107, which is not German.
const LangIdCase kLangIds[] = {
    {0x0409, kLibraryEnglish, "English (United States)"},
    {0x0809, kLibraryEnglish, "English (United Kingdom)"},
    {0x0C0C, kLibraryFrench, "French (Canada): the sublanguage is ignored"},
    {0x040C, kLibraryFrench, "French (France)"},
    {0x0810, kLibraryItalian, "Italian (Switzerland)"},
    {0x0807, kLibraryGerman, "German (Switzerland)"},
    {0x0007, kLibraryGerman, "German with no sublanguage, as LanguageNameToLangId gives it"},
    {0x080A, kLibrarySpanish, "Spanish (Mexico)"},
    {0x0C0A, kLibrarySpanish, "Spanish (Spain, modern sort)"},
    {0x0413, kLibraryEnglish, "Dutch: the library has no Dutch"},
    {0x0411, kLibraryEnglish, "Japanese"},
    {0x0000, kLibraryEnglish, "the neutral id"},
    {0x0107, kLibraryEnglish, "the primary language is ten bits wide: 0x107 is not German"},
};

TEST(LibraryLanguageFromLangId, PrimaryLanguageDecides)
{
    for (const LangIdCase& c : kLangIds)
        EXPECT_EQ(c.expected, LibraryLanguageFromLangId(c.langId)) << std::hex << c.langId << ": " << c.why;
}

TEST(LibraryLanguageFromLangId, TheFiveNamesGiveFiveDifferentNumbers)
{
    const char* names[] = {"English", "French", "Italian", "German", "Spanish"};
    bool seen[5] = {};
    for (const char* name : names) {
        // Going through both mappings, the five names must land on distinct numbers from 0 to 4.
        int number = LibraryLanguageFromLangId(LanguageNameToLangId(name));
        ASSERT_GE(number, 0);
        ASSERT_LT(number, 5);
        EXPECT_FALSE(seen[number]) << name << " shares its number";
        seen[number] = true;
    }
}

struct KeyCase {
    const char* name;
    const char* expected;
};

// The key is TW_TXT_LANGUAGE_ followed by the name, with letters upper-cased, digits kept and
// every other byte turned into an underscore, whether blank, hyphen or a byte like 0xE7. An empty
// name leaves just the prefix.
const KeyCase kKeys[] = {
    {"Default OS", "TW_TXT_LANGUAGE_DEFAULT_OS"},
    {"English", "TW_TXT_LANGUAGE_ENGLISH"},
    {"French", "TW_TXT_LANGUAGE_FRENCH"},
    {"Italian", "TW_TXT_LANGUAGE_ITALIAN"},
    {"German", "TW_TXT_LANGUAGE_GERMAN"},
    {"Spanish", "TW_TXT_LANGUAGE_SPANISH"},
    {"german", "TW_TXT_LANGUAGE_GERMAN"},
    {"default os", "TW_TXT_LANGUAGE_DEFAULT_OS"},
    {"Pt-BR 2", "TW_TXT_LANGUAGE_PT_BR_2"},
    {"Fran\xe7" "ais", "TW_TXT_LANGUAGE_FRAN_AIS"},
    {"", "TW_TXT_LANGUAGE_"},
};

TEST(BuildLanguageKey, UpperCaseLettersAndDigitsEverythingElseUnderscores)
{
    for (const KeyCase& c : kKeys) {
        char key[kLanguageKeySize];
        BuildLanguageKey(c.name, key, sizeof key);
        EXPECT_STREQ(c.expected, key) << c.name;
    }
}

TEST(BuildLanguageKey, ALongNameIsShortenedWithinTheBuffer)
{
    const std::string name(300, 'n');
    char key[kLanguageKeySize + 8];
    std::memset(key, 'x', sizeof key);
    BuildLanguageKey(name.c_str(), key, kLanguageKeySize);
    // The 16-character prefix comes first, and the 300 letters are cut so that the key fills all
    // but the last byte, which holds the zero.
    EXPECT_EQ("TW_TXT_LANGUAGE_" + std::string(kLanguageKeySize - 1 - 16, 'N'), key);
    EXPECT_EQ(std::string(8, 'x'), std::string(key + kLanguageKeySize, 8)) << "beyond the buffer";
}

}  // namespace
