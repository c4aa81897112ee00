#include "gamehost/version_resource.h"

#include <cstring>

namespace {

constexpr uint32_t kResourceTypeVersion = 16;  // RT_VERSION
constexpr uint32_t kVersionResourceId = 1;     // VS_VERSION_INFO
constexpr uint32_t kSubdirectoryFlag = 0x80000000u;
constexpr uint16_t kPe32Magic = 0x10B;
constexpr uint16_t kPe32PlusMagic = 0x20B;
constexpr uint32_t kResourceDirectoryIndex = 2;
// Bytes of the optional header up to the end of the resource directory's entry, at most.
constexpr uint32_t kOptionalHeaderNeeded = 112 + (kResourceDirectoryIndex + 1) * 8;
// Limits of the format, or far beyond what a version block needs.
constexpr uint16_t kMostSections = 96;
constexpr uint32_t kMostEntries = 4096;
constexpr uint32_t kLargestVersionBlock = 0xFFFF;  // its length field has 16 bits
constexpr uint32_t kEntriesPerRead = 64;

uint16_t Read16(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

uint32_t Read32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

struct Section {
    uint32_t virtualAddress;
    uint32_t rawSize;
    uint32_t rawOffset;
};

struct Image {
    ReadAtFunction read;
    void* file;
    Section sections[kMostSections];
    uint16_t sectionCount;
    uint32_t resourceRva;  // start of the resource tree; its offsets count from here
};

// The file offset of size bytes at a relative virtual address, when they lie within one
// section's data in the file.
bool RvaToOffset(const Image& image, uint64_t rva, uint64_t size, uint64_t* offset)
{
    for (uint16_t i = 0; i < image.sectionCount; ++i) {
        const Section& section = image.sections[i];
        uint64_t start = section.virtualAddress;
        if (rva >= start && rva + size <= start + section.rawSize) {
            *offset = section.rawOffset + (rva - start);
            return true;
        }
    }
    return false;
}

bool ReadRva(const Image& image, uint64_t rva, void* buffer, uint32_t size)
{
    uint64_t offset = 0;
    return RvaToOffset(image, rva, size, &offset) && image.read(image.file, offset, buffer, size);
}

// Reads a resource directory's header: how many of its entries are named (they come
// first) and how many there are in all, at most kMostEntries.
bool ReadDirectory(const Image& image, uint32_t directory, uint32_t* named, uint32_t* count)
{
    uint8_t header[16];
    if (!ReadRva(image, static_cast<uint64_t>(image.resourceRva) + directory, header, sizeof header))
        return false;
    *named = Read16(header + 12);
    *count = *named + Read16(header + 14);
    if (*count > kMostEntries)
        *count = kMostEntries;
    return true;
}

// The OffsetToData of the entry with this id in a resource directory.
bool FindEntry(const Image& image, uint32_t directory, uint32_t id, uint32_t* target)
{
    uint32_t named = 0;
    uint32_t count = 0;
    if (!ReadDirectory(image, directory, &named, &count))
        return false;
    // Named entries come first; ids follow.
    uint64_t entries = static_cast<uint64_t>(image.resourceRva) + directory + 16;
    uint8_t chunk[kEntriesPerRead * 8];
    for (uint32_t first = named; first < count; first += kEntriesPerRead) {
        uint32_t inChunk = count - first < kEntriesPerRead ? count - first : kEntriesPerRead;
        if (!ReadRva(image, entries + static_cast<uint64_t>(first) * 8, chunk, inChunk * 8))
            return false;
        for (uint32_t i = 0; i < inChunk; ++i) {
            if (Read32(chunk + i * 8) == id) {
                *target = Read32(chunk + i * 8 + 4);
                return true;
            }
        }
    }
    return false;
}

// The subdirectory that an entry's OffsetToData names; false when it names data.
bool Subdirectory(uint32_t target, uint32_t* directory)
{
    *directory = target & ~kSubdirectoryFlag;
    return (target & kSubdirectoryFlag) != 0;
}

bool ReadHeaders(Image& image)
{
    uint8_t dos[64];
    if (!image.read(image.file, 0, dos, sizeof dos) || dos[0] != 'M' || dos[1] != 'Z')
        return false;
    uint64_t pe = Read32(dos + 0x3C);

    // The signature and file header, then the optional header up to the resource
    // directory's entry.
    uint8_t headers[24 + kOptionalHeaderNeeded];
    if (!image.read(image.file, pe, headers, 24 + 2) || std::memcmp(headers, "PE\0\0", 4) != 0)
        return false;
    uint16_t sectionCount = Read16(headers + 6);
    uint16_t optionalSize = Read16(headers + 20);
    uint16_t magic = Read16(headers + 24);
    uint32_t directories = magic == kPe32Magic ? 96 : magic == kPe32PlusMagic ? 112 : 0;
    uint32_t resourceEntry = directories + kResourceDirectoryIndex * 8;
    // A file without sections needs no check here: no section holds its resources.
    if (directories == 0 || optionalSize < resourceEntry + 8 || sectionCount > kMostSections)
        return false;
    const uint8_t* optional = headers + 24;
    if (!image.read(image.file, pe + 24, headers + 24, resourceEntry + 8))
        return false;
    if (Read32(optional + directories - 4) <= kResourceDirectoryIndex)  // NumberOfRvaAndSizes
        return false;
    image.resourceRva = Read32(optional + resourceEntry);
    if (image.resourceRva == 0 || Read32(optional + resourceEntry + 4) == 0)
        return false;

    uint8_t table[kMostSections * 40];
    if (!image.read(image.file, pe + 24 + optionalSize, table, static_cast<std::size_t>(sectionCount) * 40))
        return false;
    image.sectionCount = sectionCount;
    for (uint16_t i = 0; i < sectionCount; ++i) {
        const uint8_t* header = table + i * 40;
        image.sections[i] = {Read32(header + 12), Read32(header + 16), Read32(header + 20)};
    }
    return true;
}

}  // namespace

bool FindVersionResource(ReadAtFunction read, void* file, uint64_t* offset, uint32_t* size)
{
    Image image;
    image.read = read;
    image.file = file;
    image.sectionCount = 0;
    image.resourceRva = 0;
    if (!ReadHeaders(image))
        return false;

    // Type, then name, then language: two subdirectories, then the first language's
    // data entry.
    uint32_t target = 0;
    uint32_t names = 0;
    uint32_t languages = 0;
    if (!FindEntry(image, 0, kResourceTypeVersion, &target) || !Subdirectory(target, &names))
        return false;
    if (!FindEntry(image, names, kVersionResourceId, &target) || !Subdirectory(target, &languages))
        return false;
    uint32_t named = 0;
    uint32_t count = 0;
    uint8_t firstEntry[8];
    if (!ReadDirectory(image, languages, &named, &count) || count == 0 ||
        !ReadRva(image, static_cast<uint64_t>(image.resourceRva) + languages + 16, firstEntry, sizeof firstEntry))
        return false;
    uint32_t dataEntry = Read32(firstEntry + 4);
    uint32_t unused = 0;
    if (Subdirectory(dataEntry, &unused))
        return false;

    uint8_t data[16];
    if (!ReadRva(image, static_cast<uint64_t>(image.resourceRva) + dataEntry, data, sizeof data))
        return false;
    uint32_t blockRva = Read32(data);
    uint32_t blockSize = Read32(data + 4);
    if (blockSize == 0 || blockSize > kLargestVersionBlock)
        return false;
    // The tree may promise more of the file than there is.
    uint8_t last = 0;
    if (!RvaToOffset(image, blockRva, blockSize, offset) || !image.read(image.file, *offset + blockSize - 1, &last, 1))
        return false;
    *size = blockSize;
    return true;
}
