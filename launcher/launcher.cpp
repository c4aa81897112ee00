/*
 * Builds the single launcher record: the constructor sets each field, loads the settings, then
 * publishes itself in g_launcher; the destructor releases the plug-in list.
 */
#include "launcher/launcher.h"

Launcher* g_launcher = nullptr;

const char kGameWindowName[] = "Tarnwick";

Launcher::Launcher(const char* commandText, HINSTANCE instance, int showCommand)
{
    commandLine = commandText;
    hDialog = nullptr;
    hStatusText = nullptr;
    hPlayButton = nullptr;
    hOptionsButton = nullptr;
    // All three pointers null: the list starts with no storage.
    plugins.first = plugins.last = plugins.endOfStorage = nullptr;
    showCmd = showCommand;
    // Class and title share one text, as the game's window is found by both.
    windowClassName = kGameWindowName;
    windowTitle = kGameWindowName;
    hInstance = instance;
    // Set before Options::Init, so Init sees them defined.
    options.hDialog = nullptr;
    options.reserved = 0;
    options.Init(instance);
    countdownTimerId = 0;
    countdownSeconds = 0;
    // Published last: nothing that runs inside Options::Init may rely on it.
    g_launcher = this;
}

Launcher::~Launcher()
{
    plugins.Release();
}

const char* Launcher::GetWindowClassName() const
{
    return windowClassName;
}

const char* Launcher::GetWindowTitle() const
{
    return windowTitle;
}
