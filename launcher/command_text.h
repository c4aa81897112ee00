#pragma once

#include <cstddef>

// The flag with which the Media Center shell starts the launcher; the only part of the
// process command line that the launcher reads.
extern const char kRelaunchMediaCenterFlag[];

// Size of WinMain's command-text buffer.
constexpr std::size_t kCommandTextSize = 1024;

// Builds the launcher's command text from the process command line: exactly
// "-relaunchmce" when the command line holds that flag anywhere (letter case counts),
// otherwise the empty text. Nothing else of the command line is passed on.
void BuildCommandText(const char* processCommandLine, char* commandText, std::size_t size);

// True when text holds "-relaunchmce" anywhere, with exact letter case.
bool HasRelaunchMediaCenterFlag(const char* text);
