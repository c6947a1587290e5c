/*
 * Reads a record table from the JSON or CSV the exports write. ImportRecords strips a byte-order
 * mark, picks JSON or CSV by the first non-blank character and chooses how CSV cells are decoded;
 * ImportCsv and ImportJson then fill one slot per record through RecordFields, which finds the
 * table member for an export column name. Texts reach code page 932 only when exact, numbers only
 * through ReadNumberStrictly, and CheckReel refuses measurements that describe no reel. Each step
 * stops at the first error and returns it as a message naming its row, column or field.
 */
#include "RecordImport.h"

#include "ChipEstimate.h"
#include "CodePage.h"
#include "Csv.h"
#include "FormulaGuard.h"
#include "JsonReader.h"
#include "Messages.h"
#include "NumberText.h"
#include "RecordJson.h"
#include "ReelFaultText.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <iterator>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string Quoted(std::string_view text)
{
    return '"' + std::string(text) + '"';
}

// The stored field a record export names `name`; null for none.
const RecordColumn *StoredColumn(const std::string &name)
{
    // Only the stored fields up to OffsetYColumn are searched, so a column past it is unknown here
    // even if its key matches.
    for (int index = 0; index <= OffsetYColumn; ++index) {
        if (kRecordColumns[index].key == name)
            return &kRecordColumns[index];
    }
    return nullptr;
}

bool HasFormat(const std::string &name, ColumnFormat format)
{
    // False for unknown names as well as for names of another format.
    const RecordColumn *column = StoredColumn(name);
    return column && column->format == format;
}

// One field of a record by its export name, written into slot `slot`.
class RecordFields {
public:
    RecordFields(ReelRecordTable &table, int slot) : m_table(table), m_slot(slot) {}

    static bool IsText(const std::string &name) { return HasFormat(name, ColumnFormat::Text); }

    // `name` is one of the text fields.
    void SetText(const std::string &name, const Text &value)
    {
        (m_table.*StoredColumn(name)->texts)[m_slot] = value;
    }

    // `name` is an offset or a measurement.
    void SetNumber(const std::string &name, double value)
    {
        // The result of StoredColumn is dereferenced unchecked, so callers first match the name
        // with IsText or HasFormat; measurements go into m_param by index, offsets through the
        // member pointer.
        const RecordColumn &column = *StoredColumn(name);
        if (column.IsMeasurement())
            m_table.m_param[m_slot][column.measurement] = value;
        else
            (m_table.*column.numbers)[m_slot] = value;
    }

private:
    ReelRecordTable &m_table;
    int m_slot;
};

// Import takes only records that describe a reel, so that every imported file counts. The
// fault is told at its cell where it has one, else at `record`.
std::optional<std::string> CheckReel(const ReelRecordTable::Params &param,
                                     const std::function<std::string(int column)> &cell,
                                     const std::string &record)
{
    const ReelEstimate result = EstimateChipCount(param);
    if (result.DescribesReel())
        return std::nullopt;
    // A non-negative result.column is the measurement at fault, told at that cell through `cell`,
    // so column 2 gets the caller's text for p2; otherwise the fault is told at `record`.
    return (result.column >= 0 ? cell(result.column) : record) + ": " +
           ReelFaultText(result, MeasurementColumnName);
}

std::optional<std::string> TooMany(std::size_t records)
{
    // Exactly MAX_RECORDS records pass; one more is refused.
    if (records > static_cast<std::size_t>(MAX_RECORDS))
        return Tr("more than %1 records: a record file holds at most %1",
                  {std::to_string(MAX_RECORDS)});
    return std::nullopt;
}

// A UTF-8 text into code page 932, or the error at `where`.
std::optional<std::string> ToAnsi(const std::string &utf8, const std::string &where, Text &out)
{
    // Non-UTF-8 bytes are refused before conversion, so the two faults get different messages;
    // `out` is left untouched on any error.
    if (!IsUtf8Text(utf8))
        return where + ": " + Tr("bytes that are not UTF-8");
    const auto ansi = Utf8ToAnsiExactly(utf8);
    if (!ansi)
        return where + ": " + Tr("%1 holds a character code page 932 cannot hold", {Quoted(utf8)});
    out = *ansi;
    return std::nullopt;
}

// How the cells of a CSV become record texts: converted from UTF-8, taken as they are in code
// page 932 (byte for byte, as export --encoding cp932 wrote them), or, where code page 932 was
// only guessed because the file is no UTF-8, taken once they prove to be code page 932.
enum class CellEncoding { Utf8, CodePage932, GuessedCodePage932 };

std::optional<std::string> CellText(const std::string &cell, CellEncoding encoding,
                                    const std::string &where, Text &out)
{
    // UTF-8 cells are converted; declared code page 932 cells are taken byte for byte unchecked;
    // guessed ones must at least be valid code page 932.
    switch (encoding) {
    case CellEncoding::Utf8:
        return ToAnsi(cell, where, out);
    case CellEncoding::GuessedCodePage932:
        if (!IsAnsiText(cell))
            return where + ": " +
                   Tr("bytes that are neither UTF-8 nor code page 932 (read as code page 932, "
                      "since the file is not UTF-8)");
        break;
    case CellEncoding::CodePage932:
        break;
    }
    out = cell;
    return std::nullopt;
}

// The columns every CSV row must give: a record without them would silently count wrong.
bool IsRequiredCsvColumn(const RecordColumn &column)
{
    // Compared by address, so only the name entry and the measurement entries are required; other
    // columns may be left out.
    return &column == &kRecordColumns[NameColumn] || column.IsMeasurement();
}

std::optional<std::string> ImportCsv(std::string_view input, CellEncoding encoding,
                                     ReelRecordTable &table)
{
    std::string error;
    // The header and one row more than a file holds are enough to refuse too many.
    const auto rows = ReadCsv(input, error, MAX_RECORDS + 1);
    if (!rows)
        return error;
    if (rows->empty())
        return std::string(Tr("the CSV has no header row"));
    const CsvRow &header = rows->front();
    // Every header cell must name a stored field and appear once; a header "name,p0,name" fails at
    // its first cell, "name" appearing twice.
    for (std::size_t c = 0; c < header.size(); ++c) {
        if (!StoredColumn(header[c]))
            return Tr("row %1", {"1"}) + ": " + Tr("unknown column %1", {Quoted(header[c])});
        if (std::count(header.begin(), header.end(), header[c]) > 1)
            return Tr("row %1", {"1"}) + ": " + Tr("column %1 appears twice", {Quoted(header[c])});
    }
    // Then each required column must be present, wherever it stands.
    for (int index = 0; index <= OffsetYColumn; ++index) {
        const std::string required(kRecordColumns[index].key);
        if (IsRequiredCsvColumn(kRecordColumns[index]) &&
            std::find(header.begin(), header.end(), required) == header.end())
            return Tr("row %1", {"1"}) + ": " + Tr("the column %1 is missing", {Quoted(required)});
    }
    if (const auto tooMany = TooMany(rows->size() - 1))
        return tooMany;

    table.m_count = static_cast<int>(rows->size() - 1);
    for (std::size_t r = 1; r < rows->size(); ++r) {
        const CsvRow &row = (*rows)[r];
        // Slots count from 0 while messages count rows from 1 with the header as row 1, so slot r
        // - 1 is row r + 1: the first record is row 2.
        const std::string rowNumber = std::to_string(r + 1);
        // A short or long row is refused rather than padded, since cells are matched to the header
        // by position.
        if (row.size() != header.size())
            return Tr("row %1", {rowNumber}) + ": " +
                   Tr("%1 cells where the header has %2",
                      {std::to_string(row.size()), std::to_string(header.size())});
        RecordFields fields(table, static_cast<int>(r - 1));
        for (std::size_t c = 0; c < row.size(); ++c) {
            const std::string where = Tr("row %1, column %2", {rowNumber, header[c]});
            const std::string &cell = row[c];
            // Text columns are decoded; every other column is an offset or a measurement and must
            // read strictly as a number.
            if (fields.IsText(header[c])) {
                // Checked on the raw cell, before the formula guard is taken off and the encoding
                // applied.
                if (cell.find('\0') != std::string::npos)
                    return where + ": " + Tr("a zero byte, which CSV cannot carry");
                Text text;
                // The export's GuardedAgainstFormula is matched here by WithoutFormulaGuard before
                // the cell's encoding is checked.
                if (const auto failure = CellText(WithoutFormulaGuard(cell), encoding, where, text))
                    return failure;
                fields.SetText(header[c], text);
            } else if (const auto number = ReadNumberStrictly(cell)) {
                fields.SetNumber(header[c], *number);
            } else {
                return where + ": " + Tr("%1 is not a number", {Quoted(cell)});
            }
        }
        // The reel is checked once every cell of the row is in, so a fault in any measurement is
        // told at that row and its pK column.
        if (const auto fault = CheckReel(
                table.m_param[r - 1],
                [&](int column) {
                    return Tr("row %1, column %2", {rowNumber, MeasurementColumnName(column)});
                },
                Tr("row %1", {rowNumber})))
            return fault;
    }
    return std::nullopt;
}

// A text given as {"cp932": "ED40"}: its bytes in hexadecimal, two digits each.
bool BytesOfHex(const JsonValue &object, Text &bytes)
{
    // Exactly one member, named by kJsonBytesMember, with a string value; an odd number of digits
    // is refused.
    if (object.members.size() != 1 || object.members[0].name != kJsonBytesMember ||
        object.members[0].kind != JsonValue::Kind::String)
        return false;
    const std::string &hex = object.members[0].text;
    if (hex.size() % 2 != 0)
        return false;
    bytes.clear();
    for (std::size_t at = 0; at < hex.size(); at += 2) {
        unsigned value = 0;
        // Each pair is read in base 16 and must be used whole: "ED40" gives the bytes 0xED and
        // 0x40, while "4G" stops after one digit and is refused, as is a sign.
        const auto [end, error] = std::from_chars(hex.data() + at, hex.data() + at + 2, value, 16);
        if (error != std::errc() || end != hex.data() + at + 2)
            return false;
        bytes += static_cast<char>(value);
    }
    return true;
}

std::optional<double> JsonNumber(const JsonValue &value)
{
    // Only JSON numbers and the strings "inf", "-inf" and "nan" reach the strict reader, so a
    // quoted "1.5" is refused.
    if (value.kind == JsonValue::Kind::Number ||
        (value.kind == JsonValue::Kind::String &&
         (value.text == "inf" || value.text == "-inf" || value.text == "nan")))
        return ReadNumberStrictly(value.text);
    return std::nullopt;
}

std::optional<std::string> ImportJsonRecord(const JsonValue &record, int slot,
                                            ReelRecordTable &table)
{
    const std::string recordNumber = std::to_string(slot + 1);
    // Fields come in any order; a field left out keeps whatever slot `slot` already holds.
    if (record.kind != JsonValue::Kind::Object)
        return Tr("record %1", {recordNumber}) + ": " + Tr("not an object");
    RecordFields fields(table, slot);
    for (const JsonValue &value : record.members) {
        const std::string &name = value.name;
        const std::string where = Tr("record %1, field %2", {recordNumber, name});
        if (fields.IsText(name)) {
            Text text;
            // A text is either a UTF-8 string converted exactly, or the hexadecimal object the
            // JSON export writes for bytes UTF-8 cannot give back.
            if (value.kind == JsonValue::Kind::Object) {
                if (!BytesOfHex(value, text))
                    return where + ": " +
                           Tr("not a string nor {\"%1\": \"HEX\"} of code page 932 bytes",
                              {kJsonBytesMember});
            } else if (value.kind != JsonValue::Kind::String) {
                return where + ": " + Tr("not a string");
            } else if (const auto failure = ToAnsi(value.text, where, text)) {
                return failure;
            }
            fields.SetText(name, text);
        } else if (HasFormat(name, ColumnFormat::Offset)) {
            const auto number = JsonNumber(value);
            if (!number)
                return where + ": " + Tr("not a number");
            fields.SetNumber(name, *number);
        } else if (name == "param") {
            // "param" needs exactly PARAM_COUNT items; the reel is checked once all are stored, a
            // fault told at the field with its index in brackets.
            if (value.kind != JsonValue::Kind::Array || value.items.size() != PARAM_COUNT)
                return where + ": " +
                       Tr("not an array of %1 numbers", {std::to_string(PARAM_COUNT)});
            for (int column = 0; column < PARAM_COUNT; ++column) {
                const auto number = JsonNumber(value.items[column]);
                if (!number)
                    return where + "[" + std::to_string(column) + "]: " + Tr("not a number");
                table.m_param[slot][column] = *number;
            }
            if (const auto fault = CheckReel(
                    table.m_param[slot],
                    [&](int column) { return where + "[" + std::to_string(column) + "]"; }, where))
                return fault;
        } else {
            return Tr("record %1", {recordNumber}) + ": " + Tr("unknown field %1", {Quoted(name)});
        }
    }
    return std::nullopt;
}

std::optional<std::string> ImportJson(std::string_view input, ReelRecordTable &table)
{
    std::string error;
    // No array or object of an export holds more values than a file holds records.
    const auto root = ReadJson(input, error, MAX_RECORDS);
    if (!root)
        return error;
    if (root->kind != JsonValue::Kind::Object)
        return std::string(Tr("the JSON is no object"));
    const JsonValue *records = nullptr;
    const JsonValue *count = nullptr;
    // Only "records" and "count" may stand at the top; any other member is refused.
    for (const JsonValue &member : root->members) {
        if (member.name == "records")
            records = &member;
        else if (member.name == "count")
            count = &member;
        else
            return Tr("unknown field %1", {Quoted(member.name)});
    }
    if (!records || records->kind != JsonValue::Kind::Array)
        return std::string(Tr("the JSON has no \"records\" array"));
    // "count" is optional; when given, its text is compared with the array's size in decimal
    // digits, so with three records it must read exactly 3.
    if (count && (count->kind != JsonValue::Kind::Number ||
                  count->text != std::to_string(records->items.size())))
        return Tr("\"count\" does not match the %1 records",
                  {std::to_string(records->items.size())});
    if (const auto tooMany = TooMany(records->items.size()))
        return tooMany;
    // Slot equals the item's index, and messages count records from 1.
    table.m_count = static_cast<int>(records->items.size());
    for (int slot = 0; slot < table.m_count; ++slot) {
        if (const auto failure = ImportJsonRecord(records->items[slot], slot, table))
            return failure;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string>
ImportRecords(std::string_view input, std::optional<CsvEncoding> encoding, ReelRecordTable &table)
{
    // The mark is recognised only at the very start; with an explicit code page 932 its bytes stay
    // in the input.
    const bool byteOrderMark = input.substr(0, kByteOrderMark.size()) == kByteOrderMark;
    if (byteOrderMark && encoding != CsvEncoding::CodePage932)
        input.remove_prefix(kByteOrderMark.size());
    // JSON is told apart by its first non-blank character alone; anything else, empty input
    // included, goes to the CSV reader.
    const auto first = input.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && input[first] == '{')
        return ImportJson(input, table);
    // An explicit encoding wins; without one, a mark or valid UTF-8 means UTF-8, and any other
    // input is guessed as code page 932 with its cells checked. IsUtf8Text sees the input with the
    // mark already removed.
    CellEncoding cells = CellEncoding::CodePage932;
    if (encoding)
        cells = *encoding == CsvEncoding::Utf8 ? CellEncoding::Utf8 : CellEncoding::CodePage932;
    else
        cells = byteOrderMark || IsUtf8Text(input) ? CellEncoding::Utf8
                                                   : CellEncoding::GuessedCodePage932;
    return ImportCsv(input, cells, table);
}
