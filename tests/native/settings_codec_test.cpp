/*
 * Checks the 10-byte settings-file record and its conversion to and from the text fields of
 * Options. Decoding starts from SetDefaults and replaces each field from the record. An index byte
 * picks a row of a value table, an index outside its table keeps the default, and any non-zero
 * switch byte gives "true". Encoding stores each text's row index, 1 only for the exact "true",
 * and the default row for a text no table holds, so files of valid rows and 0/1 switches read back
 * byte for byte.
 */
#include "options/settings_codec.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "options/options.h"

namespace {

using Bytes = std::array<uint8_t, 10>;

// Copies the raw bytes over the record, which only works if the record's layout is exactly the
// file's 10 bytes, as RecordIsTheFileByteForByte checks.
OptionsFileRecord RecordOf(const Bytes& bytes)
{
    OptionsFileRecord record;
    std::memcpy(&record, bytes.data(), sizeof record);
    return record;
}

Bytes BytesOf(const OptionsFileRecord& record)
{
    Bytes bytes;
    std::memcpy(bytes.data(), &record, sizeof record);
    return bytes;
}

// What Load does with the file's bytes: the defaults first, then the decode.
Options Decoded(const Bytes& bytes)
{
    // The 0x5A fill followed by SetDefaults means the decode starts from the defaults, never from
    // leftover bytes.
    Options options;
    std::memset(&options, 0x5A, sizeof options);
    options.SetDefaults();
    DecodeOptionsFileRecord(RecordOf(bytes), options);
    return options;
}

// Lists the ten texts in the order of the file's bytes, so each case's expected texts line up with
// its bytes.
std::vector<std::string> Texts(const Options& o)
{
    return {o.resolution, o.fullScreen, o.multiSampleType, o.proceduralFlora, o.bloom,
            o.softFocus,  o.stencilShadows, o.enableEax, o.softwareMixing, o.language};
}

TEST(SettingsFile, RecordIsTheFileByteForByte)
{
    EXPECT_EQ(10u, sizeof(OptionsFileRecord));
    OptionsFileRecord record = RecordOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(0, record.resolutionIndex);
    EXPECT_EQ(1, record.fullScreen);
    EXPECT_EQ(2, record.multiSampleIndex);
    EXPECT_EQ(5, record.softFocus);
    EXPECT_EQ(8, record.softwareMixing);
    EXPECT_EQ(9, record.languageIndex);
}

TEST(SettingsFile, DecodesFilesIntoTexts)
{
    struct {
        Bytes bytes;
        std::vector<std::string> texts;
        const char* why;
    } cases[] = {
        {{1, 1, 1, 0, 0, 1, 0, 1, 0, 0},
         {"1024x768", "true", "2", "false", "false", "true", "false", "true", "false", "Default OS"},
         "the defaults' bytes"},
        {{0x0B, 0, 6, 1, 1, 1, 1, 0, 1, 5},
         {"1366x768", "false", "16", "true", "true", "true", "true", "false", "true", "Spanish"},
         "the last row of every table"},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {"800x600", "false", "0", "false", "false", "false", "false", "false", "false", "Default OS"},
         "an empty file reads as zeros, which are not the defaults"},
        {{1, 2, 1, 0xFF, 0x80, 2, 0, 0xFF, 0, 1},
         {"1024x768", "true", "2", "true", "true", "true", "false", "true", "false", "English"},
         "any non-zero switch byte is true"},
        {{12, 1, 7, 0, 0, 0, 0, 0, 0, 6},
         {"1024x768", "true", "2", "false", "false", "false", "false", "false", "false", "Default OS"},
         "indices just past their tables keep the defaults"},
        {{0xFF, 1, 0xFF, 0, 0, 0, 0, 0, 0, 0xFF},
         {"1024x768", "true", "2", "false", "false", "false", "false", "false", "false", "Default OS"},
         "negative indices keep the defaults"},
        {{0x80, 1, 0x7F, 0, 0, 0, 0, 0, 0, 0x80},
         {"1024x768", "true", "2", "false", "false", "false", "false", "false", "false", "Default OS"},
         "the extremes of a signed byte keep the defaults"},
    };
    // Index bytes are signed, so 0xFF reads as -1 and 0x80 as -128. Both are refused, as are 12, 7
    // and 6, each one past the last row of its table. All-zero bytes pick row 0 and false for
    // every switch, which differs from the defaults.
    for (const auto& c : cases)
        EXPECT_EQ(c.texts, Texts(Decoded(c.bytes))) << c.why;
}

TEST(SettingsFile, SavedBytesReadBackUnchanged)
{
    Bytes files[] = {
        {1, 1, 1, 0, 0, 1, 0, 1, 0, 0},
        {0x0B, 0, 6, 1, 1, 1, 1, 0, 1, 5},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {7, 1, 3, 0, 1, 0, 1, 0, 1, 4},
    };
    for (const Bytes& file : files) {
        // These files hold only valid rows and switch bytes of 0 or 1. A switch byte such as 0xFF
        // would be saved back as 1.
        OptionsFileRecord saved = {};
        EncodeOptionsFileRecord(Decoded(file), saved);
        EXPECT_EQ(file, BytesOf(saved));
    }
}

TEST(SettingsFile, EncodesTrueAsOneAndOnlyExactTrue)
{
    Options options;
    options.SetDefaults();
    // "TRUE" and "True" are not the exact switch text, so they encode as 0. softFocus keeps its
    // default "true" and encodes as 1.
    WriteOptionText(options.fullScreen, "TRUE");
    WriteOptionText(options.bloom, "true");
    WriteOptionText(options.enableEax, "True");
    OptionsFileRecord record = {};
    EncodeOptionsFileRecord(options, record);
    EXPECT_EQ(0, record.fullScreen);
    EXPECT_EQ(1, record.bloom);
    EXPECT_EQ(0, record.enableEax);
    EXPECT_EQ(1, record.softFocus);
}

TEST(SettingsFile, TextsOutsideTheTablesAreSavedAsTheDefaultRows)
{
    Options options;
    options.SetDefaults();
    // None of these texts is in its table, since matching is exact and "german" misses "German".
    // Each one is saved as the default's row.
    WriteOptionText(options.resolution, "640x480");
    WriteOptionText(options.multiSampleType, "5");
    WriteOptionText(options.language, "german");
    OptionsFileRecord record = {};
    EncodeOptionsFileRecord(options, record);
    EXPECT_EQ(1, record.resolutionIndex) << "1024x768";
    EXPECT_EQ(1, record.multiSampleIndex) << "2";
    EXPECT_EQ(0, record.languageIndex) << "Default OS";
}

}  // namespace
