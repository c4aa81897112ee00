// Finding the version block of a program file read as untrusted bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "gamehost/version_resource.h"
#include "tests/doubles/program_file.h"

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

// Where a place in the section's data lies for the resource tree, whose offsets count
// from the section's start.
uint32_t Rva(size_t at)
{
    return static_cast<uint32_t>(at - kResourceFile);
}

// Makes the resource section hold size bytes, and the file end with them.
void ResizeSection(Bytes& f, size_t size)
{
    f.resize(kResourceFile + size);
    Put32(f, kSection + 8, static_cast<uint32_t>(size));
    Put32(f, kSection + 16, static_cast<uint32_t>(size));
    Put32(f, kResourceEntry + 4, static_cast<uint32_t>(size));
}

// Adds a second section that maps the resources' data again at rva.
void MapResourcesAgain(Bytes& f, uint32_t rva)
{
    Put16(f, kPeHeader + 6, 2);
    std::copy_n(f.begin() + kSection, kSectionHeaderSize, f.begin() + kSection + kSectionHeaderSize);
    Put32(f, kSection + kSectionHeaderSize + 12, rva);
}

// Damaged or hostile files: each is refused without reading outside the file. Where the
// file could get past the check that its row names, it holds what a reader without that
// check would take for a version block: so the row fails when the check is taken out,
// rather than passing because some other step refuses the file.
TEST(VersionResource, RefusesDamagedFiles)
{
    const size_t resourceSize = ProgramFile(false).size() - kResourceFile;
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
        // Read as PE32, or as a header without data directories (whose resource entry
        // would then be the two fields at 16), it names the resources.
        {"an unknown optional header",
         [resourceSize](Bytes& f) {
             Put16(f, kOptionalHeader, 0x107);
             Put32(f, kOptionalHeader + 16, kResourceRva);
             Put32(f, kOptionalHeader + 20, static_cast<uint32_t>(resourceSize));
         }},
        // The section table then starts 12 bytes before the resource entry, so that the
        // entry's RVA and size are the section's address and raw size.
        {"an optional header too short for the resource entry",
         [](Bytes& f) {
             Put16(f, kPeHeader + 20, 100);
             Put32(f, kOptionalHeader + 120, kResourceFile);  // the section's raw offset
         }},
        // A section at address 0 holds the tree all the same.
        {"no resource directory",
         [](Bytes& f) {
             Put32(f, kResourceEntry, 0);
             Put32(f, kResourceEntry + 4, 0);
             MapResourcesAgain(f, 0);
         }},
        {"too few data directories", [](Bytes& f) { Put32(f, kOptionalHeader + 92, 2); }},
        {"no sections, so none holds the resources", [](Bytes& f) { Put16(f, kPeHeader + 6, 0); }},
        // All 97 headers can be read: only the limit keeps them out of a table for 96.
        {"more sections than the format allows",
         [](Bytes& f) {
             Put16(f, kPeHeader + 6, 97);
             f.resize(std::max(f.size(), kSection + 97 * kSectionHeaderSize));
         }},
        // A copy of the tree lies where the resources' RVA would be in the file if the
        // section went on.
        {"resources outside every section",
         [](Bytes& f) {
             const size_t copy = kResourceFile + 0x8000;
             f.resize(copy + (f.size() - kResourceFile));
             std::copy(f.begin() + kResourceFile, f.begin() + kResourceFile + (f.size() - copy), f.begin() + copy);
             Put32(f, kResourceEntry, kResourceRva + 0x8000);
         }},
        {"section data said to lie beyond the end", [](Bytes& f) { Put32(f, kSection + 20, 0xFFFFFF00u); }},
        {"no version resource", [](Bytes& f) { Put32(f, kRoot + 24, 3); }},
        {"the type's entry is data, not a directory", [](Bytes& f) { Put32(f, kRoot + 28, Rva(kNames)); }},
        {"the name's entry is data, not a directory", [](Bytes& f) { Put32(f, kNames + 20, Rva(kLanguages)); }},
        {"no VS_VERSION_INFO", [](Bytes& f) { Put32(f, kNames + 16, 2); }},
        {"a subdirectory far outside the tree", [](Bytes& f) { Put32(f, kNames + 20, 0xFFFFFFFFu); }},
        {"a language directory without entries", [](Bytes& f) { Put16(f, kLanguages + 14, 0); }},
        // A second section maps the resources again 2 GB higher, where the entry's
        // offset, taken for data with its directory flag, points at the data entry.
        {"the language's entry is a directory",
         [](Bytes& f) {
             MapResourcesAgain(f, kResourceRva + 0x80000000u);
             Put32(f, kLanguages + 20, 0x80000000u | Rva(kDataEntry));
         }},
        // 65,535 entries after the named one, all in the section, RT_VERSION the last.
        {"the version type behind more entries than the walk reads",
         [](Bytes& f) {
             const size_t entries = 0x10000;
             const size_t last = kRoot + 16 + (entries - 1) * 8;
             ResizeSection(f, last + 8 - kResourceFile);
             Put16(f, kRoot + 14, 0xFFFF);
             Put32(f, kRoot + 24, 1);
             Put32(f, last, 16);
             Put32(f, last + 4, 0x80000000u | Rva(kNames));
         }},
        // The file goes on after the section's data, over where the block would be.
        {"a block outside the section",
         [](Bytes& f) {
             Put32(f, kDataEntry, kResourceRva + 0x8000);
             f.resize(kResourceFile + 0x8000 + kBlockSize);
         }},
        // The section's data at 0x1200: with the block at 0xFFFFFFF0, a lookup in 32 bits
        // finds it at 0x1F0, inside the headers.
        // Below the section's address, by less than the headers before its data.
        {"a block below its section", [](Bytes& f) { Put32(f, kDataEntry, kResourceRva - 0x60); }},
        {"a block whose end wraps round",
         [](Bytes& f) {
             f.insert(f.begin() + kResourceFile, 0x1000, 0);
             Put32(f, kSection + 20, kResourceFile + 0x1000);
             Put32(f, kDataEntry + 0x1000, 0xFFFFFFF0u);
         }},
        {"an empty block", [](Bytes& f) { Put32(f, kDataEntry + 4, 0); }},
        {"a block larger than any version block",
         [](Bytes& f) {
             ResizeSection(f, kBlock - kResourceFile + 0x10000);
             Put32(f, kDataEntry + 4, 0x10000);
         }},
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
