/*
 * Tests how the first-run display mode is chosen. AspectPresetsForDesktop picks a row of presets
 * from the desktop's shape, and TierForAdapter turns a vendor and device id into a tier through
 * the GPU score tables. ChooseFirstRunMode then tests the preset mode for that tier and each lower
 * tier until one passes, keeping the lowest mode if none passes. Each tier gives a resolution from
 * the chosen row and a multisample type from one list that every row shares. A scripted display
 * test records each call, so the tests see the order in which modes were tried.
 */
#include "options/first_run_choice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "options/gpu_scores.h"

namespace {

// The four rows of kAspectPresets, in the order that the tests index them.
const AspectPresets* const kFourByThree = &kAspectPresets[0];
const AspectPresets* const kSixteenByTen = &kAspectPresets[1];
const AspectPresets* const kSixteenByNine = &kAspectPresets[2];
const AspectPresets* const kFiveByFour = &kAspectPresets[3];

TEST(DesktopShape, CommonDesktopsGetTheirPresets)
{
    struct {
        int width;
        int height;
        const AspectPresets* presets;
        const char* why;
    } cases[] = {
        {1024, 768, kFourByThree, ""},
        {1152, 864, kFourByThree, ""},
        {1600, 1200, kFourByThree, ""},
        {1280, 1024, kFiveByFour, "exactly 0.8, below 0.8f without the addend"},
        {1280, 800, kSixteenByTen, "exactly 0.625"},
        {1440, 900, kSixteenByTen, ""},
        {1680, 1050, kSixteenByTen, ""},
        {1920, 1200, kSixteenByTen, ""},
        {1366, 768, kSixteenByNine, "0.5622, below 0.5625 without the addend"},
        {1280, 768, kSixteenByNine, "0.6"},
        {1280, 720, kSixteenByNine, ""},
        {1600, 900, kSixteenByNine, ""},
        {1920, 1080, kSixteenByNine, ""},
        {2560, 1080, kFourByThree, "wider than 16:9"},
        {1024, 1280, kFiveByFour, "portrait"},
    };
    // The notes name borders, such as 1280x1024 at exactly 0.8 and 1366x768 at 0.5622, which, as
    // the notes say, would fall the wrong way without an addend. Shapes wider than 16:9 fall back
    // to 4:3, and portrait shapes go to 5:4.
    for (const auto& c : cases)
        EXPECT_EQ(c.presets, AspectPresetsForDesktop(c.width, c.height)) << c.width << "x" << c.height << " " << c.why;
}

// Each row lists its resolutions from the best tier down, and tier 3 is always 800x600. The
// multisample list is 4, 2, 0, 0 for every row.
TEST(DesktopShape, PresetsAreRowsOfTheResolutionTable)
{
    struct {
        const AspectPresets* presets;
        const char* names[kTierCount];
    } cases[] = {
        {kFourByThree, {"1280x960", "1280x960", "1024x768", "800x600"}},
        {kSixteenByTen, {"1680x1050", "1680x1050", "1152x720", "800x600"}},
        {kSixteenByNine, {"1366x768", "1280x720", "1280x720", "800x600"}},
        {kFiveByFour, {"1280x1024", "1280x1024", "1024x768", "800x600"}},
    };
    for (const auto& c : cases) {
        for (int tier = 0; tier < kTierCount; ++tier)
            EXPECT_STREQ(c.names[tier], kResolutions[c.presets->resolutionIndex[tier]].name) << "tier " << tier;
    }
    const char* sampleTypes[kTierCount] = {"4", "2", "0", "0"};
    for (int tier = 0; tier < kTierCount; ++tier)
        EXPECT_STREQ(sampleTypes[tier], kMultiSampleTypes[kMultiSampleIndexByTier[tier]].name);
}

// A zero width gives the 4:3 row and does not divide by zero.
TEST(DesktopShape, ADesktopWithoutWidthIsNotDividedBy)
{
    EXPECT_EQ(kFourByThree, AspectPresetsForDesktop(0, 0));
    EXPECT_EQ(kFourByThree, AspectPresetsForDesktop(0, 768));
}

// The scores are whole numbers, and each chip note ends with one: 9 and 10 give tier 0, 7 and 8
// tier 1, 4 to 6 tier 2, and 0 to 3 tier 3. An id not in a table, or a vendor other than NVIDIA
// and ATI, gives tier 3.
TEST(GpuTier, ChipsEarnTheirTiers)
{
    struct {
        uint32_t vendor;
        uint32_t device;
        int tier;
        const char* chip;
    } cases[] = {
        {kNvidiaVendorId, 0x0290, 0, "GeForce 7900 GTX, 9"},
        {kNvidiaVendorId, 0x0402, 0, "GeForce 8600 GT, 10"},
        {kNvidiaVendorId, 0x0091, 1, "GeForce 7800 GTX, 8"},
        {kNvidiaVendorId, 0x0404, 1, "GeForce 8400 GS, 7"},
        {kNvidiaVendorId, 0x0140, 2, "GeForce 6600 GT, 4"},
        {kNvidiaVendorId, 0x0322, 3, "GeForce FX 5200, 0"},
        {kNvidiaVendorId, 0x017A, 3, "Quadro NVS: its later row's 0, not its first row's 2"},
        {kNvidiaVendorId, 0x06CD, 3, "not in the table"},
        {kAtiVendorId, 0x7249, 0, "Radeon X1900, 9"},
        {kAtiVendorId, 0x7100, 1, "Radeon X1800 XT, 8"},
        {kAtiVendorId, 0x71C2, 2, "Radeon X1600 PRO, 6"},
        {kAtiVendorId, 0x4E4A, 3, "Radeon 9800 XT, 3"},
        {kAtiVendorId, 0x0290, 3, "an NVIDIA id under the ATI vendor"},
        {0x8086, 0x0166, 3, "Intel"},
        {0x8086, 0x0290, 3, "another vendor, whatever its device id"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.tier, TierForAdapter(c.vendor, c.device)) << c.chip;
}

TEST(GpuTier, ThresholdsAreInclusive)
{
    struct {
        float score;
        int tier;
    } cases[] = {{10.0f, 0}, {9.0f, 0}, {8.999f, 1}, {7.0f, 1}, {6.0f, 2}, {4.0f, 2}, {3.999f, 3}, {0.0f, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(c.tier, TierForScore(c.score)) << c.score;
}

// Checks that every row has a name and a whole score from 0 to 10. It also checks the number of
// distinct ids, the first and last rows, and exactly which ids repeat with a different score.
void ExpectScoreTable(const GpuScoreEntry* table, int rows, int distinctIds, const GpuScoreEntry& first,
                      const GpuScoreEntry& last, std::set<uint32_t> disagreeing)
{
    std::set<uint32_t> ids;
    std::set<uint32_t> foundDisagreeing;
    for (int row = 0; row < rows; ++row) {
        ids.insert(table[row].deviceId);
        EXPECT_NE(nullptr, table[row].name);
        EXPECT_TRUE(table[row].score >= 0.0f && table[row].score <= 10.0f) << "row " << row;
        EXPECT_EQ(std::floor(table[row].score), table[row].score) << "row " << row << " is a whole number";
        for (int other = 0; other < row; ++other) {
            if (table[other].deviceId == table[row].deviceId && table[other].score != table[row].score)
                foundDisagreeing.insert(table[row].deviceId);
        }
    }
    EXPECT_EQ(distinctIds, static_cast<int>(ids.size()));
    EXPECT_EQ(first.deviceId, table[0].deviceId);
    EXPECT_STREQ(first.name, table[0].name);
    EXPECT_EQ(first.score, table[0].score);
    EXPECT_EQ(last.deviceId, table[rows - 1].deviceId);
    EXPECT_STREQ(last.name, table[rows - 1].name);
    EXPECT_EQ(last.score, table[rows - 1].score);
    EXPECT_EQ(disagreeing, foundDisagreeing);
}

TEST(GpuScores, TablesHoldTheirRows)
{
    static_assert(sizeof kNvidiaGpuScores / sizeof kNvidiaGpuScores[0] == 152, "NVIDIA rows");
    static_assert(sizeof kAtiGpuScores / sizeof kAtiGpuScores[0] == 327, "ATI rows");
    // NVIDIA's 152 rows hold 141 ids, and only 0x017A repeats with another score. ATI's 327 rows
    // hold 324 ids, and its repeated ids keep the same score.
    ExpectScoreTable(kNvidiaGpuScores, kNvidiaGpuScoreCount, 141, {0x014F, "GeForce 6200", 2.0f},
                     {0x0423, "NVIDIA GeForce 8300 GS", 6.0f}, {0x017A});
    ExpectScoreTable(kAtiGpuScores, kAtiGpuScoreCount, 324, {0x515E, "ATI ES1000", 0.0f},
                     {0x5D72, "ATI Radeon X850 XT Secondary", 7.0f}, {});
}

TEST(GpuScores, TheLastRowOfAnIdCounts)
{
    // 0x017A has rows scoring 2 and 0, and the lookup returns the later row's 0.
    EXPECT_EQ(0.0f, GpuScore(kNvidiaVendorId, 0x017A));
    EXPECT_EQ(9.0f, GpuScore(kNvidiaVendorId, 0x0290));
    EXPECT_EQ(3.0f, GpuScore(kAtiVendorId, 0x4E4A));
    EXPECT_EQ(0.0f, GpuScore(kNvidiaVendorId, 0xFFFF)) << "no row";
}

// A display test that answers from a script and records what it was asked.
struct ScriptedTest {
    struct Call {
        int width;
        int height;
        int multiSampleType;
        bool fullScreen;
    };
    std::vector<bool> answers;  // one per call; false once they run out
    std::vector<Call> calls;

    // The context is the ScriptedTest itself. The answer is the entry at the position of this
    // call.
    static bool Run(void* context, int width, int height, int multiSampleType, bool fullScreen)
    {
        auto* self = static_cast<ScriptedTest*>(context);
        self->calls.push_back({width, height, multiSampleType, fullScreen});
        size_t call = self->calls.size() - 1;
        return call < self->answers.size() && self->answers[call];
    }
};

// Names a mode as resolution/samples, the same form used for the tested modes in the cases.
std::string Describe(const FirstRunMode& mode)
{
    return std::string(mode.resolution->name) + "/" + mode.multiSampleType->name;
}

// For 5:4 at tier 0 with every test failing, the modes tried are 1280x1024/4, 1280x1024/2 and
// 1024x768/0, and the walk ends on 800x600/0 anyway. At tier 3 that lowest mode is kept whether
// its single test passes or not.
TEST(FirstRunMode, StepsDownWhileTheTestFails)
{
    struct {
        const AspectPresets* presets;
        int tier;
        std::vector<bool> answers;
        const char* chosen;
        std::vector<std::string> tested;
    } cases[] = {
        {kFiveByFour, 0, {true}, "1280x1024/4", {"1280x1024/4"}},
        {kFiveByFour, 0, {false, true}, "1280x1024/2", {"1280x1024/4", "1280x1024/2"}},
        {kFiveByFour, 0, {false, false, false, false}, "800x600/0",
         {"1280x1024/4", "1280x1024/2", "1024x768/0", "800x600/0"}},
        {kSixteenByNine, 0, {false, true}, "1280x720/2", {"1366x768/4", "1280x720/2"}},
        {kSixteenByTen, 1, {false, true}, "1152x720/0", {"1680x1050/2", "1152x720/0"}},
        {kFourByThree, 2, {true}, "1024x768/0", {"1024x768/0"}},
        {kFourByThree, 3, {false}, "800x600/0", {"800x600/0"}},
        {kFourByThree, 3, {true}, "800x600/0", {"800x600/0"}},
    };
    for (const auto& c : cases) {
        ScriptedTest test;
        test.answers = c.answers;
        FirstRunMode mode = ChooseFirstRunMode(*c.presets, c.tier, ScriptedTest::Run, &test);
        EXPECT_EQ(c.chosen, Describe(mode)) << "tier " << c.tier;
        std::vector<std::string> tested;
        for (const auto& call : test.calls) {
            tested.push_back(std::to_string(call.width) + "x" + std::to_string(call.height) + "/" +
                             std::to_string(call.multiSampleType));
            EXPECT_TRUE(call.fullScreen) << "the first-run choice tests full screen only";
        }
        EXPECT_EQ(c.tested, tested) << "tier " << c.tier;
    }
}

TEST(FirstRunMode, AnOtherVendorsChipGetsOneTestOfTheLowestMode)
{
    ScriptedTest test;
    test.answers = {false};
    // An Intel chip gets tier 3, so on a 16:9 desktop only 800x600 without samples is tried, and
    // it is kept although it fails.
    FirstRunMode mode = ChooseFirstRunMode(*AspectPresetsForDesktop(1920, 1080), TierForAdapter(0x8086, 0x0166),
                                           ScriptedTest::Run, &test);
    ASSERT_EQ(1u, test.calls.size());
    EXPECT_EQ(800, test.calls[0].width);
    EXPECT_EQ(600, test.calls[0].height);
    EXPECT_EQ(0, test.calls[0].multiSampleType);
    EXPECT_EQ("800x600/0", Describe(mode));
}

TEST(FirstRunMode, ATopChipOnA16By9DesktopTriesTheWideModeFirst)
{
    ScriptedTest test;
    test.answers = {true};
    FirstRunMode mode = ChooseFirstRunMode(*AspectPresetsForDesktop(1920, 1080),
                                           TierForAdapter(kNvidiaVendorId, 0x0290), ScriptedTest::Run, &test);
    // Tier 0 on 16:9 begins at the 1366x768 preset with four samples, not at the desktop's own
    // size.
    EXPECT_EQ("1366x768/4", Describe(mode)) << "even on a 1920x1080 desktop";
}

}  // namespace
