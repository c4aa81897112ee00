#pragma once

// Drives Windows programs and dialogs from a test under Wine: game folders to run the
// launcher in, processes, windows, control texts, clicks, message boxes, the registry
// and screenshots. Used by the out-of-process tests (which start Tarnwick.exe) and the
// in-process tests (which show the launcher's dialogs on their own main thread and
// answer them from a helper thread).

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace harness {

// Folders of the build tree, as Windows paths.
std::wstring BuildDir();
std::wstring GameDir();       // the runnable folder the build lays out
std::wstring TestBinDir();    // where the test programs and doubles are

// A fresh, empty folder for one test case under the build tree (test-runs\name).
std::wstring FreshRunDir(const std::wstring& name);

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name);
bool FileExists(const std::wstring& path);
bool CopyInto(const std::wstring& source, const std::wstring& folder,
              const std::wstring& newName = L"");
std::vector<uint8_t> ReadBytes(const std::wstring& path);
bool WriteBytes(const std::wstring& path, const std::vector<uint8_t>& bytes);
std::string ReadText(const std::wstring& path);
std::wstring Widen(const std::string& text);
std::string Narrow(const std::wstring& text);

// A copy of the launcher's folder to run one case in: Tarnwick.exe and
// LocalisedStrings.dll always; the PhysX loader stand-in and plugins\ on request.
struct GameFolder {
    std::wstring path;

    explicit GameFolder(const std::wstring& name, bool withPhysXLoader = true);
    std::wstring Launcher() const;
    // Puts a game-manager library (a file of TestBinDir() or GameDir()) in place as
    // plugins\gamemanager.twp.
    bool InstallGameManager(const std::wstring& libraryPath) const;
    bool WriteOptions(const std::vector<uint8_t>& bytes) const;
    std::vector<uint8_t> ReadOptions() const;
    std::wstring File(const std::wstring& name) const;
};

// True for an exit code that is an exception code (0xC0000005 for an access violation):
// the process crashed.
bool IsExceptionCode(DWORD exitCode);

// A started process; killed when the object goes while it still runs.
class Process {
public:
    Process() = default;
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    // Starts program with the given command-line arguments in folder. environment holds
    // "NAME=value" texts that are added to (or replace in) the test's own environment.
    // Not LC_ALL: Wine gives a child its parent's locale whatever the block holds, so a
    // case that needs another interface language is run with LC_ALL set by ctest.
    // desktop names the desktop to start it on; empty for the test's own. Wine makes a
    // desktop of another name a virtual desktop, of the size that
    // HKCU\Software\Wine\Explorer\Desktops gives for that name.
    static Process Start(const std::wstring& program, const std::wstring& arguments,
                         const std::wstring& folder,
                         const std::vector<std::wstring>& environment = {},
                         const std::wstring& desktop = L"");

    bool Started() const { return process_ != nullptr; }
    DWORD Id() const { return id_; }
    HANDLE Handle() const { return process_; }
    bool Running() const;
    // Waits for the exit; true and the exit code when it came within timeoutMs. An exit
    // with an exception code (a crash) also fails the running test.
    bool WaitForExit(DWORD timeoutMs, DWORD* exitCode);
    void Kill();

private:
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
};

// Visible top-level windows of a process (GetCurrentProcessId() for in-process tests).
std::vector<HWND> VisibleWindows(DWORD processId, const wchar_t* className = nullptr);

// Polls every 10 ms until a visible top-level window of the process satisfies the
// predicate; null after timeoutMs, or as soon as the process has ended (a crash also
// fails the running test).
HWND WaitForWindow(DWORD processId, const std::function<bool(HWND)>& predicate, DWORD timeoutMs);

// A visible dialog (class #32770) of the process that holds a control with this id.
HWND WaitForDialogWithControl(DWORD processId, int controlId, DWORD timeoutMs);

// A message box: a dialog with the static text control 0xFFFF.
bool IsMessageBox(HWND window);
HWND WaitForMessageBox(DWORD processId, DWORD timeoutMs);
struct MessageBoxInfo {
    std::wstring caption;
    std::wstring text;
    UINT icon;  // as MessageBoxIcon gives it
};
MessageBoxInfo ReadMessageBox(HWND box);

// The icon a message box shows, as the flag that asks for it: MB_ICONERROR,
// MB_ICONQUESTION, MB_ICONWARNING (the same as MB_ICONEXCLAMATION) or
// MB_ICONINFORMATION; 0 for a box without an icon, kUnknownIcon for one that shows
// none of the system's four or does not answer. Waits up to two seconds for the box to
// paint its icon.
constexpr UINT kUnknownIcon = 0xFFFFFFFF;
UINT MessageBoxIcon(HWND box);
// Presses a button of a dialog or message box (IDOK, IDYES, IDNO...).
void PressButton(HWND dialog, int buttonId);
// Presses Enter in a dialog, as a player would: the default button answers.
void PressEnter(HWND dialog);
// The id of a dialog's default button; 0 when it has none.
int DefaultButton(HWND dialog);
HWND Owner(HWND window);

// Runs a function on a thread of its own, for a test whose main thread is busy inside
// the code under test; the destructor waits for it to end.
class HelperThread {
public:
    explicit HelperThread(std::function<void()> work);
    ~HelperThread();
    HelperThread(const HelperThread&) = delete;
    HelperThread& operator=(const HelperThread&) = delete;

private:
    static DWORD WINAPI Run(void* self);
    std::function<void()> work_;
    HANDLE thread_;
};

// A message box as it appeared.
struct SeenMessageBox {
    HWND box;
    HWND owner;
    std::wstring caption;
    std::wstring text;
    int defaultButton;
    UINT icon;  // as MessageBoxIcon gives it
};

// Answers the message boxes of a process from a helper thread, so that a test can call
// code that shows them (in its own process) or wait for a child that does. Each box is
// recorded, then handed to answer, which must close it (PressButton, PressEnter) and may
// first look at the screen. Stops when the object goes.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer(DWORD processId, std::function<void(const SeenMessageBox&)> answer);
    ~MessageBoxAnswerer();
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

    std::vector<SeenMessageBox> Seen() const;

private:
    static DWORD WINAPI Watch(void* self);
    DWORD processId_;
    std::function<void(const SeenMessageBox&)> answer_;
    HANDLE stop_;
    HANDLE thread_;
    mutable CRITICAL_SECTION lock_;
    std::vector<SeenMessageBox> seen_;
};

std::wstring WindowText(HWND window);
std::wstring ClassName(HWND window);
std::wstring ControlText(HWND dialog, int controlId);
bool ControlVisible(HWND dialog, int controlId);
bool ControlEnabled(HWND dialog, int controlId);

// Waits until the window is gone; false after timeoutMs.
bool WaitForWindowGone(HWND window, DWORD timeoutMs);

// Saves what the screen shows inside the window's rectangle as a 24-bit BMP file.
bool SaveScreenshot(HWND window, const std::wstring& path);
// Where a test keeps a screenshot worth looking at: <build>\screenshots\name.bmp
// (scripts/test turns them into PNG files under artifacts/).
std::wstring ScreenshotPath(const std::wstring& name);

// Sets a registry value for the life of the object and puts the old state back after.
class ScopedRegistryValue {
public:
    ScopedRegistryValue(HKEY root, const std::wstring& key, const std::wstring& name,
                        const std::wstring& text);
    ScopedRegistryValue(HKEY root, const std::wstring& key, const std::wstring& name, DWORD number);
    ~ScopedRegistryValue();
    ScopedRegistryValue(const ScopedRegistryValue&) = delete;
    ScopedRegistryValue& operator=(const ScopedRegistryValue&) = delete;

private:
    void Remember();
    HKEY root_;
    std::wstring key_;
    std::wstring name_;
    bool hadValue_ = false;
    DWORD oldType_ = 0;
    std::vector<uint8_t> oldData_;
};

}  // namespace harness
