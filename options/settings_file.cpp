// .\options.bin in the launcher's folder: read once while the Launcher is built, written
// on the first run and on each OK of the options dialog.

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "options/options.h"
#include "options/settings_codec.h"

static const char kSettingsFileName[] = ".\\options.bin";

void Options::Init(HINSTANCE /*hInstance*/)
{
    Load();
}

void Options::Load()
{
    std::FILE* file = std::fopen(kSettingsFileName, "rb");
    SetDefaults();
    if (!file) {
        // The first run: choose the display settings for this machine and keep them.
        AutoDetect();
        Save();
    } else {
        // A short file leaves the bytes it lacks zero; bytes after the tenth play no part.
        std::memset(&g_optionsFileRecord, 0, sizeof g_optionsFileRecord);
        std::fread(&g_optionsFileRecord, 1, sizeof g_optionsFileRecord, file);
        std::fclose(file);
    }
    DecodeOptionsFileRecord(g_optionsFileRecord, *this);
}

static bool WriteWholeFile(const char* path, const void* bytes, std::size_t size)
{
    std::FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    bool written = std::fwrite(bytes, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

// What a rewrite in place would have kept of the old file's attributes: a hidden settings
// file stays hidden. The archive bit is left to the new file, whose content has changed.
static const DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// True when there is no settings file yet or it is an ordinary file: one the player made
// read-only stays as it is, as it would if it were rewritten in place. *keptAttributes
// receives the attributes of the old file that its replacement takes over.
static bool SettingsFileReplaceable(DWORD* keptAttributes)
{
    *keptAttributes = 0;
    DWORD attributes = GetFileAttributesA(kSettingsFileName);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return GetLastError() == ERROR_FILE_NOT_FOUND;
    *keptAttributes = attributes & kKeptAttributes;
    return (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) == 0;
}

void Options::Save()
{
    EncodeOptionsFileRecord(*this, g_optionsFileRecord);
    DWORD keptAttributes = 0;
    if (!SettingsFileReplaceable(&keptAttributes))
        return;

    // The bytes go to a new file beside the settings file, which takes the settings
    // file's place only once all ten are written: a write that fails half-way (a full
    // disk, say) leaves the player's settings as they were, never cut short.
    char newFile[MAX_PATH];
    if (GetTempFileNameA(".", "opt", 0, newFile) == 0)
        return;
    if (!WriteWholeFile(newFile, &g_optionsFileRecord, sizeof g_optionsFileRecord)) {
        DeleteFileA(newFile);
        return;
    }
    // The attributes go on before the move, so that a hidden file never shows, not even
    // for a moment. Should they not take, the settings are saved all the same.
    DWORD newAttributes = GetFileAttributesA(newFile);
    if (keptAttributes != 0 && newAttributes != INVALID_FILE_ATTRIBUTES)
        SetFileAttributesA(newFile, newAttributes | keptAttributes);
    if (!MoveFileExA(newFile, kSettingsFileName, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        DeleteFileA(newFile);
}
