/*
 * Tests CopyBounded, which copies as much text as fits with its zero and reports whether all of it
 * fitted, and EqualsIgnoringAsciiCase, which compares whole texts while folding only ASCII
 * letters.
 */
#include "common/bounded_text.h"

#include <gtest/gtest.h>

namespace {

TEST(CopyBounded, ReportsWhetherTheTextFitted)
{
    char buffer[4];
    EXPECT_TRUE(CopyBounded(buffer, sizeof buffer, "abc"));
    EXPECT_STREQ("abc", buffer);
    // Four bytes hold only three characters and the zero, so "abcd" does not fit: the call returns
    // false and the buffer keeps the cut, terminated text "abc".
    EXPECT_FALSE(CopyBounded(buffer, sizeof buffer, "abcd"));
    EXPECT_STREQ("abc", buffer);
    EXPECT_TRUE(CopyBounded(buffer, sizeof buffer, nullptr));
    EXPECT_STREQ("", buffer);
}

TEST(EqualsIgnoringAsciiCase, ComparesWholeTextsWithoutCase)
{
    EXPECT_TRUE(EqualsIgnoringAsciiCase("Default OS", "default os"));
    EXPECT_TRUE(EqualsIgnoringAsciiCase("GERMAN", "german"));
    EXPECT_FALSE(EqualsIgnoringAsciiCase("German ", "German"));
    EXPECT_FALSE(EqualsIgnoringAsciiCase("Germa", "German"));
    EXPECT_TRUE(EqualsIgnoringAsciiCase("", ""));
    EXPECT_FALSE(EqualsIgnoringAsciiCase("\xC4", "\xE4")) << "only ASCII letters fold";
}

}  // namespace
