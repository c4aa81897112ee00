#include "gamehost/plugin_file.h"

#include <cstdlib>

#include "gamehost/plugin_list.h"
#include "gamehost/version_block.h"

namespace {

// Enough UTF-16 units to fill the record's comments in any code page: every unit, or
// pair of units, gives at least one byte.
constexpr std::size_t kCommentUnitsKept = 2 * sizeof(PluginInfo::comments);

bool IsHighSurrogate(wchar_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(wchar_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The first count of units units, less the high half of a surrogate pair that count would
// split from its low half.
std::size_t WholeCharacters(const wchar_t* text, std::size_t units, std::size_t count)
{
    if (count > 0 && count < units && IsHighSurrogate(text[count - 1]) && IsLowSurrogate(text[count]))
        return count - 1;
    return count;
}

// Converts the longest run of whole characters at the start of text whose conversion fits
// in size bytes into out, and returns its length. A conversion never gets shorter as its
// text grows, so the run is found by halving: ten conversions at most for the units kept,
// and one for a text that fits whole, as most do.
std::size_t NarrowLongestFit(NarrowTextFunction narrow, const wchar_t* text, std::size_t units, char* out,
                             std::size_t size)
{
    std::size_t written = narrow(text, units, out, size);
    if (written > 0)
        return written;
    std::size_t fits = 0;         // a count whose whole characters fit
    std::size_t tooMany = units;  // a count whose whole characters do not
    while (tooMany - fits > 1) {
        std::size_t middle = fits + (tooMany - fits) / 2;
        std::size_t whole = WholeCharacters(text, units, middle);
        if (whole == 0 || narrow(text, whole, out, size) > 0)
            fits = middle;
        else
            tooMany = middle;
    }
    std::size_t whole = WholeCharacters(text, units, fits);
    return whole > 0 ? narrow(text, whole, out, size) : 0;
}

}  // namespace

PluginInfo ReadPluginInfo(ReadAtFunction read, void* file, const char* fileName, uint64_t fileSize,
                          NarrowTextFunction narrow)
{
    wchar_t units[kCommentUnitsKept];
    std::size_t unitCount = 0;
    uint32_t versionMS = 0;
    uint32_t versionLS = 0;
    uint64_t offset = 0;
    uint32_t size = 0;
    if (FindVersionResource(read, file, &offset, &size)) {
        uint8_t* block = static_cast<uint8_t*>(std::malloc(size));
        VersionBlockFields fields;
        if (block && read(file, offset, block, size) && ReadVersionBlock(block, size, &fields)) {
            unitCount = fields.commentsUnits < kCommentUnitsKept ? fields.commentsUnits : kCommentUnitsKept;
            for (std::size_t i = 0; i < unitCount; ++i)
                units[i] = static_cast<wchar_t>(fields.comments[2 * i] | (fields.comments[2 * i + 1] << 8));
            versionMS = fields.fileVersionMS;
            versionLS = fields.fileVersionLS;
        }
        std::free(block);
    }
    char comments[sizeof(PluginInfo::comments)];
    std::size_t length = unitCount > 0 ? NarrowLongestFit(narrow, units, unitCount, comments, sizeof comments - 1) : 0;
    return MakePluginInfo(fileName, comments, length, versionMS, versionLS, fileSize);
}
