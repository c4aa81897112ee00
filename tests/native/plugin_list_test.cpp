// Which files of the plug-in folder become records, what a record holds, and their order.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gamehost/plugin_list.h"

namespace {

// IsPluginFileName ignores letter case and requires the name to end exactly in ".twp". It refuses
// "gamemanager.twp" in any case, and also null, empty, and names too long for the record's field.
TEST(PluginFileName, TakesTwpFilesButNotTheGameManager)
{
    struct Case {
        const char* name;
        bool taken;
        const char* why;
    } const cases[] = {
        {"weather.twp", true, "an ordinary plug-in"},
        {"WEATHER.TWP", true, "Windows file names ignore letter case"},
        {".twp", true, "a name that is all extension is still a file of the folder"},
        {"gamemanager.twp", false, "the game-manager library is not its own plug-in"},
        {"GameManager.TWP", false, "nor in other letter case"},
        {"weather.twpx", false, "the search also matches longer extensions through short names"},
        {"weather.twp.bak", false, "another extension"},
        {"twp", false, "no extension at all"},
        {"", false, "empty"},
        {nullptr, false, "null"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.taken, IsPluginFileName(c.name)) << (c.name ? c.name : "(null)") << ": " << c.why;

    // The longest name accepted is sizeof fileName - 1, leaving room for the zero, less 4 for
    // ".twp". One more 'x' would be cut, so that name is refused.
    std::string longest(sizeof(PluginInfo::fileName) - 1 - 4, 'x');
    EXPECT_TRUE(IsPluginFileName((longest + ".twp").c_str())) << "fits with its terminating zero";
    EXPECT_FALSE(IsPluginFileName((longest + "x.twp").c_str())) << "a name that would be cut is not listed";
}

TEST(PluginRecord, HoldsNameCommentsVersionAndSizeAndZerosElsewhere)
{
    const char comments[] = "Weather effects";
    // The size 0x123456789 needs more than 32 bits, so the record saturates it to 0xFFFFFFFF
    // rather than keeping the low bits 0x23456789.
    PluginInfo record = MakePluginInfo("weather.twp", comments, sizeof comments, 0x00010002, 0x00030004,
                                       0x123456789ull);
    EXPECT_STREQ("weather.twp", record.fileName);
    EXPECT_STREQ("Weather effects", record.comments);
    EXPECT_EQ(0x00010002u, record.fileVersionMS);
    EXPECT_EQ(0x00030004u, record.fileVersionLS);
    EXPECT_EQ(0xFFFFFFFFu, record.fileSize) << "4 GB and more saturate";
    EXPECT_EQ(0u, record.reserved);
    // Every byte after each text must be zero, not whatever was in the memory before.
    for (size_t i = std::strlen(record.fileName); i < sizeof record.fileName; ++i)
        ASSERT_EQ(0, record.fileName[i]) << "no stale bytes after the name, at " << i;
    for (size_t i = std::strlen(record.comments); i < sizeof record.comments; ++i)
        ASSERT_EQ(0, record.comments[i]) << "no stale bytes after the comments, at " << i;
}

TEST(PluginRecord, CommentsAreBoundedByTheirLengthAndTheField)
{
    // The given length bounds the copy: 3 of the 4 unterminated bytes are taken and a zero is
    // added. A null pointer gives empty comments whatever the length.
    const char unterminated[4] = {'a', 'b', 'c', 'd'};
    EXPECT_STREQ("abc", MakePluginInfo("p.twp", unterminated, 3, 0, 0, 0).comments)
        << "a version text need not be terminated";
    EXPECT_STREQ("", MakePluginInfo("p.twp", nullptr, 10, 0, 0, 0).comments);

    std::string longText(500, 'c');
    // 501 bytes are offered, and the field keeps sizeof comments - 1 of them plus its zero.
    PluginInfo record = MakePluginInfo("p.twp", longText.c_str(), longText.size() + 1, 0, 0, 0);
    EXPECT_EQ(std::string(sizeof record.comments - 1, 'c'), std::string(record.comments));
}

// Walks the half-open range from first to last, in which the records lie back to back.
std::vector<std::string> NamesOf(const PluginList& list)
{
    std::vector<std::string> names;
    for (const PluginInfo* record = list.first; record != list.last; ++record)
        names.push_back(record->fileName);
    return names;
}

TEST(PluginList, GrowsBackToBackAndSortsByNameIgnoringCase)
{
    // An empty list starts with all three pointers null, and Append grows it from there.
    PluginList list = {nullptr, nullptr, nullptr};
    // Names that differ only in letter case come in an order that neither keeping the
    // listing's order nor a tie-break on the first byte alone puts right.
    const char* names[] = {"zeta.twp", "beta.twp", "alpha.twp", "Beta.twp", "_x.twp", "BETA.twp", "Gamma.twp"};
    for (const char* name : names)
        ASSERT_TRUE(list.Append(MakePluginInfo(name, name, std::strlen(name), 0, 0, 1)));
    ASSERT_EQ(7u, list.Count());
    // Seven records of 272 bytes lie contiguously, 1904 bytes from first to last.
    EXPECT_EQ(7 * 272, reinterpret_cast<char*>(list.last) - reinterpret_cast<char*>(list.first));

    // The sort compares names with letter case folded to lower case, so "_x.twp" (0x5F) comes
    // before "alpha.twp" (0x61). Ties are broken on the exact bytes: "BETA" comes before "Beta"
    // because 'E' (0x45) is less than 'e' (0x65), and "Beta" before "beta" because 'B' is less
    // than 'b'.
    list.SortByFileName();
    EXPECT_EQ((std::vector<std::string>{"_x.twp", "alpha.twp", "BETA.twp", "Beta.twp", "beta.twp", "Gamma.twp",
                                        "zeta.twp"}),
              NamesOf(list))
        << "ties of letter case are broken by the exact bytes";
    // Each record's comments were set to its name, so after sorting the two must still match.
    for (const PluginInfo* record = list.first; record != list.last; ++record)
        EXPECT_STREQ(record->fileName, record->comments) << "records move whole";

    // Release empties the list and nulls first, and sorting the empty list afterwards must still
    // work.
    list.Release();
    EXPECT_EQ(0u, list.Count());
    EXPECT_EQ(nullptr, list.first);
    list.SortByFileName();  // an empty list sorts to nothing
}

}  // namespace
