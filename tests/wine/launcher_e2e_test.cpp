// Tarnwick.exe started as a player starts it.

#include <gtest/gtest.h>

#include "tests/wine/harness/harness.h"
#include "tests/wine/splash_test_support.h"

using namespace harness;

namespace {

constexpr DWORD kExitTimeoutMs = 30000;

TEST(LauncherProcess, RunsFromAnotherWorkingDirectoryAndExits)
{
    GameFolder game(L"launcher-start");
    std::wstring elsewhere = FreshRunDir(L"launcher-start-elsewhere");

    Process launcher = Process::Start(game.Launcher(), L"", elsewhere);
    ASSERT_TRUE(launcher.Started());
    // Its own folder holds the libraries it needs before the splash can show.
    HWND splash = splash_test::WaitForSplash(launcher.Id(), kExitTimeoutMs);
    ASSERT_NE(nullptr, splash);
    PressButton(splash, splash_test::kPlay);
    DWORD exitCode = 1234;
    ASSERT_TRUE(splash_test::WaitForLauncherExit(launcher, kExitTimeoutMs, &exitCode));
    EXPECT_FALSE(splash_test::IsCrashCode(exitCode)) << std::hex << exitCode;
}

}  // namespace

namespace {

std::string ManifestOf(const std::wstring& module)
{
    HMODULE data = LoadLibraryExW(module.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!data)
        return std::string();
    std::string manifest;
    HRSRC found = FindResourceW(data, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    if (found) {
        const char* bytes = static_cast<const char*>(LockResource(LoadResource(data, found)));
        manifest.assign(bytes, SizeofResource(data, found));
    }
    FreeLibrary(data);
    return manifest;
}

TEST(LauncherProcess, ManifestAsksForAdministratorRights)
{
    std::string manifest = ManifestOf(JoinPath(GameDir(), L"Tarnwick.exe"));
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
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\080904b0\\ProductName",
                               reinterpret_cast<void**>(&productName), &length));
    EXPECT_STREQ(L"Tarnwick", productName);
}

}  // namespace
