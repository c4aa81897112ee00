// Tarnwick.exe's start-up checks as a player meets them: too old a Windows, a second
// start while a launcher runs, and the Media Center shell started again on the way out.

#include <windows.h>

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "localisation/text_ids.h"
#include "tests/wine/harness/harness.h"

using namespace harness;

namespace {

constexpr DWORD kWaitMs = 30000;
constexpr int kEnglish = 0;
constexpr int kGerman = 3;

// The text our LocalisedStrings.dll gives for an id in one of its languages.
std::wstring LibraryText(int language, int id)
{
    typedef void(__cdecl * SetLanguageFn)(int);
    typedef const wchar_t*(__cdecl * GetStringByIdFn)(int);
    std::wstring text;
    HMODULE library = LoadLibraryW(JoinPath(GameDir(), L"LocalisedStrings.dll").c_str());
    if (!library)
        return text;
    auto setLanguage = reinterpret_cast<SetLanguageFn>(reinterpret_cast<void*>(GetProcAddress(library, "SetLanguage")));
    auto getString = reinterpret_cast<GetStringByIdFn>(reinterpret_cast<void*>(GetProcAddress(library, "GetStringById")));
    if (setLanguage && getString) {
        setLanguage(language);
        text = getString(id);
    }
    FreeLibrary(library);
    return text;
}

// A box is visible before it has painted itself: once its thread has answered a message
// it has nothing older left to do, and a moment later the picture is complete.
void SaveBoxScreenshot(HWND box, const std::wstring& name)
{
    DWORD_PTR ignored;
    SendMessageTimeoutW(box, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
    Sleep(100);
    SaveScreenshot(box, ScreenshotPath(name));
}

void ExpectBoxTexts(HWND box, int language, int textId, int captionId)
{
    MessageBoxInfo info = ReadMessageBox(box);
    EXPECT_EQ(LibraryText(language, captionId), info.caption);
    EXPECT_EQ(LibraryText(language, textId), info.text);
}

void ExpectEndsWithZeroAfterOk(HWND box, Process& launcher)
{
    PressButton(box, IDOK);
    DWORD exitCode = 0xDEAD;
    ASSERT_TRUE(launcher.WaitForExit(kWaitMs, &exitCode));
    EXPECT_EQ(0u, exitCode);
}

bool MutexExists(const wchar_t* name)
{
    HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, name);
    if (!mutex)
        return false;
    CloseHandle(mutex);
    return true;
}

bool InstanceMutexExists()
{
    return MutexExists(L"Global\\Tarnwick") || MutexExists(L"Tarnwick");
}

// A launcher folder with saved settings, so that the start is not a first run (which
// tries display modes in windows of its own); the language is "Default OS".
GameFolder FolderWithSettings(const std::wstring& name)
{
    GameFolder game(name);
    game.WriteOptions({1, 1, 0, 0, 0, 1, 0, 1, 0, 0});
    return game;
}

// The Windows version Wine reports to every Tarnwick.exe started while this lives.
class ScopedWindowsVersion {
public:
    explicit ScopedWindowsVersion(const wchar_t* version)
        : value_(HKEY_CURRENT_USER, L"Software\\Wine\\AppDefaults\\Tarnwick.exe", L"Version", version)
    {
    }

private:
    ScopedRegistryValue value_;
};

// What a run of the launcher showed: each message box it showed (answered with OK), the
// class of every other window, and its exit code.
struct RunResult {
    bool exited = false;
    DWORD exitCode = 0xDEAD;
    std::vector<MessageBoxInfo> boxes;
    std::vector<std::wstring> otherWindows;
};

RunResult RunAnsweringBoxes(Process& process)
{
    RunResult result;
    DWORD start = GetTickCount();
    while (GetTickCount() - start < kWaitMs) {
        for (HWND window : VisibleWindows(process.Id())) {
            if (IsMessageBox(window)) {
                result.boxes.push_back(ReadMessageBox(window));
                PressButton(window, IDOK);
                WaitForWindowGone(window, 5000);
            } else {
                result.otherWindows.push_back(ClassName(window));
            }
        }
        if (process.WaitForExit(10, &result.exitCode)) {
            result.exited = true;
            break;
        }
    }
    return result;
}

// A window of the game's class and title, shown in the given state, and another window
// in the foreground. Both live on a thread of their own, which answers the messages
// that another process's ShowWindow and SetForegroundWindow send them.
class GameWindowStandIn {
public:
    explicit GameWindowStandIn(int showCommand) : showCommand_(showCommand)
    {
        ready_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        thread_ = CreateThread(nullptr, 0, ThreadMain, this, 0, nullptr);
        WaitForSingleObject(ready_, 10000);
    }

    ~GameWindowStandIn()
    {
        if (game_)
            PostMessageW(game_, WM_CLOSE, 0, 0);
        WaitForSingleObject(thread_, 10000);
        CloseHandle(thread_);
        CloseHandle(ready_);
        UnregisterClassW(L"Tarnwick", GetModuleHandleW(nullptr));
    }

    HWND Game() const { return game_; }
    HWND Bystander() const { return bystander_; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_DESTROY)
            PostQuitMessage(0);
        return DefWindowProcW(window, message, wParam, lParam);
    }

    static DWORD WINAPI ThreadMain(void* parameter)
    {
        auto* self = static_cast<GameWindowStandIn*>(parameter);
        HINSTANCE module = GetModuleHandleW(nullptr);
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = module;
        windowClass.lpszClassName = L"Tarnwick";
        RegisterClassW(&windowClass);
        self->game_ = CreateWindowW(L"Tarnwick", L"Tarnwick", WS_OVERLAPPEDWINDOW, 100, 100, 400, 300, nullptr,
                                    nullptr, module, nullptr);
        self->bystander_ = CreateWindowW(L"STATIC", L"bystander", WS_OVERLAPPEDWINDOW, 200, 200, 300, 200,
                                         nullptr, nullptr, module, nullptr);
        ShowWindow(self->game_, self->showCommand_);
        ShowWindow(self->bystander_, SW_SHOW);
        SetForegroundWindow(self->bystander_);
        SetEvent(self->ready_);

        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        DestroyWindow(self->bystander_);
        return 0;
    }

    int showCommand_;
    HANDLE ready_ = nullptr;
    HANDLE thread_ = nullptr;
    HWND game_ = nullptr;
    HWND bystander_ = nullptr;
};

// The activation that another process asks for reaches the window's thread as a message,
// so it may land a moment after that process has ended.
bool BecomesForeground(HWND window)
{
    DWORD start = GetTickCount();
    while (GetForegroundWindow() != window) {
        if (GetTickCount() - start >= 2000)
            return false;
        Sleep(10);
    }
    return true;
}

// A launcher that is already running, as far as the single-instance mutex tells.
class RunningInstance {
public:
    RunningInstance() : mutex_(CreateMutexW(nullptr, FALSE, L"Global\\Tarnwick")) {}
    ~RunningInstance()
    {
        if (mutex_)
            CloseHandle(mutex_);
    }
    bool Holds() const { return mutex_ != nullptr; }

private:
    HANDLE mutex_;
};

// The stand-in Media Center shell in the place the launcher starts it from, for the life
// of the object. Wine gives every process SystemRoot=C:\windows, whatever its parent
// passes, so the stand-in goes into the prefix's own Windows folder and is taken away
// again after.
class MediaCenterShell {
public:
    MediaCenterShell() : record_(JoinPath(FreshRunDir(L"media-center-shell"), L"starts.txt"))
    {
        wchar_t windows[MAX_PATH] = {};
        GetWindowsDirectoryW(windows, MAX_PATH);
        folder_ = JoinPath(windows, L"ehome");
        createdFolder_ = CreateDirectoryW(folder_.c_str(), nullptr) != 0;
        installed_ = CopyInto(JoinPath(TestBinDir(), L"media_center_shell_stand_in.exe"), folder_, L"ehshell.exe");
    }

    ~MediaCenterShell()
    {
        WaitUntilNoneRuns();
        DeleteFileW(JoinPath(folder_, L"ehshell.exe").c_str());
        if (createdFolder_)
            RemoveDirectoryW(folder_.c_str());
    }

    bool Installed() const { return installed_; }

    // For the launcher's environment: where the stand-in records its starts.
    std::wstring RecordVariable() const { return L"TARNWICK_SHELL_RECORD=" + record_; }

    // How often the shell was started, once the launcher that starts it has ended. The
    // launcher does not wait for it, but the start is made before the launcher ends: a
    // stand-in that is not running any more has written its line.
    int Starts() const
    {
        WaitUntilNoneRuns();
        std::string record = ReadText(record_);
        int lines = 0;
        for (char c : record)
            lines += c == '\n';
        return lines;
    }

private:
    static bool AnyRuns()
    {
        HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        if (snapshot == INVALID_HANDLE_VALUE)
            return false;
        bool found = false;
        PROCESSENTRY32W entry = {};
        entry.dwSize = sizeof entry;
        for (BOOL more = Process32FirstW(snapshot, &entry); more && !found; more = Process32NextW(snapshot, &entry))
            found = _wcsicmp(entry.szExeFile, L"ehshell.exe") == 0;
        CloseHandle(snapshot);
        return found;
    }

    static void WaitUntilNoneRuns()
    {
        DWORD start = GetTickCount();
        while (AnyRuns() && GetTickCount() - start < 10000)
            Sleep(10);
    }

    std::wstring record_;
    std::wstring folder_;
    bool createdFolder_ = false;
    bool installed_ = false;
};

TEST(WindowsVersion, OlderThan2000IsRefusedBeforeTheMutex)
{
    const wchar_t* const refused[] = {L"nt40", L"win98"};
    for (const wchar_t* version : refused) {
        SCOPED_TRACE(Narrow(version));
        ScopedWindowsVersion system(version);
        GameFolder game = FolderWithSettings(L"version-refused");
        Process launcher = Process::Start(game.Launcher(), L"", game.path);
        ASSERT_TRUE(launcher.Started());

        HWND box = WaitForMessageBox(launcher.Id(), kWaitMs);
        ASSERT_NE(nullptr, box);
        SaveBoxScreenshot(box, L"startup-old-windows-" + std::wstring(version));
        ExpectBoxTexts(box, kEnglish, kTextOldWindows, kTextOldWindowsCaption);
        EXPECT_FALSE(InstanceMutexExists()) << "a refused start never creates the mutex";
        ExpectEndsWithZeroAfterOk(box, launcher);
    }
}

TEST(SingleInstance, SecondStartWithoutGameWindowSaysSoAndEnds)
{
    struct {
        std::vector<std::wstring> environment;
        int language;
        const wchar_t* screenshot;
    } const cases[] = {
        {{}, kEnglish, L"startup-already-running"},
        // The settings say "Default OS", so the user's language counts.
        {{L"LC_ALL=de_DE.UTF-8"}, kGerman, L"startup-already-running-german"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.screenshot));
        RunningInstance first;
        ASSERT_TRUE(first.Holds());
        GameFolder game = FolderWithSettings(L"second-start");
        Process second = Process::Start(game.Launcher(), L"", game.path, c.environment);

        HWND box = WaitForMessageBox(second.Id(), kWaitMs);
        ASSERT_NE(nullptr, box);
        SaveBoxScreenshot(box, c.screenshot);
        ExpectBoxTexts(box, c.language, kTextNoGameWindow, kTextNoGameWindowCaption);
        ExpectEndsWithZeroAfterOk(box, second);
    }
}

TEST(SingleInstance, SecondStartBringsTheGameWindowToTheFront)
{
    struct {
        int shownAs;
        bool minimisedAfter;
        bool maximisedAfter;
        const char* why;
    } const cases[] = {
        {SW_SHOWMINIMIZED, false, false, "a minimised game window is restored"},
        {SW_SHOWMAXIMIZED, false, true, "a window that is not minimised keeps its state"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        RunningInstance first;
        ASSERT_TRUE(first.Holds());
        GameWindowStandIn window(c.shownAs);
        ASSERT_NE(nullptr, window.Game());
        ASSERT_EQ(window.Bystander(), GetForegroundWindow());

        GameFolder game = FolderWithSettings(L"second-start-raise");
        Process second = Process::Start(game.Launcher(), L"", game.path);
        RunResult run = RunAnsweringBoxes(second);

        ASSERT_TRUE(run.exited);
        EXPECT_EQ(0u, run.exitCode);
        EXPECT_TRUE(run.boxes.empty()) << "no box when the game window is found";
        EXPECT_TRUE(run.otherWindows.empty()) << "no splash, no dialog";
        EXPECT_EQ(c.minimisedAfter, IsIconic(window.Game()) != FALSE);
        EXPECT_EQ(c.maximisedAfter, IsZoomed(window.Game()) != FALSE);
        EXPECT_TRUE(BecomesForeground(window.Game())) << "brought to the front";
    }
}

TEST(MediaCenterRelaunch, ShellStartsOnEveryWayOutOnlyWithTheFlag)
{
    struct {
        const wchar_t* arguments;
        const wchar_t* windowsVersion;  // null: Wine's own
        bool anotherInstance;
        int expectedBoxId;  // 0: none
        int expectedStarts;
        const char* why;
    } const cases[] = {
        {L"-relaunchmce", nullptr, false, 0, 1, "the normal way out"},
        {L"-relaunchmce", L"nt40", false, kTextOldWindows, 1, "refused for its Windows version"},
        {L"start_up_mode=depot x-relaunchmcey", nullptr, true, kTextNoGameWindow, 1,
         "another instance running; the flag inside another argument"},
        {L"", nullptr, false, 0, 0, "no flag: nothing starts"},
        {L"-RELAUNCHMCE", nullptr, false, 0, 0, "the flag in capitals is no flag"},
        {L"", nullptr, true, kTextNoGameWindow, 0, "no flag on an early way out: nothing starts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        MediaCenterShell shell;
        ASSERT_TRUE(shell.Installed());
        std::unique_ptr<ScopedWindowsVersion> system;
        if (c.windowsVersion)
            system.reset(new ScopedWindowsVersion(c.windowsVersion));
        std::unique_ptr<RunningInstance> first;
        if (c.anotherInstance)
            first.reset(new RunningInstance);

        GameFolder game = FolderWithSettings(L"relaunch");
        Process launcher = Process::Start(game.Launcher(), c.arguments, game.path, {shell.RecordVariable()});
        RunResult run = RunAnsweringBoxes(launcher);

        ASSERT_TRUE(run.exited);
        EXPECT_EQ(0u, run.exitCode);
        if (c.expectedBoxId) {
            ASSERT_EQ(1u, run.boxes.size());
            EXPECT_EQ(LibraryText(kEnglish, c.expectedBoxId), run.boxes[0].text);
        }
        EXPECT_EQ(c.expectedStarts, shell.Starts());
    }
}

TEST(MediaCenterRelaunch, MissingShellStartsNothingAndChangesNothing)
{
    // No stand-in installed: the launcher ends as it would without the flag, with no box
    // of the system's about a file it cannot find.
    GameFolder game = FolderWithSettings(L"relaunch-no-shell");
    Process launcher = Process::Start(game.Launcher(), L"-relaunchmce", game.path);
    RunResult run = RunAnsweringBoxes(launcher);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(0u, run.exitCode);
    EXPECT_TRUE(run.boxes.empty());
    EXPECT_TRUE(run.otherWindows.empty());
}

}  // namespace
