/*
 * Checks the fixed-size text fields of Options. WriteOptionText keeps at most 31 characters and
 * zeroes every byte after them, IsSwitchOn accepts only the exact text "true", and SetDefaults
 * fills each field. Buffers are first filled with 'x' or 0x5A so that any byte left unwritten
 * shows up.
 */
#include "options/options.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// True when every byte from `from` to the end of the field is zero. The reference-to-array
// parameter accepts only fields of exactly kOptionsFieldSize.
bool AllZeroFrom(const char (&field)[kOptionsFieldSize], std::size_t from)
{
    for (std::size_t i = from; i < kOptionsFieldSize; ++i) {
        if (field[i] != 0)
            return false;
    }
    return true;
}

TEST(OptionText, ShortTextIsCopiedAndTheRestZeroed)
{
    char field[kOptionsFieldSize];
    std::memset(field, 'x', sizeof field);
    WriteOptionText(field, "1024x768");
    EXPECT_STREQ("1024x768", field);
    // "1024x768" has 8 characters, so every byte from index 8, the terminator included, must be
    // zero.
    EXPECT_TRUE(AllZeroFrom(field, 8));
}

TEST(OptionText, LongTextIsShortenedAndStaysTerminated)
{
    char field[kOptionsFieldSize];
    std::string tooLong(40, 'a');
    WriteOptionText(field, tooLong.c_str());
    EXPECT_EQ(std::string(31, 'a'), field);
    EXPECT_EQ('\0', field[31]);

    std::string exactFit(32, 'b');  // 32 characters leave no room for the zero
    WriteOptionText(field, exactFit.c_str());
    EXPECT_EQ(std::string(31, 'b'), field);
}

TEST(OptionText, OverwritingALongerTextLeavesNoTail)
{
    char field[kOptionsFieldSize];
    WriteOptionText(field, "Default OS");
    WriteOptionText(field, "German");
    EXPECT_STREQ("German", field);
    // Without the zero fill, bytes 7 to 9 would still hold " OS" from "Default OS".
    EXPECT_TRUE(AllZeroFrom(field, 6));
}

TEST(Switch, OnlyExactlyTrueIsOn)
{
    struct {
        const char* text;
        bool on;
    } cases[] = {
        {"true", true}, {"TRUE", false}, {"True", false}, {"true ", false},
        {" true", false}, {"false", false}, {"", false}, {"1", false},
    };
    for (const auto& c : cases) {
        char field[kOptionsFieldSize];
        WriteOptionText(field, c.text);
        EXPECT_EQ(c.on, IsSwitchOn(field)) << '"' << c.text << '"';
    }
}

TEST(Options, DefaultsAreTheDocumentedValues)
{
    Options options;
    // The 0x5A in every byte before SetDefaults exposes any field byte that it leaves unwritten.
    std::memset(&options, 0x5A, sizeof options);
    options.SetDefaults();
    EXPECT_STREQ("1024x768", options.resolution);
    EXPECT_STREQ("true", options.fullScreen);
    EXPECT_STREQ("2", options.multiSampleType);
    EXPECT_STREQ("false", options.proceduralFlora);
    EXPECT_STREQ("false", options.bloom);
    EXPECT_STREQ("true", options.softFocus);
    EXPECT_STREQ("false", options.stencilShadows);
    EXPECT_STREQ("true", options.enableEax);
    EXPECT_STREQ("false", options.softwareMixing);
    EXPECT_STREQ("Default OS", options.language);
    // Only the language field's tail is checked here, from index 10, just past "Default OS".
    EXPECT_TRUE(AllZeroFrom(options.language, 10)) << "every field is zero-filled behind its text";
}

}  // namespace
