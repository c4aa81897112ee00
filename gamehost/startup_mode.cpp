/*
 * Maps a start_up_mode value to a mode; only "select" returns false, leaving the caller to ask.
 */
#include "gamehost/startup_mode.h"

const char kStartupModeKey[] = "start_up_mode";

bool StartupModeFromValue(const std::string& value, StartupMode* mode)
{
    *mode = StartupMode::None;
    // An empty value needs no question.
    if (value.empty())
        return true;
    if (value == "depot")
        *mode = StartupMode::Depot;
    else if (value == "scenario")
        *mode = StartupMode::Scenario;
    else if (value == "richsave")
        *mode = StartupMode::RichSave;
    else if (value == "select")
        return false;
    return true;
}
