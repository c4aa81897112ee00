// Launcher::Run inside the test process with the real options dialog between two
// splashes: which language the run loop selects once the dialog has closed. Run with
// LC_ALL=de_DE.UTF-8, so that the user's interface language (German) differs from what
// "Default OS" selects in the run loop (English).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "launcher/launcher.h"
#include "localisation/language_mapping.h"
#include "localisation/localisation.h"
#include "tests/wine/harness/harness.h"
#include "tests/wine/options_dialog_test_support.h"
#include "tests/wine/splash_test_support.h"

using namespace harness;
using namespace options_test;
using namespace splash_test;

namespace {

// Every language selection that reaches the localisation library while it records.
class SelectionRecorder {
public:
    SelectionRecorder()
    {
        Localisation::SetLanguage(kLibraryEnglish);  // binds the library, once per process
        selections_.clear();
        real_ = g_pfnSetLanguage;
        g_pfnSetLanguage = Record;
    }
    ~SelectionRecorder() { g_pfnSetLanguage = real_; }
    static std::vector<int> selections_;

private:
    static void __cdecl Record(int languageNumber)
    {
        selections_.push_back(languageNumber);
        real_(languageNumber);
    }
    static SetLanguageFn real_;
};
std::vector<int> SelectionRecorder::selections_;
SetLanguageFn SelectionRecorder::real_ = nullptr;

constexpr int kCancel = -1;

struct LanguageChangeCase {
    const char* before;  // Options::language as the run loop starts
    int chosenRow;       // the row chosen in the language list before OK, or kCancel
    std::vector<int> selections;
    const wchar_t* play;  // the second splash's Play button
    const char* why;
};

const LanguageChangeCase kLanguageChangeCases[] = {
    {"german", kGerman, {kLibraryGerman}, L"Spielen",
     "a name changed only in letter case names the same language: not applied again"},
    {"German", kCancel, {kLibraryGerman}, L"Spielen", "Cancel leaves the name, so nothing is applied"},
    {"German", kDefaultOs, {kLibraryGerman, kLibraryEnglish}, L"Play",
     "\"Default OS\" is English in the run loop, not the interface language"},
    {"English", kFrench, {kLibraryEnglish, kLibraryFrench}, L"Jouer", "a new language is applied"},
};

TEST(GermanInterfaceRunLoop, AppliesTheLanguageAgainOnlyWhenTheOptionsChangedItsName)
{
    ASSERT_EQ(LANG_GERMAN, PRIMARYLANGID(GetUserDefaultUILanguage())) << "run with LC_ALL=de_DE.UTF-8";
    for (const LanguageChangeCase& c : kLanguageChangeCases) {
        std::wstring folder = FreshRunDir(L"options-run-loop");
        ASSERT_TRUE(SetCurrentDirectoryW(folder.c_str()));
        ASSERT_TRUE(CopyInto(JoinPath(GameDir(), L"PhysXLoader.dll"), folder));
        // Windowed 800x600, a mode that passes the Test here as it stands.
        ASSERT_TRUE(WriteBytes(JoinPath(folder, L"options.bin"), {0, 0, 0, 0, 0, 1, 0, 1, 0, 0}));
        auto launcher = std::make_unique<Launcher>("", GetModuleHandleW(nullptr), SW_SHOW);
        WriteOptionText(launcher->options.language, c.before);

        SelectionRecorder recorder;
        int splashes = 0;
        std::wstring secondPlay;
        Autopilot pilot(
            GetCurrentProcessId(),
            [&](HWND splash) {
                if (++splashes == 1) {
                    PressButton(splash, kOptions);
                } else {
                    secondPlay = ControlText(splash, kPlay);
                    PressButton(splash, kPlay);
                }
            },
            [&](HWND dialog) {
                if (c.chosenRow == kCancel) {
                    Click(dialog, IDCANCEL);
                    return;
                }
                ChooseRow(dialog, IDC_OPTIONS_LANGUAGE, c.chosenRow);
                Click(dialog, IDC_OPTIONS_TEST);
                EXPECT_TRUE(OkEnabled(dialog)) << c.before;
                Click(dialog, IDOK);
            });
        launcher->Run();
        pilot.Stop();

        EXPECT_EQ(2, splashes) << c.before;
        EXPECT_EQ(c.selections, SelectionRecorder::selections_) << c.before << ": " << c.why;
        EXPECT_EQ(Countdown(c.play, 10), secondPlay) << c.before << ": " << c.why;
        if (launcher->hDialog && IsWindow(launcher->hDialog))
            DestroyWindow(launcher->hDialog);  // a game start that failed may leave its status window
        SetCurrentDirectoryW(BuildDir().c_str());
    }
}

}  // namespace
