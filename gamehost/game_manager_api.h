#pragma once

// The interface between the launcher and a game-manager library (plugins\gamemanager.twp),
// included by both sides.
//
// The library exports three cdecl functions under these undecorated names (use a .def
// file on 32-bit Windows):
//
//   int32_t TarnwickInit(StartupParams* params, const PluginInfo* plugins, int32_t count);
//       Called once, when the start-up block is complete. plugins is null when count is
//       0. Returns 0 when the game is ready to run; any other value is the id of the
//       localised text that the launcher shows before it calls TarnwickShutdown.
//   int32_t TarnwickRun(StartupParams* params);
//       Called once, only after TarnwickInit returned 0. The game runs inside it; its
//       result is the launcher's exit code.
//   void TarnwickShutdown(StartupParams* params);
//       Optional. Called once, only after TarnwickInit failed.
//
// Every call gets the same block. The block and the table it points to stay valid until
// the last call has returned; the plug-in records until the library is unloaded; the
// Launcher for the whole process. The library reads them and changes none of them.
// CommandLineArgs is a std::map inside a class (gamehost/command_line_args.h): a library
// that reads it must be built with the launcher's compiler and standard library.

#include <cstdint>

#include "common/win_handles.h"
#include "gamehost/plugin_info.h"

class CommandLineArgs;
struct Launcher;

// How the game is to start, from the command text's "start_up_mode".
enum class StartupMode : int32_t {
    None = 0,
    Depot = 1,     // "depot", or "select" answered Yes
    Scenario = 2,  // "scenario"
    RichSave = 3,  // "richsave"
};

// The start-up block: five 32-bit fields on 32-bit Windows, no gaps.
struct StartupParams {
    CommandLineArgs* args;    // every key and value of the launcher's command text
    HINSTANCE hInstance;      // the launcher program's module
    int32_t showCmd;          // the show command the launcher was started with
    Launcher* launcher;       // the one launcher object (launcher/launcher.h)
    StartupMode startupMode;
};

// The entry points' types; host builds of the launcher's logic use only the records.
#if defined(_WIN32)
extern "C" {
typedef int32_t(__cdecl* TarnwickInitFn)(StartupParams* params, const PluginInfo* plugins, int32_t count);
typedef int32_t(__cdecl* TarnwickRunFn)(StartupParams* params);
typedef void(__cdecl* TarnwickShutdownFn)(StartupParams* params);
}
#endif

#if defined(_WIN32) && !defined(_WIN64)
#include <cstddef>
static_assert(sizeof(StartupParams) == 20, "the game-manager library reads a 20-byte start-up block");
static_assert(offsetof(StartupParams, args) == 0, "StartupParams layout");
static_assert(offsetof(StartupParams, hInstance) == 4, "StartupParams layout");
static_assert(offsetof(StartupParams, showCmd) == 8, "StartupParams layout");
static_assert(offsetof(StartupParams, launcher) == 12, "StartupParams layout");
static_assert(offsetof(StartupParams, startupMode) == 16, "StartupParams layout");
#endif
