// LauncherDialogProc on the test's main thread, with the real dialog 9, answered from a
// helper thread that reads the launcher's fields as the dialog changes them. What the
// dialog looks like when it opens is taken by a hook right after WM_INITDIALOG, before
// the countdown timer can change it.

#include <gtest/gtest.h>

#include <cstdint>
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

// The dialog and the launcher's fields as WM_INITDIALOG left them.
struct OpeningState {
    HWND dialog = nullptr;       // the window that got WM_INITDIALOG
    HWND storedDialog = nullptr;  // the launcher's fields from here on
    HWND statusText = nullptr;
    HWND playButton = nullptr;
    HWND optionsButton = nullptr;
    HWND controls[3] = {};  // what GetDlgItem finds for 1001, 1004 and 1005
    uint32_t timerId = 0;
    int seconds = -1;
    std::wstring play;
    std::wstring options;
    std::wstring status;
    LONG statusStyle = 0;
    LONG statusExStyle = 0;
};

OpeningState g_opening;

LRESULT CALLBACK RecordOpening(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_INITDIALOG) {
        HWND status = GetDlgItem(call->hwnd, kStatusLine);
        g_opening.dialog = call->hwnd;
        g_opening.storedDialog = g_launcher->hDialog;
        g_opening.statusText = g_launcher->hStatusText;
        g_opening.playButton = g_launcher->hPlayButton;
        g_opening.optionsButton = g_launcher->hOptionsButton;
        g_opening.controls[0] = status;
        g_opening.controls[1] = GetDlgItem(call->hwnd, kPlay);
        g_opening.controls[2] = GetDlgItem(call->hwnd, kOptions);
        g_opening.timerId = g_launcher->countdownTimerId;
        g_opening.seconds = g_launcher->countdownSeconds;
        g_opening.play = ControlText(call->hwnd, kPlay);
        g_opening.options = ControlText(call->hwnd, kOptions);
        g_opening.status = ControlText(call->hwnd, kStatusLine);
        g_opening.statusStyle = status ? GetWindowLongW(status, GWL_STYLE) : 0;
        g_opening.statusExStyle = status ? GetWindowLongW(status, GWL_EXSTYLE) : 0;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

class SplashDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = FreshRunDir(L"splash-dialog");
        ASSERT_TRUE(SetCurrentDirectoryW(folder_.c_str()));
        launcher_ = std::make_unique<Launcher>("", GetModuleHandleW(nullptr), SW_SHOW);
        SetLanguageFromLangId(0x0409);
        g_opening = OpeningState();
        hook_ = SetWindowsHookExW(WH_CALLWNDPROCRET, RecordOpening, nullptr, GetCurrentThreadId());
        ASSERT_NE(nullptr, hook_);
    }

    void TearDown() override
    {
        if (hook_)
            UnhookWindowsHookEx(hook_);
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
    HHOOK hook_ = nullptr;
};

TEST_F(SplashDialog, OpensWithItsControlsTextsAndATenSecondCountdown)
{
    INT_PTR result = ShowSplash([](HWND splash) { PressButton(splash, kPlay); });
    EXPECT_EQ(kPlay, result);

    const OpeningState& opened = g_opening;
    ASSERT_NE(nullptr, opened.dialog);
    EXPECT_EQ(opened.dialog, opened.storedDialog);
    ASSERT_NE(nullptr, opened.statusText);
    ASSERT_NE(nullptr, opened.playButton);
    ASSERT_NE(nullptr, opened.optionsButton);
    EXPECT_EQ(opened.controls[0], opened.statusText);
    EXPECT_EQ(opened.controls[1], opened.playButton);
    EXPECT_EQ(opened.controls[2], opened.optionsButton);
    EXPECT_EQ(kCountdownTimerId, opened.timerId);
    EXPECT_EQ(10, opened.seconds);
    EXPECT_EQ(Countdown(L"Play", 10), opened.play);
    EXPECT_EQ(L"Options", opened.options);
    EXPECT_EQ(static_cast<LONG>(WS_VISIBLE), opened.statusStyle) << "the status line keeps WS_VISIBLE alone";
    EXPECT_EQ(static_cast<LONG>(WS_EX_CLIENTEDGE), opened.statusExStyle & WS_EX_CLIENTEDGE);
    EXPECT_EQ(L"   ", opened.status);

    // The ended splash's handles stay where they are until something overwrites them.
    EXPECT_EQ(opened.dialog, launcher_->hDialog);
    EXPECT_EQ(opened.statusText, launcher_->hStatusText);
    EXPECT_EQ(opened.playButton, launcher_->hPlayButton);
    EXPECT_EQ(opened.optionsButton, launcher_->hOptionsButton);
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

    INT_PTR second = ShowSplash([](HWND splash) { PressButton(splash, kPlay); });
    EXPECT_EQ(kPlay, second);
    EXPECT_EQ(10, g_opening.seconds);
    EXPECT_EQ(Countdown(L"Play", 10), g_opening.play);
}

TEST_F(SplashDialog, ShowsItsTextsInTheSelectedLanguage)
{
    SetLanguageFromLangId(0x0407);
    INT_PTR result = ShowSplash([&](HWND splash) {
        EXPECT_TRUE(SaveScreenshot(splash, ScreenshotPath(L"splash-german")));
        PressButton(splash, kPlay);
    });
    EXPECT_EQ(kPlay, result);
    EXPECT_EQ(Countdown(L"Spielen", 10), g_opening.play);
    EXPECT_EQ(L"Optionen", g_opening.options);
}

// A dialog without the status line and the two buttons: nothing is done to them, and the
// countdown still ends the dialog as Play would.
TEST_F(SplashDialog, WithoutItsControlsTheCountdownStillEndsWithPlay)
{
    INT_PTR result = Show(
        IDD_TEST_SPLASH_WITHOUT_CONTROLS,
        [](HWND window) { return GetDlgItem(window, IDC_TEST_MARKER) != nullptr; },
        [&](HWND dialog) {
            EXPECT_EQ(dialog, g_opening.storedDialog);
            EXPECT_EQ(nullptr, g_opening.statusText);
            EXPECT_EQ(nullptr, g_opening.playButton);
            EXPECT_EQ(nullptr, g_opening.optionsButton);
            EXPECT_EQ(10, g_opening.seconds);
            for (int tick = 0; tick < 10 && IsWindow(dialog); ++tick)
                SendMessageW(dialog, WM_TIMER, kCountdownTimerId, 0);
        });
    EXPECT_EQ(kPlay, result);
    EXPECT_EQ(0, launcher_->countdownSeconds);
}

}  // namespace
