#include "gamehost/plugin_file.h"

#include <cstdlib>

#include "gamehost/plugin_list.h"
#include "gamehost/version_block.h"

namespace {

// Enough UTF-16 units to fill the record's comments in any code page: every unit, or
// pair of units, gives at least one byte.
constexpr std::size_t kCommentUnitsKept = 2 * sizeof(PluginInfo::comments);
// The most bytes a code page makes of one UTF-16 unit (UTF-8, for a unit that is a whole
// character).
constexpr std::size_t kMostBytesPerUnit = 3;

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
    char comments[kCommentUnitsKept * kMostBytesPerUnit];
    std::size_t length = unitCount > 0 ? narrow(units, unitCount, comments, sizeof comments) : 0;
    return MakePluginInfo(fileName, comments, length, versionMS, versionLS, fileSize);
}
