// The Launcher object as the game-manager library and the dialogs see it.

#include <gtest/gtest.h>

#include <cstdio>

#include "launcher/launcher.h"
#include "tests/wine/harness/harness.h"

using namespace harness;

namespace {

// Each test gets a fresh folder as the process's current directory before any Launcher is built.
class LauncherObject : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The constructor reads .\options.bin: give it a folder of its own.
        folder_ = FreshRunDir(L"launcher-object");
        // The constructor resolves .\options.bin against the current directory, so this must
        // happen before construction.
        ASSERT_TRUE(SetCurrentDirectoryW(folder_.c_str()));
    }

    std::wstring folder_;
};

TEST_F(LauncherObject, ConstructionLeavesEverythingEmptyAndPublishesTheObject)
{
    char commandText[] = "-relaunchmce";
    Launcher launcher(commandText, GetModuleHandleW(nullptr), SW_SHOWNORMAL);

    // Construction publishes the object through the global, so code without a reference can reach
    // it.
    EXPECT_EQ(&launcher, g_launcher);
    // EXPECT_EQ on two char pointers compares addresses, so this checks that the object stores the
    // buffer itself.
    EXPECT_EQ(commandText, launcher.commandLine) << "the caller's buffer is kept, not copied";
    EXPECT_EQ(nullptr, launcher.hDialog);
    EXPECT_EQ(nullptr, launcher.hStatusText);
    EXPECT_EQ(nullptr, launcher.hPlayButton);
    EXPECT_EQ(nullptr, launcher.hOptionsButton);
    EXPECT_EQ(0u, launcher.plugins.Count());
    EXPECT_EQ(nullptr, launcher.plugins.first);
    EXPECT_EQ(nullptr, launcher.plugins.last);
    // All three storage pointers are null: an empty list owns no storage.
    EXPECT_EQ(nullptr, launcher.plugins.endOfStorage);
    EXPECT_EQ(GetModuleHandleW(nullptr), reinterpret_cast<HMODULE>(launcher.hInstance));
    EXPECT_EQ(SW_SHOWNORMAL, launcher.showCmd);
    EXPECT_EQ(0u, launcher.countdownTimerId);
    EXPECT_EQ(0, launcher.countdownSeconds);
}

TEST_F(LauncherObject, WindowClassAndTitleAreTheSameText)
{
    Launcher launcher("", GetModuleHandleW(nullptr), SW_SHOW);
    EXPECT_STREQ("Tarnwick", launcher.GetWindowClassName());
    // On two const char pointers EXPECT_EQ compares addresses, so this holds only if both getters
    // return the same pointer.
    EXPECT_EQ(launcher.GetWindowClassName(), launcher.GetWindowTitle()) << "one pointer for both";
}

TEST_F(LauncherObject, KeepsReadingTheCallersCommandText)
{
    char commandText[32] = "";
    Launcher launcher(commandText, GetModuleHandleW(nullptr), SW_SHOW);
    // The text is written only after construction, so it shows that the object reads the caller's
    // buffer as it is now; a copy would still be empty.
    std::snprintf(commandText, sizeof commandText, "-relaunchmce");
    EXPECT_STREQ("-relaunchmce", launcher.commandLine);
}

}  // namespace
