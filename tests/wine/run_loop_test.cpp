// Launcher::Run inside the test process: the command text and the settings are the test's
// to choose, and an Autopilot thread answers the splash and the boxes.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "launcher/launcher.h"
#include "localisation/language_mapping.h"
#include "options/options.h"
#include "tests/wine/harness/harness.h"
#include "tests/wine/splash_test_support.h"

using namespace harness;
using namespace splash_test;

namespace {

class RunLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = FreshRunDir(L"run-loop");
        ASSERT_TRUE(SetCurrentDirectoryW(folder_.c_str()));
    }

    void TearDown() override { CloseLeftoverWindow(); }

    // A game start that failed may leave its status window open.
    void CloseLeftoverWindow()
    {
        if (launcher_ && launcher_->hDialog && IsWindow(launcher_->hDialog))
            DestroyWindow(launcher_->hDialog);
    }

    // The loader is found in the working directory, as it is beside a player's launcher.
    void InstallPhysXLoader() { ASSERT_TRUE(CopyInto(JoinPath(GameDir(), L"PhysXLoader.dll"), folder_)); }

    Launcher& MakeLauncher(const char* commandText, const char* language = "Default OS")
    {
        CloseLeftoverWindow();
        launcher_ = std::make_unique<Launcher>(commandText, GetModuleHandleW(nullptr), SW_SHOW);
        WriteOptionText(launcher_->options.language, language);
        return *launcher_;
    }

    std::wstring folder_;
    std::unique_ptr<Launcher> launcher_;
};

struct LanguageCase {
    const char* language;
    const wchar_t* play;
    const wchar_t* options;
    LANGID systemLanguage;  // of the system's texts in the launcher's boxes
    const char* why;
};

const LanguageCase kLanguageCases[] = {
    {"German", L"Spielen", L"Optionen", LANG_GERMAN, "a language by its name"},
    {"german", L"Spielen", L"Optionen", LANG_GERMAN, "letter case does not matter"},
    {"French", L"Jouer", L"Options", LANG_FRENCH, "another language"},
    {"Default OS", L"Play", L"Options", LANG_ENGLISH, "the run loop goes by the name alone: English"},
    {"Klingon", L"Play", L"Options", LANG_ENGLISH, "a name that is no language: English"},
};

// The system's text for an error in a language, as the box shows it.
std::wstring SystemText(DWORD error, LANGID language)
{
    char text[512] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, language, text,
                   sizeof text, nullptr);
    wchar_t wide[512] = L"";
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 512);
    return wide;
}

TEST_F(RunLoop, SelectsTheLanguageOfTheSettingsByName)
{
    InstallPhysXLoader();
    for (const LanguageCase& c : kLanguageCases) {
        Launcher& launcher = MakeLauncher("", c.language);
        // What WinMain may have chosen before (the interface language); Run chooses anew.
        SetLanguageFromLangId(0x040A);
        std::wstring play;
        std::wstring options;
        Autopilot pilot(GetCurrentProcessId(), [&](HWND splash) {
            play = ControlText(splash, kPlay);
            options = ControlText(splash, kOptions);
            PressButton(splash, kPlay);
        });
        launcher.Run();
        pilot.Stop();
        EXPECT_EQ(Countdown(c.play, 10), play) << c.why;
        EXPECT_EQ(c.options, options) << c.why;
    }
}

// The box gives the system's reason in the language of the settings, where the system has
// a text in it; Wine has "Module not found." in each of the table's languages.
TEST_F(RunLoop, AMissingPhysXLoaderEndsRunWithZeroAfterOneBox)
{
    ASSERT_NE(SystemText(ERROR_MOD_NOT_FOUND, LANG_GERMAN), SystemText(ERROR_MOD_NOT_FOUND, LANG_ENGLISH))
        << "Wine has a German text of its own, or the language asked for would not show";
    for (const LanguageCase& c : kLanguageCases) {
        SCOPED_TRACE(c.why);
        Launcher& launcher = MakeLauncher("", c.language);
        Autopilot pilot(GetCurrentProcessId());
        int result = launcher.Run();
        pilot.Stop();

        EXPECT_EQ(0, result);
        EXPECT_EQ(0, pilot.SplashCount());
        EXPECT_EQ(0u, launcher.countdownTimerId) << "the splash never opened";
        std::vector<MessageBoxInfo> boxes = pilot.Boxes();
        ASSERT_EQ(1u, boxes.size());
        EXPECT_EQ(L"PhysXLoader.dll", boxes[0].caption);
        EXPECT_EQ(SystemText(ERROR_MOD_NOT_FOUND, c.systemLanguage) + L"PhysXLoader.dll", boxes[0].text);
        EXPECT_EQ(UINT{MB_ICONERROR}, boxes[0].icon);
    }
}

TEST_F(RunLoop, ThePhysXLoaderIsReleasedBeforeTheSplashOpens)
{
    InstallPhysXLoader();
    Launcher& launcher = MakeLauncher("");
    bool loadedDuringSplash = true;
    Autopilot pilot(GetCurrentProcessId(), [&](HWND splash) {
        loadedDuringSplash = GetModuleHandleW(L"PhysXLoader.dll") != nullptr;
        PressButton(splash, kPlay);
    });
    launcher.Run();
    pilot.Stop();
    EXPECT_EQ(1, pilot.SplashCount());
    EXPECT_FALSE(loadedDuringSplash);
}

// Options, and a splash closed by other means than its buttons, bring the splash back.
TEST_F(RunLoop, EverythingButPlayShowsTheSplashAgain)
{
    InstallPhysXLoader();
    const std::function<void(HWND)> endFirstSplash[] = {
        [](HWND splash) { PressButton(splash, kOptions); },
        [](HWND splash) { PostMessageW(splash, WM_CLOSE, 0, 0); },
    };
    for (const auto& endFirst : endFirstSplash) {
        Launcher& launcher = MakeLauncher("");
        int splashes = 0;
        Autopilot pilot(GetCurrentProcessId(), [&](HWND splash) {
            if (++splashes == 1)
                endFirst(splash);
            else
                PressButton(splash, kPlay);
        });
        launcher.Run();
        pilot.Stop();
        EXPECT_EQ(2, pilot.SplashCount());
    }
}

struct DepotCase {
    const char* commandText;
    bool skipsSplash;
    const char* why;
};

const DepotCase kDepotCases[] = {
    {"start_up_mode=depot", true, "the depot start-up mode"},
    {"-x start_up_mode=depotx", true, "found inside a longer text"},
    {"xstart_up_mode=depot", true, "with a character directly before it"},
    {"START_UP_MODE=DEPOT", false, "letter case counts"},
    {"start_up_mode=Depot", false, "letter case of the value counts"},
    {"start_up_mode = depot", false, "blanks around the equals sign"},
    {"start_up_mode=\"depot\"", false, "a value in double quotes"},
    {"", false, "no command text"},
};

TEST_F(RunLoop, OnlyTheExactDepotTextSkipsTheSplash)
{
    InstallPhysXLoader();
    for (const DepotCase& c : kDepotCases) {
        Launcher& launcher = MakeLauncher(c.commandText);
        Autopilot pilot(GetCurrentProcessId());
        launcher.Run();
        pilot.Stop();
        EXPECT_EQ(c.skipsSplash ? 0 : 1, pilot.SplashCount()) << c.commandText << ": " << c.why;
        EXPECT_EQ(c.skipsSplash ? 0u : 2978u, launcher.countdownTimerId) << c.commandText;
    }
}

}  // namespace
