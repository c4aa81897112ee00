#pragma once

#include <cstddef>
#include <cstdint>

#include "common/win_handles.h"

struct AspectPresets;

// Width of every text field of the options record, terminating zero included.
constexpr std::size_t kOptionsFieldSize = 32;

// The launcher's settings. The game-manager library reads this record inside the
// Launcher it is given, so the fields, their order and their widths are fixed: ten
// 8-bit text fields of 32 bytes, then the options dialog's window and one spare word.
// Switches hold "true" or "false"; the three table-valued fields hold a row name of
// kResolutions, kMultiSampleTypes and kLanguages.
struct Options {
    char resolution[kOptionsFieldSize];
    char fullScreen[kOptionsFieldSize];
    char multiSampleType[kOptionsFieldSize];
    char proceduralFlora[kOptionsFieldSize];
    char bloom[kOptionsFieldSize];
    char softFocus[kOptionsFieldSize];
    char stencilShadows[kOptionsFieldSize];
    char enableEax[kOptionsFieldSize];
    char softwareMixing[kOptionsFieldSize];
    char language[kOptionsFieldSize];
    HWND hDialog;
    uint32_t reserved;

    // Fills the record from .\options.bin, or on the first run from the automatic
    // choice, which it saves at once. Runs while the Launcher is constructed, so nothing
    // it calls may use g_launcher.
    void Init(HINSTANCE hInstance);
    void Load();
    void Save();

    // Writes the defaults into the ten text fields.
    void SetDefaults();

    // First-run choice of resolution and multi-sample type from the graphics chip.
    void AutoDetect();
    const AspectPresets* GetDesktopAspectPresets();

    // True when a Direct3D 9 device can be created for the mode. Leaves nothing behind
    // but its registered window class.
    bool TestDisplayMode(int width, int height, int multiSampleType, bool fullScreen);

    // The options dialog (resource 106), modal, on this record: 1 after OK (the record
    // holds the dialog's choices and has been saved), 2 after Cancel (the record is as it
    // was), -1 when the dialog could not be shown.
    int ShowDialog();
    // Copies the dialog's six controls into their fields; the four switches it has no
    // control for keep their values.
    void ReadDialog();

    void OnDepotMode(int enable, int unused);
};

// The record the options dialog works on, set while the dialog runs.
extern Options* g_options;

// Writes text into a settings field: at most 31 bytes of it, the rest of the field zero,
// so the field always stays terminated.
void WriteOptionText(char (&field)[kOptionsFieldSize], const char* text);

// A switch is on only when its text is exactly "true".
bool IsSwitchOn(const char (&field)[kOptionsFieldSize]);

// "true" or "false".
const char* SwitchText(bool on);
