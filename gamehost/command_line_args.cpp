/*
 * Set and GetValue wrap the entries map: Set relies on emplace leaving an existing key untouched,
 * and GetValue uses find, which never inserts.
 */
#include "gamehost/command_line_args.h"

#include <utility>

CommandLineArgs::CommandLineArgs() = default;

CommandLineArgs::~CommandLineArgs() = default;

void CommandLineArgs::Set(std::string key, std::string value)
{
    entries.emplace(std::move(key), std::move(value));
}

std::string CommandLineArgs::GetValue(const char* key) const
{
    if (!key)
        return std::string();
    Map::const_iterator found = entries.find(std::string(key));
    return found == entries.end() ? std::string() : found->second;
}
