#pragma once

// What the display-mode test asks of a device for a multi-sample type, from the two
// checks of the type: one for the back buffer's format, one for the depth buffer's.

#include <cstdint>

struct MultiSampleRequest {
    int32_t type;      // the Direct3D 9 multi-sample type; 0 for none
    uint32_t quality;  // the quality level, counted from 0
};

// The type at the highest quality level both formats offer. When either check failed or
// offers no level at all, the device is asked for no multi-sampling instead (there is no
// level -1 to ask for), so a type the adapter lacks does not fail the test by itself.
MultiSampleRequest MultiSampleRequestFor(int32_t type, bool colourChecked, uint32_t colourLevels,
                                         bool depthChecked, uint32_t depthLevels);
