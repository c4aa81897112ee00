#pragma once

// Starts the Media Center shell (%SystemRoot%\ehome\ehshell.exe) again when the command
// text holds "-relaunchmce", and only then. Returns without waiting for it; a shell that
// is not there, or any other failure, starts nothing and is not reported.
void RelaunchMediaCenter(const char* commandText);
