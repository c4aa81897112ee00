#pragma once

#include <cstddef>
#include <cstdint>

// What the plug-in list takes from a version block.
struct VersionBlockFields {
    // The "Comments" text of the English (United Kingdom), UTF-16 string block: UTF-16LE
    // units inside the block, up to (not including) the first zero unit. Null with 0
    // units when the block has no such text or it is empty.
    const uint8_t* comments;
    std::size_t commentsUnits;
    // File version of the fixed part; both 0 when the block has no fixed part.
    uint32_t fileVersionMS;
    uint32_t fileVersionLS;
};

// Reads a version block (the data of a VS_VERSION_INFO resource) as untrusted bytes. The
// block is a tree of nodes (16-bit length, 16-bit value length, 16-bit type, UTF-16 key,
// value, children, each part 4-byte aligned); the reader follows
// \StringFileInfo\080904b0\Comments and reads the fixed part at the root, looking at
// nothing outside the size bytes given nor outside the node that holds what it reads.
// Keys match ignoring the case of ASCII letters, as the system's lookup does for ours.
//
// Returns false, with fields zeroed, for a block it cannot trust: not in the 32-bit
// layout (the 16-bit one has 8-bit keys and no type), a node on the way that is shorter
// than its header (length 0 included) or longer than its parent, a key without its end,
// or a value that runs out of its node. A text's value length is only a bound: the text
// ends at its first zero unit, at the value's end or at its node's end, whichever comes
// first.
bool ReadVersionBlock(const uint8_t* block, std::size_t size, VersionBlockFields* fields);
