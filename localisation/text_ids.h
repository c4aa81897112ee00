#pragma once

// Ids of the texts that the launcher fetches from LocalisedStrings.dll. Shared with our
// LocalisedStrings.dll, which holds a wording for each in every language. The game-manager
// library may ask the launcher to show further ids (a non-zero result of its init entry).
enum TextId : int {
    kTextNoGameWindow = 591,         // another launcher runs, but no game window is found
    kTextAudioGroup = 592,           // options: audio group box
    kTextStencilShadows = 593,       // options: control 1014, when a dialog has it
    kTextCancel = 594,               // options: Cancel
    kTextDisplayGroup = 595,         // options: display group box
    kTextEnableEax = 596,            // options: EAX check box
    kTextErrorCaption = 597,         // caption of the game start's and the display test's boxes
    kTextOldWindowsCaption = 598,    // caption of kTextOldWindows
    kTextBloom = 599,                // options: control 1013, when a dialog has it
    kTextFullScreen = 600,           // options: full-screen check box
    kTextMissingEntryPoint = 601,    // the game-manager library lacks an entry point
    kTextStatusStarting = 602,       // status window: opened
    kTextLanguageGroup = 603,        // options: language group box
    kTextSelectStartupMode = 605,    // question for start_up_mode=select
    kTextSelectStartupModeCaption = 606,
    kTextOk = 608,                   // options: OK
    kTextOptions = 609,              // splash: Options button; options dialog title
    kTextProceduralFlora = 610,      // options: control 1019, when a dialog has it
    kTextPlay = 611,                 // splash: Play button and countdown prefix
    kTextSoftFocus = 612,            // options: control 1020, when a dialog has it
    kTextNoGameWindowCaption = 613,  // caption of kTextNoGameWindow
    kTextMultiSampleLabel = 614,     // options: multi-sample label
    kTextStatusPlugins = 615,        // status window: gathering plug-ins
    kTextResolutionLabel = 616,      // options: resolution label
    kTextTextureDetail = 617,        // options: control 1016, when a dialog has it
    kTextStatusLoading = 618,        // status window: from the end of the plug-in scan
    kTextShadowDetail = 619,         // options: control 1015, when a dialog has it
    kTextSoftwareMixing = 620,       // options: software-mixing check box
    kTextTest = 621,                 // options: Test
    kTextOldWindows = 623,           // Windows too old
    kTextDisplayTestFailed = 624,    // options: display test failed
};
