#include "options/first_run_choice.h"

#include "options/gpu_scores.h"

const AspectPresets kAspectPresets[kAspectPresetCount] = {
    {{5, 5, 1, 0}},   // 4:3: 1280x960, 1280x960, 1024x768, 800x600
    {{8, 8, 2, 0}},   // 16:10: 1680x1050, 1680x1050, 1152x720, 800x600
    {{11, 4, 4, 0}},  // 16:9: 1366x768, 1280x720, 1280x720, 800x600
    {{6, 6, 1, 0}},   // 5:4: 1280x1024, 1280x1024, 1024x768, 800x600
};

const int32_t kMultiSampleIndexByTier[kTierCount] = {3, 1, 0, 0};  // "4", "2", "0", "0"

static const AspectPresets& kFourByThree = kAspectPresets[0];
static const AspectPresets& kSixteenByTen = kAspectPresets[1];
static const AspectPresets& kSixteenByNine = kAspectPresets[2];
static const AspectPresets& kFiveByFour = kAspectPresets[3];

const AspectPresets* AspectPresetsForDesktop(int32_t right, int32_t bottom)
{
    if (right <= 0)
        return &kFourByThree;
    // The single-precision addend and thresholds are what put the common desktops in
    // their place: 1280x1024 (exactly 0.8, just below 0.8f) counts as 5:4 and 1366x768
    // (0.5622) as 16:9.
    double ratio = static_cast<double>(bottom) / static_cast<double>(right) + static_cast<double>(0.001f);
    if (ratio >= static_cast<double>(0.8f))
        return &kFiveByFour;
    float shape = static_cast<float>(ratio);
    if (shape >= 0.75f)
        return &kFourByThree;
    if (shape >= 0.625f)
        return &kSixteenByTen;
    if (shape >= 0.5625f)
        return &kSixteenByNine;
    return &kFourByThree;  // wider than 16:9
}

// Every row is walked: a device id that stands in several rows scores by the last.
static float LastScoreOf(const GpuScoreEntry* table, int32_t rowCount, uint32_t deviceId)
{
    float score = 0.0f;
    for (int32_t row = 0; row < rowCount; ++row) {
        if (table[row].deviceId == deviceId)
            score = table[row].score;
    }
    return score;
}

float GpuScore(uint32_t vendorId, uint32_t deviceId)
{
    if (vendorId == kNvidiaVendorId)
        return LastScoreOf(kNvidiaGpuScores, kNvidiaGpuScoreCount, deviceId);
    if (vendorId == kAtiVendorId)
        return LastScoreOf(kAtiGpuScores, kAtiGpuScoreCount, deviceId);
    return 0.0f;
}

int TierForScore(float score)
{
    if (score >= 9.0f)
        return 0;
    if (score >= 7.0f)
        return 1;
    if (score >= 4.0f)
        return 2;
    return kLowestTier;
}

int TierForAdapter(uint32_t vendorId, uint32_t deviceId)
{
    if (vendorId != kNvidiaVendorId && vendorId != kAtiVendorId)
        return kLowestTier;
    return TierForScore(GpuScore(vendorId, deviceId));
}

FirstRunMode ChooseFirstRunMode(const AspectPresets& presets, int startTier, DisplayModeTestFunction test,
                                void* context)
{
    int tier = (startTier >= kTopTier && startTier <= kLowestTier) ? startTier : kLowestTier;
    for (;;) {
        FirstRunMode mode = {&kResolutions[presets.resolutionIndex[tier]],
                             &kMultiSampleTypes[kMultiSampleIndexByTier[tier]]};
        bool passed = test(context, mode.resolution->width, mode.resolution->height,
                           mode.multiSampleType->value, true);
        if (passed || tier == kLowestTier)
            return mode;
        ++tier;
    }
}
