/*
 * Checks FormatPhysXErrorText, which puts "PhysXLoader.dll" directly after the system's error text
 * and treats a null text as empty. When the buffer is short it cuts the system text, not the name.
 */
#include "launcher/physx_error_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(PhysXErrorText, SystemTextDirectlyFollowedByTheLibraryName)
{
    struct Case {
        const char* systemText;
        const char* expected;
    } cases[] = {
        {"Module not found.\r\n", "Module not found.\r\nPhysXLoader.dll"},
        {"", "PhysXLoader.dll"},
        {nullptr, "PhysXLoader.dll"},
    };
    for (const Case& c : cases) {
        char text[kPhysXErrorTextSize];
        FormatPhysXErrorText(c.systemText, text, sizeof text);
        EXPECT_STREQ(c.expected, text);
    }
}

TEST(PhysXErrorText, ALongSystemTextIsShortenedSoThatTheNameStays)
{
    const std::string fits(240, 'a');
    const std::string tooLong(1000, 'b');
    char text[kPhysXErrorTextSize + 8];

    // 240 characters, the 15 of the name and the zero fill kPhysXErrorTextSize exactly, so any
    // longer text is cut to 240.
    FormatPhysXErrorText(fits.c_str(), text, kPhysXErrorTextSize);
    EXPECT_EQ(fits + "PhysXLoader.dll", text) << "240 characters of system text still fit";

    // The buffer is 8 bytes larger than the size passed and is filled with 'x', so any write past
    // that size shows in those 8 bytes.
    std::memset(text, 'x', sizeof text);
    FormatPhysXErrorText(tooLong.c_str(), text, kPhysXErrorTextSize);
    EXPECT_EQ(std::string(240, 'b') + "PhysXLoader.dll", text);
    EXPECT_EQ(std::string(8, 'x'), std::string(text + kPhysXErrorTextSize, 8)) << "beyond the buffer";
}

}  // namespace
