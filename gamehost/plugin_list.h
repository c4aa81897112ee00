#pragma once

#include <cstddef>
#include <cstdint>

#include "gamehost/plugin_info.h"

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
    // Puts the records in the order of their file names, ignoring ASCII letter case, so
    // that the game sees the same order whatever order the folder listing gave.
    void SortByFileName();
};

// The plug-in folder's search pattern and the game-manager library, which is not a
// plug-in of itself, relative to the launcher's folder.
extern const char kPluginSearchPattern[];
extern const char kGameManagerFileName[];

// True when a name that the folder search returned is a plug-in file the list takes: its
// name ends in ".twp" (in any letter case; the search also matches longer extensions
// through short file names), it is not the game-manager library and it fits
// PluginInfo::fileName.
bool IsPluginFileName(const char* fileName);

// A record for a plug-in file, every byte not named here zero. comments holds at most
// commentsLength bytes and ends early at a zero byte (a version block's text need not be
// terminated); it is shortened to fit, and null gives the empty text.
PluginInfo MakePluginInfo(const char* fileName, const char* comments, std::size_t commentsLength,
                          uint32_t fileVersionMS, uint32_t fileVersionLS, uint64_t fileSize);
