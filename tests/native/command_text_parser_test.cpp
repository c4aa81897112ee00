// The command-text parser and the table it fills.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "gamehost/command_line_args.h"
#include "gamehost/command_text_parser.h"

namespace {

// How an entry got its final value: through CommandLineArgs::Set, or as a key that ends
// the text, through the map's subscript (which replaces whatever the key held).
enum class StoredBy { Set, EndOfText };

// One expected table entry. Only StoresEachKeyTheRightWay reads storedBy.
struct Entry {
    std::string key;
    std::string value;
    StoredBy storedBy;
};

// One case of the suite. The test output names the case by why, through PrintTo, and entries
// follow the table's own iteration order, which these cases show to be the byte order of the keys.
struct ParseCase {
    const char* why;
    const char* text;
    std::vector<Entry> entries;  // in table order
};

const StoredBy kSet = StoredBy::Set;
const StoredBy kEnd = StoredBy::EndOfText;

// Example: in "a=b=c" the value of a ends at the second '=', and that '=' starts a token with the
// empty key and the value c; the empty key sorts first. In k="a\"b the quoted value runs to the
// next quote and gives a\, so b is left as a bare key that ends the text.
const ParseCase kCases[] = {
    {"nothing to split", "", {}},
    {"whitespace alone", " \t\r\n\v\f", {}},
    {"the launcher's own flag ends the text", "-relaunchmce", {{"-relaunchmce", "", kEnd}}},
    {"the depot start", "start_up_mode=depot", {{"start_up_mode", "depot", kSet}}},
    {"a bare key followed by a blank is not at the end", "key ", {{"key", "", kSet}}},
    {"leading whitespace", "   key", {{"key", "", kEnd}}},
    {"two bare keys: only the last ends the text", "one two", {{"one", "", kSet}, {"two", "", kEnd}}},
    {"blanks and tabs around '='", "a \t= \t b", {{"a", "b", kSet}}},
    {"'=' with nothing after it", "a=", {{"a", "", kSet}}},
    {"'=' with only whitespace after it", "a=  ", {{"a", "", kSet}}},
    {"a value ends at '=', which begins an empty key", "a=b=c", {{"", "c", kSet}, {"a", "b", kSet}}},
    {"an empty value, then the empty key", "a==b", {{"", "b", kSet}, {"a", "", kSet}}},
    {"a token that begins with '='", "=x", {{"", "x", kSet}}},
    {"a lone '='", "=", {{"", "", kSet}}},
    {"a quoted key may hold blanks and '='", "\"my key=1\"=v", {{"my key=1", "v", kSet}}},
    {"a quoted value may hold blanks and '='", "k=\"a b = c\"", {{"k", "a b = c", kSet}}},
    {"an unclosed quoted value takes the rest", "k=\"a b", {{"k", "a b", kSet}}},
    {"an unclosed quoted key takes the rest and ends the text", "\"a b=c", {{"a b=c", "", kEnd}}},
    {"a closed quoted key as the last byte ends the text", "\"a b\"", {{"a b", "", kEnd}}},
    {"a quoted key followed by a blank", "\"a b\" ", {{"a b", "", kSet}}},
    {"two quotes as a key give the empty key", "\"\"=v", {{"", "v", kSet}}},
    {"a quote inside an unquoted key or value is ordinary", "a\"b=c\"d",
     {{"a\"b", "c\"d", kSet}}},
    {"no escape character", "k=\"a\\\"b", {{"b", "", kEnd}, {"k", "a\\", kSet}}},
    {"a byte after a closing value quote begins the next token", "k=\"v\"next",
     {{"k", "v", kSet}, {"next", "", kEnd}}},
    {"a byte after a closing key quote begins the next token", "\"k\"next",
     {{"k", "", kSet}, {"next", "", kEnd}}},
    {"a key after its value, bare at the end, is emptied", "a=1 a", {{"a", "", kEnd}}},
    {"the first value given through Set is kept", "a=1 a=2", {{"a", "1", kSet}}},
    {"a bare key's empty value counts as given first", "a a=2", {{"a", "", kSet}}},
    {"line feeds, carriage returns and tabs separate tokens", "a\nb\rc\td",
     {{"a", "", kSet}, {"b", "", kSet}, {"c", "", kSet}, {"d", "", kEnd}}},
    {"bytes from 0x80 up are never whitespace", "a\xA0" "b \x85=\xFF",
     {{"a\xA0" "b", "", kSet}, {"\x85", "\xFF", kSet}}},
    {"keys in byte order, letter case counts",
     "b B _ ab a \xC3\xA9 A=2 \"\"",
     {{"", "", kEnd},
      {"A", "2", kSet},
      {"B", "", kSet},
      {"_", "", kSet},
      {"a", "", kSet},
      {"ab", "", kSet},
      {"b", "", kSet},
      {"\xC3\xA9", "", kSet}}},
};

// Lets gtest print a failing case by its why text rather than by the raw bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* out)
{
    *out << c.why;
}

// Copies the entries into pairs in iteration order, so that whole tables compare with one
// EXPECT_EQ.
std::vector<std::pair<std::string, std::string>> EntriesOf(const CommandLineArgs& table)
{
    return {table.entries.begin(), table.entries.end()};
}

class CommandTextParser : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandTextParser, StoresEntriesInKeyOrder)
{
    const ParseCase& c = GetParam();
    CommandLineArgs table;
    ParseCommandText(c.text, &table);

    std::vector<std::pair<std::string, std::string>> expected;
    for (const Entry& entry : c.entries)
        expected.emplace_back(entry.key, entry.value);
    EXPECT_EQ(expected, EntriesOf(table)) << c.why;
}

// A table that already holds every key shows how each was stored: Set keeps the value
// that is there, a key at the end of the text replaces it with the empty text.
TEST_P(CommandTextParser, StoresEachKeyTheRightWay)
{
    const ParseCase& c = GetParam();
    // Every expected key starts out holding this non-empty value, which tells the two ways of
    // storing apart.
    const std::string seed = "seeded";
    CommandLineArgs table;
    for (const Entry& entry : c.entries)
        table.entries[entry.key] = seed;
    ParseCommandText(c.text, &table);

    for (const Entry& entry : c.entries) {
        // For "one two", the key one keeps "seeded" through Set, while two, at the end of the
        // text, becomes empty.
        std::string expected = entry.storedBy == kEnd ? "" : seed;
        EXPECT_EQ(expected, table.GetValue(entry.key.c_str())) << c.why << ": key \"" << entry.key << "\"";
    }
    // The seed covered only the expected keys, so an equal count shows that the parser added no
    // other key.
    EXPECT_EQ(c.entries.size(), table.entries.size()) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandTextParser, ::testing::ValuesIn(kCases));

// Neither a null text nor an empty one may remove the entry made through Set or add one.
TEST(CommandTextParserNull, NullTextLeavesTheTableAlone)
{
    CommandLineArgs table;
    table.Set("kept", "1");
    ParseCommandText(nullptr, &table);
    ParseCommandText("", &table);
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"kept", "1"}}), EntriesOf(table));
}

TEST(CommandLineArgs, LookupsLeaveTheTableAsItWas)
{
    CommandLineArgs table;
    // Gives two entries: start_up_mode with depot, and the empty key with empty-key, because that
    // token begins with '='.
    ParseCommandText("start_up_mode=depot =empty-key", &table);
    ASSERT_EQ(2u, table.entries.size());

    EXPECT_EQ("depot", table.GetValue("start_up_mode"));
    EXPECT_EQ("empty-key", table.GetValue("")) << "the empty key is a key like any other";
    EXPECT_EQ("", table.GetValue("START_UP_MODE")) << "letter case counts";
    EXPECT_EQ("", table.GetValue("start_up_mode ")) << "nothing is trimmed";
    EXPECT_EQ("", table.GetValue("missing"));
    EXPECT_EQ("", table.GetValue(nullptr));
    // No lookup may add an entry, including those for missing and null keys, so the count stays at
    // two.
    EXPECT_EQ(2u, table.entries.size());

    // The result is the caller's own string: changing it in place (as a reference into
    // the table would allow) leaves the stored value alone.
    table.GetValue("start_up_mode").append(" changed");
    // Clearing the returned copy must not empty the stored value of the empty key.
    table.GetValue("").clear();
    EXPECT_EQ("depot", table.entries.at("start_up_mode"));
    EXPECT_EQ("empty-key", table.entries.at(""));
}

// Neither the launcher's own flag nor the empty text sets start_up_mode, so its lookup yields the
// empty text.
TEST(CommandLineArgs, StartUpModeOfTheLaunchersOwnTexts)
{
    for (const char* text : {"-relaunchmce", ""}) {
        CommandLineArgs table;
        ParseCommandText(text, &table);
        EXPECT_EQ("", table.GetValue("start_up_mode")) << text;
    }
}

}  // namespace
