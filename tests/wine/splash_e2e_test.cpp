// The splash and the run loop of Tarnwick.exe, driven as a player would drive them.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/wine/harness/harness.h"
#include "tests/wine/splash_test_support.h"

using namespace harness;
using namespace splash_test;

namespace {

constexpr DWORD kSplashTimeoutMs = 15000;
constexpr DWORD kExitTimeoutMs = 30000;

// The Play caption as it changes, until the splash is gone or timeoutMs have passed.
std::vector<std::wstring> WatchPlayCaption(HWND splash, DWORD timeoutMs, DWORD* openMs)
{
    std::vector<std::wstring> captions;
    DWORD start = GetTickCount();
    while (IsWindow(splash) && IsWindowVisible(splash) && GetTickCount() - start < timeoutMs) {
        std::wstring caption = ControlText(splash, kPlay);
        if (!caption.empty() && (captions.empty() || captions.back() != caption))
            captions.push_back(caption);
        Sleep(10);
    }
    *openMs = GetTickCount() - start;
    return captions;
}

// The window that has the keyboard focus in the splash's thread (the Play button).
HWND FocusOf(HWND splash)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(splash, nullptr), &info) && info.hwndFocus)
        return info.hwndFocus;
    return splash;
}

// One launcher, started as a player starts it in a game folder of its own.
class Splash : public ::testing::Test {
protected:
    // Starts the launcher and waits for its splash; null when none shows.
    HWND StartToSplash(const std::wstring& name)
    {
        game_ = std::make_unique<GameFolder>(name);
        launcher_ = Process::Start(game_->Launcher(), L"", game_->path);
        return launcher_.Started() ? WaitForSplash(launcher_.Id(), kSplashTimeoutMs) : nullptr;
    }

    // After the splash the launcher goes on to the game start and ends, answering any box
    // on the way; it must not crash.
    void ExpectLauncherEnds()
    {
        DWORD exitCode = 0;
        ASSERT_TRUE(WaitForLauncherExit(launcher_, kExitTimeoutMs, &exitCode));
        EXPECT_FALSE(IsCrashCode(exitCode)) << std::hex << exitCode;
    }

    std::unique_ptr<GameFolder> game_;
    Process launcher_;
};

TEST_F(Splash, CountsDownFromTenAndStartsTheGameByItself)
{
    HWND splash = StartToSplash(L"splash-countdown");
    ASSERT_NE(nullptr, splash);
    EXPECT_TRUE(SaveScreenshot(splash, ScreenshotPath(L"splash")));
    EXPECT_EQ(L"Options", ControlText(splash, kOptions));

    DWORD openMs = 0;
    std::vector<std::wstring> captions = WatchPlayCaption(splash, 20000, &openMs);

    std::vector<std::wstring> expected;
    for (int seconds = 10; seconds >= 1; --seconds)
        expected.push_back(Countdown(L"Play", seconds));
    EXPECT_EQ(expected, captions) << "one step a second, and 0 is never shown";
    EXPECT_GE(openMs, 8500u);
    EXPECT_LE(openMs, 12000u);
    ExpectLauncherEnds();
}

TEST_F(Splash, PlayEndsItAtOnce)
{
    HWND splash = StartToSplash(L"splash-play");
    ASSERT_NE(nullptr, splash);
    PressButton(splash, kPlay);
    EXPECT_TRUE(WaitForWindowGone(splash, 1500));
    ExpectLauncherEnds();
}

TEST_F(Splash, OptionsEndsItAtOnceAndItComesBackCountingFromTen)
{
    HWND first = StartToSplash(L"splash-options");
    ASSERT_NE(nullptr, first);
    // Let the count move first, so that a reopened splash that kept it would show.
    DWORD start = GetTickCount();
    while (ControlText(first, kPlay) != Countdown(L"Play", 9) && GetTickCount() - start < 3000)
        Sleep(10);
    ASSERT_EQ(Countdown(L"Play", 9), ControlText(first, kPlay));

    PressButton(first, kOptions);
    EXPECT_TRUE(WaitForWindowGone(first, 1500));

    // The options dialog, where there is one, is cancelled; then the splash is back.
    HWND second = nullptr;
    start = GetTickCount();
    while (!second && GetTickCount() - start < kSplashTimeoutMs) {
        for (HWND window : VisibleWindows(launcher_.Id(), L"#32770")) {
            if (IsOptionsDialog(window))
                PressButton(window, IDCANCEL);
            else if (window != first && IsSplash(window))
                second = window;
        }
        Sleep(10);
    }
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(Countdown(L"Play", 10), ControlText(second, kPlay));

    PressButton(second, kPlay);
    ExpectLauncherEnds();
}

TEST_F(Splash, EscapeAndCommandNotificationsLeaveItOpen)
{
    HWND splash = StartToSplash(L"splash-escape");
    ASSERT_NE(nullptr, splash);

    HWND focus = FocusOf(splash);
    PostMessageW(focus, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    PostMessageW(focus, WM_KEYUP, VK_ESCAPE, 0xC0010001);
    PostMessageW(splash, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    // Notifications other than a click, from the two buttons that end the splash.
    PostMessageW(splash, WM_COMMAND, MAKEWPARAM(kPlay, BN_SETFOCUS),
                 reinterpret_cast<LPARAM>(GetDlgItem(splash, kPlay)));
    PostMessageW(splash, WM_COMMAND, MAKEWPARAM(kOptions, BN_KILLFOCUS),
                 reinterpret_cast<LPARAM>(GetDlgItem(splash, kOptions)));
    PostMessageW(splash, WM_COMMAND, MAKEWPARAM(kPlay, 1), 0);
    Sleep(700);
    EXPECT_TRUE(IsWindow(splash) && IsWindowVisible(splash));
    EXPECT_TRUE(launcher_.Running());

    PressButton(splash, kPlay);
    ExpectLauncherEnds();
}

// Without a loadable PhysX loader the player gets the system's reason and the launcher
// ends with 0 before any splash.
void ExpectPhysXRefusal(const GameFolder& game)
{
    Process launcher = Process::Start(game.Launcher(), L"", game.path);
    ASSERT_TRUE(launcher.Started());
    HWND box = WaitForMessageBox(launcher.Id(), kSplashTimeoutMs);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(nullptr, WaitForDialogWithControl(launcher.Id(), kPlay, 0)) << "no splash beside the box";
    MessageBoxInfo info = ReadMessageBox(box);
    EXPECT_EQ(L"PhysXLoader.dll", info.caption);
    const std::wstring name = L"PhysXLoader.dll";
    ASSERT_GT(info.text.size(), name.size()) << "the system's reason stands in front";
    EXPECT_EQ(name, info.text.substr(info.text.size() - name.size()));
    EXPECT_EQ(UINT{MB_ICONERROR}, info.icon);
    PressButton(box, IDOK);

    DWORD exitCode = 1234;
    DWORD start = GetTickCount();
    while (!launcher.WaitForExit(10, &exitCode) && GetTickCount() - start < kExitTimeoutMs) {
        ASSERT_EQ(nullptr, WaitForDialogWithControl(launcher.Id(), kPlay, 0)) << "no splash after the box";
        HWND another = WaitForMessageBox(launcher.Id(), 0);
        ASSERT_TRUE(another == nullptr || another == box) << "exactly one box";
    }
    EXPECT_EQ(0u, exitCode);
}

TEST(PhysXCheck, AMissingLoaderGivesOneErrorBoxAndExitCodeZero)
{
    GameFolder game(L"physx-missing", /*withPhysXLoader=*/false);
    ExpectPhysXRefusal(game);
}

TEST(PhysXCheck, ALoaderThatIsNoLibraryIsRefusedTheSameWay)
{
    GameFolder game(L"physx-junk", /*withPhysXLoader=*/false);
    ASSERT_TRUE(WriteBytes(game.File(L"PhysXLoader.dll"), std::vector<uint8_t>(64, 'x')));
    ExpectPhysXRefusal(game);
}

// A launcher built without its dialog resources cannot create the splash; it must end
// instead of trying again for ever.
TEST(RunLoop, EndsWithZeroWhenTheSplashCannotBeCreated)
{
    GameFolder game(L"splash-missing");
    ASSERT_TRUE(CopyInto(JoinPath(TestBinDir(), L"TarnwickWithoutSplash.exe"), game.path));
    Process launcher = Process::Start(game.File(L"TarnwickWithoutSplash.exe"), L"", game.path);
    ASSERT_TRUE(launcher.Started());
    DWORD exitCode = 1234;
    ASSERT_TRUE(launcher.WaitForExit(kExitTimeoutMs, &exitCode));
    EXPECT_EQ(0u, exitCode);
}

}  // namespace
