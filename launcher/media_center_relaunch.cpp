#include "launcher/media_center_relaunch.h"

#include <windows.h>

#include <shellapi.h>
#include <cwchar>

#include "launcher/command_text.h"

static const wchar_t kMediaCenterShell[] = L"%SystemRoot%\\ehome\\ehshell.exe";

// A system without Media Center has no shell file; it is passed over before the shell
// is asked to start anything.
static bool IsExistingFile(const wchar_t* path)
{
    DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void RelaunchMediaCenter(const char* commandText)
{
    if (!HasRelaunchMediaCenterFlag(commandText))
        return;

    wchar_t shellPath[MAX_PATH];
    DWORD length = ExpandEnvironmentStringsW(kMediaCenterShell, shellPath, MAX_PATH);
    if (length == 0 || length > MAX_PATH)
        return;
    // SystemRoot unset leaves the variable in place, a path relative to the launcher's
    // folder rather than the system's shell.
    if (std::wcschr(shellPath, L'%'))
        return;
    if (!IsExistingFile(shellPath))
        return;

    ShellExecuteW(nullptr, L"open", shellPath, nullptr, nullptr, SW_SHOWNORMAL);
}
