// Tarnwick.exe started as a player starts it, with a game-manager library of the test's
// choice: Play leads to the game, whose result is the launcher's exit code.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gamehost/version_resource.h"
#include "localisation/text_ids.h"
#include "resources/resource_ids.h"
#include "tests/doubles/game_manager_record.h"
#include "tests/doubles/version_block_bytes.h"
#include "tests/wine/harness/harness.h"

using namespace harness;
using record::GameManagerRecord;

namespace {

constexpr DWORD kSplashTimeoutMs = 20000;
constexpr DWORD kExitTimeoutMs = 30000;

// Our LocalisedStrings.dll in English, as the launcher shows it with default settings.
std::wstring Text(int id)
{
    HMODULE strings = GetModuleHandleW(L"LocalisedStrings.dll");
    if (!strings)
        strings = LoadLibraryW(JoinPath(TestBinDir(), L"LocalisedStrings.dll").c_str());
    typedef const wchar_t*(__cdecl * GetStringByIdFn)(int);
    auto getString = reinterpret_cast<GetStringByIdFn>(reinterpret_cast<void*>(GetProcAddress(strings, "GetStringById")));
    return getString ? getString(id) : L"";
}

struct Outcome {
    DWORD exitCode = 0xBADBAD;
    std::vector<SeenMessageBox> boxes;
    GameManagerRecord record;
};

// Starts the launcher in game with arguments, presses Play on its splash and waits for
// the end, pressing OK on every box.
Outcome PlayThrough(const GameFolder& game, const std::wstring& arguments, int initResult, int runResult)
{
    Outcome run;
    std::wstring recordPath = game.File(L"record.txt");
    Process launcher = Process::Start(game.Launcher(), arguments, game.path,
                                      {Widen(record::kFileVariable) + L"=" + recordPath,
                                       Widen(record::kInitResultVariable) + L"=" + std::to_wstring(initResult),
                                       Widen(record::kRunResultVariable) + L"=" + std::to_wstring(runResult)});
    EXPECT_TRUE(launcher.Started());
    {
        MessageBoxAnswerer answerer(launcher.Id(), [](const SeenMessageBox& box) { PressButton(box.box, IDOK); });
        HWND splash = WaitForDialogWithControl(launcher.Id(), IDC_SPLASH_OPTIONS, kSplashTimeoutMs);
        EXPECT_NE(nullptr, splash) << "no splash";
        if (splash)
            PressButton(splash, IDC_SPLASH_PLAY);
        EXPECT_TRUE(launcher.WaitForExit(kExitTimeoutMs, &run.exitCode));
        run.boxes = answerer.Seen();
    }
    run.record = GameManagerRecord::Parse(ReadText(recordPath));
    return run;
}

GameFolder WithGameManager(const std::wstring& name, const std::wstring& library)
{
    GameFolder game(name);
    // Saved settings: the launcher starts as it does after its first run.
    EXPECT_TRUE(game.WriteOptions(std::vector<uint8_t>(10, 0)));
    if (!library.empty()) {
        EXPECT_TRUE(game.InstallGameManager(JoinPath(TestBinDir(), library)));
    }
    return game;
}

struct ExitCase {
    const char* why;
    const wchar_t* library;  // empty: none
    int initResult;
    DWORD exitCode;
    std::vector<std::string> calls;
    int boxText;  // 0: no box
};

TEST(GameStartProcess, ExitsWithTheGamesCode)
{
    const ExitCase cases[] = {
        {"the game's result", L"recording_game_manager.dll", 0, 5, {"TarnwickInit", "TarnwickRun"}, 0},
        {"a failed init's code", L"recording_game_manager.dll", 7, 7, {"TarnwickInit", "TarnwickShutdown"}, 7},
        {"no game-manager library", L"", 0, static_cast<DWORD>(-1), {}, -1},
        {"no TarnwickRun", L"game_manager_without_run.dll", 0, static_cast<DWORD>(-2), {}, kTextMissingEntryPoint},
    };
    for (const ExitCase& c : cases) {
        GameFolder game = WithGameManager(L"game-start-exit", c.library);
        Outcome run = PlayThrough(game, L"", c.initResult, 5);
        EXPECT_EQ(c.exitCode, run.exitCode) << c.why;
        EXPECT_EQ(c.calls, run.record.Calls()) << c.why;
        if (c.boxText == 0) {
            EXPECT_TRUE(run.boxes.empty()) << c.why;
            continue;
        }
        ASSERT_EQ(1u, run.boxes.size()) << c.why;
        EXPECT_EQ(UINT{MB_ICONWARNING}, run.boxes[0].icon) << c.why;
        if (c.boxText > 0) {
            EXPECT_EQ(Text(kTextErrorCaption), run.boxes[0].caption) << c.why;
            EXPECT_EQ(Text(c.boxText), run.boxes[0].text) << c.why;
        }
    }
}

// Nothing of the process command line but "-relaunchmce" reaches the game's table, and
// "start_up_mode=depot" there neither skips the splash nor starts the depot.
TEST(GameStartProcess, TheTableHoldsOnlyTheRelaunchFlag)
{
    struct Case {
        const wchar_t* arguments;
        std::vector<std::pair<std::string, std::string>> table;
    } const cases[] = {
        {L"start_up_mode=depot \"a b\"=c", {}},
        {L"start_up_mode=depot -relaunchmce x=y", {{"-relaunchmce", ""}}},
    };
    for (const Case& c : cases) {
        GameFolder game = WithGameManager(L"game-start-table", L"recording_game_manager.dll");
        Outcome run = PlayThrough(game, c.arguments, 0, 0);
        EXPECT_EQ(0u, run.exitCode) << Narrow(c.arguments);
        EXPECT_EQ(c.table, run.record.Args()) << Narrow(c.arguments);
        EXPECT_EQ("0", run.record.Value("TarnwickInit", "startupMode")) << Narrow(c.arguments);
        EXPECT_EQ(Narrow(game.path), run.record.Value("TarnwickInit", "cwd"));
    }
}

// A damaged download or a broken mod: copies of a real plug-in with their version blocks
// damaged as such files are. Each is still listed, in name order; where the block cannot
// be trusted the record has no comments and version 0, and the launcher neither crashes
// nor hands the game bytes from outside the block's nodes.
TEST(GameStartProcess, ListsDamagedPluginFilesWithoutWhatTheirBlocksClaim)
{
    using blocks::Put16;
    std::vector<uint8_t> sample = ReadBytes(JoinPath(TestBinDir(), L"sample_plugin.twp"));
    uint64_t block = 0;
    uint32_t blockSize = 0;
    ASSERT_TRUE(FindVersionResource(blocks::ReadFromBytes, &sample, &block, &blockSize));
    const size_t root = static_cast<size_t>(block);
    // Where a node of the block lies in the file.
    auto node = [&](const char* key) {
        std::vector<uint8_t> bytes(sample.begin() + root, sample.begin() + root + blockSize);
        size_t at = blocks::FindNode(bytes, key);
        EXPECT_NE(std::string::npos, at) << key;
        return root + at;
    };
    const size_t comments = node("Comments");
    const std::string text = "Weather effects for Tarnwick";
    const size_t commentsZero = comments + 24 + 2 * text.size();  // after the header and key

    const std::string goodVersion = "00020005 00000001";
    const std::string noVersion = "00000000 00000000";
    struct Case {
        const wchar_t* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        std::string comments;
        std::string version;
    } const cases[] = {
        {L"a_sound.twp", [](std::vector<uint8_t>&) {}, text, goodVersion},
        {L"b_fixed_part_past_the_block.twp", [&](std::vector<uint8_t>& f) { Put16(f, root + 2, 0xFFFF); }, "", noVersion},
        // The node ends one unit short of the '!' that replaces the zero: only the node's
        // end stops the text.
        {L"c_comments_past_the_block.twp",
         [&](std::vector<uint8_t>& f) {
             Put16(f, comments + 2, 0xFFFF);
             Put16(f, commentsZero, '!');
             Put16(f, comments, static_cast<uint32_t>(commentsZero - comments));
         },
         text, goodVersion},
        {L"d_block_longer_than_the_resource.twp",
         [&](std::vector<uint8_t>& f) { Put16(f, root, blockSize + 0x100); }, "", noVersion},
        {L"e_node_of_length_0.twp", [&](std::vector<uint8_t>& f) { Put16(f, node("StringFileInfo"), 0); }, "", noVersion},
        {L"f_cut_inside_the_block.twp", [&](std::vector<uint8_t>& f) { f.resize(root + blockSize / 2); }, "", noVersion},
        {L"g_16_bit_layout.twp",
         [&](std::vector<uint8_t>& f) {
             using blocks::Node16;
             std::vector<uint8_t> layout16 = Node16(
                 "VS_VERSION_INFO", blocks::FixedPart(0x00020005, 1),
                 {Node16("StringFileInfo", {}, {Node16("080904b0", {}, {Node16("Comments", {'1', '6', 0})})})});
             ASSERT_LE(layout16.size(), blockSize);
             std::fill(f.begin() + root, f.begin() + root + blockSize, 0);
             std::copy(layout16.begin(), layout16.end(), f.begin() + root);
         },
         "", noVersion},
    };

    GameFolder game = WithGameManager(L"game-start-damaged-plugins", L"recording_game_manager.dll");
    std::wstring plugins = JoinPath(game.path, L"plugins");
    std::vector<std::string> names;
    std::vector<std::string> expectedComments;
    std::vector<std::string> expectedVersions;
    for (const Case& c : cases) {
        std::vector<uint8_t> file = sample;
        c.damage(file);
        ASSERT_TRUE(WriteBytes(JoinPath(plugins, c.name), file));
        names.push_back(Narrow(c.name));
        expectedComments.push_back(c.comments);
        expectedVersions.push_back(c.version + " " + std::to_string(file.size()));
    }
    // Described in another language only: the fixed part's version is the file's still.
    ASSERT_TRUE(CopyInto(JoinPath(TestBinDir(), L"us_english_plugin.twp"), plugins, L"h_us_english.twp"));
    names.push_back("h_us_english.twp");
    expectedComments.push_back("");
    expectedVersions.push_back("00010000 00000000 " +
                               std::to_string(ReadBytes(JoinPath(plugins, L"h_us_english.twp")).size()));

    Outcome run = PlayThrough(game, L"", 0, 0);
    EXPECT_EQ(0u, run.exitCode) << "no crash: the game ran and ended";
    EXPECT_EQ((std::vector<std::string>{"TarnwickInit", "TarnwickRun"}), run.record.Calls());
    EXPECT_EQ(names, run.record.Values("TarnwickInit", "pluginName"));
    EXPECT_EQ(expectedComments, run.record.Values("TarnwickInit", "pluginComments"));
    EXPECT_EQ(expectedVersions, run.record.Values("TarnwickInit", "pluginVersion"));
}

// What a player sees: the splash, then the demo game's window; closing it ends the
// launcher with the game's 0.
TEST(GameStartProcess, PlayOpensTheDemoGame)
{
    GameFolder game(L"game-start-demo");
    ASSERT_TRUE(game.WriteOptions(std::vector<uint8_t>(10, 0)));
    ASSERT_TRUE(game.InstallGameManager(JoinPath(GameDir(), L"plugins\\gamemanager.twp")));
    Process launcher = Process::Start(game.Launcher(), L"", game.path);
    ASSERT_TRUE(launcher.Started());

    HWND splash = WaitForDialogWithControl(launcher.Id(), IDC_SPLASH_OPTIONS, kSplashTimeoutMs);
    ASSERT_NE(nullptr, splash);
    PressButton(splash, IDC_SPLASH_PLAY);

    auto isGameWindow = [](HWND window) {
        return ClassName(window) == L"Tarnwick" && WindowText(window) == L"Tarnwick";
    };
    ASSERT_NE(nullptr, WaitForWindow(launcher.Id(), isGameWindow, kSplashTimeoutMs));
    Sleep(1500);  // a few frames, on the window the game settled on
    HWND gameWindow = WaitForWindow(launcher.Id(), isGameWindow, 5000);
    ASSERT_NE(nullptr, gameWindow);
    EXPECT_TRUE(SaveScreenshot(gameWindow, ScreenshotPath(L"demo-game-through-launcher")));
    EXPECT_TRUE(VisibleWindows(launcher.Id(), L"#32770").empty()) << "the status window is gone";

    PostMessageW(gameWindow, WM_CLOSE, 0, 0);
    DWORD exitCode = 0xBADBAD;
    ASSERT_TRUE(launcher.WaitForExit(kExitTimeoutMs, &exitCode));
    EXPECT_EQ(0u, exitCode);
}

}  // namespace
