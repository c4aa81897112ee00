/*
 * Tests BuildInstanceMutexName, which puts "Global\" before the base name only when asked to, cuts
 * the result to its buffer and reports whether the whole name fitted.
 */
#include "launcher/instance_mutex_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

TEST(InstanceMutexName, PrefixOnlyInTheGlobalNamespace)
{
    char name[kInstanceMutexNameSize];
    EXPECT_TRUE(BuildInstanceMutexName("Tarnwick", true, name, sizeof name));
    EXPECT_STREQ("Global\\Tarnwick", name);
    EXPECT_TRUE(BuildInstanceMutexName("Tarnwick", false, name, sizeof name));
    EXPECT_STREQ("Tarnwick", name);
}

TEST(InstanceMutexName, LongestNamesFillTheBufferExactly)
{
    // The buffer holds 255 characters and its zero. The seven-character prefix leaves room for 248
    // base characters, and without it 255 fit. One character more makes the call fail, though it
    // still writes the name cut to 255.
    struct {
        std::size_t baseLength;
        bool global;
        bool fits;
    } const cases[] = {
        {248, true, true},
        {249, true, false},
        {255, false, true},
        {256, false, false},
        {1000, true, false},
    };
    for (const auto& c : cases) {
        std::string base(c.baseLength, 'n');
        char name[kInstanceMutexNameSize + 8];
        std::memset(name, 'x', sizeof name);
        EXPECT_EQ(c.fits, BuildInstanceMutexName(base.c_str(), c.global, name, kInstanceMutexNameSize))
            << c.baseLength;
        std::string expected = (c.global ? "Global\\" : "") + base;
        expected.resize(std::min<std::size_t>(expected.size(), kInstanceMutexNameSize - 1));
        EXPECT_EQ(expected, name) << c.baseLength << ": cut to 255 characters, never beyond";
        EXPECT_EQ('x', name[kInstanceMutexNameSize]) << "nothing written past the buffer";
    }
}

}  // namespace
