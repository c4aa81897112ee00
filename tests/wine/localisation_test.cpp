// The binding of LocalisedStrings.dll inside the test process, and the language that a
// real launcher selects, seen through stand-ins of the library.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "localisation/language_mapping.h"
#include "localisation/localisation.h"
#include "localisation/text_ids.h"
#include "tests/wine/harness/harness.h"
#include "tests/wine/splash_test_support.h"

using namespace harness;
using namespace splash_test;

namespace {

constexpr DWORD kTimeoutMs = 30000;

TEST(LocalisationBinding, BindsTheLibraryOnceAndEachSelectionReachesIt)
{
    Localisation::SetLanguage(kLibraryGerman);
    const HINSTANCE library = g_localisedStrings;
    const SetLanguageFn setLanguage = g_pfnSetLanguage;
    const GetStringByIdFn byId = g_pfnGetStringById;
    const GetStringByStrFn byKey = g_pfnGetStringByStr;
    ASSERT_NE(nullptr, library);
    EXPECT_EQ(GetModuleHandleW(L"LocalisedStrings.dll"), reinterpret_cast<HMODULE>(library))
        << "the library that the import already brought in";
    ASSERT_NE(nullptr, setLanguage);
    ASSERT_NE(nullptr, byKey);
    EXPECT_EQ(&::GetStringById, byId) << "the bound function is the imported one";
    EXPECT_STREQ(L"Spielen", Localisation::GetStringById(kTextPlay));

    struct Selection {
        int number;
        const wchar_t* play;
    };
    for (Selection selection : {Selection{kLibraryFrench, L"Jouer"}, Selection{kLibrarySpanish, L"Jugar"},
                                Selection{kLibraryItalian, L"Gioca"}, Selection{kLibraryEnglish, L"Play"}}) {
        Localisation::SetLanguage(selection.number);
        EXPECT_STREQ(selection.play, Localisation::GetStringById(kTextPlay));
        EXPECT_STREQ(selection.play, ::GetStringById(kTextPlay)) << "the import sees the same language";
        EXPECT_EQ(library, g_localisedStrings);
        EXPECT_EQ(setLanguage, g_pfnSetLanguage);
        EXPECT_EQ(byId, g_pfnGetStringById);
        EXPECT_EQ(byKey, g_pfnGetStringByStr);
    }
}

TEST(LocalisationBinding, LanguageNamesComeByKeyInTheSelectedLanguage)
{
    SetLanguageFromLangId(0x0C0A);  // Spanish (Spain), by its primary language
    char key[kLanguageKeySize];
    BuildLanguageKey("German", key, sizeof key);
    EXPECT_STREQ(L"Alemán", Localisation::GetStringByStr(key));
    BuildLanguageKey("Default OS", key, sizeof key);
    EXPECT_STREQ(L"Idioma de Windows", Localisation::GetStringByStr(key));
}

TEST(LocalisationBinding, ACaptionAndATextFetchedInTurnAreBothShown)
{
    SetLanguageFromLangId(0x0409);
    const wchar_t* caption = Localisation::GetStringById(kTextErrorCaption);
    const wchar_t* text = Localisation::GetStringById(31337);  // an id the game may return
    EXPECT_STREQ(L"Tarnwick - Error", caption);
    EXPECT_STREQ(L"[missing text 31337]", text);
}

// A game folder whose LocalisedStrings.dll is one of the stand-ins.
GameFolder FolderWithLibrary(const std::wstring& name, const std::wstring& library)
{
    GameFolder game(name);
    EXPECT_TRUE(CopyInto(JoinPath(TestBinDir(), library), game.path, L"LocalisedStrings.dll"));
    return game;
}

// Starts the launcher, reads the splash's captions and presses Play.
void PlayThroughSplash(const GameFolder& game, const std::vector<std::wstring>& environment,
                       std::wstring* play, std::wstring* options)
{
    Process launcher = Process::Start(game.Launcher(), L"", game.path, environment);
    ASSERT_TRUE(launcher.Started());
    HWND splash = WaitForSplash(launcher.Id(), kTimeoutMs);
    ASSERT_NE(nullptr, splash);
    *play = ControlText(splash, kPlay);
    *options = ControlText(splash, kOptions);
    PressButton(splash, kPlay);
    DWORD exitCode = 0;
    ASSERT_TRUE(WaitForLauncherExit(launcher, kTimeoutMs, &exitCode));
    EXPECT_FALSE(IsCrashCode(exitCode)) << std::hex << exitCode;
}

// "Default OS" means the interface language at start, but English once the run loop has
// applied the settings by name. Wine takes the interface language from LC_ALL of the Unix
// side, so ctest starts this test program with LC_ALL=de_DE.UTF-8 for this case.
TEST(GermanInterface, DefaultOsStartsInTheInterfaceLanguageThenTheSplashIsEnglish)
{
    ASSERT_EQ(LANG_GERMAN, PRIMARYLANGID(GetUserDefaultUILanguage())) << "run with LC_ALL=de_DE.UTF-8";
    GameFolder game = FolderWithLibrary(L"language-default-os", L"LocalisedStringsRecorder.dll");
    std::wstring play;
    std::wstring options;
    PlayThroughSplash(game, {}, &play, &options);
    EXPECT_EQ(Countdown(L"Play", 10), play);
    EXPECT_EQ(L"Options", options);
    EXPECT_EQ("SetLanguage 3\nSetLanguage 0\n", ReadText(game.File(L"localisation-calls.log")))
        << "German from the interface language, then English by name";
}

// A language named in the settings is selected at start and again by the run loop.
TEST(LanguageSelection, ANamedLanguageIsSelectedAtStartAndByTheRunLoop)
{
    GameFolder game = FolderWithLibrary(L"language-german", L"LocalisedStringsRecorder.dll");
    const uint8_t kGerman = 4;  // row of "German" in the settings file's language table
    ASSERT_TRUE(game.WriteOptions({0, 1, 0, 0, 0, 1, 0, 1, 0, kGerman}));
    std::wstring play;
    std::wstring options;
    PlayThroughSplash(game, {}, &play, &options);
    EXPECT_EQ(Countdown(L"Spielen", 10), play);
    EXPECT_EQ(L"Optionen", options);
    EXPECT_EQ("SetLanguage 3\nSetLanguage 3\n", ReadText(game.File(L"localisation-calls.log")));
}

TEST(LanguageSelection, ALibraryWithOnlyGetStringByIdStillRunsTheLauncher)
{
    GameFolder game = FolderWithLibrary(L"language-id-only", L"LocalisedStringsIdOnly.dll");
    std::wstring play;
    std::wstring options;
    PlayThroughSplash(game, {}, &play, &options);
    EXPECT_EQ(Countdown(L"Play", 10), play);
    EXPECT_EQ(L"Options", options);
}

}  // namespace
