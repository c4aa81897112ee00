/*
 * Converts between the options record's ten texts and the settings file's ten bytes by looking
 * each value up in its table. Decoding writes only what the bytes validly name, so it relies on
 * the record already holding its defaults. Encoding looks up each table-valued text by name and
 * falls back to that field's default row. Both directions pass through the shared
 * g_optionsFileRecord, which Load decodes and Save encodes.
 */
#include "options/settings_codec.h"

#include "options/options.h"
#include "options/value_tables.h"

// Starts all zero; on a first run Save fills it before Load decodes it, so decoding sees the
// settings just chosen.
OptionsFileRecord g_optionsFileRecord = {};

// Rows of the defaults that Options::SetDefaults writes.
static constexpr int8_t kDefaultResolutionRow = 1;   // "1024x768"
static constexpr int8_t kDefaultMultiSampleRow = 1;  // "2"
static constexpr int8_t kDefaultLanguageRow = 0;     // "Default OS"

template <typename Row>
static void DecodeRow(char (&field)[kOptionsFieldSize], const Row* table, int32_t rowCount, int8_t index)
{
    // A negative byte such as -1, or one at or past rowCount, leaves the field untouched.
    if (index >= 0 && index < rowCount)
        WriteOptionText(field, table[index].name);
}

static void DecodeSwitch(char (&field)[kOptionsFieldSize], uint8_t value)
{
    // Any nonzero byte reads as on, so 2 decodes to "true" and is saved again as 1.
    WriteOptionText(field, SwitchText(value != 0));
}

void DecodeOptionsFileRecord(const OptionsFileRecord& record, Options& options)
{
    DecodeRow(options.resolution, kResolutions, kResolutionCount, record.resolutionIndex);
    DecodeRow(options.multiSampleType, kMultiSampleTypes, kMultiSampleTypeCount, record.multiSampleIndex);
    DecodeRow(options.language, kLanguages, kLanguageCount, record.languageIndex);
    DecodeSwitch(options.fullScreen, record.fullScreen);
    DecodeSwitch(options.proceduralFlora, record.proceduralFlora);
    DecodeSwitch(options.bloom, record.bloom);
    DecodeSwitch(options.softFocus, record.softFocus);
    DecodeSwitch(options.stencilShadows, record.stencilShadows);
    DecodeSwitch(options.enableEax, record.enableEax);
    DecodeSwitch(options.softwareMixing, record.softwareMixing);
}

// Narrows a found row to a byte; -1, meaning the name was not found, takes the fallback row.
static int8_t RowOr(int32_t row, int8_t fallback)
{
    return row >= 0 ? static_cast<int8_t>(row) : fallback;
}

static uint8_t EncodeSwitch(const char (&field)[kOptionsFieldSize])
{
    return IsSwitchOn(field) ? 1 : 0;
}

void EncodeOptionsFileRecord(const Options& options, OptionsFileRecord& record)
{
    record.resolutionIndex = RowOr(FindNameInTripleTable(kResolutions, kResolutionCount, options.resolution),
                                   kDefaultResolutionRow);
    record.multiSampleIndex = RowOr(
        FindNameInPairTable(kMultiSampleTypes, kMultiSampleTypeCount, options.multiSampleType),
        kDefaultMultiSampleRow);
    record.languageIndex = RowOr(FindNameInPairTable(kLanguages, kLanguageCount, options.language),
                                 kDefaultLanguageRow);
    record.fullScreen = EncodeSwitch(options.fullScreen);
    record.proceduralFlora = EncodeSwitch(options.proceduralFlora);
    record.bloom = EncodeSwitch(options.bloom);
    record.softFocus = EncodeSwitch(options.softFocus);
    record.stencilShadows = EncodeSwitch(options.stencilShadows);
    record.enableEax = EncodeSwitch(options.enableEax);
    record.softwareMixing = EncodeSwitch(options.softwareMixing);
}
