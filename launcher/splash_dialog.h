#pragma once

#include <windows.h>

// The splash (dialog 9): a picture, Options, and Play with a ten-second countdown. Shown
// modally by the run loop with the launcher in g_launcher; it ends with IDC_SPLASH_PLAY
// when Play is pressed or the countdown runs out, and with IDC_SPLASH_OPTIONS for Options.
// Every other command, Escape included, leaves it open.
INT_PTR CALLBACK LauncherDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
