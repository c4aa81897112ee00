#pragma once

#include <windows.h>

// The mutex that marks this process as the running launcher: set by
// Launcher::IsAlreadyRunning when this process created it, null otherwise. Never closed
// once held, so the mutex lives as long as the launcher and the game inside it.
extern HANDLE g_instanceMutex;
