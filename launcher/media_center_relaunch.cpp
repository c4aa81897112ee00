#include "launcher/media_center_relaunch.h"

void RelaunchMediaCenter(const char*)
{
}
