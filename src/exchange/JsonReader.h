#pragma once

// A small JSON reader for what krlv export writes. Numbers keep their text, so they can be read
// back to the exact bits (a JSON library would turn "-0" into 0); strings are UTF-8 with every
// escape resolved, \u0000 included. Plain C++.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct JsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object };
    Kind kind = Kind::Null;
    std::string text; // a number's text, a string's UTF-8
    bool boolean = false;
    std::vector<JsonValue> items;   // of an array
    std::vector<JsonValue> members; // of an object, each with its name
    std::string name;               // a member's name
};

// The value `text` holds, or nothing with `error` saying where and why. An array or object
// with more than `maxItems` values is refused as soon as its next value begins.
std::optional<JsonValue> ReadJson(std::string_view text, std::string &error,
                                  std::size_t maxItems = SIZE_MAX);
