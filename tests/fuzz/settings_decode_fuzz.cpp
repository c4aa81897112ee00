// Any settings file, of any length: the decode must not read outside its tables, and
// every field must end holding a name of its table or "true"/"false".

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "options/options.h"
#include "options/settings_codec.h"
#include "options/value_tables.h"

template <typename Row>
static void RequireRowName(const Row* table, int32_t rowCount, const char* text)
{
    for (int32_t row = 0; row < rowCount; ++row) {
        if (std::strcmp(table[row].name, text) == 0)
            return;
    }
    std::abort();
}

static void RequireSwitch(const char* text)
{
    if (std::strcmp(text, "true") != 0 && std::strcmp(text, "false") != 0)
        std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // As Load reads the file: up to ten bytes, the rest zero.
    OptionsFileRecord record = {};
    std::memcpy(&record, data, size < sizeof record ? size : sizeof record);

    Options options;
    std::memset(&options, 0xA5, sizeof options);
    options.SetDefaults();
    DecodeOptionsFileRecord(record, options);

    RequireRowName(kResolutions, kResolutionCount, options.resolution);
    RequireRowName(kMultiSampleTypes, kMultiSampleTypeCount, options.multiSampleType);
    RequireRowName(kLanguages, kLanguageCount, options.language);
    const char* switches[] = {options.fullScreen, options.proceduralFlora, options.bloom, options.softFocus,
                              options.stencilShadows, options.enableEax, options.softwareMixing};
    for (const char* text : switches)
        RequireSwitch(text);

    // What is saved again reads back as the same settings.
    OptionsFileRecord saved = {};
    EncodeOptionsFileRecord(options, saved);
    Options reread;
    reread.SetDefaults();
    DecodeOptionsFileRecord(saved, reread);
    using Field = char(Options::*)[kOptionsFieldSize];
    const Field fields[] = {&Options::resolution,      &Options::fullScreen,     &Options::multiSampleType,
                            &Options::proceduralFlora, &Options::bloom,          &Options::softFocus,
                            &Options::stencilShadows,  &Options::enableEax,      &Options::softwareMixing,
                            &Options::language};
    for (Field field : fields) {
        if (std::memcmp(reread.*field, options.*field, kOptionsFieldSize) != 0)
            std::abort();
    }
    return 0;
}
