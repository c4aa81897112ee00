#include "launcher/launcher.h"

int Launcher::StartGame()
{
    return 0;
}
