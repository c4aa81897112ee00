/*
 * Recognises the launcher's dialog-class windows by their controls and answers them. Autopilot
 * starts Drive on its own thread from construction until Stop, polling the process's visible
 * dialogs every 10 ms and handing each newly recognised one once to its callback. Message boxes
 * are recorded under a lock that Boxes also takes. WaitForLauncherExit answers message boxes on
 * the caller's thread instead.
 */
#include "tests/wine/splash_test_support.h"

#include <algorithm>

using namespace harness;

namespace splash_test {

namespace {

constexpr int kOptionsLanguageList = 1011;

}  // namespace

bool IsSplash(HWND window)
{
    // The status window shows its buttons for a moment after its creation, before the game
    // start hides them; what tells it apart at once is its status line, which keeps the
    // template's style, while the splash's procedure leaves WS_VISIBLE alone on it.
    HWND statusLine = GetDlgItem(window, kStatusLine);
    // Any style bit besides WS_VISIBLE counts as the template's. A missing status line, or one
    // whose style is 0 or WS_VISIBLE alone, passes as the splash's.
    bool templateStatusLine = statusLine && (GetWindowLongW(statusLine, GWL_STYLE) & ~WS_VISIBLE) != 0;
    return ClassName(window) == L"#32770" && ControlVisible(window, kPlay) && ControlVisible(window, kOptions) &&
           !templateStatusLine;
}

HWND WaitForSplash(DWORD processId, DWORD timeoutMs)
{
    return WaitForWindow(processId, IsSplash, timeoutMs);
}

bool IsOptionsDialog(HWND window)
{
    return ClassName(window) == L"#32770" && GetDlgItem(window, kOptionsLanguageList) != nullptr;
}

std::wstring Countdown(const std::wstring& prefix, int seconds)
{
    return prefix + L"..." + std::to_wstring(seconds);
}

bool IsCrashCode(DWORD exitCode)
{
    return IsExceptionCode(exitCode) || exitCode == 0xDEAD;
}

// thread_ is declared last, so it starts only after every member that Drive uses has been
// initialised.
Autopilot::Autopilot(DWORD processId, std::function<void(HWND)> onSplash, std::function<void(HWND)> onOptions)
    : processId_(processId), onSplash_(std::move(onSplash)), onOptions_(std::move(onOptions)),
      thread_([this] { Drive(); })
{
}

Autopilot::~Autopilot()
{
    // Joining here keeps the thread from touching members that are being destroyed.
    Stop();
}

void Autopilot::Stop()
{
    // Drive reads the flag once per pass, so Stop waits for the current pass and its callbacks to
    // finish.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

std::vector<MessageBoxInfo> Autopilot::Boxes()
{
    std::lock_guard<std::mutex> hold(boxesLock_);
    // Returns a copy made under the lock, since Drive may be appending at the same time.
    return boxes_;
}

void Autopilot::PressPlay(HWND splash)
{
    PressButton(splash, kPlay);
}

void Autopilot::CancelOptions(HWND optionsDialog)
{
    PressButton(optionsDialog, IDCANCEL);
}

void Autopilot::Drive()
{
    std::vector<HWND> handled;
    while (!stop_) {
        for (HWND window : VisibleWindows(processId_, L"#32770")) {
            if (std::find(handled.begin(), handled.end(), window) != handled.end())
                continue;
            if (IsMessageBox(window)) {
                MessageBoxInfo box = ReadMessageBox(window);
                {
                    std::lock_guard<std::mutex> hold(boxesLock_);
                    boxes_.push_back(box);
                }
                // The box is read before OK closes it.
                PressButton(window, IDOK);
            } else if (IsSplash(window)) {
                ++splashCount_;
                onSplash_(window);
            } else if (IsOptionsDialog(window)) {
                onOptions_(window);
            } else {
                // Not added to handled, so a window that matches nothing yet is looked at again on
                // the next pass.
                continue;
            }
            handled.push_back(window);
        }
        Sleep(10);
    }
}

bool WaitForLauncherExit(Process& launcher, DWORD timeoutMs, DWORD* exitCode)
{
    DWORD start = GetTickCount();
    while (!launcher.WaitForExit(10, exitCode)) {
        // The unsigned difference stays correct when the tick count wraps around.
        if (GetTickCount() - start >= timeoutMs)
            return false;
        // Boxes are answered between waits, so a launcher blocked on one can still end.
        if (HWND box = WaitForMessageBox(launcher.Id(), 0))
            PressButton(box, IDOK);
    }
    return true;
}

}  // namespace splash_test
