// Tarnwick.exe started as a player starts it.

#include <gtest/gtest.h>

#include "tests/doubles/game_manager_record.h"
#include "tests/wine/harness/harness.h"
#include "tests/wine/splash_test_support.h"

using namespace harness;
using record::GameManagerRecord;

namespace {

// One bound serves both the wait for the splash to appear and the wait for the launcher to exit.
constexpr DWORD kExitTimeoutMs = 30000;

// Started from another folder, the launcher works in its own: it looks for options.bin
// there and saves its first run's choice there, and the game sees that folder as the
// working directory. A settings file in the starting folder is none of its business.
TEST(LauncherProcess, StartedFromAnotherFolderWorksInItsOwn)
{
    // The recording game manager writes what the game saw into the file named by the environment
    // variable passed at start, so the game's view can be checked after the launcher has gone.
    GameFolder game(L"launcher-start");
    ASSERT_TRUE(game.InstallGameManager(JoinPath(TestBinDir(), L"recording_game_manager.dll")));
    std::wstring elsewhere = FreshRunDir(L"launcher-start-elsewhere");
    // Ten bytes, the same length as the options file the launcher saves. If the launcher read this
    // file, the record would show German instead of "Default OS".
    const std::vector<uint8_t> strangersSettings = {0, 0, 0, 0, 0, 0, 0, 0, 0, 4};  // German
    ASSERT_TRUE(WriteBytes(JoinPath(elsewhere, L"options.bin"), strangersSettings));
    std::wstring recordPath = game.File(L"record.txt");

    // The working directory is the stranger's folder, not the game folder, so any lookup of
    // options.bin relative to the start folder would find the German file.
    Process launcher = Process::Start(game.Launcher(), L"", elsewhere,
                                      {Widen(record::kFileVariable) + L"=" + recordPath});
    ASSERT_TRUE(launcher.Started());
    HWND splash = splash_test::WaitForSplash(launcher.Id(), kExitTimeoutMs);
    ASSERT_NE(nullptr, splash);
    PressButton(splash, splash_test::kPlay);
    // Seeded with a nonzero value, so the zero check can pass only if the wait really wrote the
    // exit code.
    DWORD exitCode = 1234;
    ASSERT_TRUE(splash_test::WaitForLauncherExit(launcher, kExitTimeoutMs, &exitCode));

    EXPECT_EQ(0u, exitCode) << "the game's own result";
    GameManagerRecord seen = GameManagerRecord::Parse(ReadText(recordPath));
    // The "cwd" that TarnwickInit recorded shows the game ran with the game folder as its working
    // directory.
    EXPECT_EQ(Narrow(game.path), seen.Value("TarnwickInit", "cwd"));
    EXPECT_EQ("Default OS", seen.Value("TarnwickInit", "language")) << "the starting folder's settings were read";
    EXPECT_EQ(10u, game.ReadOptions().size()) << "the first run's choice is saved beside Tarnwick.exe";
    // Byte for byte as written: the launcher neither read nor replaced the file in the starting
    // folder.
    EXPECT_EQ(strangersSettings, ReadBytes(JoinPath(elsewhere, L"options.bin")));
}

}  // namespace

namespace {

// Loads the module as a data file and returns resource 1 of the manifest type as text. It returns
// an empty string when the module cannot be loaded or has no such resource, and the test then
// prints that empty manifest.
std::string ManifestOf(const std::wstring& module)
{
    HMODULE data = LoadLibraryExW(module.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!data)
        return std::string();
    std::string manifest;
    HRSRC found = FindResourceW(data, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    if (found) {
        // A manifest resource carries no terminating NUL, so the copy takes its length from
        // SizeofResource rather than searching for one.
        const char* bytes = static_cast<const char*>(LockResource(LoadResource(data, found)));
        manifest.assign(bytes, SizeofResource(data, found));
    }
    // The locked pointer is valid only while the module stays loaded, so the bytes are copied
    // before FreeLibrary.
    FreeLibrary(data);
    return manifest;
}

TEST(LauncherProcess, ManifestAsksForAdministratorRights)
{
    std::string manifest = ManifestOf(JoinPath(GameDir(), L"Tarnwick.exe"));
    // This is a plain substring search, so the attribute must appear with exactly this spelling
    // and double quotes.
    EXPECT_NE(std::string::npos, manifest.find("level=\"requireAdministrator\"")) << manifest;
}

TEST(LauncherProcess, VersionBlockNamesTheProduct)
{
    std::wstring launcher = JoinPath(GameDir(), L"Tarnwick.exe");
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(launcher.c_str(), &handle);
    ASSERT_GT(size, 0u);
    std::vector<uint8_t> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(launcher.c_str(), 0, size, block.data()));
    wchar_t* productName = nullptr;
    UINT length = 0;
    // This path reads only the string table for language 0809 and code page 04b0. A product name
    // stored under any other table is not found, and the assert fails.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\080904b0\\ProductName",
                               reinterpret_cast<void**>(&productName), &length));
    EXPECT_STREQ(L"Tarnwick", productName);
}

}  // namespace
