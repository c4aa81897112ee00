#pragma once

#include <cstdint>

// What the version test reads of the system's version record.
struct OsVersionRecord {
    uint32_t majorVersion;
    uint32_t minorVersion;
    uint32_t platformId;
    const char* servicePack;  // e.g. "Service Pack 3"; may be empty, never null
};

// The platform identifiers the test tells apart.
constexpr uint32_t kPlatformWin9x = 1;  // Windows 95, 98 and Me
constexpr uint32_t kPlatformNt = 2;     // Windows NT, 2000 and every later Windows

// The five arguments of Launcher::CheckOsVersion.
//
// unusedLow and unusedHigh take no part in the verdict. The two callers differ only in
// them, so both get the same verdict on every system. That is what both need: the
// start-up check must pass on every Windows the launcher runs on (NT platform, 5.0 and
// later), and the single-instance guard must only be false where such a system would
// reject a "Global\" mutex name, which none of them does (Windows 2000 without terminal
// services ignores the prefix).
struct VersionBound {
    uint32_t unusedLow;
    uint32_t unusedHigh;
    uint32_t majorVersion;
    uint32_t minorVersion;
    uint16_t servicePackMajor;
};

// The number in a service-pack text such as "Service Pack 4" (a trailing letter, as in
// "Service Pack 6a", is ignored). 0 when the text is empty or does not have that form.
uint32_t ServicePackNumber(const char* servicePack);

// True when the system is on the NT platform and its version is at least the bound:
// major, then minor, then service pack, each compared as an unsigned number.
bool PassesVersionBound(const OsVersionRecord& system, const VersionBound& bound);
