#pragma once

#include <map>
#include <string>

// The key/value table made from the launcher's command text for one start of the game.
// The game-manager library receives its address and reads it during its three entry
// points, so the map must stay the first member and the library must be built with the
// same compiler and standard library as the launcher (the layout of std::map and
// std::string is part of that contract). The library only reads it.
//
// Keys are unique and ordered by std::string's comparison (bytes as unsigned values,
// a text before every longer text that begins with it); letter case counts and nothing
// is trimmed. The empty key is a key like any other.
class CommandLineArgs {
public:
    typedef std::map<std::string, std::string> Map;

    // The entries themselves. Code that fills the table may use the map directly; the
    // parser stores a key that ends the command text through its subscript.
    Map entries;

    CommandLineArgs();
    ~CommandLineArgs();
    CommandLineArgs(const CommandLineArgs&) = delete;
    CommandLineArgs& operator=(const CommandLineArgs&) = delete;

    // Stores value under key unless the table already holds the key: the first value
    // given for a key is kept.
    void Set(std::string key, std::string value);

    // A copy of the value stored under key; the empty text when key is null or not in
    // the table. Never adds an entry.
    std::string GetValue(const char* key) const;
};
