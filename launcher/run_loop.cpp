// The launcher's main loop: language, PhysX check, then the splash and the options dialog
// in turn until the game starts.

#include <windows.h>

#include <cstring>

#include "common/bounded_text.h"
#include "launcher/launcher.h"
#include "launcher/physx_error_text.h"
#include "launcher/splash_dialog.h"
#include "localisation/language_mapping.h"
#include "resources/resource_ids.h"

namespace {

// Skips the splash; a plain, case-sensitive search of the command text.
const char kDepotStartupMode[] = "start_up_mode=depot";

// Applies a language by its name alone: "Default OS", like every name that is not one of
// the five languages, gives English here.
LanguageId ApplyLanguageByName(const char* name)
{
    LanguageId langId = LanguageNameToLangId(name);
    SetLanguageFromLangId(langId);
    return langId;
}

// The system's description of a load error. FORMAT_MESSAGE_IGNORE_INSERTS: some system
// texts hold insertion marks ("%1 is not a valid Win32 application"), and there are no
// arguments to fill them with. When the language asked for has no text, the system's own
// choice of language is taken. The text is freed with LocalFree; null when there is none.
char* SystemErrorText(DWORD error, LanguageId langId)
{
    const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                        FORMAT_MESSAGE_IGNORE_INSERTS;
    char* text = nullptr;
    FormatMessageA(flags, nullptr, error, langId, reinterpret_cast<char*>(&text), 0, nullptr);
    if (!text)
        FormatMessageA(flags, nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    return text;
}

// The PhysX system software is installed when its loader library can be loaded; nothing
// in it is called and it is not kept. Otherwise the player is told why, in the system's
// words.
bool CheckPhysXLoader(LanguageId langId)
{
    HMODULE loader = LoadLibraryA(kPhysXLoaderName);
    if (loader) {
        FreeLibrary(loader);
        return true;
    }
    DWORD error = GetLastError();

    char* systemText = SystemErrorText(error, langId);
    char text[kPhysXErrorTextSize];
    FormatPhysXErrorText(systemText, text, sizeof text);
    MessageBoxA(nullptr, text, kPhysXLoaderName, MB_OK | MB_ICONERROR);
    LocalFree(systemText);
    return false;
}

// The splash's result, or Play's for the depot start-up mode, which skips it.
INT_PTR ShowSplash(const char* commandLine)
{
    if (commandLine && std::strstr(commandLine, kDepotStartupMode))
        return IDC_SPLASH_PLAY;
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_SPLASH), GetDesktopWindow(),
                           LauncherDialogProc, 0);
}

}  // namespace

int Launcher::Run()
{
    LanguageId langId = ApplyLanguageByName(options.language);
    if (!CheckPhysXLoader(langId))
        return 0;

    for (;;) {
        INT_PTR splashResult = ShowSplash(commandLine);
        if (splashResult == IDC_SPLASH_PLAY)
            return StartGame();

        if (splashResult == IDC_SPLASH_OPTIONS) {
            char languageBefore[kOptionsFieldSize];
            CopyBounded(languageBefore, sizeof languageBefore, options.language);
            options.ShowDialog();
            // A new letter case names the same language: nothing to apply.
            if (!EqualsIgnoringAsciiCase(languageBefore, options.language))
                ApplyLanguageByName(options.language);
        } else if (splashResult == -1) {
            // The splash cannot be created at all (its template is missing, say): trying
            // again would fail the same way for ever, so the launcher ends quietly.
            return 0;
        }
        // Any other result (a splash closed by other means than its buttons) shows it again.
    }
}
