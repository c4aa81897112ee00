#pragma once

#include <cstddef>

// The PhysX loader library, which the run loop loads once to prove that the PhysX system
// software is installed. Its name is also the caption of the error box.
extern const char kPhysXLoaderName[];

// Size of the error box's text, terminating zero included.
constexpr std::size_t kPhysXErrorTextSize = 256;

// The error box's text: the system's description of the load error directly followed by
// the library's name. A null systemText counts as the empty text; a long one is shortened
// so that the name always shows in full.
void FormatPhysXErrorText(const char* systemText, char* text, std::size_t size);
