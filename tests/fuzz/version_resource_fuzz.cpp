// Any file in plugins\, from its bytes to its record: the version-block search, the block
// reader and the record. Beyond "no crash" and "no read outside the file" (the sanitizer,
// and every read of the file through a bounded ReadAt), it checks that a block found lies
// inside the file, that the comments lie inside the block, and that the record holds the
// reader's version and comments, these cut after the last whole character that fits and
// terminated within their field. A walk that does not end is caught by ctest's -timeout.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "gamehost/plugin_file.h"
#include "gamehost/version_block.h"
#include "gamehost/version_resource.h"
#include "tests/doubles/version_block_bytes.h"

namespace {

struct File {
    const uint8_t* data;
    size_t size;
};

bool ReadAt(void* file, uint64_t offset, void* buffer, size_t size)
{
    const File& bytes = *static_cast<const File*>(file);
    if (offset > bytes.size || size > bytes.size - offset)
        return false;
    std::memcpy(buffer, bytes.data + offset, size);
    return true;
}

// The stand-in for the system's code page: UTF-8, up to four bytes a character. It also
// holds the conversion to its contract: a bounded copy of nonzero units, and the room of
// the record's field less its zero.
size_t NarrowText(const wchar_t* text, size_t units, char* out, size_t size)
{
    if (units == 0 || units > 2 * sizeof(PluginInfo::comments) || size != sizeof(PluginInfo::comments) - 1)
        std::abort();
    for (size_t i = 0; i < units; ++i) {
        if (text[i] == 0 || text[i] > 0xFFFF)
            std::abort();
    }
    return blocks::NarrowToUtf8(text, units, out, size);
}

bool IsHighSurrogate(wchar_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(wchar_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    File file = {data, size};
    uint64_t offset = 0;
    uint32_t blockSize = 0;
    VersionBlockFields fields = {nullptr, 0, 0, 0};
    // What the record's comments must be: the reader's text through the stand-in, one
    // whole character after another while they fit the field with its zero.
    char expected[sizeof(PluginInfo::comments)] = {};
    size_t expectedLength = 0;
    if (FindVersionResource(ReadAt, &file, &offset, &blockSize)) {
        Require(offset <= size && blockSize <= size - offset);
        // In memory of its own, so that the sanitizer sees a read past the block.
        uint8_t* block = static_cast<uint8_t*>(std::malloc(blockSize));
        std::memcpy(block, data + offset, blockSize);
        if (ReadVersionBlock(block, blockSize, &fields)) {
            Require(!fields.comments || (fields.comments >= block && fields.commentsUnits > 0 &&
                                         fields.commentsUnits <= static_cast<size_t>(block + blockSize - fields.comments) / 2));
            auto unit = [&fields](size_t i) {
                return static_cast<wchar_t>(fields.comments[2 * i] | (fields.comments[2 * i + 1] << 8));
            };
            for (size_t i = 0; i < fields.commentsUnits; ++i)
                Require(unit(i) != 0);
            for (size_t i = 0; i < fields.commentsUnits;) {
                wchar_t character[2] = {unit(i), i + 1 < fields.commentsUnits ? unit(i + 1) : L'\0'};
                size_t units = IsHighSurrogate(character[0]) && IsLowSurrogate(character[1]) ? 2 : 1;
                char bytes[4];
                size_t length = blocks::NarrowToUtf8(character, units, bytes, sizeof bytes);
                if (length == 0 || expectedLength + length > sizeof expected - 1)
                    break;
                std::memcpy(expected + expectedLength, bytes, length);
                expectedLength += length;
                i += units;
            }
        } else {
            Require(!fields.comments && fields.commentsUnits == 0 && fields.fileVersionMS == 0 &&
                    fields.fileVersionLS == 0);
        }
        std::free(block);
    }

    PluginInfo record = ReadPluginInfo(ReadAt, &file, "fuzz.twp", size, NarrowText);
    Require(std::strcmp(record.fileName, "fuzz.twp") == 0 && record.fileSize == size && record.reserved == 0);
    Require(record.fileVersionMS == fields.fileVersionMS && record.fileVersionLS == fields.fileVersionLS);
    size_t length = strnlen(record.comments, sizeof record.comments);
    Require(length < sizeof record.comments);
    for (size_t i = length; i < sizeof record.comments; ++i)
        Require(record.comments[i] == 0);
    Require(std::memcmp(record.comments, expected, sizeof expected) == 0);
    return 0;
}
