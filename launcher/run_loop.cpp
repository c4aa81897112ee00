#include "launcher/launcher.h"

int Launcher::Run()
{
    return 0;
}
