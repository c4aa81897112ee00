/*
 * Checks MultiSampleRequestFor, which turns a requested multi-sample type and the results of the
 * back-buffer and depth-buffer format checks into the type and quality to request. When both
 * checks pass, the quality is the smaller level count less one. A failed check or a zero count
 * gives type 0 and quality 0.
 */
#include "options/multi_sample_request.h"

#include <gtest/gtest.h>

namespace {

TEST(MultiSampleRequest, HighestLevelBothFormatsOfferElseNone)
{
    struct {
        int32_t type;
        bool colourChecked;
        uint32_t colourLevels;
        bool depthChecked;
        uint32_t depthLevels;
        int32_t requestedType;
        uint32_t quality;
        const char* why;
    } cases[] = {
        {4, true, 1, true, 1, 4, 0, "one level each: level 0"},
        {0, true, 1, true, 1, 0, 0, "no multi-sampling, one level each"},
        {8, true, 4, true, 2, 8, 1, "the smaller count decides"},
        {8, true, 2, true, 4, 8, 1, "whichever format offers fewer"},
        {4, true, 0x80000000u, true, 3, 4, 2, "counts compare unsigned"},
        {2, false, 0, true, 1, 0, 0, "the back buffer's check failed"},
        {2, true, 1, false, 0, 0, 0, "the depth buffer's check failed"},
        {2, true, 7, false, 7, 0, 0, "a failed check's count is not used"},
        {4, true, 0, true, 3, 0, 0, "no level to ask for: never quality -1"},
        {4, true, 3, true, 0, 0, 0, "likewise for the depth buffer"},
    };
    // Take the row {4, true, 0x80000000u, true, 3}: compared unsigned, 3 is the smaller count, so
    // the quality is 2.
    for (const auto& c : cases) {
        MultiSampleRequest request =
            MultiSampleRequestFor(c.type, c.colourChecked, c.colourLevels, c.depthChecked, c.depthLevels);
        EXPECT_EQ(c.requestedType, request.type) << c.why;
        EXPECT_EQ(c.quality, request.quality) << c.why;
    }
}

}  // namespace
