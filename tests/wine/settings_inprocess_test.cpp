// The settings file, the first-run choice and the display-mode test, driven inside the
// test process. This process keeps Wine's default graphics chip, which no score table
// holds, so its first-run choice is always the lowest tier's mode.

// The C form of the Direct3D 9 interfaces, whose function tables have named entries: the
// display test's device requests are watched through one of them.
#define CINTERFACE

#include <gtest/gtest.h>

#include <windows.h>

#include <d3d9.h>

#include <cstring>
#include <string>
#include <vector>

#include "options/direct3d.h"
#include "options/options.h"
#include "options/settings_codec.h"
#include "tests/wine/harness/harness.h"

using namespace harness;

namespace {

using Bytes = std::vector<uint8_t>;

// A settings file is ten bytes, one per option in the order Texts() lists them; each is a row
// index or a 0/1 flag.
const Bytes kDefaultBytes = {1, 1, 1, 0, 0, 1, 0, 1, 0, 0};
const Bytes kLowestTierBytes = {0, 1, 0, 0, 0, 1, 0, 1, 0, 0};  // 800x600, multi-sample 0

// Counts the windows of the display test's class that this thread creates and destroys.
class TestWindowCounter {
public:
    // The hook watches only this thread, so windows made by other threads are not counted;
    // instance_ is one static, so only one counter may live at a time.
    TestWindowCounter()
    {
        instance_ = this;
        hook_ = SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId());
    }
    ~TestWindowCounter()
    {
        UnhookWindowsHookEx(hook_);
        instance_ = nullptr;
    }
    int created = 0;
    int destroyed = 0;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        // For both codes wParam is the window's handle; "Hay there" is the class
        // TestClassRegistered looks up. Every event is passed on, counted or not.
        if (instance_ && (code == HCBT_CREATEWND || code == HCBT_DESTROYWND)) {
            HWND window = reinterpret_cast<HWND>(wParam);
            if (ClassName(window) == L"Hay there")
                ++(code == HCBT_CREATEWND ? instance_->created : instance_->destroyed);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static TestWindowCounter* instance_;
    HHOOK hook_;
};
TestWindowCounter* TestWindowCounter::instance_ = nullptr;

// Records the present parameters of every device the display test asks for. The system's
// d3d9.dll gives all its IDirect3D9 objects one function table, so pointing that table's
// CreateDevice entry at the recorder catches the display test's own object too; the table
// is read-only memory, and the entry is put back when the recorder goes.
class CreateDeviceRecorder {
public:
    // When no Direct3D object can be made, the recorder stays inert and Watching returns false.
    CreateDeviceRecorder() : direct3D_(CreateDirect3D9())
    {
        if (!direct3D_)
            return;
        // The real entry is kept before patching, so Record can forward to it and the destructor
        // can put it back.
        original_ = direct3D_->lpVtbl->CreateDevice;
        instance_ = this;
        Point(Record);
    }
    ~CreateDeviceRecorder()
    {
        // The entry is restored before the object is released, so objects made later call the real
        // CreateDevice.
        if (!direct3D_)
            return;
        Point(original_);
        instance_ = nullptr;
        IDirect3D9_Release(direct3D_);
    }
    CreateDeviceRecorder(const CreateDeviceRecorder&) = delete;
    CreateDeviceRecorder& operator=(const CreateDeviceRecorder&) = delete;

    // Confirms the patch took, since Point writes nothing when VirtualProtect fails.
    bool Watching() const { return direct3D_ && direct3D_->lpVtbl->CreateDevice == Record; }
    std::vector<D3DPRESENT_PARAMETERS> requests;

private:
    typedef decltype(IDirect3D9Vtbl::CreateDevice) CreateDeviceFn;

    void Point(CreateDeviceFn entry)
    {
        // The slot lies in the function table shared by all IDirect3D9 objects; the page is made
        // writable for one write and then given its old protection back.
        CreateDeviceFn* slot = &direct3D_->lpVtbl->CreateDevice;
        DWORD protection = 0;
        if (VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection)) {
            *slot = entry;
            VirtualProtect(slot, sizeof *slot, protection, &protection);
        }
    }

    static HRESULT WINAPI Record(IDirect3D9* self, UINT adapter, D3DDEVTYPE type, HWND window, DWORD flags,
                                 D3DPRESENT_PARAMETERS* present, IDirect3DDevice9** device)
    {
        // The parameters are copied before the call, so the record holds what was asked for even
        // if CreateDevice changes them or fails.
        instance_->requests.push_back(*present);
        return instance_->original_(self, adapter, type, window, flags, present, device);
    }

    // A single static, so only one recorder may be active at a time.
    static CreateDeviceRecorder* instance_;
    IDirect3D9* direct3D_;
    CreateDeviceFn original_ = nullptr;
};
CreateDeviceRecorder* CreateDeviceRecorder::instance_ = nullptr;

bool TestClassRegistered()
{
    WNDCLASSA windowClass;
    // Looks the class up under the executable's module, where the display test registers it.
    return GetClassInfoA(GetModuleHandleA(nullptr), "Hay there", &windowClass) != 0;
}

// The test defines its windows' class once and leaves no window behind.
TEST(DisplayModeTest, AWindowAsLargeAsTheDesktopFailsBeforeAnythingIsMade)
{
    // The class may already be registered by an earlier test, since registration lasts for the
    // process; only a change is checked.
    bool registeredBefore = TestClassRegistered();
    Options options;
    TestWindowCounter windows;
    // The Xvfb screen is 1280x1024: a windowed mode must be smaller in both directions.
    EXPECT_FALSE(options.TestDisplayMode(1280, 1024, 0, false));
    EXPECT_FALSE(options.TestDisplayMode(1280, 720, 0, false)) << "equal width";
    EXPECT_FALSE(options.TestDisplayMode(800, 1024, 0, false)) << "equal height";
    EXPECT_EQ(0, windows.created);
    EXPECT_EQ(registeredBefore, TestClassRegistered()) << "no class registered for a refused mode";
}

// The device is asked for the multi-sample type that the adapter's checks allow, at the
// highest quality level they give: the software renderer offers type 4 at a single level
// (quality 0) and lacks 2, 8 and 16, which are asked for as no multi-sampling.
TEST(DisplayModeTest, AnswersFromTheDevice)
{
    Options options;
    struct {
        int width;
        int height;
        int multiSampleType;
        bool fullScreen;
        bool passes;
        int askedType;
        const char* why;
    } cases[] = {
        {1280, 1024, 4, true, true, 4, "the screen's own mode with a type the renderer offers"},
        {1280, 1024, 2, true, true, 0, "a type the renderer lacks: the device is made without multi-sampling"},
        {1280, 1024, 16, true, true, 0, "likewise"},
        {1280, 1024, 0, true, true, 0, "no multi-sampling"},
        {800, 600, 4, false, true, 4, "a window smaller than the desktop"},
        {800, 600, 0, true, false, 0, "full screen at a size the screen does not offer"},
        {1920, 1200, 0, true, false, 0, "larger than the desktop: not refused early, but the device fails"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " type " +
                     std::to_string(c.multiSampleType) + (c.fullScreen ? " full screen: " : " windowed: ") + c.why);
        // A fresh recorder per case, so requests holds only this call's devices.
        CreateDeviceRecorder devices;
        ASSERT_TRUE(devices.Watching());
        EXPECT_EQ(c.passes, options.TestDisplayMode(c.width, c.height, c.multiSampleType, c.fullScreen));
        // Even a mode that fails must have asked for a device, as the 1920x1200 case shows; an
        // empty list would mean the check never reached CreateDevice.
        ASSERT_FALSE(devices.requests.empty());
        for (const D3DPRESENT_PARAMETERS& present : devices.requests) {
            // Each request, if there are several, asks for the same type at quality 0.
            EXPECT_EQ(c.askedType, static_cast<int>(present.MultiSampleType));
            EXPECT_EQ(0u, present.MultiSampleQuality);
        }
    }
}

TEST(DisplayModeTest, EveryCallMakesAndDestroysItsOwnWindow)
{
    Options options;
    TestWindowCounter windows;
    for (int call = 0; call < 4; ++call)
        EXPECT_TRUE(options.TestDisplayMode(1280, 1024, 4, true)) << "call " << call;
    // Four windows are made and destroyed although the class is registered only by the first call.
    EXPECT_EQ(4, windows.created) << "a window per call although only the first registration succeeds";
    EXPECT_EQ(4, windows.destroyed);
    EXPECT_EQ(nullptr, FindWindowA("Hay there", nullptr)) << "no test window is left";
    EXPECT_TRUE(TestClassRegistered()) << "the class stays registered";
}

// A folder of its own as the working directory, as the launcher's folder would be.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a folder named after itself.
        folder_ = FreshRunDir(L"settings-" + Widen(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        ASSERT_TRUE(SetCurrentDirectoryW(folder_.c_str()));
        // Fills every byte with 0x5A, so a field that Init or SetDefaults leaves unwritten shows
        // up as wrong text in Texts().
        std::memset(&options_, 0x5A, sizeof options_);
    }
    void TearDown() override
    {
        // Leaves the test's folder, so later tests do not start in it.
        SetCurrentDirectoryW(BuildDir().c_str());
    }

    std::wstring SettingsPath() const { return JoinPath(folder_, L"options.bin"); }
    Bytes SettingsBytes() const { return ReadBytes(SettingsPath()); }
    bool WriteSettings(const Bytes& bytes) const { return WriteBytes(SettingsPath(), bytes); }

    std::vector<std::wstring> FilesInFolder() const
    {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW entry;
        // The "*" search also yields "." and "..", which the directory check drops along with any
        // subfolder.
        HANDLE find = FindFirstFileW(JoinPath(folder_, L"*").c_str(), &entry);
        if (find == INVALID_HANDLE_VALUE)
            return names;
        do {
            if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                names.push_back(entry.cFileName);
        } while (FindNextFileW(find, &entry));
        FindClose(find);
        return names;
    }

    std::vector<std::string> Texts() const
    {
        const Options& o = options_;
        // Same order as the bytes of the settings file.
        return {o.resolution, o.fullScreen, o.multiSampleType, o.proceduralFlora, o.bloom,
                o.softFocus,  o.stencilShadows, o.enableEax, o.softwareMixing, o.language};
    }

    std::wstring folder_;
    Options options_;
};

TEST_F(SettingsFile, FirstRunChoosesSavesAndKeepsTheDefaultsElsewhere)
{
    // No options.bin exists yet, so this is a first run: Init chooses, applies the defaults
    // elsewhere and saves.
    options_.Init(GetModuleHandleW(nullptr));
    EXPECT_EQ((std::vector<std::string>{"800x600", "true", "0", "false", "false", "true", "false", "true", "false",
                                        "Default OS"}),
              Texts());
    EXPECT_EQ(kLowestTierBytes, SettingsBytes());
    EXPECT_EQ((std::vector<std::wstring>{L"options.bin"}), FilesInFolder()) << "no temporary file is left";
}

TEST_F(SettingsFile, FirstRunChoiceWritesOnlyResolutionAndMultiSampleType)
{
    // Three fields are changed after the defaults, so the check shows AutoDetect leaves them
    // alone.
    options_.SetDefaults();
    WriteOptionText(options_.fullScreen, "false");
    WriteOptionText(options_.bloom, "true");
    WriteOptionText(options_.language, "German");
    options_.AutoDetect();
    EXPECT_EQ((std::vector<std::string>{"800x600", "false", "0", "false", "true", "true", "false", "true", "false",
                                        "German"}),
              Texts());
    // AutoDetect changes the texts only; writing the file is left to Init or Save.
    EXPECT_TRUE(SettingsBytes().empty()) << "the choice itself saves nothing";
}

TEST_F(SettingsFile, LoadsWhatTheFileHolds)
{
    struct {
        Bytes file;
        std::vector<std::string> texts;
        const char* why;
    } cases[] = {
        {{0x0B, 0, 6, 1, 1, 1, 1, 0, 1, 5},
         {"1366x768", "false", "16", "true", "true", "true", "true", "false", "true", "Spanish"},
         "a full file"},
        {{0x0B, 0, 6, 1, 1, 1, 1, 0, 1, 5, 0xFF, 0xFF},
         {"1366x768", "false", "16", "true", "true", "true", "true", "false", "true", "Spanish"},
         "twelve bytes: the last two play no part"},
        {{0x0B, 0, 6},
         {"1366x768", "false", "16", "false", "false", "false", "false", "false", "false", "Default OS"},
         "a short file after a full one: the bytes it lacks are zero, not the last file's"},
        {{},
         {"800x600", "false", "0", "false", "false", "false", "false", "false", "false", "Default OS"},
         "an empty file"},
        {{12, 2, 7, 0xFF, 0, 0, 0, 0, 0, 0xFF},
         {"1024x768", "true", "2", "true", "false", "false", "false", "false", "false", "Default OS"},
         "indices outside their tables keep the defaults"},
    };
    // All cases share one options_ object and one file, so the short file after the full one shows
    // that Init does not keep the last load's values.
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteSettings(c.file));
        options_.Init(GetModuleHandleW(nullptr));
        EXPECT_EQ(c.texts, Texts()) << c.why;
        EXPECT_EQ(c.file, SettingsBytes()) << "loading writes nothing";
    }
}

TEST_F(SettingsFile, SaveWritesBackWhatLoadRead)
{
    Bytes file = {7, 0, 3, 1, 0, 1, 0, 0, 1, 4};
    ASSERT_TRUE(WriteSettings(file));
    options_.Init(GetModuleHandleW(nullptr));
    // With the file gone, Save must build the bytes from the loaded texts.
    ASSERT_TRUE(DeleteFileW(SettingsPath().c_str()));
    options_.Save();
    EXPECT_EQ(file, SettingsBytes());

    WriteOptionText(options_.resolution, "1920x1080");
    WriteOptionText(options_.fullScreen, "true");
    options_.Save();
    // 9 is the row of "1920x1080" in ResolutionNames, and "true" becomes 1.
    EXPECT_EQ((Bytes{9, 1, 3, 1, 0, 1, 0, 0, 1, 4}), SettingsBytes()) << "an existing file is replaced";
    EXPECT_EQ((std::vector<std::wstring>{L"options.bin"}), FilesInFolder()) << "no temporary file is left";
}

TEST_F(SettingsFile, AReplacedFileKeepsItsAttributes)
{
    const DWORD kWatched = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    // Hidden, system, both, then none, which checks a plain file is not given either attribute.
    for (DWORD attributes : {DWORD{FILE_ATTRIBUTE_HIDDEN}, DWORD{FILE_ATTRIBUTE_SYSTEM}, kWatched, DWORD{0}}) {
        SCOPED_TRACE(attributes);
        ASSERT_TRUE(WriteSettings(kDefaultBytes));
        if (attributes != 0) {
            ASSERT_TRUE(SetFileAttributesW(SettingsPath().c_str(), attributes));
            ASSERT_EQ(attributes, GetFileAttributesW(SettingsPath().c_str()) & kWatched)
                << "the file system keeps them";
        }
        options_.Init(GetModuleHandleW(nullptr));
        WriteOptionText(options_.resolution, "1600x1200");
        options_.Save();
        // 7 is the row of "1600x1200" in ResolutionNames.
        EXPECT_EQ((Bytes{7, 1, 1, 0, 0, 1, 0, 1, 0, 0}), SettingsBytes()) << "replaced";
        EXPECT_EQ(attributes, GetFileAttributesW(SettingsPath().c_str()) & kWatched);
        EXPECT_EQ((std::vector<std::wstring>{L"options.bin"}), FilesInFolder()) << "no temporary file is left";
        // A hidden file cannot be opened for writing by its name alone.
        SetFileAttributesW(SettingsPath().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST_F(SettingsFile, ASaveThatCannotWriteKeepsTheOldFile)
{
    ASSERT_TRUE(WriteSettings(kDefaultBytes));
    // A read-only file makes the replacing write fail.
    ASSERT_TRUE(SetFileAttributesW(SettingsPath().c_str(), FILE_ATTRIBUTE_READONLY));
    options_.Init(GetModuleHandleW(nullptr));
    WriteOptionText(options_.resolution, "1600x1200");
    options_.Save();
    EXPECT_EQ(kDefaultBytes, SettingsBytes()) << "neither replaced nor cut short";
    EXPECT_EQ((std::vector<std::wstring>{L"options.bin"}), FilesInFolder()) << "no temporary file is left";
    // g_optionsFileRecord is filled before the write is tried, so it holds the new row 7 though
    // the file keeps the old bytes.
    EXPECT_EQ(7, g_optionsFileRecord.resolutionIndex) << "the record is encoded all the same";
    // Drops the read-only attribute again once the check is done.
    SetFileAttributesW(SettingsPath().c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
