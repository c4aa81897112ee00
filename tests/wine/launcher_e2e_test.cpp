// Tarnwick.exe started as a player starts it.

#include <gtest/gtest.h>

#include "tests/wine/harness/harness.h"

using namespace harness;

namespace {

constexpr DWORD kExitTimeoutMs = 30000;

TEST(LauncherProcess, RunsFromAnotherWorkingDirectoryAndExits)
{
    GameFolder game(L"launcher-start");
    std::wstring elsewhere = FreshRunDir(L"launcher-start-elsewhere");

    Process launcher = Process::Start(game.Launcher(), L"", elsewhere);
    ASSERT_TRUE(launcher.Started());
    DWORD exitCode = 1234;
    ASSERT_TRUE(launcher.WaitForExit(kExitTimeoutMs, &exitCode));
    EXPECT_EQ(0u, exitCode);
}

}  // namespace
