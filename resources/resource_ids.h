// Resource and control ids shared by the .rc files and the code. Plain #defines, since
// windres reads this file too.
#pragma once

// Icon and version block
#define IDI_TARNWICK 1

// Splash dialog, also the game start's status window
#define IDD_SPLASH 9
#define IDB_SPLASH 104
#define IDC_SPLASH_STATUS 1001
#define IDC_SPLASH_PLAY 1004
#define IDC_SPLASH_OPTIONS 1005

// Options dialog
#define IDD_OPTIONS 106
#define IDB_OPTIONS_BANNER 108
#define IDB_OPTIONS_AUDIO 110
#define IDC_OPTIONS_TEST 1004
#define IDC_OPTIONS_RESOLUTION 1009
#define IDC_OPTIONS_FULL_SCREEN 1010
#define IDC_OPTIONS_LANGUAGE 1011
#define IDC_OPTIONS_MULTI_SAMPLE 1012
#define IDC_OPTIONS_EAX 1017
#define IDC_OPTIONS_DISPLAY_GROUP 1018
#define IDC_OPTIONS_RESOLUTION_LABEL 1021
#define IDC_OPTIONS_AUDIO_GROUP 1022
#define IDC_OPTIONS_MULTI_SAMPLE_LABEL 1023
#define IDC_OPTIONS_SOFTWARE_MIXING 1024
#define IDC_OPTIONS_LANGUAGE_GROUP 1025
// Labelled by the options dialog when a template has them; dialog 106 does not.
#define IDC_OPTIONS_BLOOM 1013
#define IDC_OPTIONS_STENCIL_SHADOWS 1014
#define IDC_OPTIONS_SHADOW_DETAIL 1015
#define IDC_OPTIONS_TEXTURE_DETAIL 1016
#define IDC_OPTIONS_PROCEDURAL_FLORA 1019
#define IDC_OPTIONS_SOFT_FOCUS 1020
