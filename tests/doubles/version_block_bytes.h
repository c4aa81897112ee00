#pragma once

// Version blocks made byte by byte, good and damaged, for the tests of the plug-in scan;
// plain C++ so that the host tests and the Windows tests share them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace blocks {

using Bytes = std::vector<uint8_t>;

void Put16(Bytes& bytes, std::size_t at, uint32_t value);
void Put32(Bytes& bytes, std::size_t at, uint32_t value);
uint16_t Get16(const Bytes& bytes, std::size_t at);

// Offsets of a node's header fields.
constexpr std::size_t kLengthAt = 0;
constexpr std::size_t kValueLengthAt = 2;
constexpr std::size_t kTypeAt = 4;

Bytes Utf16(const std::u16string& text, bool terminated);

// A node of the 32-bit layout: header, UTF-16 key, value and children, each part 4-byte
// aligned. valueLength is written as given (bytes, or UTF-16 units for text); the node's
// length covers all but the padding after its last part.
Bytes Node(const std::string& key, uint16_t type, const Bytes& value, uint16_t valueLength,
           const std::vector<Bytes>& children = {});
// A string of a string table, its value length counting the terminating zero.
Bytes Text(const std::string& key, const std::u16string& text);
// The fixed part (VS_FIXEDFILEINFO) with its signature and a file version.
Bytes FixedPart(uint32_t fileVersionMS, uint32_t fileVersionLS);
// \StringFileInfo\<table> holding strings.
Bytes StringFileInfo(const std::string& table, const std::vector<Bytes>& strings);
// The root, VS_VERSION_INFO, with a fixed part (none when fixed is empty) and children.
Bytes VersionInfo(const Bytes& fixed, const std::vector<Bytes>& children);

// A node of the 16-bit layout: length, value length, 8-bit key, value, children.
Bytes Node16(const std::string& key, const Bytes& value, const std::vector<Bytes>& children = {});

// A reader of a file held in memory (file points to its Bytes), for the version-block
// search: reads inside the bytes only.
bool ReadFromBytes(void* file, uint64_t offset, void* buffer, std::size_t size);

// A code page of up to four bytes a character, for the conversion of a plug-in's
// comments: UTF-8, with a lone half of a surrogate pair made U+FFFD as the system makes
// it. Like the system's conversion, it writes the whole text when it fits in size bytes
// and gives 0 when it does not.
std::size_t NarrowToUtf8(const wchar_t* text, std::size_t units, char* out, std::size_t size);

// Where the first 32-bit-layout node with this key starts (its key found as UTF-16
// text); npos when there is none.
std::size_t FindNode(const Bytes& block, const std::string& key);

}  // namespace blocks
