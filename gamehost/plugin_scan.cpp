// Gathering the plug-in list from the files of plugins\.

#include <windows.h>

#include <climits>
#include <cstdio>
#include <cstring>

#include "gamehost/plugin_file.h"
#include "gamehost/plugin_list.h"
#include "gamehost/plugin_scan.h"
#include "launcher/launcher.h"

namespace {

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

std::size_t NarrowToSystemCodePage(const wchar_t* text, std::size_t units, char* out, std::size_t size)
{
    return NarrowToCodePage(CP_ACP, text, units, out, size);
}

// The record of one file that the folder search found. The version block is read
// straight from the file and walked by our own reader, so no system call sees its bytes:
// the system's version services would map each file as an image, which makes a folder of
// plug-ins several times slower to scan, and they trust the lengths a damaged block holds.
PluginInfo ReadPluginFile(const WIN32_FIND_DATAA& found)
{
    uint64_t fileSize = (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;

    char path[MAX_PATH + 16];
    std::snprintf(path, sizeof path, "plugins\\%s", found.cFileName);
    WindowedFile file;
    file.handle = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file.handle == INVALID_HANDLE_VALUE)
        return MakePluginInfo(found.cFileName, nullptr, 0, 0, 0, fileSize);
    file.windowStart = 0;
    file.windowSize = 0;
    PluginInfo record = ReadPluginInfo(ReadThroughWindow, &file, found.cFileName, fileSize, NarrowToSystemCodePage);
    CloseHandle(file.handle);
    return record;
}

}  // namespace

// A text too large for out fails with ERROR_INSUFFICIENT_BUFFER, which is the 0 that a
// conversion that does not fit gives.
std::size_t NarrowToCodePage(UINT codePage, const wchar_t* text, std::size_t units, char* out, std::size_t size)
{
    if (units > INT_MAX || size > INT_MAX)
        return 0;
    int written = WideCharToMultiByte(codePage, 0, text, static_cast<int>(units), out, static_cast<int>(size),
                                      nullptr, nullptr);
    return written > 0 ? static_cast<std::size_t>(written) : 0;
}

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
