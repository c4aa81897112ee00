#include "launcher/launcher.h"

bool Launcher::CheckOsVersion(uint32_t, uint32_t, uint32_t, uint32_t, uint16_t)
{
    return true;
}
