/*
 * Builds version-resource blocks byte by byte in little-endian order. It also gives the tests a
 * memory-backed reader, a UTF-16 to UTF-8 conversion and a key search over built blocks. Node
 * writes the header and UTF-16 key, and Finish aligns and appends the value and each child, then
 * writes the length last. StringFileInfo and VersionInfo just compose Node results. Put16 and
 * Put32 use at(), so a write past the end throws rather than growing the buffer.
 */
#include "tests/doubles/version_block_bytes.h"

#include <algorithm>

namespace blocks {

namespace {

void PadTo4(Bytes& bytes)
{
    while (bytes.size() % 4 != 0)
        bytes.push_back(0);
}

void Append(Bytes& bytes, const Bytes& more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
}

Bytes Key16(const std::string& key)
{
    return Utf16(std::u16string(key.begin(), key.end()), true);
}

// Value and children after a header and key, then the length written in front.
Bytes Finish(Bytes node, const Bytes& value, const std::vector<Bytes>& children)
{
    // An empty value adds no padding, so a node with no value has its first child aligned right
    // after the key.
    if (!value.empty()) {
        PadTo4(node);
        Append(node, value);
    }
    for (const Bytes& child : children) {
        PadTo4(node);
        Append(node, child);
    }
    // The length is written after all parts, so it counts the header, key, value, children and
    // inner padding, but no trailing padding. For example, key "ab" with no value or children
    // gives 6 + 6 = 12.
    Put16(node, kLengthAt, static_cast<uint32_t>(node.size()));
    return node;
}

}  // namespace

void Put16(Bytes& bytes, std::size_t at, uint32_t value)
{
    // Low byte first. The value is cut to 16 bits, which is why Put32 passes each half separately.
    bytes.at(at) = static_cast<uint8_t>(value);
    bytes.at(at + 1) = static_cast<uint8_t>(value >> 8);
}

void Put32(Bytes& bytes, std::size_t at, uint32_t value)
{
    Put16(bytes, at, value & 0xFFFF);
    Put16(bytes, at + 2, value >> 16);
}

uint16_t Get16(const Bytes& bytes, std::size_t at)
{
    return static_cast<uint16_t>(bytes.at(at) | (bytes.at(at + 1) << 8));
}

Bytes Utf16(const std::u16string& text, bool terminated)
{
    Bytes bytes;
    for (char16_t unit : text) {
        bytes.push_back(static_cast<uint8_t>(unit));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    if (terminated) {
        bytes.push_back(0);
        bytes.push_back(0);
    }
    return bytes;
}

Bytes Node(const std::string& key, uint16_t type, const Bytes& value, uint16_t valueLength,
           const std::vector<Bytes>& children)
{
    // Six header bytes hold the length, value length and type, two bytes each. Finish fills in the
    // length.
    Bytes node(6, 0);
    Put16(node, kValueLengthAt, valueLength);
    Put16(node, kTypeAt, type);
    Append(node, Key16(key));
    return Finish(node, value, children);
}

Bytes Text(const std::string& key, const std::u16string& text)
{
    // valueLength counts UTF-16 units including the terminator. For example, "Hi" gives 3 while
    // the value holds 6 bytes.
    return Node(key, 1, Utf16(text, true), static_cast<uint16_t>(text.size() + 1));
}

Bytes FixedPart(uint32_t fileVersionMS, uint32_t fileVersionLS)
{
    Bytes fixed(52, 0);
    Put32(fixed, 0, 0xFEEF04BDu);
    Put32(fixed, 4, 0x00010000u);
    Put32(fixed, 8, fileVersionMS);
    Put32(fixed, 12, fileVersionLS);
    Put32(fixed, 16, fileVersionMS);  // product version
    Put32(fixed, 20, fileVersionLS);
    return fixed;
}

Bytes StringFileInfo(const std::string& table, const std::vector<Bytes>& strings)
{
    return Node("StringFileInfo", 1, {}, 0, {Node(table, 1, {}, 0, strings)});
}

Bytes VersionInfo(const Bytes& fixed, const std::vector<Bytes>& children)
{
    // The root's value length is in bytes: 52 for a FixedPart. An empty fixed gives 0 and no value
    // part.
    return Node("VS_VERSION_INFO", 0, fixed, static_cast<uint16_t>(fixed.size()), children);
}

Bytes Node16(const std::string& key, const Bytes& value, const std::vector<Bytes>& children)
{
    // The 16-bit layout has no type field: a four-byte header, then the key as 8-bit text with one
    // zero byte.
    Bytes node(4, 0);
    Put16(node, 2, static_cast<uint32_t>(value.size()));
    node.insert(node.end(), key.begin(), key.end());
    node.push_back(0);
    return Finish(node, value, children);
}

bool ReadFromBytes(void* file, uint64_t offset, void* buffer, std::size_t size)
{
    const Bytes& bytes = *static_cast<const Bytes*>(file);
    // offset is tested first so that bytes.size() - offset cannot wrap. A read that ends exactly
    // at the end succeeds.
    if (offset > bytes.size() || size > bytes.size() - offset)
        return false;
    std::copy_n(bytes.data() + offset, size, static_cast<uint8_t*>(buffer));
    return true;
}

std::size_t NarrowToUtf8(const wchar_t* text, std::size_t units, char* out, std::size_t size)
{
    auto high = [](uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; };
    auto low = [](uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };
    std::size_t written = 0;
    for (std::size_t i = 0; i < units; ++i) {
        uint32_t c = static_cast<uint32_t>(text[i]);
        // A high surrogate followed by a low one becomes one code point. For example, D83D DE00
        // gives 0x1F600, written as four bytes. An unpaired half becomes U+FFFD.
        if (high(c) && i + 1 < units && low(static_cast<uint32_t>(text[i + 1])))
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<uint32_t>(text[++i]) - 0xDC00);
        else if (high(c) || low(c))
            c = 0xFFFD;
        static const uint8_t kLeadBits[] = {0, 0, 0xC0, 0xE0, 0xF0};  // by length
        std::size_t length = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        uint8_t bytes[4];
        // The lead byte takes the length's marker bits and the top bits of c. For example, U+00E9
        // has length 2 and gives C3 A9.
        bytes[0] = static_cast<uint8_t>(kLeadBits[length] | (c >> (6 * (length - 1))));
        for (std::size_t k = 1; k < length; ++k)
            bytes[k] = static_cast<uint8_t>(0x80 | ((c >> (6 * (length - 1 - k))) & 0x3F));
        // written never exceeds size, so the subtraction cannot wrap. A character that does not
        // fit makes the call return 0, even though the earlier bytes were already copied to out.
        if (length > size - written)
            return 0;
        std::copy_n(bytes, length, out + written);
        written += length;
    }
    return written;
}

std::size_t FindNode(const Bytes& block, const std::string& key)
{
    Bytes wanted = Key16(key);
    auto found = std::search(block.begin(), block.end(), wanted.begin(), wanted.end());
    // The key's zero terminator is part of the pattern, so "Comment" does not match "Comments". A
    // match fewer than six bytes from the start has no room for a header and counts as none.
    if (found == block.end() || found - block.begin() < 6)
        return std::string::npos;
    return static_cast<std::size_t>(found - block.begin()) - 6;
}

}  // namespace blocks
