// LauncherDialogProc on the test's main thread, with the real dialog 9, answered from a
// helper thread that reads the launcher's fields as the dialog changes them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "launcher/launcher.h"
#include "launcher/splash_dialog.h"
#include "localisation/language_mapping.h"
#include "tests/wine/harness/harness.h"
#include "tests/wine/splash_test_support.h"
#include "tests/wine/test_dialogs.h"

using namespace harness;
using namespace splash_test;

namespace {

constexpr UINT_PTR kCountdownTimerId = 2978;

class SplashDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = FreshRunDir(L"splash-dialog");
        ASSERT_TRUE(SetCurrentDirectoryW(folder_.c_str()));
        launcher_ = std::make_unique<Launcher>("", GetModuleHandleW(nullptr), SW_SHOW);
        SetLanguageFromLangId(0x0409);
    }

    // Shows a dialog with LauncherDialogProc as the run loop does, while script works on
    // it from a helper thread once it is visible. The countdown ends a dialog that the
    // script leaves open, so a failing script cannot hang the test.
    INT_PTR Show(int templateId, const std::function<bool(HWND)>& isTheDialog,
                 const std::function<void(HWND)>& script)
    {
        std::thread helper([&] {
            HWND dialog = WaitForWindow(GetCurrentProcessId(), isTheDialog, 5000);
            if (!dialog) {
                ADD_FAILURE() << "the dialog did not show";
                return;
            }
            script(dialog);
        });
        INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(templateId),
                                         GetDesktopWindow(), LauncherDialogProc, 0);
        helper.join();
        return result;
    }

    INT_PTR ShowSplash(const std::function<void(HWND)>& script) { return Show(9, IsSplash, script); }

    // Sends a countdown tick as the timer would; the caption must follow the count.
    void Tick(HWND splash)
    {
        SendMessageW(splash, WM_TIMER, kCountdownTimerId, 0);
        if (IsWindow(splash)) {
            EXPECT_EQ(Countdown(L"Play", launcher_->countdownSeconds), ControlText(splash, kPlay));
        }
    }

    std::wstring folder_;
    std::unique_ptr<Launcher> launcher_;
};

TEST_F(SplashDialog, OpensWithItsControlsTextsAndATenSecondCountdown)
{
    HWND shown = nullptr;
    INT_PTR result = ShowSplash([&](HWND splash) {
        shown = splash;
        EXPECT_EQ(splash, launcher_->hDialog);
        EXPECT_EQ(GetDlgItem(splash, kStatusLine), launcher_->hStatusText);
        EXPECT_EQ(GetDlgItem(splash, kPlay), launcher_->hPlayButton);
        EXPECT_EQ(GetDlgItem(splash, kOptions), launcher_->hOptionsButton);
        EXPECT_EQ(kCountdownTimerId, launcher_->countdownTimerId);
        EXPECT_EQ(10, launcher_->countdownSeconds);
        EXPECT_EQ(Countdown(L"Play", 10), ControlText(splash, kPlay));
        EXPECT_EQ(L"Options", ControlText(splash, kOptions));

        HWND status = GetDlgItem(splash, kStatusLine);
        EXPECT_EQ(static_cast<LONG>(WS_VISIBLE), GetWindowLongW(status, GWL_STYLE))
            << "the status line keeps WS_VISIBLE alone";
        EXPECT_EQ(static_cast<LONG>(WS_EX_CLIENTEDGE), GetWindowLongW(status, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
        EXPECT_EQ(L"   ", ControlText(splash, kStatusLine));
        PressButton(splash, kPlay);
    });
    EXPECT_EQ(kPlay, result);
    // The ended splash's handles stay where they are until something overwrites them.
    EXPECT_EQ(shown, launcher_->hDialog);
    EXPECT_NE(nullptr, launcher_->hPlayButton);
    EXPECT_EQ(kCountdownTimerId, launcher_->countdownTimerId);
}

TEST_F(SplashDialog, PlayAndOptionsEndItAtOnceWithTheirIds)
{
    for (int button : {kPlay, kOptions}) {
        DWORD pressedAt = 0;
        DWORD endedAt = 0;
        INT_PTR result = ShowSplash([&](HWND splash) {
            pressedAt = GetTickCount();
            PressButton(splash, button);
            EXPECT_TRUE(WaitForWindowGone(splash, 2000));
        });
        endedAt = GetTickCount();
        EXPECT_EQ(button, result);
        EXPECT_LT(endedAt - pressedAt, 1000u) << "no wait for the countdown";
        EXPECT_GE(launcher_->countdownSeconds, 9) << "the count keeps its last value";
    }
}

TEST_F(SplashDialog, IgnoresEscapeOtherCommandsAndOtherTimers)
{
    INT_PTR result = ShowSplash([&](HWND splash) {
        int before = launcher_->countdownSeconds;
        // The Escape key, which the dialog's message loop turns into IDCANCEL.
        GUITHREADINFO info = {};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(GetWindowThreadProcessId(splash, nullptr), &info);
        PostMessageW(info.hwndFocus ? info.hwndFocus : splash, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        SendMessageW(splash, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
        SendMessageW(splash, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
        SendMessageW(splash, WM_COMMAND, MAKEWPARAM(kPlay, BN_SETFOCUS), 0);
        SendMessageW(splash, WM_COMMAND, MAKEWPARAM(kOptions, 1), 0);
        for (int i = 0; i < 5; ++i)
            SendMessageW(splash, WM_TIMER, kCountdownTimerId + 1, 0);
        Sleep(200);

        EXPECT_TRUE(IsWindowVisible(splash));
        // A real tick may have come in between, but the others must not count.
        EXPECT_GE(launcher_->countdownSeconds, before - 1);
        PressButton(splash, kPlay);
    });
    EXPECT_EQ(kPlay, result);
}

TEST_F(SplashDialog, TheTickToZeroEndsItLikePlayWithoutShowingZero)
{
    INT_PTR result = ShowSplash([&](HWND splash) {
        while (IsWindow(splash) && launcher_->countdownSeconds > 1)
            Tick(splash);
        ASSERT_EQ(1, launcher_->countdownSeconds);
        ASSERT_TRUE(IsWindow(splash));
        EXPECT_EQ(Countdown(L"Play", 1), ControlText(splash, kPlay));
        SendMessageW(splash, WM_TIMER, kCountdownTimerId, 0);
        EXPECT_TRUE(WaitForWindowGone(splash, 2000));
    });
    EXPECT_EQ(kPlay, result);
    EXPECT_EQ(0, launcher_->countdownSeconds);
}

TEST_F(SplashDialog, OpenedAgainItCountsFromTenAgain)
{
    INT_PTR first = ShowSplash([&](HWND splash) {
        Tick(splash);
        Tick(splash);
        Tick(splash);
        PressButton(splash, kOptions);
    });
    EXPECT_EQ(kOptions, first);
    EXPECT_LE(launcher_->countdownSeconds, 7);

    INT_PTR second = ShowSplash([&](HWND splash) {
        EXPECT_EQ(10, launcher_->countdownSeconds);
        EXPECT_EQ(Countdown(L"Play", 10), ControlText(splash, kPlay));
        PressButton(splash, kPlay);
    });
    EXPECT_EQ(kPlay, second);
}

TEST_F(SplashDialog, ShowsItsTextsInTheSelectedLanguage)
{
    SetLanguageFromLangId(0x0407);
    INT_PTR result = ShowSplash([&](HWND splash) {
        EXPECT_EQ(Countdown(L"Spielen", 10), ControlText(splash, kPlay));
        EXPECT_EQ(L"Optionen", ControlText(splash, kOptions));
        EXPECT_TRUE(SaveScreenshot(splash, ScreenshotPath(L"splash-german")));
        PressButton(splash, kPlay);
    });
    EXPECT_EQ(kPlay, result);
}

// A dialog without the status line and the two buttons: nothing is done to them, and the
// countdown still ends the dialog as Play would.
TEST_F(SplashDialog, WithoutItsControlsTheCountdownStillEndsWithPlay)
{
    INT_PTR result = Show(
        IDD_TEST_SPLASH_WITHOUT_CONTROLS,
        [](HWND window) { return GetDlgItem(window, IDC_TEST_MARKER) != nullptr; },
        [&](HWND dialog) {
            EXPECT_EQ(dialog, launcher_->hDialog);
            EXPECT_EQ(nullptr, launcher_->hStatusText);
            EXPECT_EQ(nullptr, launcher_->hPlayButton);
            EXPECT_EQ(nullptr, launcher_->hOptionsButton);
            for (int tick = 0; tick < 10 && IsWindow(dialog); ++tick)
                SendMessageW(dialog, WM_TIMER, kCountdownTimerId, 0);
        });
    EXPECT_EQ(kPlay, result);
    EXPECT_EQ(0, launcher_->countdownSeconds);
}

}  // namespace
