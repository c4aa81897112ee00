#include "gamehost/command_text_parser.h"

#include <string>

#include "gamehost/command_line_args.h"

namespace {

// What isspace answers in the "C" locale, which the launcher never leaves; written out
// so that no byte of 0x80 and above can count as whitespace whatever the run-time does.
bool IsWhitespace(char c)
{
    unsigned char byte = static_cast<unsigned char>(c);
    return byte == ' ' || (byte >= 0x09 && byte <= 0x0D);
}

const char* SkipWhitespace(const char* at)
{
    while (IsWhitespace(*at))
        ++at;
    return at;
}

// Reads a key or a value starting at *at. A quoted one runs up to the next quote or the
// end; an unquoted one up to '=', whitespace or the end. *at is left on the byte that
// ended it (its closing quote, '=', whitespace or the terminating zero).
std::string ReadItem(const char** at, bool* quoted)
{
    const char* start = *at;
    const char* end = start;
    *quoted = *start == '"';
    if (*quoted) {
        end = ++start;
        while (*end && *end != '"')
            ++end;
    } else {
        while (*end && *end != '=' && !IsWhitespace(*end))
            ++end;
    }
    *at = end;
    return std::string(start, end);
}

// A key with nothing after it: insert-or-assign through the map itself.
void StoreFinalKey(CommandLineArgs* table, const std::string& key)
{
    table->entries[key] = std::string();
}

}  // namespace

void ParseCommandText(const char* text, CommandLineArgs* table)
{
    if (!text || !*text)
        return;

    const char* at = text;
    for (;;) {
        at = SkipWhitespace(at);
        if (!*at)
            return;

        bool keyQuoted = false;
        std::string key = ReadItem(&at, &keyQuoted);
        if (!*at) {
            StoreFinalKey(table, key);
            return;
        }
        if (keyQuoted) {
            ++at;  // the closing quote
            if (!*at) {
                StoreFinalKey(table, key);
                return;
            }
        }

        at = SkipWhitespace(at);
        if (!*at) {
            table->Set(key, std::string());
            return;
        }
        if (*at != '=') {
            // A bare key; this byte begins the next token.
            table->Set(key, std::string());
            continue;
        }

        at = SkipWhitespace(at + 1);
        bool valueQuoted = false;
        std::string value = ReadItem(&at, &valueQuoted);
        table->Set(key, value);
        if (!*at)
            return;
        if (valueQuoted)
            ++at;  // the closing quote
    }
}
