#pragma once

// Finding and answering the launcher's windows from a test: the splash, message boxes and
// the options dialog, in another process or in the test's own.

#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/wine/harness/harness.h"

namespace splash_test {

constexpr int kPlay = 1004;
constexpr int kOptions = 1005;
constexpr int kStatusLine = 1001;

// The splash, as opposed to the game start's status window (same template, no dialog
// procedure, buttons hidden once it is up).
bool IsSplash(HWND window);
HWND WaitForSplash(DWORD processId, DWORD timeoutMs);

// The options dialog (it holds the language list).
bool IsOptionsDialog(HWND window);

// L"Play...7" for a prefix and a count.
std::wstring Countdown(const std::wstring& prefix, int seconds);

// True for an exit code that is an exception's (a crash), not a result of the launcher.
bool IsCrashCode(DWORD exitCode);

// Answers the windows of a process from a helper thread until stopped: each new splash
// goes to onSplash (by default Play is pressed), each message box is recorded and
// answered with OK, and each options dialog goes to onOptions (by default cancelled).
class Autopilot {
public:
    explicit Autopilot(DWORD processId, std::function<void(HWND)> onSplash = PressPlay,
                       std::function<void(HWND)> onOptions = CancelOptions);
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    // Stops the helper thread; safe to call twice.
    void Stop();
    int SplashCount() const { return splashCount_; }
    std::vector<harness::MessageBoxInfo> Boxes();

    static void PressPlay(HWND splash);
    static void CancelOptions(HWND optionsDialog);

private:
    void Drive();

    DWORD processId_;
    std::function<void(HWND)> onSplash_;
    std::function<void(HWND)> onOptions_;
    std::atomic<bool> stop_{false};
    std::atomic<int> splashCount_{0};
    std::mutex boxesLock_;
    std::vector<harness::MessageBoxInfo> boxes_;
    std::thread thread_;
};

// Waits for a started launcher to end, answering its message boxes; its exit code, or
// false after timeoutMs.
bool WaitForLauncherExit(harness::Process& launcher, DWORD timeoutMs, DWORD* exitCode);

}  // namespace splash_test
