/*
 * Builds JSON text in m_text as calls arrive. m_filled holds one flag per open container, telling
 * BeforeValue when a ", " is due. m_afterKey lets the value after Key go in with no separator.
 * Every Begin needs its End, and every member value needs its Key first.
 */
#include "JsonWriter.h"

#include "JsonString.h"
#include "NumberText.h"

#include <cmath>

void JsonWriter::BeforeValue()
{
    // The key already took the comma, so its value follows ": " directly: Key("a"), Integer(1),
    // Key("b"), Integer(2) inside an object give {"a": 1, "b": 2}.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_filled.empty()) {
        if (m_filled.back())
            m_text += ", ";
        m_filled.back() = true;
    }
}

void JsonWriter::Open(char bracket)
{
    BeforeValue();
    m_text += bracket;
    m_filled.push_back(false);
}

void JsonWriter::Close(char bracket)
{
    m_text += bracket;
    m_filled.pop_back();
}

void JsonWriter::BeginObject()
{
    Open('{');
}

void JsonWriter::EndObject()
{
    Close('}');
}

void JsonWriter::BeginArray()
{
    Open('[');
}

void JsonWriter::EndArray()
{
    Close(']');
}

void JsonWriter::Key(std::string_view utf8)
{
    BeforeValue();
    m_text += JsonString(utf8);
    m_text += ": ";
    m_afterKey = true;
}

void JsonWriter::String(std::string_view utf8)
{
    BeforeValue();
    m_text += JsonString(utf8);
}

void JsonWriter::Number(double value)
{
    // NaN and infinities go through String, so they come out quoted.
    if (!std::isfinite(value))
        return String(ShortestNumber(value));
    BeforeValue();
    m_text += ShortestNumber(value);
}

void JsonWriter::Integer(std::int64_t value)
{
    BeforeValue();
    m_text += std::to_string(value);
}

void JsonWriter::Boolean(bool value)
{
    BeforeValue();
    m_text += value ? "true" : "false";
}

void JsonWriter::Null()
{
    BeforeValue();
    m_text += "null";
}
