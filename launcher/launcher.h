#pragma once

#include <cstdint>

#include "common/win_handles.h"
#include "gamehost/plugin_list.h"
#include "options/options.h"

class CommandLineArgs;

// The launcher's one object, on WinMain's stack for the whole run. The game-manager
// library receives its address, so this is a plain record whose layout is fixed to the
// byte on 32-bit Windows: no base, nothing virtual, fields in this order without gaps.
struct Launcher {
    const char* commandLine;   // WinMain's command text; not copied
    HWND hDialog;              // window built from dialog 9: the splash, later the status window
    HWND hStatusText;          // its control 1001
    HWND hPlayButton;          // its control 1004
    HWND hOptionsButton;       // its control 1005
    PluginList plugins;
    HINSTANCE hInstance;
    int32_t showCmd;
    const char* windowClassName;  // class of the game's main window
    const char* windowTitle;      // title of the game's main window (the same text)
    Options options;
    uint32_t countdownTimerId;
    int32_t countdownSeconds;

    // Loads the settings (Options::Init), then publishes the object in g_launcher.
    Launcher(const char* commandLine, HINSTANCE hInstance, int showCmd);
    ~Launcher();
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    const char* GetWindowClassName() const;
    const char* GetWindowTitle() const;

    // The run loop; its result is the process exit code.
    int Run();
    // Shows countdownSeconds on the splash's Play button ("Play...7").
    void UpdateCountdownText();

    bool IsAlreadyRunning(const char* mutexName, bool useGlobalNamespace);
    bool CheckOsVersion(uint32_t unusedLow, uint32_t unusedHigh, uint32_t majorVersion,
                        uint32_t minorVersion, uint16_t servicePackMajor);

    void ParseCommandLine(const char* text, CommandLineArgs* table);
    int StartGame();
    void ScanPlugins();
};

// The one Launcher, set as the last step of its constructor.
extern Launcher* g_launcher;

// The game's main window is found by this class and title.
extern const char kGameWindowName[];

#if defined(_WIN32) && !defined(_WIN64)
#include <cstddef>
static_assert(sizeof(Options) == 328, "Options is read by the game-manager library");
static_assert(offsetof(Options, language) == 0x120, "Options layout");
static_assert(offsetof(Options, hDialog) == 0x140, "Options layout");
static_assert(offsetof(Options, reserved) == 0x144, "Options layout");
static_assert(sizeof(Launcher) == 384, "Launcher is read by the game-manager library");
static_assert(offsetof(Launcher, plugins) == 0x14, "Launcher layout");
static_assert(offsetof(Launcher, hInstance) == 0x20, "Launcher layout");
static_assert(offsetof(Launcher, windowTitle) == 0x2c, "Launcher layout");
static_assert(offsetof(Launcher, options) == 0x30, "Launcher layout");
static_assert(offsetof(Launcher, options) + offsetof(Options, language) == 0x150, "Launcher layout");
static_assert(offsetof(Launcher, countdownTimerId) == 0x178, "Launcher layout");
static_assert(offsetof(Launcher, countdownSeconds) == 0x17c, "Launcher layout");
#endif
