/*
 * Reduces the process command line to the single flag the launcher reads, using one shared flag
 * text for both search and output.
 */
#include "launcher/command_text.h"

#include <cstring>

#include "common/bounded_text.h"

const char kRelaunchMediaCenterFlag[] = "-relaunchmce";

bool HasRelaunchMediaCenterFlag(const char* text)
{
    // A null text holds no flag.
    return text && std::strstr(text, kRelaunchMediaCenterFlag) != nullptr;
}

void BuildCommandText(const char* processCommandLine, char* commandText, std::size_t size)
{
    CopyBounded(commandText, size,
                HasRelaunchMediaCenterFlag(processCommandLine) ? kRelaunchMediaCenterFlag : "");
}
