// Dialogs that only the in-process tests show. Plain #defines, since windres reads this too.
#pragma once

// The splash's frame without its status line and buttons; a marker control to find it by.
#define IDD_TEST_SPLASH_WITHOUT_CONTROLS 9001
#define IDC_TEST_MARKER 9002
