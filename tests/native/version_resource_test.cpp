// Finding the version block of a program file read as untrusted bytes.

#include <gtest/gtest.h>

#include <functional>

#include "gamehost/version_resource.h"
#include "tests/native/program_file.h"

namespace {

using namespace program_file;
using blocks::Put16;
using blocks::Put32;

constexpr size_t kBlockSize = 0x5C;

// The search looks at nothing inside the block: any bytes do.
Bytes ProgramFile(bool pe32Plus)
{
    Bytes block(kBlockSize);
    for (size_t i = 0; i < kBlockSize; ++i)
        block[i] = static_cast<uint8_t>(i);
    return program_file::ProgramFile(pe32Plus, block);
}

bool Find(Bytes file, uint64_t* offset, uint32_t* size)
{
    return FindVersionResource(blocks::ReadFromBytes, &file, offset, size);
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
