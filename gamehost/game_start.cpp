// The step from the launcher to the game: status window, PATH, plug-ins, the
// game-manager library and its three entry points.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/find_export.h"
#include "gamehost/command_line_args.h"
#include "gamehost/command_text_parser.h"
#include "gamehost/game_manager_api.h"
#include "gamehost/startup_mode.h"
#include "launcher/launcher.h"
#include "localisation/localisation.h"
#include "localisation/text_ids.h"
#include "resources/resource_ids.h"

namespace {

// The game start's own results; every other result is the game's.
constexpr int kNoGameManager = -1;
constexpr int kMissingEntryPoint = -2;

const char kGameManagerPath[] = "plugins\\gamemanager.twp";

// Appended to PATH so that the game finds libraries beside the launcher and in its
// plug-in folder.
const char kPathSuffix[] = ";.;.\\plugins";

void ShowStatusText(HWND statusText, int textId)
{
    if (statusText)
        SetWindowTextW(statusText, Localisation::GetStringById(textId));
}

// A warning box with a localised text under the game start's caption (597).
void ShowWarning(HWND owner, int textId)
{
    const wchar_t* caption = Localisation::GetStringById(kTextErrorCaption);
    const wchar_t* text = Localisation::GetStringById(textId);
    MessageBoxW(owner, text, caption, MB_OK | MB_ICONWARNING);
}

// The localisation library has no text for this case, so the box says it in English,
// with the system's reason (missing file, damaged file...) when it has one.
void ShowLoadFailure(DWORD error)
{
    char reason[256] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, reason,
                   sizeof reason, nullptr);
    char text[512];
    std::snprintf(text, sizeof text, "The game could not be started: %s could not be loaded.\n\n%s",
                  kGameManagerPath, reason);
    MessageBoxA(nullptr, text, "Tarnwick", MB_OK | MB_ICONWARNING);
}

// PATH gains ";.;.\plugins" for the launcher's own process and everything the game
// loads from it. An absent or empty PATH becomes the suffix alone; a failure leaves PATH
// as it was.
void ExtendPath()
{
    DWORD needed = GetEnvironmentVariableA("PATH", nullptr, 0);
    std::size_t size = needed + sizeof kPathSuffix;
    char* buffer = static_cast<char*>(std::malloc(size));
    if (!buffer)
        return;
    // Nothing is read into the buffer when PATH is absent or empty. A PATH that no
    // longer fits is left alone rather than replaced by the suffix.
    buffer[0] = '\0';
    if (needed > 0 && GetEnvironmentVariableA("PATH", buffer, needed) >= needed) {
        std::free(buffer);
        return;
    }
    std::size_t length = std::strlen(buffer);
    std::memcpy(buffer + length, kPathSuffix, sizeof kPathSuffix);
    SetEnvironmentVariableA("PATH", buffer);
    std::free(buffer);
}

// "select": Yes starts the depot, anything else (No is the default) nothing special.
StartupMode AskForStartupMode(HWND owner)
{
    const wchar_t* caption = Localisation::GetStringById(kTextSelectStartupModeCaption);
    const wchar_t* text = Localisation::GetStringById(kTextSelectStartupMode);
    int answer = MessageBoxW(owner, text, caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    return answer == IDYES ? StartupMode::Depot : StartupMode::None;
}

}  // namespace

void Launcher::ParseCommandLine(const char* text, CommandLineArgs* table)
{
    ParseCommandText(text, table);
}

int Launcher::StartGame()
{
    // The splash template, shown by its creation, without a procedure: its status line
    // carries the progress texts and its buttons are hidden before anything paints.
    hDialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_SPLASH), nullptr, nullptr, 0);
    hStatusText = hDialog ? GetDlgItem(hDialog, IDC_SPLASH_STATUS) : nullptr;
    hPlayButton = hDialog ? GetDlgItem(hDialog, IDC_SPLASH_PLAY) : nullptr;
    hOptionsButton = hDialog ? GetDlgItem(hDialog, IDC_SPLASH_OPTIONS) : nullptr;
    if (hPlayButton)
        ShowWindow(hPlayButton, SW_HIDE);
    if (hOptionsButton)
        ShowWindow(hOptionsButton, SW_HIDE);
    ShowStatusText(hStatusText, kTextStatusStarting);

    ExtendPath();

    ShowStatusText(hStatusText, kTextStatusPlugins);
    ScanPlugins();
    ShowStatusText(hStatusText, kTextStatusLoading);

    // On the two early ways out the status window stays open; the launcher ends next.
    HMODULE library = LoadLibraryA(kGameManagerPath);
    if (!library) {
        ShowLoadFailure(GetLastError());
        return kNoGameManager;
    }
    TarnwickInitFn init = FindExport<TarnwickInitFn>(library, "TarnwickInit");
    TarnwickRunFn run = FindExport<TarnwickRunFn>(library, "TarnwickRun");
    TarnwickShutdownFn shutdown = FindExport<TarnwickShutdownFn>(library, "TarnwickShutdown");
    if (!init || !run) {
        ShowWarning(nullptr, kTextMissingEntryPoint);
        FreeLibrary(library);
        return kMissingEntryPoint;
    }

    int result = 0;
    {
        // The table lives in this scope so that it is gone before the library that read
        // it is unloaded.
        CommandLineArgs args;
        StartupParams params = {&args, hInstance, showCmd, this, StartupMode::None};
        ParseCommandLine(commandLine, &args);

        if (!StartupModeFromValue(args.GetValue(kStartupModeKey), &params.startupMode))
            params.startupMode = AskForStartupMode(hDialog);
        if (params.startupMode == StartupMode::Depot)
            options.OnDepotMode(1, 0);

        int32_t count = static_cast<int32_t>(plugins.Count());
        int32_t initCode = init(&params, count > 0 ? plugins.first : nullptr, count);

        if (hDialog) {
            hStatusText = nullptr;
            DestroyWindow(hDialog);
            hDialog = nullptr;
        }

        if (initCode != 0) {
            // The game names the text of its failure.
            ShowWarning(GetDesktopWindow(), initCode);
            if (shutdown)
                shutdown(&params);
            result = initCode;
        } else {
            result = run(&params);
        }
    }
    FreeLibrary(library);
    return result;
}
