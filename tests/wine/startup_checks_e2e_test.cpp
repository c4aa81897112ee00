// Tarnwick.exe's start-up checks as a player meets them: too old a Windows, a second
// start while a launcher runs, and the Media Center shell started again on the way out.

#include <windows.h>

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "localisation/text_ids.h"
#include "tests/wine/harness/harness.h"
#include "tests/wine/splash_test_support.h"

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

// One of WinMain's boxes: texts of the library, no icon.
void ExpectStartupBox(HWND box, int language, int textId, int captionId)
{
    MessageBoxInfo info = ReadMessageBox(box);
    EXPECT_EQ(LibraryText(language, captionId), info.caption);
    EXPECT_EQ(LibraryText(language, textId), info.text);
    EXPECT_EQ(0u, info.icon);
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
GameFolder FolderWithSettings(const std::wstring& name, bool withPhysXLoader = true)
{
    GameFolder game(name, withPhysXLoader);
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

// What a run of the launcher to its end showed: the message boxes (answered with OK) and
// how many splashes (answered with Play).
struct RunResult {
    bool exited = false;
    DWORD exitCode = 0xDEAD;
    std::vector<MessageBoxInfo> boxes;
    int splashes = 0;
};

RunResult RunToEnd(Process& launcher)
{
    splash_test::Autopilot pilot(launcher.Id());
    RunResult result;
    result.exited = launcher.WaitForExit(kWaitMs, &result.exitCode);
    pilot.Stop();
    result.boxes = pilot.Boxes();
    result.splashes = pilot.SplashCount();
    return result;
}

// A launcher that runs and shows its splash, as a player left it. End() presses Play and
// waits for the launcher to end, whatever the game start then shows.
class LauncherAtSplash {
public:
    explicit LauncherAtSplash(const std::wstring& name)
        : game_(FolderWithSettings(name)),
          process_(Process::Start(game_.Launcher(), L"", game_.path)),
          splash_(splash_test::WaitForSplash(process_.Id(), kWaitMs))
    {
    }

    HWND Splash() const { return splash_; }
    bool Running() const { return process_.Running(); }

    bool End()
    {
        if (!splash_)
            return false;
        PressButton(splash_, splash_test::kPlay);
        DWORD exitCode = 0xDEAD;
        return splash_test::WaitForLauncherExit(process_, kWaitMs, &exitCode) && !splash_test::IsCrashCode(exitCode);
    }

private:
    GameFolder game_;
    Process process_;
    HWND splash_;
};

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

// The stand-in Media Center shell in the place the launcher starts it from, or no shell
// there at all, for the life of the object. Wine gives every process
// SystemRoot=C:\windows, whatever its parent passes, so the stand-in goes into the
// prefix's own Windows folder and is taken away again after.
class MediaCenterShell {
public:
    explicit MediaCenterShell(bool install) : record_(JoinPath(FreshRunDir(L"media-center-shell"), L"starts.txt"))
    {
        wchar_t windows[MAX_PATH] = {};
        GetWindowsDirectoryW(windows, MAX_PATH);
        folder_ = JoinPath(windows, L"ehome");
        DeleteFileW(Shell().c_str());
        if (install) {
            createdFolder_ = CreateDirectoryW(folder_.c_str(), nullptr) != 0;
            installed_ = CopyInto(JoinPath(TestBinDir(), L"media_center_shell_stand_in.exe"), folder_, L"ehshell.exe");
        }
    }

    ~MediaCenterShell()
    {
        WaitUntilNoneRuns();
        DeleteFileW(Shell().c_str());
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
    std::wstring Shell() const { return JoinPath(folder_, L"ehshell.exe"); }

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
        SaveScreenshot(box, ScreenshotPath(L"startup-old-windows-" + std::wstring(version)));
        ExpectStartupBox(box, kEnglish, kTextOldWindows, kTextOldWindowsCaption);
        EXPECT_FALSE(InstanceMutexExists()) << "a refused start never creates the mutex";
        ExpectEndsWithZeroAfterOk(box, launcher);
    }
}

TEST(WindowsVersion, From2000OnTheLauncherRunsUnderTheGlobalName)
{
    // 2000 is exactly the oldest version (5.0); 8 and later report no service pack.
    const wchar_t* const accepted[] = {L"win2k", L"winxp", L"win10"};
    for (const wchar_t* version : accepted) {
        SCOPED_TRACE(Narrow(version));
        ScopedWindowsVersion system(version);
        LauncherAtSplash launcher(L"version-accepted");
        ASSERT_NE(nullptr, launcher.Splash());
        EXPECT_TRUE(MutexExists(L"Global\\Tarnwick"));
        EXPECT_TRUE(launcher.End());
    }
}

// ctest runs this case a second time with LC_ALL=de_DE.UTF-8, which Wine turns into the
// interface language of this test and of every process it starts (a child always gets
// its parent's, whatever LC_ALL its environment holds).
bool RunsInGerman()
{
    char value[64] = {};
    GetEnvironmentVariableA("LC_ALL", value, sizeof value);
    return std::strncmp(value, "de_", 3) == 0;
}

TEST(SingleInstance, SecondStartWithoutGameWindowSaysSoAndEnds)
{
    int language = kEnglish;
    const wchar_t* screenshot = L"startup-already-running";
    if (RunsInGerman()) {
        ASSERT_EQ(LANG_GERMAN, PRIMARYLANGID(GetUserDefaultUILanguage())) << "LC_ALL did not take";
        ASSERT_NE(LibraryText(kEnglish, kTextNoGameWindow), LibraryText(kGerman, kTextNoGameWindow));
        language = kGerman;
        screenshot = L"startup-already-running-german";
    }
    LauncherAtSplash first(L"first-start");
    ASSERT_NE(nullptr, first.Splash());
    // The settings say "Default OS", so the user's language counts.
    GameFolder game = FolderWithSettings(L"second-start");
    Process second = Process::Start(game.Launcher(), L"", game.path);

    HWND box = WaitForMessageBox(second.Id(), kWaitMs);
    ASSERT_NE(nullptr, box);
    SaveScreenshot(box, ScreenshotPath(screenshot));
    ExpectStartupBox(box, language, kTextNoGameWindow, kTextNoGameWindowCaption);
    ExpectEndsWithZeroAfterOk(box, second);

    EXPECT_TRUE(first.Running() && IsWindowVisible(first.Splash())) << "the first launcher goes on";
    EXPECT_TRUE(MutexExists(L"Global\\Tarnwick")) << "and keeps its mutex";
    EXPECT_TRUE(first.End());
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
        LauncherAtSplash first(L"first-start");
        ASSERT_NE(nullptr, first.Splash());
        GameWindowStandIn window(c.shownAs);
        ASSERT_NE(nullptr, window.Game());
        ASSERT_EQ(window.Bystander(), GetForegroundWindow());

        GameFolder game = FolderWithSettings(L"second-start-raise");
        Process second = Process::Start(game.Launcher(), L"", game.path);
        RunResult run = RunToEnd(second);

        ASSERT_TRUE(run.exited);
        EXPECT_EQ(0u, run.exitCode);
        EXPECT_TRUE(run.boxes.empty()) << "no box when the game window is found";
        EXPECT_EQ(0, run.splashes);
        EXPECT_EQ(c.minimisedAfter, IsIconic(window.Game()) != FALSE);
        EXPECT_EQ(c.maximisedAfter, IsZoomed(window.Game()) != FALSE);
        EXPECT_TRUE(BecomesForeground(window.Game())) << "brought to the front";
        EXPECT_TRUE(first.End());
    }
}

TEST(SingleInstance, NextStartAfterTheFirstHasEndedRunsAgain)
{
    LauncherAtSplash first(L"first-start");
    ASSERT_NE(nullptr, first.Splash());
    ASSERT_TRUE(first.End());
    EXPECT_FALSE(InstanceMutexExists());

    LauncherAtSplash next(L"next-start");
    EXPECT_NE(nullptr, next.Splash()) << "the splash, not the box of a running launcher";
    EXPECT_TRUE(next.End());
}

// Each way out of the launcher shows one box; the normal way is taken with the PhysX
// loader missing, so that it ends with the same code whatever the game start does.
enum class WayOut { kNormal, kOldWindows, kRunning };

TEST(MediaCenterRelaunch, ShellStartsOnEveryWayOutOnlyWithTheFlag)
{
    struct {
        WayOut wayOut;
        const wchar_t* arguments;
        bool shellInstalled;
        int expectedStarts;
        const char* why;
    } const cases[] = {
        {WayOut::kNormal, L"-relaunchmce", true, 1, "the normal way out"},
        {WayOut::kOldWindows, L"-relaunchmce", true, 1, "refused for its Windows version"},
        {WayOut::kRunning, L"start_up_mode=depot x-relaunchmcey", true, 1,
         "another launcher running; the flag inside another argument"},
        {WayOut::kNormal, L"", true, 0, "no flag: nothing starts"},
        {WayOut::kNormal, L"-RELAUNCHMCE", true, 0, "the flag in capitals is no flag"},
        {WayOut::kRunning, L"", true, 0, "no flag on an early way out: nothing starts"},
        {WayOut::kNormal, L"-relaunchmce", false, 0, "no shell on the system: the launcher ends as usual"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        MediaCenterShell shell(c.shellInstalled);
        ASSERT_EQ(c.shellInstalled, shell.Installed());
        std::unique_ptr<ScopedWindowsVersion> system;
        std::unique_ptr<RunningInstance> first;
        std::wstring expectedBox;
        if (c.wayOut == WayOut::kOldWindows) {
            system.reset(new ScopedWindowsVersion(L"nt40"));
            expectedBox = LibraryText(kEnglish, kTextOldWindows);
        } else if (c.wayOut == WayOut::kRunning) {
            first.reset(new RunningInstance);
            expectedBox = LibraryText(kEnglish, kTextNoGameWindow);
        }

        GameFolder game = FolderWithSettings(L"relaunch", /*withPhysXLoader=*/false);
        Process launcher = Process::Start(game.Launcher(), c.arguments, game.path, {shell.RecordVariable()});
        RunResult run = RunToEnd(launcher);

        ASSERT_TRUE(run.exited);
        EXPECT_EQ(0u, run.exitCode);
        ASSERT_EQ(1u, run.boxes.size());
        if (c.wayOut == WayOut::kNormal)
            EXPECT_EQ(L"PhysXLoader.dll", run.boxes[0].caption);
        else
            EXPECT_EQ(expectedBox, run.boxes[0].text);
        EXPECT_EQ(c.wayOut == WayOut::kNormal ? UINT{MB_ICONERROR} : 0u, run.boxes[0].icon)
            << "WinMain's own boxes have none";
        EXPECT_EQ(c.expectedStarts, shell.Starts());
    }
}

}  // namespace
