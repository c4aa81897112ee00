/*
 * Checks PassesVersionBound, which tests a reported OS version record against a bound, and
 * ServicePackNumber, which reads the number from a service-pack text. The first table runs real
 * systems through both bounds the launcher uses, and both must give the same answer. The second
 * table isolates each rule: platforms 1 and 3 fail, then major, minor and service pack are
 * compared unsigned in turn, and the first one that differs decides.
 */
#include "launcher/os_version_compare.h"

#include <gtest/gtest.h>

namespace {

// The bounds the launcher passes: the start-up check and the single-instance guard's
// test for the "Global\" prefix.
constexpr VersionBound kStartupBound = {0x7ffffff, 0x7ffffff, 5, 0, 0};
// The two bounds differ only in their first two fields, and kSystems expects the same answer from
// each. Both require major 5, minor 0, service pack 0.
constexpr VersionBound kGuardBound = {9, 0, 5, 0, 0};

// One reported system and whether both bounds let it through.
struct SystemCase {
    OsVersionRecord system;
    bool passes;
    const char* why;
};

// Systems as they report themselves, from Windows 95 to Windows 10.
const SystemCase kSystems[] = {
    {{4, 0, 1, ""}, false, "Windows 95"},
    {{4, 10, 1, " A "}, false, "Windows 98"},
    {{4, 90, 1, " "}, false, "Windows Me"},
    {{3, 51, 2, "Service Pack 5"}, false, "NT 3.51: major below 5"},
    {{4, 0, 2, "Service Pack 6a"}, false, "NT 4.0: major below 5, whatever the service pack"},
    {{5, 0, 2, "Service Pack 4"}, true, "Windows 2000, the oldest system the launcher runs on"},
    {{5, 0, 2, ""}, true, "Windows 2000 without a service pack"},
    {{5, 1, 2, "Service Pack 3"}, true, "XP"},
    {{5, 2, 2, "Service Pack 2"}, true, "XP x64 / Server 2003"},
    {{6, 1, 2, "Service Pack 1"}, true, "Windows 7"},
    {{6, 2, 2, ""}, true, "Windows 8 and later without a compatibility manifest"},
    {{10, 0, 2, ""}, true, "Windows 10"},
    {{0, 0, 0, ""}, false, "a failed query leaves a zeroed record"},
};

TEST(OsVersion, BothCallersAgreeOnEverySystem)
{
    for (const SystemCase& c : kSystems) {
        // A zeroed record (platform 0) must fail both bounds, so a failed query never passes.
        EXPECT_EQ(c.passes, PassesVersionBound(c.system, kStartupBound)) << "start-up check: " << c.why;
        EXPECT_EQ(c.passes, PassesVersionBound(c.system, kGuardBound)) << "guard: " << c.why;
    }
}

struct BoundCase {
    OsVersionRecord system;
    VersionBound bound;
    bool passes;
    const char* why;
};

// "Service Pack -1" passing a bound of 3 shows the number is compared unsigned. With 70000 against
// 0xFFFF, cutting the number to 16 bits would give 4464 and fail, so the bound is widened instead.
const BoundCase kBounds[] = {
    {{9, 9, 1, "Service Pack 9"}, {0, 0, 5, 0, 0}, false, "platform 1 fails whatever its version"},
    {{6, 0, 3, ""}, {0, 0, 5, 0, 0}, false, "an unknown platform fails"},
    {{6, 0, 2, "Service Pack 0"}, {0, 0, 5, 3, 9}, true, "major above: minor and service pack do not matter"},
    {{4, 9, 2, "Service Pack 9"}, {0, 0, 5, 0, 0}, false, "major below: minor does not matter"},
    {{5, 4, 2, ""}, {0, 0, 5, 3, 9}, true, "minor above: service pack does not matter"},
    {{5, 2, 2, "Service Pack 9"}, {0, 0, 5, 3, 0}, false, "minor below fails"},
    {{0x80000000u, 0, 2, ""}, {0, 0, 5, 0, 0}, true, "major compared unsigned"},
    {{5, 0x80000000u, 2, ""}, {0, 0, 5, 0, 0}, true, "minor compared unsigned"},
    {{5, 0, 2, "Service Pack 2"}, {0, 0, 5, 0, 3}, false, "service pack below the bound fails"},
    {{5, 0, 2, "Service Pack 3"}, {0, 0, 5, 0, 3}, true, "service pack equal to the bound passes"},
    {{5, 0, 2, "Service Pack 4"}, {0, 0, 5, 0, 3}, true, "service pack above the bound passes"},
    {{5, 0, 2, "Service Pack -1"}, {0, 0, 5, 0, 3}, true, "service pack compared unsigned"},
    {{5, 0, 2, "Service Pack 70000"}, {0, 0, 5, 0, 0xFFFF}, true, "16-bit bound widened, not the number cut"},
    {{5, 0, 2, ""}, {0, 0, 5, 0, 1}, false, "no service pack text counts as 0"},
    {{5, 0, 2, "Beta 2"}, {0, 0, 5, 0, 1}, false, "a text of another form counts as 0"},
    {{5, 0, 2, "Beta 2"}, {0, 0, 5, 0, 0}, true, "0 is never below a bound of 0"},
};

TEST(OsVersion, ComparesPlatformThenMajorMinorAndServicePack)
{
    for (const BoundCase& c : kBounds)
        EXPECT_EQ(c.passes, PassesVersionBound(c.system, c.bound)) << c.why;
}

// Only text of the form "Service Pack " followed by digits gives a number, and "6a" reads as 6.
// Null, empty text, "SP3" and a prefix with no digits all give 0.
TEST(OsVersion, ReadsTheServicePackNumber)
{
    struct {
        const char* text;
        uint32_t number;
    } const cases[] = {
        {"", 0},
        {nullptr, 0},
        {"Service Pack 1", 1},
        {"Service Pack 6a", 6},
        {"Service Pack 12", 12},
        {" A ", 0},
        {"SP3", 0},
        {"Service Pack ", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.number, ServicePackNumber(c.text)) << (c.text ? c.text : "(null)");
}

}  // namespace
