#pragma once

// Starts the Media Center shell again when the command text holds "-relaunchmce".
// Returns without waiting for it; a failure starts nothing.
void RelaunchMediaCenter(const char* commandText);
