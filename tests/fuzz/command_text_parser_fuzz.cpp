// The command-text parser on any text: no crash, no leak, and every key and value it
// stores is a piece of the text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gamehost/command_line_args.h"
#include "gamehost/command_text_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The launcher's texts are zero-terminated: a zero byte ends the text early.
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.c_str();

    CommandLineArgs table;
    ParseCommandText(text.c_str(), &table);

    for (const auto& entry : table.entries) {
        if (text.find(entry.first) == std::string::npos || text.find(entry.second) == std::string::npos)
            std::abort();
        if (table.GetValue(entry.first.c_str()) != entry.second)
            std::abort();
    }
    if (table.entries.size() > text.size() + 1)
        std::abort();
    return 0;
}
