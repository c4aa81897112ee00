#include "launcher/splash_dialog.h"

#include "launcher/countdown_text.h"
#include "launcher/launcher.h"
#include "localisation/localisation.h"
#include "localisation/text_ids.h"
#include "resources/resource_ids.h"

namespace {

constexpr UINT_PTR kCountdownTimerId = 2978;
constexpr UINT kCountdownPeriodMs = 1000;
constexpr int kCountdownStartSeconds = 10;

void OnInitDialog(Launcher& launcher, HWND dialog)
{
    launcher.hDialog = dialog;
    launcher.hStatusText = GetDlgItem(dialog, IDC_SPLASH_STATUS);
    // The splash's status line is a bare strip under the picture: visible, nothing else.
    if (launcher.hStatusText)
        SetWindowLongA(launcher.hStatusText, GWL_STYLE, WS_VISIBLE);
    launcher.hPlayButton = GetDlgItem(dialog, IDC_SPLASH_PLAY);
    launcher.hOptionsButton = GetDlgItem(dialog, IDC_SPLASH_OPTIONS);
    if (launcher.hOptionsButton)
        SetWindowTextW(launcher.hOptionsButton, Localisation::GetStringById(kTextOptions));

    launcher.countdownTimerId = kCountdownTimerId;
    launcher.countdownSeconds = kCountdownStartSeconds;
    // Without the timer the splash simply waits for a button.
    SetTimer(dialog, launcher.countdownTimerId, kCountdownPeriodMs, nullptr);
    launcher.UpdateCountdownText();
}

// A player who does nothing gets the game: the last tick ends the splash as Play does.
void OnCountdownTick(Launcher& launcher, HWND dialog)
{
    --launcher.countdownSeconds;
    if (launcher.countdownSeconds <= 0) {
        KillTimer(dialog, launcher.countdownTimerId);
        EndDialog(dialog, IDC_SPLASH_PLAY);
    } else {
        launcher.UpdateCountdownText();
    }
}

}  // namespace

void Launcher::UpdateCountdownText()
{
    if (!hPlayButton)
        return;
    char text[kCountdownTextSize];
    FormatCountdownText(Localisation::GetStringById(kTextPlay), countdownSeconds, text, sizeof text);
    SetWindowTextA(hPlayButton, text);
}

INT_PTR CALLBACK LauncherDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog(*g_launcher, dialog);
        return TRUE;

    case WM_TIMER:
        if (wParam == g_launcher->countdownTimerId)
            OnCountdownTick(*g_launcher, dialog);
        return DefWindowProcA(dialog, message, wParam, lParam);

    case WM_COMMAND:
        if (HIWORD(wParam) != 0)
            return DefWindowProcA(dialog, message, wParam, lParam);
        switch (LOWORD(wParam)) {
        case IDC_SPLASH_PLAY:
        case IDC_SPLASH_OPTIONS:
            EndDialog(dialog, LOWORD(wParam));
            break;
        default:
            // IDCANCEL (Escape) among them: only the two buttons close the splash.
            break;
        }
        return TRUE;

    default:
        return DefWindowProcA(dialog, message, wParam, lParam);
    }
}
