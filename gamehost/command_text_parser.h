#pragma once

class CommandLineArgs;

// Splits a command text into keys with optional values and stores them in table, in
// the order of the text. text may be null; table must not be.
//
// Tokens are separated by whitespace (space and 0x09-0x0D; bytes from 0x80 up never
// are). A token is a key, optionally followed by '=' and a value, with optional
// whitespace around the '='. A key or a value that begins with '"' runs to the next '"'
// or to the end of the text and may hold whitespace and '='; there is no escape
// character. An unquoted key or value ends at '=', whitespace or the end, so "a=b=c"
// gives a=b and then the empty key with c.
//
// A key that ends the text (nothing, not even whitespace, after it or its closing
// quote) is stored with the empty value through the map's subscript, replacing any
// value the key already had. Every other token goes through CommandLineArgs::Set.
void ParseCommandText(const char* text, CommandLineArgs* table);
