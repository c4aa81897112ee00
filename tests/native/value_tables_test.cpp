/*
 * Checks the fixed tables of resolutions, multi-sample types and languages, and the exact-match
 * lookups over them. FindNameInTripleTable and FindNameInPairTable return the index of a row whose
 * name equals the key byte for byte, or -1. They walk only the number of rows they are given.
 */
#include "options/value_tables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

TEST(ValueTables, RowsAreInTheirFixedOrder)
{
    // The row index is what settings files store: a reordered table reads every
    // existing file wrong.
    const char* resolutions[] = {"800x600",   "1024x768",  "1152x720",  "1152x864",
                                 "1280x720",  "1280x960",  "1280x1024", "1600x1200",
                                 "1680x1050", "1920x1080", "1920x1200", "1366x768"};
    // Each resolution's name must be its width and height formatted as "%dx%d", so the three
    // columns cannot drift apart.
    for (int row = 0; row < kResolutionCount; ++row) {
        EXPECT_STREQ(resolutions[row], kResolutions[row].name) << "row " << row;
        char name[32];
        std::snprintf(name, sizeof name, "%dx%d", kResolutions[row].width, kResolutions[row].height);
        EXPECT_STREQ(name, kResolutions[row].name) << "width and height match the name";
    }

    const int sampleTypes[] = {0, 2, 3, 4, 6, 8, 16};
    for (int row = 0; row < kMultiSampleTypeCount; ++row) {
        EXPECT_EQ(sampleTypes[row], kMultiSampleTypes[row].value) << "row " << row;
        // Each sample type's name is its value written in decimal.
        EXPECT_EQ(std::to_string(sampleTypes[row]), kMultiSampleTypes[row].name);
    }

    const char* languages[] = {"Default OS", "English", "French", "Italian", "German", "Spanish"};
    for (int row = 0; row < kLanguageCount; ++row) {
        EXPECT_STREQ(languages[row], kLanguages[row].name) << "row " << row;
        // A language's id equals its row, so "Default OS" has id 0.
        EXPECT_EQ(row, kLanguages[row].id);
    }
}

TEST(ValueTables, ResolutionLookupIsExact)
{
    struct {
        const char* key;
        int32_t row;
    } cases[] = {
        {"1024x768", 1},   {"800x600", 0},    {"1366x768", 11},  {"1920x1200", 10},
        {"1280x72", -1},   // a name cut short
        {"1280x7200", -1}, // a name with a digit behind it
        {"1024X768", -1},  // the x is lower case
        {" 800x600", -1},  {"", -1},
    };
    // Matching is whole and case-sensitive. A name cut short, one with an extra digit, a capital X
    // and a leading space all give -1.
    for (const auto& c : cases)
        EXPECT_EQ(c.row, FindNameInTripleTable(kResolutions, kResolutionCount, c.key)) << '"' << c.key << '"';
}

TEST(ValueTables, PairLookupsAreExact)
{
    struct {
        const char* key;
        int32_t row;
    } sampleCases[] = {{"16", 6}, {"0", 0}, {"4", 3}, {"1", -1}, {"02", -1}, {"", -1}, {"16 ", -1}};
    for (const auto& c : sampleCases)
        EXPECT_EQ(c.row, FindNameInPairTable(kMultiSampleTypes, kMultiSampleTypeCount, c.key)) << '"' << c.key << '"';

    struct {
        const char* key;
        int32_t row;
    } languageCases[] = {{"Default OS", 0}, {"Spanish", 5}, {"default os", -1}, {"English ", -1},
                         {"DefaultOS", -1}, {"Germ", -1}};
    for (const auto& c : languageCases)
        EXPECT_EQ(c.row, FindNameInPairTable(kLanguages, kLanguageCount, c.key)) << '"' << c.key << '"';
}

TEST(ValueTables, NoRowsMeansNoMatch)
{
    EXPECT_EQ(-1, FindNameInTripleTable(kResolutions, 0, "800x600"));
    EXPECT_EQ(-1, FindNameInPairTable(kMultiSampleTypes, 0, "0"));
    // A negative count walks no rows. A count of 11 leaves out "1366x768", which is the twelfth
    // row.
    EXPECT_EQ(-1, FindNameInPairTable(kLanguages, -3, "Default OS"));
    // Only the rows it is given are walked.
    EXPECT_EQ(-1, FindNameInTripleTable(kResolutions, 11, "1366x768"));
}

}  // namespace
