// The options dialog shown by Options::ShowDialog on the test's main thread, worked from
// a helper thread as a player would work it, with the real display-mode test on the
// 1280x1024 Xvfb screen: a windowed mode smaller than the screen passes, a window as
// large as the screen fails at once, and full screen works only at the screen's size.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "localisation/language_mapping.h"
#include "localisation/localisation.h"
#include "options/options.h"
#include "tests/wine/harness/harness.h"
#include "tests/wine/options_dialog_test_support.h"
#include "tests/wine/splash_test_support.h"

using namespace harness;
using namespace options_test;

namespace {

using Bytes = std::vector<uint8_t>;

// The same caption and text the launcher's own failed Test shows.
const wchar_t kFailedTestCaption[] = L"Tarnwick - Error";
const wchar_t kFailedTestText[] =
    L"This display mode cannot be used on this computer. Choose another resolution or multi-sample type and "
    L"test again.";

// The ids and keys the launcher fetches from the localisation library while it records.
class FetchRecorder {
public:
    // Replaces the function pointers that the localisation layer calls through, so every fetch
    // passes through ById or ByKey and is logged before it is forwarded. Only one recorder may be
    // live at a time: a second one would save the first one's functions as the real ones.
    FetchRecorder()
    {
        // The lists are static, so they outlive the recorder and can be read after Stop. They are
        // cleared here, so each recorder holds only its own fetches.
        ids_.clear();
        keys_.clear();
        realById_ = g_pfnGetStringById;
        realByKey_ = g_pfnGetStringByStr;
        g_pfnGetStringById = ById;
        g_pfnGetStringByStr = ByKey;
    }
    // Restores the real functions even if a failed assertion skips the explicit Stop.
    ~FetchRecorder() { Stop(); }
    void Stop()
    {
        // A non-null realById_ marks the hooks as installed. Clearing it makes a second Stop, such
        // as the destructor's after an explicit one, do nothing.
        if (realById_) {
            g_pfnGetStringById = realById_;
            g_pfnGetStringByStr = realByKey_;
            realById_ = nullptr;
        }
    }
    static std::vector<int> ids_;
    static std::vector<std::string> keys_;

private:
    static const wchar_t* __cdecl ById(int id)
    {
        // Logs the id, then forwards it to the real function, so the dialog still shows its real
        // texts.
        ids_.push_back(id);
        return realById_(id);
    }
    static const wchar_t* __cdecl ByKey(const char* key)
    {
        keys_.push_back(key);
        return realByKey_(key);
    }
    static GetStringByIdFn realById_;
    static GetStringByStrFn realByKey_;
};
std::vector<int> FetchRecorder::ids_;
std::vector<std::string> FetchRecorder::keys_;
GetStringByIdFn FetchRecorder::realById_ = nullptr;
GetStringByStrFn FetchRecorder::realByKey_ = nullptr;

class OptionsDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a folder named after itself, so one test's options.bin never reaches
        // another test.
        folder_ = FreshRunDir(L"options-dialog-" + Widen(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // OK saves options.bin into the current directory, which is where SettingsFile reads it
        // back from.
        ASSERT_TRUE(SetCurrentDirectoryW(folder_.c_str()));
        // Zeroing the whole record, padding included, makes the byte comparison in the Cancel test
        // compare only defined bytes.
        std::memset(&options_, 0, sizeof options_);
        options_.SetDefaults();
        // Every test starts in US English (0x0409), whatever an earlier test selected.
        SetLanguageFromLangId(0x0409);
    }
    // Moves the process back to the build directory, so the next test does not start inside this
    // test's folder.
    void TearDown() override { SetCurrentDirectoryW(BuildDir().c_str()); }

    // Shows the dialog on this thread while script works it from a helper thread; the
    // dialog's result.
    int Show(const std::function<void(HWND)>& script)
    {
        // The thread captures by reference. Joining it before Show returns keeps script and the
        // fixture alive for as long as the thread uses them.
        std::thread helper([&] {
            HWND dialog = WaitForWindow(GetCurrentProcessId(), splash_test::IsOptionsDialog, 10000);
            if (!dialog) {
                ADD_FAILURE() << "the options dialog did not show";
                return;
            }
            // The script runs on the helper thread. Its clicks reach the dialog through the modal
            // loop that ShowDialog runs on this thread.
            script(dialog);
            if (!WaitForWindowGone(dialog, 10000)) {
                ADD_FAILURE() << "the script left the dialog open";
                // Posting Cancel ends ShowDialog's loop, so the join below does not hang on a
                // script that forgot to close the dialog.
                PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            }
        });
        // Blocks in the dialog's modal loop until the dialog ends, then returns the dialog's
        // result.
        int result = options_.ShowDialog();
        helper.join();
        return result;
    }

    // Returns the ten setting fields in record order, which is also the byte order of options.bin;
    // the OK test shows both side by side.
    std::vector<std::string> Texts() const
    {
        const Options& o = options_;
        return {o.resolution, o.fullScreen, o.multiSampleType, o.proceduralFlora, o.bloom,
                o.softFocus,  o.stencilShadows, o.enableEax, o.softwareMixing, o.language};
    }
    Bytes SettingsFile() const { return ReadBytes(JoinPath(folder_, L"options.bin")); }

    // Whether the dialog's OK was enabled while each message box was open.
    std::vector<bool> OkWhileBoxesWereOpen()
    {
        // The answerer's thread appends to this list, so it is read under the same lock.
        std::lock_guard<std::mutex> hold(lock_);
        return okWhileBoxOpen_;
    }

    std::wstring folder_;
    Options options_;
    std::mutex lock_;
    std::vector<bool> okWhileBoxOpen_;
    // From a thread of its own, so that a helper thread blocked in a click that shows a
    // box gets its answer.
    MessageBoxAnswerer boxes_{GetCurrentProcessId(), [this](const SeenMessageBox& box) {
                                  {
                                      std::lock_guard<std::mutex> hold(lock_);
                                      // OK's state is read before the box is closed, so the entry
                                      // shows what OK was while the box stood open.
                                      okWhileBoxOpen_.push_back(OkEnabled(box.owner));
                                  }
                                  PressButton(box.box, IDOK);
                              }};
};

TEST_F(OptionsDialog, OpensWithTheRecordsRowsAndItsTextsInTheCurrentLanguage)
{
    const struct {
        LanguageId langId;
        const LocalisedTexts& texts;
    } languages[] = {{0x0409, EnglishTexts()}, {0x0407, GermanTexts()}};

    for (const auto& language : languages) {
        SetLanguageFromLangId(language.langId);
        // Made after the language is set, so only the dialog's own fetches are logged.
        FetchRecorder fetched;
        DialogView view;
        HWND shown = nullptr;
        Options* record = nullptr;
        RECT placed = {};
        int result = Show([&](HWND dialog) {
            shown = dialog;
            // Read while the dialog runs: ShowDialog publishes its record only for as long as the
            // dialog is open.
            record = g_options;
            view = ReadView(dialog);
            GetWindowRect(dialog, &placed);
            Click(dialog, IDCANCEL);
        });
        // Restores the real functions before the expectations run, so the next language starts
        // unhooked.
        fetched.Stop();
        const std::string in = "in " + Narrow(language.texts.caption);

        EXPECT_EQ(IDCANCEL, result) << in;
        EXPECT_EQ(language.texts.caption, view.caption) << in;
        EXPECT_EQ(language.texts.labels, view.labels) << in;
        EXPECT_EQ(language.texts.languages, view.languages) << in << ": each row's name fetched by its key";
        EXPECT_EQ(ResolutionNames(), view.resolutions) << "the table's names as they stand, in row order";
        EXPECT_EQ(MultiSampleNames(), view.multiSampleTypes);
        EXPECT_EQ(k1024x768, view.resolutionRow);
        EXPECT_EQ(1, view.multiSampleRow) << "\"2\"";
        EXPECT_EQ(kDefaultOs, view.languageRow);
        EXPECT_TRUE(view.fullScreen);
        EXPECT_TRUE(view.eax);
        EXPECT_FALSE(view.softwareMixing);
        EXPECT_FALSE(view.okEnabled) << "OK waits for a passed Test";

        EXPECT_EQ(&options_, record) << "the record the dialog works on, while it runs";
        EXPECT_EQ(nullptr, g_options);
        EXPECT_EQ(shown, options_.hDialog) << "kept after the end";

        // Twelve ids: the caption first, then the text of each control the dialog has, in its
        // order.
        EXPECT_EQ((std::vector<int>{609, 608, 594, 621, 595, 616, 600, 614, 592, 596, 620, 603}), FetchRecorder::ids_)
            << "the caption, then the texts of the controls the dialog has, in order; none for the controls it lacks";
        // One key for each row of the language list, in row order.
        EXPECT_EQ((std::vector<std::string>{"TW_TXT_LANGUAGE_DEFAULT_OS", "TW_TXT_LANGUAGE_ENGLISH",
                                            "TW_TXT_LANGUAGE_FRENCH", "TW_TXT_LANGUAGE_ITALIAN",
                                            "TW_TXT_LANGUAGE_GERMAN", "TW_TXT_LANGUAGE_SPANISH"}),
                  FetchRecorder::keys_);

        // Without an owner the dialog stands in the middle of the desktop.
        RECT desktop;
        GetWindowRect(GetDesktopWindow(), &desktop);
        LONG width = placed.right - placed.left;
        LONG height = placed.bottom - placed.top;
        // Centring uses integer halves. For example, on a 1280-wide desktop a 300-wide dialog has
        // its left edge at (1280 - 300) / 2 = 490.
        EXPECT_EQ((desktop.right - desktop.left - width) / 2, placed.left - desktop.left);
        EXPECT_EQ((desktop.bottom - desktop.top - height) / 2, placed.top - desktop.top);
    }
    // Checked after both languages: neither cancelled dialog wrote the file.
    EXPECT_TRUE(SettingsFile().empty()) << "nothing written";
    EXPECT_TRUE(boxes_.Seen().empty());
}

// Each step leaves OK as given; the steps run in order on one dialog.
TEST_F(OptionsDialog, OkOpensOnlyWhileAPassedTestCoversTheModeShown)
{
    const auto test = [](HWND dialog) { Click(dialog, IDC_OPTIONS_TEST); };
    // The last step but one sets the row with CB_SETCURSEL, which sends the dialog no
    // notification. The dialog therefore does not see the change, and OK stays enabled until the
    // next Test fails.
    const struct {
        const char* what;
        std::function<void(HWND)> act;
        bool okAfter;
    } steps[] = {
        {"the dialog opens", [](HWND) {}, false},
        {"a Test of full-screen 1024x768, which this screen does not offer", test, false},
        {"a windowed mode", [](HWND d) { Click(d, IDC_OPTIONS_FULL_SCREEN); }, false},
        {"800x600", [](HWND d) { ChooseRow(d, IDC_OPTIONS_RESOLUTION, k800x600); }, false},
        {"a Test of a mode the renderer accepts", test, true},
        {"the EAX box", [](HWND d) { Click(d, IDC_OPTIONS_EAX); }, true},
        {"the software-mixing box", [](HWND d) { Click(d, IDC_OPTIONS_SOFTWARE_MIXING); }, true},
        {"the full-screen box", [](HWND d) { Click(d, IDC_OPTIONS_FULL_SCREEN); }, false},
        {"the full-screen box again, back to the tested mode", [](HWND d) { Click(d, IDC_OPTIONS_FULL_SCREEN); },
         false},
        {"a passed Test", test, true},
        {"another multi-sample type", [](HWND d) { ChooseRow(d, IDC_OPTIONS_MULTI_SAMPLE, kFourSamples); }, false},
        {"a passed Test", test, true},
        {"another resolution", [](HWND d) { ChooseRow(d, IDC_OPTIONS_RESOLUTION, k1152x864); }, false},
        {"a passed Test", test, true},
        {"a window as large as the screen, selected without a notification",
         [](HWND d) { SendMessageW(GetDlgItem(d, IDC_OPTIONS_RESOLUTION), CB_SETCURSEL, k1280x1024, 0); }, true},
        {"a failed Test", test, false},
    };

    // The steps run in order on one open dialog, and OK is checked after each step.
    int result = Show([&](HWND dialog) {
        for (const auto& step : steps)
        {
            step.act(dialog);
            EXPECT_EQ(step.okAfter, OkEnabled(dialog)) << "after " << step.what;
        }
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, result);

    std::vector<SeenMessageBox> seen = boxes_.Seen();
    // The two failed Tests are full-screen 1024x768 and the window as large as the screen.
    ASSERT_EQ(2u, seen.size()) << "one box for each failed Test";
    for (const SeenMessageBox& box : seen) {
        EXPECT_EQ(kFailedTestCaption, box.caption);
        EXPECT_EQ(kFailedTestText, box.text);
        EXPECT_EQ(UINT{MB_ICONEXCLAMATION}, box.icon);
        EXPECT_EQ(options_.hDialog, box.owner) << "owned by the dialog";
    }
    // At the first failure OK was already off. At the second, OK was still on while the box stood
    // open and went off only after the box closed.
    EXPECT_EQ((std::vector<bool>{false, true}), OkWhileBoxesWereOpen())
        << "OK closes after a failed Test only once the player has closed the box";
}

TEST_F(OptionsDialog, OkStoresTheControlsAndKeepsTheSwitchesWithoutControls)
{
    // The fields without controls get values unlike their defaults, so keeping them shows that OK
    // leaves them alone.
    WriteOptionText(options_.proceduralFlora, "true");
    WriteOptionText(options_.bloom, "true");
    WriteOptionText(options_.softFocus, "false");
    WriteOptionText(options_.stencilShadows, "true");
    WriteOptionText(options_.enableEax, "TRUE");  // not exactly "true": the box opens cleared
    WriteOptionText(options_.language, "English");

    // Starts as the opposite of the expected value, so the check proves the box was really read.
    bool eaxCheckedAtOpening = true;
    bool okAfterTest = false;
    int result = Show([&](HWND dialog) {
        eaxCheckedAtOpening = Checked(dialog, IDC_OPTIONS_EAX);
        ChooseRow(dialog, IDC_OPTIONS_RESOLUTION, k1152x864);
        ChooseRow(dialog, IDC_OPTIONS_MULTI_SAMPLE, kSixteenSamples);
        ChooseRow(dialog, IDC_OPTIONS_LANGUAGE, kGerman);
        Click(dialog, IDC_OPTIONS_FULL_SCREEN);
        Click(dialog, IDC_OPTIONS_SOFTWARE_MIXING);
        Click(dialog, IDC_OPTIONS_TEST);
        okAfterTest = OkEnabled(dialog);
        Click(dialog, IDOK);
    });

    EXPECT_FALSE(eaxCheckedAtOpening);
    ASSERT_TRUE(okAfterTest);
    EXPECT_EQ(IDOK, result);
    // Traced: full screen goes from on to off, "TRUE" opened the EAX box cleared and it stays
    // false, and the four fields without controls keep the values written above. The language is
    // stored as the table's name, "German".
    EXPECT_EQ((std::vector<std::string>{"1152x864", "false", "16", "true", "true", "false", "true", "false", "true",
                                        "German"}),
              Texts())
        << "the table's name of the language, not the one the list shows";
    // The same record as bytes: 1152x864 is 3, 16 samples is 6, German is 4, and each switch is 1
    // or 0.
    EXPECT_EQ((Bytes{3, 0, 6, 1, 1, 0, 1, 0, 1, 4}), SettingsFile());
}

TEST_F(OptionsDialog, CancelLeavesTheRecordAsItWasAndWritesNothing)
{
    Options before = options_;
    bool okAfterTest = false;
    int result = Show([&](HWND dialog) {
        Click(dialog, IDC_OPTIONS_FULL_SCREEN);
        ChooseRow(dialog, IDC_OPTIONS_RESOLUTION, k800x600);
        ChooseRow(dialog, IDC_OPTIONS_LANGUAGE, kFrench);
        Click(dialog, IDC_OPTIONS_EAX);
        Click(dialog, IDC_OPTIONS_TEST);
        okAfterTest = OkEnabled(dialog);
        Click(dialog, IDCANCEL);
    });
    ASSERT_TRUE(okAfterTest);
    EXPECT_EQ(IDCANCEL, result);
    // The ten settings lie before hDialog, which the dialog does change. Because SetUp zeroed the
    // record, memcmp over that prefix compares defined bytes only.
    EXPECT_EQ(0, std::memcmp(&before, &options_, offsetof(Options, hDialog))) << "the ten settings unchanged";
    // Cancel writes no file, even after a passed Test has enabled OK.
    EXPECT_FALSE(FileExists(JoinPath(folder_, L"options.bin")));
}

// A record holding names its tables lack opens with those lists empty. No row is then
// ever read from a table for them: the Test has no mode to prove and fails, and OK keeps
// the record to its tables' names.
TEST_F(OptionsDialog, ListsWithoutARowNeverIndexATable)
{
    WriteOptionText(options_.resolution, "640x480");
    WriteOptionText(options_.multiSampleType, "16");
    WriteOptionText(options_.language, "german");  // table names are compared exactly
    WriteOptionText(options_.fullScreen, "TRUE");
    WriteOptionText(options_.softwareMixing, "true");

    DialogView view;
    bool okAfterTest = true;
    int result = Show([&](HWND dialog) {
        view = ReadView(dialog);
        Click(dialog, IDC_OPTIONS_TEST);
        okAfterTest = OkEnabled(dialog);
        // OK itself stays disabled, so its command is sent as its click would send it.
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    });

    // -1 is the combo box's "no selection". "640x480" and "german" match no table name, since
    // names are compared exactly.
    EXPECT_EQ(-1, view.resolutionRow);
    // "16" is in the table, so its row is found as usual.
    EXPECT_EQ(kSixteenSamples, view.multiSampleRow);
    EXPECT_EQ(-1, view.languageRow);
    // "TRUE" is not exactly "true", so the full-screen box opens cleared.
    EXPECT_FALSE(view.fullScreen);
    EXPECT_TRUE(view.softwareMixing);
    // With no resolution selected, the Test has no mode to prove, fails, and leaves OK disabled.
    EXPECT_FALSE(okAfterTest);
    std::vector<SeenMessageBox> seen = boxes_.Seen();
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(kFailedTestText, seen[0].text);
    EXPECT_EQ(UINT{MB_ICONEXCLAMATION}, seen[0].icon);

    // IDOK comes from the directly sent command, not from the disabled button.
    EXPECT_EQ(IDOK, result);
    // Resolution and language fall back to "1024x768" and "Default OS". Full screen takes the
    // cleared box, "false", and software mixing takes its checked box. The other fields keep their
    // defaults.
    EXPECT_EQ((std::vector<std::string>{"1024x768", "false", "16", "false", "false", "true", "false", "true", "true",
                                        "Default OS"}),
              Texts())
        << "a field its table lacks takes its default, as the settings file stores it";
    // 1024x768 is stored as 1, 16 samples as 6 and "Default OS" as 0, the same values the
    // launcher's default settings file holds.
    EXPECT_EQ((Bytes{1, 0, 6, 0, 0, 1, 0, 1, 1, 0}), SettingsFile());
}

}  // namespace
