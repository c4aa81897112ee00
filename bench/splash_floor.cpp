// The floor of the start-up benchmark: shows the splash's dialog template from its own
// resources and nothing else, so that the launcher's start can be set against the least
// that showing this dialog costs.

#include <windows.h>

#include "resources/resource_ids.h"

static INT_PTR CALLBACK FloorDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
        if (HIWORD(wParam) == 0) {
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/, int /*showCommand*/)
{
    return static_cast<int>(DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_SPLASH), GetDesktopWindow(),
                                            FloorDialogProc, 0));
}
