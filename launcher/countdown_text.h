#pragma once

#include <cstddef>

// Size of the splash's countdown caption, terminating zero included.
constexpr std::size_t kCountdownTextSize = 32;

// The Play button's countdown caption: prefix in 8-bit form, "..." and the seconds left
// ("Play...7"), as "%S...%d" gives it. A character of prefix above U+00FF has no 8-bit
// form and is written as '?' (a surrogate pair as one '?'). When the caption does not fit
// into size bytes, prefix is shortened so that the count always shows in full.
void FormatCountdownText(const wchar_t* prefix, int seconds, char* text, std::size_t size);
