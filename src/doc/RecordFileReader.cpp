/*
 * Parses the record file format: a signed 32-bit record count, then for each record three
 * length-prefixed texts, two offsets and six measurements stored as doubles. RecordFieldReader
 * wraps the byte reader and shares one result with the caller. Before each field it writes into
 * that result where the field starts and which record, field and column it is, so a failure leaves
 * the result pointing at the failing field. A text length uses a prefix that grows from 8 to 16,
 * 32 and 64 bits, and a 16-bit 0xFFFE marks a UTF-16 body, which is converted to the table's
 * narrow text.
 */
#include "RecordFileReader.h"

#include "ByteReader.h"
#include "CodePage.h"
#include "ResourceStrings.h"

#include <new>

namespace {

// Upper bound on any text length, in bytes or UTF-16 units: the largest signed 32-bit value.
constexpr std::uint64_t kMaxTextLength = 0x7FFFFFFF;

struct TextLength {
    std::uint64_t length = 0;
    bool utf16 = false;
};

// Steps 3 to 5 of the length prefix: after a 16-bit value that is no UTF-16 marker.
RecordReadFailure ReadWideLength(ByteReader &in, std::uint16_t word, TextLength &out)
{
    // 0xFFFF steps up to a 32-bit length; any smaller word is the length itself, so 300 gives 300.
    if (word < 0xFFFF) {
        out.length = word;
        return RecordReadFailure::None;
    }
    std::uint32_t dword = 0;
    if (!in.Read(dword))
        return RecordReadFailure::EndOfData;
    // Likewise 0xFFFFFFFF steps up to a 64-bit length.
    if (dword < 0xFFFFFFFF) {
        out.length = dword;
        return RecordReadFailure::None;
    }
    std::uint64_t qword = 0;
    if (!in.Read(qword))
        return RecordReadFailure::EndOfData;
    if (qword > kMaxTextLength)
        return RecordReadFailure::Generic;
    out.length = qword;
    return RecordReadFailure::None;
}

RecordReadFailure ReadTextLength(ByteReader &in, TextLength &out)
{
    std::uint8_t byte = 0;
    if (!in.Read(byte))
        return RecordReadFailure::EndOfData;
    // A length below 0xFF fits in the first byte, so byte 5 gives five bytes of text.
    if (byte < 0xFF) {
        out.length = byte;
        return RecordReadFailure::None;
    }
    std::uint16_t word = 0;
    if (!in.Read(word))
        return RecordReadFailure::EndOfData;
    // After 0xFF, the word 0xFFFE marks UTF-16; any other word continues the ordinary steps.
    if (word != 0xFFFE)
        return ReadWideLength(in, word, out);

    // After the marker the prefix starts again from one byte, now counting UTF-16 units: 0xFF, the
    // word 0xFFFE, then the byte 5 give five units, ten bytes.
    out.utf16 = true;
    if (!in.Read(byte))
        return RecordReadFailure::EndOfData;
    if (byte < 0xFF) {
        out.length = byte;
        return RecordReadFailure::None;
    }
    // In the UTF-16 branch a second 0xFFFE is a plain length of 65534 units.
    if (!in.Read(word))
        return RecordReadFailure::EndOfData;
    // From here the same 32- and 64-bit steps apply as for a narrow length.
    return ReadWideLength(in, word, out);
}

RecordReadFailure ReadTextField(ByteReader &in, Text &target)
{
    TextLength prefix;
    if (const auto failure = ReadTextLength(in, prefix); failure != RecordReadFailure::None)
        return failure;
    // An over-long UTF-16 length is reported as InvalidArgument, while an over-long narrow one is
    // reported as Generic.
    if (prefix.utf16 && prefix.length > kMaxTextLength)
        return RecordReadFailure::InvalidArgument;
    if (prefix.length > kMaxTextLength)
        return RecordReadFailure::Generic;

    // Never allocate more than the file can still supply.
    const std::uint64_t byteCount = prefix.utf16 ? prefix.length * 2 : prefix.length;
    // For example, a UTF-16 length of 4 needs 8 bytes, so with 6 bytes left the field fails as
    // EndOfData.
    if (byteCount > in.Remaining())
        return RecordReadFailure::EndOfData;
    const auto body = in.Take(byteCount);
    try {
        if (prefix.utf16) {
            std::u16string units(prefix.length, u'\0');
            for (std::size_t i = 0; i < units.size(); ++i)
                units[i] = static_cast<char16_t>(body[2 * i] | body[2 * i + 1] << 8);
            // Allocation failures in building the units or converting them both become
            // OutOfMemory.
            target = Utf16ToAnsi(units);
        } else {
            target.assign(body.begin(), body.end());
        }
    } catch (const std::bad_alloc &) {
        return RecordReadFailure::OutOfMemory;
    }
    return RecordReadFailure::None;
}

// Holds the read position and writes each field's place into the caller's result, which
// ReadRecordFile returns. The reader must not outlive that result.
class RecordFieldReader {
public:
    RecordFieldReader(std::span<const std::uint8_t> bytes, RecordFileReadResult &result)
        : m_in(bytes), m_result(result)
    {}

    bool ReadText(int record, RecordField field, Text &target)
    {
        // Text fields have no column, so column 0 is recorded.
        Begin(record, field, 0);
        return Finish(ReadTextField(m_in, target));
    }

    bool ReadDouble(int record, RecordField field, int column, double &target)
    {
        Begin(record, field, column);
        double value = 0;
        if (!m_in.Read(value))
            return Finish(RecordReadFailure::EndOfData);
        // The target is written only after a full read, so a short read leaves the slot as it was.
        // Success needs no Finish, because the failure is still None from every earlier field.
        target = value;
        return true;
    }

    bool ReadCount(std::int32_t &count)
    {
        Begin(0, RecordField::Count, 0);
        // Finish runs only when the read falls short, and then it returns false.
        return m_in.Read(count) || Finish(RecordReadFailure::EndOfData);
    }

    bool Fail(RecordReadFailure failure) { return Finish(failure); }

private:
    void Begin(int record, RecordField field, int column)
    {
        // The start is recorded before reading, so a failure reports the offset of the field's
        // first byte.
        m_result.offset = m_in.Offset();
        m_result.record = record;
        m_result.field = field;
        m_result.column = column;
    }

    bool Finish(RecordReadFailure failure)
    {
        m_result.failure = failure;
        return failure == RecordReadFailure::None;
    }

    ByteReader m_in;
    RecordFileReadResult &m_result;
};

} // namespace

RecordFileReadResult ReadRecordFile(std::span<const std::uint8_t> bytes, ReelRecordTable &table)
{
    RecordFileReadResult result;
    RecordFieldReader in(bytes, result);

    std::int32_t count = 0;
    // Bytes shorter than the four-byte count fail here, reported as the Count field.
    if (!in.ReadCount(count))
        return result;
    // Refused before the table is touched: the table has no slot for such a count.
    if (count < 0 || count > MAX_RECORDS) {
        in.Fail(RecordReadFailure::BadRecordCount);
        return result;
    }
    // Set before any record is read, so even a failed read leaves the new count in the table.
    table.m_count = count;

    for (int i = 0; i < count; ++i) {
        // Fields are read in file order. && stops at the first failure, which leaves the result
        // pointing at it and the later fields unread.
        const bool ok = in.ReadText(i, RecordField::Name, table.m_name[i]) &&
                        in.ReadText(i, RecordField::Image, table.m_image[i]) &&
                        in.ReadText(i, RecordField::Remark, table.m_remark[i]) &&
                        in.ReadDouble(i, RecordField::OffsetX, 0, table.m_offsetX[i]) &&
                        in.ReadDouble(i, RecordField::OffsetY, 0, table.m_offsetY[i]) &&
                        in.ReadDouble(i, RecordField::Param, 0, table.m_param[i][0]) &&
                        in.ReadDouble(i, RecordField::Param, 1, table.m_param[i][1]) &&
                        in.ReadDouble(i, RecordField::Param, 2, table.m_param[i][2]) &&
                        in.ReadDouble(i, RecordField::Param, 3, table.m_param[i][3]) &&
                        in.ReadDouble(i, RecordField::Param, 4, table.m_param[i][4]) &&
                        in.ReadDouble(i, RecordField::Param, 5, table.m_param[i][5]);
        if (!ok)
            return result;
    }
    return result;
}

std::string RecordReadFailureMessage(RecordReadFailure failure)
{
    // A short file or a bad count is reported as an unexpected format; every other failure falls
    // through to the failed-to-open text.
    switch (failure) {
    case RecordReadFailure::None:
        return {};
    case RecordReadFailure::EndOfData:
    case RecordReadFailure::BadRecordCount:
        return std::string(ResourceString(IDP_FAILED_INVALID_FORMAT));
    case RecordReadFailure::Generic:
    case RecordReadFailure::OutOfMemory:
    case RecordReadFailure::InvalidArgument:
        break;
    }
    return std::string(ResourceString(IDP_FAILED_TO_OPEN_DOC));
}

std::string RecordFieldName(RecordField field, int column)
{
    switch (field) {
    case RecordField::Count:
        return "count";
    case RecordField::Name:
        return "name";
    case RecordField::Image:
        return "image";
    case RecordField::Remark:
        return "remark";
    case RecordField::OffsetX:
        return "offsetX";
    case RecordField::OffsetY:
        return "offsetY";
    case RecordField::Param:
        break;
    }
    // A Param name carries its column, so column 3 gives "param[3]".
    return "param[" + std::to_string(column) + "]";
}
