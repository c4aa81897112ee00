#pragma once

// The first-run choice of resolution and multi-sample type, without the platform: the
// desktop's shape picks a set of resolutions, the graphics chip a performance tier, and
// a display test supplied by the caller proves each mode, stepping down a tier at a time.

#include <cstdint>

#include "options/value_tables.h"

// Performance tiers: 0 for the most capable chips and the most demanding mode, 3 for the
// least; the lowest tier's mode is taken even when its test fails.
constexpr int kTopTier = 0;
constexpr int kLowestTier = 3;
constexpr int kTierCount = 4;

// Rows of kResolutions for one desktop shape, indexed by tier.
struct AspectPresets {
    int32_t resolutionIndex[kTierCount];
};

// The desktop shapes, in this order: 4:3, 16:10, 16:9, 5:4.
constexpr int kAspectPresetCount = 4;
extern const AspectPresets kAspectPresets[kAspectPresetCount];

// Rows of kMultiSampleTypes, indexed by tier.
extern const int32_t kMultiSampleIndexByTier[kTierCount];

// The presets for a desktop whose rectangle starts at 0,0 and ends at right, bottom.
const AspectPresets* AspectPresetsForDesktop(int32_t right, int32_t bottom);

// The chip's score by its vendor's table (0.0 for a device id the table lacks) and the
// tier it earns; a vendor other than NVIDIA and ATI gets the lowest tier.
float GpuScore(uint32_t vendorId, uint32_t deviceId);
int TierForScore(float score);
int TierForAdapter(uint32_t vendorId, uint32_t deviceId);

// Proves a full-screen or windowed mode; true when a device can be made for it.
typedef bool (*DisplayModeTestFunction)(void* context, int width, int height, int multiSampleType,
                                        bool fullScreen);

struct FirstRunMode {
    const ResolutionEntry* resolution;
    const MultiSampleEntry* multiSampleType;
};

// Tests the mode of startTier full screen, and of each lower tier in turn while the test
// fails; the lowest tier's mode is the answer whatever its test says. At most four tests.
FirstRunMode ChooseFirstRunMode(const AspectPresets& presets, int startTier, DisplayModeTestFunction test,
                                void* context);
