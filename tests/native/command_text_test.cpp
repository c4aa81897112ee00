/*
 * Tests BuildCommandText, which passes on only the exact-case -relaunchmce flag, wherever it
 * occurs in the process command line, even inside a longer argument or quotes. Otherwise it writes
 * the empty text, including for a null command line.
 */
#include "launcher/command_text.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct CommandTextCase {
    const char* processCommandLine;
    const char* expected;
    const char* why;
};

const CommandTextCase kCases[] = {
    {"", "", "nothing given: the empty text"},
    {nullptr, "", "no command line at all"},
    {"-relaunchmce", "-relaunchmce", "the flag alone"},
    {"start_up_mode=depot -relaunchmce /x", "-relaunchmce", "other arguments never reach the launcher"},
    {"--foo-relaunchmcebar", "-relaunchmce", "found inside a longer argument"},
    {"\"C:\\a b\\-relaunchmce\"", "-relaunchmce", "found inside quotes too"},
    {"-RELAUNCHMCE", "", "letter case counts"},
    {"-relaunchMce", "", "one letter in capitals is another text"},
    {"-relaunchmc", "", "a cut-off flag is not the flag"},
    {"start_up_mode=depot", "", "without the flag nothing is passed on"},
};

TEST(CommandText, HoldsOnlyTheRelaunchFlag)
{
    for (const CommandTextCase& c : kCases) {
        char text[kCommandTextSize];
        // Filling the buffer with 'x' first means that a missing terminator shows up as a failed
        // string compare.
        std::memset(text, 'x', sizeof text);
        BuildCommandText(c.processCommandLine, text, sizeof text);
        EXPECT_STREQ(c.expected, text) << c.why;
    }
}

TEST(CommandText, FlagFitsASmallBuffer)
{
    // Thirteen bytes are the flag's twelve characters plus its zero, the smallest buffer the flag
    // fits.
    char text[13];
    BuildCommandText("-relaunchmce", text, sizeof text);
    EXPECT_STREQ("-relaunchmce", text);
}

}  // namespace
