// Gathering the plug-in list from the files of plugins\.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gamehost/plugin_list.h"
#include "gamehost/version_resource.h"
#include "launcher/launcher.h"

namespace {

// Where a plug-in describes itself: the "Comments" text of its version block, English
// (United Kingdom), UTF-16 string block.
const wchar_t kCommentsPath[] = L"\\StringFileInfo\\080904b0\\Comments";

bool ReadFileAt(HANDLE file, uint64_t offset, void* buffer, DWORD size, DWORD* got)
{
    OVERLAPPED at = {};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    *got = 0;
    return ReadFile(file, buffer, size, got, &at) != 0;
}

// A plug-in file read through a window of its bytes: the search for the version block
// makes a dozen small reads close together, and each read of the file is a call into
// the system.
struct WindowedFile {
    HANDLE handle;
    uint64_t windowStart;
    DWORD windowSize;  // bytes of window that hold the file's bytes from windowStart on
    uint8_t window[4096];
};

bool ReadThroughWindow(void* context, uint64_t offset, void* buffer, std::size_t size)
{
    WindowedFile& file = *static_cast<WindowedFile*>(context);
    DWORD got = 0;
    if (size > sizeof file.window) {
        return size <= 0xFFFFFFFFu && ReadFileAt(file.handle, offset, buffer, static_cast<DWORD>(size), &got) &&
               got == size;
    }
    if (offset < file.windowStart || offset + size > file.windowStart + file.windowSize) {
        // Start at a sector boundary when the read still fits the window from there.
        uint64_t start = offset & ~static_cast<uint64_t>(511);
        if (offset + size > start + sizeof file.window)
            start = offset;
        if (!ReadFileAt(file.handle, start, file.window, sizeof file.window, &got)) {
            file.windowSize = 0;
            return false;
        }
        file.windowStart = start;
        file.windowSize = got;
        if (offset + size > file.windowStart + file.windowSize)
            return false;
    }
    std::memcpy(buffer, file.window + (offset - file.windowStart), size);
    return true;
}

// The version block of a plug-in file, read straight from the file; null when it has
// none. The caller frees it. The system's version services would map each file as an
// image, which makes a folder of plug-ins several times slower to scan.
void* ReadVersionBlock(const char* path)
{
    WindowedFile file;
    file.handle = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file.handle == INVALID_HANDLE_VALUE)
        return nullptr;
    file.windowStart = 0;
    file.windowSize = 0;
    void* block = nullptr;
    uint64_t offset = 0;
    uint32_t size = 0;
    if (FindVersionResource(ReadThroughWindow, &file, &offset, &size)) {
        block = std::malloc(size);
        if (block && !ReadThroughWindow(&file, offset, block, size)) {
            std::free(block);
            block = nullptr;
        }
    }
    CloseHandle(file.handle);
    return block;
}

// The record of one file that the folder search found. A file without a readable
// version block still gets a record, with empty comments and version 0: the game decides
// what to make of it.
PluginInfo ReadPluginFile(const WIN32_FIND_DATAA& found)
{
    uint64_t fileSize = (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;

    char path[MAX_PATH + 16];
    std::snprintf(path, sizeof path, "plugins\\%s", found.cFileName);

    // The comments in the system's 8-bit code page, as an 8-bit version query gives them.
    char* comments = nullptr;
    int commentsLength = 0;
    uint32_t versionMS = 0;
    uint32_t versionLS = 0;
    void* block = ReadVersionBlock(path);
    if (block) {
        void* value = nullptr;
        UINT length = 0;
        if (VerQueryValueW(block, kCommentsPath, &value, &length) && value && length > 0) {
            // length counts UTF-16 units, the terminating zero included when there is one.
            const wchar_t* text = static_cast<const wchar_t*>(value);
            int needed = WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
            comments = needed > 0 ? static_cast<char*>(std::malloc(needed)) : nullptr;
            if (comments)
                commentsLength = WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), comments, needed,
                                                     nullptr, nullptr);
        }
        if (VerQueryValueW(block, L"\\", &value, &length) && value && length >= sizeof(VS_FIXEDFILEINFO)) {
            const VS_FIXEDFILEINFO* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
            if (fixed->dwSignature == VS_FFI_SIGNATURE) {
                versionMS = fixed->dwFileVersionMS;
                versionLS = fixed->dwFileVersionLS;
            }
        }
        std::free(block);
    }
    PluginInfo record = MakePluginInfo(found.cFileName, comments, static_cast<std::size_t>(commentsLength),
                                       versionMS, versionLS, fileSize);
    std::free(comments);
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
