// Start-up benchmark: the time from process start until the splash is visible with its
// first countdown caption, for Tarnwick.exe and, side by side in the same run, for the
// floor (splash_floor.exe, the same dialog template and nothing else). Prints the medians
// of both and their ratio.
//
// Usage: startup_bench [RUNS] [GAME_FOLDER]
//   RUNS         timed starts of each program (default 15), after one untimed start each
//   GAME_FOLDER  the folder holding Tarnwick.exe (default: ..\game beside this program)

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr int kPlayButtonId = 1004;
constexpr DWORD kReadyTimeoutMs = 30000;

struct Program {
    const char* label;
    std::wstring path;
    std::wstring folder;
    // The launcher is ready once Play shows the count; the floor once its dialog shows.
    bool waitForCountdown;
    std::vector<double> samplesMs;
};

std::wstring FolderOf(const std::wstring& path)
{
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

struct ReadySearch {
    DWORD processId;
    bool waitForCountdown;
    bool found;
};

BOOL CALLBACK CheckWindow(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<ReadySearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || !IsWindowVisible(window))
        return TRUE;
    HWND play = GetDlgItem(window, kPlayButtonId);
    if (!play)
        return TRUE;
    if (search->waitForCountdown) {
        wchar_t caption[64] = {};
        DWORD_PTR copied = 0;
        SendMessageTimeoutW(play, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(caption), SMTO_ABORTIFHUNG, 1000,
                            &copied);
        size_t length = std::wcslen(caption);
        if (length < 5 || std::wcscmp(caption + length - 5, L"...10") != 0)
            return TRUE;
    }
    search->found = true;
    return FALSE;
}

// Starts the program, waits until it is ready and ends it; the milliseconds from just
// before the start until ready, or a negative value when it did not get there.
double TimeOneStart(const Program& program)
{
    std::wstring commandLine = L"\"" + program.path + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};

    LARGE_INTEGER frequency;
    LARGE_INTEGER start;
    LARGE_INTEGER ready;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(program.path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        program.folder.c_str(), &startup, &process))
        return -1;

    ReadySearch search = {process.dwProcessId, program.waitForCountdown, false};
    DWORD begun = GetTickCount();
    while (!search.found && GetTickCount() - begun < kReadyTimeoutMs &&
           WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
        EnumWindows(CheckWindow, reinterpret_cast<LPARAM>(&search));
        if (!search.found)
            Sleep(1);
    }
    QueryPerformanceCounter(&ready);

    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 5000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (!search.found)
        return -1;
    return 1000.0 * static_cast<double>(ready.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    size_t middle = samples.size() / 2;
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 15;
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring benchFolder = FolderOf(self);
    std::wstring gameFolder = argc > 2 ? argv[2] : benchFolder + L"\\..\\game";

    Program programs[] = {
        {"Tarnwick.exe", gameFolder + L"\\Tarnwick.exe", gameFolder, true, {}},
        {"splash_floor.exe", benchFolder + L"\\splash_floor.exe", benchFolder, false, {}},
    };

    // One untimed start each: the first start of a program pays for the disk cache.
    for (Program& program : programs) {
        if (TimeOneStart(program) < 0) {
            std::fprintf(stderr, "%s did not show its splash\n", program.label);
            return 1;
        }
    }
    // Side by side: each round starts both, in turns, so that both meet the same load.
    for (int run = 0; run < runs; ++run) {
        for (int i = 0; i < 2; ++i) {
            Program& program = programs[(run + i) % 2];
            double ms = TimeOneStart(program);
            if (ms < 0) {
                std::fprintf(stderr, "%s did not show its splash\n", program.label);
                return 1;
            }
            program.samplesMs.push_back(ms);
        }
    }

    std::printf("Process start to a visible splash with its first countdown caption, %d runs each\n", runs);
    std::printf("%-18s %10s %10s %10s  (ms)\n", "", "median", "min", "max");
    for (const Program& program : programs) {
        const std::vector<double>& s = program.samplesMs;
        std::printf("%-18s %10.1f %10.1f %10.1f\n", program.label, Median(s), *std::min_element(s.begin(), s.end()),
                    *std::max_element(s.begin(), s.end()));
    }
    std::printf("launcher / floor (medians): %.3f\n",
                Median(programs[0].samplesMs) / Median(programs[1].samplesMs));
    return 0;
}
