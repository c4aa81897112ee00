// The record of one plug-in file, from the file's bytes to the 272 bytes the game reads.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gamehost/plugin_file.h"
#include "tests/doubles/version_block_bytes.h"
#include "tests/native/program_file.h"

namespace {

using namespace blocks;
using program_file::ProgramFile;
using blocks::ReadFromBytes;

// What the conversion was given, for the checks of its contract.
size_t g_unitsGiven = 0;
size_t g_roomGiven = 0;

// A code page in which the first 256 characters are themselves and the rest '?'.
size_t Latin1(const wchar_t* text, size_t units, char* out, size_t size)
{
    g_unitsGiven = units;
    g_roomGiven = size;
    size_t written = 0;
    for (size_t i = 0; i < units && written < size; ++i)
        out[written++] = text[i] < 0x100 ? static_cast<char>(text[i]) : '?';
    return written;
}

size_t FailingConversion(const wchar_t*, size_t, char*, size_t)
{
    return 0;
}

Bytes PluginFile(const std::u16string& comments)
{
    return ProgramFile(false, VersionInfo(FixedPart(0x00020005, 0x00000001),
                                          {StringFileInfo("080904b0", {Text("Comments", comments)})}));
}

PluginInfo RecordOf(Bytes file, NarrowTextFunction narrow = Latin1)
{
    g_unitsGiven = 0;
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
        EXPECT_EQ(0u, g_unitsGiven) << c.why << ": nothing to convert";
        ExpectCleanComments(record, c.why);
    }
}

// The conversion gets a bounded copy with room for any code page, and the record keeps
// what fits its field.
TEST(PluginFile, LongCommentsAreCopiedBoundedAndCutToTheField)
{
    const size_t field = sizeof(PluginInfo::comments);
    for (size_t length : {field - 1, field, 2 * field, size_t{3000}}) {
        PluginInfo record = RecordOf(PluginFile(std::u16string(length, u'c')));
        EXPECT_EQ(std::string(std::min(length, field - 1), 'c'), record.comments) << length;
        EXPECT_LE(g_unitsGiven, 2 * field) << length << ": never more than the field can use";
        EXPECT_GE(g_unitsGiven, std::min(length, 2 * (field - 1))) << length << ": enough for any code page";
        EXPECT_GE(g_roomGiven, 3 * g_unitsGiven) << length;
        ExpectCleanComments(record, "long");
    }
}

TEST(PluginFile, AFailedConversionGivesEmptyCommentsAndKeepsTheVersion)
{
    PluginInfo record = RecordOf(PluginFile(u"\u2603"), FailingConversion);
    EXPECT_STREQ("", record.comments);
    EXPECT_EQ(0x00020005u, record.fileVersionMS);
}

}  // namespace
