// The launcher's entry point: working directory, command text, the one Launcher, the
// language, and the start-up checks, in that order.

#include <windows.h>

#include <direct.h>
#include <cstring>

#include "launcher/command_text.h"
#include "launcher/launcher.h"
#include "launcher/media_center_relaunch.h"
#include "localisation/language_mapping.h"
#include "localisation/localised_strings_api.h"
#include "localisation/text_ids.h"

// Makes the folder of the program file the working directory, so that .\options.bin,
// plugins\ and the libraries beside the launcher are found whatever folder it was
// started from.
static void EnterProgramFolder(HINSTANCE hInstance)
{
    char modulePath[MAX_PATH] = {};
    GetModuleFileNameA(hInstance, modulePath, MAX_PATH);
    char* lastBackslash = std::strrchr(modulePath, '\\');
    if (lastBackslash)
        lastBackslash[1] = '\0';
    SetCurrentDirectoryA(modulePath);
    _chdir(modulePath);
}

// The language of every text from here on: the user's interface language when the
// settings say "Default OS" (in any letter case), otherwise the named language.
static void SelectStartupLanguage(const Options& options)
{
    LanguageId langId = GetUserDefaultUILanguage();
    if (_stricmp(options.language, "Default OS") != 0)
        langId = LanguageNameToLangId(options.language);
    SetLanguageFromLangId(langId);
}

// WinMain's boxes take their texts straight from the library's imported export; the
// caption is fetched first, then the text, and both stay valid for the one call.
static void ShowStartupBox(int textId, int captionId)
{
    const wchar_t* caption = GetStringById(captionId);
    const wchar_t* text = GetStringById(textId);
    MessageBoxW(nullptr, text, caption, MB_OK);
}

// Another launcher holds the instance mutex: bring its game window to the front, or
// say that the launcher is already running when there is no game window.
static void RaiseRunningGame(const Launcher& launcher)
{
    HWND game = FindWindowA(launcher.GetWindowClassName(), launcher.GetWindowTitle());
    if (!game) {
        ShowStartupBox(kTextNoGameWindow, kTextNoGameWindowCaption);
        return;
    }
    if (IsIconic(game))
        ShowWindow(game, SW_RESTORE);
    SetForegroundWindow(game);
}

// The oldest Windows the launcher runs on: 5.0 on the NT platform, any service pack.
// The first two arguments take no part in the test (see os_version_compare.h).
static constexpr uint32_t kStartupCheckArgument = 0x7ffffff;

// Base name of the mutex that marks a running launcher (and the game inside it).
static const char kInstanceMutexName[] = "Tarnwick";

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE /*hPrevInstance*/, LPSTR lpCmdLine, int nShowCmd)
{
    EnterProgramFolder(hInstance);

    char commandText[kCommandTextSize];
    BuildCommandText(lpCmdLine, commandText, sizeof commandText);

    Launcher launcher(commandText, hInstance, nShowCmd);
    SelectStartupLanguage(launcher.options);

    int exitCode = 0;
    if (!launcher.CheckOsVersion(kStartupCheckArgument, kStartupCheckArgument, 5, 0, 0)) {
        ShowStartupBox(kTextOldWindows, kTextOldWindowsCaption);
    } else if (launcher.IsAlreadyRunning(kInstanceMutexName, true)) {
        RaiseRunningGame(launcher);
    } else {
        exitCode = launcher.Run();
    }

    RelaunchMediaCenter(commandText);
    return exitCode;
}
