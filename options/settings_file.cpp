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

// True when there is no settings file yet or it is an ordinary file: one the player made
// read-only stays as it is, as it would if it were rewritten in place.
static bool SettingsFileReplaceable()
{
    DWORD attributes = GetFileAttributesA(kSettingsFileName);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return GetLastError() == ERROR_FILE_NOT_FOUND;
    return (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) == 0;
}

void Options::Save()
{
    EncodeOptionsFileRecord(*this, g_optionsFileRecord);
    if (!SettingsFileReplaceable())
        return;

    // The bytes go to a new file beside the settings file, which takes the settings
    // file's place only once all ten are written: a write that fails half-way (a full
    // disk, say) leaves the player's settings as they were, never cut short.
    char newFile[MAX_PATH];
    if (GetTempFileNameA(".", "opt", 0, newFile) == 0)
        return;
    if (!WriteWholeFile(newFile, &g_optionsFileRecord, sizeof g_optionsFileRecord) ||
        !MoveFileExA(newFile, kSettingsFileName, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        DeleteFileA(newFile);
}
