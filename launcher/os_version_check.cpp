#include <windows.h>

#include <cstring>

#include "launcher/launcher.h"
#include "launcher/os_version_compare.h"

static_assert(sizeof(OSVERSIONINFOA) == 148, "the version record the query fills");

// Every call queries the system anew. A failed query counts as a refusal: it does not
// happen on any Windows the launcher runs on, and for the single-instance guard a
// refusal only means the plain mutex name, which every system accepts.
bool Launcher::CheckOsVersion(uint32_t unusedLow, uint32_t unusedHigh, uint32_t majorVersion,
                              uint32_t minorVersion, uint16_t servicePackMajor)
{
    OSVERSIONINFOA info;
    std::memset(&info, 0, sizeof info);
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExA(&info))
        return false;
    info.szCSDVersion[sizeof info.szCSDVersion - 1] = '\0';

    OsVersionRecord system = {info.dwMajorVersion, info.dwMinorVersion, info.dwPlatformId, info.szCSDVersion};
    VersionBound bound = {unusedLow, unusedHigh, majorVersion, minorVersion, servicePackMajor};
    return PassesVersionBound(system, bound);
}
