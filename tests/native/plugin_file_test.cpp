// The record of one plug-in file, from the file's bytes to the 272 bytes the game reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "gamehost/plugin_file.h"
#include "tests/doubles/version_block_bytes.h"
#include "tests/doubles/program_file.h"

namespace {

using namespace blocks;
using program_file::PluginFile;
using program_file::ProgramFile;
using blocks::ReadFromBytes;

// What the conversions were given, for the checks of their contract.
size_t g_calls = 0;
size_t g_firstUnits = 0;
size_t g_mostUnits = 0;
bool g_roomWasTheField = true;  // every call had the field's room less its zero

void Given(size_t units, size_t size)
{
    if (g_calls++ == 0)
        g_firstUnits = units;
    g_mostUnits = std::max(g_mostUnits, units);
    g_roomWasTheField = g_roomWasTheField && size == sizeof(PluginInfo::comments) - 1;
}

// A code page in which the first 256 characters are themselves and the rest '?'.
size_t Latin1(const wchar_t* text, size_t units, char* out, size_t size)
{
    Given(units, size);
    if (units > size)
        return 0;
    for (size_t i = 0; i < units; ++i)
        out[i] = text[i] < 0x100 ? static_cast<char>(text[i]) : '?';
    return units;
}

size_t Utf8(const wchar_t* text, size_t units, char* out, size_t size)
{
    Given(units, size);
    return NarrowToUtf8(text, units, out, size);
}

size_t FailingConversion(const wchar_t*, size_t, char*, size_t)
{
    return 0;
}

PluginInfo RecordOf(Bytes file, NarrowTextFunction narrow = Latin1)
{
    g_calls = g_firstUnits = g_mostUnits = 0;
    g_roomWasTheField = true;
    return ReadPluginInfo(ReadFromBytes, &file, "weather.twp", file.size(), narrow);
}

// The comments field holds a terminated text and nothing after it.
void ExpectCleanComments(const PluginInfo& record, const char* why)
{
    size_t length = strnlen(record.comments, sizeof record.comments);
    ASSERT_LT(length, sizeof record.comments) << why;
    for (size_t i = length; i < sizeof record.comments; ++i)
        ASSERT_EQ(0, record.comments[i]) << why << ", at " << i;
}

TEST(PluginFile, RecordHoldsTheBlocksCommentsAndVersion)
{
    Bytes file = PluginFile(u"Caf\u00e9 \u2603 weather");
    PluginInfo record = RecordOf(file);
    EXPECT_STREQ("weather.twp", record.fileName);
    EXPECT_STREQ("Caf\xe9 ? weather", record.comments) << "the text goes through the code page";
    EXPECT_EQ(0x00020005u, record.fileVersionMS);
    EXPECT_EQ(0x00000001u, record.fileVersionLS);
    EXPECT_EQ(file.size(), record.fileSize);
    ExpectCleanComments(record, "good");
}

// A file whose block cannot be had, or cannot be trusted, is still a record.
TEST(PluginFile, WithoutASoundBlockTheRecordHasNoCommentsNorVersion)
{
    struct Case {
        const char* why;
        Bytes file;
    } const cases[] = {
        {"not a program file", Bytes(37, 'x')},
        {"cut inside the block", [] { Bytes f = PluginFile(u"cut"); f.resize(f.size() - 3); return f; }()},
        {"the 16-bit layout",
         ProgramFile(true, Node16("VS_VERSION_INFO", FixedPart(1, 2), {Node16("StringFileInfo", {})}))},
        {"a string table longer than its parent",
         [] { Bytes f = PluginFile(u"long");
              size_t at = FindNode(f, "080904b0");
              Put16(f, at, Get16(f, at) + 8);
              return f; }()},
    };
    for (const Case& c : cases) {
        PluginInfo record = RecordOf(c.file);
        EXPECT_STREQ("weather.twp", record.fileName) << c.why;
        EXPECT_STREQ("", record.comments) << c.why;
        EXPECT_EQ(0u, record.fileVersionMS) << c.why;
        EXPECT_EQ(0u, record.fileVersionLS) << c.why;
        EXPECT_EQ(c.file.size(), record.fileSize) << c.why;
        EXPECT_EQ(0u, g_calls) << c.why << ": nothing to convert";
        ExpectCleanComments(record, c.why);
    }
}

// The conversion gets a bounded copy with enough for any code page, and the record keeps
// what fits its field.
TEST(PluginFile, LongCommentsAreCopiedBoundedAndCutToTheField)
{
    const size_t field = sizeof(PluginInfo::comments);
    for (size_t length : {field - 1, field, 2 * field, size_t{3000}}) {
        PluginInfo record = RecordOf(PluginFile(std::u16string(length, u'c')));
        EXPECT_EQ(std::string(std::min(length, field - 1), 'c'), record.comments) << length;
        EXPECT_LE(g_mostUnits, 2 * field) << length << ": never more than the field can use";
        EXPECT_GE(g_firstUnits, std::min(length, 2 * (field - 1))) << length << ": enough for any code page";
        EXPECT_TRUE(g_roomWasTheField) << length;
        ExpectCleanComments(record, "long");
    }
}

// In a code page of several bytes a character, the comments keep the longest run of whole
// characters that fits the field, then the zero: never the first bytes of a character,
// nor half of a surrogate pair.
TEST(PluginFile, CommentsEndAfterTheLastWholeCharacterThatFits)
{
    const std::u16string kana(100, u'\u3042');       // 3 bytes each
    const std::string kanaBytes = "\xE3\x81\x82";
    std::u16string pairs;                              // 4 bytes each
    for (int i = 0; i < 150; ++i)
        pairs += u"\U0001F600";
    const std::string pairBytes = "\xF0\x9F\x98\x80";
    auto times = [](const std::string& bytes, int count) {
        std::string all;
        for (int i = 0; i < count; ++i)
            all += bytes;
        return all;
    };
    struct Case {
        const char* why;
        std::u16string comments;
        std::string expected;
    } const cases[] = {
        {"a text that fits whole", u"Caf\u00e9 \u3042 \U0001F600",
         "Caf\xC3\xA9 " + kanaBytes + " " + pairBytes},
        {"42 letters of 3 bytes, not the 43rd's first byte", kana, times(kanaBytes, 42)},
        {"the field filled to its last byte", u"a" + kana, "a" + times(kanaBytes, 42)},
        {"63 letters of 2 bytes", std::u16string(100, u'\u00e9'), times("\xC3\xA9", 63)},
        // 31 pairs take 124 bytes; a lone high half would be 3 more, which fit.
        {"never half a surrogate pair", pairs, times(pairBytes, 31)},
        // The copy of 256 units ends with the high half of the 128th pair.
        {"a copy cut inside a pair", u"a" + pairs, "a" + times(pairBytes, 31)},
    };
    for (const Case& c : cases) {
        PluginInfo record = RecordOf(PluginFile(c.comments), Utf8);
        EXPECT_EQ(c.expected, record.comments) << c.why;
        EXPECT_TRUE(g_roomWasTheField) << c.why;
        ExpectCleanComments(record, c.why);
    }
}

TEST(PluginFile, AFailedConversionGivesEmptyCommentsAndKeepsTheVersion)
{
    PluginInfo record = RecordOf(PluginFile(u"\u2603"), FailingConversion);
    EXPECT_STREQ("", record.comments);
    EXPECT_EQ(0x00020005u, record.fileVersionMS);
}

}  // namespace
