// Tarnwick.exe started as a player starts it the first time, without options.bin, on the
// 1280x1024 Xvfb screen (a 5:4 desktop), with Wine reporting a chosen graphics chip. The
// choice depends on what the software renderer really offers: multi-sample type 4 but
// not 2, and full screen only at the screen's own size unless Wine's virtual desktop is
// on, which offers the smaller modes too.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/wine/harness/harness.h"

using namespace harness;

namespace {

using Bytes = std::vector<uint8_t>;

constexpr DWORD kSettingsTimeoutMs = 60000;

// The settings file of a first run: the chosen resolution and multi-sample rows, the
// defaults elsewhere.
Bytes FirstRunBytes(uint8_t resolutionRow, uint8_t multiSampleRow)
{
    return {resolutionRow, 1, multiSampleRow, 0, 0, 1, 0, 1, 0, 0};
}

const uint8_t k800x600 = 0, k1024x768 = 1, k1280x1024 = 6;
const uint8_t kNoMultiSampling = 0, kTwoSamples = 1, kFourSamples = 3;

// Wine reports this chip to Direct3D 9; it takes only pairs from its own list of chips.
class ReportedChip {
public:
    ReportedChip(DWORD vendorId, DWORD deviceId)
        : vendor_(HKEY_CURRENT_USER, kKey, L"VideoPciVendorID", vendorId),
          device_(HKEY_CURRENT_USER, kKey, L"VideoPciDeviceID", deviceId)
    {
    }

private:
    static constexpr const wchar_t* kKey = L"Software\\Wine\\Direct3D";
    ScopedRegistryValue vendor_;
    ScopedRegistryValue device_;
};

// Wine's virtual desktop at the screen's size, which offers the smaller full-screen
// modes; a process started on it (by name) gets it.
class VirtualDesktop {
public:
    VirtualDesktop() : size_(HKEY_CURRENT_USER, L"Software\\Wine\\Explorer\\Desktops", kName, L"1280x1024") {}
    static constexpr const wchar_t* kName = L"TarnwickFirstRun";

private:
    ScopedRegistryValue size_;
};

// Starts the launcher in a fresh folder and returns the settings file it wrote at start.
Bytes FirstRunSettings(const std::wstring& caseName, const std::wstring& desktop)
{
    GameFolder game(caseName);
    Process launcher = Process::Start(game.Launcher(), L"", game.path, {}, desktop);
    EXPECT_TRUE(launcher.Started());
    DWORD start = GetTickCount();
    Bytes settings = game.ReadOptions();
    while (settings.size() < 10 && GetTickCount() - start < kSettingsTimeoutMs) {
        Sleep(50);
        settings = game.ReadOptions();
    }
    // The file takes its place whole, once written; the rest of the start (the splash,
    // which waits for the player) plays no part here.
    launcher.Kill();
    return settings;
}

struct ChipCase {
    const wchar_t* name;
    DWORD vendorId;
    DWORD deviceId;
    bool virtualDesktop;
    Bytes settings;
    const char* why;
};

class FirstRun : public ::testing::TestWithParam<ChipCase> {};

TEST_P(FirstRun, ChoosesTheModeTheChipAndTheScreenAllow)
{
    const ChipCase& c = GetParam();
    std::unique_ptr<ReportedChip> chip;
    if (c.vendorId != 0)
        chip = std::make_unique<ReportedChip>(c.vendorId, c.deviceId);
    std::unique_ptr<VirtualDesktop> desktop;
    if (c.virtualDesktop)
        desktop = std::make_unique<VirtualDesktop>();

    EXPECT_EQ(c.settings, FirstRunSettings(std::wstring(L"first-run-") + c.name,
                                           c.virtualDesktop ? VirtualDesktop::kName : L""))
        << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Chips, FirstRun,
    ::testing::Values(
        ChipCase{L"nvidia-tier0", 0x10DE, 0x0402, false, FirstRunBytes(k1280x1024, kFourSamples),
                 "GeForce 8600 GT scores 10: the 5:4 top mode passes at once"},
        ChipCase{L"nvidia-tier1", 0x10DE, 0x0092, false, FirstRunBytes(k1280x1024, kTwoSamples),
                 "GeForce 7800 GT scores 8: type 2 is missing, but a device without it passes"},
        ChipCase{L"nvidia-tier2", 0x10DE, 0x0140, false, FirstRunBytes(k800x600, kNoMultiSampling),
                 "GeForce 6600 GT scores 4: 1024x768 full screen fails, so the lowest mode is taken"},
        ChipCase{L"ati-tier2", 0x1002, 0x71C2, false, FirstRunBytes(k800x600, kNoMultiSampling),
                 "Radeon X1600 PRO scores 6: 1024x768 full screen fails, so the lowest mode is taken"},
        ChipCase{L"ati-tier2-virtual-desktop", 0x1002, 0x71C2, true, FirstRunBytes(k1024x768, kNoMultiSampling),
                 "Radeon X1600 PRO on the virtual desktop: 1024x768 full screen passes"},
        ChipCase{L"ati-tier3", 0x1002, 0x4144, true, FirstRunBytes(k800x600, kNoMultiSampling),
                 "Radeon 9500 scores 2: the lowest mode, which passes on the virtual desktop"},
        ChipCase{L"intel", 0x8086, 0x0166, false, FirstRunBytes(k800x600, kNoMultiSampling),
                 "a chip of another vendor: 800x600 is taken although its test fails"},
        ChipCase{L"wine-default", 0, 0, false, FirstRunBytes(k800x600, kNoMultiSampling),
                 "Wine's own default chip, which no table holds"}),
    [](const ::testing::TestParamInfo<ChipCase>& info) {
        std::string name = Narrow(info.param.name);
        for (char& ch : name) {
            if (ch == '-')
                ch = '_';
        }
        return name;
    });

}  // namespace
