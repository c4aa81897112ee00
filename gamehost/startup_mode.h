#pragma once

#include <string>

#include "gamehost/game_manager_api.h"

// The command-text key that names the start-up mode.
extern const char kStartupModeKey[];

// The start-up mode that a value of "start_up_mode" names: "depot", "scenario" and
// "richsave", compared exactly (the keys and values of the command text are lower case,
// as the run loop's own test for the depot start expects); any other value, the empty
// one included, gives None. Returns false, with *mode None, for "select": the player
// must be asked.
bool StartupModeFromValue(const std::string& value, StartupMode* mode);
