// Takes the place of the Media Center shell in the relaunch tests: each start appends one
// line to the file that TARNWICK_SHELL_RECORD names, then the program ends.

#include <windows.h>

#include <cstdio>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int)
{
    wchar_t recordPath[MAX_PATH];
    DWORD length = GetEnvironmentVariableW(L"TARNWICK_SHELL_RECORD", recordPath, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return 1;
    FILE* record = _wfopen(recordPath, L"ab");
    if (!record)
        return 1;
    std::fprintf(record, "started [%ls]\n", commandLine);
    std::fclose(record);
    return 0;
}
