/*
 * Parses JSON text into a JsonValue tree by recursive descent. JsonParser keeps the text and one
 * read position, m_at, which every method moves forward. A parse method that fails records its
 * problem through Fail and returns false. Its callers pass that false up and add no new message
 * where one is already recorded, so the first problem found is the one reported. ParseDocument
 * turns the stop position and that problem into the error text.
 */
#include "JsonReader.h"

#include "Messages.h"

namespace {

class JsonParser {
public:
    JsonParser(std::string_view text, std::size_t maxItems) : m_text(text), m_maxItems(maxItems) {}

    std::optional<JsonValue> ParseDocument(std::string &error)
    {
        JsonValue value;
        // Trailing blanks are skipped only after a value parsed; any text left after them is an
        // error with no recorded problem, reported as unexpected text.
        if (!ParseValue(value, 0) || (SkipBlanks(), m_at != m_text.size())) {
            error =
                Tr("JSON at byte %1: %2",
                   {std::to_string(m_at), m_problem.empty() ? Tr("unexpected text") : m_problem});
            return std::nullopt;
        }
        return value;
    }

private:
    // Deeper nesting than any export has is refused rather than risking the stack.
    static constexpr int kMaxDepth = 32;

    // Returns false so callers can write return Fail(...); a later call replaces an earlier
    // problem.
    bool Fail(std::string problem)
    {
        m_problem = std::move(problem);
        return false;
    }

    std::string TooManyItems() const
    {
        return Tr("more than %1 values in one array or object", {std::to_string(m_maxItems)});
    }

    void SkipBlanks()
    {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t' ||
                                        m_text[m_at] == '\n' || m_text[m_at] == '\r'))
            ++m_at;
    }

    // Consumes `word` only when the text at m_at matches it whole; substr stops at the end of the
    // text, so a word cut short there fails without reading past it.
    bool Take(std::string_view word)
    {
        if (m_text.substr(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }

    bool ParseValue(JsonValue &value, int depth)
    {
        // The top value is at depth 0 and each item or member one deeper, so a value at depth 33
        // is refused.
        if (depth > kMaxDepth)
            return Fail(Tr("nested too deeply"));
        SkipBlanks();
        if (m_at >= m_text.size())
            return Fail(Tr("a value is missing"));
        const char c = m_text[m_at];
        if (c == '{')
            return ParseObject(value, depth);
        if (c == '[')
            return ParseArray(value, depth);
        if (c == '"') {
            value.kind = JsonValue::Kind::String;
            return ParseString(value.text);
        }
        // After "true" the byte two back is 'u', after "false" it is 's', which gives the flag.
        if (Take("true") || Take("false")) {
            value.kind = JsonValue::Kind::Boolean;
            value.boolean = m_text[m_at - 2] == 'u';
            return true;
        }
        // A null keeps the value's default Null kind.
        if (Take("null"))
            return true;
        return ParseNumber(value);
    }

    // Takes the longest run of signs, digits, points and exponent letters as the number's text,
    // exactly as written; its form is not checked here.
    bool ParseNumber(JsonValue &value)
    {
        const std::size_t start = m_at;
        while (m_at < m_text.size() &&
               std::string_view("+-0123456789.eE").find(m_text[m_at]) != std::string_view::npos)
            ++m_at;
        if (m_at == start)
            return Fail(Tr("a value is expected"));
        value.kind = JsonValue::Kind::Number;
        value.text = m_text.substr(start, m_at - start);
        return true;
    }

    bool ParseArray(JsonValue &value, int depth)
    {
        value.kind = JsonValue::Kind::Array;
        ++m_at;
        SkipBlanks();
        if (Take("]"))
            return true;
        for (;;) {
            // The count is checked before each value begins, so an array may hold exactly maxItems
            // values and the next one is refused.
            if (value.items.size() == m_maxItems)
                return Fail(TooManyItems());
            value.items.emplace_back();
            if (!ParseValue(value.items.back(), depth + 1))
                return false;
            SkipBlanks();
            if (Take("]"))
                return true;
            if (!Take(","))
                return Fail(Tr("a comma or ] is expected"));
        }
    }

    bool ParseObject(JsonValue &value, int depth)
    {
        value.kind = JsonValue::Kind::Object;
        ++m_at;
        SkipBlanks();
        if (Take("}"))
            return true;
        for (;;) {
            SkipBlanks();
            std::string key;
            // A failed ParseString has already recorded its own problem, which is kept; a missing
            // opening quote gets the generic message.
            if (m_at >= m_text.size() || m_text[m_at] != '"' || !ParseString(key))
                return m_problem.empty() ? Fail(Tr("a member name is expected")) : false;
            SkipBlanks();
            if (!Take(":"))
                return Fail(Tr("a colon is expected"));
            if (value.members.size() == m_maxItems)
                return Fail(TooManyItems());
            // Each member is one JsonValue that carries both its name and its value.
            value.members.emplace_back().name = std::move(key);
            if (!ParseValue(value.members.back(), depth + 1))
                return false;
            SkipBlanks();
            if (Take("}"))
                return true;
            if (!Take(","))
                return Fail(Tr("a comma or } is expected"));
        }
    }

    // Reads four hex digits of either case into `unit`, so "00e9" gives 0xE9; m_at moves past each
    // digit read, even a bad one.
    bool ReadHex4(unsigned &unit)
    {
        if (m_at + 4 > m_text.size())
            return Fail(Tr("a \\u escape is cut short"));
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = m_text[m_at++];
            unit <<= 4;
            if (h >= '0' && h <= '9')
                unit |= static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f')
                unit |= static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                unit |= static_cast<unsigned>(h - 'A' + 10);
            else
                return Fail(Tr("a \\u escape needs four hexadecimal digits"));
        }
        return true;
    }

    // One code point as one to four UTF-8 bytes; U+00E9 falls in the two-byte case as 0xC3 0xA9.
    static void AppendUtf8(std::string &out, unsigned code)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | code >> 6);
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | code >> 12);
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | code >> 18);
            out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool ParseEscape(std::string &out)
    {
        if (m_at >= m_text.size())
            return Fail(Tr("an escape is cut short"));
        const char e = m_text[m_at++];
        // The two strings are parallel: the escape letter's position in `simple` picks its byte in
        // `meaning`.
        const std::string_view simple = "\"\\/bfnrt";
        const std::string_view meaning = "\"\\/\b\f\n\r\t";
        if (const auto i = simple.find(e); i != std::string_view::npos) {
            out += meaning[i];
            return true;
        }
        if (e != 'u')
            return Fail(Tr("an unknown escape"));
        unsigned unit = 0;
        if (!ReadHex4(unit))
            return false;
        // A low surrogate may only follow a high one, so one that comes first is refused.
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            return Fail(Tr("a lone low surrogate"));
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            unsigned low = 0;
            if (!Take("\\u") || !ReadHex4(low) || low < 0xDC00 || low > 0xDFFF)
                return m_problem.empty() ? Fail(Tr("a lone high surrogate")) : false;
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, unit);
        return true;
    }

    bool ParseString(std::string &out)
    {
        ++m_at;
        while (m_at < m_text.size()) {
            const char c = m_text[m_at++];
            if (c == '"')
                return true;
            // Control bytes must come escaped; bytes from 0x80 up are copied as they are.
            if (static_cast<unsigned char>(c) < 0x20)
                return Fail(Tr("a control character inside a string"));
            if (c != '\\')
                out += c;
            else if (!ParseEscape(out))
                return false;
        }
        return Fail(Tr("a string is not closed"));
    }

    std::string_view m_text;
    std::size_t m_maxItems;
    std::size_t m_at = 0;
    std::string m_problem;
};

} // namespace

// Each call gets a new parser, so the position and the problem start afresh.
std::optional<JsonValue> ReadJson(std::string_view text, std::string &error, std::size_t maxItems)
{
    return JsonParser(text, maxItems).ParseDocument(error);
}
