// A game-manager library for the tests: writes down everything it is given and every
// call it gets (tests/doubles/game_manager_record.h), and answers with the results the
// test chose. Built four times: complete, and without TarnwickInit, TarnwickRun or
// TarnwickShutdown.

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gamehost/command_line_args.h"
#include "gamehost/game_manager_api.h"
#include "launcher/launcher.h"
#include "resources/resource_ids.h"
#include "tests/doubles/game_manager_record.h"

// C linkage keeps the exported names undecorated, so the launcher finds the entry points by their
// plain names.
#define DOUBLE_EXPORT extern "C" __declspec(dllexport)

// Without its init the double still has the function, unexported: the launcher cannot
// find it, and the helpers that only init uses still have their caller.
#ifdef DOUBLE_WITHOUT_INIT
#define INIT_EXPORT extern "C"
#else
#define INIT_EXPORT DOUBLE_EXPORT
#endif

namespace {

std::string Environment(const char* name)
{
    // When the value does not fit, GetEnvironmentVariableA returns the required size, which is not
    // less than the buffer. It returns 0 when the variable is unset, so both cases give an empty
    // string.
    char value[32768];
    DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

int ResultFrom(const char* variable)
{
    // strtol gives 0 for empty or non-numeric text, so an unset variable makes the entry point
    // return 0. For example, "-3" returns -3.
    return static_cast<int>(std::strtol(Environment(variable).c_str(), nullptr, 10));
}

std::string Pointer(const void* address)
{
    char text[32];
    // The %p text is only useful for comparing pointers written by the same process, such as the
    // block address across calls.
    std::snprintf(text, sizeof text, "%p", address);
    return text;
}

std::string Number(long long number)
{
    return std::to_string(number);
}

std::string WindowTextUtf8(HWND window)
{
    // Text longer than 511 units is cut. The buffers are zeroed, so a failed call leaves "".
    wchar_t wide[512] = {};
    GetWindowTextW(window, wide, 512);
    // 1536 bytes hold 511 UTF-16 units at three UTF-8 bytes each plus the zero. A surrogate pair's
    // two units give four bytes.
    char narrow[1536] = {};
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, narrow, sizeof narrow, nullptr, nullptr);
    return narrow;
}

bool Visible(HWND window)
{
    // Reads the window's own style bit, so a control counts as shown even while its dialog is
    // hidden. A null window counts as hidden.
    return window && (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

// Appends facts to the record file; each call opens and closes it, so that what was
// written survives whatever the launcher does next.
class Writer {
public:
    // Without the file variable nothing is opened and Fact writes nothing, but the entry points
    // still run and return their results. Binary append keeps earlier calls' facts and writes bare
    // "\n" endings.
    explicit Writer(const char* call) : file_(nullptr)
    {
        std::string path = Environment(record::kFileVariable);
        if (!path.empty())
            file_ = std::fopen(path.c_str(), "ab");
        // The call line goes first so that every later fact falls under this call when read back.
        Fact("call", call);
    }
    ~Writer()
    {
        if (file_)
            std::fclose(file_);
    }
    void Fact(const char* name, const std::string& value)
    {
        if (file_)
            std::fprintf(file_, "%s %s\n", name, record::Encode(value).c_str());
    }

private:
    FILE* file_;
};

// Set by TarnwickInit and read by the later calls, to tell whether the status window seen at init
// still exists.
HWND g_statusWindowAtInit = nullptr;

void WriteBlock(Writer& out, const StartupParams* params)
{
    out.Fact("block", Pointer(params));
    out.Fact("args", Pointer(params->args));
    out.Fact("hInstance", Pointer(params->hInstance));
    out.Fact("showCmd", Number(params->showCmd));
    out.Fact("launcher", Pointer(params->launcher));
    out.Fact("startupMode", Number(static_cast<int32_t>(params->startupMode)));
}

// What the game sees of the launcher and of the status window while it starts.
void WriteLauncher(Writer& out, const Launcher* launcher)
{
    // A null command line is written as "(null)" instead of being passed to Encode.
    out.Fact("commandLine", launcher->commandLine ? launcher->commandLine : "(null)");
    out.Fact("hDialog", Pointer(launcher->hDialog));
    out.Fact("hStatusText", Pointer(launcher->hStatusText));
    out.Fact("listFirst", Pointer(launcher->plugins.first));
    out.Fact("listCount", Number(static_cast<long long>(launcher->plugins.Count())));
    out.Fact("language", launcher->options.language);
    out.Fact("windowClassName", launcher->windowClassName);
    // The window facts are written only when there is a status window, so their absence in the
    // record means hDialog was null.
    if (launcher->hDialog) {
        out.Fact("statusText", WindowTextUtf8(launcher->hStatusText));
        out.Fact("statusWindowVisible", Number(IsWindowVisible(launcher->hDialog)));
        out.Fact("statusLineVisible", Number(Visible(GetDlgItem(launcher->hDialog, IDC_SPLASH_STATUS))));
        out.Fact("playVisible", Number(Visible(GetDlgItem(launcher->hDialog, IDC_SPLASH_PLAY))));
        out.Fact("optionsVisible", Number(Visible(GetDlgItem(launcher->hDialog, IDC_SPLASH_OPTIONS))));
    }
}

void WriteLaterCall(Writer& out, StartupParams* params)
{
    WriteBlock(out, params);
    out.Fact("hDialog", Pointer(params->launcher->hDialog));
    out.Fact("hStatusText", Pointer(params->launcher->hStatusText));
    // IsWindow tells whether the window was destroyed. The fact is also 0 when init saw no window
    // or was never called.
    out.Fact("statusWindowAlive", Number(g_statusWindowAtInit && IsWindow(g_statusWindowAtInit)));
    out.Fact("argCount", Number(static_cast<long long>(params->args->entries.size())));
}

}  // namespace

INIT_EXPORT int32_t __cdecl TarnwickInit(StartupParams* params, const PluginInfo* plugins, int32_t count)
{
    // The counter is read before the Writer opens the file, so opening the file does not delay the
    // recorded entry time.
    LARGE_INTEGER entered;
    QueryPerformanceCounter(&entered);
    Writer out("TarnwickInit");
    out.Fact("entered", Number(entered.QuadPart));
    WriteBlock(out, params);
    // The key and the value are each encoded before being joined with a space, so a space inside
    // either survives. Fact then encodes the joined text again.
    for (const auto& entry : params->args->entries)
        out.Fact("arg", record::Encode(entry.first) + " " + record::Encode(entry.second));
    out.Fact("startUpModeValue", params->args->GetValue("start_up_mode"));
    out.Fact("plugins", Pointer(plugins));
    out.Fact("pluginCount", Number(count));
    // Elements are read only for i below count, so a count of zero or less writes no plugin facts.
    for (int32_t i = 0; i < count; ++i) {
        const PluginInfo& plugin = plugins[i];
        char versions[64];
        std::snprintf(versions, sizeof versions, "%08lx %08lx %lu", static_cast<unsigned long>(plugin.fileVersionMS),
                      static_cast<unsigned long>(plugin.fileVersionLS), static_cast<unsigned long>(plugin.fileSize));
        // Each element's byte offset shows the array's stride as the game sees it: 0, N, 2N for an
        // element size of N.
        out.Fact("pluginOffset", Number(reinterpret_cast<const char*>(&plugin) - reinterpret_cast<const char*>(plugins)));
        out.Fact("pluginName", plugin.fileName);
        out.Fact("pluginComments", plugin.comments);
        out.Fact("pluginVersion", versions);
    }
    WriteLauncher(out, params->launcher);
    out.Fact("path", Environment("PATH"));
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    out.Fact("cwd", folder);
    // Remembered only after the facts are written, for the statusWindowAlive check in the later
    // calls.
    g_statusWindowAtInit = params->launcher->hDialog;

    int32_t result = ResultFrom(record::kInitResultVariable);
    out.Fact("result", Number(result));
    return result;
}

#ifndef DOUBLE_WITHOUT_RUN
// Written as its own call block, so the hDialog, hStatusText and args the launcher passes now can
// be compared with those at init.
DOUBLE_EXPORT int32_t __cdecl TarnwickRun(StartupParams* params)
{
    Writer out("TarnwickRun");
    WriteLaterCall(out, params);
    int32_t result = ResultFrom(record::kRunResultVariable);
    out.Fact("result", Number(result));
    return result;
}
#endif

#ifndef DOUBLE_WITHOUT_SHUTDOWN
// Writes the same facts as TarnwickRun and returns nothing.
DOUBLE_EXPORT void __cdecl TarnwickShutdown(StartupParams* params)
{
    Writer out("TarnwickShutdown");
    WriteLaterCall(out, params);
}
#endif
