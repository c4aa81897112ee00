#include "options/options.h"

#include <cstring>

#include "common/bounded_text.h"

Options* g_options = nullptr;

void WriteOptionText(char (&field)[kOptionsFieldSize], const char* text)
{
    CopyBounded(field, kOptionsFieldSize, text);
}

bool IsSwitchOn(const char (&field)[kOptionsFieldSize])
{
    return std::strcmp(field, "true") == 0;
}

const char* SwitchText(bool on)
{
    return on ? "true" : "false";
}

void Options::SetDefaults()
{
    WriteOptionText(resolution, "1024x768");
    WriteOptionText(fullScreen, "true");
    WriteOptionText(multiSampleType, "2");
    WriteOptionText(proceduralFlora, "false");
    WriteOptionText(bloom, "false");
    WriteOptionText(softFocus, "true");
    WriteOptionText(stencilShadows, "false");
    WriteOptionText(enableEax, "true");
    WriteOptionText(softwareMixing, "false");
    WriteOptionText(language, "Default OS");
}

void Options::OnDepotMode(int /*enable*/, int /*unused*/)
{
    // The depot start-up mode needs nothing of the settings: the game reads the mode
    // from its start-up block.
}
