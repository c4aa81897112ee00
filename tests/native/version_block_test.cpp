// Reading the comments and the file version out of a version block taken as untrusted
// bytes.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "gamehost/version_block.h"
#include "tests/doubles/version_block_bytes.h"

namespace {

using namespace blocks;

const std::u16string kComments = u"Weather effects for Tarnwick";
constexpr uint32_t kVersionMS = 0x00020005;
constexpr uint32_t kVersionLS = 0x00000001;

// A block as a resource compiler writes it: the fixed part, then the strings of
// English (United Kingdom), then the translation table.
Bytes GoodBlock(const std::vector<Bytes>& strings = {Text("Comments", kComments), Text("FileDescription", u"Sample")})
{
    return VersionInfo(FixedPart(kVersionMS, kVersionLS),
                       {StringFileInfo("080904b0", strings),
                        Node("VarFileInfo", 1, {}, 0, {Node("Translation", 0, {0x09, 0x08, 0xB0, 0x04}, 4)})});
}

struct Read {
    bool ok = false;
    std::u16string comments;
    uint32_t versionMS = 0;
    uint32_t versionLS = 0;
};

// Reads size bytes of block from memory of exactly that size, so that the sanitizer
// sees any read past them, and checks that the comments lie inside.
Read ReadBlock(const Bytes& block, size_t size)
{
    // At least one byte is allocated so that size 0 still gives a pointer to pass. Only min(size,
    // block.size()) bytes are copied, so a size below the block's length hands the reader a cut
    // block.
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size == 0 ? 1 : size]);
    std::memcpy(copy.get(), block.data(), std::min(size, block.size()));
    VersionBlockFields fields;
    Read read;
    // Both version words are copied whether the read succeeded or not, so for a refused block
    // Check passes only if the reader leaves them 0.
    read.ok = ReadVersionBlock(copy.get(), size, &fields);
    read.versionMS = fields.fileVersionMS;
    read.versionLS = fields.fileVersionLS;
    // A comments pointer must lie wholly inside the bytes handed over. commentsUnits counts 16-bit
    // units, two bytes each, so the text ends at comments + 2 * commentsUnits, at most copy +
    // size.
    if (fields.comments) {
        EXPECT_GE(fields.comments, copy.get());
        EXPECT_LE(fields.comments + 2 * fields.commentsUnits, copy.get() + size);
        // Each unit is put together low byte first: the bytes 0x57 0x00 give u'W'.
        for (size_t i = 0; i < fields.commentsUnits; ++i)
            read.comments += static_cast<char16_t>(fields.comments[2 * i] | (fields.comments[2 * i + 1] << 8));
    } else {
        // A null comments pointer must come with a count of 0.
        EXPECT_EQ(0u, fields.commentsUnits);
    }
    // The text now lives in read.comments, so it stays usable after copy is freed on return.
    return read;
}

Read ReadBlock(const Bytes& block)
{
    return ReadBlock(block, block.size());
}

std::string Narrow(const std::u16string& text)
{
    // Each unit is cast to char, keeping only its low byte, so that gtest can print both sides of
    // a comparison.
    return std::string(text.begin(), text.end());
}

// Where the node of a key starts in the good block.
size_t At(const Bytes& block, const char* key)
{
    // FindNode gives npos for a missing key. The failure is recorded, but npos is still returned
    // to the caller.
    size_t at = FindNode(block, key);
    EXPECT_NE(std::string::npos, at) << key;
    return at;
}

// block is a factory rather than bytes, so each case builds its own block when Check runs.
struct Case {
    const char* why;
    std::function<Bytes()> block;
    bool ok;
    std::u16string comments;
    bool version;  // the good block's version, or 0
};

void Check(const Case& c)
{
    Read read = ReadBlock(c.block());
    EXPECT_EQ(c.ok, read.ok) << c.why;
    EXPECT_EQ(Narrow(c.comments), Narrow(read.comments)) << c.why;
    // A case without the version expects both words to be 0, not just one of them.
    EXPECT_EQ(c.version ? kVersionMS : 0u, read.versionMS) << c.why;
    EXPECT_EQ(c.version ? kVersionLS : 0u, read.versionLS) << c.why;
}

// Blocks that are sound, whatever they hold.
TEST(VersionBlock, ReadsSoundBlocks)
{
    // Every row here must be accepted, with or without comments or a version.
    const Case cases[] = {
        {"comments and version", [] { return GoodBlock(); }, true, kComments, true},
        {"no comments among the strings",
         [] { return GoodBlock({Text("FileDescription", u"Sample")}); }, true, u"", true},
        {"another language's strings only: the fixed part still holds the version",
         [] { return VersionInfo(FixedPart(kVersionMS, kVersionLS), {StringFileInfo("040904b0", {Text("Comments", u"US")})}); },
         true, u"", true},
        {"the ANSI string block of the same language is not ours",
         [] { return VersionInfo(FixedPart(kVersionMS, kVersionLS), {StringFileInfo("080904e4", {Text("Comments", u"ANSI")})}); },
         true, u"", true},
        {"keys in other letter case match, as the system's lookup does",
         [] { return VersionInfo(FixedPart(kVersionMS, kVersionLS),
                                 {Node("STRINGFILEINFO", 1, {}, 0, {Node("080904B0", 1, {}, 0, {Text("comments", u"Lower")})})}); },
         true, u"Lower", true},
        {"a key that only begins like ours is another key",
         [] { return GoodBlock({Text("CommentsX", u"no"), Text("Comment", u"no"), Text("Comments", kComments)}); },
         true, kComments, true},
        {"the strings after the translation table",
         [] { return VersionInfo(FixedPart(kVersionMS, kVersionLS),
                                 {Node("VarFileInfo", 1, {}, 0, {Node("Translation", 0, {9, 8, 0xB0, 4}, 4)}),
                                  StringFileInfo("080904b0", {Text("Comments", kComments)})}); },
         true, kComments, true},
        {"no fixed part", [] { return VersionInfo({}, {StringFileInfo("080904b0", {Text("Comments", kComments)})}); },
         true, kComments, false},
        {"a fixed part without its signature",
         [] { Bytes b = GoodBlock(); Put32(b, At(b, "VS_VERSION_INFO") + 40, 0x12345678); return b; }, true, kComments, false},
        {"a fixed part too short for the version",
         [] { Bytes fixed = FixedPart(kVersionMS, kVersionLS);
              // Cut to 12 bytes, the fixed part cannot hold the version words. The block is still
              // read, giving comments but no version.
              fixed.resize(12);
              return VersionInfo(fixed, {StringFileInfo("080904b0", {Text("Comments", kComments)})}); },
         true, kComments, false},
        {"empty comments", [] { return GoodBlock({Text("Comments", u"")}); }, true, u"", true},
        {"non-Latin text comes as it is", [] { return GoodBlock({Text("Comments", u"Caf\u00e9 \u2603")}); },
         true, u"Caf\u00e9 \u2603", true},
        {"a text longer than any record's field is the reader's to give whole",
         [] { return GoodBlock({Text("Comments", std::u16string(300, u'c'))}); }, true, std::u16string(300, u'c'), true},
        {"trailing bytes after the root are not the block's",
         [] { Bytes b = GoodBlock(); b.resize(b.size() + 7, 0xEE); return b; }, true, kComments, true},
    };
    for (const Case& c : cases)
        Check(c);
}

// A text's value length is a bound; the text ends at its first zero, at its value's end or
// at its node's end.
TEST(VersionBlock, TextEndsAtItsZeroItsValueOrItsNode)
{
    // Returns a factory that builds the good block and then applies change at the offset where the
    // Comments node starts.
    auto comments = [](const std::function<void(Bytes&, size_t)>& change) {
        return [change] {
            Bytes b = GoodBlock();
            change(b, At(b, "Comments"));
            return b;
        };
    };
    // 24 = the 6-byte header (three 16-bit fields) + "Comments" and its zero as 9 units, 18 bytes,
    // which already ends on a 4-byte boundary.
    const size_t valueAt = 24;  // header, "Comments" and its zero
    // kComments has 28 units, so the terminating zero sits at 24 + 56 = 80 bytes into the node.
    const size_t zeroAt = valueAt + 2 * kComments.size();
    // A value length of 28 or 58 still gives the whole text, because the zero ends it. With the
    // zero overwritten by '!', the text runs on to the node's end. A node length of 81 leaves the
    // '!' unit only half inside the node, so only whole units up to 80 are read and the '!' is
    // left out.
    const Case cases[] = {
        {"a length without the terminating zero",
         comments([](Bytes& b, size_t at) { Put16(b, at + kValueLengthAt, static_cast<uint32_t>(kComments.size())); }),
         true, kComments, true},
        {"a length in bytes, as some writers give it",
         comments([](Bytes& b, size_t at) { Put16(b, at + kValueLengthAt, 2 * static_cast<uint32_t>(kComments.size() + 1)); }),
         true, kComments, true},
        {"a length shorter than the text", comments([](Bytes& b, size_t at) { Put16(b, at + kValueLengthAt, 7); }),
         true, u"Weather", true},
        {"a length far past the block, the zero in place",
         comments([](Bytes& b, size_t at) { Put16(b, at + kValueLengthAt, 0xFFFF); }), true, kComments, true},
        {"a length past the block and no zero: the next string is not read",
         comments([zeroAt](Bytes& b, size_t at) { Put16(b, at + kValueLengthAt, 0xFFFF); Put16(b, at + zeroAt, '!'); }),
         true, kComments + u"!", true},
        {"no zero and the node one byte short of it",
         comments([zeroAt](Bytes& b, size_t at) { Put16(b, at + zeroAt, '!'); Put16(b, at + kLengthAt, zeroAt + 1); }),
         true, kComments, true},
        {"a node that ends with its key holds no text",
         comments([valueAt](Bytes& b, size_t at) { Put16(b, at + kLengthAt, valueAt); }), true, u"", true},
    };
    // Each row is still accepted: only the comments text changes.
    for (const Case& c : cases)
        Check(c);
}

// Blocks the reader cannot trust give neither comments nor version.
TEST(VersionBlock, RefusesDamagedBlocks)
{
    // Builds the good block, then applies change at the start of the node named by key.
    auto damaged = [](const char* key, const std::function<void(Bytes&, size_t)>& change) {
        return [key, change] {
            Bytes b = GoodBlock();
            change(b, At(b, key));
            return b;
        };
    };
    // Overwrites the 16-bit length field of key's node with value.
    auto length = [damaged](const char* key, uint32_t value) {
        return damaged(key, [value](Bytes& b, size_t at) { Put16(b, at + kLengthAt, value); });
    };
    // Every row must give ok false, no comments and both version words 0. For "a key that runs to
    // its node's end", 6 + 2 * 14 = 34 bytes holds the header and the 14 units of "StringFileInfo"
    // with no room left for their zero.
    const Case cases[] = {
        {"the fixed part's length past the block",
         damaged("VS_VERSION_INFO", [](Bytes& b, size_t at) { Put16(b, at + kValueLengthAt, 0xFFFF); }), false, u"", false},
        {"a table's value past its node",
         damaged("080904b0", [](Bytes& b, size_t at) { Put16(b, at + kValueLengthAt, 0x4000); }), false, u"", false},
        {"a string table longer than its StringFileInfo",
         damaged("080904b0", [](Bytes& b, size_t at) { Put16(b, at, Get16(b, at) + 4); }), false, u"", false},
        {"a string on the way longer than its table",
         [] { Bytes b = GoodBlock({Text("FileDescription", u"Sample"), Text("Comments", kComments)});
              // FileDescription comes before Comments here. Its length of 0x200 runs past its
              // table, so the walk toward the comments meets it first.
              Put16(b, At(b, "FileDescription"), 0x200); return b; }, false, u"", false},
        {"the root claims more than the bytes given", length("VS_VERSION_INFO", 0xFFFF), false, u"", false},
        {"a root of length 0", length("VS_VERSION_INFO", 0), false, u"", false},
        {"a StringFileInfo of length 0", length("StringFileInfo", 0), false, u"", false},
        {"a string of length 0 on the way to the comments",
         [] { Bytes b = GoodBlock({Text("FileDescription", u"Sample"), Text("Comments", kComments)});
              // A node of length 0 on the path to the comments gives the walk no way to step past
              // it, and the block is refused.
              Put16(b, At(b, "FileDescription"), 0); return b; }, false, u"", false},
        {"a node shorter than its header", length("StringFileInfo", 4), false, u"", false},
        {"a key that runs to its node's end", length("StringFileInfo", 6 + 2 * 14), false, u"", false},
        {"not the root's key", damaged("VS_VERSION_INFO", [](Bytes& b, size_t at) { b[at + 6] = 'W'; }), false, u"", false},
        {"the 16-bit layout",
         [] { return Node16("VS_VERSION_INFO", FixedPart(kVersionMS, kVersionLS),
                            {Node16("StringFileInfo", {}, {Node16("080904b0", {}, {Node16("Comments", {'h', 'i', 0})})})}); },
         false, u"", false},
    };
    // Each row runs through the same Check as the sound blocks.
    for (const Case& c : cases)
        Check(c);
}

// A block handed over short, of any size, odd ones among them.
TEST(VersionBlock, RefusesEveryCutOfTheBlock)
{
    // Tries every size from 0 up to one byte short of the whole block, odd sizes among them.
    Bytes block = GoodBlock();
    for (size_t size = 0; size < block.size(); ++size) {
        // ReadBlock gives the reader memory of exactly size bytes, so any read past the cut lands
        // outside the allocation.
        Read read = ReadBlock(block, size);
        EXPECT_FALSE(read.ok) << size;
        EXPECT_TRUE(read.comments.empty()) << size;
        // Only the major version word is checked here, and it must be 0 for every cut.
        EXPECT_EQ(0u, read.versionMS) << size;
    }
}

}  // namespace
