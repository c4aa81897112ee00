// The game start run inside the test process on a Launcher made with the command text
// under test, with a recording game-manager library in the case's plugins\ folder. The
// process command line can only ever give the launcher "-relaunchmce", so start-up
// modes and the table's content are tested here. A helper thread answers the boxes.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "gamehost/plugin_file.h"
#include "gamehost/plugin_scan.h"
#include "launcher/launcher.h"
#include "localisation/localisation.h"
#include "localisation/text_ids.h"
#include "resources/resource_ids.h"
#include "tests/doubles/game_manager_record.h"
#include "tests/doubles/program_file.h"
#include "tests/wine/harness/harness.h"

using namespace harness;
using record::GameManagerRecord;

// The test program is linked with --wrap for Options::OnDepotMode: the game start's call
// lands here and is written into the record, between the facts of the library's calls.
// These free functions stand for a member function, so on 32-bit x86 they take its
// calling convention (object in ECX, the callee pops the arguments).
#if defined(__i386__)
#define MEMBER_FUNCTION_CALL __attribute__((thiscall))
#else
#define MEMBER_FUNCTION_CALL
#endif
// Under the linker's wrap, this symbol resolves to the launcher's own Options::OnDepotMode, so the
// wrapper below can forward to it after recording.
extern "C" void MEMBER_FUNCTION_CALL __real__ZN7Options11OnDepotModeEii(Options* options, int enable, int unused);
extern "C" void MEMBER_FUNCTION_CALL __wrap__ZN7Options11OnDepotModeEii(Options* options, int enable, int unused)
{
    char path[MAX_PATH] = {};
    GetEnvironmentVariableA(record::kFileVariable, path, MAX_PATH);
    // Opened for appending, so each call adds its block after whatever the recording library has
    // already written, keeping the record in call order.
    if (FILE* file = std::fopen(path, "ab")) {
        // sameLauncher is 1 only when the Options object is the one inside g_launcher;
        // GameStartModes expects "1" for every depot call.
        std::fprintf(file, "call OnDepotMode\nenable %d\nunused %d\nsameLauncher %d\n", enable, unused,
                     g_launcher && options == &g_launcher->options ? 1 : 0);
        std::fclose(file);
    }
    // The record is written before forwarding, so this entry comes before anything the real call
    // causes.
    __real__ZN7Options11OnDepotModeEii(options, enable, unused);
}

namespace {

// Libraries in the test binary folder; InstallGameManager copies the chosen one in as
// plugins\gamemanager.twp.
const std::wstring kRecordingDouble = L"recording_game_manager.dll";
const std::wstring kWithoutInit = L"game_manager_without_init.dll";
const std::wstring kWithoutRun = L"game_manager_without_run.dll";
const std::wstring kWithoutShutdown = L"game_manager_without_shutdown.dll";
const std::wstring kNoLibrary = L"";

std::wstring Text(int id)
{
    return Localisation::GetStringById(id);
}

// Pointers and handles come out of the record as hex text, so "1a0" gives 0x1a0 and text without
// hex digits gives 0.
unsigned long long Address(const std::string& text)
{
    return std::strtoull(text.c_str(), nullptr, 16);
}

// Every text set on a status line (control 1001 of a dialog) on this thread, with what
// the buttons of its dialog looked like at that moment.
struct StatusChange {
    HWND dialog;
    std::wstring text;
    bool playVisible;
    bool optionsVisible;
};
std::vector<StatusChange> g_statusChanges;

// A WH_CALLWNDPROC hook sees each message sent to a window of this thread before the window
// procedure handles it, so the button states stored are those just before the new text lands.
LRESULT CALLBACK WatchStatusLine(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->message == WM_SETTEXT && GetDlgCtrlID(message->hwnd) == IDC_SPLASH_STATUS) {
        HWND dialog = GetParent(message->hwnd);
        // For WM_SETTEXT, lParam points at the new text; it is copied into the wstring at once
        // because the hook only sees it during the send.
        g_statusChanges.push_back({dialog, reinterpret_cast<const wchar_t*>(message->lParam),
                                   ControlVisible(dialog, IDC_SPLASH_PLAY), ControlVisible(dialog, IDC_SPLASH_OPTIONS)});
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

class GameStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = FreshRunDir(L"game-start-inprocess");
        ASSERT_TRUE(CreateDirectoryW(JoinPath(folder_, L"plugins").c_str(), nullptr));
        // Settings of our own, so that constructing a Launcher chooses nothing.
        ASSERT_TRUE(WriteBytes(JoinPath(folder_, L"options.bin"), std::vector<uint8_t>(10, 0)));
        // The game start works relative to the current folder: ExtendsPathOnce expects the
        // library's cwd to be this folder, and .\plugins on PATH resolves from it.
        ASSERT_TRUE(SetCurrentDirectoryW(folder_.c_str()));
        recordPath_ = JoinPath(folder_, L"record.txt");
        // Both the recording libraries and the OnDepotMode wrapper read this variable to find the
        // file they append to.
        SetEnvironmentVariableW(Widen(record::kFileVariable).c_str(), recordPath_.c_str());

        // 32768 characters is the largest an environment variable can be, so one call reads the
        // whole PATH.
        wchar_t path[32768];
        DWORD length = GetEnvironmentVariableW(L"PATH", path, 32768);
        // A length of 0 means either an empty PATH or none at all; the last error tells them
        // apart, so TearDown can restore an empty PATH instead of deleting it.
        hadPath_ = length > 0 || GetLastError() != ERROR_ENVVAR_NOT_FOUND;
        oldPath_.assign(path, length);

        // Language 0 is set so that Text(id) in the expectations gives the same strings the
        // launcher shows.
        Localisation::SetLanguage(0);
        g_statusChanges.clear();
        // The hook is limited to this thread; StartGame runs the launcher here, so its status line
        // is caught.
        hook_ = SetWindowsHookExW(WH_CALLWNDPROC, WatchStatusLine, nullptr, GetCurrentThreadId());
    }

    void TearDown() override
    {
        // Unhooked first, because the loop below walks g_statusChanges and the hook would
        // otherwise keep adding to it.
        UnhookWindowsHookEx(hook_);
        // A game start that gave up leaves its status window open.
        for (const StatusChange& change : g_statusChanges) {
            // The same dialog appears in many entries, and a run that finished normally has
            // already destroyed it, so only live windows are destroyed.
            if (IsWindow(change.dialog))
                DestroyWindow(change.dialog);
        }
        // Passing nullptr deletes PATH, which restores the case where the process had none.
        SetEnvironmentVariableW(L"PATH", hadPath_ ? oldPath_.c_str() : nullptr);
        SetEnvironmentVariableW(Widen(record::kFileVariable).c_str(), nullptr);
        SetEnvironmentVariableW(Widen(record::kInitResultVariable).c_str(), nullptr);
        SetEnvironmentVariableW(Widen(record::kRunResultVariable).c_str(), nullptr);
        // Leaves the run folder so that it is no longer the current directory once the test is
        // over.
        SetCurrentDirectoryW(TestBinDir().c_str());
    }

    void InstallGameManager(const std::wstring& library)
    {
        if (!library.empty()) {
            // An ASSERT inside this helper only returns from the helper, so the test itself
            // carries on after a failed copy.
            ASSERT_TRUE(CopyInto(JoinPath(TestBinDir(), library), JoinPath(folder_, L"plugins"), L"gamemanager.twp"));
        }
    }

    // The recording libraries return these codes from their init and run entry points, as the
    // result cases show (init 7 makes StartGame return 7).
    void ChooseResults(int initResult, int runResult)
    {
        SetEnvironmentVariableA(record::kInitResultVariable, std::to_string(initResult).c_str());
        SetEnvironmentVariableA(record::kRunResultVariable, std::to_string(runResult).c_str());
    }

    // Runs the game start on a fresh Launcher; answer closes every box that comes up.
    int StartGame(const char* commandText, std::function<void(const SeenMessageBox&)> answer = PressOk)
    {
        // The answerer watches this process for message boxes while StartGame blocks on this
        // thread and passes each one to answer; it must exist before the Launcher, or the first
        // box would never be closed.
        MessageBoxAnswerer answerer(GetCurrentProcessId(), std::move(answer));
        // SW_SHOWMAXIMIZED is passed so that HandsTheSameBlockAndTheLaunchersFieldsToEveryCall can
        // see the show command reach init unchanged.
        Launcher launcher(commandText, GetModuleHandleW(nullptr), SW_SHOWMAXIMIZED);
        int result = launcher.StartGame();
        // The address of this stack Launcher is kept only as a number, to compare with the
        // "launcher" value the library recorded; it points at nothing once StartGame returns.
        launcherAddress_ = reinterpret_cast<unsigned long long>(&launcher);
        // The handles and plugin count are read after StartGame but before the Launcher is
        // destroyed, to see exactly what the game start left in its fields.
        leftDialog_ = launcher.hDialog;
        leftStatusText_ = launcher.hStatusText;
        leftPlayButton_ = launcher.hPlayButton;
        leftOptionsButton_ = launcher.hOptionsButton;
        leftPluginCount_ = launcher.plugins.Count();
        // The boxes are collected while the answerer still exists.
        boxes_ = answerer.Seen();
        return result;
    }

    static void PressOk(const SeenMessageBox& box) { PressButton(box.box, IDOK); }

    // The record file is parsed again on every call, so an answer callback gets the calls made up
    // to the moment its box appeared.
    GameManagerRecord Record() const { return GameManagerRecord::Parse(ReadText(recordPath_)); }

    std::vector<std::wstring> StatusTexts() const
    {
        std::vector<std::wstring> texts;
        for (const StatusChange& change : g_statusChanges)
            texts.push_back(change.text);
        return texts;
    }

    // The first status text is set on the status window, so its dialog is that window; nullptr if
    // no text was ever set.
    HWND StatusWindow() const { return g_statusChanges.empty() ? nullptr : g_statusChanges.front().dialog; }

    std::wstring folder_;
    std::wstring recordPath_;
    std::wstring oldPath_;
    bool hadPath_ = false;
    HHOOK hook_ = nullptr;

    // What the last StartGame left behind, for the checks that follow it.
    unsigned long long launcherAddress_ = 0;
    HWND leftDialog_ = nullptr;
    HWND leftStatusText_ = nullptr;
    HWND leftPlayButton_ = nullptr;
    HWND leftOptionsButton_ = nullptr;
    size_t leftPluginCount_ = 0;
    std::vector<SeenMessageBox> boxes_;
};

// Expected orders of entries in the record, as named by the recording library.
const std::vector<std::string> kInitThenRun = {"TarnwickInit", "TarnwickRun"};
const std::vector<std::string> kInitThenShutdown = {"TarnwickInit", "TarnwickShutdown"};
const std::vector<std::string> kInitOnly = {"TarnwickInit"};
const std::vector<std::string> kNoCalls = {};

// The game start's result and the library's calls for each way the library can answer.
struct ResultCase {
    const char* why;
    // A pointer to one of the library-name constants, which lets the table be a plain aggregate.
    const std::wstring* library;
    int initResult;
    int runResult;
    // What StartGame must return: the run code if init gives 0, the init code if init fails, or -2
    // when an entry point is missing.
    int expected;
    const std::vector<std::string>* calls;
    int boxText;  // 0: no box
};

// Traced: init 7 shows a box with text id 7, shuts down and returns 7; without a shutdown export,
// init 7 only shows the box; without init or run, nothing is called and -2 comes back with
// kTextMissingEntryPoint.
const ResultCase kResultCases[] = {
    {"the game runs and its result is the exit code", &kRecordingDouble, 0, 5, 5, &kInitThenRun, 0},
    {"a failed init is shown, shut down and returned", &kRecordingDouble, 7, 5, 7, &kInitThenShutdown, 7},
    {"a negative init code is a text id like any other", &kRecordingDouble, -3, 5, -3, &kInitThenShutdown, -3},
    {"no shutdown export: a failed init only shows its box", &kWithoutShutdown, 7, 5, 7, &kInitOnly, 7},
    {"no shutdown export does not hinder a game that runs", &kWithoutShutdown, 0, 5, 5, &kInitThenRun, 0},
    {"no init export: nothing is called", &kWithoutInit, 0, 5, -2, &kNoCalls, kTextMissingEntryPoint},
    {"no run export: nothing is called", &kWithoutRun, 0, 5, -2, &kNoCalls, kTextMissingEntryPoint},
};

class GameStartResults : public GameStart, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(GameStartResults, EndWithTheLibrarysCode)
{
    const ResultCase& c = GetParam();
    InstallGameManager(*c.library);
    ChooseResults(c.initResult, c.runResult);

    // What the screen and the record hold when the box comes up.
    bool statusWindowThere = false;
    std::vector<std::string> callsAtBox;
    int result = StartGame("", [&](const SeenMessageBox& box) {
        // StatusWindow() is nullptr if no status text was set, and IsWindow(nullptr) is false, so
        // the flag stays false then.
        statusWindowThere = IsWindow(StatusWindow()) && IsWindowVisible(StatusWindow());
        callsAtBox = Record().Calls();
        PressButton(box.box, IDOK);
    });

    EXPECT_EQ(c.expected, result) << c.why;
    GameManagerRecord seen = Record();
    EXPECT_EQ(*c.calls, seen.Calls()) << c.why;
    // In every case, including the early failures, the library must be unloaded again by the time
    // StartGame returns.
    EXPECT_EQ(nullptr, GetModuleHandleW(L"gamemanager.twp")) << c.why << ": the library is unloaded";

    if (c.boxText == 0) {
        EXPECT_TRUE(boxes_.empty()) << c.why;
        return;
    }
    ASSERT_EQ(1u, boxes_.size()) << c.why;
    EXPECT_EQ(Text(kTextErrorCaption), boxes_[0].caption) << c.why;
    EXPECT_EQ(Text(c.boxText), boxes_[0].text) << c.why;
    EXPECT_EQ(UINT{MB_ICONWARNING}, boxes_[0].icon) << c.why;
    // Two kinds of box: a missing entry point gets a box with no owner while the status window
    // stays open; a failed init gets its box after the status window is gone and before shutdown
    // runs.
    if (c.boxText == kTextMissingEntryPoint) {
        EXPECT_EQ(nullptr, boxes_[0].owner) << c.why;
        EXPECT_TRUE(statusWindowThere) << c.why << ": the launcher ends with its status window open";
    } else {
        EXPECT_FALSE(statusWindowThere) << c.why << ": the status window is gone before the box";
        EXPECT_EQ(kInitOnly, callsAtBox) << c.why << ": shutdown only after the box is closed";
    }
}

INSTANTIATE_TEST_SUITE_P(Libraries, GameStartResults, ::testing::ValuesIn(kResultCases));

TEST_F(GameStart, HandsTheSameBlockAndTheLaunchersFieldsToEveryCall)
{
    InstallGameManager(kRecordingDouble);
    // Init fails with 7 so that the second call is shutdown, which lets both calls' values be
    // compared.
    ChooseResults(7, 0);
    ASSERT_EQ(7, StartGame("-relaunchmce"));

    GameManagerRecord seen = Record();
    ASSERT_EQ(kInitThenShutdown, seen.Calls());
    // Both calls must get the same block pointer and the same argument table.
    EXPECT_EQ(seen.Value("TarnwickInit", "block"), seen.Value("TarnwickShutdown", "block"));
    EXPECT_EQ(seen.Value("TarnwickInit", "args"), seen.Value("TarnwickShutdown", "args"));
    EXPECT_EQ(reinterpret_cast<unsigned long long>(GetModuleHandleW(nullptr)),
              Address(seen.Value("TarnwickInit", "hInstance")));
    EXPECT_EQ(std::to_string(SW_SHOWMAXIMIZED), seen.Value("TarnwickInit", "showCmd"));
    // The library is handed the address of the Launcher object that StartGame ran on.
    EXPECT_EQ(launcherAddress_, Address(seen.Value("TarnwickInit", "launcher")));
    EXPECT_EQ("-relaunchmce", seen.Value("TarnwickInit", "commandLine"));
    EXPECT_EQ("Tarnwick", seen.Value("TarnwickInit", "windowClassName"));
    EXPECT_EQ("1", seen.Value("TarnwickShutdown", "argCount")) << "the table lives until the last call";

    // While init runs the status window is open; by the next call it is gone.
    EXPECT_NE(0u, Address(seen.Value("TarnwickInit", "hDialog")));
    EXPECT_NE(0u, Address(seen.Value("TarnwickInit", "hStatusText")));
    // 0 here means the launcher had cleared its handles before calling shutdown.
    EXPECT_EQ(0u, Address(seen.Value("TarnwickShutdown", "hDialog")));
    EXPECT_EQ(0u, Address(seen.Value("TarnwickShutdown", "hStatusText")));
    EXPECT_EQ("0", seen.Value("TarnwickShutdown", "statusWindowAlive"));
    // The dialog and status-line handles are reset to null, while the button handles keep values
    // that no longer name windows.
    EXPECT_EQ(nullptr, leftDialog_);
    EXPECT_EQ(nullptr, leftStatusText_);
    EXPECT_NE(nullptr, leftPlayButton_) << "the buttons' handles are left as they were";
    EXPECT_NE(nullptr, leftOptionsButton_);
    EXPECT_FALSE(IsWindow(leftPlayButton_));
}

// Init 0 and run 0: a clean start whose status texts are collected by the hook in the order they
// were set.
TEST_F(GameStart, StatusLineShowsItsThreeTextsWithTheButtonsHidden)
{
    InstallGameManager(kRecordingDouble);
    ChooseResults(0, 0);
    ASSERT_EQ(0, StartGame(""));

    EXPECT_EQ((std::vector<std::wstring>{Text(kTextStatusStarting), Text(kTextStatusPlugins), Text(kTextStatusLoading)}),
              StatusTexts());
    // Each entry holds the button states from just before that text was set, so the buttons are
    // hidden from the first text on.
    for (const StatusChange& change : g_statusChanges) {
        EXPECT_FALSE(change.playVisible) << Narrow(change.text);
        EXPECT_FALSE(change.optionsVisible) << Narrow(change.text);
    }

    GameManagerRecord seen = Record();
    // The library sees the last of the three texts, so loading is shown while init runs.
    EXPECT_EQ(Narrow(Text(kTextStatusLoading)), seen.Value("TarnwickInit", "statusText"));
    EXPECT_EQ("1", seen.Value("TarnwickInit", "statusWindowVisible"));
    EXPECT_EQ("1", seen.Value("TarnwickInit", "statusLineVisible"));
    EXPECT_EQ("0", seen.Value("TarnwickInit", "playVisible"));
    EXPECT_EQ("0", seen.Value("TarnwickInit", "optionsVisible"));
    EXPECT_EQ("0", seen.Value("TarnwickRun", "statusWindowAlive")) << "gone before the game runs";
}

// No library is installed, so the start stops before any question, even with start_up_mode=select.
TEST_F(GameStart, WithoutTheLibraryShowsAWarningAndLeavesTheStatusWindowOpen)
{
    ChooseResults(0, 0);
    bool statusWindowThere = false;
    int result = StartGame("start_up_mode=select", [&](const SeenMessageBox& box) {
        // IsWindowVisible(nullptr) is FALSE, so a run that never opened the status window leaves
        // the flag false.
        statusWindowThere = IsWindowVisible(StatusWindow()) != FALSE;
        PressButton(box.box, IDOK);
    });

    EXPECT_EQ(-1, result);
    ASSERT_EQ(1u, boxes_.size()) << "one warning, and no question even for select";
    EXPECT_EQ(nullptr, boxes_[0].owner);
    // The warning names the path the launcher looked for.
    EXPECT_NE(std::wstring::npos, boxes_[0].text.find(L"plugins\\gamemanager.twp")) << Narrow(boxes_[0].text);
    EXPECT_EQ(UINT{MB_ICONWARNING}, boxes_[0].icon);
    EXPECT_TRUE(statusWindowThere) << "the status window stays behind the box";
    EXPECT_TRUE(Record().Calls().empty()) << "no depot call, no entry point";

    ASSERT_NE(nullptr, leftDialog_);
    EXPECT_TRUE(IsWindowVisible(leftDialog_));
    EXPECT_EQ(nullptr, Owner(leftDialog_));
    EXPECT_EQ(Text(kTextStatusLoading), ControlText(leftDialog_, IDC_SPLASH_STATUS));
    EXPECT_FALSE(ControlVisible(leftDialog_, IDC_SPLASH_PLAY));
    EXPECT_FALSE(ControlVisible(leftDialog_, IDC_SPLASH_OPTIONS));
    // The status-line handle left in the Launcher is the control inside the dialog that is still
    // open.
    EXPECT_EQ(GetDlgItem(leftDialog_, IDC_SPLASH_STATUS), leftStatusText_);

    // Let the window paint, as the run loop's exit would, and keep a picture of it.
    DWORD until = GetTickCount() + 300;
    MSG message;
    while (GetTickCount() < until) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        Sleep(10);
    }
    EXPECT_TRUE(SaveScreenshot(leftDialog_, ScreenshotPath(L"game-start-status-window")));
}

// Each case starts a fresh Launcher after setting PATH itself, so each result shows one start
// appending ";.;.\plugins" to that case's PATH; an empty PATH and no PATH both give a leading ";".
TEST_F(GameStart, ExtendsPathOnce)
{
    struct PathCase {
        const wchar_t* before;  // null: no PATH at all
        const char* after;
    } const cases[] = {
        {L"C:\\one", "C:\\one;.;.\\plugins"},
        {L"C:\\one;D:\\two", "C:\\one;D:\\two;.;.\\plugins"},
        {L"", ";.;.\\plugins"},
        {nullptr, ";.;.\\plugins"},
    };
    InstallGameManager(kRecordingDouble);
    ChooseResults(0, 0);
    for (const PathCase& c : cases) {
        // The record is deleted so that the next Value reads only this run's init entry.
        DeleteFileW(recordPath_.c_str());
        // nullptr removes PATH altogether for the last case.
        SetEnvironmentVariableW(L"PATH", c.before);
        ASSERT_EQ(0, StartGame(""));
        EXPECT_EQ(c.after, Record().Value("TarnwickInit", "path")) << (c.before ? Narrow(c.before) : "(no PATH)");
    }
    // The cwd comes from the last run, which happened in the test's folder.
    EXPECT_EQ(Narrow(folder_), Record().Value("TarnwickInit", "cwd"));
}

// The command text mixes a quoted value, a quoted key, a double space, spaces around "=" and a key
// with no value.
TEST_F(GameStart, HandsOverTheWholeTableInKeyOrder)
{
    InstallGameManager(kRecordingDouble);
    ChooseResults(0, 0);
    ASSERT_EQ(0, StartGame("zeta=\"last one\" start_up_mode=scenario  \"a key\" = v -relaunchmce"));

    GameManagerRecord seen = Record();
    // Keys come back sorted by byte value: '-' (0x2D) sorts before 'a', so "-relaunchmce" comes
    // first with an empty value.
    std::vector<std::pair<std::string, std::string>> expected = {
        {"-relaunchmce", ""}, {"a key", "v"}, {"start_up_mode", "scenario"}, {"zeta", "last one"}};
    EXPECT_EQ(expected, seen.Args());
    // "scenario" gives startup mode 2, the same as in kModeCases.
    EXPECT_EQ("2", seen.Value("TarnwickInit", "startupMode"));
    EXPECT_EQ("4", seen.Value("TarnwickRun", "argCount")) << "the launcher's lookup added nothing";
}

// How each value of "start_up_mode" starts the game, and how "select" is answered.
enum class Answer { None, Yes, No, Enter };

// mode is the startupMode that init must record; depotCall says whether an OnDepotMode entry must
// come before init.
struct ModeCase {
    const char* commandText;
    Answer answer;
    int mode;
    bool depotCall;
};

// Only the exact lowercase key and value are recognised; a missing, empty, unknown or differently
// cased value gives 0, and "select" asks, with Yes giving depot (1) and No or Enter giving 0.
const ModeCase kModeCases[] = {
    {"", Answer::None, 0, false},
    {"-relaunchmce", Answer::None, 0, false},
    {"start_up_mode=depot", Answer::None, 1, true},
    {"start_up_mode=scenario", Answer::None, 2, false},
    {"start_up_mode=richsave", Answer::None, 3, false},
    {"start_up_mode", Answer::None, 0, false},
    {"start_up_mode=", Answer::None, 0, false},
    {"start_up_mode=sandbox", Answer::None, 0, false},
    {"start_up_mode=Depot", Answer::None, 0, false},
    {"START_UP_MODE=depot", Answer::None, 0, false},
    {"start_up_mode=select", Answer::Yes, 1, true},
    {"start_up_mode=select", Answer::No, 0, false},
    {"start_up_mode=select", Answer::Enter, 0, false},
};

// gtest uses this overload to print a case in failure messages; answers is indexed by the enum's
// order, so a new Answer needs an entry here too.
void PrintTo(const ModeCase& c, std::ostream* out)
{
    static const char* const answers[] = {"", " answered Yes", " answered No", " answered with Enter"};
    *out << '"' << c.commandText << '"' << answers[static_cast<int>(c.answer)];
}

class GameStartModes : public GameStart, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(GameStartModes, WorkOutTheStartupMode)
{
    const ModeCase& c = GetParam();
    InstallGameManager(kRecordingDouble);
    ChooseResults(0, 0);
    std::vector<std::wstring> statusAtQuestion;
    // Enter presses the box's default button, which the checks below require to be No.
    ASSERT_EQ(0, StartGame(c.commandText, [&](const SeenMessageBox& box) {
        statusAtQuestion.push_back(ControlText(StatusWindow(), IDC_SPLASH_STATUS));
        if (c.answer == Answer::Yes)
            PressButton(box.box, IDYES);
        else if (c.answer == Answer::No)
            PressButton(box.box, IDNO);
        else
            PressEnter(box.box);
    }));

    GameManagerRecord seen = Record();
    EXPECT_EQ(std::to_string(c.mode), seen.Value("TarnwickInit", "startupMode"));
    std::vector<std::string> calls = {"TarnwickInit", "TarnwickRun"};
    if (c.depotCall)
        calls.insert(calls.begin(), "OnDepotMode");
    EXPECT_EQ(calls, seen.Calls()) << "one depot call, before init";
    if (c.depotCall) {
        EXPECT_EQ("1", seen.Value("OnDepotMode", "enable"));
        EXPECT_EQ("0", seen.Value("OnDepotMode", "unused"));
        EXPECT_EQ("1", seen.Value("OnDepotMode", "sameLauncher"));
    }

    // Only the "select" cases ask a question; for every other value no box may appear.
    if (c.answer == Answer::None) {
        EXPECT_TRUE(boxes_.empty()) << "no question";
        return;
    }
    ASSERT_EQ(1u, boxes_.size());
    EXPECT_EQ(Text(kTextSelectStartupModeCaption), boxes_[0].caption);
    EXPECT_EQ(Text(kTextSelectStartupMode), boxes_[0].text);
    EXPECT_EQ(StatusWindow(), boxes_[0].owner) << "asked over the status window";
    EXPECT_EQ(IDNO, boxes_[0].defaultButton);
    EXPECT_EQ(UINT{MB_ICONQUESTION}, boxes_[0].icon);
    // The question comes only after the status line has reached its loading text.
    EXPECT_EQ(std::vector<std::wstring>{Text(kTextStatusLoading)}, statusAtQuestion);
}

INSTANTIATE_TEST_SUITE_P(Values, GameStartModes, ::testing::ValuesIn(kModeCases));

// The plug-in folder as a player's might be: plug-ins in any letter case, one described
// in another language's block only, a file that is no library, a folder and a file whose
// extension only begins with ".twp".
TEST_F(GameStart, ListsThePluginFilesInNameOrder)
{
    // The folder also holds gamemanager.twp itself, and the expected count of 4 leaves it out.
    InstallGameManager(kRecordingDouble);
    ChooseResults(0, 0);
    std::wstring plugins = JoinPath(folder_, L"plugins");
    std::wstring sample = JoinPath(TestBinDir(), L"sample_plugin.twp");
    ASSERT_TRUE(CopyInto(sample, plugins, L"b_weather.twp"));
    // "A_Weather.TWP" is listed before "b_weather.twp", so the name order ignores letter case, and
    // an upper-case extension still counts.
    ASSERT_TRUE(CopyInto(sample, plugins, L"A_Weather.TWP"));
    ASSERT_TRUE(CopyInto(JoinPath(TestBinDir(), L"us_english_plugin.twp"), plugins, L"c_us.twp"));
    ASSERT_TRUE(WriteBytes(JoinPath(plugins, L"d_junk.twp"), std::vector<uint8_t>(37, 'x')));
    ASSERT_TRUE(CreateDirectoryW(JoinPath(plugins, L"e_folder.twp").c_str(), nullptr));
    ASSERT_TRUE(CopyInto(sample, plugins, L"f_other.twpx"));
    ASSERT_TRUE(CopyInto(sample, folder_, L"g_outside.twp"));

    ASSERT_EQ(0, StartGame(""));
    GameManagerRecord seen = Record();
    EXPECT_EQ("4", seen.Value("TarnwickInit", "pluginCount"));
    EXPECT_EQ(4u, leftPluginCount_);
    // The plugins pointer handed to init is the first element of the launcher's own list, not a
    // copy.
    EXPECT_EQ(Address(seen.Value("TarnwickInit", "listFirst")), Address(seen.Value("TarnwickInit", "plugins")))
        << "the launcher's own list is handed over";
    // The four offsets are evenly spaced, so the list is one array of records of equal size.
    EXPECT_EQ((std::vector<std::string>{"0", "272", "544", "816"}), seen.Values("TarnwickInit", "pluginOffset"));
    EXPECT_EQ((std::vector<std::string>{"A_Weather.TWP", "b_weather.twp", "c_us.twp", "d_junk.twp"}),
              seen.Values("TarnwickInit", "pluginName"));
    // The US-English-only plug-in and the junk file both get empty comments.
    EXPECT_EQ((std::vector<std::string>{"Weather effects for Tarnwick", "Weather effects for Tarnwick", "", ""}),
              seen.Values("TarnwickInit", "pluginComments"));
    std::vector<std::string> versions = seen.Values("TarnwickInit", "pluginVersion");
    ASSERT_EQ(4u, versions.size());
    EXPECT_EQ("00020005 00000001", versions[0].substr(0, 17));
    EXPECT_EQ("00010000 00000000", versions[2].substr(0, 17));
    // The junk file reads as version zero and ends with 37, the number of bytes written for it
    // above.
    EXPECT_EQ("00000000 00000000 37", versions[3]);
}

// The code page is a template argument so that each instance fits the NarrowTextFunction pointer
// type, which has no place for a code page.
template <UINT codePage>
std::size_t NarrowTo(const wchar_t* text, std::size_t units, char* out, std::size_t size)
{
    return NarrowToCodePage(codePage, text, units, out, size);
}

// Repeats bytes count times; a count of 0 or less gives an empty string.
std::string Times(const std::string& bytes, int count)
{
    std::string all;
    for (int i = 0; i < count; ++i)
        all += bytes;
    return all;
}

// A plug-in's comments through the system's conversion, on a player's machine whose code
// page takes several bytes for a character: the record keeps the longest run of whole
// characters that fits its field, then the zero. Never a lead byte without its trail
// byte, which a game would show as a broken character or read together with the zero.
TEST(PluginRecord, CommentsEndAfterTheLastWholeCharacterOfTheCodePage)
{
    // Worked sizes, with 127 bytes of text before the zero: 63 × 2 = 126 fits, while a 64th
    // two-byte letter would need 128; in UTF-8, 42 × 3 = 126; "a" plus 63 × 2 = 127 fills the
    // field exactly.
    const std::u16string kana(100, u'\u3042');
    std::u16string pairs;
    // 40 characters outside the BMP, each a surrogate pair and 4 bytes in UTF-8; 32 of them would
    // need 128 bytes.
    for (int i = 0; i < 40; ++i)
        pairs += u"\U0001F600";
    struct Case {
        const char* why;
        NarrowTextFunction narrow;
        std::u16string comments;
        std::string expected;
    } const cases[] = {
        {"Japanese (932): 63 letters of 2 bytes, not the 64th's lead byte", NarrowTo<932>, kana,
         Times("\x82\xA0", 63)},
        {"Japanese (932): a letter and 63 of 2 bytes fill the field", NarrowTo<932>, u"a" + kana,
         "a" + Times("\x82\xA0", 63)},
        {"Japanese (932): a text that fits whole", NarrowTo<932>, u"Tarnwick \u5929\u6C17",
         "Tarnwick \x93\x56\x8B\x43"},
        {"UTF-8 (65001): 42 letters of 3 bytes", NarrowTo<65001>, kana, Times("\xE3\x81\x82", 42)},
        // 31 pairs take 124 bytes; a lone high half would be 3 more, which fit.
        {"UTF-8 (65001): never half a surrogate pair", NarrowTo<65001>, pairs, Times("\xF0\x9F\x98\x80", 31)},
        {"Western (1252): one byte a character, the first 127", NarrowTo<1252>, std::u16string(200, u'\u00e9'),
         std::string(127, '\xE9')},
    };
    for (const Case& c : cases) {
        // A plug-in file built in memory with the given comments, read back through the record
        // reader with the case's conversion.
        std::vector<uint8_t> file = program_file::PluginFile(c.comments);
        PluginInfo record = ReadPluginInfo(blocks::ReadFromBytes, &file, "weather.twp", file.size(), c.narrow);
        // strnlen is bounded by the field size, so a record without a terminating zero still
        // compares safely.
        EXPECT_EQ(c.expected, std::string(record.comments, strnlen(record.comments, sizeof record.comments)))
            << c.why;
        // Cutting the comments must leave the version field as read from the file.
        EXPECT_EQ(0x00020005u, record.fileVersionMS) << c.why;
    }
}

TEST_F(GameStart, WithoutPluginsHandsOverNullAndZero)
{
    InstallGameManager(kRecordingDouble);
    ChooseResults(0, 0);
    ASSERT_EQ(0, StartGame(""));
    GameManagerRecord seen = Record();
    // An empty list is handed over as a null pointer, not as a pointer to nothing.
    EXPECT_EQ(0u, Address(seen.Value("TarnwickInit", "plugins")));
    EXPECT_EQ("0", seen.Value("TarnwickInit", "pluginCount"));
}

// The demo game of the runnable folder: it opens the game's window, draws, and ends
// with 0 when the player closes the window.
TEST_F(GameStart, DemoGameOpensItsWindowAndEndsWhenClosed)
{
    // The demo's own game manager from the game folder, copied under its own name.
    ASSERT_TRUE(CopyInto(JoinPath(GameDir(), L"plugins\\gamemanager.twp"), JoinPath(folder_, L"plugins")));
    ASSERT_TRUE(CopyInto(JoinPath(TestBinDir(), L"sample_plugin.twp"), JoinPath(folder_, L"plugins"), L"weather.twp"));

    HWND gameWindow = nullptr;
    bool shot = false;
    int result = 0;
    {
        // The helper waits up to 20 s for a window whose class and title are both "Tarnwick", lets
        // it draw for 1.5 s, finds it again, saves a picture and posts WM_CLOSE.
        HelperThread player([&] {
            auto isGameWindow = [](HWND window) {
                return ClassName(window) == L"Tarnwick" && WindowText(window) == L"Tarnwick";
            };
            if (!WaitForWindow(GetCurrentProcessId(), isGameWindow, 20000))
                return;
            // A few frames; the window the game settled on is the one to look at.
            Sleep(1500);
            gameWindow = WaitForWindow(GetCurrentProcessId(), isGameWindow, 5000);
            if (!gameWindow)
                return;
            shot = SaveScreenshot(gameWindow, ScreenshotPath(L"demo-game"));
            PostMessageW(gameWindow, WM_CLOSE, 0, 0);
        });
        // StartGame blocks on this thread while the game runs; the helper's WM_CLOSE is what lets
        // it return.
        result = StartGame("-relaunchmce start_up_mode=richsave");
    }
    // The checks run after the block has closed, once the HelperThread object has gone out of
    // scope.
    ASSERT_NE(nullptr, gameWindow) << "the demo's window never showed";
    EXPECT_TRUE(shot);
    EXPECT_EQ(0, result);
    EXPECT_TRUE(boxes_.empty());
    // Closing the window destroys it, and the game's result is 0.
    EXPECT_FALSE(IsWindow(gameWindow));
}

}  // namespace
