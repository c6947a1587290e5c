#include "RecordJson.h"

#include "CodePage.h"
#include "JsonWriter.h"
#include "RecordColumns.h"

namespace {

// A text as a JSON string where its UTF-8 gives the same bytes back; otherwise as its bytes in
// hexadecimal, {"cp932": "ED40"}, which import reads back exactly.
void WriteText(JsonWriter &json, const Text &text)
{
    if (Utf8GivesBackExactly(text))
        return json.String(AnsiToUtf8(text));
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    json.BeginObject();
    json.Key(kJsonBytesMember);
    json.String(hex);
    json.EndObject();
}

} // namespace

std::string RecordTableToJson(const ReelRecordTable &table)
{
    JsonWriter json;
    json.BeginObject();
    json.Key("count");
    json.Integer(table.m_count);
    json.Key("records");
    json.BeginArray();
    for (int i = 0; i < table.m_count; ++i) {
        // The texts, then the offsets, in the table's order; then the measurements as one array.
        json.BeginObject();
        for (const RecordColumn &column : kRecordColumns) {
            if (column.texts) {
                json.Key(column.key);
                WriteText(json, (table.*column.texts)[i]);
            }
        }
        for (const RecordColumn &column : kRecordColumns) {
            if (column.numbers) {
                json.Key(column.key);
                json.Number((table.*column.numbers)[i]);
            }
        }
        json.Key("param");
        json.BeginArray();
        for (int column = 0; column < PARAM_COUNT; ++column)
            json.Number(table.m_param[i][column]);
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return json.Text();
}
