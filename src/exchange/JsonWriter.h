#pragma once

// JSON as krlv writes it, one value after another: members as "key": value, items and members
// separated by ", ", nothing else between them, on one line. Strings are escaped by JsonString,
// numbers written by ShortestNumber. Plain C++.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The name of the object's next member; its value follows.
    void Key(std::string_view utf8);

    void String(std::string_view utf8);
    // JSON has no infinities or NaN: they go as the strings "inf", "-inf" and "nan", which
    // krlv's import reads back.
    void Number(double value);
    void Integer(std::int64_t value);
    void Boolean(bool value);
    void Null();

    const std::string &Text() const { return m_text; }

private:
    void BeforeValue();
    void Open(char bracket);
    void Close(char bracket);

    std::string m_text;
    // For each object or array open, whether it holds a value yet.
    std::vector<bool> m_filled;
    bool m_afterKey = false;
};
