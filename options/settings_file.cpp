#include "options/options.h"

void Options::Init(HINSTANCE /*hInstance*/)
{
    Load();
}

void Options::Load()
{
    SetDefaults();
}
