#pragma once

// A small program file as a linker lays it out, for the tests that read version blocks
// out of files; plain C++, shared by the host tests and the Windows tests.

#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/doubles/version_block_bytes.h"

namespace program_file {

using blocks::Bytes;

// Where the pieces of the file lie.
constexpr std::size_t kPeHeader = 0x40;
constexpr std::size_t kOptionalHeader = kPeHeader + 24;
constexpr std::size_t kResourceFile = 0x200;  // the one section's data in the file
constexpr uint32_t kResourceRva = 0x1000;
constexpr std::size_t kRoot = kResourceFile;
constexpr std::size_t kNames = kResourceFile + 0x20;
constexpr std::size_t kLanguages = kResourceFile + 0x38;
constexpr std::size_t kDataEntry = kResourceFile + 0x50;
constexpr std::size_t kBlock = kResourceFile + 0x60;
// In a PE32 file: the resource directory's entry (RVA, then size) and the one section's
// header (virtual size at 8, address at 12, raw size at 16, raw offset at 20).
constexpr std::size_t kResourceEntry = kOptionalHeader + 96 + 16;
constexpr std::size_t kSection = kOptionalHeader + 224;
constexpr std::size_t kSectionHeaderSize = 40;

// One section holds the resource tree RT_VERSION / VS_VERSION_INFO / English (United
// Kingdom), whose data is block, and the file ends with the block. The root directory
// has one named entry before its ids, as files with named resources do.
Bytes ProgramFile(bool pe32Plus, const Bytes& block);

// A PE32 plug-in file whose block has file version 2.5.0.1 and these comments in its
// English (United Kingdom) string table.
Bytes PluginFile(const std::u16string& comments);

}  // namespace program_file
