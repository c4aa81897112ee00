#include "gamehost/version_block.h"

namespace {

constexpr std::size_t kHeaderSize = 6;  // length, value length, type
constexpr uint32_t kFixedPartSignature = 0xFEEF04BDu;
constexpr std::size_t kFixedPartSize = 52;  // VS_FIXEDFILEINFO
constexpr std::size_t kFileVersionAt = 8;   // dwFileVersionMS, then dwFileVersionLS

uint16_t Read16(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

uint32_t Read32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(Read16(bytes)) | (static_cast<uint32_t>(Read16(bytes + 2)) << 16);
}

// Offsets count from the block's start, which is where the format aligns from.
std::size_t Align4(std::size_t offset)
{
    return (offset + 3) & ~static_cast<std::size_t>(3);
}

struct Node {
    std::size_t start;
    std::size_t end;       // start + its length; never beyond its parent
    std::size_t keyUnits;  // without the terminating zero
    std::size_t valueStart;
    uint16_t valueLength;  // bytes, or UTF-16 units when type is 1 (text)
    uint16_t type;
};

// The node at start, which must lie within limit. False when it does not: shorter than
// its header (a length of 0 among them, which would stall the walk), longer than its
// parent, or with a key that does not end inside it.
bool ReadNode(const uint8_t* block, std::size_t start, std::size_t limit, Node* node)
{
    if (start > limit || limit - start < kHeaderSize)
        return false;
    std::size_t length = Read16(block + start);
    if (length < kHeaderSize || length > limit - start)
        return false;
    node->start = start;
    node->end = start + length;
    node->valueLength = Read16(block + start + 2);
    node->type = Read16(block + start + 4);
    std::size_t key = start + kHeaderSize;
    for (std::size_t at = key; node->end - at >= 2; at += 2) {
        if (Read16(block + at) == 0) {
            node->keyUnits = (at - key) / 2;
            node->valueStart = Align4(at + 2);
            return true;
        }
    }
    return false;
}

bool KeyIs(const uint8_t* block, const Node& node, const char* key)
{
    const uint8_t* units = block + node.start + kHeaderSize;
    std::size_t i = 0;
    for (; i < node.keyUnits && key[i]; ++i) {
        uint16_t unit = Read16(units + 2 * i);
        if (unit >= 'A' && unit <= 'Z')
            unit = static_cast<uint16_t>(unit - 'A' + 'a');
        char wanted = key[i] >= 'A' && key[i] <= 'Z' ? static_cast<char>(key[i] - 'A' + 'a') : key[i];
        if (unit != static_cast<uint8_t>(wanted))
            return false;
    }
    return i == node.keyUnits && key[i] == 0;
}

// Where the node's value ends; false when the value runs out of the node.
bool ValueEnd(const Node& node, std::size_t* end)
{
    std::size_t bytes = static_cast<std::size_t>(node.valueLength) * (node.type == 1 ? 2 : 1);
    *end = node.valueStart + bytes;
    return bytes == 0 || *end <= node.end;
}

enum class Search { kFound, kAbsent, kDamaged };

// The first child of parent whose key is key. Trailing bytes too few for a header are the
// parent's padding, not a node.
Search FindChild(const uint8_t* block, const Node& parent, const char* key, Node* child)
{
    std::size_t valueEnd = 0;
    if (!ValueEnd(parent, &valueEnd))
        return Search::kDamaged;
    for (std::size_t at = Align4(valueEnd); at < parent.end && parent.end - at >= kHeaderSize;
         at = Align4(child->end)) {
        if (!ReadNode(block, at, parent.end, child))
            return Search::kDamaged;
        if (KeyIs(block, *child, key))
            return Search::kFound;
    }
    return Search::kAbsent;
}

// The text of a string node: its value length is a bound that may or may not count the
// terminating zero, and that some writers give in bytes, so the node's end bounds it too.
void ReadText(const uint8_t* block, const Node& node, VersionBlockFields* fields)
{
    std::size_t room = node.end > node.valueStart ? (node.end - node.valueStart) / 2 : 0;
    std::size_t units = node.valueLength < room ? node.valueLength : room;
    std::size_t length = 0;
    while (length < units && Read16(block + node.valueStart + 2 * length) != 0)
        ++length;
    if (length > 0) {
        fields->comments = block + node.valueStart;
        fields->commentsUnits = length;
    }
}

bool Fail(VersionBlockFields* fields)
{
    *fields = VersionBlockFields{nullptr, 0, 0, 0};
    return false;
}

}  // namespace

bool ReadVersionBlock(const uint8_t* block, std::size_t size, VersionBlockFields* fields)
{
    *fields = VersionBlockFields{nullptr, 0, 0, 0};
    Node root;
    // The 16-bit layout's 8-bit key read as UTF-16 never spells VS_VERSION_INFO.
    if (!ReadNode(block, 0, size, &root) || !KeyIs(block, root, "VS_VERSION_INFO"))
        return Fail(fields);
    std::size_t fixedEnd = 0;
    if (!ValueEnd(root, &fixedEnd))
        return Fail(fields);
    if (fixedEnd - root.valueStart >= kFixedPartSize && Read32(block + root.valueStart) == kFixedPartSignature) {
        fields->fileVersionMS = Read32(block + root.valueStart + kFileVersionAt);
        fields->fileVersionLS = Read32(block + root.valueStart + kFileVersionAt + 4);
    }

    const char* const path[] = {"StringFileInfo", "080904b0", "Comments"};
    Node node = root;
    for (const char* key : path) {
        Node child;
        Search search = FindChild(block, node, key, &child);
        if (search == Search::kDamaged)
            return Fail(fields);
        if (search == Search::kAbsent)
            return true;
        node = child;
    }
    ReadText(block, node, fields);
    return true;
}
