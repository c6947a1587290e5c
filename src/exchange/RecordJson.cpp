#include "RecordJson.h"

#include "CodePage.h"
#include "JsonString.h"
#include "NumberText.h"
#include "RecordColumns.h"

#include <cmath>

namespace {

// A text as a JSON string where its UTF-8 gives the same bytes back; otherwise as its bytes in
// hexadecimal, {"cp932": "ED40"}, which import reads back exactly.
std::string JsonText(const Text &text)
{
    if (Utf8GivesBackExactly(text))
        return JsonString(AnsiToUtf8(text));
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return "{\"" + std::string(kJsonBytesMember) + "\": \"" + hex + "\"}";
}

// JSON has no infinities or NaN: they go as strings.
std::string JsonNumber(double value)
{
    const std::string text = ShortestNumber(value);
    return std::isfinite(value) ? text : '"' + text + '"';
}

} // namespace

std::string RecordTableToJson(const ReelRecordTable &table)
{
    std::string json = "{\"count\": " + std::to_string(table.m_count) + ", \"records\": [";
    for (int i = 0; i < table.m_count; ++i) {
        if (i > 0)
            json += ", ";
        // The texts, then the offsets, in the table's order; then the measurements as one array.
        json += '{';
        const auto member = [&json](std::string_view key, const std::string &value) {
            if (json.back() != '{')
                json += ", ";
            json += JsonString(key) + ": " + value;
        };
        for (const RecordColumn &column : kRecordColumns) {
            if (column.texts)
                member(column.key, JsonText((table.*column.texts)[i]));
        }
        for (const RecordColumn &column : kRecordColumns) {
            if (column.numbers)
                member(column.key, JsonNumber((table.*column.numbers)[i]));
        }
        json += ", \"param\": [";
        for (int column = 0; column < PARAM_COUNT; ++column)
            json += (column > 0 ? ", " : "") + JsonNumber(table.m_param[i][column]);
        json += "]}";
    }
    return json + "]}";
}
