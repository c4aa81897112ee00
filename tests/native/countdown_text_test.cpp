/*
 * Tests FormatCountdownText. It narrows the wide prefix to 8-bit text, where Latin-1 keeps its
 * value and any other character, a surrogate pair included, becomes one '?'. It then appends three
 * full stops and the seconds. When the buffer is short, the prefix is cut first, so that the count
 * is kept whole.
 */
#include "launcher/countdown_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

struct CountdownCase {
    const wchar_t* prefix;
    int seconds;
    const char* expected;
    const char* why;
};

// The long-prefix cases show room for 31 characters: 26 letters, "..." and "10" make 31, while 27
// letters with "9" also make 31.
const CountdownCase kCases[] = {
    {L"Play", 10, "Play...10", "the caption the splash opens with"},
    {L"Play", 7, "Play...7", "prefix, three full stops and the count, nothing between"},
    {L"Spielen", 1, "Spielen...1", "the last count shown"},
    {L"", 5, "...5", "an empty prefix"},
    {nullptr, 5, "...5", "no prefix at all"},
    {L"abcdefghijklmnopqrstuvwxyz", 10, "abcdefghijklmnopqrstuvwxyz...10",
     "26 characters still fit with a two-digit count"},
    {L"abcdefghijklmnopqrstuvwxyz!", 10, "abcdefghijklmnopqrstuvwxyz...10",
     "a longer prefix is shortened, never the count"},
    {L"abcdefghijklmnopqrstuvwxyz!", 9, "abcdefghijklmnopqrstuvwxyz!...9",
     "with one digit there is room for one more character"},
    {L"\u00dcber", 3, "\xdc" "ber...3", "Latin-1 keeps its 8-bit value"},
    {L"\u0418\u0433\u0440\u0430", 3, "????...3", "characters without an 8-bit form become '?'"},
    {L"\xD83D\xDE00!", 3, "?!...3", "a surrogate pair is one character"},
    {L"Play", -1, "Play...-1", "a count below zero is still written in full"},
};

TEST(CountdownText, PrefixFullStopsAndSeconds)
{
    for (const CountdownCase& c : kCases) {
        char text[kCountdownTextSize];
        std::memset(text, 'x', sizeof text);
        FormatCountdownText(c.prefix, c.seconds, text, sizeof text);
        EXPECT_STREQ(c.expected, text) << c.why;
    }
}

TEST(CountdownText, NeverWritesPastItsBuffer)
{
    // A 500-character prefix forces a cut for every count, down to the widest, INT_MIN.
    const std::wstring longPrefix(500, L'w');
    for (int seconds : {0, 10, INT_MAX, INT_MIN}) {
        // Eight spare bytes past the size that is passed catch any write beyond it.
        char text[kCountdownTextSize + 8];
        std::memset(text, 'x', sizeof text);
        FormatCountdownText(longPrefix.c_str(), seconds, text, kCountdownTextSize);
        // After the cut, the text fills the buffer to its last byte and still ends with the full
        // "..." and count.
        EXPECT_EQ(kCountdownTextSize - 1, std::strlen(text)) << seconds;
        std::string expectedEnd = "..." + std::to_string(seconds);
        EXPECT_EQ(expectedEnd, std::string(text).substr(std::strlen(text) - expectedEnd.size()));
        EXPECT_EQ(std::string(8, 'x'), std::string(text + kCountdownTextSize, 8)) << "beyond the buffer";
    }
}

TEST(CountdownText, TinyBuffersStayTerminated)
{
    char text[4] = {'x', 'x', 'x', 'x'};
    // A size of zero writes nothing; a size of one holds only the terminator; four bytes hold
    // "..." and the zero, with the count and the prefix both dropped.
    FormatCountdownText(L"Play", 10, text, 0);
    EXPECT_EQ('x', text[0]) << "a zero size writes nothing";
    FormatCountdownText(L"Play", 10, text, 1);
    EXPECT_STREQ("", text);
    FormatCountdownText(L"Play", 10, text, sizeof text);
    EXPECT_STREQ("...", text);
}

}  // namespace
