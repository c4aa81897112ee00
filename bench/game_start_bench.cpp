// How long the game start takes before the game gets control, with 20 plug-in files in
// the folder and the recording game-manager library, which notes the moment its
// TarnwickInit is entered:
// - in Tarnwick.exe, from the click on the splash's Play button;
// - inside this program, from the call of the game start (what Play or the depot start
//   leads to), split into the load of the library and the launcher's own work (status
//   window, PATH, plug-in scan, parse).
// Prints medians of several runs; not a test.
//
//   game_start_bench.exe [runs]

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "launcher/launcher.h"
#include "localisation/localisation.h"
#include "resources/resource_ids.h"
#include "tests/doubles/game_manager_record.h"
#include "tests/wine/harness/harness.h"

using namespace harness;

namespace {

constexpr int kPluginFiles = 20;

double g_ticksPerMs = 1.0;

long long Now()
{
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

double Ms(long long ticks)
{
    return static_cast<double>(ticks) / g_ticksPerMs;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// A launcher folder with the recording library, 20 plug-ins that describe themselves and
// saved settings.
bool PrepareFolder(const std::wstring& folder)
{
    std::wstring plugins = JoinPath(folder, L"plugins");
    if (!CreateDirectoryW(plugins.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    if (!CopyInto(JoinPath(TestBinDir(), L"recording_game_manager.dll"), plugins, L"gamemanager.twp"))
        return false;
    for (int i = 1; i <= kPluginFiles; ++i) {
        wchar_t name[32];
        swprintf(name, 32, L"plugin%02d.twp", i);
        if (!CopyInto(JoinPath(TestBinDir(), L"sample_plugin.twp"), plugins, name))
            return false;
    }
    return WriteBytes(JoinPath(folder, L"options.bin"), std::vector<uint8_t>(10, 0));
}

long long InitEntered(const std::wstring& recordPath, int run)
{
    record::GameManagerRecord seen = record::GameManagerRecord::Parse(ReadText(recordPath));
    long long entered = std::strtoll(seen.Value("TarnwickInit", "entered").c_str(), nullptr, 10);
    if (seen.Value("TarnwickInit", "pluginCount") != std::to_string(kPluginFiles) || entered == 0) {
        std::fprintf(stderr, "the recording library did not see the start (run %d)\n", run);
        return 0;
    }
    return entered;
}

// Play clicked on the splash of Tarnwick.exe to TarnwickInit entered; the median, or a
// negative value when a run failed.
double TimePlayClick(int runs)
{
    GameFolder game(L"game-start-bench-launcher");
    if (!PrepareFolder(game.path))
        return -1;
    std::wstring recordPath = game.File(L"record.txt");
    std::vector<std::wstring> environment = {Widen(record::kFileVariable) + L"=" + recordPath};

    std::vector<double> samples;
    for (int run = 0; run <= runs; ++run) {
        DeleteFileW(recordPath.c_str());
        Process launcher = Process::Start(game.Launcher(), L"", game.path, environment);
        HWND splash = WaitForDialogWithControl(launcher.Id(), IDC_SPLASH_OPTIONS, 30000);
        if (!splash)
            return -1;
        long long clicked = Now();
        PressButton(splash, IDC_SPLASH_PLAY);
        DWORD exitCode = 0;
        if (!launcher.WaitForExit(30000, &exitCode))
            return -1;
        long long entered = InitEntered(recordPath, run);
        if (entered == 0)
            return -1;
        if (run > 0)
            samples.push_back(Ms(entered - clicked));
    }
    return Median(samples);
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = argc > 1 ? std::atoi(argv[1]) : 15;
    if (runs < 1)
        runs = 1;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    g_ticksPerMs = static_cast<double>(frequency.QuadPart) / 1000.0;

    double fromClick = TimePlayClick(runs);
    if (fromClick < 0) {
        std::fprintf(stderr, "Tarnwick.exe did not start the game from its splash\n");
        return 1;
    }

    std::wstring folder = FreshRunDir(L"game-start-bench");
    if (!PrepareFolder(folder) || !SetCurrentDirectoryW(folder.c_str())) {
        std::fprintf(stderr, "cannot prepare %s\n", Narrow(folder).c_str());
        return 1;
    }
    std::wstring recordPath = JoinPath(folder, L"record.txt");
    SetEnvironmentVariableW(Widen(record::kFileVariable).c_str(), recordPath.c_str());
    Localisation::SetLanguage(0);

    char path[32768];
    DWORD pathLength = GetEnvironmentVariableA("PATH", path, sizeof path);
    if (pathLength >= sizeof path)
        pathLength = 0;
    path[pathLength] = '\0';

    std::vector<double> toInit;
    std::vector<double> load;
    std::vector<double> scan;
    // The first round warms the file cache and the system's own libraries; it is not kept.
    for (int run = 0; run <= runs; ++run) {
        DeleteFileW(recordPath.c_str());
        SetEnvironmentVariableA("PATH", path);
        long long started = 0;
        {
            Launcher launcher("start_up_mode=depot", GetModuleHandleW(nullptr), SW_SHOWNORMAL);
            started = Now();
            launcher.StartGame();
        }
        long long entered = InitEntered(recordPath, run);
        if (entered == 0)
            return 1;

        long long loadStart = Now();
        HMODULE library = LoadLibraryA("plugins\\gamemanager.twp");
        long long loaded = Now();
        if (library)
            FreeLibrary(library);

        long long scanStart = 0;
        long long scanned = 0;
        {
            Launcher launcher("", GetModuleHandleW(nullptr), SW_SHOWNORMAL);
            scanStart = Now();
            launcher.ScanPlugins();
            scanned = Now();
        }

        if (run == 0)
            continue;
        toInit.push_back(Ms(entered - started));
        load.push_back(Ms(loaded - loadStart));
        scan.push_back(Ms(scanned - scanStart));
    }

    double total = Median(toInit);
    double library = Median(load);
    std::printf("Game start to TarnwickInit, %d plug-in files, median of %d runs:\n", kPluginFiles, runs);
    std::printf("  Play clicked in Tarnwick.exe      %8.2f ms\n", fromClick);
    std::printf("  game start called, in process     %8.2f ms\n", total);
    std::printf("    library load (alone)            %8.2f ms\n", library);
    std::printf("    launcher's own work             %8.2f ms  (the call less the load; aim: under 50 ms)\n",
                total - library);
    std::printf("      of which plug-in scan         %8.2f ms\n", Median(scan));
    return 0;
}
