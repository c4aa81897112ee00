// The start-up mode named by the value of "start_up_mode".

#include <gtest/gtest.h>

#include "gamehost/startup_mode.h"

namespace {

TEST(StartupModeValue, NamesAModeOrAsksForSelect)
{
    struct Case {
        const char* value;
        bool decided;
        StartupMode mode;
    } const cases[] = {
        {"", true, StartupMode::None},
        {"depot", true, StartupMode::Depot},
        {"scenario", true, StartupMode::Scenario},
        {"richsave", true, StartupMode::RichSave},
        {"select", false, StartupMode::None},
        {"Depot", true, StartupMode::None},   // values are compared exactly
        {"SELECT", true, StartupMode::None},  // and only the exact word asks
        {"depot ", true, StartupMode::None},
        {"rich_save", true, StartupMode::None},
        {"1", true, StartupMode::None},
    };
    for (const auto& c : cases) {
        StartupMode mode = StartupMode::RichSave;
        EXPECT_EQ(c.decided, StartupModeFromValue(c.value, &mode)) << '"' << c.value << '"';
        EXPECT_EQ(c.mode, mode) << '"' << c.value << '"';
    }
}

}  // namespace
