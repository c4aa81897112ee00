/*
 * Builds an in-memory PE image with one resource section whose resource tree leads to a single
 * version block. ProgramFile writes the DOS and PE headers, the optional header's resource
 * directory entry, the section header and a three-level resource directory at the fixed offsets
 * from program_file.h. It then copies the block to the end. PluginFile wraps ProgramFile around a
 * block composed with the blocks helpers.
 */
#include "tests/doubles/program_file.h"

#include <cstring>

namespace program_file {

using blocks::Put16;
using blocks::Put32;

Bytes ProgramFile(bool pe32Plus, const Bytes& block)
{
    // Everything is zero-filled, so header fields not written here stay zero. The file is kBlock
    // plus the block, so the section's sizes grow with the block.
    Bytes file(kBlock + block.size(), 0);
    file[0] = 'M';
    file[1] = 'Z';
    Put32(file, 0x3C, kPeHeader);
    std::memcpy(&file[kPeHeader], "PE\0\0", 4);
    Put16(file, kPeHeader + 6, 1);  // sections
    uint32_t optionalSize = pe32Plus ? 240 : 224;
    Put16(file, kPeHeader + 20, optionalSize);
    Put16(file, kOptionalHeader, pe32Plus ? 0x20B : 0x10B);
    // The data directories begin 96 bytes into a PE32 optional header and 112 into a PE32+ one.
    // Their count is the field just before them, and the resource entry is the third directory, 16
    // bytes in.
    std::size_t directories = kOptionalHeader + (pe32Plus ? 112 : 96);
    Put32(file, directories - 4, 16);  // NumberOfRvaAndSizes
    Put32(file, directories + 16, kResourceRva);
    Put32(file, directories + 20, static_cast<uint32_t>(file.size() - kResourceFile));

    std::size_t section = kOptionalHeader + optionalSize;
    std::memcpy(&file[section], ".rsrc\0\0\0", 8);
    Put32(file, section + 8, static_cast<uint32_t>(file.size() - kResourceFile));  // virtual size
    Put32(file, section + 12, kResourceRva);
    Put32(file, section + 16, static_cast<uint32_t>(file.size() - kResourceFile));  // raw size
    Put32(file, section + 20, kResourceFile);

    // rva turns a file offset inside the section into an offset from the section start, which is
    // what directory entries hold. The data entry adds kResourceRva because it holds a full RVA.
    auto rva = [](std::size_t at) { return static_cast<uint32_t>(at - kResourceFile); };
    Put16(file, kRoot + 12, 1);  // one named entry
    Put16(file, kRoot + 14, 1);  // one id entry
    // The high bit marks a name offset in the name field and a subdirectory in the offset field.
    // The named entry leads straight to the language directory.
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
    Put32(file, kDataEntry + 4, static_cast<uint32_t>(block.size()));
    std::memcpy(&file[kBlock], block.data(), block.size());
    return file;
}

Bytes PluginFile(const std::u16string& comments)
{
    return ProgramFile(false, blocks::VersionInfo(blocks::FixedPart(0x00020005, 0x00000001),
                                                  {blocks::StringFileInfo("080904b0", {blocks::Text("Comments", comments)})}));
}

}  // namespace program_file
