// Gathering the plug-in list from the files of plugins\.

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "gamehost/plugin_list.h"
#include "launcher/launcher.h"

namespace {

// Where a plug-in describes itself: the "Comments" text of its version block, English
// (United Kingdom), UTF-16 string block.
const char kCommentsPath[] = "\\StringFileInfo\\080904b0\\Comments";

// The record of one file that the folder search found. A file without a readable
// version block still gets a record, with empty comments and version 0: the game decides
// what to make of it.
PluginInfo ReadPluginFile(const WIN32_FIND_DATAA& found)
{
    uint64_t fileSize = (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;

    char path[MAX_PATH + 16];
    std::snprintf(path, sizeof path, "plugins\\%s", found.cFileName);

    const char* comments = nullptr;
    UINT commentsLength = 0;
    uint32_t versionMS = 0;
    uint32_t versionLS = 0;
    void* block = nullptr;

    DWORD unused = 0;
    DWORD blockSize = GetFileVersionInfoSizeA(path, &unused);
    if (blockSize > 0)
        block = std::malloc(blockSize);
    if (block && GetFileVersionInfoA(path, 0, blockSize, block)) {
        void* value = nullptr;
        UINT length = 0;
        if (VerQueryValueA(block, kCommentsPath, &value, &length) && value) {
            comments = static_cast<const char*>(value);
            commentsLength = length;
        }
        if (VerQueryValueA(block, "\\", &value, &length) && value && length >= sizeof(VS_FIXEDFILEINFO)) {
            const VS_FIXEDFILEINFO* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
            if (fixed->dwSignature == VS_FFI_SIGNATURE) {
                versionMS = fixed->dwFileVersionMS;
                versionLS = fixed->dwFileVersionLS;
            }
        }
    }
    PluginInfo record = MakePluginInfo(found.cFileName, comments, commentsLength, versionMS, versionLS, fileSize);
    std::free(block);
    return record;
}

}  // namespace

void Launcher::ScanPlugins()
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(kPluginSearchPattern, &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !IsPluginFileName(found.cFileName))
            continue;
        if (!plugins.Append(ReadPluginFile(found)))
            break;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    plugins.SortByFileName();
}
