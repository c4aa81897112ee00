// The single-instance guard inside the test process: which mutex it creates, and what it
// reports when the mutex is there already or cannot be made.

#include <gtest/gtest.h>

#include <string>

#include "launcher/launcher.h"
#include "launcher/single_instance.h"
#include "tests/wine/harness/harness.h"

using namespace harness;

namespace {

bool MutexExists(const std::string& name)
{
    HANDLE mutex = OpenMutexA(SYNCHRONIZE, FALSE, name.c_str());
    if (!mutex)
        return false;
    CloseHandle(mutex);
    return true;
}

// True when a thread other than this one can take the mutex at once, that is when nobody
// owns it.
bool MutexFree(HANDLE mutex)
{
    struct Probe {
        static DWORD WINAPI Run(void* parameter)
        {
            HANDLE probed = static_cast<HANDLE>(parameter);
            DWORD result = WaitForSingleObject(probed, 0);
            if (result == WAIT_OBJECT_0)
                ReleaseMutex(probed);
            return result;
        }
    };
    HANDLE thread = CreateThread(nullptr, 0, Probe::Run, mutex, 0, nullptr);
    WaitForSingleObject(thread, INFINITE);
    DWORD result = WAIT_FAILED;
    GetExitCodeThread(thread, &result);
    CloseHandle(thread);
    return result == WAIT_OBJECT_0;
}

class SingleInstance : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The launcher reads .\options.bin as it is built: give it a folder of its own,
        // with saved settings, so that it makes no first-run choice.
        std::wstring folder = FreshRunDir(L"single-instance");
        WriteBytes(JoinPath(folder, L"options.bin"), {1, 1, 0, 0, 0, 1, 0, 1, 0, 0});
        SetCurrentDirectoryW(folder.c_str());
        launcher_ = new Launcher("", GetModuleHandleW(nullptr), SW_SHOW);
    }

    static void TearDownTestSuite()
    {
        delete launcher_;
        launcher_ = nullptr;
    }

    void SetUp() override
    {
        g_instanceMutex = nullptr;
        // A name no other test or process uses.
        static int counter = 0;
        name_ = "TarnwickGuardTest-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
    }

    void TearDown() override
    {
        if (g_instanceMutex)
            CloseHandle(g_instanceMutex);
        g_instanceMutex = nullptr;
    }

    static Launcher* launcher_;
    std::string name_;
};

Launcher* SingleInstance::launcher_ = nullptr;

TEST_F(SingleInstance, FirstCallCreatesAnUnownedGlobalMutex)
{
    EXPECT_FALSE(launcher_->IsAlreadyRunning(name_.c_str(), true));
    ASSERT_NE(nullptr, g_instanceMutex);
    EXPECT_TRUE(MutexExists("Global\\" + name_));
    EXPECT_FALSE(MutexExists(name_)) << "only the global name";
    EXPECT_TRUE(MutexFree(g_instanceMutex)) << "the mutex marks the instance; it is never owned";
}

TEST_F(SingleInstance, WithoutGlobalNamespaceTheNameStandsAlone)
{
    EXPECT_FALSE(launcher_->IsAlreadyRunning(name_.c_str(), false));
    ASSERT_NE(nullptr, g_instanceMutex);
    EXPECT_TRUE(MutexExists(name_));
    EXPECT_FALSE(MutexExists("Global\\" + name_));
}

TEST_F(SingleInstance, SecondCallReportsTheRunningInstanceAndKeepsNoHandle)
{
    ASSERT_FALSE(launcher_->IsAlreadyRunning(name_.c_str(), true));
    HANDLE first = g_instanceMutex;

    EXPECT_TRUE(launcher_->IsAlreadyRunning(name_.c_str(), true));
    EXPECT_EQ(nullptr, g_instanceMutex);

    // Only the first holder's handle is left: once it goes, so does the mutex, and the
    // next launcher gets it again.
    CloseHandle(first);
    EXPECT_FALSE(MutexExists("Global\\" + name_)) << "the second call left a handle open";
    EXPECT_FALSE(launcher_->IsAlreadyRunning(name_.c_str(), true));
    EXPECT_NE(nullptr, g_instanceMutex);
}

TEST_F(SingleInstance, MutexThatCannotBeCreatedCountsAsRunning)
{
    // Another kind of object under the name makes the mutex creation fail.
    std::wstring eventName = L"Global\\" + Widen(name_);
    HANDLE squatter = CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
    ASSERT_NE(nullptr, squatter);

    EXPECT_TRUE(launcher_->IsAlreadyRunning(name_.c_str(), true));
    EXPECT_EQ(nullptr, g_instanceMutex);
    CloseHandle(squatter);
}

}  // namespace
