/*
 * Takes the top quality level that both format checks allow, using the smaller count: level counts
 * 4 and 2 ask for quality 1.
 */
#include "options/multi_sample_request.h"

MultiSampleRequest MultiSampleRequestFor(int32_t type, bool colourChecked, uint32_t colourLevels,
                                         bool depthChecked, uint32_t depthLevels)
{
    if (!colourChecked || !depthChecked)
        return {0, 0};
    uint32_t sharedLevels = colourLevels < depthLevels ? colourLevels : depthLevels;
    if (sharedLevels == 0)
        return {0, 0};
    return {type, sharedLevels - 1};
}
