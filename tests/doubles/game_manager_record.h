#pragma once

// What the recording game-manager library writes and the tests read: one line per fact,
// "name value", in the order of the calls. Texts in values are percent-encoded (every
// byte outside '!'..'~', and '%' itself, as %XX) so that a line holds one value whatever
// the command text held. A call begins with the line "call TarnwickInit" (or Run,
// Shutdown); the facts of a call follow it.

#include <string>
#include <utility>
#include <vector>

namespace record {

// Environment variables through which a test steers the double.
constexpr char kFileVariable[] = "TARNWICK_RECORD_FILE";        // where to write; nothing without it
constexpr char kInitResultVariable[] = "TARNWICK_INIT_RESULT";  // TarnwickInit's result, 0 by default
constexpr char kRunResultVariable[] = "TARNWICK_RUN_RESULT";    // TarnwickRun's result, 0 by default

std::string Encode(const std::string& text);
std::string Decode(const std::string& encoded);

struct Fact {
    std::string name;
    std::string value;  // as written, still encoded
};

// The facts of a record file, in order; empty when the file is missing.
class GameManagerRecord {
public:
    static GameManagerRecord Parse(const std::string& content);

    // The entry points called, in order ("TarnwickInit", ...).
    std::vector<std::string> Calls() const;
    // The first value of a fact within the given call (the first call of that name), or
    // "" when missing. Decoded.
    std::string Value(const std::string& call, const std::string& name) const;
    // Every value of a fact within that call, decoded, in order.
    std::vector<std::string> Values(const std::string& call, const std::string& name) const;
    bool Has(const std::string& call, const std::string& name) const;
    // The table entries that TarnwickInit saw ("arg" facts), in table order.
    std::vector<std::pair<std::string, std::string>> Args() const;

    std::vector<Fact> facts;
};

}  // namespace record
