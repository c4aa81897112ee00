/*
 * Holds the plug-in records in one realloc-grown array tracked by three pointers, filters the
 * names the folder search returns, and builds zero-filled records whose text fields are bounded.
 * Append grows the storage and copies each record byte for byte, Release returns the list to its
 * all-null empty state, and SortByFileName orders what Append gathered.
 */
#include "gamehost/plugin_list.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "common/bounded_text.h"

const char kPluginSearchPattern[] = "plugins\\*.twp";
const char kGameManagerFileName[] = "gamemanager.twp";

namespace {

const char kPluginExtension[] = ".twp";

// Ordering of names ignoring ASCII letter case; bytes compare as unsigned values, ties
// broken by the exact bytes so that the order never depends on the listing.
bool NameLess(const PluginInfo& a, const PluginInfo& b)
{
    // The loop is bounded by the field, so an unterminated name still stops. "Alpha.twp" and
    // "alpha.twp" tie here, and strncmp then puts "Alpha" first, as 'A' (0x41) is below 'a'
    // (0x61).
    for (std::size_t i = 0; i < sizeof a.fileName; ++i) {
        unsigned char ca = static_cast<unsigned char>(LowerAscii(a.fileName[i]));
        unsigned char cb = static_cast<unsigned char>(LowerAscii(b.fileName[i]));
        if (ca != cb)
            return ca < cb;
        if (ca == 0)
            break;
    }
    return std::strncmp(a.fileName, b.fileName, sizeof a.fileName) < 0;
}

}  // namespace

bool PluginList::Append(const PluginInfo& record)
{
    if (last == endOfStorage) {
        std::size_t count = Count();
        // Capacity goes 4, 8, 16 and so on. realloc of a null first allocates afresh, and on
        // failure the old storage and pointers stay as they were.
        std::size_t capacity = count == 0 ? 4 : count * 2;
        void* storage = std::realloc(first, capacity * sizeof(PluginInfo));
        if (!storage)
            return false;
        first = static_cast<PluginInfo*>(storage);
        last = first + count;
        endOfStorage = first + capacity;
    }
    std::memcpy(last, &record, sizeof(PluginInfo));
    ++last;
    return true;
}

std::size_t PluginList::Count() const
{
    return first ? static_cast<std::size_t>(last - first) : 0;
}

void PluginList::Release()
{
    std::free(first);
    first = last = endOfStorage = nullptr;
}

void PluginList::SortByFileName()
{
    if (first)
        std::stable_sort(first, last, NameLess);
}

bool IsPluginFileName(const char* fileName)
{
    if (!fileName)
        return false;
    std::size_t length = std::strlen(fileName);
    std::size_t extensionLength = sizeof kPluginExtension - 1;
    // A name needs room for its terminating zero in the field, so at most 127 bytes are accepted.
    if (length < extensionLength || length >= sizeof(PluginInfo::fileName))
        return false;
    if (!EqualsIgnoringAsciiCase(fileName + length - extensionLength, kPluginExtension))
        return false;
    return !EqualsIgnoringAsciiCase(fileName, kGameManagerFileName);
}

PluginInfo MakePluginInfo(const char* fileName, const char* comments, std::size_t commentsLength,
                          uint32_t fileVersionMS, uint32_t fileVersionLS, uint64_t fileSize)
{
    PluginInfo record;
    std::memset(&record, 0, sizeof record);
    CopyBounded(record.fileName, sizeof record.fileName, fileName);
    std::size_t length = 0;
    // At most 127 bytes are copied; the memset above supplies the terminating zero.
    while (comments && length < commentsLength && length < sizeof record.comments - 1 && comments[length])
        ++length;
    if (length > 0)
        std::memcpy(record.comments, comments, length);
    record.fileVersionMS = fileVersionMS;
    record.fileVersionLS = fileVersionLS;
    // A 5 GB file, for example, is stored as 0xFFFFFFFF.
    record.fileSize = fileSize > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(fileSize);
    return record;
}
