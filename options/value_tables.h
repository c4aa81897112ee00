#pragma once

// The values the settings may hold for the screen resolution, the multi-sample type and
// the language. A row's index is what the settings file stores and the options dialog's
// list position, so the row order is part of the file format: never sort or reorder.

#include <cstdint>

struct ResolutionEntry {
    int32_t width;
    int32_t height;
    const char* name;  // "<width>x<height>"
};

struct MultiSampleEntry {
    int32_t value;  // the Direct3D 9 multi-sample type: 0 for none, else the sample count
    const char* name;
};

struct LanguageEntry {
    int32_t id;  // equal to the row index
    const char* name;
};

constexpr int32_t kResolutionCount = 12;
constexpr int32_t kMultiSampleTypeCount = 7;
constexpr int32_t kLanguageCount = 6;

extern const ResolutionEntry kResolutions[kResolutionCount];
extern const MultiSampleEntry kMultiSampleTypes[kMultiSampleTypeCount];
extern const LanguageEntry kLanguages[kLanguageCount];

// Index of the first row whose name is exactly key (case and every byte count), or -1
// when no row is or rowCount is not positive.
int32_t FindNameInTripleTable(const ResolutionEntry* table, int32_t rowCount, const char* key);
int32_t FindNameInPairTable(const MultiSampleEntry* table, int32_t rowCount, const char* key);
int32_t FindNameInPairTable(const LanguageEntry* table, int32_t rowCount, const char* key);
