#include "launcher/os_version_compare.h"

#include <cstdio>

uint32_t ServicePackNumber(const char* servicePack)
{
    int number = 0;
    if (servicePack && servicePack[0] != '\0')
        std::sscanf(servicePack, "Service Pack %d", &number);
    // Compared unsigned: a negative number counts as a very high service pack.
    return static_cast<uint32_t>(number);
}

bool PassesVersionBound(const OsVersionRecord& system, const VersionBound& bound)
{
    if (system.platformId == kPlatformWin9x)
        return false;
    // Also refuses platform 0, which is all a failed version query leaves in the record.
    if (system.platformId != kPlatformNt)
        return false;
    if (system.majorVersion != bound.majorVersion)
        return system.majorVersion > bound.majorVersion;
    if (system.minorVersion != bound.minorVersion)
        return system.minorVersion > bound.minorVersion;
    // Exactly the bound's version: it passes unless its service pack is an older one.
    return ServicePackNumber(system.servicePack) >= static_cast<uint32_t>(bound.servicePackMajor);
}
