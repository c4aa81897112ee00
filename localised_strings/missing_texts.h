#pragma once

#include <cstddef>

// The texts LocalisedStrings.dll gives for an id or a key that its tables lack, so that a
// gap shows on screen instead of a blank or a crash: "[missing text 1234]" for an id,
// "[missing text SOME_KEY]" for a key (a long key is shortened). Asking again for the same
// id or key gives the same text. Every text stays valid for as long as the object lives;
// once all slots are taken, further ids and keys share the text "[missing text]".
// One thread only.
class MissingTexts {
public:
    static constexpr std::size_t kSlots = 64;
    static constexpr std::size_t kTextSize = 96;

    const wchar_t* ForId(int id);
    const wchar_t* ForKey(const char* key);

private:
    const wchar_t* Keep(const wchar_t* text);

    wchar_t texts_[kSlots][kTextSize] = {};
    std::size_t used_ = 0;
};
