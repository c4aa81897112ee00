/*
 * Reads back the line-per-fact record that the recording double writes, and supplies the percent
 * encoding both sides use. Parse splits the content into name and value facts in file order. The
 * queries then scope each fact to the call line before it. Values does that scoping and the
 * decoding, and Value, Has and Args are built on it.
 */
#include "tests/doubles/game_manager_record.h"

#include <cstdio>
#include <cstdlib>

namespace record {

std::string Encode(const std::string& text)
{
    std::string encoded;
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        // Printable ASCII other than space and '%' passes through. For example, "a b%" becomes
        // "a%20b%25", so an encoded value never holds a space or a newline that would split a
        // line.
        if (byte > ' ' && byte < 0x7F && byte != '%') {
            encoded += c;
        } else {
            char escape[4];
            // Four bytes hold '%', two hex digits and the terminator. An unsigned char never needs
            // more than two digits.
            std::snprintf(escape, sizeof escape, "%%%02X", byte);
            encoded += escape;
        }
    }
    return encoded;
}

std::string Decode(const std::string& encoded)
{
    std::string text;
    for (size_t i = 0; i < encoded.size(); ++i) {
        // A '%' needs two characters after it. A '%' near the end with fewer than two following
        // characters is copied as is.
        if (encoded[i] == '%' && i + 2 < encoded.size()) {
            text += static_cast<char>(std::strtoul(encoded.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            text += encoded[i];
        }
    }
    return text;
}

GameManagerRecord GameManagerRecord::Parse(const std::string& content)
{
    GameManagerRecord parsed;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos)
            end = content.size();
        std::string line = content.substr(start, end - start);
        // Dropping a trailing CR makes files with CRLF endings parse the same as LF ones.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t space = line.find(' ');
        // Blank lines are skipped. A line without a space becomes a fact with an empty value. Only
        // the first space splits, so the value keeps any later spaces.
        if (!line.empty())
            parsed.facts.push_back(space == std::string::npos ? Fact{line, ""}
                                                              : Fact{line.substr(0, space), line.substr(space + 1)});
        // end + 1 steps past the newline. When the last line has no newline, end is the size, so
        // start passes the size and the loop ends.
        start = end + 1;
    }
    return parsed;
}

std::vector<std::string> GameManagerRecord::Calls() const
{
    std::vector<std::string> calls;
    for (const Fact& fact : facts) {
        if (fact.name == "call")
            calls.push_back(fact.value);
    }
    return calls;
}

std::vector<std::string> GameManagerRecord::Values(const std::string& call, const std::string& name) const
{
    std::vector<std::string> values;
    bool inCall = false;
    bool seenCall = false;
    for (const Fact& fact : facts) {
        // Only the first call line with this name opens the scope, and the next call line of any
        // name closes it with a break. So the facts of a repeated call, such as a second
        // TarnwickRun, are never returned.
        if (fact.name == "call") {
            if (inCall)
                break;
            inCall = !seenCall && fact.value == call;
            seenCall = seenCall || inCall;
            continue;
        }
        if (inCall && fact.name == name)
            values.push_back(Decode(fact.value));
    }
    return values;
}

std::string GameManagerRecord::Value(const std::string& call, const std::string& name) const
{
    std::vector<std::string> values = Values(call, name);
    return values.empty() ? std::string() : values.front();
}

bool GameManagerRecord::Has(const std::string& call, const std::string& name) const
{
    return !Values(call, name).empty();
}

std::vector<std::pair<std::string, std::string>> GameManagerRecord::Args() const
{
    // Each "arg" value holds the encoded key and the encoded value, separated by a space.
    std::vector<std::pair<std::string, std::string>> args;
    // Two layers are decoded here. Values undoes the line-level encoding, then each half, which
    // the double encoded on its own, is decoded again. A pair without a space gives an empty
    // value.
    for (const std::string& pair : Values("TarnwickInit", "arg")) {
        size_t space = pair.find(' ');
        args.emplace_back(Decode(pair.substr(0, space)),
                          space == std::string::npos ? std::string() : Decode(pair.substr(space + 1)));
    }
    return args;
}

}  // namespace record
