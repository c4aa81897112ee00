#pragma once

// The settings file's content, .\options.bin: ten bytes, one per text field of the
// options record in the record's order, with no header. The three table-valued fields
// are stored as their row index, the switches as 0 ("false") or not 0 ("true").

#include <cstdint>

struct Options;

struct OptionsFileRecord {
    int8_t resolutionIndex;   // row of kResolutions
    uint8_t fullScreen;
    int8_t multiSampleIndex;  // row of kMultiSampleTypes
    uint8_t proceduralFlora;
    uint8_t bloom;
    uint8_t softFocus;
    uint8_t stencilShadows;
    uint8_t enableEax;
    uint8_t softwareMixing;
    int8_t languageIndex;     // row of kLanguages
};
static_assert(sizeof(OptionsFileRecord) == 10, "the settings file is exactly ten bytes");

// Where reading and writing the settings file meet: Load reads into it and decodes it,
// Save encodes into it and writes it.
extern OptionsFileRecord g_optionsFileRecord;

// Turns the bytes into the record's ten texts. An index outside its table is never used
// to read a row: its field keeps what it held (Load writes the defaults first).
void DecodeOptionsFileRecord(const OptionsFileRecord& record, Options& options);

// Turns the record's ten texts into bytes; "true" becomes 1, anything else 0. A text its
// table lacks is stored as the row of that field's default, so every saved index is
// one that any reader can use.
void EncodeOptionsFileRecord(const Options& options, OptionsFileRecord& record);
