#pragma once

#include <cstddef>
#include <cstdint>

// One plug-in as the game-manager library sees it: 272 bytes of plain data, copied byte
// for byte.
struct PluginInfo {
    char fileName[128];   // file name inside plugins\, zero-terminated
    char comments[128];   // "Comments" text of the file's version block, 8-bit; empty when it has none
    uint32_t fileVersionMS;  // file version from the version block (0 when there is none)
    uint32_t fileVersionLS;
    uint32_t fileSize;
    uint32_t flags;
};
static_assert(sizeof(PluginInfo) == 272, "the game-manager library reads 272-byte plug-in records");

// The launcher's plug-in list: a growable array of records stored back to back, kept as
// three pointers (first record, one past the last, one past the reserved storage) because
// the game-manager library reads the list inside the Launcher. All three are null while
// the list is empty.
struct PluginList {
    PluginInfo* first;
    PluginInfo* last;
    PluginInfo* endOfStorage;

    // Appends a copy of record; false when no storage could be had (the list is unchanged).
    bool Append(const PluginInfo& record);
    std::size_t Count() const;
    // Frees the storage; the list is empty afterwards.
    void Release();
};
