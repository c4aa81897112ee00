#include "launcher/launcher.h"

bool Launcher::IsAlreadyRunning(const char*, bool)
{
    return false;
}
