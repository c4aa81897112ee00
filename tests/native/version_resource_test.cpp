// Finding the version block of a program file read as untrusted bytes.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "gamehost/version_resource.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put16(Bytes& bytes, size_t at, uint32_t value)
{
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

void Put32(Bytes& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Where the pieces of the small program file below lie.
constexpr size_t kPeHeader = 0x40;
constexpr size_t kOptionalHeader = kPeHeader + 24;
constexpr size_t kResourceFile = 0x200;  // the one section's data in the file
constexpr uint32_t kResourceRva = 0x1000;
constexpr size_t kRoot = kResourceFile;
constexpr size_t kNames = kResourceFile + 0x20;
constexpr size_t kLanguages = kResourceFile + 0x38;
constexpr size_t kDataEntry = kResourceFile + 0x50;
constexpr size_t kBlock = kResourceFile + 0x60;
constexpr size_t kBlockSize = 0x5C;

// A program file as a linker lays it out, with one section holding the resource tree:
// RT_VERSION / VS_VERSION_INFO / English (United Kingdom). The root directory has one
// named entry before its ids, as files with named resources do.
Bytes ProgramFile(bool pe32Plus)
{
    Bytes file(kBlock + kBlockSize, 0);
    file[0] = 'M';
    file[1] = 'Z';
    Put32(file, 0x3C, kPeHeader);
    std::memcpy(&file[kPeHeader], "PE\0\0", 4);
    Put16(file, kPeHeader + 6, 1);  // sections
    uint32_t optionalSize = pe32Plus ? 240 : 224;
    Put16(file, kPeHeader + 20, optionalSize);
    Put16(file, kOptionalHeader, pe32Plus ? 0x20B : 0x10B);
    size_t directories = kOptionalHeader + (pe32Plus ? 112 : 96);
    Put32(file, directories - 4, 16);  // NumberOfRvaAndSizes
    Put32(file, directories + 16, kResourceRva);
    Put32(file, directories + 20, static_cast<uint32_t>(file.size() - kResourceFile));

    size_t section = kOptionalHeader + optionalSize;
    std::memcpy(&file[section], ".rsrc\0\0\0", 8);
    Put32(file, section + 8, static_cast<uint32_t>(file.size() - kResourceFile));  // virtual size
    Put32(file, section + 12, kResourceRva);
    Put32(file, section + 16, static_cast<uint32_t>(file.size() - kResourceFile));  // raw size
    Put32(file, section + 20, kResourceFile);

    auto rva = [](size_t at) { return static_cast<uint32_t>(at - kResourceFile); };
    Put16(file, kRoot + 12, 1);  // one named entry
    Put16(file, kRoot + 14, 1);  // one id entry
    Put32(file, kRoot + 16, 0x80000000u | 0x70);  // the named entry (a name string's offset)
    Put32(file, kRoot + 20, 0x80000000u | rva(kLanguages));
    Put32(file, kRoot + 24, 16);  // RT_VERSION
    Put32(file, kRoot + 28, 0x80000000u | rva(kNames));
    Put16(file, kNames + 14, 1);
    Put32(file, kNames + 16, 1);  // VS_VERSION_INFO
    Put32(file, kNames + 20, 0x80000000u | rva(kLanguages));
    Put16(file, kLanguages + 14, 1);
    Put32(file, kLanguages + 16, 0x0809);
    Put32(file, kLanguages + 20, rva(kDataEntry));
    Put32(file, kDataEntry, kResourceRva + rva(kBlock));
    Put32(file, kDataEntry + 4, kBlockSize);
    for (size_t i = 0; i < kBlockSize; ++i)
        file[kBlock + i] = static_cast<uint8_t>(i);
    return file;
}

bool ReadBytes(void* file, uint64_t offset, void* buffer, size_t size)
{
    const Bytes& bytes = *static_cast<const Bytes*>(file);
    if (offset > bytes.size() || size > bytes.size() - offset)
        return false;
    std::memcpy(buffer, bytes.data() + offset, size);
    return true;
}

bool Find(Bytes file, uint64_t* offset, uint32_t* size)
{
    return FindVersionResource(ReadBytes, &file, offset, size);
}

TEST(VersionResource, FoundInBothProgramFileFormats)
{
    for (bool pe32Plus : {false, true}) {
        uint64_t offset = 0;
        uint32_t size = 0;
        ASSERT_TRUE(Find(ProgramFile(pe32Plus), &offset, &size)) << (pe32Plus ? "PE32+" : "PE32");
        EXPECT_EQ(kBlock, offset);
        EXPECT_EQ(kBlockSize, size);
    }
}

// Damaged or hostile files: each is refused without reading outside the file.
TEST(VersionResource, RefusesDamagedFiles)
{
    struct Case {
        const char* why;
        std::function<void(Bytes&)> damage;
    } const cases[] = {
        {"not a program file", [](Bytes& f) { f[1] = 'X'; }},
        {"cut inside the headers", [](Bytes& f) { f.resize(kOptionalHeader + 10); }},
        {"cut inside the resource tree", [](Bytes& f) { f.resize(kNames + 4); }},
        {"cut inside the block", [](Bytes& f) { f.resize(f.size() - 1); }},
        {"headers beyond the end", [](Bytes& f) { Put32(f, 0x3C, 0xFFFFFFF0u); }},
        {"no PE signature", [](Bytes& f) { f[kPeHeader + 1] = 'X'; }},
        {"an unknown optional header", [](Bytes& f) { Put16(f, kOptionalHeader, 0x107); }},
        {"an optional header too short for the resource entry", [](Bytes& f) { Put16(f, kPeHeader + 20, 100); }},
        {"too few data directories", [](Bytes& f) { Put32(f, kOptionalHeader + 92, 2); }},
        {"no sections", [](Bytes& f) { Put16(f, kPeHeader + 6, 0); }},
        {"more sections than the format allows", [](Bytes& f) { Put16(f, kPeHeader + 6, 0xFFFF); }},
        {"resources outside every section", [](Bytes& f) { Put32(f, kOptionalHeader + 96 + 16, 0x9000); }},
        {"section data said to lie beyond the end", [](Bytes& f) { Put32(f, kOptionalHeader + 224 + 20, 0xFFFFFF00u); }},
        {"no version resource", [](Bytes& f) { Put32(f, kRoot + 24, 3); }},
        {"the type's entry is data, not a directory", [](Bytes& f) { Put32(f, kRoot + 28, 0x20); }},
        {"no VS_VERSION_INFO", [](Bytes& f) { Put32(f, kNames + 16, 2); }},
        {"a subdirectory far outside the tree", [](Bytes& f) { Put32(f, kNames + 20, 0xFFFFFFFFu); }},
        {"a language directory without entries", [](Bytes& f) { Put16(f, kLanguages + 14, 0); }},
        {"the language's entry is a directory", [](Bytes& f) { Put32(f, kLanguages + 20, 0x80000000u); }},
        {"thousands of entries running off the end", [](Bytes& f) { Put16(f, kRoot + 14, 0xFFFF); Put32(f, kRoot + 24, 1); }},
        {"a block outside the section", [](Bytes& f) { Put32(f, kDataEntry, 0x8000); }},
        {"a block whose end wraps round", [](Bytes& f) { Put32(f, kDataEntry, 0xFFFFFFF0u); }},
        {"an empty block", [](Bytes& f) { Put32(f, kDataEntry + 4, 0); }},
        {"a block larger than any version block", [](Bytes& f) { Put32(f, kDataEntry + 4, 0x10000); }},
    };
    for (const Case& c : cases) {
        Bytes file = ProgramFile(false);
        c.damage(file);
        uint64_t offset = 0;
        uint32_t size = 0;
        EXPECT_FALSE(Find(file, &offset, &size)) << c.why;
    }
}

}  // namespace
