#pragma once

#include <cstdint>

// Width of the two text fields of a plug-in record, terminating zero included.
constexpr int kPluginTextSize = 128;

// One plug-in as the launcher hands it to the game-manager library: 272 bytes of plain
// data, copied byte for byte, stored back to back. A record describes one file of the
// plug-in folder; the library decides whether and how to load it.
struct PluginInfo {
    // Name of the file inside plugins\ ("weather.twp"), zero-terminated. Files whose
    // names do not fit are not listed.
    char fileName[kPluginTextSize];
    // "Comments" text of the file's version block (English (United Kingdom), UTF-16
    // string block), in the system's 8-bit code page, shortened to the whole characters
    // that fit. Empty when the file has no such text, cannot be read or has a block that
    // cannot be trusted.
    char comments[kPluginTextSize];
    // File version from the version block's fixed part, whatever the languages of its
    // texts; both 0 when there is none or the block cannot be trusted.
    uint32_t fileVersionMS;
    uint32_t fileVersionLS;
    // Size of the file in bytes (0xFFFFFFFF for 4 GB and more).
    uint32_t fileSize;
    uint32_t reserved;  // 0
};
static_assert(sizeof(PluginInfo) == 272, "the game-manager library reads 272-byte plug-in records");
