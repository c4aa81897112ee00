// The options dialog: the player's choice of resolution, multi-sample type, full screen,
// audio and language. OK opens only once the Test button has proved the chosen display
// mode on this machine, and closes again whenever that proof no longer holds.

#include "options/options_dialog.h"

#include "localisation/localisation.h"
#include "localisation/text_ids.h"
#include "resources/resource_ids.h"

namespace {

void EnableOk(HWND dialog, bool enable)
{
    HWND ok = GetDlgItem(dialog, IDOK);
    if (ok)
        EnableWindow(ok, enable);
}

// Proves the mode that the resolution and multi-sample lists and the full-screen box show.
// A list without a row names no mode, so there is nothing to prove: a failed test.
bool SelectedModeWorks(Options& options)
{
    HWND source = options.hDialog;
    int32_t resolution = SelectedTableRow(source, IDC_OPTIONS_RESOLUTION, kResolutionCount);
    int32_t multiSample = SelectedTableRow(source, IDC_OPTIONS_MULTI_SAMPLE, kMultiSampleTypeCount);
    if (resolution < 0 || multiSample < 0)
        return false;
    bool fullScreen = IsDlgButtonChecked(source, IDC_OPTIONS_FULL_SCREEN) == BST_CHECKED;
    return options.TestDisplayMode(kResolutions[resolution].width, kResolutions[resolution].height,
                                   kMultiSampleTypes[multiSample].value, fullScreen);
}

void RunDisplayTest(HWND dialog, Options& options)
{
    if (SelectedModeWorks(options)) {
        EnableOk(dialog, true);
        return;
    }
    const wchar_t* caption = Localisation::GetStringById(kTextErrorCaption);
    const wchar_t* text = Localisation::GetStringById(kTextDisplayTestFailed);
    MessageBoxW(dialog, text, caption, MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND);
    EnableOk(dialog, false);
}

void OnClick(HWND dialog, int controlId, Options& options)
{
    switch (controlId) {
    case IDOK:
        // The outcome of the save is not the dialog's business: it ends with OK either way.
        options.ReadDialog();
        options.Save();
        EndDialog(dialog, IDOK);
        break;
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        break;
    case IDC_OPTIONS_TEST:
        RunDisplayTest(dialog, options);
        break;
    case IDC_OPTIONS_FULL_SCREEN:
        // Either way the box goes, the tested mode is no longer the one shown.
        EnableOk(dialog, false);
        break;
    default:
        // The audio boxes: their state plays no part in the display test.
        break;
    }
}

void OnCommand(HWND dialog, WORD notification, WORD controlId, Options& options)
{
    if (notification == BN_CLICKED)
        OnClick(dialog, controlId, options);
    // A new resolution or multi-sample type needs a new Test before OK.
    if (notification == CBN_SELCHANGE &&
        (controlId == IDC_OPTIONS_MULTI_SAMPLE || controlId == IDC_OPTIONS_RESOLUTION))
        EnableOk(dialog, false);
}

}  // namespace

// The record comes from g_options, which ShowDialog sets before the dialog opens.
static INT_PTR CALLBACK OptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (message) {
    case WM_INITDIALOG:
        InitOptionsDialog(dialog, *g_options);
        return TRUE;  // the system sets the first keyboard focus
    case WM_COMMAND:
        OnCommand(dialog, HIWORD(wParam), LOWORD(wParam), *g_options);
        return TRUE;
    default:
        return FALSE;
    }
}

int Options::ShowDialog()
{
    // None of the launcher's windows is open now: without an owner the dialog centres on
    // the desktop. A wide dialog, so that the localised texts reach the controls unchanged.
    Options* previous = g_options;
    g_options = this;
    INT_PTR result = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_OPTIONS), nullptr,
                                     OptionsDialogProc, 0);
    g_options = previous;
    return static_cast<int>(result);
}
