// The wording of our LocalisedStrings.dll and its answers for ids and keys it lacks.

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <set>
#include <string>

#include "launcher/countdown_text.h"
#include "localisation/language_mapping.h"
#include "localisation/text_ids.h"
#include "localised_strings/missing_texts.h"
#include "localised_strings/text_tables.h"

namespace {

// The five library language numbers every table test walks; each one must have a text for every
// launcher id and every language key.
const int kLanguages[] = {kLibraryEnglish, kLibraryFrench, kLibraryItalian, kLibraryGerman, kLibrarySpanish};

// Every id that the launcher asks for, the options dialog's optional controls included.
const int kLauncherIds[] = {591, 592, 593, 594, 595, 596, 597, 598, 599, 600, 601,
                            602, 603, 605, 606, 608, 609, 610, 611, 612, 613, 614,
                            615, 616, 617, 618, 619, 620, 621, 623, 624};

// The names BuildLanguageKey turns into the keys looked up per language; "Default OS" comes first,
// like row 0 of the language value table.
const char* const kLanguageNames[] = {"Default OS", "English", "French", "Italian", "German", "Spanish"};

// Both lookups must give a non-null, non-empty text. ASSERT_NE ends the test at the first null, so
// wcslen is never handed a null pointer.
TEST(LocalisedStringsTables, EveryLanguageHasATextForEveryIdAndKey)
{
    for (int language : kLanguages) {
        for (int id : kLauncherIds) {
            const wchar_t* text = FindTextById(language, id);
            ASSERT_NE(nullptr, text) << "id " << id << ", language " << language;
            EXPECT_GT(std::wcslen(text), 0u) << "id " << id << ", language " << language;
        }
        for (const char* name : kLanguageNames) {
            // The buffer is sized by kLanguageKeySize, and sizeof key passes that same bound to
            // BuildLanguageKey.
            char key[kLanguageKeySize];
            BuildLanguageKey(name, key, sizeof key);
            const wchar_t* text = FindTextByKey(language, key);
            ASSERT_NE(nullptr, text) << key << ", language " << language;
            EXPECT_GT(std::wcslen(text), 0u) << key << ", language " << language;
        }
    }
}

// std::set::insert returns false as its second member when the value is already held, so each
// repeated id or key fails and is printed.
TEST(LocalisedStringsTables, NoIdOrKeyHasTwoRows)
{
    std::set<int> ids;
    for (std::size_t row = 0; row < kIdTextCount; ++row)
        EXPECT_TRUE(ids.insert(kIdTexts[row].id).second) << kIdTexts[row].id;
    std::set<std::string> keys;
    for (std::size_t row = 0; row < kKeyTextCount; ++row)
        EXPECT_TRUE(keys.insert(kKeyTexts[row].key).second) << kKeyTexts[row].key;
}

// The launcher and the library must number their languages alike: each language, asked
// for by the launcher's number, calls itself by its own name.
TEST(LocalisedStringsTables, EachLanguageNumberHoldsThatLanguage)
{
    const struct {
        const char* name;
        const wchar_t* ownName;
        const wchar_t* play;
    } languages[] = {
        {"English", L"English", L"Play"},     {"French", L"Français", L"Jouer"},
        {"Italian", L"Italiano", L"Gioca"},   {"German", L"Deutsch", L"Spielen"},
        {"Spanish", L"Español", L"Jugar"},
    };
    for (const auto& language : languages) {
        // The name goes through both of the launcher's mappings, name to LANGID and then LANGID to
        // library number. A mismatch in either shows up as another language's own name or play
        // text.
        int number = LibraryLanguageFromLangId(LanguageNameToLangId(language.name));
        char key[kLanguageKeySize];
        BuildLanguageKey(language.name, key, sizeof key);
        EXPECT_STREQ(language.ownName, FindTextByKey(number, key)) << language.name;
        EXPECT_STREQ(language.play, FindTextById(number, kTextPlay)) << language.name;
    }
}

// With 10 seconds the caption must be the whole play text followed by "...10". For "Spielen" (7
// characters) that is 12 characters; a shorter caption means kCountdownTextSize cut the text.
TEST(LocalisedStringsTables, PlayFitsTheCountdownInEveryLanguage)
{
    for (int language : kLanguages) {
        const wchar_t* play = FindTextById(language, kTextPlay);
        char caption[kCountdownTextSize];
        FormatCountdownText(play, 10, caption, sizeof caption);
        EXPECT_EQ(std::wcslen(play) + std::strlen("...10"), std::strlen(caption))
            << "language " << language << ": the text was shortened";
    }
}

TEST(LocalisedStringsTables, LanguageNumbersOutsideTheTablesGiveEnglish)
{
    // Numbers that have no table of their own fall back to the English table, whose play text is
    // "Play".
    for (int number : {-1, 5, 1000})
        EXPECT_STREQ(L"Play", FindTextById(number, kTextPlay)) << number;
}

TEST(LocalisedStringsTables, UnknownIdsAndKeysAreNotInTheTables)
{
    // Id 604 is left out of kLauncherIds, so it serves as an id with no row. Unknown ids, unknown
    // keys and a null key all give null here, not a placeholder.
    EXPECT_EQ(nullptr, FindTextById(kLibraryEnglish, 604));
    EXPECT_EQ(nullptr, FindTextByKey(kLibraryEnglish, "TW_TXT_LANGUAGE_KLINGON"));
    EXPECT_EQ(nullptr, FindTextByKey(kLibraryEnglish, nullptr));
}

// MissingTexts builds a bracketed placeholder that names the id or key. A null key shows as empty
// brackets.
TEST(MissingTexts, ShowWhatIsMissing)
{
    MissingTexts missing;
    EXPECT_STREQ(L"[missing text 1234]", missing.ForId(1234));
    EXPECT_STREQ(L"[missing text -7]", missing.ForId(-7));
    EXPECT_STREQ(L"[missing text TW_TXT_NOTHING]", missing.ForKey("TW_TXT_NOTHING"));
    EXPECT_STREQ(L"[missing text ]", missing.ForKey(nullptr));

    // A 500-character key overflows the placeholder. The result is kTextSize - 1 characters,
    // leaving room for the zero, and the cut falls inside the key so that the closing bracket
    // stays.
    const std::string longKey(500, 'K');
    std::wstring shown = missing.ForKey(longKey.c_str());
    EXPECT_EQ(MissingTexts::kTextSize - 1, shown.size());
    EXPECT_EQ(L']', shown.back()) << "a shortened key still closes its bracket";
}

// Returned pointers stay valid after later requests, and a repeated id gives back the same
// pointer, so each placeholder keeps a slot of its own.
TEST(MissingTexts, StayValidWhileOthersAreAskedFor)
{
    MissingTexts missing;
    const wchar_t* caption = missing.ForId(9001);
    const wchar_t* text = missing.ForKey("TW_TXT_SOMETHING");
    // Asking for ids 0 to 999 uses up every slot, after which 5000 gets the shared "[missing
    // text]" without its number.
    for (int id = 0; id < 1000; ++id)
        missing.ForId(id);
    EXPECT_STREQ(L"[missing text 9001]", caption);
    EXPECT_STREQ(L"[missing text TW_TXT_SOMETHING]", text);
    EXPECT_EQ(caption, missing.ForId(9001)) << "the same id gives the same text";
    EXPECT_STREQ(L"[missing text]", missing.ForId(5000)) << "all slots taken: the shared text";
}

}  // namespace
